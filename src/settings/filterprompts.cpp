// The Options menu's filter items.
#include "settings/filterprompts.h"

#include "settings/options.h"

// The filter changes only when the prompt returns a result. The default extension goes in empty
// and is not read back, since this dialog stores none.
void editOpenFilters(FileDialogState& dialogs, FilterPrompts& prompts) {
    if (const auto edited =
            prompts.editFilters({dialogs.openFilter, QString(), kDefaultOpenFilter, QString(),
                                 QStringLiteral(" Open File Dialog Filters "), false}))
        dialogs.openFilter = edited->filterText;
}

void editSaveFilters(FileDialogState& dialogs, FilterPrompts& prompts) {
    if (const auto edited = prompts.editFilters(
            {dialogs.saveFilter, dialogs.saveDefExt, kDefaultSaveFilter, QString(),
             QStringLiteral(" Save As File Dialog Filters "), true})) {
        // Filter and extension are stored together, or neither is when no result comes back.
        dialogs.saveFilter = edited->filterText;
        dialogs.saveDefExt = edited->defExt;
    }
}
