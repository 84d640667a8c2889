#include "app/settings/trainingparams.h"

#include "app/core/system/systeminfo.h"
#include "app/settings/rzconfig.h"

namespace {

DirEntry TrainingDatabase(const char* name) {
    const SystemInfo* info = GetSystemInfo();
    DirEntry file = info != nullptr ? info->GetProgramParentFolder() : DirEntry();
    file += DirEntry(SString("Training/") + name);
    return file;
}

} // namespace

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

void TrainingParams::AssignDefaults() {
    Openings = TrainingDatabase("Openings.rzh");
    Endgames = TrainingDatabase("Endgames.rzh");
}
