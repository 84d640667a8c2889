/*
 * Keeps the paths of the two training databases, which start as the user's copies and are replaced
 * by the stored paths on Load.
 */
#include "app/settings/trainingparams.h"

#include "app/db/manager/shippedtrainingdatabases.h"
#include "app/settings/rzconfig.h"

TrainingParams::TrainingParams() {
    AssignDefaults();
}

void TrainingParams::Load(const DirEntry& path) {
    Trace("load", "TrainingParams");
    RZConfig config(path);
    config.OpenGroup(GetGroup());
    config.ReadDirEntry("Openings", Openings);
    config.ReadDirEntry("Endgames", Endgames);
}

void TrainingParams::Save(const DirEntry& path) {
    Trace("save", "TrainingParams");
    RZConfig config(path);
    config.ResetGroup(GetGroup());
    config.WriteDirEntry("Openings", Openings);
    config.WriteDirEntry("Endgames", Endgames);
}

void TrainingParams::SetDefaults() {
    Trace("reset", "TrainingParams");
    AssignDefaults();
}

// Shared by the constructor and SetDefaults, so that building a set assigns the same paths without
// leaving a "reset" trace.
void TrainingParams::AssignDefaults() {
    Openings = ShippedTrainingDatabases::UserCopy(ShippedTrainingDatabases::kOpenings);
    Endgames = ShippedTrainingDatabases::UserCopy(ShippedTrainingDatabases::kEndgames);
}
