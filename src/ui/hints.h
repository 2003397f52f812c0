// Hints: a tool-tip text and a status-bar text separated by the first '|'.
#pragma once

#include <QString>

class QAction;

// The status-bar part: after the first '|', or all of it without one.
QString longHint(const QString& hint);
// The whole text goes into the dynamic property "hint"; the tool tip is the part before the
// bar (the whole text without one) and the status tip the long part. A tool button showing
// the action takes the tool tip as its accessible name.
void setHint(QAction* action, const QString& hint);
// A menu item's hint is its status text as it stands: a file's full path may hold '|'.
void setItemHint(QAction* item, const QString& hint);
QString hintOf(const QAction* action);
