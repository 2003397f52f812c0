// Which drops on the window take files: local files anywhere but on the left side.
#include "views/droppedfiles.h"

#include <QMimeData>
#include <QUrl>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Where the drop lands. InsideLeft is a child of the left side, as a view within an editor would
// be.
enum class Spot { Window, Right, Left, InsideLeft };

struct DropCase {
    const char* name;
    QList<QUrl> urls;
    QString text;
    Spot at;
    QStringList taken;
};

class DropOnWindow : public ::testing::TestWithParam<DropCase> {
  protected:
    QWidget window;
    // The widgets are children of window, which deletes them. leftView hangs under left, so
    // finding it on the left side takes a look at its parents.
    QWidget* right = new QWidget(&window);
    QWidget* left = new QWidget(&window);
    QWidget* leftView = new QWidget(left);

    const QWidget* spot(Spot s) const {
        switch (s) {
        case Spot::Window:
            // The window itself is passed as null: no inner widget was hit.
            return nullptr;
        case Spot::Right:
            return right;
        case Spot::Left:
            return left;
        case Spot::InsideLeft:
            return leftView;
        }
        return nullptr;
    }
};

TEST_P(DropOnWindow, TakesLocalFilesOffTheLeftSide) {
    const DropCase& c = GetParam();
    QMimeData data;
    // An empty field leaves its format out of the data altogether, so DraggedText offers text and
    // no URL list.
    if (!c.urls.isEmpty())
        data.setUrls(c.urls);
    if (!c.text.isEmpty())
        data.setText(c.text);
    EXPECT_EQ(filesTakenByDrop(&data, spot(c.at), *left), c.taken);
}

// The space in the second name checks that paths come back decoded, not as "b%20c.txt".
const QList<QUrl> kTwoFiles{QUrl::fromLocalFile("/d/a.txt"), QUrl::fromLocalFile("/d/b c.txt")};

// The place decides first: the same two files are taken on the right or the window and refused on
// the left or inside it. Then each URL is judged by itself, so a remote one drops out while its
// local neighbour stays. Text that looks like a path is no file.
INSTANTIATE_TEST_SUITE_P(
    Cases, DropOnWindow,
    ::testing::Values(
        DropCase{"FilesOnTheRight", kTwoFiles, "", Spot::Right, {"/d/a.txt", "/d/b c.txt"}},
        DropCase{"FilesOnTheWindow", kTwoFiles, "", Spot::Window, {"/d/a.txt", "/d/b c.txt"}},
        DropCase{"FilesOnTheLeft", kTwoFiles, "", Spot::Left, {}},
        DropCase{"FilesInsideTheLeft", kTwoFiles, "", Spot::InsideLeft, {}},
        DropCase{"RemoteAddressesAreLeftOut",
                 {QUrl("https://example.org/x.txt"), QUrl::fromLocalFile("/d/a.txt")},
                 "",
                 Spot::Right,
                 {"/d/a.txt"}},
        DropCase{"RemoteOnly", {QUrl("sftp://host/x.txt")}, "", Spot::Right, {}},
        DropCase{"DraggedText", {}, "/d/a.txt", Spot::Right, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Null data is a valid argument and gives an empty list.
TEST(LocalFiles, NoDataCarriesNone) {
    EXPECT_TRUE(localFiles(nullptr).isEmpty());
}

} // namespace
