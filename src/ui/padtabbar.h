// The file-name tab strip. A QTabBar always has a current tab while it has tabs, so it cannot
// show "no tab selected" (after New, or a load that was refused): this one can, by drawing every
// tab unselected, and it reports a click on any tab, also on the one Qt counts as current.
#pragma once

#include <QTabBar>

class PadTabBar : public QTabBar {
    Q_OBJECT
  public:
    explicit PadTabBar(QWidget* parent = nullptr);

    // The tab shown as selected, -1 for none.
    int shownIndex() const { return noneShown_ ? -1 : currentIndex(); }
    void showIndex(int index);

  signals:
    // The user chose tab i, by mouse or keyboard, including the tab already current.
    void tabChosen(int i);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    bool noneShown_ = false;
};
