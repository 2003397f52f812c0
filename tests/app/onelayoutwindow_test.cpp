// In the window a file's text is laid out once when it is opened and once when its pad is
// shown again: the viewport, its scroll bar and the format rectangle are settled before the
// text goes in.
#include "pads/pads.h"
#include "support/layoutcount.h"
#include "shownwindow.h"

#include <QAction>

namespace {

class OneLayoutWindow : public ShownWindow {
  protected:
    OneLayoutWindow() { start.size = QSize(1000, 700); }

    // More lines than the window shows, each edited at its end.
    QString sourceFile(const QString& name) {
        QByteArray text;
        for (int i = 0; i < 2000; ++i)
            text += "    value = compute(first, second) + " + QByteArray::number(i) + ";\n";
        return makeFile(name, text);
    }
};

TEST_F(OneLayoutWindow, OpenAndPadSwitch) {
    const QString first = sourceFile("first.c");
    const QString second = sourceFile("second.c");
    {
        WholeTextLayouts layouts(*right.view(), *right.document());
        openFile(first);
        QApplication::processEvents();
        EXPECT_EQ(layouts.total(), 1) << layouts.widths.join(" ").toStdString();
    }
    press(Qt::Key_End, Qt::ControlModifier);
    press(Qt::Key_X);
    openFile(second);
    press(Qt::Key_End, Qt::ControlModifier);
    press(Qt::Key_X);
    QApplication::processEvents();
    ASSERT_EQ(form.pads().currentFile(), second);
    {
        WholeTextLayouts layouts(*right.view(), *right.document());
        ui.PFilemenu[1]->trigger();
        QApplication::processEvents();
        ASSERT_EQ(form.pads().currentFile(), first);
        EXPECT_EQ(layouts.total(), 1) << layouts.widths.join(" ").toStdString();
    }
}
} // namespace
