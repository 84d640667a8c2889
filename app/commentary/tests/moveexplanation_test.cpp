// The move explanation's positions: after the move, after its line, and the game's position
// after some plies of its history.
#include "app/commentary/moveexplanation.h"
#include "app/commentary/tests/commentarytesthelpers.h"

#include <gtest/gtest.h>

#include <string>

using commentarytest::After;
using commentarytest::Moves;
using commentarytest::Start;
namespace {

// Takes all 64 squares as one text, so that EXPECT_EQ compares two boards at once. Side to move
// and the other fields are not compared.
std::string ExplainedSquares(const ChessPosition& position) {
    return std::string(reinterpret_cast<const char*>(position.board.squares), 64);
}

TEST(MoveExplanationTest, TheHistoryPositionHasThatManyPliesOfTheHistoryPlayed) {
    const auto gameStart = Start();
    const auto position = After(*gameStart, "e2e4 c7c5 g1f3");
    CommentaryText text;
    BoardMarks marks;
    MoveExplanation explanation(*position, Moves("d7d6").front(), text, marks);
    // Must run while gameStart and history are still unset: without them there is no history
    // position, and the result is null.
    EXPECT_EQ(explanation.HistoryPosition(1), nullptr);
    explanation.gameStart = gameStart.get();
    explanation.history = Moves("e2e4 c7c5 g1f3");
    struct Case {
        int plies;
        const char* played;
    };
    // The last case asks for 4 plies of a history of 3 and expects the board after those 3.
    for (const Case& c : {Case{0, ""}, Case{1, "e2e4"}, Case{2, "e2e4 c7c5"},
                          Case{3, "e2e4 c7c5 g1f3"}, Case{4, "e2e4 c7c5 g1f3"}}) {
        EXPECT_EQ(ExplainedSquares(*explanation.HistoryPosition(c.plies)),
                  ExplainedSquares(*After(*gameStart, c.played)))
            << c.plies;
    }
    // After() starts from the explained position, so d7d6 comes on top of the three plies.
    EXPECT_EQ(ExplainedSquares(*explanation.After()), ExplainedSquares(*After(*position, "d7d6")));
}

} // namespace
