// The settings file as an earlier run left it, written through the program's own store, so a
// test names values and their types rather than typing the file's lines. Header only: the test
// programs that use it link the settings library, the support library does not.
#pragma once

#include "platform/filesystem.h"
#include "settings/settingsstore.h"

#include <QString>
#include <functional>
#include <gtest/gtest.h>

// The settings file of a run whose $XDG_CONFIG_HOME is configHome.
inline QString settingsFileIn(const QString& configHome) {
    return configHome + QStringLiteral("/Vantorix/Quillet.reg");
}

// Stores values into the settings file at file (its folder made when missing); what it held
// before stays unless written over.
inline void storeSettings(const QString& file, const std::function<void(SettingsStore&)>& write) {
    SettingsStore store(systemFileSystem(), file);
    ASSERT_TRUE(store.open());
    write(store);
    ASSERT_TRUE(store.close());
}
