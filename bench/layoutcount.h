// Counts the whole-text layouts of a plain text view while it lives: each time the text is put
// in (one change covering the whole document lays every line out), and each change of the
// viewport's width with text in place, after which Qt lays every line out again for the new
// width (QPlainTextDocumentLayout::setTextWidth), wrapped or not. The widths are kept in order.
#pragma once

#include <QAbstractScrollArea>
#include <QEvent>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QString>
#include <QStringList>
#include <QTextDocument>

class WholeTextLayouts : public QObject {
  public:
    explicit WholeTextLayouts(QAbstractScrollArea& view)
        : viewport_(*view.viewport()), edit_(qobject_cast<QPlainTextEdit*>(&view)) {
        viewport_.installEventFilter(this);
        if (edit_)
            connect(edit_->document(), &QTextDocument::contentsChange, this,
                    [this](int from, int, int added) {
                        if (from == 0 && added > 1 &&
                            added >= edit_->document()->characterCount() - 1)
                            ++textPutIn;
                    });
    }
    ~WholeTextLayouts() override { viewport_.removeEventFilter(this); }

    int textPutIn = 0;
    int widthChanges = 0; // with text in place

    int total() const { return textPutIn + widthChanges; }
    // Every width the viewport took, in order, "*" marking those with text in place.
    QString widthTrail() const { return trail_.join(QStringLiteral(" -> ")); }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::Resize)
            return false;
        const auto* resize = static_cast<QResizeEvent*>(event);
        if (resize->oldSize().width() == resize->size().width())
            return false;
        const bool withText = edit_ && edit_->document()->characterCount() > 1;
        trail_ << QString::number(resize->size().width()) + (withText ? QStringLiteral("*") : "");
        if (withText)
            ++widthChanges;
        return false;
    }

  private:
    QWidget& viewport_;
    QPlainTextEdit* edit_;
    QStringList trail_;
};
