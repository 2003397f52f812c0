// The selection's character and paragraph formats: bold, fonts and colours, alignment and
// bullets, each change one edit of the document.
#include "editor/editor.h"

#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>

namespace {

bool isBulletStyle(QTextListFormat::Style style) {
    return style == QTextListFormat::ListDisc || style == QTextListFormat::ListCircle ||
           style == QTextListFormat::ListSquare;
}

// Every block the cursor's selection touches, the caret's block when nothing is selected. A
// selection from one cell of a table to another is the rectangle of cells the view shows.
template <typename Visit> void forEachSelectedBlock(const QTextCursor& cursor, Visit visit) {
    QTextDocument* doc = cursor.document();
    if (const QTextTable* table = cursor.hasComplexSelection() ? cursor.currentTable() : nullptr) {
        int firstRow = 0, rows = 0, firstColumn = 0, columns = 0;
        cursor.selectedTableCells(&firstRow, &rows, &firstColumn, &columns);
        for (int r = firstRow; r < firstRow + rows; ++r) {
            for (int c = firstColumn; c < firstColumn + columns; ++c) {
                const QTextTableCell cell = table->cellAt(r, c);
                if (cell.row() != r || cell.column() != c)
                    continue; // a merged cell is visited once
                for (QTextBlock block = doc->findBlock(cell.firstPosition());
                     block.isValid() && block.position() <= cell.lastPosition();
                     block = block.next())
                    visit(block);
            }
        }
        return;
    }
    const QTextBlock last = doc->findBlock(cursor.selectionEnd());
    for (QTextBlock block = doc->findBlock(cursor.selectionStart()); block.isValid();
         block = block.next()) {
        visit(block);
        if (block == last)
            break;
    }
}

} // namespace

QTextCharFormat Editor::selectionCharFormat() const {
    QTextCursor cursor = editCursor();
    if (!cursor.hasSelection())
        return cursor.charFormat();
    // A cursor reports the format of the character before it: stand after the first one.
    const int start = cursor.selectionStart();
    cursor.setPosition(start);
    const QTextBlock block = cursor.block();
    if (start < block.position() + block.length() - 1)
        cursor.setPosition(start + 1);
    return cursor.charFormat();
}

void Editor::setSelectionCharFormat(const QTextCharFormat& format) {
    EditTransaction edit(*this);
    edit.cursor().mergeCharFormat(format);
}

ParagraphAlignment Editor::paragraphAlignment() const {
    const Qt::Alignment alignment = document()->findBlock(selStart()).blockFormat().alignment();
    if (alignment & Qt::AlignHCenter)
        return ParagraphAlignment::Center;
    if ((alignment & Qt::AlignRight) && !(alignment & Qt::AlignJustify))
        return ParagraphAlignment::Right;
    return ParagraphAlignment::Left;
}

void Editor::setParagraphAlignment(ParagraphAlignment alignment) {
    QTextBlockFormat format;
    switch (alignment) {
    case ParagraphAlignment::Left:
        format.setAlignment(Qt::AlignLeft);
        break;
    case ParagraphAlignment::Right:
        format.setAlignment(Qt::AlignRight);
        break;
    case ParagraphAlignment::Center:
        format.setAlignment(Qt::AlignHCenter);
        break;
    }
    EditTransaction edit(*this);
    edit.cursor().mergeBlockFormat(format);
}

ParagraphNumbering Editor::paragraphNumbering() const {
    const QTextList* list = document()->findBlock(selStart()).textList();
    return list && isBulletStyle(list->format().style()) ? ParagraphNumbering::Bullet
                                                         : ParagraphNumbering::None;
}

void Editor::setParagraphNumbering(ParagraphNumbering numbering) {
    EditTransaction edit(*this);
    QTextCursor& cursor = edit.cursor();
    if (numbering == ParagraphNumbering::Bullet) {
        // One new list of all the paragraphs, the way word processors make a bullet list.
        QTextListFormat list;
        list.setStyle(QTextListFormat::ListDisc);
        list.setIndent(1);
        cursor.createList(list);
        return;
    }
    // Out of its list, a paragraph is placed by its own margins again.
    forEachSelectedBlock(cursor, [&cursor](const QTextBlock& block) {
        if (!block.textList())
            return;
        QTextBlockFormat format = block.blockFormat();
        format.setObjectIndex(-1);
        QTextCursor at(cursor);
        at.setPosition(block.position());
        at.setBlockFormat(format);
    });
}
