/*
 * Loads and saves the playing options and keeps a running score in FriendGames and FriendScore.
 * Finished games enter through CountFriendGame or RecordFriendGame; the two getters turn the score
 * into a percentage, map it through AdjustmentOfPercent and soften it with DampEarlyGames.
 */
#include "app/settings/playingparams.h"

#include "app/settings/rzconfig.h"

#include <algorithm>
#include <cstdint>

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
    // A score the counted games cannot have made would give a percentage beyond 0 ... 100.
    FriendGames = std::max(FriendGames, 0);
    // FriendGames is corrected first because it sets the upper limit: 3 games allow at most 6
    // points, so a stored 9 becomes 6. The limit is computed in 64 bits, as doubling a large count
    // could overflow 32.
    FriendScore = static_cast<std::int32_t>(
        std::clamp<std::int64_t>(FriendScore, 0, std::int64_t{2} * FriendGames));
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

// Assigning a fresh object also discards the counted games and their score.
void PlayingParams::SetDefaults() {
    Trace("reset", "PlayingParams");
    *this = PlayingParams();
}

// A draw adds 1 point and a win for the given side 2, so the score never grows by more than twice
// the games. Here side 1 wins with result 2 and side 0 with result 0.
void PlayingParams::RecordFriendGame(int side, int result) {
    ++FriendGames;
    if (result == 1)
        FriendScore += 1;
    else if ((side == 1 && result == 2) || (side == 0 && result == 0))
        FriendScore += 2;
}

void PlayingParams::CountFriendGame(int userColour, int result) {
    if (result < 0 || result > 2)
        return;
    // Mirrors both colour and result for RecordFriendGame: colour 1 with result 2 becomes side 0
    // with result 0, still a win worth 2 points.
    RecordFriendGame(userColour == 1 ? 0 : 1, 2 - result);
}

int PlayingParams::GetFriendAdjustment() const {
    if (FriendGames <= 0)
        return 0;
    // Integer division drops the fraction: 8 points from 6 games give 66 percent.
    return DampEarlyGames(AdjustmentOfPercent(std::int64_t{FriendScore} * 50 / FriendGames));
}

int PlayingParams::GetFriendHandicap() const {
    if (FriendGames <= 0)
        return 0;
    // Adding 0.5 before the cut rounds to the nearest percent, so the same 8 points from 6 games
    // give 67 here.
    const double percent = static_cast<double>(FriendScore) * 50.0 / FriendGames + 0.5;
    return DampEarlyGames(AdjustmentOfPercent(static_cast<std::int64_t>(percent)));
}

int PlayingParams::AdjustmentOfPercent(std::int64_t percent) {
    // A straight line from -700 at 0 percent that changes sign between 54 and 55; 66 percent gives
    // 144 after the cut.
    return static_cast<int>((static_cast<double>(percent) * 0.128 - 7.0) * 100.0);
}

int PlayingParams::DampEarlyGames(int adjustment) const {
    if (FriendGames >= 5)
        return adjustment;
    // Both callers return early for no games, so the divisor runs from 5 after one game to 2 after
    // four: -700 becomes -140 or -350 before the lower limit applies.
    return std::max(adjustment / (6 - FriendGames), kLowestEarlyAdjustment);
}
