#include "views/displayfont.h"

#include "editor/editor.h"
#include "settings/options.h"

#include <QPalette>
#include <QTextCharFormat>

void ResetEditor(Editor& editor, const DisplayFont& font, const Options& options) {
    if (!editor.plainTextMode())
        return;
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
    editor.setTextColor(editor.palette().color(QPalette::WindowText));
    editor.clear();

    QTextCharFormat format;
    format.setFont(f);
    format.setForeground(editor.palette().color(QPalette::WindowText));
    editor.setCurrentCharFormat(format);
}
