/*
 * Keeps three search switches in one settings group and can turn them off together.
 */
#include "app/settings/enginesearchparams.h"

#include "app/settings/rzconfig.h"

void EngineSearchParams::Load(const DirEntry& path) {
    Trace("load", "EngineSearchParams");
    RZConfig config(path);
    config.OpenGroup(GetGroup());
    config.ReadBool("Refutations", Refutations);
    config.ReadBool("HistPieceTo", HistPieceTo);
    config.ReadBool("HistPieceMv", HistPieceMv);
}

void EngineSearchParams::Save(const DirEntry& path) {
    Trace("save", "EngineSearchParams");
    RZConfig config(path);
    config.ResetGroup(GetGroup());
    config.WriteBool("Refutations", Refutations);
    config.WriteBool("HistPieceTo", HistPieceTo);
    config.WriteBool("HistPieceMv", HistPieceMv);
}

void EngineSearchParams::SetDefaults() {
    Trace("reset", "EngineSearchParams");
    *this = EngineSearchParams();
}

// Tells the caller whether anything changed. With only HistPieceTo on, the first call switches it
// off and returns true, and a second call finds nothing set and returns false without writing to
// the fields.
bool EngineSearchParams::ClearAids() {
    if (!Refutations && !HistPieceTo && !HistPieceMv)
        return false;
    Refutations = HistPieceTo = HistPieceMv = false;
    return true;
}
