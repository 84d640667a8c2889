#include "app/settings/treeparams.h"

#include "app/settings/rzconfig.h"

void TreeParams::Load(const DirEntry& path) {
    Trace("load", "TreeParams");
    RZConfig config(path);
    config.OpenGroup(GetGroup());
    config.ReadBool("InclVars", InclVars);
    config.ReadBool("EcoLength", EcoLength);
    config.ReadLong("Length", Length);
}

void TreeParams::Save(const DirEntry& path) {
    Trace("save", "TreeParams");
    RZConfig config(path);
    config.ResetGroup(GetGroup());
    config.WriteBool("InclVars", InclVars);
    config.WriteBool("EcoLength", EcoLength);
    config.WriteLong("Length", Length);
}

void TreeParams::SetDefaults() {
    Trace("reset", "TreeParams");
    *this = TreeParams();
}
