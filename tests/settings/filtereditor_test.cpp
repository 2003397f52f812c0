// The dialog filter editor through its real controls, shown without a modal loop: what the
// list and the boxes show, what the buttons do, and what the caller reads after OK or Cancel.
#include "settings/filtereditor.h"
#include "settings/options.h"

#include <QAccessible>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

namespace {
// The blanks at both ends belong to the title and are compared with it.
const QString kSaveTitle = QStringLiteral(" Save As File Dialog Filters ");

// The dialog lives for a whole test, so table rows reopen the same one. Both open helpers set
// every input field, since a value from an earlier showing would otherwise stay in place.
class FilterEditor : public testing::Test {
  public: // the rows of the tables act through these
    TFilterEditor dialog;

    // A missing control is reported by name, but the null pointer is still returned, because an
    // expectation does not stop the test. The default type lets clicks and state checks work on
    // any kind of control.
    template <typename W = QWidget> W* child(const char* name) {
        W* widget = dialog.findChild<W*>(QLatin1String(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    QListWidget* list() { return child<QListWidget>("ListBox1"); }
    QLineEdit* edit(const char* name) { return child<QLineEdit>(name); }
    void click(const char* name) { QTest::mouseClick(child(name), Qt::LeftButton); }

    // As the Save As item of the Options menu opens it.
    void openSave(const QString& filter, const QString& defExt) {
        // Current and default values go in separately. FilterText and DefExt fill the controls on
        // showing; the two Default fields hold what the Defaults button puts there.
        dialog.FilterText = filter;
        dialog.DefExt = defExt;
        dialog.DefaultFilterText = kDefaultSaveFilter;
        dialog.DefaultDefExtText = QString();
        dialog.GroupTitle = kSaveTitle;
        dialog.ShowDefExt = true;
        dialog.show();
    }
    // As the Open item opens it.
    void openOpen(const QString& filter) {
        dialog.FilterText = filter;
        dialog.DefExt = QString();
        dialog.DefaultFilterText = kDefaultOpenFilter;
        dialog.DefaultDefExtText = QString();
        dialog.GroupTitle = QStringLiteral(" Open File Dialog Filters ");
        // Hides the extension box and its label; the other controls are the same in both forms of
        // the editor.
        dialog.ShowDefExt = false;
        dialog.show();
    }

    QStringList names() {
        QStringList result;
        for (int i = 0; i < list()->count(); ++i)
            result << list()->item(i)->text();
        return result;
    }
    // The click goes to the viewport because that is the part of a list that receives the mouse,
    // and the item's rectangle is given in the viewport's coordinates. This selects a row the way
    // a user does, with everything the dialog attaches to that.
    void clickRow(int row) {
        QListWidgetItem* item = list()->item(row);
        ASSERT_NE(item, nullptr);
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {},
                          list()->visualItemRect(item).center());
    }
    // Works through key presses so that the dialog reacts as it does to a user. The field is
    // emptied first; a plain keyClicks afterwards adds to the text.
    void retype(const char* field, const QString& text) {
        edit(field)->selectAll();
        QTest::keyClick(edit(field), Qt::Key_Delete);
        QTest::keyClicks(edit(field), text);
    }
};

QString accessibleName(QWidget* widget) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    return iface ? iface->text(QAccessible::Name) : QString();
}

TEST_F(FilterEditor, ShowsTheFilterAsATableWithTheFirstEntrySelected) {
    openSave(kDefaultSaveFilter, QStringLiteral("txt"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Dialog Filter Editor"));
    EXPECT_EQ(dialog.size(), QSize(553, 331));
    EXPECT_EQ(child<QGroupBox>("GroupBox1")->title(), kSaveTitle);
    EXPECT_EQ(names(),
              QStringList({"Text Files (*.TXT)", "Rich Text Files (*.RTF)", "All Files (*.*)"}));
    EXPECT_EQ(list()->currentRow(), 0);
    EXPECT_EQ(edit("Edit1")->text(), QStringLiteral("Text Files (*.TXT)"));
    EXPECT_EQ(edit("Edit2")->text(), QStringLiteral("*.TXT"));
    EXPECT_TRUE(edit("Edit3")->isVisible());
    EXPECT_EQ(edit("Edit3")->text(), QStringLiteral("txt"));
    // The first row has nothing above it, so only Down can be used.
    EXPECT_FALSE(child("UpButton")->isEnabled());
    EXPECT_TRUE(child("DnButton")->isEnabled());
    // The flag stays false while the editor is open; OK is what sets it.
    EXPECT_FALSE(dialog.Accepted);
}

TEST_F(FilterEditor, OpenEditorHidesTheDefaultExtension) {
    openOpen(kDefaultOpenFilter);
    EXPECT_FALSE(child("Label3")->isVisible());
    EXPECT_FALSE(edit("Edit3")->isVisible());
    EXPECT_EQ(child<QGroupBox>("GroupBox1")->title(), QStringLiteral(" Open File Dialog Filters "));
}

TEST_F(FilterEditor, ControlsCarryTheirCaptionsAndSpokenNames) {
    struct Row {
        const char* object;
        QString caption; // of a button; empty for the fields
        QString spoken;
    };
    // Captions carry an ampersand before the shortcut letter, which the spoken name leaves out.
    // The two arrow buttons have no caption, so their spoken names have to come from elsewhere.
    // The fields are spoken without the colon of their labels.
    const Row rows[] = {
        {"NewButton", "&New", "New"},
        {"DelButton", "&Delete", "Delete"},
        {"DefsButton", "De&faults", "Defaults"},
        {"OKButton", "&OK", "OK"},
        {"CanButton", "&Cancel", "Cancel"},
        {"UpButton", "", "Up"},
        {"DnButton", "", "Down"},
        {"Edit1", "", "Name"},
        {"Edit2", "", "Filter"},
        {"Edit3", "", "Default Ext"},
    };
    openSave(kDefaultSaveFilter, QString());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.object);
        QWidget* widget = child(row.object);
        ASSERT_NE(widget, nullptr);
        // The cast gives null for the text fields, so the caption is compared for buttons only.
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            EXPECT_EQ(button->text(), row.caption);
        }
        EXPECT_EQ(accessibleName(widget), row.spoken);
    }
    EXPECT_EQ(child<QLabel>("Label1")->text(), QStringLiteral("Name:"));
    EXPECT_EQ(child<QLabel>("Label2")->text(), QStringLiteral("Filter:"));
    EXPECT_EQ(child<QLabel>("Label3")->text(), QStringLiteral("Default Ext:"));
    EXPECT_TRUE(child<QPushButton>("OKButton")->isDefault());
}

TEST_F(FilterEditor, FieldsTakeAtMostTheirLengthOfTyping) {
    openSave(kDefaultSaveFilter, QString());
    // Seventy characters exceed every limit below, so each field has to stop taking keys: 64 for
    // the name and the filter, 3 for the extension.
    const QString longText(70, u'x');
    for (const auto& [field, limit] : {std::pair{"Edit1", 64}, {"Edit2", 64}, {"Edit3", 3}}) {
        SCOPED_TRACE(field);
        retype(field, longText);
        EXPECT_EQ(edit(field)->text(), QString(limit, u'x'));
    }
}

TEST_F(FilterEditor, NameListFollowsTheTypingAndOkWritesTheEdits) {
    openOpen(kDefaultOpenFilter);
    clickRow(1);
    EXPECT_EQ(edit("Edit1")->text(), QStringLiteral("Text Files (*.TXT)"));
    EXPECT_EQ(edit("Edit2")->text(), QStringLiteral("*.TXT"));
    // Each keystroke in the name box has to show up in the selected list row at once, before OK is
    // pressed.
    retype("Edit1", QStringLiteral("Notes"));
    EXPECT_EQ(list()->item(1)->text(), QStringLiteral("Notes"));
    // Typed without clearing the box, so the text is added to "Notes" and the row has to follow
    // again.
    QTest::keyClicks(edit("Edit1"), QStringLiteral(" (*.N)"));
    EXPECT_EQ(list()->item(1)->text(), QStringLiteral("Notes (*.N)"));
    retype("Edit2", QStringLiteral("*.N"));
    click("OKButton");
    EXPECT_TRUE(dialog.Accepted);
    EXPECT_FALSE(dialog.isVisible());
    // Only the second entry has changed, and the other two come back as they were read.
    EXPECT_EQ(dialog.FilterText,
              QStringLiteral("All Files (*.*)|*.*|Notes (*.N)|*.N|Rich Text Files (*.RTF)|*.RTF"));
}

TEST_F(FilterEditor, ButtonsReorderAddAndDeleteEntries) {
    // The row to select, the buttons to press in turn, and the list, the selected row and the
    // filter string expected afterwards.
    struct Row {
        const char* name;
        int selectRow;
        std::vector<const char*> clicks;
        QStringList namesShown;
        int rowAfter;
        QString afterOk;
    };
    // A moved entry stays selected: Down on row 0 swaps it with row 1 and leaves row 1 current.
    // The entry added by New has an empty name and pattern, so OK writes it as "||" after the last
    // pattern: one bar separates it from that pattern, the other divides its two empty fields.
    const Row rows[] = {
        {"Down moves the first entry on",
         0,
         {"DnButton"},
         {"Text Files (*.TXT)", "All Files (*.*)", "Rich Text Files (*.RTF)"},
         1,
         "Text Files (*.TXT)|*.TXT|All Files (*.*)|*.*|Rich Text Files (*.RTF)|*.RTF"},
        {"Up moves the last entry back",
         2,
         {"UpButton"},
         {"All Files (*.*)", "Rich Text Files (*.RTF)", "Text Files (*.TXT)"},
         1,
         "All Files (*.*)|*.*|Rich Text Files (*.RTF)|*.RTF|Text Files (*.TXT)|*.TXT"},
        {"Delete in the middle keeps the row",
         1,
         {"DelButton"},
         {"All Files (*.*)", "Rich Text Files (*.RTF)"},
         1,
         "All Files (*.*)|*.*|Rich Text Files (*.RTF)|*.RTF"},
        {"Delete on the last selects the new last",
         2,
         {"DelButton"},
         {"All Files (*.*)", "Text Files (*.TXT)"},
         1,
         "All Files (*.*)|*.*|Text Files (*.TXT)|*.TXT"},
        {"New adds an empty entry, written after the named ones",
         0,
         {"NewButton"},
         {"All Files (*.*)", "Text Files (*.TXT)", "Rich Text Files (*.RTF)", ""},
         3,
         kDefaultOpenFilter + "||"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Reopening restores the three default entries, so each row starts from the same table
        // whatever the one before did to it.
        openOpen(kDefaultOpenFilter);
        clickRow(row.selectRow);
        for (const char* button : row.clicks)
            click(button);
        EXPECT_EQ(names(), row.namesShown);
        EXPECT_EQ(list()->currentRow(), row.rowAfter);
        EXPECT_EQ(edit("Edit1")->text(), row.namesShown.value(row.rowAfter));
        click("OKButton");
        EXPECT_EQ(dialog.FilterText, row.afterOk);
    }
}

TEST_F(FilterEditor, NewStopsAtTwentyFourEntries) {
    openOpen(kDefaultOpenFilter);
    // The bound of 25 ends the loop even if New were to stay enabled. Starting from three entries,
    // 21 clicks reach the limit of 24.
    for (int i = 0; i < 25 && child("NewButton")->isEnabled(); ++i)
        click("NewButton");
    EXPECT_EQ(list()->count(), 24);
    EXPECT_FALSE(child("DnButton")->isEnabled());
    // New left the last row selected, which had disabled Down. Selecting the first row changes the
    // arrows but not New, whose state depends on the number of entries.
    clickRow(0);
    EXPECT_FALSE(child("UpButton")->isEnabled());
    EXPECT_FALSE(child("NewButton")->isEnabled());
}

TEST_F(FilterEditor, DefaultsTakeEffectOnlyThroughOk) {
    struct Row {
        const char* name;
        const char* closeWith;
        bool accepted;
    };
    const Row rows[] = {{"then OK", "OKButton", true}, {"then Cancel", "CanButton", false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Filter and extension both differ from the defaults, so the button has something visible
        // to replace.
        openSave(QStringLiteral("Source (*.C)|*.C"), QStringLiteral("c"));
        click("DefsButton");
        EXPECT_TRUE(dialog.isVisible()) << "the editor stays open";
        EXPECT_EQ(names(), QStringList({"Text Files (*.TXT)", "Rich Text Files (*.RTF)",
                                        "All Files (*.*)"}));
        EXPECT_EQ(edit("Edit3")->text(), QString());
        click(row.closeWith);
        EXPECT_EQ(dialog.Accepted, row.accepted);
        // After Cancel the texts are not examined; a caller has to look at Accepted before using
        // them.
        if (row.accepted) {
            EXPECT_EQ(dialog.FilterText, kDefaultSaveFilter);
            EXPECT_EQ(dialog.DefExt, QString());
        }
    }
}

TEST_F(FilterEditor, EveryWayButOkLeavesItNotAccepted) {
    struct Row {
        const char* name;
        std::function<void(FilterEditor&)> close;
    };
    const Row rows[] = {
        {"Cancel button", [](FilterEditor& t) { t.click("CanButton"); }},
        {"Esc key", [](FilterEditor& t) { QTest::keyClick(t.edit("Edit3"), Qt::Key_Escape); }},
        {"close box", [](FilterEditor& t) { t.dialog.close(); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        openSave(kDefaultSaveFilter, QStringLiteral("txt"));
        // The typed extension differs from the one the caller keeps, so a value left over from
        // this showing would be noticed in the next.
        retype("Edit3", QStringLiteral("rtf"));
        row.close(*this);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_FALSE(dialog.Accepted);
        // The caller's next showing sets the extension it kept; the typed one is gone.
        openSave(kDefaultSaveFilter, QStringLiteral("txt"));
        EXPECT_EQ(edit("Edit3")->text(), QStringLiteral("txt"));
        // Closes the second showing so that the next row starts with a hidden dialog.
        click("CanButton");
    }
}

TEST_F(FilterEditor, ReopeningShowsTheCurrentFilterWithNoRowsLeftOver) {
    openOpen(kDefaultOpenFilter);
    // Two new entries make five rows, and the edit goes to the last of them. After closing without
    // OK, a filter with a single entry has to leave exactly one row and no trace of "Scratch".
    click("NewButton");
    click("NewButton");
    retype("Edit1", QStringLiteral("Scratch"));
    dialog.close();
    ASSERT_FALSE(dialog.Accepted);

    openOpen(QStringLiteral("Source (*.C)|*.C"));
    EXPECT_EQ(names(), QStringList{"Source (*.C)"});
    EXPECT_EQ(edit("Edit1")->text(), QStringLiteral("Source (*.C)"));
    click("OKButton");
    EXPECT_EQ(dialog.FilterText, QStringLiteral("Source (*.C)|*.C"));
}

TEST_F(FilterEditor, EnterInAFieldPressesOk) {
    openOpen(QStringLiteral("Source (*.C)|*.C"));
    retype("Edit2", QStringLiteral("*.C;*.H"));
    // The key goes to the field, not to a button; OK answers because it is the dialog's default
    // button. The semicolon between patterns is ordinary text, so both stay in the one entry.
    QTest::keyClick(edit("Edit2"), Qt::Key_Return);
    EXPECT_TRUE(dialog.Accepted);
    EXPECT_EQ(dialog.FilterText, QStringLiteral("Source (*.C)|*.C;*.H"));
}
} // namespace
