/*
 * Stores and restores the engine level's time controls through an RZConfig that the caller has
 * opened. Writer and reader name the same keys, and both build those of the tournament periods
 * with one helper, so a key changed on one side only would no longer be found by the other. The
 * reader fills the caller's arrays in place, so they should hold sensible values before the call.
 */
#include "app/settings/timecontrolsettings.h"

#include "app/settings/rzconfig.h"
#include "framework/base/sstring.h"

namespace {

const char* const kGroup = "TimeControl";

// Builds the key of one period, counted from 0: period 1 with "Moves" gives "Tourn1Moves". Adding
// to '0' yields a single digit, which covers periods 0 to 9; the loops here use 0 to 2.
SString TournamentKey(int period, const char* field) {
    return SString("Tourn") + SString(static_cast<char>('0' + period)) + SString(field);
}

} // namespace

void WriteTimeControlSettings(RZConfig& config, std::int32_t tcType, const TimeControl blitz[2],
                              const TimeControl tournament[3]) {
    config.ResetGroup(SString(kGroup));
    config.WriteInt(SString("TCType"), tcType);
    config.WriteLong(SString("BlitzTime"), blitz[0].time);
    config.WriteLong(SString("BlitzMoveTime"), blitz[0].increment);
    config.WriteInt(SString("BlitzType"), blitz[0].kind);
    // Of the odds period only the time and the increment are stored. Its kind is neither written
    // nor read, so the caller's value stays.
    config.WriteLong(SString("AddBlitzTime"), blitz[1].time);
    config.WriteLong(SString("AddBlitzMoveTime"), blitz[1].increment);
    for (int period = 0; period < 3; ++period) {
        config.WriteLong(TournamentKey(period, "Time"), tournament[period].time);
        config.WriteLong(TournamentKey(period, "PerMove"), tournament[period].increment);
        config.WriteInt(TournamentKey(period, "Moves"), tournament[period].moves);
        config.WriteInt(TournamentKey(period, "Type"), tournament[period].kind);
    }
}

void ReadTimeControlSettings(RZConfig& config, std::int32_t& tcType, TimeControl blitz[2],
                             TimeControl tournament[3]) {
    config.OpenGroup(SString(kGroup));
    int kind = 0;
    // Goes through a local so that a missing key resets the caller's value to 0 instead of leaving
    // an earlier kind in place.
    tcType = config.ReadInt(SString("TCType"), kind) ? kind : 0;
    config.ReadLong(SString("BlitzTime"), blitz[0].time);
    config.ReadLong(SString("BlitzMoveTime"), blitz[0].increment);
    config.ReadInt(SString("BlitzType"), blitz[0].kind);
    config.ReadLong(SString("AddBlitzTime"), blitz[1].time);
    config.ReadLong(SString("AddBlitzMoveTime"), blitz[1].increment);
    for (int period = 0; period < 3; ++period) {
        config.ReadLong(TournamentKey(period, "Time"), tournament[period].time);
        config.ReadLong(TournamentKey(period, "PerMove"), tournament[period].increment);
        config.ReadInt(TournamentKey(period, "Moves"), tournament[period].moves);
        config.ReadInt(TournamentKey(period, "Type"), tournament[period].kind);
    }
}
