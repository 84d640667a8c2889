// The result rules of a played game on their own: a result from the program's side for either
// colour it plays, a set result kept, a verdict on the rules and on the material in mirrored
// positions, and a new game's header made a game record that keeps its result.
#include "app/play/results/playresultrules.h"

#include "app/chess/gamecursor.h"
#include "app/chess/gameenddetector.h"
#include "app/chess/gameheader.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/chess/tests/chesstesthelpers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using GameDocument::PlayResultRules;

// Repeated here because the class keeps its colour numbers private.
constexpr int kWhite = 0;
constexpr int kBlack = 1;
constexpr int kUnknown = PlayResultRules::kColourUnknown;

// One call of ResultAfter with its expected answer; the name becomes the test's suffix and may
// hold only letters and digits.
struct AfterCase {
    const char* name;
    int current;
    int code;
    int programColour;
    int expected;
};

class ResultAfterTest : public ::testing::TestWithParam<AfterCase> {};

TEST_P(ResultAfterTest, TakesTheCodeAsTheHeaderOrTheProgramSeesIt) {
    const AfterCase& c = GetParam();
    EXPECT_EQ(PlayResultRules::ResultAfter(c.current, c.code, c.programColour), c.expected);
}

// Codes 0 to 2 are taken whatever the program's colour, and 256 to 259 are tried with both
// colours. Codes 4, -1, 255 and 260 lie just outside the two ranges and must leave the game open.
// The last three cases start from a set result, which no later code may change.
INSTANTIATE_TEST_SUITE_P(
    Codes, ResultAfterTest,
    ::testing::Values(AfterCase{"BlackWonAsItIs", 3, 0, kWhite, 0},
                      AfterCase{"DrawAsItIs", 3, 1, kUnknown, 1},
                      AfterCase{"WhiteWonAsItIs", 3, 2, kBlack, 2},
                      AfterCase{"ProgramWinsAsWhite", 3, 256, kWhite, 2},
                      AfterCase{"ProgramWinsAsBlack", 3, 256, kBlack, 0},
                      AfterCase{"ProgramWinsTooAsWhite", 3, 258, kWhite, 2},
                      AfterCase{"ProgramWinsTooAsBlack", 3, 258, kBlack, 0},
                      AfterCase{"ProgramLosesAsWhite", 3, 257, kWhite, 0},
                      AfterCase{"ProgramLosesAsBlack", 3, 257, kBlack, 2},
                      AfterCase{"ProgramLosesTooAsWhite", 3, 259, kWhite, 0},
                      AfterCase{"ProgramLosesTooAsBlack", 3, 259, kBlack, 2},
                      AfterCase{"ProgramWinsWithoutColour", 3, 256, kUnknown, 3},
                      AfterCase{"ProgramLosesWithoutColour", 3, 257, kUnknown, 3},
                      AfterCase{"OtherCodeLeavesNoResult", 3, 4, kWhite, 3},
                      AfterCase{"CodeBelowTheResults", 3, -1, kWhite, 3},
                      AfterCase{"CodeBetweenTheRanges", 3, 255, kWhite, 3},
                      AfterCase{"CodeAboveTheRanges", 3, 260, kWhite, 3},
                      AfterCase{"MinusOneReadsAsNoResult", -1, 2, kWhite, 2},
                      AfterCase{"MinusOneStaysNoResult", -1, 256, kUnknown, 3},
                      AfterCase{"AWinIsKeptAgainstADraw", 2, 1, kWhite, 2},
                      AfterCase{"ALossIsKeptAgainstAWin", 0, 256, kWhite, 0},
                      AfterCase{"ADrawIsKeptAgainstALoss", 1, 257, kBlack, 1}),
    [](const ::testing::TestParamInfo<AfterCase>& info) { return info.param.name; });

// One position judged in two ways: rules is the expected adjudication for the suggestion, verdict
// the expected judgement by mate, stalemate and material. The variant is 0 for chess and 1 for
// giveaway chess.
struct PositionCase {
    const char* name;
    int variant;
    const char* fen;
    int suggestion;
    int rules;
    int verdict;
};

class PositionRulesTest : public ::testing::TestWithParam<PositionCase> {};

// Running both functions on the same position shows where they part: the adjudication asks whether
// the winner can mate, the verdict only how much material there is.
TEST_P(PositionRulesTest, DecidesByTheMovesLeftAndTheMaterial) {
    const PositionCase& c = GetParam();
    const auto position =
        chesstest::PositionFromFen(c.variant, c.fen, kFenPieceLetters, chesstest::ChessRights);
    EXPECT_EQ(PlayResultRules::RulesResult(*position, c.suggestion), c.rules);
    EXPECT_EQ(PlayResultRules::PositionVerdict(*position), c.verdict);
}

// Most cases come in pairs with the colours swapped, to catch a mistake in one side's sign. A lone
// knight draws on the rules but wins on the verdict, as its material is beyond the limit. In the
// mated, stalemated and blocked cases the suggestion names the wrong side or a win where none is
// due, so following it would fail.
INSTANTIATE_TEST_SUITE_P(
    Mirrored, PositionRulesTest,
    ::testing::Values(
        PositionCase{"WhiteQueenUp", 0, "4k3/8/8/8/8/8/8/3QK3 w - - 0 1", 2, 2, 2},
        PositionCase{"BlackQueenUp", 0, "3qk3/8/8/8/8/8/8/4K3 b - - 0 1", 0, 0, 0},
        PositionCase{"WhiteKnightCannotMate", 0, "4k3/8/8/8/8/8/8/3NK3 w - - 0 1", 2, 1, 2},
        PositionCase{"BlackKnightCannotMate", 0, "3nk3/8/8/8/8/8/8/4K3 b - - 0 1", 0, 1, 0},
        PositionCase{"SuggestionOutsideGoesAgainstWhiteToMove", 0, "3qk3/8/8/8/8/8/8/4K3 w - - 0 1",
                     3, 0, 0},
        PositionCase{"SuggestionOutsideGoesAgainstBlackToMove", 0, "4k3/8/8/8/8/8/8/3QK3 b - - 0 1",
                     3, 2, 2},
        PositionCase{"BlackMated", 0, "7k/6Q1/6K1/8/8/8/8/8 b - - 0 1", 0, 2, 2},
        PositionCase{"WhiteMated", 0, "8/8/8/8/8/6k1/6q1/7K w - - 0 1", 2, 0, 0},
        PositionCase{"BlackStalemated", 0, "7k/5Q2/6K1/8/8/8/8/8 b - - 0 1", 0, 1, 1},
        PositionCase{"WhiteStalemated", 0, "8/8/8/8/8/6k1/5q2/7K w - - 0 1", 2, 1, 1},
        PositionCase{"GiveawayWhiteBlockedWins", 1, "8/8/8/8/8/p7/P7/8 w - - 0 1", 0, 2, 2},
        PositionCase{"GiveawayBlackBlockedWins", 1, "8/8/8/8/8/p7/P7/8 b - - 0 1", 2, 0, 0}),
    [](const ::testing::TestParamInfo<PositionCase>& info) { return info.param.name; });

// Each material setting is judged with either side to move, because the balance changes its sign
// with the mover while the verdict must not.
TEST(PlayResultRulesTest, APawnUpIsBeyondTheLimitAndEqualMaterialIsNot) {
    // A pawn counts 100, beyond the limit of 80, whichever side is to move.
    struct Case {
        const char* fen;
        int verdict;
    };
    for (const Case& c : {Case{"4k3/4p3/8/8/8/8/4P3/4K3 w - - 0 1", PlayResultRules::kDraw},
                          Case{"4k3/4p3/8/8/8/8/4P3/4K3 b - - 0 1", PlayResultRules::kDraw},
                          Case{"4k3/8/8/8/8/8/4P3/4K3 w - - 0 1", PlayResultRules::kWhiteWon},
                          Case{"4k3/8/8/8/8/8/4P3/4K3 b - - 0 1", PlayResultRules::kWhiteWon},
                          Case{"4k3/4p3/8/8/8/8/8/4K3 w - - 0 1", PlayResultRules::kBlackWon},
                          Case{"4k3/4p3/8/8/8/8/8/4K3 b - - 0 1", PlayResultRules::kBlackWon}}) {
        const auto position =
            chesstest::PositionFromFen(0, c.fen, kFenPieceLetters, chesstest::ChessRights);
        // The absolute value is compared since the sign depends on the side to move. It also pins
        // the pawn at 100, so the verdicts below really test the limit of 80.
        EXPECT_EQ(std::abs(MaterialBalance(*position)),
                  c.verdict == PlayResultRules::kDraw ? 0 : 100)
            << c.fen;
        EXPECT_EQ(PlayResultRules::PositionVerdict(*position), c.verdict) << c.fen;
    }
}

// The expected results stand side by side for the two movers; they differ only where the code
// speaks of the side to move, as mate does.
struct EndCodeCase {
    const char* name;
    int code;
    int withWhiteToMove;
    int withBlackToMove;
};

class EndCodeResultTest : public ::testing::TestWithParam<EndCodeCase> {};

TEST_P(EndCodeResultTest, EachEndCodeGivesItsResultForEitherSideToMove) {
    const EndCodeCase& c = GetParam();
    EXPECT_EQ(PlayResultRules::ResultOfEndCode(c.code, false), c.withWhiteToMove);
    EXPECT_EQ(PlayResultRules::ResultOfEndCode(c.code, true), c.withBlackToMove);
}

// Mate gives 0 with White to move and 2 with Black to move, while the variant wins name their
// winner and ignore the mover. Code 7 is the upper edge of the draws, and 10 lies beyond the known
// codes and must decide nothing.
INSTANTIATE_TEST_SUITE_P(
    Codes, EndCodeResultTest,
    ::testing::Values(EndCodeCase{"GoesOn", GameEndDetector::kGoesOn, 3, 3},
                      EndCodeCase{"Mate", GameEndDetector::kMate, 0, 2},
                      EndCodeCase{"Stalemate", GameEndDetector::kStalemate, 1, 1},
                      EndCodeCase{"PlyLimit", GameEndDetector::kPlyLimit, 1, 1},
                      EndCodeCase{"LastDrawCode", 7, 1, 1},
                      EndCodeCase{"WhiteWinsByVariant", GameEndDetector::kWhiteWinsByVariant, 2, 2},
                      EndCodeCase{"BlackWinsByVariant", GameEndDetector::kBlackWinsByVariant, 0, 0},
                      EndCodeCase{"NoDecision", 10, 3, 3}),
    [](const ::testing::TestParamInfo<EndCodeCase>& info) { return info.param.name; });

// Covers an empty main line first, then a line whose one move changes the verdict, with the cursor
// put back to the start.
TEST(PlayResultRulesTest, TheMainLinesLastPositionIsJudgedFromTheStart) {
    RZGame game;
    GameCursor cursor(&game);
    cursor.SetStartPosition(*chesstest::SetupFromFen("4k3/8/8/8/8/8/3n4/4K3 w - - 0 1"));
    EXPECT_EQ(PlayResultRules::MainLineVerdict(cursor, game), PlayResultRules::kBlackWon)
        << "Black a knight up before any move";
    // The king takes the knight on d2, which leaves two bare kings and a balance of 0. A return of
    // 0 means the move was accepted; without it the verdict below would still be that of the
    // setup.
    ASSERT_EQ(cursor.AddMove(Move(chesstest::Square("e1"), chesstest::Square("d2"), 0),
                             GameCursor::kModeOverwrite),
              0);
    // Moves the cursor away from the line's end, so a verdict taken from the cursor's current
    // position would still see the knight and report a win for Black.
    cursor.GotoPly(0);
    EXPECT_EQ(PlayResultRules::MainLineVerdict(cursor, game), PlayResultRules::kDraw)
        << "the capture on the main line counts wherever the cursor stands";
}

// A stalemating last move judges the position after it, with the stalemated side to move;
// nothing past the line's end is played.
TEST(PlayResultRulesTest, AStalemateOnTheMainLinesLastMoveIsADraw) {
    struct Case {
        const char* fen;
        const char* from;
        const char* to;
    };
    // The queen's move to f7 takes g8, g7 and h7 from the king on h8 without giving check; the
    // second case mirrors this for Black. The winning side is a queen up, so a draw proves that
    // the missing legal move is noticed before the material is counted.
    for (const Case& c : {Case{"7k/8/6K1/8/8/8/8/5Q2 w - - 0 1", "f1", "f7"},
                          Case{"8/8/8/8/5q2/6k1/8/7K b - - 0 1", "f4", "f2"}}) {
        RZGame game;
        GameCursor cursor(&game);
        cursor.SetStartPosition(*chesstest::SetupFromFen(c.fen));
        // Asserted, because a refused move would leave the line empty and the verdict would be
        // about the setup position.
        ASSERT_EQ(cursor.AddMove(Move(chesstest::Square(c.from), chesstest::Square(c.to), 0),
                                 GameCursor::kModeOverwrite),
                  0)
            << c.fen;
        EXPECT_EQ(PlayResultRules::MainLineVerdict(cursor, game), PlayResultRules::kDraw) << c.fen;
    }
}

// One rules object serves all three positions, so the detector created by the first call is also
// shown to give correct codes when it is reused.
TEST(PlayResultRulesTest, TheEndOfTheGameIsFoundInTheCursorsPosition) {
    RZGame game;
    GameCursor cursor(&game);
    PlayResultRules rules;
    EXPECT_EQ(rules.DetectEnd(cursor), GameEndDetector::kGoesOn);
    // The queen on g7 gives check and is guarded by its king. With the queen on f7 instead, below,
    // the king is not in check but has no move, which must give a different code.
    cursor.SetStartPosition(*chesstest::SetupFromFen("7k/6Q1/6K1/8/8/8/8/8 b - - 0 1"));
    EXPECT_EQ(rules.DetectEnd(cursor), GameEndDetector::kMate);
    cursor.SetStartPosition(*chesstest::SetupFromFen("7k/5Q2/6K1/8/8/8/8/8 b - - 0 1"));
    EXPECT_EQ(rules.DetectEnd(cursor), GameEndDetector::kStalemate);
}

// Follows one header through its change into a game record, then calls again to show that the
// second call has no effect.
TEST(PlayResultRulesTest, ANewGamesHeaderBecomesAGameRecordKeepingTheResult) {
    GameHeader fresh;
    // The test means something only if a fresh header is not yet a game record.
    ASSERT_NE(fresh.record.Kind(), HeaderRecord::KindGame);
    GameHeader& made = PlayResultRules::PlayedHeader(fresh, -1);
    // The same object comes back, not a copy, so callers may go on using either reference.
    EXPECT_EQ(&made, &fresh);
    EXPECT_EQ(fresh.record.Kind(), HeaderRecord::KindGame);
    EXPECT_EQ(fresh.GetResult(), PlayResultRules::kNoResult) << "-1 reads as no result";
    fresh.SetResult(PlayResultRules::kWhiteWon);
    // The passed result, a win for Black, must not overwrite the win for White already in the
    // record.
    PlayResultRules::PlayedHeader(fresh, PlayResultRules::kBlackWon);
    EXPECT_EQ(fresh.GetResult(), PlayResultRules::kWhiteWon) << "a game record stays as it is";
    // A second fresh header shows that a real result is stored as given, not just the -1 that is
    // translated.
    GameHeader drawn;
    PlayResultRules::PlayedHeader(drawn, PlayResultRules::kDraw);
    EXPECT_EQ(drawn.GetResult(), PlayResultRules::kDraw);
}

} // namespace
