// The tactical exercises: the targets of each kind as a table of small positions, and the set
// handing out only positions with targets until it is used up.
#include "app/playwindow/quarnwin/tacticalexercises.h"

#include "app/chess/position.h"
#include "app/chess/setupposition.h"
#include "app/playwindow/quarnwin/tests/quarnwintesthelpers.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// Square number of a text like "e4".
constexpr int Sq(const char* text) {
    // Files count in eights and ranks in ones, so a1 is 0, a8 is 7 and b1 is 8; "e4" gives 4 * 8 +
    // 3 = 35.
    return (text[0] - 'a') * 8 + (text[1] - '1');
}

struct TargetCase {
    const char* name;
    const char* fen;
    int kind;
    // The expected set of squares; 0 means the position has no target of this kind.
    std::uint64_t targets;
};

// GoogleTest prints a failing case through this, by name instead of as raw bytes.
std::ostream& operator<<(std::ostream& out, const TargetCase& c) {
    return out << c.name;
}

class ExerciseTargets : public testing::TestWithParam<TargetCase> {};

TEST_P(ExerciseTargets, AreTheSquaresOfTheKind) {
    SetupPosition setup(SString(GetParam().fen), kFenPieceLetters);
    // EXPECT goes on after a mismatch; an ASSERT would return here and skip Free.
    EXPECT_EQ(TacticalExercises::Targets(*setup.position, GetParam().kind), GetParam().targets);
    setup.Free();
}

// The names become part of the test names, so they must be unique and hold only letters, digits or
// underscores. A check's target is the square the piece moves to (a8, not the king's e8), a
// defence's the attacked piece's own square.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ExerciseTargets,
    testing::Values(TargetCase{"PawnTakesPawn",
                               "rnbqkbnr/ppp1pppp/8/3p4/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 2",
                               TacticalExercises::kCaptures, Bits({Sq("d5")})},
                    TargetCase{"RookChecksFromTheBackRank", "4k3/8/8/8/8/8/8/R3K3 w - - 0 1",
                               TacticalExercises::kChecks, Bits({Sq("a8")})},
                    TargetCase{"BishopAttacksTheKnight", "4k3/8/8/8/8/8/2b5/3N1K2 w - - 0 1",
                               TacticalExercises::kDefence, Bits({Sq("d1")})},
                    TargetCase{"NothingToCapture", "4k3/8/8/8/8/8/2b5/3N1K2 w - - 0 1",
                               TacticalExercises::kCaptures, 0},
                    TargetCase{"InCheckNoDefenceExercise", "4k3/8/8/8/8/8/8/r3K3 w - - 0 1",
                               TacticalExercises::kDefence, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TacticalExerciseSet, HandsOutPositionsWithTargetsUntilUsedUp) {
    for (int kind :
         {TacticalExercises::kCaptures, TacticalExercises::kChecks, TacticalExercises::kDefence}) {
        TacticalExercises set;
        int count = 0;
        std::unique_ptr<Position> position;
        std::uint64_t targets = 0;
        while (set.Next(kind, position, targets)) {
            // Stops the test before the position is dereferenced below.
            ASSERT_NE(position, nullptr);
            EXPECT_NE(targets, 0u);
            EXPECT_EQ(TacticalExercises::Targets(*position, kind), targets);
            ++count;
        }
        EXPECT_GT(count, 0) << kind;
        // Not an equality, as positions without a target of this kind are passed over.
        EXPECT_LE(count, TacticalExercises::Count());
        // The loop has used the set up, so the next call succeeds only if this makes the positions
        // available again.
        set.Restart();
        EXPECT_TRUE(set.Next(kind, position, targets));
    }
}

} // namespace
