// Counts the whole-text layouts of a text view while it lives: the text put in (one change
// covering the whole document lays every line out), and each change of the viewport's width
// with text in place, after which Qt lays every line out again for the new width.
#pragma once

#include <QAbstractScrollArea>
#include <QEvent>
#include <QResizeEvent>
#include <QStringList>
#include <QTextDocument>

class WholeTextLayouts : public QObject {
  public:
    explicit WholeTextLayouts(QAbstractScrollArea& view, QTextDocument& document)
        : viewport_(*view.viewport()), document_(document) {
        viewport_.installEventFilter(this);
        connect(&document_, &QTextDocument::contentsChange, this, [this](int from, int, int added) {
            if (from == 0 && added > 1 && added >= document_.characterCount() - 1)
                ++textPutIn;
        });
    }
    ~WholeTextLayouts() override { viewport_.removeEventFilter(this); }

    int textPutIn = 0;
    int widthChanges = 0; // with text in place
    QStringList widths;   // every width the viewport took, "*" where the text was in place

    int total() const { return textPutIn + widthChanges; }
    QString widthTrail() const { return widths.join(QStringLiteral(" -> ")); }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::Resize)
            return false;
        const auto* resize = static_cast<QResizeEvent*>(event);
        if (resize->oldSize().width() == resize->size().width())
            return false;
        const bool withText = document_.characterCount() > 1;
        widths << QString::number(resize->size().width()) + (withText ? "*" : "");
        if (withText)
            ++widthChanges;
        return false;
    }

  private:
    QWidget& viewport_;
    QTextDocument& document_;
};
