#pragma once
// The options of playing against the engine ("Playing"): move tutor, hints, sparring, friend
// mode with its running score, resign and draw behaviour, permanent brain, tablebases, board
// turning and handicap by the clock.
#include "app/settings/params.h"

#include <cstdint>

class PlayingParams final : public Params {
public:
    // The defaults.
    PlayingParams() = default;
    // Reads the keys Save writes; missing keys keep their values. A friend-mode count below 0
    // becomes 0, and the score is kept within 0 and two half points a game.
    void Load(const DirEntry& path) override;
    // Empties "Playing" and writes "Tutor", "HintDepth", "BlunderThresh", "FriendGames",
    // "FriendScore", "SparringSignal", "SparringLevel", "Doubling", "Resign", "Draw",
    // "SeriousElo", "Unleashed", "TurnBoard", "MateWithLastMove", "HandicapUseClock",
    // "CheckTablebase", "PermanentBrain" in this order.
    void Save(const DirEntry& path) override;
    // The defaults of the fields below.
    void SetDefaults() override;
    // The set's group in its settings file.
    const char* GetGroup() const { return "Playing"; }

    // Counts a finished friend-mode game: the user's side (0 White, 1 Black) and the game's
    // result (0 White won, 1 draw, 2 Black won); the score gains the user's half points.
    void RecordFriendGame(int side, int result);
    // Counts a game as the play kernel reports it: the user's colour (1 White, 0 Black) and the
    // game header's result (2 White won, 1 draw, 0 Black won).
    void CountFriendGame(int userColour, int result);
    // The strength the friend level proposes: GetFriendAdjustment.
    int GetFriendStrength() const { return GetFriendAdjustment(); }
    // The friend mode's strength adjustment from the games counted: 0 without games; from
    // the user's percentage p, trunc((p x 0.128 - 7) x 100), damped for the first four games
    // (divided by 6 - games, not below -300).
    int GetFriendAdjustment() const;
    // The handicap of a beginner's first game: as the adjustment, with the user's percentage
    // rounded (FriendScore x 50 / FriendGames + 0.5).
    int GetFriendHandicap() const;

    std::int32_t HintDepth = 4;      // "HintDepth": depth of hints
    std::int32_t BlunderThresh = 80; // "BlunderThresh": the move tutor's blunder threshold
    std::int32_t SparringLevel = 0;  // "SparringLevel": level of sparring mode
    bool SparringSignal = true;      // "SparringSignal": signal in sparring mode
    bool MateWithLastMove = false;   // "MateWithLastMove": play-mode option
    bool CheckTablebase = true;      // "CheckTablebase": consult the endgame tablebases
    bool PermanentBrain = true;      // "PermanentBrain": the engine thinks on the user's time
    bool Tutor = true;               // "Tutor": the move tutor is on
    std::int32_t SeriousElo = 1800;  // "SeriousElo": rating for serious play
    bool Unleashed = true;           // "Unleashed": play-mode option
    std::int32_t FriendGames = 0;    // "FriendGames" (long): friend-mode games counted
    std::int32_t FriendScore = 0;    // "FriendScore" (long): their score in half points
    std::int32_t Resign = 1;         // "Resign": resign behaviour of the engine
    std::int32_t Draw = 1;           // "Draw": draw behaviour of the engine
    bool Doubling = true;            // "Doubling": play-mode option
    bool TurnBoard = true;           // "TurnBoard": turn the board
    bool HandicapUseClock = false;   // "HandicapUseClock": handicap by the clock

    // The lowest adjustment of the first four games.
    static constexpr int kLowestEarlyAdjustment = -300;

private:
    // trunc((percent x 0.128 - 7) x 100).
    static int AdjustmentOfPercent(std::int64_t percent);
    // The first four games' adjustment divided by 6 - games, not below -300.
    int DampEarlyGames(int adjustment) const;
};
