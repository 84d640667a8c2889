#include "app/settings/playingparams.h"

#include "app/settings/rzconfig.h"

void PlayingParams::Load(const DirEntry& path) {
    Trace("load", "PlayingParams");
    RZConfig config(path);
    config.OpenGroup(GetGroup());
    config.ReadBool("Tutor", Tutor);
    config.ReadInt("HintDepth", HintDepth);
    config.ReadInt("BlunderThresh", BlunderThresh);
    config.ReadLong("FriendGames", FriendGames);
    config.ReadLong("FriendScore", FriendScore);
    config.ReadBool("SparringSignal", SparringSignal);
    config.ReadInt("SparringLevel", SparringLevel);
    config.ReadBool("Doubling", Doubling);
    config.ReadInt("Resign", Resign);
    config.ReadInt("Draw", Draw);
    config.ReadInt("SeriousElo", SeriousElo);
    config.ReadBool("Unleashed", Unleashed);
    config.ReadBool("TurnBoard", TurnBoard);
    config.ReadBool("MateWithLastMove", MateWithLastMove);
    config.ReadBool("HandicapUseClock", HandicapUseClock);
    config.ReadBool("CheckTablebase", CheckTablebase);
    config.ReadBool("PermanentBrain", PermanentBrain);
}

void PlayingParams::Save(const DirEntry& path) {
    Trace("save", "PlayingParams");
    RZConfig config(path);
    config.ResetGroup(GetGroup());
    config.WriteBool("Tutor", Tutor);
    config.WriteInt("HintDepth", HintDepth);
    config.WriteInt("BlunderThresh", BlunderThresh);
    config.WriteLong("FriendGames", FriendGames);
    config.WriteLong("FriendScore", FriendScore);
    config.WriteBool("SparringSignal", SparringSignal);
    config.WriteInt("SparringLevel", SparringLevel);
    config.WriteBool("Doubling", Doubling);
    config.WriteInt("Resign", Resign);
    config.WriteInt("Draw", Draw);
    config.WriteInt("SeriousElo", SeriousElo);
    config.WriteBool("Unleashed", Unleashed);
    config.WriteBool("TurnBoard", TurnBoard);
    config.WriteBool("MateWithLastMove", MateWithLastMove);
    config.WriteBool("HandicapUseClock", HandicapUseClock);
    config.WriteBool("CheckTablebase", CheckTablebase);
    config.WriteBool("PermanentBrain", PermanentBrain);
}

void PlayingParams::SetDefaults() {
    Trace("reset", "PlayingParams");
    *this = PlayingParams();
}
