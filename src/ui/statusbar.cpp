/*
 * Writes one side's state into four labels through setPanel, which skips unchanged text. The right
 * side's refresh also passes its modified state to the command memory, while the left side's
 * blanks the modified and insert mode panels. A menu hint takes over the file panel until a later
 * status call rewrites it.
 */
#include "ui/statusbar.h"

#include "editor/caretpos.h"
#include "editor/editor.h"
#include "ui/commands.h"

#include <QLabel>

StatusBar::StatusBar(std::array<QLabel*, 4> panels) : panels_(panels) {
}

// i must be 0 to 3, and the label there must exist.
void StatusBar::setPanel(int i, const QString& text) {
    if (panels_[i]->text() != text)
        panels_[i]->setText(text);
}

QString StatusBar::panelText(int i) const {
    return panels_[i]->text();
}

void StatusBar::showModifiedMark(const Editor& right, CommandMemory& memory) {
    setPanel(1, right.modified() ? QStringLiteral("Modified") : QString());
    noteModifiedMark(memory, right.modified(), right.isEmpty());
}

void StatusBar::ShowRightStatus(const Editor& right, bool insertMode, const QString& currentFile,
                                CommandMemory& memory) {
    showModifiedMark(right, memory);
    setPanel(2, insertMode ? QStringLiteral("INS") : QStringLiteral("OVR"));
    setPanel(3, currentFile.isEmpty() ? QStringLiteral("(Untitled)") : currentFile);
}

void StatusBar::ShowLeftStatus(const QString& lFilename, const QString& currentFile) {
    setPanel(1, QString());
    setPanel(2, QString());
    // lFilename wins over currentFile; "(Untitled)" appears only when both are empty.
    if (!lFilename.isEmpty())
        setPanel(3, lFilename);
    else
        setPanel(3, currentFile.isEmpty() ? QStringLiteral("(Untitled)") : currentFile);
}

bool StatusBar::ShowMenuHint(const QString& hint) {
    if (hint.isEmpty())
        return false;
    setPanel(3, QStringLiteral("(menu) ") + hint);
    return true;
}

void StatusBar::ShowCaretPos(const Editor& editor) {
    setPanel(0, caretPositionText(editor));
}

void StatusBar::setPositionText(const QString& text) {
    setPanel(0, text);
}
