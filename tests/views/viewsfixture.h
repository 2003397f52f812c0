// Pads over real files with offscreen editors (the pads' own fixture), the right side shown and
// active, and a view that counts the refreshes the views' commands ask for.
#pragma once

#include "pads/padsfixture.h"

#include <QDir>
#include <QTest>

struct CountingView : RecordingView {
    int caretShows = 0;
    int formatRects = 0;
    int rightStatuses = 0;
    void showCaretPos() override { ++caretShows; }
    void updateFormatRect() override { ++formatRects; }
    void showRightStatus() override { ++rightStatuses; }
};

class ViewsFixture : public PadsFixture {
  protected:
    CountingView counts;

    void SetUp() override {
        PadsFixture::SetUp();
        // As the window starts without +W.
        right.setWordWrap(false);
        right.setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        right.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&right));
    }

    // Every name in the folder, hidden ones included.
    QStringList namesInFolder() const {
        return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }
};
