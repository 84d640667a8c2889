/*
 * Stores the table font size in its own group: Load and Save each open a store for the path and
 * hand it to LoadFrom or SaveTo, which do the reading and writing.
 */
#include "app/settings/tableparams.h"

#include "app/settings/rzconfig.h"

void TableParams::Load(const DirEntry& path) {
    Trace("load", "TableParams");
    RZConfig config(path);
    LoadFrom(config);
}

void TableParams::Save(const DirEntry& path) {
    Trace("save", "TableParams");
    RZConfig config(path);
    SaveTo(config);
}

void TableParams::SetDefaults() {
    Trace("reset", "TableParams");
    *this = TableParams();
}

void TableParams::LoadFrom(RZConfig& config) {
    config.OpenGroup(GetGroup());
    config.ReadLong("FontSize", FontSize);
}

void TableParams::SaveTo(RZConfig& config) {
    config.ResetGroup(GetGroup());
    config.WriteLong("FontSize", FontSize);
}
