// The template picker as the template commands see it: the window shows the real dialog
// (typing/templatepicker.h), tests answer from a script.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The template picker: one showing lists a set's lines; the user picks a line, or in the file
// view another set file, or a new set file. The caller acts on the answer and, for a set
// file, shows the picker again with that set.
struct TemplatePickRequest {
    bool saveAt = false;   // "Save At:" (storing a recording) rather than "Select:"
    QString setName;       // the set's file name, shown in parentheses
    QStringList lines;     // the set's lines in file order
    QString folder;        // where set files live: New starts there
    QStringList setFiles;  // the set files Load lists, in listing order
    bool fileView = false; // open in the file view (after New)
};

struct TemplatePickResult {
    enum class Kind {
        Line,    // OK on a line of the set: line is its index
        OpenSet, // OK on a set file in the file view: path is its name in folder
        NewSet,  // New: path is the full name the user chose
    };
    Kind kind = Kind::Line;
    int line = -1;
    QString path;
};

class TemplatePrompts {
  public:
    virtual ~TemplatePrompts() = default;
    // Nothing when cancelled in the template view or closed.
    virtual std::optional<TemplatePickResult> pickTemplate(const TemplatePickRequest& request) = 0;
};
