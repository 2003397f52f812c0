// The template commands of the window: recording with its note bar, storing through the
// picker and replaying at the caret of the right side.
#include "app/mainform.h"

#include "editor/editor.h"
#include "typing/recordingnote.h"
#include "typing/templates.h"
#include "typing/templatesession.h"
#include "typing/typinghook.h"
#include "ui/statusbar.h"

// Recording and replaying share one TemplateSession, made at the first use and then kept. Making
// it also connects its recorder to the typing hook, whose callback ends a recording through run().
// The session's set file name is copied back to requests_ after a recording or a choice.
TemplateSession& MainForm::templates() {
    if (!templates_) {
        templates_ = std::make_unique<TemplateSession>(
            fs_, *prompts_.questions, *prompts_.templates, templateFolder(ProgramDir),
            requests_.TemplateFileName);
        typingHook_->setRecorder(&templates_->recorder(),
                                 [this] { run([this] { EndRecording(); }); });
    }
    return *templates_;
}

void MainForm::MacroRecord1Click() {
    if (typing_.Recording) {
        EndRecording();
        return;
    }
    // Recording starts before the note bar shows, so an error here leaves the bar at rest.
    templates().startRecording(typing_);
    showRecordingNote(*ui_.Panel2, *ui_.Label1);
    updateFormatRect();
    makeRoomForNoteBar(*ui_.RichEdit1);
}

void MainForm::EndRecording() {
    // The bar is put away first, so it is gone even if ending the recording fails.
    putNoteBarAtRest(*ui_.Panel2, *ui_.Label1);
    updateFormatRect();
    templates().endRecording(typing_);
    requests_.TemplateFileName = templates().setFileName();
}

void MainForm::Macro1Click() {
    const std::optional<QString> codes = templates().chooseTemplate();
    // The name is kept before the check below, so it is stored even when no template was chosen.
    requests_.TemplateFileName = templates().setFileName();
    if (!codes)
        return;
    ReplayTemplate(*ui_.RichEdit1, options_, typing_, *codes, *clock_,
                   [this] { status_->ShowCaretPos(*ui_.RichEdit1); });
}
