// The templates of a run: the recorder, the set in use (read once, then kept in memory) and the
// picker conversations that store a recording or choose a template to replay.
#pragma once

#include "typing/templates.h"
#include "typing/templateset.h"

#include <QString>
#include <optional>

class FileSystem;
class Prompter;
class TemplatePrompts;
struct TypingState;

inline constexpr auto kDefaultTemplateSet = "Default.tps";

class TemplateSession {
  public:
    // folder ends with '/'; setFileName is the set named by +T, empty for the default set.
    // The picker asks; a set file that cannot be read or written is told in the error box.
    TemplateSession(FileSystem& fs, Prompter& prompter, TemplatePrompts& picker, QString folder,
                    QString setFileName);

    TemplateRecorder& recorder() { return recorder_; }
    const QString& setFileName() const { return setFileName_; }

    void startRecording(TypingState& state);
    // Stops the recorder and asks where to store the codes; a store that fails says why and
    // keeps the codes in the list.
    void endRecording(TypingState& state);
    // The codes of the template the user chose; nothing when cancelled or the template is empty.
    std::optional<QString> chooseTemplate();

  private:
    void loadOnce(bool saveAt);
    // The index of the line chosen with OK, after any switches to other sets.
    std::optional<int> pick(bool saveAt);
    QStringList setFiles() const;

    FileSystem& fs_;
    Prompter& prompter_;
    TemplatePrompts& picker_;
    QString folder_;
    QString setFileName_;
    TemplateRecorder recorder_;
    TemplateSetFile set_;
    bool setLoaded_ = false;
};
