/*
 * Centres a dialog on its screen whenever it goes from hidden to shown, and derives the accessible
 * names of buttons from their captions.
 */
#include "platform/fixeddialog.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

void FixedDialog::setVisible(bool visible) {
    // Once moved, QDialog no longer centres the window over its parent: the screen wins.
    if (visible && !isVisible())
        centreOnScreen();
    QDialog::setVisible(visible);
}

void FixedDialog::centreOnScreen() {
    // With a parent, the dialog opens on the screen that holds the parent's window.
    QScreen* screen = parentWidget() ? parentWidget()->window()->screen() : this->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    move(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), area).topLeft());
}

QString FixedDialog::spokenCaption(const QString& caption) {
    QString spoken;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // The character after a marker is copied unexamined, so "&&" gives one "&"; an "&" at the
        // very end stays.
        if (caption[i] == u'&' && i + 1 < caption.size())
            ++i;
        spoken += caption[i];
    }
    return spoken;
}

QPushButton* FixedDialog::makeButton(const QString& caption, const char* name, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setAccessibleName(spokenCaption(caption));
    return button;
}
