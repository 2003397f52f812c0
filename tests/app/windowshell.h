// The main window's widget shell on a plain QMainWindow, as a user meets it before any command
// has run: no MainForm, so no rule has touched a place yet. Tables of rows pick their item or
// control from the shell and name each row after it.
#pragma once

#include "app/mainformui.h"
#include "settings/options.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <functional>
#include <gtest/gtest.h>
#include <string>

using PickAction = std::function<QAction*(const MainFormUi&)>;
using PickWidget = std::function<QWidget*(const MainFormUi&)>;

// A row's name and how it finds its item: a member, an element of a member, an Options item by
// the setting it shows.
#define ITEM(member) #member, [](const MainFormUi& u) { return u.member; }
#define ELEMENT(name, array, index) name, [](const MainFormUi& u) { return u.array[index]; }
#define OPTION(name, field) #name, [](const MainFormUi& u) { return u.optionItem(field); }

class MainWindowShell : public testing::Test {
  protected:
    MainWindowShell() { ui.build(&window); }

    void showActive() {
        window.show();
        window.activateWindow();
        QApplication::processEvents();
    }

    QMainWindow window;
    MainFormUi ui;
};

template <typename Row>
class MainWindowTable : public MainWindowShell, public testing::WithParamInterface<Row> {};

// Readable failures: table rows by their names.
template <typename Row> std::string rowName(const testing::TestParamInfo<Row>& info) {
    return info.param.name;
}
