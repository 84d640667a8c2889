// The counts of a tournament record (read from the tournament file and from the routed record
// of the server) at their extremes: a board count no team match has fails the read before a
// round is paired from it, and the minutes that reach a clock's arithmetic are held to the
// set-up's range.
#include "app/core/data/databuffer.h"
#include "app/core/numbers/randomgenerator.h"
#include "app/online/events/servertournament.h"
#include "app/online/events/tests/eventtesting.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <string>

namespace {

using namespace eventstest;

struct CountCase {
    const char* name;
    // Stores the value into a tournament about to be written.
    std::function<void(ServerTournament&, std::int32_t)> store;
    std::int32_t value;
    bool reads;
};

// A started team Swiss of four players in two teams, its record holding the value given.
DataBuffer TeamRecordWith(const CountCase& c) {
    ServerTournament event(SString("td"), nullptr);
    event.kind = KindSwiss;
    event.roundCount = 3;
    event.teams = 1;
    AddNumberedPlayers(event, 4);
    for (std::int32_t i = 0; i < 4; ++i)
        event.GetPlayers().SetTeamByName(i, SString(i < 2 ? "Lions" : "Bears"));
    event.GetPlayers().EnsureTeams().boards = 2;
    EXPECT_TRUE(event.Start());
    c.store(event, c.value);
    DataBuffer record;
    event.Write(record);
    record.Rewind();
    return record;
}

class RecordBoardCount : public ::testing::TestWithParam<CountCase> {};

TEST_P(RecordBoardCount, OutsideTheSetUpsRangeFailsTheReadElsePairsTheNextRound) {
    const CountCase& c = GetParam();
    DataBuffer record = TeamRecordWith(c);
    ServerTournament loaded(SString("td"), nullptr);
    RandomGenerator random(4711);
    loaded.SetRandom(&random);
    ASSERT_EQ(loaded.ReadRecord(record), c.reads);
    if (!c.reads) {
        EXPECT_TRUE(loaded.GetRounds().empty());
        return;
    }
    // Pairing the next round from the board count read gives a round of two teams' boards.
    loaded.NextRound();
    EXPECT_LE(loaded.GetPairingCount(loaded.currentRound), TeamCollector::kMaxBoards);
}

const auto kTeamBoards = [](ServerTournament& event, std::int32_t value) {
    event.GetPlayers().EnsureTeams().boards = value;
};
const auto kMatchBoards = [](ServerTournament& event, std::int32_t value) {
    event.boardsPerMatch = value;
};

INSTANTIATE_TEST_SUITE_P(
    Extremes, RecordBoardCount,
    ::testing::Values(CountCase{"TeamBoardsLowest", kTeamBoards, INT32_MIN, false},
                      CountCase{"TeamBoardsMinusOne", kTeamBoards, -1, false},
                      CountCase{"TeamBoardsUnset", kTeamBoards, 0, true},
                      CountCase{"TeamBoardsTen", kTeamBoards, 10, true},
                      CountCase{"TeamBoardsEleven", kTeamBoards, 11, false},
                      CountCase{"TeamBoardsFourMillion", kTeamBoards, 0x400001, false},
                      CountCase{"TeamBoardsHighest", kTeamBoards, INT32_MAX, false},
                      CountCase{"MatchBoardsLowest", kMatchBoards, INT32_MIN, false},
                      CountCase{"MatchBoardsMinusOne", kMatchBoards, -1, false},
                      CountCase{"MatchBoardsTwo", kMatchBoards, 2, true},
                      CountCase{"MatchBoardsTen", kMatchBoards, 10, true},
                      CountCase{"MatchBoardsEleven", kMatchBoards, 11, false},
                      CountCase{"MatchBoardsHighest", kMatchBoards, INT32_MAX, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct MinutesCase {
    const char* name;
    std::int32_t stored;
    std::int32_t loaded;
};

class RecordTimeCutMinutes : public ::testing::TestWithParam<MinutesCase> {};
class RecordDeciderMinutes : public ::testing::TestWithParam<MinutesCase> {};

// A knock-out record whose setting holds the value; the setting as loaded.
template <typename Setting> std::int32_t LoadedSetting(Setting setting, std::int32_t stored) {
    ServerTournament event(SString("td"), nullptr);
    event.kind = KindKnockout;
    AddNumberedPlayers(event, 4);
    EXPECT_TRUE(event.Start());
    event.*setting = stored;
    DataBuffer record;
    event.Write(record);
    record.Rewind();
    ServerTournament loaded(SString("td"), nullptr);
    EXPECT_TRUE(loaded.ReadRecord(record));
    return loaded.*setting;
}

TEST_P(RecordTimeCutMinutes, AreHeldToOneToNine) {
    EXPECT_EQ(LoadedSetting(&ServerTournament::minutesPerTimeCut, GetParam().stored),
              GetParam().loaded);
}

TEST_P(RecordDeciderMinutes, AreHeldToNoneToNine) {
    EXPECT_EQ(LoadedSetting(&ServerTournament::deciderAddition, GetParam().stored),
              GetParam().loaded);
}

const auto kCaseName = [](const auto& info) { return std::string(info.param.name); };

INSTANTIATE_TEST_SUITE_P(Extremes, RecordTimeCutMinutes,
                         ::testing::Values(MinutesCase{"Lowest", INT32_MIN, 1},
                                           MinutesCase{"None", 0, 1}, MinutesCase{"Nine", 9, 9},
                                           MinutesCase{"Ten", 10, 9},
                                           MinutesCase{"Highest", INT32_MAX, 9}),
                         kCaseName);

INSTANTIATE_TEST_SUITE_P(Extremes, RecordDeciderMinutes,
                         ::testing::Values(MinutesCase{"Lowest", INT32_MIN, 0},
                                           MinutesCase{"MinusOne", -1, 0},
                                           MinutesCase{"None", 0, 0}, MinutesCase{"Nine", 9, 9},
                                           MinutesCase{"Ten", 10, 9},
                                           MinutesCase{"Highest", INT32_MAX, 9}),
                         kCaseName);

} // namespace
