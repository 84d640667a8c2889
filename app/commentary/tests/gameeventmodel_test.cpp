// The game event model: piece slots, castling and capture events, position events after
// recaptures, threats and their marks, and initiative stretches.
#include "app/commentary/gameeventmodel.h"
#include "app/commentary/tests/commentarytesthelpers.h"

#include <gtest/gtest.h>

using commentarytest::FromFen;
using commentarytest::Game;
using commentarytest::Sq;

namespace {

// Knight moves back and forth: a game of the given length without captures or pawn moves.
std::string Shuffle(int plies) {
    static const char* kMoves[] = {"g1f3", "g8f6", "f3g1", "f6g8"};
    std::string text;
    for (int i = 0; i < plies; ++i)
        text += std::string(kMoves[i % 4]) + " ";
    return text;
}

Move Threat(const char* from, const char* to, int piece) {
    Move move(Sq(from), Sq(to), 0);
    move.piece = static_cast<std::uint8_t>(piece);
    return move;
}

TEST(GameEventModelTest, KnightsKeepTheirSlotsWhicheverMovesFirst) {
    const ReplayedLine line = Game("g1f3 e7e5 b1c3 d7d6 f3e5");
    const EvaluationArr evals;
    const GameEventModel model(line, evals, GameEventModel::kUnknown);
    EXPECT_EQ(model.SquareOfSlotAt(4, 0, 3), Sq("c3"));
    EXPECT_EQ(model.SquareOfSlotAt(4, 0, 4), Sq("e5"));
    EXPECT_EQ(model.SquareOfSlotAt(1, 0, 4), Sq("f3"));
    EXPECT_EQ(model.SquareOfSlotAt(1, 0, 3), 255);
    EXPECT_EQ(model.PieceSlotAt(4, 0, Piece::kKnight, Sq("c3")), 3);
    EXPECT_EQ(model.PieceSlotAt(4, 0, Piece::kKnight, Sq("e5")), 4);
    // The e5 pawn's capture is filed under Black's pawns.
    const auto& blackPawns = model.Events(1, 9);
    ASSERT_FALSE(blackPawns.empty());
    EXPECT_EQ(blackPawns.back()->kind, PieceEvent::kGetsCaptured);
    EXPECT_EQ(blackPawns.back()->ply, 4);
    const auto* capture = model.Events(0, 4).back()->AsRealMoveEvent();
    ASSERT_NE(capture, nullptr);
    EXPECT_EQ(capture->captured, Piece::kPawn);
}

TEST(GameEventModelTest, RookSlotsAndCastlingEvents) {
    const auto start = FromFen("r3k2r/pppppppp/8/8/8/8/PPPPPPPP/R3K2R w KQkq - 0 1");
    const ReplayedLine line = Game("e1g1 e8c8", start.get());
    const EvaluationArr evals;
    const GameEventModel model(line, evals, GameEventModel::kUnknown);
    ASSERT_EQ(model.Events(0, 1).size(), 1U);
    ASSERT_EQ(model.Events(0, 8).size(), 1U);
    const auto* rook = model.Events(0, 8).front()->AsRealMoveEvent();
    EXPECT_EQ(rook->ply, 0);
    EXPECT_EQ(rook->from, Sq("h1"));
    EXPECT_EQ(rook->to, Sq("f1"));
    EXPECT_EQ(model.SquareOfSlotAt(1, 1, 7), Sq("d8"));
    EXPECT_EQ(model.SquareOfSlotAt(1, 1, 1), Sq("c8"));
    EXPECT_TRUE(model.Events(1, 8).empty());
}

TEST(GameEventModelTest, RecapturedExchangesGiveNoPositionEvents) {
    // 3. Bxc6 dxc6 with plies to spare: ply 4 is an exchange recaptured at once.
    const ReplayedLine line =
        Game("e2e4 e7e5 g1f3 b8c6 f1b5 a7a6 b5c6 d7c6 e1g1 f7f6 d2d4 e5d4 f3d4 c6c5");
    const EvaluationArr evals;
    const GameEventModel model(line, evals, GameEventModel::kUnknown);
    EXPECT_TRUE(model.IsRecaptured(6, Piece::kBishop, Sq("c6"), 2));
    EXPECT_FALSE(model.IsRecaptured(7, Piece::kPawn | Piece::kBlack, Sq("c6"), 2));
    EXPECT_TRUE(model.MovesAgainFrom(2, Sq("f3"), 6));
    for (const PawnPressureEvent& event : model.PawnPressureEvents())
        EXPECT_NE(event.ply, 6);
    for (const PrepareAdvanceEvent& event : model.PrepareAdvanceEvents())
        EXPECT_NE(event.ply, 6);
}

TEST(GameEventModelTest, ThreatsFromValue51AreFiled) {
    const ReplayedLine line = Game(Shuffle(8));
    const EvaluationArr evals;
    GameEventModel model(line, evals, GameEventModel::kUnknown);
    const Move threat = Threat("f3", "e5", Piece::kKnight);
    EXPECT_FALSE(model.AddThreat(4, 0, threat, 50, 1, false));
    EXPECT_EQ(model.MarkAt(4).flags, 0);
    EXPECT_TRUE(model.AddThreat(4, 0, threat, 51, 1, true));
    EXPECT_EQ(model.MarkAt(4).flags, PlyMark::kThreat | PlyMark::kMateThreat);
    EXPECT_EQ(model.MarkAt(4).target, Sq("e5"));
    EXPECT_EQ(model.MarkAt(4).slot, 4);
    EXPECT_EQ(model.MarkAt(4).threatNumber, 1);
    PieceSquareList supporters;
    supporters.Add(Piece::kQueen, Sq("d1"));
    model.AddThreatSupporters(4, 0, Sq("e5"), supporters, 1);
    model.SortEvents();
    ASSERT_FALSE(model.Events(0, 2).empty());
    EXPECT_TRUE(model.Events(0, 2).back()->IsThreat());
    EXPECT_EQ(model.Events(0, 2).back()->GetThreatNumber(), 1);
    EXPECT_EQ(model.MarkAt(700).threatNumber, -1);
}

// White threatens on every move of the first `threats` White plies, then moves quietly.
std::vector<std::unique_ptr<MoveInterval>> Stretches(int threats) {
    static const ReplayedLine line = Game(Shuffle(60));
    static const EvaluationArr evals;
    GameEventModel model(line, evals, GameEventModel::kUnknown);
    for (int i = 0; i < threats; ++i)
        model.AddThreat(2 * i, 0, Threat("b1", "c3", Piece::kKnight), 200, i + 1, false);
    std::vector<std::unique_ptr<MoveInterval>> intervals;
    model.FindInitiativeIntervals(0, intervals);
    return intervals;
}

TEST(GameEventModelTest, ElevenPlyStretchesAreNoInitiative) {
    // Four threats, then White's third quiet move at ply 12 ends the walk: 13 plies.
    auto intervals = Stretches(4);
    ASSERT_EQ(intervals.size(), 1U);
    const InitiativeInterval* initiative = intervals.front()->AsInitiativeInterval();
    ASSERT_NE(initiative, nullptr);
    EXPECT_EQ(initiative->startPly, 0);
    EXPECT_EQ(initiative->endPly, 13);
    EXPECT_EQ(initiative->side, 0);
    EXPECT_EQ(initiative->kind, InitiativeInterval::kInitiative);
    EXPECT_EQ(initiative->averageThreat, 200);
    // Three threats: White's third quiet move comes at ply 10, a stretch of 11 plies.
    EXPECT_TRUE(Stretches(3).empty());
}

TEST(GameEventModelTest, LongGamesStayWithinThePerPlyTables) {
    const ReplayedLine line = Game(Shuffle(700));
    EvaluationArr evals;
    GameEventModel model(line, evals, GameEventModel::kUnknown);
    EXPECT_EQ(model.GetPlyCount(), ReplayedLine::kMaxPlies);
    EXPECT_TRUE(model.AddThreat(598, 0, Threat("g1", "f3", Piece::kKnight), 300, 1, false));
    EXPECT_TRUE(model.AddThreat(650, 0, Threat("g1", "f3", Piece::kKnight), 300, 2, false));
    model.MarkCheck(650);
    model.MarkExchange(-1);
    model.ClearFreeForComment(600);
    EXPECT_FALSE(model.IsFreeForComment(600));
    EXPECT_TRUE(model.IsFreeForComment(599));
    std::vector<std::unique_ptr<MoveInterval>> intervals;
    model.FindInitiativeIntervals(0, intervals);
    EXPECT_TRUE(intervals.empty());
}

} // namespace

namespace {

TEST(GameEventModelTest, ThreatsLeaveTheThreateningKnightInItsSlot) {
    const ReplayedLine line = Game("g1f3 g8f6 b1c3 f6g8 f3g1 g8f6 g1f3 f6g8 f3g1 g8f6");
    const EvaluationArr evals;
    GameEventModel model(line, evals, GameEventModel::kUnknown);
    for (int ply : {4, 6, 8})
        model.AddThreat(ply, 0, Threat("c3", "d5", Piece::kKnight), 150, ply, false);
    EXPECT_EQ(model.Events(0, 3).size(), 4U);
    EXPECT_EQ(model.SquareOfSlotAt(8, 0, 3), Sq("c3"));
}

struct PressureCase {
    const char* name;
    const char* fen;
    const char* move;
    const char* pawn; // the pawn under pressure, "" none
    int side;
};

// A pawn that no pawn defends or attacks, attacked by two pieces and defended by one, is
// under pressure after the other side's move; an undefended one is not. The Black pawn on its
// sixth rank and the White pawn on its third count, each colour.
TEST(GameEventModelTest, AWeakPawnAttackedMoreThanDefendedIsUnderPressure) {
    for (const PressureCase& c : {
             PressureCase{"BlackPawnOnD6", "4n1k1/8/3p4/1N6/4N3/8/8/4K3 w - - 0 1", "e1f1", "d6",
                          1},
             PressureCase{"WhitePawnOnD3", "4k3/8/8/4n3/1n6/3P4/8/4N1K1 b - - 0 1", "e8f8", "d3",
                          0},
             PressureCase{"UndefendedBlackPawn", "6k1/8/3p4/1N6/4N3/8/8/4K3 w - - 0 1", "e1f1", "",
                          1},
             PressureCase{"UndefendedWhitePawn", "4k3/8/8/4n3/1n6/3P4/8/6K1 b - - 0 1", "e8f8", "",
                          0},
         }) {
        const auto start = FromFen(c.fen);
        const ReplayedLine line = Game(c.move, start.get());
        const EvaluationArr evals;
        const GameEventModel model(line, evals, GameEventModel::kUnknown);
        const auto& events = model.PawnPressureEvents();
        if (*c.pawn == 0) {
            EXPECT_TRUE(events.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(events.size(), 1U) << c.name;
        EXPECT_EQ(events[0].ply, 0) << c.name;
        EXPECT_EQ(events[0].side, c.side) << c.name;
        EXPECT_EQ(events[0].square, Sq(c.pawn)) << c.name;
        EXPECT_EQ(events[0].attackers, 2) << c.name;
        EXPECT_EQ(events[0].defenders, 1) << c.name;
    }
}

// A pawn from its fourth rank on (White) whose square ahead the own pieces control at least
// as often as the enemy's, who control it too, is prepared to advance; a pawn on its second
// rank is not looked at. White and Black each.
TEST(GameEventModelTest, AnAdvanceIsPreparedFromTheFourthRankOn) {
    for (const PressureCase& c : {
             PressureCase{"WhiteE4", "4k3/8/2n5/8/4P3/5N2/8/4K3 w - - 0 1", "e1d1", "e5", 0},
             PressureCase{"BlackE5", "4k3/8/5n2/4p3/8/2N5/8/4K3 b - - 0 1", "e8d8", "e4", 1},
             PressureCase{"WhiteD2", "4k3/8/8/8/1n6/8/3P4/4N1K1 w - - 0 1", "g1h1", "", 0},
             PressureCase{"BlackD7", "4n1k1/3p4/8/1N6/8/8/8/4K3 b - - 0 1", "g8h8", "", 1},
         }) {
        const auto start = FromFen(c.fen);
        const ReplayedLine line = Game(c.move, start.get());
        const EvaluationArr evals;
        const GameEventModel model(line, evals, GameEventModel::kUnknown);
        const auto& events = model.PrepareAdvanceEvents();
        if (*c.pawn == 0) {
            EXPECT_TRUE(events.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(events.size(), 1U) << c.name;
        EXPECT_EQ(events[0].side, c.side) << c.name;
        EXPECT_EQ(events[0].frontSquare, Sq(c.pawn)) << c.name;
        EXPECT_EQ(events[0].ownControl, 1) << c.name;
        EXPECT_EQ(events[0].enemyControl, 1) << c.name;
    }
}

// A rook taken leaves its slot: the other rook that comes to its square keeps its own slot
// when it moves on. White's rook takes the a8 rook and the h8 rook takes back on a8.
TEST(GameEventModelTest, ATakenRookLeavesItsSlotToNoOtherRook) {
    const EvaluationArr evals;
    const auto start = FromFen("r6r/4k3/8/8/8/8/8/R3K3 w - - 0 1");
    const ReplayedLine line = Game("a1a8 h8a8 e1d2 a8a5", start.get());
    const GameEventModel model(line, evals, GameEventModel::kUnknown);
    EXPECT_EQ(model.SquareOfSlotAt(1, 1, 8), Sq("a8"));
    EXPECT_EQ(model.SquareOfSlotAt(3, 1, 8), Sq("a5"));
    const auto& taken = model.Events(1, 7);
    ASSERT_FALSE(taken.empty());
    EXPECT_EQ(taken.back()->kind, PieceEvent::kGetsCaptured);
    EXPECT_EQ(taken.back()->ply, 0);
}

} // namespace
