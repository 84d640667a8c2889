/*
 * Checks the figures that describe an engine setup: the hash recommended for a memory size, the
 * time figure of a clock and what a profile takes from a wrapper. Two tables of cases go through
 * static functions and need no profile object. The later tests check the fallback text, then build
 * whole profiles, first without a wrapper and then with one whose book fields are set directly.
 */
#include "app/engines/enginesetupprofile.h"

#include "app/engines/enginewrapper.h"
#include "app/engines/openingsbook.h"

#include <gtest/gtest.h>

using namespace ChessEngine64;

namespace {

struct HashTierCase {
    const char* name;
    std::uint32_t memoryKB;
    std::uint32_t hashA;
    std::uint32_t hashB;
};

class HashTierTest : public testing::TestWithParam<HashTierCase> {};

TEST_P(HashTierTest, RecommendsHashByMemoryTier) {
    const HashTierCase& c = GetParam();
    const RecommendedHash hash = EngineSetupProfile::RecommendHash(c.memoryKB);
    EXPECT_EQ(hash.a, c.hashA);
    EXPECT_EQ(hash.b, c.hashB);
}

// 7168 KB already gets the 3072 and 4096 of 8000 KB while 7167 KB is still scaled, so the slack
// limit is inclusive. For 5000 KB plain proportion gives 5000 * 1024 / 4096 = 1250, but 1216 is
// expected, which is 19 * 64; all expected sizes are multiples of 64.
INSTANTIATE_TEST_SUITE_P(Tiers, HashTierTest,
                         testing::Values(HashTierCase{"FirstTierLimit", 4096, 1024, 1024},
                                         HashTierCase{"TinyMemory", 100, 1024, 1024},
                                         HashTierCase{"ScaledFromTierBelow", 5000, 1216, 1216},
                                         HashTierCase{"WithinSlackOfLimit", 8000, 3072, 4096},
                                         HashTierCase{"AtTheSlack", 7168, 3072, 4096},
                                         HashTierCase{"JustOutsideSlack", 7167, 1792, 1792},
                                         HashTierCase{"MiddleTierScaled", 100000, 62656, 75200},
                                         HashTierCase{"LastTierLimit", 1048576, 786432, 819200},
                                         HashTierCase{"AboveAllTiers", 1048577, 1048576, 1048576},
                                         HashTierCase{"FarAbove", 16000000, 1048576, 1048576}),
                         [](const testing::TestParamInfo<HashTierCase>& info) {
                             // GoogleTest takes only letters, digits and underscores in these
                             // names, and they must differ within the suite.
                             return info.param.name;
                         });

struct TimeFigureCase {
    const char* name;
    SetupGameValues game;
    std::uint32_t figure;
};

class TimeFigureTest : public testing::TestWithParam<TimeFigureCase> {};

TEST_P(TimeFigureTest, DividesTimeByMovesAndAddsIncrement) {
    EXPECT_EQ(EngineSetupProfile::TimeFigure(GetParam().game), GetParam().figure);
}

// Zero moves and more than 600 count as 60: 300000 / 60 + 2000 = 7000 gives 70000, and 601 moves
// give 600000 / 60 = 10000, so 100000. A share of 5000 / 60 = 83 is below 100 and gives 0, not
// 830.
INSTANTIATE_TEST_SUITE_P(
    Clocks, TimeFigureTest,
    testing::Values(TimeFigureCase{"FortyMovesInTwoHours", {7200000, 40, 0, 0}, 1800000},
                    TimeFigureCase{"SuddenDeathCountsSixty", {300000, 0, 2000, 0}, 70000},
                    TimeFigureCase{"SixHundredMovesCountAsGiven", {600000, 600, 0, 0}, 10000},
                    TimeFigureCase{"OverSixHundredMovesCountsSixty", {600000, 601, 0, 0}, 100000},
                    TimeFigureCase{"BelowOneTenthRoundsToZero", {5000, 60, 0, 0}, 0}),
    [](const testing::TestParamInfo<TimeFigureCase>& info) { return info.param.name; });

TEST(EngineSetupProfileTest, EmptyProcessorNameIsUnknown) {
    EXPECT_EQ(EngineSetupProfile::TextOrUnknown(SString()), SString("Unknown"));
    EXPECT_EQ(EngineSetupProfile::TextOrUnknown(SString("Xeon")), SString("Xeon"));
}

TEST(EngineSetupProfileTest, WithoutWrapperTakesOnlyMachineAndClock) {
    // The clock names game mode 1, yet gameMode1 stays false below: the mode is noted only
    // together with a wrapper.
    const EngineSetupProfile profile(nullptr, {60000, 0, 0, 1});
    EXPECT_GT(profile.physicalMemoryKB, 0u);
    EXPECT_EQ(profile.engineHashKB, 0u);
    EXPECT_FALSE(profile.hasBook);
    EXPECT_FALSE(profile.gameMode1);
    EXPECT_FALSE(!profile.processorName);
    EXPECT_FALSE(!profile.systemText);
    // The memory is that of the machine running the test, so the expected hash is computed from
    // it, not written down.
    EXPECT_EQ(profile.hash.a, EngineSetupProfile::RecommendHash(profile.physicalMemoryKB).a);
}

// The book counts only when the wrapper plays from it and has one; the game mode is noted
// when it is mode 1.
TEST(EngineSetupProfileTest, TheWrappersBookCountsOnlyWhenSwitchedOnAndPresent) {
    OpeningsBook book;
    const struct {
        const char* name;
        bool bookSwitch;
        OpeningsBook* book;
        std::int32_t gameMode;
        bool hasBook;
        bool gameMode1;
    } cases[] = {
        {"OnWithABook", true, &book, 1, true, true},
        {"OnWithoutABook", true, nullptr, 2, false, false},
        {"OffWithABook", false, &book, 0, false, false},
    };
    for (const auto& c : cases) {
        EngineWrapper wrapper;
        wrapper.bookSwitch = c.bookSwitch;
        wrapper.bookAfterSetUp = c.bookSwitch;
        wrapper.book = c.book;
        wrapper.lastBookPly = 14;
        const EngineSetupProfile profile(&wrapper, {60000, 0, 0, c.gameMode});
        EXPECT_EQ(profile.hasBook, c.hasBook) << c.name;
        EXPECT_EQ(profile.gameMode1, c.gameMode1) << c.name;
        EXPECT_EQ(profile.wrapperBookSwitch, c.bookSwitch) << c.name;
        EXPECT_EQ(profile.wrapperBookAfterSetUp, c.bookSwitch) << c.name;
        EXPECT_EQ(profile.wrapperBookPly, 14) << c.name;
        // The book outlives this round's wrapper, which is destroyed next and must not end with
        // the book still linked.
        wrapper.book = nullptr;
    }
}

} // namespace
