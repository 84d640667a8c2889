/*
 * Keeps the options of the blunder check together with the engines used for comparison, and stores
 * both in one group of a settings file. The plain keys go straight through RZConfig, while each
 * engine reads and writes itself through an RZEngineConfigStore laid over the same configuration.
 * NEngines says how many entries at the front of the fixed array count.
 */
#include "app/settings/blundercheckparams.h"

#include "app/settings/rzconfig.h"
#include "app/settings/rzengineconfigstore.h"

#include <algorithm>

BlunderCheckParams::BlunderCheckParams() {
    AssignDefaults();
}

void BlunderCheckParams::Load(const DirEntry& path) {
    Trace("load", "BlunderCheckParams");
    RZConfig config(path);
    config.OpenGroup(GetGroup());
    config.ReadShort("Side", Side);
    config.ReadBool("Mainline", Mainline);
    config.ReadBool("Variations", Variations);
    config.ReadBool("WriteFullVar", WriteFullVar);
    config.ReadBool("Text", Text);
    config.ReadBool("Replace", Replace);
    config.ReadBool("EraseAnnos", EraseAnnos);
    config.ReadBool("DoPly", DoPly);
    config.ReadBool("Training", Training);
    config.ReadBool("WriteNodes", WriteNodes);
    config.ReadBool("StoreEval", StoreEval);
    config.ReadShort("PlyDepth", PlyDepth);
    config.ReadLong("Time", Time);
    config.ReadShort("Thresh", Thresh);
    // Without a stored count the method ends here, and both NEngines and the engine entries stay
    // as they were.
    int count = 0;
    if (!config.ReadInt("NEngines", count))
        return;
    // A damaged or hand-edited count must not reach past the array.
    NEngines = std::clamp(count, 0, kMaxEngines);
    // Entries are told apart by their index i, so Load and Save must number them alike. Entries
    // from NEngines on keep their old contents.
    RZEngineConfigStore store(config);
    for (int i = 0; i < NEngines; ++i)
        Engines[i].ReadFromConfig(store, i);
}

void BlunderCheckParams::Save(const DirEntry& path) {
    Trace("save", "BlunderCheckParams");
    RZConfig config(path);
    config.ResetGroup(GetGroup());
    config.WriteShort("Side", Side);
    config.WriteBool("Mainline", Mainline);
    config.WriteBool("Variations", Variations);
    config.WriteBool("WriteFullVar", WriteFullVar);
    config.WriteBool("Text", Text);
    config.WriteBool("Replace", Replace);
    config.WriteBool("EraseAnnos", EraseAnnos);
    config.WriteBool("DoPly", DoPly);
    config.WriteBool("Training", Training);
    config.WriteBool("WriteNodes", WriteNodes);
    config.WriteBool("StoreEval", StoreEval);
    config.WriteShort("PlyDepth", PlyDepth);
    config.WriteLong("Time", Time);
    config.WriteShort("Thresh", Thresh);
    // NEngines is a public field, so it is bounded again before it limits the loop: 60 would write
    // 50 engines and a count of 50. The field itself is not changed.
    const int count = std::clamp(NEngines, 0, kMaxEngines);
    config.WriteInt("NEngines", count);
    RZEngineConfigStore store(config);
    for (int i = 0; i < count; ++i)
        Engines[i].WriteToConfig(store, i);
}

void BlunderCheckParams::SetDefaults() {
    Trace("reset", "BlunderCheckParams");
    AssignDefaults();
}

void BlunderCheckParams::AssignDefaults() {
    Side = 2;
    Mainline = true;
    Variations = true;
    WriteFullVar = true;
    Text = false;
    Replace = true;
    EraseAnnos = false;
    DoPly = false;
    Training = false;
    WriteNodes = false;
    StoreEval = false;
    PlyDepth = 7;
    Time = 10;
    Thresh = 60;
    // Setting the count to 0 is enough to drop the engines from use; the array is not cleared.
    NEngines = 0;
}
