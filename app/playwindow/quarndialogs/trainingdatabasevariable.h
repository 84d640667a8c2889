#pragma once
// TrainingDatabaseVariable: the training database of a training settings dialog, chosen with
// the file dialog of the game databases the training reads: native databases, the older
// single-file ones and PGN files, so that a chosen PGN file keeps its name (a name without an
// extension becomes a native database's).
#include "app/dialogs/items/direntryvariables.h"

class TrainingDatabaseVariable : public DBDirEntryVariable {
public:
    using DBDirEntryVariable::DBDirEntryVariable;
    std::unique_ptr<DialogItem> Clone() const override;
    // The native, the older and the PGN filter, one of all three, and all files; "rzh" by
    // default.
    void SetupFileDialog(FileDialog& dialog) const override;
};
