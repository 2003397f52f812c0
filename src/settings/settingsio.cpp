// Reading and writing as walks of the settings table, group by group, and the rules that join
// several values: the placement corrected to the screen, and the font question at exit.
#include "settings/settingsio.h"

#include "platform/prompter.h"
#include "settings/commandline.h"
#include "settings/options.h"
#include "settings/settingsstore.h"
#include "settings/settingstable.h"

#include <algorithm>
#include <cstring>
#include <variant>

namespace {

// The type asked for comes from the entry's field, not from what the store holds. A stored value
// of another type therefore raises StoreError, which readGroup and readEach handle differently.
SettingValue readStored(const SettingsStore& store, const SettingEntry& entry) {
    const QString name = QString::fromLatin1(entry.name);
    switch (valueType(entry)) {
    case ValueType::Bool:
        return store.readBool(name);
    case ValueType::Integer:
        return store.readInteger(name);
    case ValueType::String:
        return store.readString(name);
    }
    return {};
}

void writeStored(SettingsStore& store, const SettingEntry& entry, const SettingValue& value) {
    const QString name = QString::fromLatin1(entry.name);
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            // decay_t has stripped the const reference from v's type; without that, neither
            // comparison would ever match. What is neither bool nor int goes out as a string.
            if constexpr (std::is_same_v<T, bool>)
                store.writeBool(name, v);
            else if constexpr (std::is_same_v<T, int>)
                store.writeInteger(name, v);
            else
                store.writeString(name, v);
        },
        value);
}

bool accepted(const SettingEntry& entry, const SettingValue& value) {
    if (!entry.accepted)
        return true;
    // std::get throws for a value that is not an int, so a range may only be given to an entry
    // with an int field.
    const int n = std::get<int>(value);
    return n >= entry.accepted->lowest && n <= entry.accepted->highest;
}

// How far one reading group got: the entries read, in order, and whether it read to its end.
struct GroupRead {
    // An entry whose value was refused by its range is listed too; one skipped for lack of a
    // stored version is not.
    std::vector<const SettingEntry*> read;
    bool complete = false;

    bool has(const char* name) const {
        return std::ranges::any_of(
            read, [name](const SettingEntry* e) { return std::strcmp(e->name, name) == 0; });
    }
};

// The try block surrounds the whole loop, so the first StoreError ends the group. Values set
// before it stay in the record, and the list shows how far reading came.
GroupRead readGroup(const SettingsStore& store, SettingsRecord& record, ReadGroup group) {
    GroupRead result;
    try {
        for (const SettingEntry* e : readingOrder(group)) {
            // Version has reading order 17 and the entries that depend on it 18 to 20, so it is
            // already in the record here. Skipping is no failure: the group goes on with wsNormal
            // at 21.
            if (e->read.when == ReadIf::VersionStored && record.window.Version.isEmpty())
                continue;
            const SettingValue value = readStored(store, *e);
            // A value outside its range leaves the field alone without ending the group.
            if (accepted(*e, value))
                setValue(*e, record, value);
            result.read.push_back(e);
        }
        result.complete = true;
    } catch (const StoreError&) {
    }
    return result;
}

// Each entry on its own: an unreadable or missing value leaves that one at its default.
void readEach(const SettingsStore& store, SettingsRecord& record, ReadGroup group) {
    for (const SettingEntry* e : readingOrder(group)) {
        // With the try inside the loop, a missing ViewCurrentLine still lets ViewSyntaxColours be
        // read.
        try {
            const SettingValue value = readStored(store, *e);
            if (accepted(*e, value))
                setValue(*e, record, value);
        } catch (const StoreError&) {
        }
    }
}

void applyCommandLine(SettingsRecord& record, const CommandLineOptions& cmd) {
    for (const SettingEntry& e : settingsTable()) {
        // The override members are pointers to fields of the command line options, null where an
        // entry has no such switch, so each is tested before use.
        const CommandLineOverride& o = e.commandLine;
        if (o.on && cmd.*o.on)
            setValue(e, record, true);
        // Tested after the on switch, so off wins when both are given.
        if (o.off && cmd.*o.off)
            setValue(e, record, false);
        // A number of 0 or less leaves the stored value in force.
        if (o.number && cmd.*o.number > 0)
            setValue(e, record, cmd.*o.number);
    }
}

// allowed(when) may fill in the record before the value is taken from it (the font rule).
template <typename Allowed>
void writeGroup(SettingsStore& store, SettingsRecord& record, WriteGroup group, Allowed allowed) {
    // The first failed write ends this group only; entries already written stay in the store, and
    // the next group starts with its own try.
    try {
        for (const SettingEntry* e : writingOrder(group))
            if (allowed(e->write.when))
                writeStored(store, *e, valueOf(*e, record));
    } catch (const StoreError&) {
    }
}

// A font not read at start is stored as the editor shows it, without asking; a stored one is
// replaced only by a font chosen in this run, after a Yes.
bool pickFont(Options& toStore, const WindowState& w, const std::function<bool()>& ask) {
    // Returning true lets both font entries be written, with the values just put into toStore.
    if (toStore.FontName.isEmpty() || !w.fontFromRegistry) {
        toStore.FontSize = w.editorFontSize;
        toStore.FontName = w.editorFontName;
        return true;
    }
    // The order of the tests matters: the question is put only when a font was chosen in this run.
    if (!w.chosenFontName.isEmpty() && ask()) {
        toStore.FontSize = w.chosenFontSize;
        toStore.FontName = w.chosenFontName;
        return true;
    }
    return false;
}

} // namespace

QRect correctPlacement(StoredPlacement stored, int& lWidth, bool toolBar, bool statusBar,
                       const WindowMetrics& m) {
    // These are the smallest sizes without bars. A tool bar raises the width to 355 and adds its
    // own height, and a status bar adds only height.
    int minHeight = 70;
    int minWidth = 295;
    if (toolBar) {
        minHeight += m.toolBarHeight;
        minWidth = 355;
    }
    if (statusBar)
        minHeight += m.statusBarHeight;
    // Only min and max touch a stored number until it lies within the screen; the subtractions
    // then work on screen-sized values.
    int left = std::max(stored.left, 0);
    int top = std::max(stored.top, 0);
    // The screen limit is applied last, so on a screen smaller than the minimum the screen wins.
    const int height = std::min(std::max(stored.height, minHeight), m.screen.height());
    const int width = std::min(std::max(stored.width, minWidth), m.screen.width());
    // At least half the window stays on the screen: with a screen 1000 wide and a width of 400, a
    // stored left of 900 becomes 800.
    left = std::min(left, m.screen.width() - width / 2);
    top = std::min(top, m.screen.height() - height / 2);
    // Leaves 35 pixels or more on either side of the split: in a window 600 wide, 700 becomes 565.
    lWidth = std::min(std::max(lWidth, 35), width - 35);
    return QRect(left, top, width, height);
}

// Works on fresh options, so a missing or refused limit gives kInitialMaxLength, and nothing but
// the number leaves this function.
int readMaxLength(SettingsStore& store) {
    Options options;
    FileDialogState dialogs;
    SettingsRecord record{options, dialogs, {}};
    readGroup(store, record, ReadGroup::MaxLength);
    return record.options.MaxLength;
}

StoredWindow readSettings(SettingsStore& store, Options& options, FileDialogState& dialogs,
                          const CommandLineOptions& cmd, const WindowMetrics& metrics) {
    // The record holds copies; the caller's options and dialogs change only when they are assigned
    // back at the end.
    SettingsRecord record{options, dialogs, {}};
    // Unmarked entries keep what the caller passed in if reading does not reach them. A marked
    // entry must have an initial value, because the optional is dereferenced without a test.
    for (const SettingEntry& e : settingsTable())
        if (e.resetBeforeReading)
            setValue(e, record, *defaultValue(e));
    const GroupRead main = readGroup(store, record, ReadGroup::Main);
    // Runs after the Main group so that the switches override stored values, and before the tab
    // width is corrected so that a given width is corrected too: 500 becomes 128.
    applyCommandLine(record, cmd);
    record.options.tabspacewidth = usableTabWidth(record.options.tabspacewidth);
    const GroupRead history = readGroup(store, record, ReadGroup::History);
    const GroupRead font = readGroup(store, record, ReadGroup::Font);
    readGroup(store, record, ReadGroup::MaxLength);
    readEach(store, record, ReadGroup::View);

    StoredWindow found;
    Options& o = record.options;
    const WindowValues& w = record.window;
    // LWidth is read after Left, Top, Height and Width, and a group stops at its first failure, so
    // its presence proves that the other four were read.
    if (main.has("LWidth")) {
        found.placement = correctPlacement({w.Left, w.Top, w.Width, w.Height}, o.LWidth,
                                           o.ShowToolBar, o.ShowStatusBar, metrics);
        // Taken after correctPlacement, which changes o.LWidth through its reference parameter.
        found.lWidth = o.LWidth;
    }
    if (main.has("wsNormal"))
        found.normal = w.wsNormal;
    // Names read before a failure are kept. A missing name reads as an empty string and is
    // appended like the others.
    for (const SettingEntry* e : history.read)
        found.history << std::get<QString>(valueOf(*e, record));
    found.fontFromRegistry = font.complete;
    found.maxLength = o.MaxLength;
    options = record.options;
    dialogs = record.dialogs;
    return found;
}

void writeSettings(SettingsStore& store, const Options& options, const FileDialogState& dialogs,
                   const WindowState& w, const std::function<bool()>& askToSaveFont) {
    // A copy again, because pickFont may replace the font in it while the caller's options are
    // const.
    SettingsRecord record{options, dialogs, {}};
    record.options.LWidth = w.lWidth;
    record.options.MaxLength = w.maxLength;
    WindowValues& v = record.window;
    v.Left = w.normalGeometry.left();
    v.Top = w.normalGeometry.top();
    v.Height = w.normalGeometry.height();
    v.Width = w.normalGeometry.width();
    v.wsNormal = w.normal;
    v.HomeDir = w.programDir;
    v.Version = kVersionText;
    // value() gives an empty string past the end of a short list. The newest name lands in slot 0,
    // which is PrevFile1.
    for (size_t k = 0; k < v.PrevFile.size(); ++k)
        v.PrevFile[k] = w.history.value(static_cast<qsizetype>(k));

    std::optional<bool> fontPicked; // decided, perhaps after the question, when first reached
    const auto allowed = [&](WriteIf when) {
        switch (when) {
        case WriteIf::Always:
            return true;
        // A window that is not normal leaves the stored placement as it was; wsNormal itself is
        // written in either case.
        case WriteIf::WindowNormal:
            return v.wsNormal;
        // FontSize and FontName both carry this condition. The remembered decision makes the
        // second follow the first, so the question comes up at most once.
        case WriteIf::FontPicked:
            if (!fontPicked)
                fontPicked = pickFont(record.options, w, askToSaveFont);
            return *fontPicked;
        }
        return false;
    };
    writeGroup(store, record, WriteGroup::EveryExit, allowed);
    // Version belongs to this group, so the dialog filters are not read back until a run has ended
    // with SaveOnExit on.
    if (options.SaveOnExit)
        writeGroup(store, record, WriteGroup::OptionSet, allowed);
    if (options.ShowFileList)
        writeGroup(store, record, WriteGroup::History, allowed);
}

bool askToSaveFontChanges(Prompter& prompter) {
    return prompter.ask({QStringLiteral("Do you want to save Font changes?"),
                         QStringLiteral("NOTE: Font has changed."),
                         MessageIcon::Question,
                         {MessageButton::Yes, MessageButton::No},
                         CaptionRole::Note}) == MessageButton::Yes;
}
