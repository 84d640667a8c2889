// Fuzz target of the time-control settings: the input is a whole settings file, binary or
// text (see settingsfuzzfile.h). Whatever periods it holds are read and built into the per-ply
// tables a clock plays with, which must neither loop nor overflow nor read astray; the stored
// 11-byte form of each period is written and read back.
#include "app/game/clock/timecontrolset.h"
#include "app/game/clock/timecontroltext.h"
#include "app/settings/fuzz/settingsfuzzfile.h"
#include "app/settings/rzconfig.h"
#include "app/settings/timecontrolsettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const DirEntry path = settingsfuzz::WriteFuzzFile(data, size, "Level", "ini");
    RZConfig config(path);
    std::int32_t type = 0;
    TimeControl blitz[2];
    TimeControl tournament[3];
    ReadTimeControlSettings(config, type, blitz, tournament);

    TimeControlSet set(tournament[0], tournament[1], tournament[2]);
    set.SetOperatingTime(3);
    set.ApplyOdds(1);
    set.RecordUsed(blitz[0].time, 7);
    set.ScaleWhite(blitz[1].increment);
    set.AddToAllLimits(blitz[1].time);
    // Each table is read on its own: a saturated time plus a move count is no sum to form.
    for (int ply = 0; ply < TimeControlSet::kPlyCount; ply += 37) {
        (void)set.TimeLeftAt(ply);
        (void)set.MovesToGo(ply);
        (void)set.IncrementAt(ply);
    }
    (void)FormatTimeControlByType(type, blitz[0], set);

    TimeControlSet blitzSet(blitz[0], blitz[1], blitz[1]);
    blitzSet.ApplyOdds(0);
    (void)blitzSet.EstimatedDurationMs();

    std::uint8_t stored[TimeControl::kStoredSize];
    TimeControl back;
    for (const TimeControl& period : tournament) {
        period.Write(stored);
        back.Read(stored, sizeof stored);
    }
    return 0;
}
