/*
 * Checks the part of a result that does not depend on stored engine records: turning engine lines
 * into the program's moves, judging single moves, and copying or clearing the best move, ponder
 * move, time and root position. Lines are built from four-letter texts, converted against the root
 * position and compared as texts again. Conversion plays the moves one after another and stops at
 * the first that is not legal, so the root position and the moves before decide what is kept.
 * Passes and sub-variations follow their own rules, tested separately.
 */
#include "app/engines/thinkresult.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ChessEngine64;

namespace {

// Squares are numbered file * 8 + rank: a1 = 0, a2 = 1, b1 = 8, e2 = 33.
constexpr std::uint8_t Sq(char file, char rank) {
    return static_cast<std::uint8_t>((file - 'a') * 8 + (rank - '1'));
}

EngMove EngineMoveOf(const char* text) {
    EngMove move;
    // Looking at the first character is enough, as no square starts with a dash. The move then
    // keeps its default squares, which are equal, and that is how a pass is told from a real move.
    if (text[0] == '-')
        return move; // a pass: from = to = 0
    move.from = Sq(text[0], text[1]);
    move.to = Sq(text[2], text[3]);
    return move;
}

// Evaluation and depth keep their defaults; tests that need them set them afterwards.
EngMainlineInfo PlainLine(const std::vector<const char*>& moves) {
    EngMainlineInfo line;
    for (const char* text : moves)
        line.line.moves.push_back(EngineMoveOf(text));
    return line;
}

// The long texts "e2e4" of the line's moves, "--" for a pass.
std::vector<std::string> Texts(const EvaluatedVariation& variation) {
    std::vector<std::string> texts;
    for (const Move& move : variation.moves) {
        // Any move that keeps its square is shown as a pass, so this helper cannot show a Chess960
        // castling whose king stays where it is.
        if (move.from == move.to) {
            texts.push_back("--");
            continue;
        }
        texts.push_back(
            {static_cast<char>('a' + move.from / 8), static_cast<char>('1' + move.from % 8),
             static_cast<char>('a' + move.to / 8), static_cast<char>('1' + move.to % 8)});
    }
    return texts;
}

struct ValidityCase {
    const char* name;
    int variant;
    const char* move;
    bool valid;
};

class ThinkResultMoveValidity : public ::testing::TestWithParam<ValidityCase> {};

TEST_P(ThinkResultMoveValidity, KingKeepingItsSquareIsCastlingOnlyInChess960) {
    const ValidityCase& c = GetParam();
    // CreatePosition hands over a raw pointer, which the smart pointer owns. It is declared before
    // the result and so outlives it.
    std::unique_ptr<Position> position(CreatePosition(c.variant));
    ThinkResult result;
    result.SetPosition(*position);
    EngMove move;
    move.from = Sq(c.move[0], c.move[1]);
    move.to = Sq(c.move[2], c.move[3]);
    EXPECT_EQ(result.IsValidEngineMove(move), c.valid);
}

// g1 and c8 are squares where a king stands after castling, so a move from such a square to itself
// can mean castling in Chess960. e1 is not one of them, and in classical chess g1g1 is refused
// too. The last argument names the cases in the test output.
INSTANTIATE_TEST_SUITE_P(
    Cases, ThinkResultMoveValidity,
    ::testing::Values(ValidityCase{"Chess960G1G1", Variant::kChess960, "g1g1", true},
                      ValidityCase{"Chess960C8C8", Variant::kChess960, "c8c8", true},
                      ValidityCase{"Chess960E1E1", Variant::kChess960, "e1e1", false},
                      ValidityCase{"ClassicalG1G1", Variant::kClassical, "g1g1", false},
                      ValidityCase{"ClassicalE2E4", Variant::kClassical, "e2e4", true}),
    [](const auto& info) { return std::string(info.param.name); });

struct LineCase {
    const char* name;
    std::vector<const char*> moves;
    bool acceptNull;
    std::vector<std::string> expected;
};

class ThinkResultPlainLines : public ::testing::TestWithParam<LineCase> {};

// An illegal move cuts the line without making the conversion fail, so the caller gets the legal
// beginning, which may be empty.
TEST_P(ThinkResultPlainLines, KeepLegalMovesUpToTheFirstIllegalOne) {
    const LineCase& c = GetParam();
    ThinkResult result;
    const EvaluatedVariation variation =
        result.ToEvaluatedVariation(PlainLine(c.moves), c.acceptNull);
    EXPECT_EQ(Texts(variation), c.expected);
}

// In the third case e4e5 is blocked by the pawn that just came to e5, and g8f6 is lost with it
// although it would be playable. When a pass is accepted the turn goes back to White, so d2d4 is
// legal after it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ThinkResultPlainLines,
    ::testing::Values(
        LineCase{"Legal", {"e2e4", "e7e5", "g1f3"}, false, {"e2e4", "e7e5", "g1f3"}},
        LineCase{"IllegalFirstMoveGivesEmptyLine", {"e2e5", "e7e5"}, false, {}},
        LineCase{
            "StopsAtFirstIllegalMove", {"e2e4", "e7e5", "e4e5", "g8f6"}, false, {"e2e4", "e7e5"}},
        LineCase{"PassRefused", {"e2e4", "--", "d2d4"}, false, {"e2e4"}},
        LineCase{"PassAccepted", {"e2e4", "--", "d2d4"}, true, {"e2e4", "--", "d2d4"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ThinkResultLines, PassIsRefusedWhenTheSideToMoveIsInCheck) {
    // 1.e4 f5 2.Qh5+ and Black passes: not allowed in check.
    const EvaluatedVariation variation =
        ThinkResult().ToEvaluatedVariation(PlainLine({"e2e4", "f7f5", "d1h5", "--"}), true);
    // Passes are accepted in this call, so it is the check alone that ends the line: f7f5 opened
    // the diagonal from h5 to the king on e8.
    EXPECT_EQ(Texts(variation), (std::vector<std::string>{"e2e4", "f7f5", "d1h5"}));
}

TEST(ThinkResultLines, LinesStartFromTheRootPositionAfterItsMoves) {
    ThinkResult result;
    Move e4(Sq('e', '2'), Sq('e', '4'), 0);
    result.DoMove(e4);
    EXPECT_EQ(Texts(result.ToEvaluatedVariation(PlainLine({"e7e5", "g1f3"}), false)),
              (std::vector<std::string>{"e7e5", "g1f3"}));
    // After 1.e4 Black is to move and e2 is empty, so a line meant for the starting position gives
    // nothing.
    EXPECT_TRUE(result.ToEvaluatedVariation(PlainLine({"e2e4"}), false).moves.empty());
}

TEST(ThinkResultLines, LineCarriesItsEvaluationAtItsDepth) {
    EngMainlineInfo line = PlainLine({"e2e4"});
    line.eval.value = 3;
    line.eval.flags = kEvalMate;
    line.depth.depth = 12;
    const EvaluatedVariation variation = ThinkResult().ToEvaluatedVariation(line, false);
    // Kind 1 stands for a mate score. White is to move, so the 3 keeps its sign, and the depth is
    // taken from the line's own depth record.
    EXPECT_EQ(variation.score.kind, 1);
    EXPECT_EQ(variation.score.value, 3);
    EXPECT_EQ(variation.score.depth, 12);
}

struct ExtendedMove {
    const char* move;
    std::int32_t flags;
};

EngMainlineInfoEx ExtendedLine(const std::vector<ExtendedMove>& moves) {
    EngMainlineInfoEx line;
    for (const ExtendedMove& m : moves)
        line.line.moves.push_back(EngMoveEx{EngineMoveOf(m.move), m.flags});
    return line;
}

// The flag word carries the sub-variation marks: 0x100 on the first move of one and 0x200 on the
// last, so 0x300 is a sub-variation of a single move.
TEST(ThinkResultLines, ExtendedLineLeavesSubVariationsOut) {
    // Nc3 is a one-move sub-variation in place of Nf3.
    const EvaluatedVariation flat = ThinkResult().ToEvaluatedVariation(
        ExtendedLine({{"e2e4", 0}, {"e7e5", 0}, {"g1f3", 0}, {"b1c3", 0x300}, {"b8c6", 0}}), false);
    EXPECT_EQ(Texts(flat), (std::vector<std::string>{"e2e4", "e7e5", "g1f3", "b8c6"}));

    // A longer sub-variation that would replace the first move; the moves after it count.
    const EvaluatedVariation skipped = ThinkResult().ToEvaluatedVariation(
        ExtendedLine({{"e2e4", 0}, {"d2d4", 0x100}, {"d7d5", 0x200}, {"e7e5", 0}}), false);
    // d2d4 opens the sub-variation and d7d5 closes it, so both are left out, and e7e5 is then
    // tried as the answer to e2e4.
    EXPECT_EQ(Texts(skipped), (std::vector<std::string>{"e2e4", "e7e5"}));
}

TEST(ThinkResultLines, MarkBitComesOnlyFromTheExtendedFlagWord) {
    const EvaluatedVariation marked =
        ThinkResult().ToEvaluatedVariation(ExtendedLine({{"e2e4", 1}, {"e7e5", 2}}), false);
    ASSERT_EQ(marked.moves.size(), 2u);
    // Only the lowest bit of the flag word becomes the mark: 1 sets it, while 2 leaves it clear.
    EXPECT_EQ(marked.moves[0].marker & 1, 1);
    EXPECT_EQ(marked.moves[1].marker & 1, 0);
}

TEST(ThinkResultMoves, ClearMovesForgetsBestPonderAndTime) {
    ThinkResult result;
    result.bestMove = Move(Sq('e', '2'), Sq('e', '4'), 0);
    result.ponderMove = Move(Sq('e', '7'), Sq('e', '5'), 0);
    result.time = 250;
    // The copy is made before the clear and must keep its own moves and time afterwards.
    ThinkResult copy(result);
    result.ClearMoves();
    EXPECT_TRUE(result.bestMove.IsNull());
    EXPECT_TRUE(result.ponderMove.IsNull());
    EXPECT_EQ(result.time, 0);
    EXPECT_EQ(copy.bestMove, Move(Sq('e', '2'), Sq('e', '4'), 0));
    EXPECT_EQ(copy.time, 250);
}

// An assignment and a copy take the moves, the time and the root position with its moves.
TEST(ThinkResultMoves, AssignmentTakesMovesTimeAndTheRootPosition) {
    ThinkResult searched;
    searched.DoMove(Move(Sq('e', '2'), Sq('e', '4'), 0));
    searched.bestMove = Move(Sq('e', '7'), Sq('e', '5'), 0);
    searched.ponderMove = Move(Sq('g', '1'), Sq('f', '3'), 0);
    searched.time = 125;
    ThinkResult assigned;
    assigned = searched;
    ThinkResult copied;
    copied.CopyFrom(searched);
    // Assignment and CopyFrom have to give the same outcome, so both results go through the same
    // checks.
    for (const ThinkResult* result : {&assigned, &copied}) {
        EXPECT_EQ(result->bestMove, Move(Sq('e', '7'), Sq('e', '5'), 0));
        EXPECT_EQ(result->ponderMove, Move(Sq('g', '1'), Sq('f', '3'), 0));
        EXPECT_EQ(result->time, 125);
        Move reply;
        // Matching moves and time would not prove that the position came along. That e7e5 is legal
        // and e2e4 is not can hold only if the root stands after 1.e4.
        EXPECT_TRUE(ThinkResult::ConvertEngineMove(result->GetRootPosition(), EngineMoveOf("e7e5"),
                                                   false, reply))
            << "Black is to move after 1.e4";
        EXPECT_FALSE(ThinkResult::ConvertEngineMove(result->GetRootPosition(), EngineMoveOf("e2e4"),
                                                    false, reply));
    }
    ThinkResult& same = assigned;
    // The reference makes this a self-assignment, which must not lose the contents.
    assigned = same;
    EXPECT_EQ(assigned.time, 125);
}

// A result of no engine kind answers no move and no line.
TEST(ThinkResultMoves, APlainResultAnswersNoMoveAndNoLine) {
    ThinkResult result;
    // The outputs are filled beforehand on purpose: a failing call must clear them, so a caller
    // that ignores the return value does not go on with an old move.
    Move move(Sq('e', '2'), Sq('e', '4'), 0);
    EXPECT_FALSE(result.GetBestMove(move));
    EXPECT_TRUE(move.IsNull());
    EXPECT_FALSE(result.HasBestMove());
    move = Move(Sq('e', '2'), Sq('e', '4'), 0);
    EXPECT_FALSE(result.GetListMove(0, move));
    EXPECT_TRUE(move.IsNull());
    EvaluatedVariation line;
    line.moves.push_back(Move(Sq('e', '2'), Sq('e', '4'), 0));
    EXPECT_FALSE(result.GetRefutationLine(line));
    EXPECT_TRUE(line.moves.empty());
    line.moves.push_back(Move(Sq('e', '2'), Sq('e', '4'), 0));
    // GetMainLine also resets the ponder move when there is no line, so one from an earlier search
    // cannot remain.
    result.ponderMove = Move(Sq('e', '7'), Sq('e', '5'), 0);
    EXPECT_FALSE(result.GetMainLine(line));
    EXPECT_TRUE(line.moves.empty());
    EXPECT_TRUE(result.ponderMove.IsNull());
}

// An extended line stops at its first illegal move as a plain line does, mark bit or not.
TEST(ThinkResultLines, ExtendedLineStopsAtItsFirstIllegalMove) {
    const EvaluatedVariation stopped = ThinkResult().ToEvaluatedVariation(
        ExtendedLine({{"e2e4", 0}, {"e7e5", 1}, {"e4e5", 1}, {"g8f6", 0}}), false);
    // The pawn on e4 is blocked by the one on e5. The mark bit on e4e5 has no say in legality, so
    // the line ends there and g8f6 is dropped.
    EXPECT_EQ(Texts(stopped), (std::vector<std::string>{"e2e4", "e7e5"}));
    EXPECT_TRUE(
        ThinkResult().ToEvaluatedVariation(ExtendedLine({{"e2e5", 0}}), false).moves.empty());
}

} // namespace
