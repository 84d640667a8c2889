// The engine-free rules of the move commentary: captures (pawn structure first), checks,
// double attacks, castling taken away, material won along a line, queens' safety and the
// quiet and losing moves by their distance from the best line.
#include "app/commentary/movecommentaryrules.h"
#include "app/commentary/tests/commentarytesthelpers.h"

#include <gtest/gtest.h>

#include <tuple>

using commentarytest::FromFen;
using commentarytest::Moves;
using commentarytest::Sq;

namespace {

struct RuleResult {
    CommentaryText text;
    BoardMarks marks;
    bool wrote = false;
};

using Rule = bool (*)(const MoveExplanation&);

RuleResult ApplyRule(Rule rule, const char* fen, const std::string& line, int distance = 0,
                     int lineScore = 0) {
    const auto position = FromFen(fen);
    RuleResult result;
    const std::vector<Move> moves = Moves(line);
    MoveExplanation e(*position, moves.front(), result.text, result.marks);
    e.line = moves;
    e.distance = distance;
    e.lineScore = lineScore;
    result.wrote = rule(e);
    return result;
}

TEST(MoveCommentaryRulesTest, PawnCapturesAreFirstExplainedByThePawnStructure) {
    // cxd5 gives White a new passed pawn on d5.
    const RuleResult pawn = ApplyRule(&MoveCommentaryRules::CaptureRule,
                                      "4k3/5ppp/8/3pp3/2P5/8/5PPP/4K3 w - - 0 1", "c4d5");
    ASSERT_TRUE(pawn.wrote);
    EXPECT_EQ(pawn.text.FirstNumber(), 62); // White, then the singular message
    const RuleResult piece =
        ApplyRule(&MoveCommentaryRules::CaptureRule, "4k3/8/8/3r4/8/8/8/3RK3 w - - 0 1", "d1d5");
    EXPECT_EQ(piece.text.FirstNumber(), 258);
    const RuleResult unequal =
        ApplyRule(&MoveCommentaryRules::CaptureRule, "4k3/8/8/3n4/8/8/8/3RK3 w - - 0 1", "d1d5");
    EXPECT_EQ(unequal.text.FirstNumber(), 259);
}

TEST(MoveCommentaryRulesTest, ChecksDoubleAttacksAndCastling) {
    const char* fork = "r3k3/8/8/8/8/8/8/4K1N1 w q - 0 1";
    EXPECT_EQ(ApplyRule(&MoveCommentaryRules::CheckingMoveRule, "4k3/8/8/8/8/8/8/3RK3 w - - 0 1",
                        "d1d8", 10)
                  .text.FirstNumber(),
              278);
    EXPECT_EQ(ApplyRule(&MoveCommentaryRules::CheckingMoveRule, "4k3/8/8/8/8/8/8/3RK3 w - - 0 1",
                        "d1d8", 40)
                  .text.FirstNumber(),
              279);
    const RuleResult doubled = ApplyRule(&MoveCommentaryRules::DoubleAttackRule,
                                         "4k3/8/8/8/2q5/8/8/2Q1K1R1 w - - 0 1", "g1g4");
    ASSERT_TRUE(doubled.wrote);
    EXPECT_EQ(doubled.text.FirstNumber(), 303);
    EXPECT_EQ(doubled.marks.squares.At(Sq("c4")), 3);
    const RuleResult castling =
        ApplyRule(&MoveCommentaryRules::CastlingPreventionRule, fork, "g1e2");
    EXPECT_FALSE(castling.wrote);
    const RuleResult stopped = ApplyRule(&MoveCommentaryRules::CastlingPreventionRule,
                                         "r3k3/8/8/8/8/8/8/4KB2 w q - 0 1", "f1a6");
    ASSERT_TRUE(stopped.wrote);
    EXPECT_TRUE(stopped.text.HasSentence(233));
}

TEST(MoveCommentaryRulesTest, MaterialWonAlongTheLine) {
    // Rxd5, a king move, Rxd8: a knight and a rook for nothing.
    const char* fen = "3r3k/8/8/3n4/8/8/8/3RK3 w - - 0 1";
    const RuleResult won =
        ApplyRule(&MoveCommentaryRules::MaterialRule, fen, "d1d5 h8g7 d5d8", 200, 600);
    ASSERT_TRUE(won.wrote);
    EXPECT_EQ(won.text.FirstNumber(), 50500);
    EXPECT_TRUE(won.text.GetParts().front().upperCase);
    // A line score the material does not explain: nothing.
    // Each capture is the piece's letter (of the interface language) and its square.
    const std::string captures = won.text.LiteralText().GetStr();
    EXPECT_NE(captures.find("d5 + "), std::string::npos) << captures;
    EXPECT_EQ(captures.substr(captures.size() - 2), "d8");
    EXPECT_FALSE(
        ApplyRule(&MoveCommentaryRules::MaterialRule, fen, "d1d5 h8g7 d5d8", 200, 2000).wrote);
}

struct CheckAnswerCase {
    const char* fen;
    const char* move;
    int answer; // the sentence after "answer to the check"
};

// A rook checks along the file; the king steps aside, a bishop comes between, or the other rook
// takes the checker; the same for Black.
TEST(MoveCommentaryRulesTest, AnswersToACheckAreNamedByKind) {
    const char* white = "k3r2R/8/8/8/8/8/3B4/4K3 w - - 0 1";
    const char* black = "4k3/3b4/8/8/8/8/8/K3R2r b - - 0 1";
    for (const CheckAnswerCase& c :
         {CheckAnswerCase{white, "e1f1", 248}, CheckAnswerCase{white, "h8e8", 249},
          CheckAnswerCase{white, "d2e3", 250}, CheckAnswerCase{black, "e8f8", 248},
          CheckAnswerCase{black, "h1e1", 249}, CheckAnswerCase{black, "d7e6", 250}}) {
        const RuleResult answer = ApplyRule(&MoveCommentaryRules::CheckRule, c.fen, c.move);
        EXPECT_TRUE(answer.wrote);
        EXPECT_EQ(answer.text.FirstNumber(), 247) << c.move;
        EXPECT_TRUE(answer.text.HasMessage(c.answer)) << c.move;
        EXPECT_EQ(std::string(answer.text.LiteralText().GetStr()).find("error"), std::string::npos)
            << c.move;
    }
}

// The rook move attacks the queen a second time (the king's square is no target of its own);
// the same for Black.
TEST(MoveCommentaryRulesTest, DoubleAttacksAreTheOpponentsPiecesOnly) {
    for (const auto& [fen, move, target] :
         {std::tuple{"4k3/8/8/8/2q5/8/8/2Q1K1R1 w - - 0 1", "g1g4", "c4"},
          std::tuple{"2q1k1r1/8/8/2Q5/8/8/8/4K3 b - - 0 1", "g8g5", "c5"}}) {
        const auto position = FromFen(fen);
        std::vector<int> squares;
        EXPECT_EQ(MoveCommentaryRules::FindDoubleAttacks(*position, Moves(move).front(), squares),
                  1)
            << move;
        EXPECT_EQ(squares, std::vector<int>{Sq(target)}) << move;
    }
}

// The knight steps onto the bishop's only diagonal and shuts it in; a step beside it does not;
// the same for Black.
TEST(MoveCommentaryRulesTest, ABishopLeftWithoutAMoveIsBlocked) {
    for (const auto& [fen, blocking, beside, bishop] :
         {std::tuple{"4k3/8/8/8/2N5/8/8/B3K3 w - - 0 1", "c4b2", "c4b6", "a1"},
          std::tuple{"b3k3/8/8/2n5/8/8/8/4K3 b - - 0 1", "c5b7", "c5b3", "a8"}}) {
        const RuleResult blocked =
            ApplyRule(&MoveCommentaryRules::BlockedPiecesRule, fen, blocking);
        ASSERT_TRUE(blocked.wrote) << blocking;
        EXPECT_EQ(blocked.text.FirstNumber(), 272);
        EXPECT_EQ(blocked.marks.squares.At(Sq(bishop)), 3) << blocking;
        EXPECT_FALSE(ApplyRule(&MoveCommentaryRules::BlockedPiecesRule, fen, beside).wrote)
            << beside;
    }
}

// The rook comes beside the knight nobody defended; the same for Black.
TEST(MoveCommentaryRulesTest, AnUndefendedPieceNewlyDefendedIsProtected) {
    for (const auto& [fen, move, knight] :
         {std::tuple{"4k3/8/8/8/4N3/8/8/3RK3 w - - 0 1", "d1d4", "e4"},
          std::tuple{"3rk3/8/8/4n3/8/8/8/4K3 b - - 0 1", "d8d5", "e5"}}) {
        const RuleResult protects = ApplyRule(&MoveCommentaryRules::ProtectionRule, fen, move);
        ASSERT_TRUE(protects.wrote) << move;
        EXPECT_EQ(protects.text.FirstNumber(), 276);
        EXPECT_STREQ(protects.text.LiteralText(), (std::string(" ") + knight).c_str());
        EXPECT_EQ(protects.marks.squares.At(Sq(knight)), 1) << move;
    }
}

struct DistanceCase {
    int distance;
    int quiet; // the quiet-move sentence, 0 none
    int loss;  // the loss sentence, 0 none
};

TEST(MoveCommentaryRulesTest, QuietAndLosingMovesByDistance) {
    const char* start = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
    for (const DistanceCase& c :
         {DistanceCase{14, 237, 0}, DistanceCase{15, 238, 0}, DistanceCase{30, 239, 0},
          DistanceCase{69, 240, 0}, DistanceCase{70, 0, 0}, DistanceCase{100, 0, 0},
          DistanceCase{101, 0, 241}, DistanceCase{160, 0, 242}}) {
        EXPECT_EQ(ApplyRule(&MoveCommentaryRules::QuietMoveRule, start, "a2a3", c.distance)
                      .text.FirstNumber(),
                  c.quiet)
            << c.distance;
        EXPECT_EQ(
            ApplyRule(&MoveCommentaryRules::LossRule, start, "a2a3", c.distance).text.FirstNumber(),
            c.loss)
            << c.distance;
    }
}

TEST(MoveCommentaryRulesTest, QueensSafety) {
    // Qd1-d4 puts the queen where Black's bishop takes it.
    const RuleResult attacked = ApplyRule(&MoveCommentaryRules::QueenSafetyRule,
                                          "4k3/8/6b1/8/8/8/8/3QK3 w - - 0 1", "d1d3");
    ASSERT_TRUE(attacked.wrote);
    EXPECT_EQ(attacked.text.FirstNumber(), 274);
    const RuleResult attacks =
        ApplyRule(&MoveCommentaryRules::QueenSafetyRule, "3qk3/8/8/8/8/8/8/3RK3 w - - 0 1", "e1f2");
    ASSERT_TRUE(attacks.wrote);
    EXPECT_EQ(attacks.text.FirstNumber(), 275);
}

} // namespace
