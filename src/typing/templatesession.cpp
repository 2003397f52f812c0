// The templates of a run.
#include "typing/templatesession.h"

#include "platform/commanderror.h"
#include "platform/filesystem.h"
#include "platform/prompter.h"
#include "typing/templatepicker.h"
#include "typing/templateprompts.h"
#include "typing/typingstate.h"

#include <QFileInfo>

TemplateSession::TemplateSession(FileSystem& fs, Prompter& prompter, TemplatePrompts& picker,
                                 QString folder, QString setFileName)
    : fs_(fs), prompter_(prompter), picker_(picker), folder_(std::move(folder)),
      setFileName_(std::move(setFileName)) {
}

// Clears the codes of the previous recording before raising the flag that TypingHook checks on
// each key.
void TemplateSession::startRecording(TypingState& state) {
    recorder_.start();
    state.Recording = true;
}

// Runs at the start of every pick, but only the first call touches the disk; saveAt on that call
// decides which set a missing name leads to.
void TemplateSession::loadOnce(bool saveAt) {
    if (setLoaded_)
        return;
    QString name = setFileName_.isEmpty() ? QString::fromLatin1(kDefaultTemplateSet) : setFileName_;
    // Choosing from a named set that is not there falls back to the default set; storing
    // creates the named one.
    if (!saveAt && !fs_.fileExists(folder_ + name))
        name = QString::fromLatin1(kDefaultTemplateSet);
    // Set before the read, so a set that fails to load is reported once and not tried again at the
    // next pick.
    setLoaded_ = true;
    if (fs_.fileExists(folder_ + name)) {
        try {
            set_.load(fs_, folder_ + name);
            return;
        } catch (const CommandError& error) {
            showErrorBox(prompter_, error.message());
        }
    }
    // Reached when the file is absent or its load threw. Nothing is written yet, and startEmpty
    // forgets the file's identity, so a later store to an existing file reads it again first.
    set_.startEmpty(folder_ + name);
}

QStringList TemplateSession::setFiles() const {
    QStringList names;
    for (const DirEntry& entry : fs_.findFiles(folder_ + QStringLiteral("*.tps"))) {
        names << entry.name;
        if (names.size() == kTemplatePickerMaxSetFiles)
            break;
    }
    return names;
}

// Each round builds the request anew, so the picker shows the set just opened or created; an error
// returns to the picker with the earlier set still in use.
std::optional<int> TemplateSession::pick(bool saveAt) {
    loadOnce(saveAt);
    bool fileView = false;
    for (;;) {
        TemplatePickRequest request;
        request.saveAt = saveAt;
        request.setName = QFileInfo(set_.path()).fileName();
        request.lines = set_.set().lines;
        request.folder = folder_;
        request.setFiles = setFiles();
        request.fileView = fileView;
        const std::optional<TemplatePickResult> result = picker_.pickTemplate(request);
        if (!result)
            return std::nullopt;
        fileView = false;
        try {
            switch (result->kind) {
            case TemplatePickResult::Kind::Line:
                return result->line;
            case TemplatePickResult::Kind::OpenSet:
                set_.load(fs_, folder_ + result->path);
                // Assigned after load, which throws before it changes set_, so the name and the
                // set stay in step.
                setFileName_ = result->path;
                break;
            case TemplatePickResult::Kind::NewSet:
                // Raised before create, so the next round opens in the file view even when create
                // throws.
                fileView = true;
                set_.create(fs_, result->path);
                setFileName_ = QFileInfo(result->path).fileName();
                break;
            }
        } catch (const CommandError& error) {
            showErrorBox(prompter_, error.message());
        }
    }
}

void TemplateSession::endRecording(TypingState& state) {
    // Lowered before the picker opens; the codes stay in recorder_ until the next start.
    state.Recording = false;
    const std::optional<int> line = pick(true);
    if (!line)
        return;
    try {
        set_.store(fs_, *line, recorder_.codes());
    } catch (const CommandError& error) {
        showErrorBox(prompter_, error.message());
    }
}

std::optional<QString> TemplateSession::chooseTemplate() {
    const std::optional<int> line = pick(false);
    if (!line || *line >= set_.set().lines.size())
        return std::nullopt;
    // Drops the letter and "=": "A=xy" gives "xy", while a bare "A=" gives nothing to replay.
    const QString codes = set_.set().lines[*line].mid(2);
    if (codes.isEmpty())
        return std::nullopt;
    return codes;
}
