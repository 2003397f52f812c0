#include "views/displayfont.h"

#include "editor/editor.h"
#include "settings/options.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QPalette>
#include <QTextCharFormat>
#include <QWidget>

QColor paperTextColor() {
    return Qt::black;
}

void setWhitePaper(QWidget& editor) {
    QPalette paper = editor.palette();
    paper.setColor(QPalette::Base, Qt::white);
    paper.setColor(QPalette::Text, paperTextColor());
    editor.setPalette(paper);
}

QColor plainTextColour(const Editor& editor, bool desktopColours) {
    return desktopColours ? editor.palette().color(QPalette::Text) : paperTextColor();
}

void showPaper(Editor& right, bool desktopColours) {
    if (desktopColours)
        right.setPalette(QApplication::palette(&right));
    else
        setWhitePaper(right);
    if (right.plainTextMode())
        right.setTextColor(plainTextColour(right, desktopColours));
}

QFont startDisplayFont(const QString& storedName, int storedSize, bool stored) {
    static const QString oldDefault = QStringLiteral("MS Sans Serif");
    const bool useFixed = !stored || storedName.isEmpty() ||
                          (storedName == oldDefault && !QFontDatabase::hasFamily(oldDefault));
    if (useFixed) {
        // The desktop may name an alias such as "monospace", which only its style hint makes
        // fixed-width; the family it stands for is what the editor and the store can keep.
        // A theme may also give the size in pixels, while the stored size is in points.
        const QFontInfo fixed(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        QFont font;
        font.setFamily(fixed.family());
        font.setPointSize(qMax(1, fixed.pointSize()));
        return font;
    }
    QFont font;
    font.setFamily(storedName);
    font.setPointSize(qMax(1, storedSize));
    return font;
}

void applyStartDisplayFont(Editor& right, Options& options, bool stored) {
    const QFont start = startDisplayFont(options.FontName, options.FontSize, stored);
    QFont font = right.font();
    font.setFamily(start.family());
    font.setPointSize(start.pointSize());
    right.setFont(font);
    options.FontName = start.family();
    options.FontSize = start.pointSize();
}

void ResetEditor(Editor& editor, const DisplayFont& font, const Options& options) {
    if (!editor.plainTextMode())
        return;
    // Emptied first: a font or colour given to a full text would pass over all of it. An empty
    // one is left alone: emptying it again would tell a screen reader of a caret move, and the
    // reader would read the line at the caret once more after the text that follows is in.
    if (!editor.isEmpty())
        editor.clear();
    QFont f = editor.font();
    if (!font.ChosenFontName.isEmpty()) {
        f.setFamily(font.ChosenFontName);
        f.setPointSize(qMax(1, font.ChosenFontSize));
        f.setBold(font.ChosenBold);
        f.setItalic(font.ChosenItalic);
        f.setUnderline(font.ChosenUnderline);
        f.setStrikeOut(font.ChosenStrikeOut);
    } else {
        f.setFamily(options.FontName);
        f.setPointSize(qMax(1, options.FontSize));
    }
    f.setStyleHint(QFont::AnyStyle);
    editor.setFont(f);
    editor.setTextColor(plainTextColour(editor, options.ViewDesktopColours));
    // The insertion point carries no font of its own: text loaded or typed next takes the
    // view's, so a display font chosen later restyles it without an edit.
    editor.setCurrentCharFormat(QTextCharFormat());
}

void chooseDisplayFont(DisplayFont& chosen, const QFont& font) {
    chosen.ChosenFontName = font.family();
    chosen.ChosenFontSize = qMax(1, font.pointSize());
    chosen.ChosenBold = font.bold();
    chosen.ChosenItalic = font.italic();
    chosen.ChosenUnderline = font.underline();
    chosen.ChosenStrikeOut = font.strikeOut();
}
