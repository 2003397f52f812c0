// The prompter of the running program: real message boxes, file dialogs, the number dialog, the
// dialog filter editor, the template picker, the modeless find and replace dialogs and the
// program's own dialogs. It answers every feature's prompts.
#pragma once

#include "dialogs/dialogprompts.h"
#include "platform/numberprompt.h"
#include "platform/prompter.h"
#include "search/searchprompts.h"
#include "settings/filterprompts.h"
#include "typing/templateprompts.h"

class QWidget;
class TAboutBox;
class TPadNotes;
class TFilterEditor;
class TFontDialog;
class TFindDialog;
class TMarginForm;
class TGoToForm1;
class TReplaceDialog;
class TTemplate1;

class QtPrompter : public Prompter,
                   public NumberPrompt,
                   public SearchPrompts,
                   public TemplatePrompts,
                   public FilterPrompts,
                   public DialogPrompts {
  public:
    // The number dialog and the filter editor are the ones of the run; the number dialog's prompt
    // and caption carry over between uses. The find and replace dialogs are made here, as
    // children of parent, which owns them for the run.
    QtPrompter(QWidget* parent, TGoToForm1& numberDialog, TFilterEditor& filterEditor);

    MessageButton ask(const MessageRequest& request) override;
    std::optional<QString> chooseFileToOpen(const FileDialogRequest& request) override;
    std::optional<QString> chooseFileToSave(const FileDialogRequest& request) override;
    QString enterNumber(const NumberRequest& request) override;
    std::optional<FilterEditResult> editFilters(const FilterEditRequest& request) override;
    std::optional<TemplatePickResult> pickTemplate(const TemplatePickRequest& request) override;
    void showFindDialog(FindDialogListener& listener) override;
    void showReplaceDialog(FindDialogListener& listener) override;
    void closeFindDialog() override;
    void setFindDialogText(const QString& text) override;
    void showNotes() override;
    AboutResult showAbout(const AboutRequest& request) override;
    std::optional<FontChoice> chooseFont(const FontRequest& request) override;
    std::optional<Margins> editMargins(const MarginRequest& request) override;
    std::optional<PrintChoice> askPrint(const PrintRequest& request) override;
    void setUpPage(QPrinter* printer) override;

  private:
    QWidget* parent_;
    TGoToForm1& numberDialog_;
    TFilterEditor& filterEditor_;
    TFindDialog* findDialog_;
    TReplaceDialog* replaceDialog_;
    TTemplate1* templatePicker_ = nullptr; // made at its first use
    TPadNotes* notes_ = nullptr;           // made at its first use
    TAboutBox* aboutBox_ = nullptr;        // made at its first use
    TFontDialog* fontDialog_ = nullptr;    // likewise
    // Each dialog offers the name last chosen in it, as the platform's dialogs do.
    QString lastOpenName_;
    QString lastSaveName_;
    TMarginForm* marginForm_ = nullptr; // made at its first use, kept for the run
};
