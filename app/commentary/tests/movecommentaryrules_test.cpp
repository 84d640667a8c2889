// The engine-free rules of the move commentary: captures (pawn structure first), checks,
// double attacks, castling taken away, material won along a line, queens' safety and the
// quiet and losing moves by their distance from the best line.
#include "app/commentary/chessmansquarelist.h"
#include "app/commentary/movecommentaryrules.h"
#include "app/commentary/tests/commentarytesthelpers.h"

#include <gtest/gtest.h>

#include <tuple>
#include <utility>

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

// A game from a set-up position through the moves, and the next move explained with its line.
struct GameRuleResult {
    CommentaryText text;
    BoardMarks marks;
    bool wrote = false;
};

GameRuleResult ApplyRuleInGame(Rule rule, const char* fen, const std::string& history,
                               const std::string& line) {
    const auto start = FromFen(fen);
    std::unique_ptr<ChessPosition> position(start->CloneChess());
    std::vector<Move> played;
    for (Move move : Moves(history)) {
        ChessPosition::CompleteMove(*position, move);
        played.push_back(move);
        position->DoMove(move);
    }
    GameRuleResult result;
    const std::vector<Move> moves = Moves(line);
    MoveExplanation e(*position, moves.front(), result.text, result.marks);
    e.line = moves;
    e.history = played;
    e.gameStart = start.get();
    result.wrote = rule(e);
    return result;
}

struct ExchangeCase {
    const char* name;
    const char* fen;
    const char* history;
    const char* line;
    int message; // 0: no comment
};

// The exchange starts after the last four quiet moves, or at the game's start when fewer came
// since the last capture; a line that brings the balance back to what it was then completes
// it (with a capture) or evens it (with another move). White and Black each.
TEST(MoveCommentaryRulesTest, AnExchangeEndsWhereTheLineRestoresTheBalanceOfItsStart) {
    // White: Ke1 Rh1 Nd4 Pe3; Black: Ke8 Nc6 Pd7 Ph7. Rxh7 is a capture before the exchange.
    const char* white = "4k3/3p3p/2n5/8/3N4/4P3/8/4K2R w - - 0 1";
    const char* black = "4k2r/8/4p3/3n4/8/2N5/3P3P/4K3 b - - 0 1";
    for (const ExchangeCase& c : {
             ExchangeCase{"BlackTakesBack", white, "d4c6", "d7c6", 264},
             ExchangeCase{"WhiteTakesBack", black, "d5c3", "d2c3", 264},
             ExchangeCase{"BlackTakesBackLater", white, "d4c6", "h7h6 e1e2 d7c6", 265},
             ExchangeCase{"WhiteTakesBackLater", black, "d5c3", "h2h3 e8e7 d2c3", 265},
             ExchangeCase{"BlackDoesNotTakeBack", white, "d4c6", "h7h6", 0},
             ExchangeCase{"WhiteDoesNotTakeBack", black, "d5c3", "h2h3", 0},
             // Four quiet moves after Rxh7: the exchange Nxd4 exd4 starts after them.
             ExchangeCase{"AfterFourQuietMovesWhite", white, "h1h7 e8d8 e1d1 d8e8 d1e1 c6d4",
                          "e3d4", 264},
             ExchangeCase{"AfterFourQuietMovesBlack", black, "h8h2 e1d1 e8d8 d1e1 d8e8 c3d5",
                          "e6d5", 264},
             // Three: Rxh7 belongs to the exchange, which the recapture does not restore.
             ExchangeCase{"AfterThreeQuietMovesWhite", white, "h1h7 e8d8 e1d1 d8e8 d4c6", "d7c6",
                          0},
             ExchangeCase{"AfterThreeQuietMovesBlack", black, "h8h2 e1d1 e8d8 d1e1 d5c3", "d2c3",
                          0},
         }) {
        const GameRuleResult result =
            ApplyRuleInGame(&MoveCommentaryRules::ExchangeRule, c.fen, c.history, c.line);
        EXPECT_EQ(result.wrote, c.message != 0) << c.name;
        EXPECT_EQ(result.text.FirstNumber(), c.message) << c.name;
    }
    // Without the game's start there is no exchange to look back on.
    EXPECT_FALSE(ApplyRule(&MoveCommentaryRules::ExchangeRule, white, "d4c6").wrote);
}

// A queen move that attacks the other queen, or leaves one's own to be taken, is named; no
// comment when neither, also when only one side has a queen. White and Black each.
TEST(MoveCommentaryRulesTest, QueensSafetyNeedsAQueenAttacked) {
    for (const auto& [fen, move] : {std::tuple{"3qk3/8/8/8/8/8/8/R3K3 w - - 0 1", "e1e2"},
                                    std::tuple{"r3k3/8/8/8/8/8/8/3QK3 b - - 0 1", "e8e7"},
                                    std::tuple{"3qk3/8/8/8/8/8/8/3QK3 w - - 0 1", "e1f2"}}) {
        const RuleResult quiet = ApplyRule(&MoveCommentaryRules::QueenSafetyRule, fen, move);
        EXPECT_FALSE(quiet.wrote) << fen;
        EXPECT_TRUE(quiet.text.IsEmpty()) << fen;
    }
}

// A piece attacked twice anew is no double attack while the opponent's pawn defends it, unless
// one of the mover's pawns attacks it too. White and Black each.
TEST(MoveCommentaryRulesTest, APieceAPawnDefendsIsDoublyAttackedOnlyWithAPawnOfOurOwn) {
    for (const auto& [fen, move, target] :
         {std::tuple{"4k3/8/8/1p6/2n5/8/8/2Q1K1R1 w - - 0 1", "g1g4", ""},
          std::tuple{"4k3/8/8/1p6/2n5/3P4/8/2Q1K1R1 w - - 0 1", "g1g4", "c4"},
          std::tuple{"2q1k1r1/8/8/2N5/1P6/8/8/4K3 b - - 0 1", "g8g5", ""},
          std::tuple{"2q1k1r1/8/3p4/2N5/1P6/8/8/4K3 b - - 0 1", "g8g5", "c5"}}) {
        const auto position = FromFen(fen);
        std::vector<int> squares;
        const std::vector<int> expected =
            *target ? std::vector<int>{Sq(target)} : std::vector<int>{};
        EXPECT_EQ(MoveCommentaryRules::FindDoubleAttacks(*position, Moves(move).front(), squares),
                  static_cast<int>(expected.size()))
            << fen;
        EXPECT_EQ(squares, expected) << fen;
    }
}

// Only bishops and queens are named as shut in: the knight's step that takes a rook's last
// moves says nothing, the same step beside a queen names the queen. White and Black each.
TEST(MoveCommentaryRulesTest, OnlyBishopsAndQueensAreNamedAsBlocked) {
    for (const auto& [fen, move, queen] :
         {std::tuple{"4k3/8/8/8/8/2N5/P7/R3K3 w - - 0 1", "c3b1", ""},
          std::tuple{"4k3/8/8/8/8/2N5/PP6/Q3K3 w - - 0 1", "c3b1", "a1"},
          std::tuple{"r3k3/p7/2n5/8/8/8/8/4K3 b - - 0 1", "c6b8", ""},
          std::tuple{"q3k3/pp6/2n5/8/8/8/8/4K3 b - - 0 1", "c6b8", "a8"}}) {
        const RuleResult blocked = ApplyRule(&MoveCommentaryRules::BlockedPiecesRule, fen, move);
        EXPECT_EQ(blocked.wrote, *queen != 0) << fen;
        if (*queen) {
            EXPECT_EQ(blocked.text.FirstNumber(), 272) << fen;
            EXPECT_EQ(blocked.marks.squares.At(Sq(queen)), 3) << fen;
        }
    }
}

// New passed pawns of one side name that side; of both sides, both. A move that neither makes
// nor takes a pawn says nothing of the pawns.
TEST(MoveCommentaryRulesTest, PawnStructureNamesTheSidesThatGainedAPassedPawn) {
    struct PawnCase {
        const char* fen;
        const char* move;
        std::vector<int> messages; // 0: no comment
    };
    for (const PawnCase& c : {
             PawnCase{"4k3/5ppp/8/3pp3/2P5/8/5PPP/4K3 w - - 0 1", "c4d5", {62, 269}},
             PawnCase{"4k3/5ppp/8/2p5/3PP3/8/5PPP/4K3 b - - 0 1", "c5d4", {63, 269}},
             PawnCase{"4k3/8/1p6/3p4/2P5/8/8/4K3 w - - 0 1", "c4d5", {62, 302, 63, 266}},
             PawnCase{"4k3/8/8/2p5/3P4/1P6/8/4K3 b - - 0 1", "c5d4", {62, 302, 63, 266}},
             PawnCase{"4k3/8/8/3r4/8/8/8/3RK3 w - - 0 1", "d1d5", {}},
             PawnCase{"3rk3/8/8/8/3R4/8/8/4K3 b - - 0 1", "d8d4", {}},
         }) {
        const RuleResult pawns = ApplyRule(&MoveCommentaryRules::PawnStructureRule, c.fen, c.move);
        EXPECT_EQ(pawns.wrote, !c.messages.empty()) << c.fen;
        std::vector<int> messages;
        for (const CommentaryPart& part : pawns.text.GetParts()) {
            if (part.number != 0)
                messages.push_back(part.number);
        }
        EXPECT_EQ(messages, c.messages) << c.fen;
    }
}

// The material the line wins explains it while the line's score lies strictly between 0.6 and
// 1.7 times the balance after it; for a line that loses, between 1.7 and 0.6 times. Both sides
// of each bound.
TEST(MoveCommentaryRulesTest, MaterialExplainsALineScoreNearTheBalanceAfterIt) {
    // Rxd5, a king move, Rxd8 leaves White a rook up (500); Rd7 Rxd7 leaves White a rook down.
    const char* wins = "3r3k/8/8/3n4/8/8/8/3RK3 w - - 0 1";
    const char* loses = "3r3k/8/8/8/8/8/8/3RK3 w - - 0 1";
    for (const auto& [fen, line, score, explained] :
         {std::tuple{wins, "d1d5 h8g7 d5d8", 300, false},
          std::tuple{wins, "d1d5 h8g7 d5d8", 301, true},
          std::tuple{wins, "d1d5 h8g7 d5d8", 849, true},
          std::tuple{wins, "d1d5 h8g7 d5d8", 850, false},
          std::tuple{loses, "d1d7 d8d7", -300, false}, std::tuple{loses, "d1d7 d8d7", -301, true},
          std::tuple{loses, "d1d7 d8d7", -849, true}, std::tuple{loses, "d1d7 d8d7", -850, false},
          std::tuple{loses, "d1d7 d8d7", 0, false}}) {
        EXPECT_EQ(ApplyRule(&MoveCommentaryRules::MaterialRule, fen, line, 200, score).wrote,
                  explained)
            << line << " " << score;
    }
    // The pieces taken are joined by " + ", none before the first.
    const RuleResult won =
        ApplyRule(&MoveCommentaryRules::MaterialRule, wins, "d1d5 h8g7 d5d8", 200, 600);
    const RuleResult lost =
        ApplyRule(&MoveCommentaryRules::MaterialRule, loses, "d1d7 d8d7", 200, -600);
    ASSERT_TRUE(lost.wrote);
    EXPECT_EQ(lost.text.FirstNumber(), 246);
    const auto entry = [](int piece, const char* square) {
        return std::string(PieceSquareList::EntryText({static_cast<std::uint8_t>(piece),
                                                       static_cast<std::uint8_t>(Sq(square))})
                               .GetStr());
    };
    EXPECT_EQ(std::string(won.text.LiteralText().GetStr()),
              " " + entry(Piece::kKnight | Piece::kBlack, "d5") + " + " +
                  entry(Piece::kRook | Piece::kBlack, "d8"));
    EXPECT_EQ(std::string(lost.text.LiteralText().GetStr()), ": " + entry(Piece::kRook, "d7"));
}

// A move more than 100 behind the best loses, 160 and more loses much; up to 100 no comment.
TEST(MoveCommentaryRulesTest, ALossIsNamedOnlyBeyondAHundred) {
    const char* start = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
    for (const auto& [distance, sentence] :
         {std::pair{100, 0}, std::pair{101, 241}, std::pair{159, 241}, std::pair{160, 242}}) {
        const RuleResult loss = ApplyRule(&MoveCommentaryRules::LossRule, start, "a2a3", distance);
        EXPECT_EQ(loss.wrote, sentence != 0) << distance;
        EXPECT_EQ(loss.text.FirstNumber(), sentence) << distance;
    }
}

} // namespace
