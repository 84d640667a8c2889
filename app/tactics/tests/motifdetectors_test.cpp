// The motif detectors one at a time, on positions whose motif is known, each with its mirror:
// the detector's answer, the slot it writes and the squares it names.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "app/chess/position.h"
#include "app/tactics/combinationfinder.h"
#include "app/tactics/motifdetectors.h"
#include "app/tactics/tacticssearch.h"
#include "app/tactics/tests/tacticstesthelpers.h"

namespace {

using tacticstest::FromFen;

int SquareOf(const std::string& text) {
    return (text[0] - 'a') * 8 + (text[1] - '1');
}

int PromotionKindOf(char letter) {
    switch (letter) {
    case 'q':
        return Piece::kQueen;
    case 'r':
        return Piece::kRook;
    case 'b':
        return Piece::kBishop;
    case 'n':
        return Piece::kKnight;
    default:
        return 0;
    }
}

// The legal move of the position with these squares ("e7e8q" names the promotion piece), with
// the flags the generator gives it.
CompactMove LegalMove(const ChessPosition& position, const std::string& text) {
    const int from = SquareOf(text.substr(0, 2)), to = SquareOf(text.substr(2, 2));
    const int promotion = text.size() > 4 ? PromotionKindOf(text[4]) : 0;
    for (const CompactMove& move : LegalMovesOf(position)) {
        if (move.from == from && move.to == to &&
            (!(move.special & MoveFlag::kPromotion) || move.promotion == promotion))
            return move;
    }
    ADD_FAILURE() << text << " is not legal";
    return CompactMove();
}

// A sacrifice and one reply to it, set up as the finder hands them to the detectors.
class Scene {
public:
    Scene(const std::string& fen, const std::string& key, const std::string& reply,
          int searchTime = 200)
        : before(FromFen(fen)) {
        context.key = LegalMove(*before, key);
        afterKey = PositionAfterMove(*before, context.key);
        context.reply = LegalMove(*afterKey, reply);
        afterReply = PositionAfterMove(*afterKey, context.reply);
        context.before = before.get();
        context.afterReply = afterReply.get();
        context.legalBefore = LegalMovesOf(*before);
        context.followUps = LegalMovesOf(*afterReply);
        context.sacrifice = 100;
        context.searchTime = searchTime;
        record.SelectEntry(context.reply);
        detectors = std::make_unique<MotifDetectors>(search, stop, record, context);
    }

    // The follow-up of the mover after the reply.
    CompactMove FollowUp(const std::string& text) const { return LegalMove(*afterReply, text); }
    const MotifEntry::Slot& Slot(int kind) const { return record.entries[0].slots[kind]; }
    // The kinds written, as "kind:square ..." of each slot's first detail.
    std::string Written() const {
        std::string text;
        for (int kind = 1; kind <= MotifKind::kLast; ++kind) {
            const MotifEntry::Slot& slot = Slot(kind);
            if (!slot.set)
                continue;
            text += std::to_string(kind) + ":";
            text += slot.details[0] < 64 ? std::string{char('a' + slot.details[0] / 8),
                                                       char('1' + slot.details[0] % 8)}
                                         : std::string("-");
            text += " ";
        }
        return text;
    }

    std::unique_ptr<ChessPosition> before, afterKey, afterReply;
    MotifContext context;
    TacticsSearch search;
    std::int32_t stop = 0;
    CombinationResult record;
    std::unique_ptr<MotifDetectors> detectors;
};

// ---- The helpers the detectors share.

struct AttackCase {
    const char* name;
    const char* fen;
    const char* from;
    const char* to;
    bool attacks;
};

std::ostream& operator<<(std::ostream& out, const AttackCase& c) {
    return out << c.name;
}

class PieceAttackCases : public ::testing::TestWithParam<AttackCase> {};

TEST_P(PieceAttackCases, Answer) {
    const AttackCase& c = GetParam();
    const auto position = FromFen(c.fen);
    EXPECT_EQ(PieceAttacks(*position, SquareOf(c.from), SquareOf(c.to)), c.attacks);
}

const AttackCase kAttackCases[] = {
    {"WhiteKingAhead", "4k3/8/8/8/8/8/8/4K3 w - - 0 1", "e1", "e2", true},
    {"WhiteKingDiagonal", "4k3/8/8/8/8/8/8/4K3 w - - 0 1", "e1", "d2", true},
    {"WhiteKingBeside", "4k3/8/8/8/8/8/8/4K3 w - - 0 1", "e1", "f1", true},
    {"WhiteKingTwoAway", "4k3/8/8/8/8/8/8/4K3 w - - 0 1", "e1", "e3", false},
    {"WhiteKingItsOwnSquare", "4k3/8/8/8/8/8/8/4K3 w - - 0 1", "e1", "e1", false},
    {"BlackKingBehind", "4k3/8/8/8/8/8/8/4K3 b - - 0 1", "e8", "d7", true},
    {"BlackKingTwoAway", "4k3/8/8/8/8/8/8/4K3 b - - 0 1", "e8", "g8", false},
    {"WhitePawnForwardDiagonal", "4k3/8/8/8/4P3/8/8/4K3 w - - 0 1", "e4", "d5", true},
    {"WhitePawnAhead", "4k3/8/8/8/4P3/8/8/4K3 w - - 0 1", "e4", "e5", false},
    {"WhitePawnBackward", "4k3/8/8/8/4P3/8/8/4K3 w - - 0 1", "e4", "f3", false},
    {"BlackPawnForwardDiagonal", "4k3/8/8/4p3/8/8/8/4K3 b - - 0 1", "e5", "f4", true},
    {"BlackPawnBackward", "4k3/8/8/4p3/8/8/8/4K3 b - - 0 1", "e5", "d6", false},
    {"Knight", "4k3/8/8/8/8/8/8/1N2K3 w - - 0 1", "b1", "c3", true},
    {"KnightStraight", "4k3/8/8/8/8/8/8/1N2K3 w - - 0 1", "b1", "b3", false},
    {"RookAlongTheFile", "4k3/8/8/8/P7/8/8/R3K3 w - - 0 1", "a1", "a3", true},
    {"RookOntoTheBlocker", "4k3/8/8/8/P7/8/8/R3K3 w - - 0 1", "a1", "a4", true},
    {"RookBeyondTheBlocker", "4k3/8/8/8/P7/8/8/R3K3 w - - 0 1", "a1", "a8", false},
    {"RookAlongTheRank", "4k3/8/8/8/P7/8/8/R3K3 w - - 0 1", "a1", "d1", true},
    {"RookNotDiagonal", "4k3/8/8/8/P7/8/8/R3K3 w - - 0 1", "a1", "c3", false},
    {"BishopDiagonal", "4k3/8/8/8/8/8/8/2B1K3 w - - 0 1", "c1", "h6", true},
    {"BishopNotStraight", "4k3/8/8/8/8/8/8/2B1K3 w - - 0 1", "c1", "c5", false},
    {"QueenBothWays", "4k3/8/8/8/8/8/8/3QK3 w - - 0 1", "d1", "h5", true},
    {"QueenAlongTheFile", "4k3/8/8/8/8/8/8/3QK3 w - - 0 1", "d1", "d8", true},
    {"QueenOffTheLines", "4k3/8/8/8/8/8/8/3QK3 w - - 0 1", "d1", "e3", false},
};

INSTANTIATE_TEST_SUITE_P(Pieces, PieceAttackCases, ::testing::ValuesIn(kAttackCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Same squares and special byte, and for promotions the same piece; a list holds a move by its
// squares and promotion piece.
TEST(MotifMoves, AreTheSameByTheirSquaresFlagsAndPromotionPiece) {
    const CompactMove queen(SquareOf("b7"), SquareOf("b8"), MoveFlag::kPromotion, Piece::kQueen);
    const CompactMove knight(SquareOf("b7"), SquareOf("b8"), MoveFlag::kPromotion, Piece::kKnight);
    EXPECT_TRUE(SameCompactMove(queen, queen));
    EXPECT_FALSE(SameCompactMove(queen, knight));
    EXPECT_FALSE(SameCompactMove(knight, queen));
    // Without the promotion flag the fourth byte does not count.
    const CompactMove plain(SquareOf("e2"), SquareOf("e4"), MoveFlag::kDoubleStep, 0);
    const CompactMove plainOther(SquareOf("e2"), SquareOf("e4"), MoveFlag::kDoubleStep, 3);
    EXPECT_TRUE(SameCompactMove(plain, plainOther));
    EXPECT_FALSE(SameCompactMove(plain, CompactMove(SquareOf("e2"), SquareOf("e4"), 0, 0)));
    EXPECT_FALSE(SameCompactMove(
        plain, CompactMove(SquareOf("e2"), SquareOf("e3"), MoveFlag::kDoubleStep, 0)));

    const std::vector<CompactMove> list = {CompactMove(SquareOf("g1"), SquareOf("f3"), 0, 0),
                                           queen};
    EXPECT_TRUE(ContainsMove(list, CompactMove(SquareOf("g1"), SquareOf("f3"), 0, 0)));
    EXPECT_TRUE(ContainsMove(list, queen));
    EXPECT_FALSE(ContainsMove(list, knight));
    EXPECT_FALSE(ContainsMove(list, CompactMove(SquareOf("g1"), SquareOf("h3"), 0, 0)));
    EXPECT_FALSE(ContainsMove(list, CompactMove(SquareOf("b1"), SquareOf("f3"), 0, 0)));
    EXPECT_FALSE(ContainsMove({}, queen));
}

// ---- The detectors.

struct PromotionCase {
    const char* name;
    const char* fen;
    const char* key;
    const char* reply;
    const char* promotion;
};

// A pawn that promotes after the reply: alone, a queen promotion that wins by exchange is the
// motif (with the exchange's value); beside another motif, queen and knight promotions are,
// with the piece's value. White and Black each.
TEST(MotifDetectors, APromotionIsTheMotifOfAQueenOrBesideAnotherOneOfAKnight) {
    for (const PromotionCase& c :
         {PromotionCase{"White", "7k/1P4p1/8/8/8/8/8/6K1 w - - 0 1", "g1f2", "g7g6", "b7b8"},
          PromotionCase{"Black", "6k1/8/8/8/8/8/1p4P1/7K b - - 0 1", "g8f7", "g2g3", "b2b1"}}) {
        const std::string to = std::string(c.promotion).substr(2, 2);
        {
            Scene scene(c.fen, c.key, c.reply);
            EXPECT_FALSE(scene.detectors->Promotion(scene.FollowUp(c.promotion + std::string("q")),
                                                    0, false))
                << c.name;
            EXPECT_FALSE(scene.detectors->Promotion(scene.FollowUp(c.promotion + std::string("n")),
                                                    800, false))
                << c.name;
            EXPECT_EQ(scene.Written(), "") << c.name;
            EXPECT_TRUE(scene.detectors->Promotion(scene.FollowUp(c.promotion + std::string("q")),
                                                   1, false))
                << c.name;
            EXPECT_EQ(scene.Written(), "16:" + to + " ") << c.name;
            EXPECT_EQ(scene.Slot(16).score, 1) << c.name;
        }
        for (const auto& [piece, fires, score] :
             {std::tuple{"q", true, 900}, std::tuple{"n", true, 325}, std::tuple{"r", false, 0},
              std::tuple{"b", false, 0}}) {
            Scene scene(c.fen, c.key, c.reply);
            EXPECT_EQ(scene.detectors->Promotion(scene.FollowUp(c.promotion + std::string(piece)),
                                                 0, true),
                      fires)
                << c.name << " " << piece;
            EXPECT_EQ(scene.Written(), fires ? "16:" + to + " " : std::string()) << c.name;
            if (fires)
                EXPECT_EQ(scene.Slot(16).score, score) << c.name << " " << piece;
        }
    }
}

struct CheckCase {
    const char* name;
    const char* fen;
    const char* key;
    const char* reply;
    const char* check;
    const char* won; // the king's neighbour where the answer leaves a piece to be won; "" none
};

// The check's only answer puts a knight beside the king, where the mover's knight takes it
// (the king cannot take back: the rook still guards the square). Without that knight the
// interposed one is defended enough, and the check explains nothing. The king in each corner,
// of each colour.
TEST(MotifDetectors, ACheckWhoseForcedAnswerLeavesAPieceBesideTheKingToBeWon) {
    for (const CheckCase& c : {
             CheckCase{"WhiteOnH8", "7k/1p2N1pp/7n/8/8/8/8/RK6 w - - 0 1", "b1c2", "b7b6", "a1a8",
                       "g8"},
             CheckCase{"WhiteOnA8", "k7/pp1N2p1/n7/8/8/8/8/6KR w - - 0 1", "g1f2", "g7g6", "h1h8",
                       "b8"},
             CheckCase{"BlackOnH1", "rk6/8/8/8/8/7N/1P2n1PP/7K b - - 0 1", "b8c7", "b2b3", "a8a1",
                       "g1"},
             CheckCase{"BlackOnA1", "6kr/8/8/8/8/N7/PP1n2P1/K7 b - - 0 1", "g8f7", "g2g3", "h8h1",
                       "b1"},
             CheckCase{"WhiteWithoutTheKnight", "7k/1p4pp/7n/8/8/8/8/RK6 w - - 0 1", "b1c2", "b7b6",
                       "a1a8", ""},
             CheckCase{"BlackWithoutTheKnight", "rk6/8/8/8/8/7N/1P4PP/7K b - - 0 1", "b8c7", "b2b3",
                       "a8a1", ""},
         }) {
        Scene scene(c.fen, c.key, c.reply);
        const bool won = *c.won != 0;
        EXPECT_EQ(scene.detectors->Check(scene.FollowUp(c.check)), won) << c.name;
        EXPECT_EQ(scene.Written(), won ? "5:" + std::string(c.won) + " " : std::string()) << c.name;
        if (won) {
            EXPECT_EQ(scene.Slot(5).move.from, SquareOf(c.check)) << c.name;
            EXPECT_EQ(scene.Slot(5).move.to, SquareOf(c.check + 2)) << c.name;
        }
    }
}

struct ForkCase {
    const char* name;
    const char* fen;
    const char* key;
    const char* reply;
    const char* fork;
    const char* won; // "" when nothing is won
    int score;       // what the opponent's best answer still loses
};

// A knight's check that forks the king and a rook: every answer of the king leaves the rook,
// which the knight takes (a double attack of the knight's square). When the king can step
// beside the rook, the best answer is that one: the knight is then taken back. Without the
// rook the check defends nothing. White and Black each.
TEST(MotifDetectors, AForkingCheckIsADefenceEveryAnswerLeavesWinning) {
    for (const ForkCase& c : {
             ForkCase{"White", "r3k3/7p/8/3N4/8/8/8/6K1 w - - 0 1", "g1f1", "h7h6", "d5c7", "a8",
                      500},
             ForkCase{"Black", "6k1/8/8/8/3n4/8/7P/R3K3 b - - 0 1", "g8f8", "h2h3", "d4c2", "a1",
                      500},
             ForkCase{"WhiteKingMayGuardTheRook", "1k1r4/7p/8/4N3/8/8/8/6K1 w - - 0 1", "g1f1",
                      "h7h6", "e5c6", "d8", 500 - 325},
             ForkCase{"BlackKingMayGuardTheRook", "6k1/8/8/8/4n3/8/7P/1K1R4 b - - 0 1", "g8f8",
                      "h2h3", "e4c3", "d1", 500 - 325},
             ForkCase{"WhiteKingMayGuardTheRookOnTheOtherWing",
                      "4r1k1/p7/8/3N4/8/8/8/1K6 w - - 0 1", "b1c1", "a7a6", "d5f6", "e8",
                      500 - 325},
             ForkCase{"BlackKingMayGuardTheRookOnTheOtherWing",
                      "1k6/8/8/8/3n4/8/P7/4R1K1 b - - 0 1", "b8c8", "a2a3", "d4f3", "e1",
                      500 - 325},
             ForkCase{"WhiteWithoutTheRook", "4k3/7p/8/3N4/8/8/8/6K1 w - - 0 1", "g1f1", "h7h6",
                      "d5c7", "", 0},
             ForkCase{"BlackWithoutTheRook", "6k1/8/8/8/3n4/8/7P/4K3 b - - 0 1", "g8f8", "h2h3",
                      "d4c2", "", 0},
         }) {
        Scene scene(c.fen, c.key, c.reply);
        const bool won = *c.won != 0;
        EXPECT_EQ(scene.detectors->Defence(scene.FollowUp(c.fork)), won) << c.name;
        EXPECT_EQ(scene.Written(), won ? "2:" + std::string(c.won) + " " : std::string()) << c.name;
        if (won) {
            EXPECT_EQ(scene.Slot(2).score, c.score) << c.name;
            EXPECT_EQ(scene.Slot(2).move.from, SquareOf(c.fork + 2)) << c.name;
            EXPECT_EQ(scene.Slot(2).move.to, SquareOf(c.won)) << c.name;
        }
    }
}

struct DoubleAttackCase {
    const char* name;
    const char* fen;
    const char* key;
    const char* reply;
    const char* recapture;
    std::vector<std::string> targets;
};

// The bishop is taken on d5 and the knight that takes back attacks both rooks, which nobody
// defends. White and Black each.
TEST(MotifDetectors, AQuietRecaptureThatAttacksTwoUndefendedPiecesIsADoubleAttack) {
    for (const DoubleAttackCase& c : {
             DoubleAttackCase{"White",
                              "6k1/8/1r2p3/8/5r2/2N2B2/8/6K1 w - - 0 1",
                              "f3d5",
                              "e6d5",
                              "c3d5",
                              {"b6", "f4"}},
             DoubleAttackCase{"Black",
                              "6k1/8/2n2b2/5R2/8/1R2P3/8/6K1 b - - 0 1",
                              "f6d4",
                              "e3d4",
                              "c6d4",
                              {"b3", "f5"}},
         }) {
        Scene scene(c.fen, c.key, c.reply);
        const CompactMove x = scene.FollowUp(c.recapture);
        const int v = Position::StaticExchange(*scene.afterReply, x.from, x.to);
        EXPECT_EQ(v, 100) << c.name;
        EXPECT_TRUE(scene.detectors->DoubleAttack(x, v)) << c.name;
        ASSERT_TRUE(scene.Slot(2).set) << c.name << " " << scene.Written();
        EXPECT_EQ(scene.Slot(2).score, 500) << c.name;
        // The first two detail squares are the targets (the other two are not read).
        std::vector<std::string> named;
        for (int i = 0; i < 2; ++i) {
            const int square = scene.Slot(2).details[i];
            named.push_back(std::string{char('a' + square / 8), char('1' + square % 8)});
        }
        std::sort(named.begin(), named.end());
        EXPECT_EQ(named, c.targets) << c.name;
    }
}

struct InterferenceCase {
    const char* name;
    const char* fen;
    const char* key;
    const char* reply;
    const char* capture;
    const char* written;
};

// The knight is sacrificed on c3 and the pawn that takes it shuts the bishop's diagonal to
// the knight on d4: the rook now wins it (325, the knight's value). The defender cut off is the
// bishop, not the king that stands on the same diagonal without guarding d4. White and Black each.
TEST(MotifDetectors, ARecaptureThatCutsADefendersLineIsNamedWithThatDefender) {
    for (const InterferenceCase& c : {
             InterferenceCase{"White", "8/3R4/8/8/1p1nN3/8/1b6/k6K w - - 0 1", "e4c3", "b4c3",
                              "d7d4", "6:c3 7:b2 "},
             InterferenceCase{"Black", "K6k/1B6/8/1P1Nn3/8/8/3r4/8 b - - 0 1", "e5c6", "b5c6",
                              "d2d5", "6:c6 7:b7 "},
         }) {
        Scene scene(c.fen, c.key, c.reply);
        const CompactMove x = scene.FollowUp(c.capture);
        const int v = Position::StaticExchange(*scene.afterReply, x.from, x.to);
        EXPECT_EQ(v, 325) << c.name;
        EXPECT_FALSE(scene.detectors->LineOpening(x, v)) << c.name;
        EXPECT_EQ(scene.Written(), c.written) << c.name;
    }
}

struct MateCase {
    const char* name;
    const char* fen;
    const char* line;
    const char* hemmedIn; // the mated side's piece that newly shuts the king in
};

// Smothered mates: the queen is taken on the square beside the king, and the knight mates. The
// rook that took shuts its own king in. The king in each corner of each colour.
TEST(MotifDetectors, ASmotheredMateNamesThePieceThatShutsTheKingIn) {
    for (const MateCase& c : {
             MateCase{"WhiteOnH8", "3r3k/6pp/7N/8/2Q5/8/6PP/6K1 w - - 0 1", "c4g8 d8g8 h6f7", "g8"},
             MateCase{"WhiteOnA8", "k3r3/pp6/N7/8/5Q2/8/PP6/1K6 w - - 0 1", "f4b8 e8b8 a6c7", "b8"},
             MateCase{"BlackOnH1", "6k1/6pp/8/2q5/8/7n/6PP/3R3K b - - 0 1", "c5g1 d1g1 h3f2", "g1"},
             MateCase{"BlackOnA1", "1k6/pp6/8/5q2/8/n7/PP6/K3R3 b - - 0 1", "f5b1 e1b1 a3c2", "b1"},
         }) {
        std::vector<std::string> words;
        std::istringstream in(c.line);
        for (std::string word; in >> word;)
            words.push_back(word);
        Scene scene(c.fen, words[0], words[1]);
        std::vector<CompactMove> line = {scene.context.key, scene.context.reply,
                                         scene.FollowUp(words[2])};
        scene.detectors->MatingPattern(line, 29999);
        const std::string hemmed(c.hemmedIn);
        EXPECT_EQ(scene.Written(), "6:" + hemmed + " 10:" + hemmed + " ") << c.name;
        EXPECT_EQ(scene.Slot(10).move.to, SquareOf(words[2].substr(2, 2))) << c.name;
        EXPECT_EQ(scene.Slot(10).score, 29999) << c.name;
    }
}

} // namespace
