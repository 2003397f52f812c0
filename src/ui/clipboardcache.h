// Whether the clipboard holds text, read once each time the clipboard changes. Another program
// may own a large clipboard; the command rules and the Paste button read this instead.
#pragma once

#include <QObject>

class QClipboard;

class ClipboardCache : public QObject {
    Q_OBJECT
  public:
    explicit ClipboardCache(QClipboard* clipboard, QObject* parent = nullptr);

    bool hasText() const { return hasText_; }

  private:
    void read();

    QClipboard* clipboard_;
    bool hasText_ = false;
};
