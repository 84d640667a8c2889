/*
 * Keeps the training records per mode in memory and moves them to and from a settings file. Add is
 * the one place where a run changes a record, and it goes through SaturatedSum and Rate, which
 * keep extreme numbers from overflowing. Load takes values as they stand in the file, so the
 * arithmetic must cope with any 64-bit number.
 */
#include "app/playwindow/quarnwin/tacticalhighscores.h"

#include "app/core/system/systeminfo.h"
#include "app/settings/rzconfig.h"

#include <algorithm>
#include <limits>

namespace {

// The group at index i belongs to mode i + 1, the same shift GetEntry uses; a change of order
// would swap the records of the modes.
constexpr const char* kGroups[3] = {"HighScoreAttack", "HighScoreCheck", "HighScoreDefence"};
// The largest points or seconds a rate is computed from: points x 60 plus half the seconds
// stay within 64 bits. A file claiming more is damaged; its rates saturate.
constexpr std::int64_t kLargestCount = std::numeric_limits<std::int64_t>::max() / 128;

std::int64_t SaturatedSum(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    // A sum overflows only when both numbers have the same sign, so the sign of b tells which
    // limit to return.
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? std::numeric_limits<std::int64_t>::max()
                     : std::numeric_limits<std::int64_t>::min();
    return sum;
}

} // namespace

std::int32_t HighScoreEntry::Rate(std::int64_t points, std::int64_t seconds) {
    if (seconds <= 0)
        return 0;
    points = std::clamp(points, -kLargestCount, kLargestCount);
    seconds = std::min(seconds, kLargestCount);
    // Adding half the seconds rounds to the nearest whole number: 7 points in 40 seconds give (20
    // + 420) / 40 = 11, for an exact 10.5.
    const std::int64_t rate = (seconds / 2 + points * 60) / seconds;
    // A large score over few seconds can exceed 32 bits, so the rate is held at the limits before
    // it is narrowed.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        rate, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

void HighScoreEntry::Add(std::int64_t runPoints, std::int64_t runSeconds) {
    points = SaturatedSum(points, runPoints);
    seconds = SaturatedSum(seconds, runSeconds);
    // The rate is that of this run alone, not of the sums. After runs at 12 and then 9, the
    // highest stays 12 and the last is 9.
    last = Rate(runPoints, runSeconds);
    highest = std::max(highest, last);
}

HighScoreEntry* TacticalHighScores::GetEntry(int mode) {
    // The pointer leads into this object, so changes made through it are what Save writes.
    return mode >= kAttack && mode <= kDefence ? &entries[mode - 1] : nullptr;
}

DirEntry TacticalHighScores::DefaultFile() {
    const SystemInfo* info = GetSystemInfo();
    if (info == nullptr)
        return DirEntry();
    DirEntry file = info->GetAppDataProgramFolder();
    file += DirEntry(SString("Highscore.ini"));
    return file;
}

void TacticalHighScores::Load(const DirEntry& file) {
    // An empty path leaves the entries as they are; they are not reset.
    if (file.GetFull().Len() == 0)
        return;
    RZConfig config(file);
    for (int i = 0; i < 3; ++i) {
        HighScoreEntry& entry = entries[i];
        // Cleared first, so that a key missing from the file cannot leave a value from before the
        // load.
        entry = HighScoreEntry();
        // A group kept only in the older text file is read from there; missing keys stay 0.
        config.OpenGroup(kGroups[i]);
        config.ReadInt64("Points", entry.points);
        config.ReadInt64("Seconds", entry.seconds);
        config.ReadLong("Highest", entry.highest);
        config.ReadLong("Last", entry.last);
    }
}

void TacticalHighScores::Save(const DirEntry& file) const {
    if (file.GetFull().Len() == 0)
        return;
    RZConfig config(file);
    // All three groups are written each time, whichever mode has changed.
    for (int i = 0; i < 3; ++i) {
        const HighScoreEntry& entry = entries[i];
        config.ResetGroup(kGroups[i]);
        config.WriteInt64("Points", entry.points);
        config.WriteInt64("Seconds", entry.seconds);
        config.WriteLong("Highest", entry.highest);
        config.WriteLong("Last", entry.last);
    }
}
