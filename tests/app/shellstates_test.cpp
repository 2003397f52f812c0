// The state every item and control of the shell starts in: shown, enabled, checkable and
// checked; which controls show; the window's title and size; the editors, the print copy and the
// left side as they start.
#include "editor/editor.h"
#include "ui/padtabbar.h"
#include "windowshell.h"

#include <QLabel>
#include <QLayout>
#include <QSet>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <ostream>
#include <vector>

namespace {

// What differs from visible, enabled and not checkable. A hidden action reports itself
// disabled, so "enabled" is read once the row's item is shown.
struct StateRow {
    // The test of the unlisted items compares this with each action's objectName, so a row whose
    // name differs from it leaves its item held to the defaults there and failing.
    std::string name;
    // Called with the window's ui inside a test. The rows are built when the tests are registered,
    // before there is a window, so they cannot hold the actions themselves.
    PickAction pick;
    // Read before the row's test shows the item, so this is the state the window was built with.
    bool visible;
    bool enabled;
    bool checkable;
    // The mark at the start, before anything has been triggered.
    bool checked;
};

// gtest finds this by argument-dependent lookup and prints a failing row by its name instead of
// dumping its bytes.
void PrintTo(const StateRow& row, std::ostream* out) {
    *out << row.name;
}

// Words for the four bool columns of the table. The compiler sees plain bools, so two swapped
// columns still build: the order must stay visible, enabled, checkable, checked. LeftJButton's
// "hidden, enabled, toggle, down" is false, true, true, true.
constexpr bool shown = true, hidden = false, enabled = true, disabled = false, toggle = true,
               plain = false, down = true, up = false;

// Builds a fresh table at each call. It is used twice: its rows are the parameters of ShellStates,
// and their names tell the test of the unlisted items what to skip. An item added here therefore
// moves from the second test to the first.
std::vector<StateRow> stateRows() {
    std::vector<StateRow> rows = {
        {ITEM(SaveButton), shown, disabled, plain, up},
        {ITEM(PrintButton), shown, disabled, plain, up},
        {ITEM(CutButton), shown, disabled, plain, up},
        {ITEM(CopyButton), shown, disabled, plain, up},
        {ITEM(PasteButton), shown, disabled, plain, up},
        {ITEM(PreviousButton), shown, disabled, plain, up},
        {ITEM(NextButton), shown, disabled, plain, up},
        {ITEM(IndentButton), shown, enabled, toggle, up},
        {ITEM(wordwbutton), shown, enabled, toggle, up},
        {ITEM(SplitButton), shown, enabled, toggle, up},
        {ITEM(BoldButton), hidden, enabled, toggle, up},
        {ITEM(ItalicButton), hidden, enabled, toggle, up},
        {ITEM(UnderlineButton), hidden, enabled, toggle, up},
        {ITEM(LeftJButton), hidden, enabled, toggle, down},
        {ITEM(CenterJButton), hidden, enabled, toggle, up},
        {ITEM(RightJButton), hidden, enabled, toggle, up},
        {ITEM(BulletButton), hidden, enabled, toggle, up},

        {ITEM(MacroRecord1), shown, enabled, toggle, up},
        {ITEM(LeftJustify1), shown, enabled, toggle, up},
        {ITEM(Center1), shown, enabled, toggle, up},
        {ITEM(RightJustify1), shown, enabled, toggle, up},
        {ITEM(Bullets1), shown, enabled, toggle, up},
        {ITEM(Wordwrap1), shown, enabled, toggle, up},
        {ITEM(Split1), shown, enabled, toggle, up},
        {ITEM(FlipSizes1), hidden, enabled, plain, up},
        {OPTION(LineNumbers1, &Options::ViewLineNumbers), shown, enabled, toggle, up},
        {OPTION(HighlightLine1, &Options::ViewCurrentLine), shown, enabled, toggle, up},
        {OPTION(SyntaxColours1, &Options::ViewSyntaxColours), shown, enabled, toggle, up},
        {OPTION(MatchingBrackets1, &Options::ViewMatchingBrackets), shown, enabled, toggle, up},
        {OPTION(ShowWhitespace1, &Options::ViewWhitespace), shown, enabled, toggle, up},
        {OPTION(DesktopColours1, &Options::ViewDesktopColours), shown, enabled, toggle, up},
        {OPTION(AutoIndent1, &Options::AutoIndentOn), shown, enabled, toggle, up},
        {OPTION(CreateBackups1, &Options::CreateBackups), shown, enabled, toggle, up},
        {OPTION(FollowOpen1, &Options::FollowOpenPath), shown, enabled, toggle, up},
        {OPTION(FollowSaveAs1, &Options::FollowSaveAsPath), shown, enabled, toggle, up},
        {OPTION(InsertSpaces1, &Options::SpacesForTabs), shown, enabled, toggle, up},
        {OPTION(PrinterControlCopies1, &Options::PrintControlCopy), shown, enabled, toggle, up},
        {OPTION(FindsToTop, &Options::FindtoTop), shown, enabled, toggle, up},
        {OPTION(ShowFilelist1, &Options::ShowFileList), shown, enabled, toggle, up},
        {OPTION(ShowFileTabs1, &Options::ShowFileTabs), shown, enabled, toggle, up},
        {OPTION(ShowToolBar1, &Options::ShowToolBar), shown, enabled, toggle, up},
        {OPTION(ShowHints1, &Options::ShowTHints), shown, enabled, toggle, up},
        {OPTION(ShowStatus1, &Options::ShowStatusBar), shown, enabled, toggle, up},
        {OPTION(SaveOnExit1, &Options::SaveOnExit), shown, enabled, toggle, up},

        {ITEM(Cut2), shown, disabled, plain, up},
        {ITEM(Copy2), shown, disabled, plain, up},
        {ITEM(Paste2), shown, disabled, plain, up},
        {ITEM(Previous2), shown, disabled, plain, up},
        {ITEM(Next2), shown, disabled, plain, up},
        {ITEM(Split2), shown, enabled, toggle, up},
        {ITEM(N12), hidden, enabled, plain, up},
    };
    // The pad items of both menus carry a check mark for the shown pad; the pop-up's start
    // hidden.
    for (int k = 0; k < 10; ++k) {
        // The arrays count from 0 and the names from 1: k = 0 pairs PFile1menu with PFilemenu[0],
        // and k = 9 pairs PFile10menu with PFilemenu[9].
        const std::string n = std::to_string(k + 1);
        // k is captured by value because the lambda runs in a test, long after this loop has
        // ended; a reference would dangle.
        rows.push_back({"PFile" + n + "menu", [k](const MainFormUi& u) { return u.PFilemenu[k]; },
                        shown, enabled, toggle, up});
        rows.push_back({"param" + n + "menu", [k](const MainFormUi& u) { return u.parammenu[k]; },
                        hidden, enabled, toggle, up});
    }
    return rows;
}

using ShellStates = MainWindowTable<StateRow>;

// Runs once for each row. The state is read from a window that has not been shown, which works
// because an action keeps its own visible flag, unlike a widget.
TEST_P(ShellStates, ItemStartsInItsState) {
    const StateRow& row = GetParam();
    QAction* action = row.pick(ui);
    // An ASSERT, since the lines below dereference the action.
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->isVisible(), row.visible);
    EXPECT_EQ(action->isCheckable(), row.checkable);
    EXPECT_EQ(action->isChecked(), row.checked);
    // Comes after the isVisible check, which it would spoil, and before isEnabled. BoldButton, for
    // one, is first found hidden and then, once shown, enabled. For an item already shown, such as
    // Cut2, it changes nothing, and Cut2 still reads as disabled.
    action->setVisible(true);
    EXPECT_EQ(action->isEnabled(), row.enabled);
}

INSTANTIATE_TEST_SUITE_P(Start, ShellStates, testing::ValuesIn(stateRows()), rowName<StateRow>);

// The other half of the table: what has no row must have the default state. A new item that starts
// hidden, disabled or checkable fails here until it is given a row in stateRows.
TEST_F(MainWindowShell, ItemsWithoutAStateRowStartShownEnabledAndPlain) {
    QSet<QString> listed;
    for (const StateRow& row : stateRows())
        listed.insert(QString::fromStdString(row.name));
    // Walks the ui's own list of actions rather than a list kept in the test, so items added to
    // that list later are covered without a change here.
    for (QAction* action : ui.allActions()) {
        const QString name = action->objectName();
        if (listed.contains(name))
            continue;
        // Names the action in a failure message, as the expectations below are the same for all of
        // them. An action without a name is still checked, not skipped.
        SCOPED_TRACE(name.isEmpty() ? std::string("unnamed separator") : name.toStdString());
        EXPECT_TRUE(action->isVisible());
        EXPECT_TRUE(action->isEnabled());
        EXPECT_FALSE(action->isCheckable());
    }
}

// Covers two separate groups, the tool bar's buttons and the menu's items. Each is tried in the
// state it starts in, and the two start differently.
TEST_F(MainWindowShell, AlignmentChoicesAreExclusive) {
    // LeftJButton starts down, so one trigger is enough to see it come up. The buttons are hidden
    // at this point; trigger works on them all the same.
    ui.CenterJButton->trigger();
    EXPECT_FALSE(ui.LeftJButton->isChecked());
    EXPECT_TRUE(ui.CenterJButton->isChecked());
    // A second trigger of the checked button would turn an ordinary toggle off; in an exclusive
    // group it stays down.
    ui.CenterJButton->trigger();
    EXPECT_TRUE(ui.CenterJButton->isChecked()) << "one alignment button is always down";

    // The menu's items all start unchecked, so one is chosen first to give the second choice
    // something to lift.
    ui.RightJustify1->trigger();
    ui.LeftJustify1->trigger();
    EXPECT_TRUE(ui.LeftJustify1->isChecked());
    EXPECT_FALSE(ui.RightJustify1->isChecked());
}

// The same idea as StateRow for widgets, with one expectation: whether the control can be seen
// once the window is shown.
struct WidgetRow {
    const char* name;
    PickWidget pick;
    bool visible;
};

void PrintTo(const WidgetRow& row, std::ostream* out) {
    *out << row.name;
}

// The divider is no member of the ui, so a lambda fetches it: handle(1) stands between the
// splitter's panes 0 and 1. It is hidden at the start because RichEdit2, the pane before it, is
// hidden.
const WidgetRow widgetRows[] = {
    {ITEM(Panel1), true},
    {ITEM(Panel2), false},
    {ITEM(Label1), false},
    {ITEM(TabControl1), false},
    {ITEM(Splitter1), true},
    {ITEM(RichEdit2), false},
    {ITEM(RichEdit1), true},
    {ITEM(RichEdit3), false},
    {ITEM(StatusBar1), true},
    {"divider", [](const MainFormUi& u) { return u.Splitter1->handle(1); }, false},
};

using ShellControls = MainWindowTable<WidgetRow>;

TEST_P(ShellControls, ControlShowsOnlyWhenItShould) {
    const WidgetRow& row = GetParam();
    // Needed before isVisible is read: a widget in a window not yet shown reports itself
    // invisible, and the rows expecting true would fail.
    showActive();
    QWidget* widget = row.pick(ui);
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->isVisible(), row.visible);
}

INSTANTIATE_TEST_SUITE_P(Start, ShellControls, testing::ValuesIn(widgetRows), rowName<WidgetRow>);

TEST_F(MainWindowShell, WindowStartsAsScrivoraOfItsSize) {
    EXPECT_EQ(window.windowTitle(), "Scrivora");
    // Read without showing the window, so this is the size it was built with and no window manager
    // has had a say in it.
    EXPECT_EQ(window.size(), QSize(564, 351));
    // An icon that finds no picture yields a null pixmap, so asking for one proves more than that
    // an icon was set.
    EXPECT_FALSE(window.windowIcon().pixmap(32).isNull());
}

TEST_F(MainWindowShell, EditorsStartPlainUnwrappedAndOnlyTheRightSideEditable) {
    // Both sides start alike in these two settings; what sets them apart is checked after the
    // loop.
    for (Editor* side : {ui.RichEdit1, ui.RichEdit2}) {
        SCOPED_TRACE(side->objectName().toStdString());
        EXPECT_TRUE(side->plainTextMode());
        EXPECT_FALSE(side->wordWrap());
    }
    EXPECT_FALSE(ui.RichEdit1->isReadOnly());
    EXPECT_TRUE(ui.RichEdit2->isReadOnly());
    // Tab has to reach the text instead of moving the focus to the next control.
    EXPECT_FALSE(ui.RichEdit1->tabChangesFocus());
    showActive();
    // The focus rests on the editor's inner view, not on the Editor itself, so the comparison is
    // with view(). It can be read only after showActive, as no widget has the focus before a
    // window is active.
    EXPECT_EQ(QApplication::focusWidget(), ui.RichEdit1->view());
}

TEST_F(MainWindowShell, PrintCopyStaysOutOfSightAndFocus) {
    showActive();
    EXPECT_EQ(ui.RichEdit3->parentWidget(), &window);
    // Showing a window also shows its children unless they were hidden explicitly, so this holds
    // only while the print copy is hidden on its own account.
    EXPECT_FALSE(ui.RichEdit3->isVisible());
    EXPECT_EQ(ui.RichEdit3->focusPolicy(), Qt::NoFocus);
    // Minus one means the layout does not manage it: it is a child of the window but takes up no
    // room there.
    EXPECT_EQ(window.layout()->indexOf(ui.RichEdit3), -1);
}

TEST_F(MainWindowShell, LeftSideOpensTwoHundredPixelsWideBehindAThinDivider) {
    showActive();
    // Shows the pane directly, without the Split command, so the width comes from how the splitter
    // was set up.
    ui.RichEdit2->show();
    // Lets the splitter lay out its panes; their geometry is out of date until then.
    QApplication::processEvents();
    EXPECT_TRUE(ui.Splitter1->handle(1)->isVisible());
    EXPECT_EQ(ui.Splitter1->handleWidth(), 3);
    EXPECT_EQ(ui.RichEdit2->width(), 200);
    // The order in the splitter decides which pane stands on the left, and handle(1) is the
    // divider only with this order.
    EXPECT_EQ(ui.Splitter1->indexOf(ui.RichEdit2), 0);
    EXPECT_EQ(ui.Splitter1->indexOf(ui.RichEdit1), 1);
}

} // namespace
