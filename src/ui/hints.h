// Hints: a tool-tip text and a status-bar text separated by the first '|'.
#pragma once

#include <QString>
#include <functional>

class QAction;
class QWidget;

// The status-bar part: after the first '|', or all of it without one.
QString longHint(const QString& hint);
// The whole text goes into the dynamic property "hint"; the tool tip is the part before the
// bar (the whole text without one) and the status tip the long part. A tool button showing
// the action takes the tool tip as its accessible name.
void setHint(QAction* action, const QString& hint);
// A menu item's hint is its status text as it stands: a file's full path may hold '|'.
void setItemHint(QAction* item, const QString& hint);
QString hintOf(const QAction* action);
// The tool bar's buttons show their tool tips only while shown() says so (the Show Tool Bar
// Hints option); the buttons are the ones the bar holds now.
void showToolBarTipsWhile(QWidget& toolBar, std::function<bool()> shown);
