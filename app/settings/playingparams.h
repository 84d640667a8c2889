#pragma once
// The settings of playing against the engine ("Playing"): the move tutor and its hints, sparring,
// the friend mode's running score, when the engine resigns or offers draws, permanent brain,
// tablebases, board turning and the handicap by the clock.
#include "app/settings/params.h"

#include <cstdint>

class PlayingParams final : public Params {
public:
    // The defaults.
    PlayingParams() = default;
    // Reads the keys in the order of Save; missing keys keep their values.
    void Load(const DirEntry& path) override;
    // Empties "Playing" and writes "Tutor", "HintDepth", "BlunderThresh", "FriendGames",
    // "FriendScore", "SparringSignal", "SparringLevel", "Doubling", "Resign", "Draw",
    // "SeriousElo", "Unleashed", "TurnBoard", "MateWithLastMove", "HandicapUseClock",
    // "CheckTablebase" and "PermanentBrain" in this order.
    void Save(const DirEntry& path) override;
    // The defaults of the members.
    void SetDefaults() override;
    // The set's group in its settings file.
    const char* GetGroup() const { return "Playing"; }

    int HintDepth = 4;             // "HintDepth": the coach's search time for a hint
    int BlunderThresh = 80;        // "BlunderThresh": the coach's blunder warning, centipawns
    int SparringLevel = 0;         // "SparringLevel"
    bool SparringSignal = true;    // "SparringSignal"
    bool MateWithLastMove = false; // "MateWithLastMove"
    bool CheckTablebase = true;    // "CheckTablebase": consult the endgame tablebases
    bool PermanentBrain = true;    // "PermanentBrain": the engine thinks on the user's time
    bool Tutor = true;             // "Tutor": the move tutor (the coach) is watching
    int SeriousElo = 1800;         // "SeriousElo": the rating of serious play
    bool Unleashed = true;         // "Unleashed"
    std::int32_t FriendGames = 0;  // "FriendGames": friend-mode games counted
    std::int32_t FriendScore = 0;  // "FriendScore": their score in half points
    int Resign = 1;                // "Resign": when the engine resigns (0 to 2)
    int Draw = 1;                  // "Draw": when the engine offers or accepts draws (0 to 2)
    bool Doubling = true;          // "Doubling"
    bool TurnBoard = true;         // "TurnBoard": the user's colour is turned to the bottom
    bool HandicapUseClock = false; // "HandicapUseClock"
};
