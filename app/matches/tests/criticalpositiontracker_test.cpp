// What an engine game records beside its moves: the critical position near the game's start,
// and the result comment of an engine that forfeits, for either side.
#include "app/chess/evalscore.h"
#include "app/matches/enginegamerunner.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The value is narrowed to 16 bits, so keep test scores within that range.
EvalScore Centipawns(int value) {
    EvalScore score;
    score.kind = 0;
    score.value = static_cast<std::int16_t>(value);
    return score;
}

// Both plies count from the same game: with swingPly 2 the later swing falls on ply 17, with 3 on
// ply 18.
struct EarlySwingCase {
    const char* name;
    int swingPly; // the ply of the first swing of 50
    int mark;     // what the larger swing 15 plies later marks
};

class CriticalPositionEarlySwing : public ::testing::TestWithParam<EarlySwingCase> {};

// For swingPly 2 the feeds are ply 1 at 10, ply 2 at 60, ply 16 at 60 and ply 17 at -30. The
// swings are 50, 0 and 90, so the last one takes over as the critical ply.
TEST_P(CriticalPositionEarlySwing, IsMarkedOnlyPastTheSecondPly) {
    const EarlySwingCase& c = GetParam();
    CriticalPositionTracker tracker;
    tracker.Reset();
    tracker.Feed(c.swingPly - 1, Centipawns(10), 8);
    tracker.Feed(c.swingPly, Centipawns(60), 8);
    // An assertion that ends the test, because the later checks mean nothing unless the first
    // swing was recorded.
    ASSERT_EQ(tracker.GetCriticalPly(), c.swingPly);
    // Repeats the score of 60, so the drop to -30 is a swing of 90 between neighbouring plies.
    tracker.Feed(c.swingPly + 14, Centipawns(60), 8);
    // Only the returned mark differs between the cases, -1 after a first swing at ply 2 and 1
    // after one at ply 3; the critical ply moves on in both.
    EXPECT_EQ(tracker.Feed(c.swingPly + 15, Centipawns(-30), 8), c.mark);
    EXPECT_EQ(tracker.GetCriticalPly(), c.swingPly + 15);
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Plies, CriticalPositionEarlySwing,
                         ::testing::Values(EarlySwingCase{"SwingAtPlyTwo", 2, -1},
                                           EarlySwingCase{"SwingAtPlyThree", 3, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ForfeitCase {
    const char* name;
    EngineGameRunner::MoveWait why;
    bool blackLoses;
    const char* move;
    const char* text;
};

class ForfeitComment : public ::testing::TestWithParam<ForfeitCase> {};

TEST_P(ForfeitComment, NamesTheSideAndTheReason) {
    const ForfeitCase& c = GetParam();
    // Wrapping the text in std::string makes the comparison go by content, not by pointer.
    EXPECT_EQ(
        std::string(EngineGameRunner::ForfeitText(c.why, c.blackLoses, SString(c.move)).GetStr()),
        c.text);
}

using Wait = EngineGameRunner::MoveWait;

// Illegal and Unreadable share one wording; the move follows after a colon, and an empty move
// drops the colon too.
INSTANTIATE_TEST_SUITE_P(
    Reasons, ForfeitComment,
    ::testing::Values(
        ForfeitCase{"WhiteOnTime", Wait::TimedOut, false, "", "White loses on time"},
        ForfeitCase{"BlackOnTime", Wait::TimedOut, true, "", "Black loses on time"},
        ForfeitCase{"WhiteDisconnects", Wait::Disconnected, false, "", "White disconnects"},
        ForfeitCase{"BlackDisconnects", Wait::Disconnected, true, "", "Black disconnects"},
        ForfeitCase{"WhiteIllegalMove", Wait::Illegal, false, "e1e4",
                    "White makes an illegal move: e1e4"},
        ForfeitCase{"BlackIllegalMove", Wait::Illegal, true, "e8e5",
                    "Black makes an illegal move: e8e5"},
        ForfeitCase{"OneLetterAnswer", Wait::Unreadable, true, "x",
                    "Black makes an illegal move: x"},
        ForfeitCase{"NoMoveRead", Wait::Unreadable, false, "", "White makes an illegal move"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
