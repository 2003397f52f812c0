/*
 * Gives a tool button an accessible interface whose press and toggle both end in click(), and
 * hands it to Qt's accessibility registry, which manages its lifetime from then on.
 */
#include "ui/toolbuttonaccess.h"

#include <QAccessibleWidget>
#include <QToolButton>

namespace {

class ClickingToolButton : public QAccessibleWidget {
  public:
    explicit ClickingToolButton(QToolButton* button)
        : QAccessibleWidget(button, QAccessible::Button) {}

    // The name falls back from the accessible name to the button text without its mnemonic mark,
    // then to the tooltip: "&Bold" is read as "Bold".
    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name)
            return QAccessibleWidget::text(t);
        QString name = button()->accessibleName();
        if (name.isEmpty())
            name = button()->text().remove(QLatin1Char('&'));
        return name.isEmpty() ? button()->toolTip() : name;
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = button()->isCheckable();
        s.checked = button()->isChecked();
        s.pressed = button()->isDown();
        return s;
    }

    QStringList actionNames() const override {
        const QString own = button()->isCheckable() ? toggleAction() : pressAction();
        return QStringList{own} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& name) override {
        // Either name is accepted whatever the button's kind; others, such as setting focus, stay
        // with the base class. A disabled button ignores both.
        if (name != toggleAction() && name != pressAction()) {
            QAccessibleWidget::doAction(name);
            return;
        }
        // A click, as the mouse gives it: the button's action runs and decides the state.
        if (button()->isEnabled())
            button()->click();
    }

  private:
    // The cast holds because the constructor takes only a QToolButton.
    QToolButton* button() const { return static_cast<QToolButton*>(widget()); }
};

} // namespace

void giveClickingAccess(QToolButton* button) {
    if (button)
        QAccessible::registerAccessibleInterface(new ClickingToolButton(button));
}
