#include "settings/settingsio.h"

#include "settings/commandline.h"
#include "settings/options.h"
#include "settings/settingsstore.h"

#include <algorithm>
#include <span>
#include <variant>

namespace {

// The stored options, by the names they are stored under.
using OptionField = std::variant<bool Options::*, int Options::*>;

struct OptionValue {
    const char* name;
    OptionField field;
};

constexpr OptionValue kToolAndStatusBars[] = {
    {"ShowToolBar", &Options::ShowToolBar},
    {"ShowStatusBar", &Options::ShowStatusBar},
};

constexpr OptionValue kEditingOptions[] = {
    {"AutoIndentOn", &Options::AutoIndentOn},     {"SpacesForTabs", &Options::SpacesForTabs},
    {"FollowOpenPath", &Options::FollowOpenPath}, {"FollowSaveAsPath", &Options::FollowSaveAsPath},
    {"FindtoTop", &Options::FindtoTop},           {"ShowTHints", &Options::ShowTHints},
    {"ShowFileList", &Options::ShowFileList},     {"tabspacewidth", &Options::tabspacewidth},
    {"CreateBackups", &Options::CreateBackups},
};

constexpr OptionValue kLastOfGroupOne[] = {
    {"PrintControlCopy", &Options::PrintControlCopy},
    {"ShowFileTabs", &Options::ShowFileTabs},
};

// Written with the option set, in this order, around the filters (see writeSettings).
constexpr OptionValue kOptionSetBeforeFilters[] = {
    {"AutoIndentOn", &Options::AutoIndentOn},     {"SpacesForTabs", &Options::SpacesForTabs},
    {"ShowToolBar", &Options::ShowToolBar},       {"ShowStatusBar", &Options::ShowStatusBar},
    {"FollowOpenPath", &Options::FollowOpenPath}, {"FollowSaveAsPath", &Options::FollowSaveAsPath},
    {"FindtoTop", &Options::FindtoTop},           {"ShowTHints", &Options::ShowTHints},
    {"ShowFileList", &Options::ShowFileList},     {"tabspacewidth", &Options::tabspacewidth},
    {"CreateBackups", &Options::CreateBackups},
};

void readValues(SettingsStore& store, Options& options, std::span<const OptionValue> values) {
    for (const OptionValue& v : values) {
        const QString name = QString::fromLatin1(v.name);
        std::visit(
            [&](auto member) {
                using Field = std::remove_cvref_t<decltype(options.*member)>;
                if constexpr (std::is_same_v<Field, bool>)
                    options.*member = store.readBool(name);
                else
                    options.*member = store.readInteger(name);
            },
            v.field);
    }
}

void writeValues(SettingsStore& store, const Options& options,
                 std::span<const OptionValue> values) {
    for (const OptionValue& v : values) {
        const QString name = QString::fromLatin1(v.name);
        std::visit(
            [&](auto member) {
                using Field = std::remove_cvref_t<decltype(options.*member)>;
                if constexpr (std::is_same_v<Field, bool>)
                    store.writeBool(name, options.*member);
                else
                    store.writeInteger(name, options.*member);
            },
            v.field);
    }
}

// Runs one group: the first value that cannot be read or written ends it, silently.
template <typename Work> void group(Work work) {
    try {
        work();
    } catch (const StoreError&) {
    }
}

} // namespace

QRect correctPlacement(QRect stored, int& lWidth, bool toolBar, bool statusBar,
                       const WindowMetrics& m) {
    int minHeight = 70;
    int minWidth = 295;
    if (toolBar) {
        minHeight += m.toolBarHeight;
        minWidth = 355;
    }
    if (statusBar)
        minHeight += m.statusBarHeight;
    int left = std::max(stored.left(), 0);
    int top = std::max(stored.top(), 0);
    const int height = std::min(std::max(stored.height(), minHeight), m.screen.height());
    const int width = std::min(std::max(stored.width(), minWidth), m.screen.width());
    left = std::min(left, m.screen.width() - width / 2);
    top = std::min(top, m.screen.height() - height / 2);
    lWidth = std::min(std::max(lWidth, 35), width - 35);
    return QRect(left, top, width, height);
}

StoredWindow readSettings(SettingsStore& store, Options& o, FileDialogState& dialogs,
                          const CommandLineOptions& cmd, const WindowMetrics& metrics) {
    StoredWindow found;
    found.maxLength = kInitialMaxLength;
    o.AutoIndentOn = false;

    group([&] {
        readValues(store, o, kToolAndStatusBars);
        const int left = store.readInteger(QStringLiteral("Left"));
        const int top = store.readInteger(QStringLiteral("Top"));
        const int height = store.readInteger(QStringLiteral("Height"));
        const int width = store.readInteger(QStringLiteral("Width"));
        int lWidth = store.readInteger(QStringLiteral("LWidth"));
        found.placement = correctPlacement(QRect(left, top, width, height), lWidth, o.ShowToolBar,
                                           o.ShowStatusBar, metrics);
        found.lWidth = lWidth;
        o.LWidth = lWidth;
        readValues(store, o, kEditingOptions);
        if (!store.readString(QStringLiteral("Version")).isEmpty()) {
            dialogs.openFilter = store.readString(QStringLiteral("OpenFileFilter"));
            dialogs.saveFilter = store.readString(QStringLiteral("SaveFileFilter"));
            dialogs.saveDefExt = store.readString(QStringLiteral("SaveFileDefExt"));
        }
        found.normal = store.readBool(QStringLiteral("wsNormal"));
        readValues(store, o, kLastOfGroupOne);
    });

    // The command line overrides; an "off" wins over its "on".
    if (cmd.BackupsOnOption)
        o.CreateBackups = true;
    if (cmd.BackupsOffOption)
        o.CreateBackups = false;
    if (cmd.AutoIndentOnOption)
        o.AutoIndentOn = true;
    if (cmd.AutoIndentOffOption)
        o.AutoIndentOn = false;
    if (cmd.SpacesOnOption)
        o.SpacesForTabs = true;
    if (cmd.SpacesOffOption)
        o.SpacesForTabs = false;
    if (cmd.TabWidthOption > 0)
        o.tabspacewidth = cmd.TabWidthOption;

    group([&] {
        for (int k = 8; k >= 1; --k)
            found.history << store.readString(QStringLiteral("PrevFile%1").arg(k));
    });
    group([&] {
        o.FontSize = store.readInteger(QStringLiteral("FontSize"));
        o.FontName = store.readString(QStringLiteral("FontName"));
        found.fontFromRegistry = true;
    });
    group([&] {
        const int stored = store.readInteger(QStringLiteral("MaxLength"));
        if (stored >= 64000 && stored <= kMaxStoredMaxLength)
            found.maxLength = stored;
    });
    o.MaxLength = found.maxLength;
    return found;
}

void writeSettings(SettingsStore& store, const Options& o, const FileDialogState& dialogs,
                   const WindowState& w, const std::function<bool()>& askToSaveFont) {
    group([&] {
        if (w.normal) {
            store.writeInteger(QStringLiteral("Left"), w.normalGeometry.left());
            store.writeInteger(QStringLiteral("Top"), w.normalGeometry.top());
            store.writeInteger(QStringLiteral("Height"), w.normalGeometry.height());
            store.writeInteger(QStringLiteral("Width"), w.normalGeometry.width());
            store.writeInteger(QStringLiteral("LWidth"), w.lWidth);
        }
        store.writeBool(QStringLiteral("wsNormal"), w.normal);
        store.writeString(QStringLiteral("HomeDir"), w.programDir);
        if (o.FontName.isEmpty() || !w.fontFromRegistry) {
            store.writeInteger(QStringLiteral("FontSize"), w.editorFontSize);
            store.writeString(QStringLiteral("FontName"), w.editorFontName);
        } else if (!w.chosenFontName.isEmpty() && askToSaveFont()) {
            store.writeInteger(QStringLiteral("FontSize"), w.chosenFontSize);
            store.writeString(QStringLiteral("FontName"), w.chosenFontName);
        }
    });
    if (o.SaveOnExit) {
        group([&] {
            store.writeString(QStringLiteral("Version"), kVersionText);
            writeValues(store, o, kOptionSetBeforeFilters);
            store.writeString(QStringLiteral("OpenFileFilter"), dialogs.openFilter);
            store.writeString(QStringLiteral("SaveFileFilter"), dialogs.saveFilter);
            store.writeString(QStringLiteral("SaveFileDefExt"), dialogs.saveDefExt);
            store.writeInteger(QStringLiteral("MaxLength"), w.maxLength);
            writeValues(store, o, kLastOfGroupOne);
        });
    }
    if (o.ShowFileList) {
        group([&] {
            for (int k = 1; k <= 8; ++k)
                store.writeString(QStringLiteral("PrevFile%1").arg(k), w.history.value(k - 1));
        });
    }
}
