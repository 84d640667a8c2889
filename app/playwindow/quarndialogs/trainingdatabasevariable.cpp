/*
 * Fills the file dialog of a training database entry: default extension first, then the shared
 * database filters, with all files last.
 */
#include "app/playwindow/quarndialogs/trainingdatabasevariable.h"

#include "app/db/manager/databasefilechoice.h"
#include "app/dialogs/filedialog.h"

std::unique_ptr<DialogItem> TrainingDatabaseVariable::Clone() const {
    // The copy constructor copies the derived object, so the clone keeps this class's file dialog.
    return std::make_unique<TrainingDatabaseVariable>(*this);
}

void TrainingDatabaseVariable::SetupFileDialog(FileDialog& dialog) const {
    dialog.SetDefaultExtension(SString("rzh"));
    for (const DatabaseFileChoice::Filter& filter :
         DatabaseFileChoice::DatabaseFilters(false, DatabaseFileChoice::kSaveTarget))
        dialog.AddFilter(SString(filter.description.c_str()), SString(filter.patterns.c_str()));
    AddAllFilesFilter(dialog);
}
