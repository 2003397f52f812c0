// The split window: the read-only left side beside the current pad, opened and closed, the two
// sides' files, view positions and widths exchanged, and the colours that tell which side has
// the focus. The pad work of the left side (opening a file there, the exchange of pads, the
// refresh after a save) is the pad table's; this class arranges the two editors around it.
#pragma once

#include <QString>
#include <optional>

class Editor;
class Pads;
class PadsView;
class QSplitter;
class QWidget;

struct SplitParts {
    Pads& pads;
    Editor& right;      // RichEdit1, the current pad
    Editor& left;       // RichEdit2, the read-only left side
    QSplitter& divider; // holds the left side and then the right side
    QWidget& noteBar;   // Panel2, the message bar above the sides
    PadsView& view;
    int& leftWidth; // LWidth: the left side's width, kept while the split is closed
};

class SplitWindow {
  public:
    explicit SplitWindow(SplitParts parts);

    bool isOpen() const;
    // The left side's width to store: as it stands while the split is open, else the width it
    // had when it closed.
    int leftWidth() const;
    // Opens the split when it is closed, closes it when it is open. Either way the right side
    // ends with the focus. True when the left side closed with the focus: hidden, it may not
    // hand the focus on by itself, and the caller enters the right side.
    bool Split1Click();
    // The left side takes the right side's width; the right side takes the rest.
    void FlipSizes1Click();
    // Switch File Sides and Switch Side Locations. When the sides changed: the text for the
    // position panel, the active side's first line and column 1.
    std::optional<QString> FlipFiles1Click();
    std::optional<QString> FlipLocations1Click();
    // The focus moved into the left side (left) or the right side.
    void sideEntered(bool left);

  private:
    void open();
    void close();
    // The steps around either switch of the pads (exchange).
    std::optional<QString> switchSides(bool (Pads::*exchange)());
    void showSideColours(bool leftActive);

    SplitParts p_;
};

