/*
 * Holds the settings of the tactical training and, shared by all instances, the registered model,
 * the bound dialog and the given default database. The default path is copied when a model is
 * built, reset or loaded with an empty path, so it has to be given before that to have an effect.
 */
#include "app/settings/tacticaltrainingvariables.h"

#include "app/db/manager/shippedtrainingdatabases.h"
#include "app/settings/rzconfig.h"

#include <algorithm>

namespace {

TacticalTrainingVariables* global = nullptr;
// A static inside the function is made on first use, so binding works however early it is called.
TacticalTrainingVariables::Dialog& BoundDialog() {
    static TacticalTrainingVariables::Dialog dialog;
    return dialog;
}
DirEntry& GivenDefault() {
    static DirEntry path;
    return path;
}
// The default given at start-up (the edition's database or one of the game folder's "Bases"),
// else the user's copy of the shipped tactics database.
DirEntry DefaultDatabase() {
    if (GivenDefault().GetFull().Len() > 0)
        return GivenDefault();
    return ShippedTrainingDatabases::UserCopy(ShippedTrainingDatabases::kTactics);
}

} // namespace

TacticalTrainingVariables::TacticalTrainingVariables() {
    database = DefaultDatabase();
    // The first instance stays registered; one built while it lives does not replace it.
    if (global == nullptr)
        global = this;
}

TacticalTrainingVariables::~TacticalTrainingVariables() {
    // Destroying an unregistered instance leaves the registered one in place.
    if (global == this)
        global = nullptr;
}

TacticalTrainingVariables* TacticalTrainingVariables::GetGlobal() {
    return global;
}

void TacticalTrainingVariables::BindDialog(Dialog dialog) {
    BoundDialog() = std::move(dialog);
}

void TacticalTrainingVariables::SetDefaultDatabase(const DirEntry& path) {
    GivenDefault() = path;
}

void TacticalTrainingVariables::Load(const DirEntry& path) {
    Trace("load", "TacticalTrainingVariables");
    RZConfig config(path);
    config.OpenGroup(GetGroup());
    config.ReadDirEntry(V_DATABASE, database);
    // A file of an earlier run that found no database keeps an empty path: the default holds.
    if (database.GetFull().Len() == 0)
        database = DefaultDatabase();
    config.ReadInt(V_NEXT_GAME, nextGame);
    // The stored minutes go through SetTrainTime, so a file with 25 gives 10 and one with 0 gives
    // 1.
    int minutes = trainTime;
    if (config.ReadInt(V_TRAIN_TIME, minutes))
        SetTrainTime(minutes);
}

void TacticalTrainingVariables::Save(const DirEntry& path) {
    Trace("save", "TacticalTrainingVariables");
    RZConfig config(path);
    config.ResetGroup(GetGroup());
    config.WriteDirEntry(V_DATABASE, database);
    config.WriteInt(V_NEXT_GAME, nextGame);
    config.WriteInt(V_TRAIN_TIME, trainTime);
}

void TacticalTrainingVariables::SetDefaults() {
    Trace("reset", "TacticalTrainingVariables");
    database = DefaultDatabase();
    nextGame = 1;
    trainTime = 1;
}

void TacticalTrainingVariables::SetTrainTime(int minutes) {
    trainTime = std::clamp(minutes, kMinTrainTime, kMaxTrainTime);
}

bool TacticalTrainingVariables::RunFor(std::int32_t text) {
    staticText = text;
    // An empty std::function throws when called, so the test for a bound dialog has to come first.
    return !BoundDialog() || BoundDialog()(*this, text);
}
