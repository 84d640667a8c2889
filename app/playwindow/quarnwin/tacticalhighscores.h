#pragma once
// The high scores of the tactical training, one entry per mode (Attack, Check, Defence): the
// points and seconds of all runs, the best and the latest rate (points per minute, rounded
// half up). They are kept in "Highscore.ini" in the program's application-data folder, a
// binary settings store with the groups "HighScoreAttack", "HighScoreCheck" and
// "HighScoreDefence", each with the keys "Points", "Seconds" (64-bit), "Highest" and "Last".
#include "framework/base/direntry.h"

#include <cstdint>

// The record of one mode.
struct HighScoreEntry {
    std::int64_t points = 0;
    std::int64_t seconds = 0;
    std::int32_t highest = 0;
    std::int32_t last = 0;

    // Points per minute: (seconds / 2 + points x 60) / seconds; 0 for no seconds.
    static std::int32_t Rate(std::int64_t points, std::int64_t seconds);
    // Adds a run: the sums grow, Last becomes its rate and Highest the better of the two.
    void Add(std::int64_t runPoints, std::int64_t runSeconds);
    // The rate of all runs together.
    std::int32_t OverallRate() const { return Rate(points, seconds); }
};

class TacticalHighScores {
public:
    // The modes as the trainer numbers them.
    static constexpr int kAttack = 1;
    static constexpr int kCheck = 2;
    static constexpr int kDefence = 3;

    // The entry of a mode (1 to 3); null for another number.
    HighScoreEntry* GetEntry(int mode);
    // The file in the program's application-data folder; empty before the program's system
    // information exists.
    static DirEntry DefaultFile();
    // Reads the three groups; a missing file or key leaves the fields 0 (an empty path: no
    // file, nothing read).
    void Load(const DirEntry& file);
    // Empties and rewrites the three groups (an empty path: nothing written).
    void Save(const DirEntry& file) const;

private:
    HighScoreEntry entries[3];
};
