// The editors on a desktop with a dark palette: the paper stays white, so the text on it is
// black on both sides and in every pad, unless the user chose a colour in the font dialog; a
// selection takes its two colours from one palette, so it stays readable.
#include "pads/pads.h"
#include "shownwindow.h"

#include <QPalette>
#include <QTextBlock>
#include <functional>

namespace {

// Set before the window and its editors are made, as a desktop's dark scheme is, and put back
// after them.
class DarkDesktop {
  public:
    // The member initialiser copies the application's palette before the body replaces it, so
    // saved_ holds the state from before this object. Roles not set here keep the values of a
    // default QPalette.
    DarkDesktop() : saved_(QApplication::palette()) {
        QPalette dark;
        dark.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
        dark.setColor(QPalette::WindowText, QColor(0xEE, 0xEE, 0xEE));
        dark.setColor(QPalette::Base, QColor(0x2A, 0x2A, 0x2A));
        dark.setColor(QPalette::AlternateBase, QColor(0x42, 0x42, 0x42));
        dark.setColor(QPalette::Text, QColor(0xF0, 0xF0, 0xF0));
        dark.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
        dark.setColor(QPalette::ButtonText, QColor(0xEE, 0xEE, 0xEE));
        dark.setColor(QPalette::Highlight, QColor(0x3D, 0xAE, 0xE9));
        dark.setColor(QPalette::HighlightedText, QColor(0xFC, 0xFC, 0xFC));
        QApplication::setPalette(dark);
    }
    // The palette belongs to the whole application, so without this the dark colours would leak
    // into every later test in the same process.
    ~DarkDesktop() { QApplication::setPalette(saved_); }

  private:
    QPalette saved_;
};

// The text names no colour, so its characters bring none of their own. "Title" is the first five
// characters, which the rows below select, and the bold word puts more than one fragment into the
// second paragraph.
const QByteArray kRichText = "{\\rtf1\\ansi{\\fonttbl{\\f0 DejaVu Sans;}}\\f0\\fs20 "
                             "Title\\par {\\b strong} words\\par}";

// The order of the bases matters: they are built left to right, so the dark palette is in place
// before ShownWindow is constructed, and it is put back only after ShownWindow is destroyed. The
// using declarations stand in the public part so that the lambdas of the table below, which are
// not members, can reach these names.
class DarkDesktopWindow : public DarkDesktop, public ShownWindow {
  public:
    using ShownWindow::left;
    using ShownWindow::prompter;
    using ShownWindow::right;
    using ShownWindow::ui;

    // The answer is queued before the command is triggered, because the command asks the prompter
    // for it. This overload hides the one-argument openFile of ShownWindow.
    void openFile(const QString& name, const QByteArray& content) {
        prompter.openAnswers.push_back(makeFile(name, content));
        ui.Open1->trigger();
    }
    // A failed ASSERT leaves only this helper, not the calling test, which then goes on without a
    // split.
    void openSplit() {
        press(Qt::Key_F11);
        ASSERT_TRUE(left.isVisible());
    }
    // The typed keys go to whichever widget has the focus, so the right side must be given it
    // first.
    void typeAtEnd(const QString& text) {
        right.setFocus();
        press(Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), text);
    }
    // Queues the dialog's answer, then runs the command. The font always differs from the one in
    // the rich text; only the colour varies between the callers.
    void chooseFont(const QColor& colour) {
        QFont font(QStringLiteral("DejaVu Serif"));
        font.setPointSize(12);
        prompter.fontAnswers.push_back({{}, FontChoice{font, colour}});
        ui.Font1->trigger();
    }
    // The colour the font dialog started from, which stays unless the user picks another.
    QString offeredColour() const {
        // Calling back() on an empty list would be undefined. The words returned instead match no
        // colour name, so a comparison fails with a readable reason.
        if (prompter.fontRequests.empty())
            return QStringLiteral("no font dialog");
        return prompter.fontRequests.back().start.color.name();
    }
};

// The colours a side paints its characters in: a character's own colour, else its view's.
QStringList paintedColours(const Editor& editor) {
    // Text without a colour of its own is painted from this role, which is where a dark palette
    // would show through.
    const QColor unformatted = editor.view()->palette().color(QPalette::Text);
    QStringList colours;
    for (QTextBlock block = editor.document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            // The property has to be tested first: foreground() on a format without one gives a
            // default brush, whose colour is black, and light text from the palette would then be
            // reported as black.
            const QColor colour = format.hasProperty(QTextFormat::ForegroundBrush)
                                      ? format.foreground().color()
                                      : unformatted;
            // Each colour is listed once, in the order it first appears in the text, so the
            // expected lists depend on order. An empty document gives an empty list.
            if (!colours.contains(colour.name()))
                colours << colour.name();
        }
    }
    return colours;
}

QString paperOf(const Editor& editor) {
    return editor.viewport()->palette().color(QPalette::Base).name();
}

struct Row {
    const char* name;
    std::function<void(DarkDesktopWindow&)> act;
    bool leftSide;
    QStringList colours;
};

// GoogleTest finds this by the type of its argument; otherwise it would print a failing row as raw
// bytes.
void PrintTo(const Row& row, std::ostream* out) {
    *out << row.name;
}

class DarkDesktopSides : public DarkDesktopWindow, public testing::WithParamInterface<Row> {};

// QColor::name() gives lower-case #rrggbb, so the constants must be lower case too. They stand
// above the table because it copies them while it is initialised, and globals of one file are
// initialised in order.
const QString kBlack = QStringLiteral("#000000");
const QString kRed = QStringLiteral("#ff0000");

const Row rows[] = {
    {"UntitledPadTypedInto", [](DarkDesktopWindow& w) { w.typeAtEnd("typed"); }, false, {kBlack}},
    {"NewPadTypedInto",
     [](DarkDesktopWindow& w) {
         w.ui.New1->trigger();
         w.typeAtEnd("typed");
     },
     false,
     {kBlack}},
    {"PlainPad",
     [](DarkDesktopWindow& w) {
         w.openFile("a.txt", "plain text\n");
         w.typeAtEnd("typed");
     },
     false,
     {kBlack}},
    {"RichPad",
     [](DarkDesktopWindow& w) {
         w.openFile("doc.rtf", kRichText);
         w.typeAtEnd("typed");
     },
     false,
     {kBlack}},
    {"PlainPadOnTheLeft",
     [](DarkDesktopWindow& w) {
         w.openFile("a.txt", "plain text\n");
         w.openSplit();
     },
     true,
     {kBlack}},
    {"PlainPadAfterADisplayFont",
     [](DarkDesktopWindow& w) {
         w.openFile("a.txt", "plain text\n");
         w.chooseFont(Qt::black);
         // The dialog must start from black, not from the palette's #f0f0f0; otherwise accepting
         // it unchanged would turn the text light.
         EXPECT_EQ(w.offeredColour(), kBlack);
     },
     false,
     {kBlack}},
    {"LeftSideAfterADisplayFont",
     [](DarkDesktopWindow& w) {
         w.openFile("a.txt", "plain text\n");
         w.openSplit();
         w.chooseFont(Qt::black);
         EXPECT_EQ(w.offeredColour(), kBlack);
     },
     true,
     {kBlack}},
    {"RichSelectionInTheFontDialog",
     [](DarkDesktopWindow& w) {
         w.openFile("doc.rtf", kRichText);
         w.right.setSelStart(0);
         w.right.setSelLength(5);
         w.chooseFont(Qt::black);
         EXPECT_EQ(w.offeredColour(), kBlack);
     },
     false,
     {kBlack}},
    {"DisplayFontColourChosen",
     [](DarkDesktopWindow& w) {
         w.openFile("a.txt", "plain text\n");
         w.openSplit();
         // The split is already open here and the row looks at the left side, so the colour chosen
         // has to reach that side as well.
         w.chooseFont(Qt::red);
     },
     true,
     {kRed}},
    {"RichSelectionColourChosen",
     [](DarkDesktopWindow& w) {
         w.openFile("doc.rtf", kRichText);
         w.right.setSelStart(0);
         w.right.setSelLength(5);
         // Only the selected "Title" turns red. It comes first in the text, so the list reads red,
         // then black.
         w.chooseFont(Qt::red);
     },
     false,
     {kRed, kBlack}},
    {"NextPadAfterAColourChosen",
     [](DarkDesktopWindow& w) {
         w.openFile("a.txt", "plain text\n");
         w.chooseFont(Qt::red);
         // The second pad opens after red was chosen for the first and must still be black: the
         // colour does not carry over.
         w.openFile("b.txt", "next pad\n");
     },
     false,
     {kBlack}},
};

TEST_P(DarkDesktopSides, TextOnTheWhitePaperIsBlackOrTheChosenColour) {
    const Row& row = GetParam();
    row.act(*this);
    const Editor& side = row.leftSide ? left : right;
    EXPECT_EQ(paintedColours(side), row.colours);
    // The left side's paper is grey or yellow depending on the focus, which a test of its own
    // checks below.
    if (!row.leftSide) {
        EXPECT_EQ(paperOf(side), QStringLiteral("#ffffff"));
    }
    // Both colours of a selection come from the desktop's palette, made to go together.
    const QPalette& desktop = QApplication::palette();
    const QPalette& shown = side.view()->palette();
    EXPECT_EQ(shown.color(QPalette::Highlight), desktop.color(QPalette::Highlight));
    EXPECT_EQ(shown.color(QPalette::HighlightedText), desktop.color(QPalette::HighlightedText));
}

INSTANTIATE_TEST_SUITE_P(EveryPad, DarkDesktopSides, testing::ValuesIn(rows),
                         [](const testing::TestParamInfo<Row>& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names and wants them unique, so each row's name must keep to that.
                             return std::string(info.param.name);
                         });

TEST_F(DarkDesktopWindow, LeftSidePaperKeepsItsColoursWithBlackText) {
    openFile("a.txt", "plain text\n");
    openSplit();
    EXPECT_EQ(paperOf(left), QStringLiteral("#c0c0c0"));
    left.setFocus();
    // The paper colour depends on which side is active, so the test waits for the pads to notice
    // the focus before it reads the colour again.
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.pads().leftSideActive(); }));
    EXPECT_EQ(paperOf(left), QStringLiteral("#ffff00"));
    EXPECT_EQ(paintedColours(left), QStringList{kBlack});
}

// Desktop Colours: the right side's paper and plain text follow the dark theme, and back to
// white and black; nothing of the text changes, in this pad or the next one opened.
TEST_F(DarkDesktopWindow, DesktopColoursFollowTheThemeAndLeaveTheText) {
    openFile("a.txt", "plain text\n");
    // Typing gives the pad a changed mark and an undo step, so the checks below can tell whether
    // switching colours disturbs either.
    typeAtEnd("more");
    const QString text = right.text();
    ASSERT_TRUE(right.modified());
    QAction* desktop = ui.optionItem(&Options::ViewDesktopColours);
    // trigger() toggles the item, so the steps below mean on and then off only if it starts
    // unchecked.
    ASSERT_FALSE(desktop->isChecked()) << "off at a fresh start";
    desktop->trigger();
    EXPECT_TRUE(desktop->isChecked());
    // These are the Base (0x2A) and Text (0xF0) colours that DarkDesktop set.
    EXPECT_EQ(paperOf(right), QStringLiteral("#2a2a2a"));
    EXPECT_EQ(paintedColours(right), QStringList{QStringLiteral("#f0f0f0")});
    EXPECT_EQ(right.text(), text);
    EXPECT_TRUE(right.modified());
    EXPECT_TRUE(right.document()->isUndoAvailable());
    openFile("b.txt", "next pad\n");
    EXPECT_EQ(paintedColours(right), QStringList{QStringLiteral("#f0f0f0")});
    desktop->trigger();
    EXPECT_EQ(paperOf(right), QStringLiteral("#ffffff"));
    EXPECT_EQ(paintedColours(right), QStringList{kBlack});
}

} // namespace
