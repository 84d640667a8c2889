// A server move's engine evaluation at the ends of what its word holds: a value on the score
// scale (±30000) is kept with the move, one beyond it is no evaluation.
#include "app/chess/gamecursor.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/rzgame.h"
#include "app/chess/tests/chesstesthelpers.h"
#include "app/game/kernel/gameaction.h"
#include "app/game/kernel/tests/kerneltesthelpers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <limits>

namespace gameactionextremes {

// Plays the moves in order at the cursor; a failure names the move that was refused.
void Play(GameCursor& cursor, std::initializer_list<const char*> moves) {
    for (const char* text : moves)
        ASSERT_EQ(cursor.AddMove(MoveOf(text), GameCursor::kModeOverwrite), 0) << text;
}

// One evaluation and whether the move should keep it; the name also becomes part of the test's
// name.
struct EvalCase {
    const char* name;
    std::int32_t eval;
    bool kept;
};

// Lets a failure report show the case by its name instead of its raw bytes.
std::ostream& operator<<(std::ostream& out, const EvalCase& c) {
    return out << c.name;
}

class ServerMoveEval : public ::testing::TestWithParam<EvalCase> {};

TEST_P(ServerMoveEval, IsKeptOnlyOnTheScoreScale) {
    RZGame served;
    GameCursor server(&served);
    Play(server, {"b2b4", "g8f6"});
    ServerMoveRecord record;
    // Squares count up the files: b is file 1 and the fourth rank is 3, so b4 is 1 * 8 + 3 = 11.
    record.from = 11; // b4
    record.to = 12;   // b5
    record.engineEval = GetParam().eval;
    GameAction::MakeServerMove(record).Apply(server);
    ASSERT_EQ(server.GetLineLength(), 3) << "the move is played whatever its evaluation";
    EXPECT_EQ(server.GetMove(2).GetAnnotations()->HasEngineEval(), GetParam().kept);
}

// Tests both limits and their outer neighbours. The lowest 32-bit number has no positive
// counterpart, so a range check that negates it would overflow. The names must stay unique and
// alphanumeric, as the test framework requires.
INSTANTIATE_TEST_SUITE_P(
    GameAction, ServerMoveEval,
    ::testing::Values(EvalCase{"Lowest", std::numeric_limits<std::int32_t>::min(), false},
                      EvalCase{"BelowTheScale", -30001, false}, EvalCase{"MatedNow", -30000, true},
                      EvalCase{"Pawn", 100, true}, EvalCase{"MateNow", 30000, true},
                      EvalCase{"AboveTheScale", 30001, false},
                      EvalCase{"Highest", std::numeric_limits<std::int32_t>::max(), false}),
    [](const ::testing::TestParamInfo<EvalCase>& info) { return std::string(info.param.name); });

} // namespace gameactionextremes
