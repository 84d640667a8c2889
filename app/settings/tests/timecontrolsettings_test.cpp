/*
 * Writes two blitz and three tournament periods to the settings store and reads them back, once
 * through a saved file and once from a store that has no such group. The arrays handed to the
 * reader are both input and output: a field without a stored value keeps what the caller put
 * there. The tests therefore fill the blitz arrays with odd numbers beforehand, which shows which
 * fields were really read. The type behaves differently and falls back to 0 when it is missing.
 */
#include "app/settings/timecontrolsettings.h"

#include "app/settings/rzconfig.h"
#include "app/settings/tests/settingstesthelpers.h"

#include <gtest/gtest.h>

namespace {

using settingstest::ScratchFolder;

TimeControl Period(std::int32_t time, std::int32_t increment, std::int32_t moves,
                   std::int32_t kind) {
    TimeControl period;
    period.time = time;
    period.increment = increment;
    period.moves = moves;
    period.kind = kind;
    return period;
}

TEST(TimeControlSettings, RoundTripKeepsEveryStoredField) {
    ScratchFolder folder;
    const TimeControl blitz[2] = {Period(30000, 200, 1000, TimeControl::kIncrement),
                                  Period(-6000, 100, 0, TimeControl::kBonus)};
    const TimeControl tournament[3] = {Period(720000, 0, 40, 1), Period(360000, 3000, 20, 1),
                                       Period(180000, 3000, 1000, 0)};
    {
        RZConfig config(folder.Entry("Level.ini"));
        WriteTimeControlSettings(config, 1, blitz, tournament);
        ASSERT_TRUE(config.Save());
    }
    RZConfig config(folder.Entry("Level.ini"));
    // Starts at a value that was not written, so the 1 below must come from the store.
    std::int32_t type = -1;
    TimeControl readBlitz[2] = {Period(1, 1, 7, 7), Period(2, 2, 9, 9)};
    TimeControl readTournament[3];
    ReadTimeControlSettings(config, type, readBlitz, readTournament);
    EXPECT_EQ(type, 1);
    // The blitz period's moves and the odds period's kind are not stored.
    EXPECT_EQ(readBlitz[0], Period(30000, 200, 7, TimeControl::kIncrement));
    // The odds period was written with 0 moves but keeps the preset 9, so its moves are not read
    // back either.
    EXPECT_EQ(readBlitz[1], Period(-6000, 100, 9, 9));
    for (int period = 0; period < 3; ++period)
        EXPECT_EQ(readTournament[period], tournament[period]) << "period " << period;

    ASSERT_TRUE(config.OpenGroup(SString("TimeControl")));
    // The 18 keys are the type, three fields of the blitz period, two of the odds period and four
    // for each of the three tournament periods: 1 + 3 + 2 + 12.
    EXPECT_EQ(config.GetKeyCount(), 18);
    std::int32_t moves = 0;
    // Reads are strict about the stored type: the same key fails as a long and gives 20 as an int.
    EXPECT_FALSE(config.ReadLong(SString("Tourn1Moves"), moves)) << "moves are stored as int";
    int intMoves = 0;
    EXPECT_TRUE(config.ReadInt(SString("Tourn1Moves"), intMoves));
    EXPECT_EQ(intMoves, 20);
}

TEST(TimeControlSettings, MissingKeysLeaveTheFieldsAsTheyWere) {
    ScratchFolder folder;
    RZConfig config(folder.Entry("Empty.ini"));
    std::int32_t type = 5;
    const TimeControl blitz0[2] = {Period(1, 2, 3, 4), Period(5, 6, 7, 5)};
    const TimeControl tournament0[3] = {Period(8, 9, 10, 1), Period(11, 12, 13, 1),
                                        Period(14, 15, 1000, 0)};
    // The reader gets copies, so the untouched originals remain to compare with afterwards.
    TimeControl blitz[2] = {blitz0[0], blitz0[1]};
    TimeControl tournament[3] = {tournament0[0], tournament0[1], tournament0[2]};
    ReadTimeControlSettings(config, type, blitz, tournament);
    EXPECT_EQ(type, 0);
    EXPECT_EQ(blitz[0], blitz0[0]);
    EXPECT_EQ(blitz[1], blitz0[1]);
    for (int period = 0; period < 3; ++period)
        EXPECT_EQ(tournament[period], tournament0[period]);
}

} // namespace
