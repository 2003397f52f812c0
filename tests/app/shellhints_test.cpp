// The shell's hints and what a screen reader says: each tool-bar button's hint, tool tip and
// status tip, menu items without any, a hint changed at run time, and the names and
// descriptions of the editors, panels and buttons.
#include "editor/editor.h"
#include "windowshell.h"

#include <QAccessible>
#include <QLabel>
#include <QToolBar>
#include <ostream>

namespace {

// Checks how a hint string is split into a tool tip and a status tip, and what the accessibility
// interface reports for buttons, editors and status panels. The tables feed parameterized tests,
// where each row names a control, picks it from the window's ui and gives the expected texts. The
// split rows write a new hint to one button and read every part back, while the other tables check
// the window as it starts. Screen reader texts are read from the widget that shows the control,
// since a QAction has no accessible interface of its own.
struct HintRow {
    const char* name;
    PickAction pick;
    const char* hint;
    const char* toolTip;
    const char* statusTip;
};

// GoogleTest finds this by argument lookup, so it must stay in the row type's namespace; without
// it a failure would print the row's raw bytes.
void PrintTo(const HintRow& row, std::ostream* out) {
    *out << row.name;
}

// The part before the bar is the tool tip and the part after it the status tip. "Cut|" gives "Cut"
// and an empty status tip, while "Open", with no bar, gives "Open" for both.
const HintRow hintRows[] = {
    {ITEM(NewFileButton1), "New File|", "New File", ""},
    {ITEM(openbutton), "Open", "Open", "Open"},
    {ITEM(SaveButton), "Save File|", "Save File", ""},
    {ITEM(CloseButton), "Close File|", "Close File", ""},
    {ITEM(PrintButton), "Print|", "Print", ""},
    {ITEM(CutButton), "Cut|", "Cut", ""},
    {ITEM(CopyButton), "Copy|", "Copy", ""},
    {ITEM(PasteButton), "Paste|", "Paste", ""},
    {ITEM(PreviousButton), "Selected Previous|", "Selected Previous", ""},
    {ITEM(NextButton), "Selected Next|", "Selected Next", ""},
    {ITEM(IndentButton), "Auto Indent|", "Auto Indent", ""},
    {ITEM(wordwbutton), "Word Wrap|", "Word Wrap", ""},
    {ITEM(SplitButton), "Split Window|", "Split Window", ""},
    {ITEM(BoldButton), "Bold|", "Bold", ""},
    {ITEM(ItalicButton), "Italic|", "Italic", ""},
    {ITEM(UnderlineButton), "Underline|", "Underline", ""},
    {ITEM(LeftJButton), "Align Left|", "Align Left", ""},
    {ITEM(CenterJButton), "Center|", "Center", ""},
    {ITEM(RightJButton), "Align Right|", "Align Right", ""},
    {ITEM(BulletButton), "Bullets|", "Bullets", ""},
};

using ShellToolBarHints = MainWindowTable<HintRow>;

TEST_P(ShellToolBarHints, ButtonCarriesItsHint) {
    const HintRow& row = GetParam();
    QAction* button = row.pick(ui);
    // The hint is read back whole, with its bar, and not put together from the two tips.
    EXPECT_EQ(hintOf(button), QLatin1String(row.hint));
    EXPECT_EQ(button->toolTip(), QLatin1String(row.toolTip));
    EXPECT_EQ(button->statusTip(), QLatin1String(row.statusTip));
}

INSTANTIATE_TEST_SUITE_P(EveryButton, ShellToolBarHints, testing::ValuesIn(hintRows),
                         rowName<HintRow>);

TEST_F(MainWindowShell, MenuItemsStartWithoutHints) {
    for (QAction* action : ui.allActions()) {
        // Tool bar actions carry hints from the start and have their own table above, so they are
        // left out here.
        if (ui.Panel1->actions().contains(action))
            continue;
        EXPECT_TRUE(hintOf(action).isEmpty()) << action->objectName().toStdString();
        // The tool tip is not checked, because Qt derives one from the caption when none is set,
        // so it would not be empty.
        EXPECT_TRUE(action->statusTip().isEmpty()) << action->objectName().toStdString();
    }
}

struct SplitRow {
    const char* name;
    const char* hint;
    const char* toolTip;
    const char* statusTip;
};

void PrintTo(const SplitRow& row, std::ostream* out) {
    *out << row.name;
}

// Covers an empty second part, no bar, and more than one bar: "Short|long|tail" splits at the
// first bar only, so the status tip keeps "long|tail".
const SplitRow splitRows[] = {
    {"ShortPartWithEmptyLongPart", "Open (Left Side)|", "Open (Left Side)", ""},
    {"NoBarIsBothParts", "Open File", "Open File", "Open File"},
    {"OnlyTheFirstBarSplits", "Short|long|tail", "Short", "long|tail"},
    {"FullPathAsHint", "/home/ann/notes.txt", "/home/ann/notes.txt", "/home/ann/notes.txt"},
};

using ShellHintSplits = MainWindowTable<SplitRow>;

// A hint changed at run time reaches the tool tip, the status tip and what a screen reader
// says for the button.
TEST_P(ShellHintSplits, NewHintReplacesAllItsParts) {
    const SplitRow& row = GetParam();
    // The button starts with the hint "Open", so each row's texts must replace that one.
    setHint(ui.openbutton, QLatin1String(row.hint));
    EXPECT_EQ(hintOf(ui.openbutton), QLatin1String(row.hint));
    EXPECT_EQ(ui.openbutton->toolTip(), QLatin1String(row.toolTip));
    EXPECT_EQ(ui.openbutton->statusTip(), QLatin1String(row.statusTip));
    // The accessible name belongs to the QToolButton the tool bar made for the action, so the
    // widget is looked up first.
    QAccessibleInterface* face =
        QAccessible::queryAccessibleInterface(ui.Panel1->widgetForAction(ui.openbutton));
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->text(QAccessible::Name), QLatin1String(row.toolTip));
}

INSTANTIATE_TEST_SUITE_P(SetHint, ShellHintSplits, testing::ValuesIn(splitRows), rowName<SplitRow>);

struct AccessibleRow {
    const char* name;
    // Returns a widget and not an action, as editors and panels have no QAction.
    PickWidget pick;
    const char* accessibleName; // what a screen reader says; for a panel, after it shows "shown"
    const char* description;
};

void PrintTo(const AccessibleRow& row, std::ostream* out) {
    *out << row.name;
}

// The four panels are told apart by their index in StatusPanels; their name is the text they show,
// so only the description says which panel it is.
const AccessibleRow accessibleRows[] = {
    {ITEM(RichEdit1), "Right side", ""},
    {ITEM(RichEdit2), "Left side", ""},
    {ELEMENT("PositionPanel", StatusPanels, 0), "shown", "Position"},
    {ELEMENT("ModifiedPanel", StatusPanels, 1), "shown", "Modified"},
    {ELEMENT("ModePanel", StatusPanels, 2), "shown", "Mode"},
    {ELEMENT("FilePanel", StatusPanels, 3), "shown", "File"},
};

using ShellAccessibility = MainWindowTable<AccessibleRow>;

TEST_P(ShellAccessibility, ScreenReaderNamesAndDescribesTheControl) {
    const AccessibleRow& row = GetParam();
    QWidget* widget = row.pick(ui);
    ASSERT_NE(widget, nullptr);
    // Only the panels are QLabels. They get a known text here, so the expected name does not
    // depend on what the window shows at start.
    if (auto* panel = qobject_cast<QLabel*>(widget))
        panel->setText(QStringLiteral("shown"));
    // A screen reader reads an editor's text area, the view inside it.
    if (auto* editor = qobject_cast<Editor*>(widget))
        widget = editor->view();
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->text(QAccessible::Name), QLatin1String(row.accessibleName));
    EXPECT_EQ(face->text(QAccessible::Description), QLatin1String(row.description));
}

INSTANTIATE_TEST_SUITE_P(Start, ShellAccessibility, testing::ValuesIn(accessibleRows),
                         rowName<AccessibleRow>);

// A screen reader names a tool button by its tool tip, the text a sighted user hovers to see.
TEST_F(MainWindowShell, EveryToolButtonIsReadOutByItsToolTip) {
    for (QAction* action : ui.Panel1->actions()) {
        // A separator has no button to be read out.
        if (action->isSeparator())
            continue;
        QAccessibleInterface* face =
            QAccessible::queryAccessibleInterface(ui.Panel1->widgetForAction(action));
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->text(QAccessible::Name), action->toolTip())
            << action->objectName().toStdString();
    }
}

} // namespace
