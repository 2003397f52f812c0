// Edit transactions: many edits that the user sees as one action undo as one step, restore the
// exact text, and reach the layout once.
#include "editortesting.h"

#include <QTextBlock>

namespace {

struct TransactionCase {
    const char* name;
    bool plain;
    int edits;
};

// googletest prefers this to its default dump of the struct's bytes when it names a failing case.
void PrintTo(const TransactionCase& c, std::ostream* out) {
    *out << c.name;
}

class Transaction : public testing::TestWithParam<TransactionCase> {};

TEST_P(Transaction, IsOneUndoStepAndOneChangeOfTheLayout) {
    const TransactionCase& c = GetParam();
    Editor editor;
    editor.setPlainTextMode(c.plain);
    showLaidOut(editor);
    const QByteArray original("alpha\r\nbeta\r\ngamma\r\n");
    editor.loadBytes(original);
    const QString loaded = editor.text();
    // Leaves a typing step just before the transaction, so the second undo below can show that the
    // two were not merged.
    typeText(&editor, QStringLiteral("typed "));
    const QString beforeTransaction = editor.text();

    int changes = 0;
    // Connected after loading and typing, so the count covers the transaction only.
    QObject::connect(editor.document(), &QTextDocument::contentsChange, [&] { ++changes; });
    {
        EditTransaction edit(editor);
        for (int i = 0; i < c.edits; ++i) {
            // Each step moves and inserts through the editor's own operations.
            editor.setSelStart(editor.lineIndex(i % 3));
            editor.setSelText(i % 2 ? QStringLiteral("x\n") : QStringLiteral("yz"));
        }
        EXPECT_EQ(changes, 0) << "nothing reaches the layout before the end";
    }
    // The transaction's destructor ends the edit, so the one change arrives as the scope closes.
    EXPECT_EQ(changes, 1);
    EXPECT_NE(editor.text(), beforeTransaction);
    // The caret stands where the last edit left it.
    EXPECT_EQ(editor.lineFromChar(editor.selStart()), (c.edits - 1) % 3 + (c.edits % 2 ? 0 : 1));

    editor.undo();
    EXPECT_EQ(editor.text(), beforeTransaction);
    editor.undo();
    EXPECT_EQ(editor.text(), loaded) << "the typing before was a step of its own";
    // Only a plain pad can be compared with the original bytes, as a rich one saves RTF.
    if (c.plain) {
        EXPECT_EQ(editor.saveBytes(), original);
    }
}

// The large counts matter because a change reported per edit would show up as thousands of layout
// updates.
const TransactionCase transactionCases[] = {
    {"PlainOneEdit", true, 1},
    {"PlainManyEdits", true, 50000},
    {"RichManyEdits", false, 2000},
};

INSTANTIATE_TEST_SUITE_P(Edits, Transaction, testing::ValuesIn(transactionCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Transaction, NestedOnesEndTheStepWithTheOutermost) {
    Editor editor;
    editor.setText(QStringLiteral("abc"));
    {
        EditTransaction outer(editor);
        editor.setSelStart(3);
        editor.setSelText(QStringLiteral("d"));
        {
            EditTransaction inner(editor);
            // Inserts through the transaction's own cursor, which must stand at the caret that the
            // outer edits left at 4. The next setSelText must in turn see the caret at 5, or "f"
            // would not land after "e".
            inner.cursor().insertText(QStringLiteral("e"));
        }
        editor.setSelText(QStringLiteral("f"));
        EXPECT_EQ(editor.selStart(), 6);
    }
    EXPECT_EQ(editor.text(), QStringLiteral("abcdef"));
    // One undo must remove "d", "e" and "f" together. If the inner scope had closed the step, "f"
    // would be a step of its own and the first undo would give "abcde".
    editor.undo();
    EXPECT_EQ(editor.text(), QStringLiteral("abc"));
    EXPECT_FALSE(editor.canUndo());
}

} // namespace
