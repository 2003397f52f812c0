// The downward and backward searches from the selection and the placing of what they find.
#include "search/findsteps.h"

#include "editor/textmatch.h"

// The returned positions index the unchanged text, not the text after replacing. The scan resumes
// at the end of each hit, so hits never overlap: "aa" in "aaaa" gives 0 and 2.
QList<qsizetype> replaceAllPositions(const QString& text, const QString& needle,
                                     const QString& replacement, FindOptions options) {
    QList<qsizetype> hits;
    const QString n = documentNeedle(needle);
    // An empty needle would match at p without moving it on, and the loop would not end.
    if (n.isEmpty())
        return hits;
    const Qt::CaseSensitivity cs = options.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    qsizetype p = 0;
    QChar insertedEnd; // the character before p in the text as replaced so far
    for (;;) {
        qsizetype i = text.indexOf(n, p, cs);
        // A rejected candidate moves the search one character on, not a whole needle, so an
        // overlapping occurrence is still tried.
        while (i >= 0 && options.wholeWord &&
               !standsAlone(text, i, n.size(),
                            i == p && !hits.isEmpty() ? insertedEnd : charBefore(text, i)))
            i = text.indexOf(n, i + 1, cs);
        if (i < 0)
            return hits;
        const QChar before = i == p && !hits.isEmpty() ? insertedEnd : charBefore(text, i);
        // With an empty replacement the next hit touches whatever stood before this one, so that
        // character is carried on.
        insertedEnd = replacement.isEmpty() ? before : replacement.back();
        hits.push_back(i);
        p = i + n.size();
    }
}

int findDownward(const Editor& editor, const QString& text, FindOptions options) {
    return editor.findForward(text, editor.selStart() + 1, options);
}

int FindBackward(const Editor& editor, const QString& text, FindOptions options) {
    return editor.findBackward(text, editor.selStart(), options);
}

void PlaceFoundLine(Editor& editor, int position, bool findToTop) {
    if (!findToTop)
        return;
    const int line = editor.lineFromChar(position);
    editor.lineScroll(line - editor.firstVisibleLine() - 3);
}

void selectFound(Editor& editor, int position, int length, bool findToTop) {
    PlaceFoundLine(editor, position, findToTop);
    editor.setSelStart(position);
    editor.setSelLength(length);
}
