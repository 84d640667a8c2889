/*
 * Keeps the analysis settings in one group of a settings file, as typed keys followed by a list of
 * engines. Load and Save go through the same keys in the same order, then hand the engines to an
 * RZEngineConfigStore built on the config whose group is already selected. The constructor and
 * SetDefaults share AssignDefaults, so a new object and a reset one hold the same values.
 */
#include "app/settings/corranalparams.h"

#include "app/settings/rzconfig.h"
#include "app/settings/rzengineconfigstore.h"

#include <algorithm>

CorrAnalParams::CorrAnalParams() {
    AssignDefaults();
}

void CorrAnalParams::Load(const DirEntry& path) {
    Trace("load", "CorrAnalParams");
    RZConfig config(path);
    config.OpenGroup(GetGroup());
    config.ReadBool("DoTotalTime", DoTotalTime);
    config.ReadLong("TotalTime", TotalTime);
    config.ReadBool("DoPly", DoPly);
    config.ReadShort("PlyDepth", PlyDepth);
    config.ReadLong("Time", Time);
    config.ReadShort("Branch1", Branch1);
    config.ReadShort("Branch2", Branch2);
    config.ReadShort("Branch3", Branch3);
    config.ReadShort("Branch4", Branch4);
    config.ReadShort("NAhead", NAhead);
    config.ReadShort("NWindow", NWindow);
    config.ReadLong("ExtraTime", ExtraTime);
    config.ReadShort("ExtraPly", ExtraPly);
    config.ReadShort("Side", Side);
    config.ReadBool("AlphaBeta", AlphaBeta);
    config.ReadInt("NHashSize", NHashSize);
    int count = 0;
    // The fields read above keep their new values even when this returns early.
    if (!config.ReadInt("NEngines", count))
        return;
    // A damaged count must not allocate a negative or huge list.
    count = std::clamp(count, 0, kMaxEngines);
    // Old entries are replaced by fresh ones before reading, so no engine held earlier shows
    // through. A stored 70 gives 50 entries, a stored -3 gives none.
    Engines.assign(static_cast<std::size_t>(count), ChessEngine64::EngineSpec());
    RZEngineConfigStore store(config);
    for (int i = 0; i < count; ++i)
        Engines[static_cast<std::size_t>(i)].ReadFromConfig(store, i);
}

void CorrAnalParams::Save(const DirEntry& path) {
    Trace("save", "CorrAnalParams");
    RZConfig config(path);
    config.ResetGroup(GetGroup());
    config.WriteBool("DoTotalTime", DoTotalTime);
    config.WriteLong("TotalTime", TotalTime);
    config.WriteBool("DoPly", DoPly);
    config.WriteShort("PlyDepth", PlyDepth);
    config.WriteLong("Time", Time);
    config.WriteShort("Branch1", Branch1);
    config.WriteShort("Branch2", Branch2);
    config.WriteShort("Branch3", Branch3);
    config.WriteShort("Branch4", Branch4);
    config.WriteShort("NAhead", NAhead);
    config.WriteShort("NWindow", NWindow);
    config.WriteLong("ExtraTime", ExtraTime);
    config.WriteShort("ExtraPly", ExtraPly);
    config.WriteShort("Side", Side);
    config.WriteBool("AlphaBeta", AlphaBeta);
    config.WriteInt("NHashSize", NHashSize);
    // The limit matches the one in Load. With 60 engines the first 50 are written, while the list
    // in memory keeps all 60.
    const int count = static_cast<int>(std::min<std::size_t>(Engines.size(), kMaxEngines));
    config.WriteInt("NEngines", count);
    RZEngineConfigStore store(config);
    for (int i = 0; i < count; ++i)
        Engines[static_cast<std::size_t>(i)].WriteToConfig(store, i);
}

void CorrAnalParams::SetDefaults() {
    Trace("reset", "CorrAnalParams");
    AssignDefaults();
}

// These values repeat the member initializers in the header and overwrite them during
// construction, so a changed default belongs in both places.
void CorrAnalParams::AssignDefaults() {
    DoTotalTime = false;
    TotalTime = 28800;
    DoPly = false;
    PlyDepth = 11;
    Time = 300;
    Branch1 = 5;
    Branch2 = 3;
    Branch3 = 2;
    Branch4 = 1;
    NAhead = 6;
    NWindow = 80;
    ExtraTime = 0;
    ExtraPly = 0;
    Side = 2;
    AlphaBeta = false;
    NHashSize = 0;
    Engines.clear();
}
