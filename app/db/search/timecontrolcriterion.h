#pragma once
// The time-control criterion of a game search: the kind of the game's time control with
// ranges for its base time and increment.
#include <cstdint>

class AnnoObject;
class FileRza;
class GameHeader;
class RZGame;

struct TimeControlCriterion {
    // Answer of the matches when the time control does not fit.
    static constexpr std::int32_t kNoMatch = 0x1FFFFFFF;

    // Kind 0 (off), both ranges 0 to 999, both switches clear.
    void Reset();
    // True when the criterion names a kind and one of its ranges is switched on.
    bool IsActive() const;
    // 0 when the time-control table (null: none) fits the criterion, else kNoMatch.
    std::int32_t Match(const AnnoObject* table) const;
    // Match of the time control in the game's game-level annotations.
    std::int32_t MatchGame(const RZGame& game) const;
    // Match of a stored game's time control: its first annotation record must be the
    // game-level record and hold one; read through the annotation file.
    std::int32_t MatchStoredGame(const GameHeader& header, FileRza& reader) const;

    std::int32_t kind = 0;    // 0 off, 1 blitz, 2 tournament
    std::int32_t timeMin = 0; // base-time range in minutes
    std::int32_t timeMax = 999;
    std::int32_t incMin = 0; // increment range in seconds
    std::int32_t incMax = 999;
    std::uint8_t timeOn = 0; // the base time is tested
    std::uint8_t incOn = 0;  // the increment is tested
};
