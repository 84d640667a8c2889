// The shoot-out in time mode: the depths play no part, so a run is one pass of one game per
// participant, and the game count says so; a real stockfish run at a short blitz level.
#include "app/autoplay/shootout.h"
#include "app/autoplay/tests/autoplaytesthelpers.h"
#include "app/db/database/rzgdatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using autoplaytest::StockfishKernelTest;

struct CountCase {
    const char* name;
    bool depthMode;
    std::uint32_t from;
    std::uint32_t to;
    std::uint32_t games; // with two participants
};

class ShootOutGameCount : public StockfishKernelTest,
                          public ::testing::WithParamInterface<CountCase> {};

TEST_P(ShootOutGameCount, DepthsCountOnlyInDepthMode) {
    const CountCase& c = GetParam();
    ShootOutSettings settings;
    settings.participants.push_back(EngineRecord());
    settings.participants.push_back(EngineRecord());
    settings.depthMode = c.depthMode;
    settings.plyFrom = c.from;
    settings.plyTo = c.to;
    settings.skipEven = true;
    EXPECT_EQ(ShootOut::GameCount(settings), c.games);
}

INSTANTIATE_TEST_SUITE_P(Modes, ShootOutGameCount,
                         ::testing::Values(CountCase{"DepthThreeToNine", true, 3, 9, 8},
                                           CountCase{"DepthLastBelowFirst", true, 9, 3, 0},
                                           CountCase{"TimeThreeToNine", false, 3, 9, 2},
                                           CountCase{"TimeLastBelowFirst", false, 9, 3, 2}),
                         [](const ::testing::TestParamInfo<CountCase>& info) {
                             return info.param.name;
                         });

// Depths 3 to 9 would be four passes in depth mode; in time mode the one participant plays
// exactly one game, under the blitz level and never at a fixed depth.
TEST_F(StockfishKernelTest, TimeModePlaysOnePassWhateverTheDepths) {
    ASSERT_TRUE(UserPlays("e2e4 e7e5"));
    ShootOut shootOut(*kernel, &wrapper);
    ShootOutSettings& settings = shootOut.GetSettings();
    settings.participants.clear();
    settings.participants.push_back(EngineRecord());
    settings.depthMode = false;
    settings.plyFrom = 3;
    settings.plyTo = 9;
    settings.skipEven = true;
    settings.maxMoves = 2;
    settings.timeControlKind = 0;
    settings.blitz[0] = TimeControlPeriod{};
    settings.blitz[0].time = 2000; // 20 seconds for the game
    settings.blitz[0].kind = TimeControlPeriod::Blitz;
    settings.blitz[1] = TimeControlPeriod{};
    ASSERT_EQ(ShootOut::GameCount(settings), 1u);

    RzgDatabase database(dir.SPath("Shootout.rzh"), true, false);
    shootOut.Run(&database);
    EXPECT_EQ(database.GetGameCount(), 1);
    const std::vector<SString>& lines = shootOut.GetLogLines();
    const auto starts = [&](const char* prefix) {
        return std::count_if(lines.begin(), lines.end(), [&](const SString& line) {
            return std::string(line.GetStr()).rfind(prefix, 0) == 0;
        });
    };
    EXPECT_EQ(starts("----- Time = "), 1);
    EXPECT_EQ(starts("----- Ply = "), 0);
}

} // namespace
