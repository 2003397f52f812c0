// The settings table itself and the few operations every walk of it shares.
#include "settings/settingstable.h"

#include <algorithm>
#include <stdexcept>

namespace {

using CL = CommandLineOptions;

// The order is a sort key inside its group and does not depend on where the entry stands in the
// table. In Main it carries rules: Version (17) must come before the filters and the default
// extension (18 to 20), and LWidth (7) after the four placement numbers (3 to 6), because
// readSettings takes LWidth as proof that those were read.
constexpr ReadStep reads(ReadGroup group, int order, ReadIf when = ReadIf::Always) {
    return {group, order, when};
}

// The writing order is independent of the reading order: Version is read 17th in Main but written
// first in OptionSet. Since a failed write ends its group, a lower number also means a better
// chance of being stored.
constexpr WriteStep writes(WriteGroup group, int order, WriteIf when = WriteIf::Always) {
    return {group, order, when};
}

constexpr ReadGroup Main = ReadGroup::Main;
constexpr WriteGroup EveryExit = WriteGroup::EveryExit;
// writeSettings writes this group only while SaveOnExit is on, and the EveryExit group without
// that condition.
constexpr WriteGroup OptionSet = WriteGroup::OptionSet;

// Reading and writing run in opposite directions. With kStoredHistoryNames at 8, PrevFile8 gets
// reading order 1 and PrevFile1 order 8, while writing goes from PrevFile1 up to PrevFile8. The
// number also selects the slot in the record, through the HistoryName overload of at().
constexpr SettingEntry historyName(const char* name, int number) {
    return {.name = name,
            .field = HistoryName{number},
            .initial = "",
            .read = reads(ReadGroup::History, kStoredHistoryNames + 1 - number),
            .write = writes(WriteGroup::History, number)};
}

// A View item: checked while on, a click flips it; the zoom items stand between places 5 and 6.
constexpr SettingEntry viewChoice(const char* name, bool Options::*field, int place,
                                  OptionItem item) {
    // The item came in by value, so filling it in here is local. A row in the table gives only its
    // name and caption, and a separator where one is wanted; a role, place or menu given there
    // would be overwritten.
    item.role = ItemRole::Flip;
    item.place = place;
    // viewMenuItems selects by this value, and so the places 1 to 6 do not collide with the same
    // places in the Options menu.
    item.menu = ItemMenu::View;
    // The place serves as reading order as well, and 9 is added for writing because FontName
    // already holds 9 in EveryExit: place 1 is written 10th and place 6 15th. A new EveryExit
    // entry needs a number outside that span. The reset makes a choice start off when the store
    // has no value for it.
    return {.name = name,
            .field = field,
            .initial = false,
            .read = reads(ReadGroup::View, place),
            .write = writes(EveryExit, 9 + place),
            .resetBeforeReading = true,
            .item = item};
}

// clang-format off
constexpr SettingEntry kTable[] = {
    {.name = "ShowToolBar", .field = &Options::ShowToolBar, .initial = true,
     .read = reads(Main, 1), .write = writes(OptionSet, 4),
     .item = {.name = "ShowToolBar1", .caption = "Show &Tool Bar", .role = ItemRole::Flip,
              .place = 14}},
    {.name = "ShowStatusBar", .field = &Options::ShowStatusBar, .initial = true,
     .read = reads(Main, 2), .write = writes(OptionSet, 5),
     .item = {.name = "ShowStatus1", .caption = "Show &Status Bar", .role = ItemRole::Flip,
              .place = 16}},
    // The placement is corrected to the screen and taken once all five are read.
    {.name = "Left", .field = &WindowValues::Left, .initial = {},
     .read = reads(Main, 3), .write = writes(EveryExit, 1, WriteIf::WindowNormal)},
    {.name = "Top", .field = &WindowValues::Top, .initial = {},
     .read = reads(Main, 4), .write = writes(EveryExit, 2, WriteIf::WindowNormal)},
    {.name = "Height", .field = &WindowValues::Height, .initial = {},
     .read = reads(Main, 5), .write = writes(EveryExit, 3, WriteIf::WindowNormal)},
    {.name = "Width", .field = &WindowValues::Width, .initial = {},
     .read = reads(Main, 6), .write = writes(EveryExit, 4, WriteIf::WindowNormal)},
    {.name = "LWidth", .field = &Options::LWidth, .initial = 200,
     .read = reads(Main, 7), .write = writes(EveryExit, 5, WriteIf::WindowNormal)},
    {.name = "AutoIndentOn", .field = &Options::AutoIndentOn, .initial = false,
     .read = reads(Main, 8), .write = writes(OptionSet, 2), .resetBeforeReading = true,
     .commandLine = {.on = &CL::AutoIndentOnOption, .off = &CL::AutoIndentOffOption},
     .item = {.name = "AutoIndent1", .caption = "A&utoindent", .role = ItemRole::Check,
              .place = 1, .offWhileLeftSide = true}},
    {.name = "SpacesForTabs", .field = &Options::SpacesForTabs, .initial = true,
     .read = reads(Main, 9), .write = writes(OptionSet, 3),
     .commandLine = {.on = &CL::SpacesOnOption, .off = &CL::SpacesOffOption},
     .item = {.name = "InsertSpaces1", .caption = "&Insert Spaces for Tabs",
              .role = ItemRole::Check, .place = 5}},
    {.name = "FollowOpenPath", .field = &Options::FollowOpenPath, .initial = true,
     .read = reads(Main, 10), .write = writes(OptionSet, 6),
     .item = {.name = "FollowOpen1", .caption = "Follow &Open File Path", .role = ItemRole::Flip,
              .place = 3}},
    {.name = "FollowSaveAsPath", .field = &Options::FollowSaveAsPath, .initial = true,
     .read = reads(Main, 11), .write = writes(OptionSet, 7),
     .item = {.name = "FollowSaveAs1", .caption = "Follow Save &As File Path",
              .role = ItemRole::Flip, .place = 4}},
    {.name = "FindtoTop", .field = &Options::FindtoTop, .initial = true,
     .read = reads(Main, 12), .write = writes(OptionSet, 8),
     .item = {.name = "FindsToTop", .caption = "Scroll Search &Results to line 4",
              .role = ItemRole::Flip, .place = 11}},
    // The tool bar's tips follow the field itself when they are about to show.
    {.name = "ShowTHints", .field = &Options::ShowTHints, .initial = true,
     .read = reads(Main, 13), .write = writes(OptionSet, 9),
     .item = {.name = "ShowHints1", .caption = "Show Tool Bar &Hints", .role = ItemRole::Flip,
              .place = 15}},
    {.name = "ShowFileList", .field = &Options::ShowFileList, .initial = true,
     .read = reads(Main, 14), .write = writes(OptionSet, 10),
     .item = {.name = "ShowFilelist1", .caption = "Show &Edited File History List",
              .role = ItemRole::Flip, .place = 12}},
    // Taken as stored; reading then pulls it into the usable range (usableTabWidth).
    {.name = "tabspacewidth", .field = &Options::tabspacewidth, .initial = 8,
     .read = reads(Main, 15), .write = writes(OptionSet, 11),
     .commandLine = {.number = &CL::TabWidthOption},
     .item = {.name = "SetSpaces1", .caption = "   Tab &Width...", .role = ItemRole::TabWidth,
              .place = 6}},
    {.name = "CreateBackups", .field = &Options::CreateBackups, .initial = false,
     .read = reads(Main, 16), .write = writes(OptionSet, 12),
     .commandLine = {.on = &CL::BackupsOnOption, .off = &CL::BackupsOffOption},
     .item = {.name = "CreateBackups1", .caption = "Create &Backup Files",
              .role = ItemRole::Flip, .place = 2}},
    // First written with the first stored option set; from then on the filters are read.
    {.name = "Version", .field = &WindowValues::Version, .initial = {},
     .read = reads(Main, 17), .write = writes(OptionSet, 1)},
    {.name = "OpenFileFilter", .field = &FileDialogState::openFilter,
     .initial = kDefaultOpenFilterText,
     .read = reads(Main, 18, ReadIf::VersionStored), .write = writes(OptionSet, 13),
     .item = {.name = "OpenFileEdit", .caption = "O&pen File Dialog Filters...",
              .role = ItemRole::Ask, .place = 9}},
    {.name = "SaveFileFilter", .field = &FileDialogState::saveFilter,
     .initial = kDefaultSaveFilterText,
     .read = reads(Main, 19, ReadIf::VersionStored), .write = writes(OptionSet, 14),
     .item = {.name = "SaveFilterEdit", .caption = "Sa&ve As File Dialog Filters...",
              .role = ItemRole::Ask, .place = 10}},
    {.name = "SaveFileDefExt", .field = &FileDialogState::saveDefExt, .initial = "",
     .read = reads(Main, 20, ReadIf::VersionStored), .write = writes(OptionSet, 15)},
    {.name = "wsNormal", .field = &WindowValues::wsNormal, .initial = true,
     .read = reads(Main, 21), .write = writes(EveryExit, 6)},
    {.name = "PrintControlCopy", .field = &Options::PrintControlCopy, .initial = 1,
     .read = reads(Main, 22), .write = writes(OptionSet, 17),
     .item = {.name = "PrinterControlCopies1", .caption = "Printer &Controls Copies",
              .role = ItemRole::Check, .place = 8}},
    {.name = "ShowFileTabs", .field = &Options::ShowFileTabs, .initial = true,
     .read = reads(Main, 23), .write = writes(OptionSet, 18),
     .item = {.name = "ShowFileTabs1", .caption = "Show &Filename Tabs", .role = ItemRole::Check,
              .place = 13}},

    // Read oldest first, so that PrevFile1 ends up the newest.
    historyName("PrevFile8", 8), historyName("PrevFile7", 7), historyName("PrevFile6", 6),
    historyName("PrevFile5", 5), historyName("PrevFile4", 4), historyName("PrevFile3", 3),
    historyName("PrevFile2", 2), historyName("PrevFile1", 1),

    // The font counts as stored once both are read.
    {.name = "FontSize", .field = &Options::FontSize, .initial = 8,
     .read = reads(ReadGroup::Font, 1), .write = writes(EveryExit, 8, WriteIf::FontPicked)},
    {.name = "FontName", .field = &Options::FontName, .initial = "MS Sans Serif",
     .read = reads(ReadGroup::Font, 2), .write = writes(EveryExit, 9, WriteIf::FontPicked)},

    {.name = "MaxLength", .field = &Options::MaxLength, .initial = kInitialMaxLength,
     .read = reads(ReadGroup::MaxLength, 1), .write = writes(OptionSet, 16),
     .resetBeforeReading = true, .accepted = AcceptedRange{kMinMaxLength, kMaxMaxLength},
     .item = {.name = "MaxSize1", .caption = "Maximum File Si&ze...", .role = ItemRole::Ask,
              .place = 7}},

    {.name = "HomeDir", .field = &WindowValues::HomeDir, .initial = {},
     .read = {}, .write = writes(EveryExit, 7)},

    // The View menu's choices, stored at every exit; each read on its own, off when unreadable.
    viewChoice("ViewLineNumbers", &Options::ViewLineNumbers, 1,
               {.name = "LineNumbers1", .caption = "Line &Numbers"}),
    viewChoice("ViewCurrentLine", &Options::ViewCurrentLine, 2,
               {.name = "HighlightLine1", .caption = "Highlight &Current Line"}),
    viewChoice("ViewSyntaxColours", &Options::ViewSyntaxColours, 3,
               {.name = "SyntaxColours1", .caption = "&Syntax Colours"}),
    viewChoice("ViewMatchingBrackets", &Options::ViewMatchingBrackets, 4,
               {.name = "MatchingBrackets1", .caption = "Matching &Brackets"}),
    viewChoice("ViewWhitespace", &Options::ViewWhitespace, 5,
               {.name = "ShowWhitespace1", .caption = "Show &Whitespace"}),
    viewChoice("ViewDesktopColours", &Options::ViewDesktopColours, 6,
               {.name = "DesktopColours1", .caption = "&Desktop Colours",
                .separatorBefore = "N17"}),

    // Off at every start: the user asks for each run's options to be kept.
    {.name = "SaveOnExit", .field = &Options::SaveOnExit, .initial = false,
     .read = {}, .write = {},
     .item = {.name = "SaveOnExit1", .caption = "Save Settings on E&xit", .role = ItemRole::Flip,
              .place = 17, .separatorBefore = "N13"}},
};
// clang-format on

template <typename Field> struct FieldValue;
// Matches a pointer to a data member of any class and takes out the member's type, so both bool
// Options::* and bool WindowValues::* give bool. The general template has no body, so a new kind
// of field without a specialization fails to compile.
template <typename Owner, typename T> struct FieldValue<T Owner::*> { using type = T; };
// HistoryName is a number in a struct and not a member pointer, so its value type has to be named
// here.
template <> struct FieldValue<HistoryName> { using type = QString; };
template <typename Field> using FieldValueT = typename FieldValue<Field>::type;

// The field an entry is bound to, inside a record; const when the record is.
template <typename Record, typename T> auto& at(Record& r, T Options::*field) {
    // The class in the member pointer's type picks the overload, and with it the part of the
    // record. The callers can thus pass whatever field the variant holds without asking where it
    // lives.
    return r.options.*field;
}
template <typename Record, typename T> auto& at(Record& r, T FileDialogState::*field) {
    return r.dialogs.*field;
}
template <typename Record, typename T> auto& at(Record& r, T WindowValues::*field) {
    return r.window.*field;
}
template <typename Record> auto& at(Record& r, HistoryName h) {
    // History numbers start at 1 and slots at 0: PrevFile8 is slot 7. The number is not checked,
    // so it must lie between 1 and the size of PrevFile.
    return r.window.PrevFile[static_cast<size_t>(h.number - 1)];
}

} // namespace

std::span<const SettingEntry> settingsTable() {
    // The array lives as long as the program, which is why the lists of pointers made from it,
    // among them the menu lists kept in statics, stay valid. Its own order is not the reading,
    // writing or menu order; a caller that needs one of those must sort.
    return kTable;
}

const SettingEntry& settingEntry(const SettingField& field) {
    // Two fields are equal when the variants hold the same kind and the same member, so
    // &Options::MaxLength finds the MaxLength entry. The first match is returned, which relies on
    // each field being bound to one entry only.
    for (const SettingEntry& e : kTable)
        if (e.field == field)
            return e;
    // A field of the program without a row in the table ends here, so a newly added option needs
    // its entry before it is looked up.
    throw std::out_of_range("no settings entry is bound to that field");
}

// Makes a new list at each call, with pointers into the table and not copies of its entries.
std::vector<const SettingEntry*> readingOrder(ReadGroup group) {
    std::vector<const SettingEntry*> list;
    for (const SettingEntry& e : kTable)
        if (e.read.group == group)
            list.push_back(&e);
    // The empty braces stand for the default less-than, applied to the order that the lambda takes
    // from each entry. The sort is not stable, so two entries of one group with the same number
    // could come out either way round; keep the numbers distinct.
    std::ranges::sort(list, {}, [](const SettingEntry* e) { return e->read.order; });
    return list;
}

std::vector<const SettingEntry*> writingOrder(WriteGroup group) {
    std::vector<const SettingEntry*> list;
    for (const SettingEntry& e : kTable)
        if (e.write.group == group)
            list.push_back(&e);
    // Sorting puts MaxLength (16) before PrintControlCopy (17), although it stands further down in
    // the table.
    std::ranges::sort(list, {}, [](const SettingEntry* e) { return e->write.order; });
    return list;
}

// The type follows from the field's C++ type, so an entry has no separate type to keep in step.
// Changing an option from bool to int changes how it is read and written, and a value stored
// earlier as the other type may then no longer be readable.
ValueType valueType(const SettingEntry& entry) {
    return std::visit(
        [](auto field) {
            using T = FieldValueT<decltype(field)>;
            // Each branch gives a ValueType, as std::visit needs one return type for all kinds of
            // field.
            if constexpr (std::is_same_v<T, bool>)
                return ValueType::Bool;
            else if constexpr (std::is_same_v<T, int>)
                return ValueType::Integer;
            else
                return ValueType::String;
        },
        entry.field);
}

SettingValue valueOf(const SettingEntry& entry, const SettingsRecord& record) {
    // Wrapping the value in SettingValue gives the lambda the same return type for bool, int and
    // string fields; returning the bare value would not compile. The result is a copy, so later
    // changes to the record do not reach it.
    return std::visit([&](auto field) { return SettingValue(at(record, field)); }, entry.field);
}

void setValue(const SettingEntry& entry, SettingsRecord& record, const SettingValue& value) {
    // The value must hold exactly the field's type: std::get throws std::bad_variant_access
    // otherwise and does not turn an int into a bool. readStored meets this by asking valueType
    // first, and applyCommandLine by passing true or false for on and off switches and an int for
    // numbers.
    std::visit(
        [&](auto field) { at(record, field) = std::get<FieldValueT<decltype(field)>>(value); },
        entry.field);
}

// Turns the initial value from the table into the form that setValue accepts. The table is
// constexpr and keeps its texts as plain character pointers.
std::optional<SettingValue> defaultValue(const SettingEntry& entry) {
    if (const auto* b = std::get_if<bool>(&entry.initial))
        return SettingValue(*b);
    if (const auto* n = std::get_if<int>(&entry.initial))
        return SettingValue(*n);
    // The text becomes a QString here, since setValue looks for a QString in a string field's
    // value. The conversion reads Latin-1, so an initial text with other characters would come out
    // wrong.
    if (const auto* s = std::get_if<const char*>(&entry.initial))
        return SettingValue(QString::fromLatin1(*s));
    // Reached when the entry holds none of the three kinds; a caller has to test for this unless
    // it knows that the entry has an initial value.
    return std::nullopt;
}
