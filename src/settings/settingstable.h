// Every value of the settings store in one table: the name it is stored under, the field it lives
// in while the program runs, its default, its place in the reading and in the writing groups,
// what a stored value must satisfy, the command-line switches that override it, and the Options
// menu item that shows, toggles or asks for it. Reading, writing (settingsio) and the Options menu
// (optionsmenu, and the command table's rows made from it) walk this table; nothing else lists
// the values.
#pragma once

#include "settings/commandline.h"
#include "settings/options.h"

#include <QString>
#include <QStringView>
#include <array>
#include <optional>
#include <span>
#include <variant>
#include <vector>

inline constexpr int kStoredHistoryNames = 8;

// The stored values that are not options: the window's normal placement and state, the program's
// folder, the version text and the history names. Reading fills one and hands the window what it
// found (StoredWindow); writing fills one from the window's WindowState.
struct WindowValues {
    int Left = 0;
    int Top = 0;
    int Height = 0;
    int Width = 0;
    bool wsNormal = true;
    QString HomeDir;
    QString Version;
    std::array<QString, kStoredHistoryNames> PrevFile; // PrevFile1 (the newest) first
};

// Everything a walk of the table reaches, by value: reading fills a copy of the window's state
// and hands it back, writing stores a copy made for the occasion.
struct SettingsRecord {
    Options options;
    FileDialogState dialogs;
    WindowValues window;
};

// PrevFile<number>, 1 to 8.
struct HistoryName {
    int number;
    bool operator==(const HistoryName&) const = default;
};

using SettingField =
    std::variant<bool Options::*, int Options::*, QString Options::*, QString FileDialogState::*,
                 bool WindowValues::*, int WindowValues::*, QString WindowValues::*, HistoryName>;

enum class ValueType { Bool, Integer, String };
using SettingValue = std::variant<bool, int, QString>;
// std::monostate: none (the system chooses, or the value is never read).
using SettingDefault = std::variant<std::monostate, bool, int, const char*>;

// The reading groups in the order they run, each ending silently at its first unreadable value;
// the command-line overrides come right after Main.
// View values are read each on its own: one unreadable or missing leaves only itself off.
enum class ReadGroup { None, Main, History, Font, MaxLength, View };
// The writing groups in the order they run: at every exit, the option set (only with SaveOnExit)
// and the history (only with ShowFileList), each ending silently at its first failed write.
enum class WriteGroup { None, EveryExit, OptionSet, History };

enum class ReadIf {
    Always,
    VersionStored, // only after a non-empty Version
};
enum class WriteIf {
    Always,
    WindowNormal, // only while the window state is normal, so the last normal placement stays
    FontPicked,   // only when the font rule picks a font to store (it may ask first)
};

struct ReadStep {
    ReadGroup group = ReadGroup::None;
    int order = 0; // 1 first, within the group
    ReadIf when = ReadIf::Always;
};

struct WriteStep {
    WriteGroup group = WriteGroup::None;
    int order = 0;
    WriteIf when = WriteIf::Always;
};

// A stored number outside is not used: the field keeps what it held before reading.
struct AcceptedRange {
    int lowest;
    int highest;
};

// Applied after the first reading group, whether or not it was read through; an "off" wins over
// its "on", a number above 0 replaces the value.
struct CommandLineOverride {
    bool CommandLineOptions::*on = nullptr;
    bool CommandLineOptions::*off = nullptr;
    int CommandLineOptions::*number = nullptr;
};

enum class ItemRole {
    None,
    Check,    // checked while the option is on; its click belongs to the option's own feature
    Flip,     // checked while the option is on; a click flips the option
    TabWidth, // shown while SpacesForTabs is on, its caption giving the width
    Ask,      // no mark; its click asks for the value in a dialog of the value's feature
};

enum class ItemMenu { Options, View };

// An entry's item in the Options (or View) menu; an entry without a name has none.
struct OptionItem {
    const char* name = nullptr;    // the item's object name
    const char* caption = nullptr; // with its access key
    ItemRole role = ItemRole::None;
    int place = 0;                 // in the menu, 1 first
    bool offWhileLeftSide = false; // disabled while the left side of the split window is active
    const char* separatorBefore = nullptr; // the object name of a separator above the item
    ItemMenu menu = ItemMenu::Options;
};

struct SettingEntry {
    const char* name; // as stored; an entry with neither step is an option never stored
    SettingField field;
    SettingDefault initial; // in force before reading
    ReadStep read = {};
    WriteStep write = {};
    bool resetBeforeReading = false; // set to its default before the groups are read
    std::optional<AcceptedRange> accepted = std::nullopt;
    CommandLineOverride commandLine = {};
    OptionItem item = {};
};

// In reading order, then the values never read; the walks sort by their own steps.
std::span<const SettingEntry> settingsTable();
// The entry bound to field; throws std::out_of_range when no entry is.
const SettingEntry& settingEntry(const SettingField& field);

// The entries of one group, in that group's order.
std::vector<const SettingEntry*> readingOrder(ReadGroup group);
std::vector<const SettingEntry*> writingOrder(WriteGroup group);

ValueType valueType(const SettingEntry& entry);
SettingValue valueOf(const SettingEntry& entry, const SettingsRecord& record);
// value must be of the entry's type.
void setValue(const SettingEntry& entry, SettingsRecord& record, const SettingValue& value);
// The default as a value of the entry's type; nothing when the entry has none.
std::optional<SettingValue> defaultValue(const SettingEntry& entry);
