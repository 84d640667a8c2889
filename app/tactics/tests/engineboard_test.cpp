// The engine board: its generator against stockfish's perft counts, make and unmake along
// random walks, and the set-up, generation, exchange and mate cases of the board.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <random>
#include <set>
#include <string>

#include "app/tactics/engineboard.h"
#include "app/tactics/tests/tacticstesthelpers.h"

using namespace engine;

namespace {

// A position and the depth in plies to which its move tree is counted.
struct PerftCase {
    const char* name;
    const char* fen;
    int depth;
};

std::ostream& operator<<(std::ostream& out, const PerftCase& c) {
    return out << c.name;
}

class EngineBoardPerft : public ::testing::TestWithParam<PerftCase> {};

// A void helper, as the ASSERT macros require; a failed ASSERT leaves only this function. Both
// test suites use it, so the quick and the deep cases are judged in the same way.
void ExpectPerftLikeStockfish(const PerftCase& c) {
    chesstest::StockfishPeer& peer = chesstest::SharedStockfish();
    ASSERT_TRUE(peer.IsReady()) << "the perft peer stockfish is required";
    EngineBoard board;
    ASSERT_TRUE(board.SetUpFen(c.fen));
    EXPECT_EQ(static_cast<long long>(board.Perft(c.depth)), peer.Perft(c.fen, c.depth)) << c.fen;
    // The count makes and unmakes every move of the tree, so a board that is not consistent
    // afterwards points to an unmake that left something behind.
    EXPECT_TRUE(board.CheckConsistency());
}

TEST_P(EngineBoardPerft, MatchesStockfish) {
    ExpectPerftLikeStockfish(GetParam());
}

// The start position has 197281 leaves at depth 4. In EnPassantDiscoveredCheck, e5xd6 takes both
// pawns off the fifth rank and opens it from the rook on h5 to the king on a5, so a generator that
// looks only at ordinary pins counts too many moves.
const PerftCase kPerftCases[] = {
    {"Start", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 4},
    {"Kiwipete", "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 3},
    {"EnPassantRookEndgame", "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", 5},
    {"EnPassantDiscoveredCheck", "8/8/8/K2pP2r/8/8/8/7k w - d6 0 2", 4},
    {"PromotionsAndChecks", "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1", 3},
    {"PromotionCapture", "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8", 3},
    {"CastlingThroughAttack", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", 3},
    {"DoubleCheck", "4k3/8/8/8/1b6/3n4/8/R3K2R w KQ - 0 1", 4},
    {"MostMoves", "R6R/3Q4/1Q4Q1/4Q3/2Q4Q/Q4Q2/pp1Q4/kBNN1KB1 w - - 0 1", 3},
};

INSTANTIATE_TEST_SUITE_P(Positions, EngineBoardPerft, ::testing::ValuesIn(kPerftCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Deeper counts, minutes rather than seconds: run with --gtest_also_run_disabled_tests.
class EngineBoardDeepPerft : public ::testing::TestWithParam<PerftCase> {};

TEST_P(EngineBoardDeepPerft, DISABLED_MatchesStockfish) {
    ExpectPerftLikeStockfish(GetParam());
}

// The counts grow quickly: the start position has 119060324 leaves at depth 6, against 197281 at
// depth 4.
const PerftCase kDeepPerftCases[] = {
    {"Start", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 6},
    {"Kiwipete", "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 5},
    {"PromotionsAndChecks", "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1", 5},
    {"MostMoves", "R6R/3Q4/1Q4Q1/4Q3/2Q4Q/Q4Q2/pp1Q4/kBNN1KB1 w - - 0 1", 4},
};

INSTANTIATE_TEST_SUITE_P(Positions, EngineBoardDeepPerft, ::testing::ValuesIn(kDeepPerftCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The perft walk against the chess core's generator, the second reference.
TEST(EngineBoard, PerftMatchesTheChessCore) {
    for (const char* fen : {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
                            "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1"}) {
        EngineBoard board;
        ASSERT_TRUE(board.SetUpFen(fen));
        // The same text is loaded into both boards, so a difference in the counts comes from move
        // generation or from reading the position.
        auto position = tacticstest::FromFen(fen);
        EXPECT_EQ(board.Perft(3), chesstest::Perft(*position, 3)) << fen;
    }
}

// The states hold the same facts (compared field by field: a byte comparison would read the
// padding, which copies need not carry).
bool SameState(const BoardState& a, const BoardState& b) {
    // A field added to BoardState has to be added here by hand, or the random walk no longer
    // notices when unmake fails to restore it.
    return std::equal(std::begin(a.attacks), std::end(a.attacks), std::begin(b.attacks)) &&
           a.key == b.key && a.pawnKey == b.pawnKey && a.kingPawnKey == b.kingPawnKey &&
           a.materialKey == b.materialKey && a.castling == b.castling &&
           a.enPassant == b.enPassant && a.reversible == b.reversible && a.balance == b.balance &&
           a.material[0] == b.material[0] && a.material[1] == b.material[1] &&
           a.pieceCount[0] == b.pieceCount[0] && a.pieceCount[1] == b.pieceCount[1];
}

// Each step makes a random move, takes it back and compares with the snapshots, then makes it
// again to go deeper. This tests unmake both directly after a move and, at the end of a walk, over
// the whole chain.
TEST(EngineBoard, RandomWalkRestoresEverything) {
    // The fixed seed gives the same sequence on every platform, so a failing walk can be repeated.
    std::mt19937 random(28);
    for (const char* fen : {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
                            "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1"}) {
        EngineBoard board;
        ASSERT_TRUE(board.SetUpFen(fen));
        for (int walk = 0; walk < 40; ++walk) {
            int made = 0;
            for (; made < 40; ++made) {
                EngineMove moves[PlyMoveList::kCapacity];
                // Pseudo-legal moves are wanted here: make and unmake must also restore the board
                // after a move that leaves the own king attacked.
                const int n = board.GeneratePseudoLegal(moves);
                if (n == 0 || board.Ply() >= 50)
                    break;
                const EngineMove move = moves[random() % n];
                // Both are copies by value, taken before the move; a reference to the board's
                // state would change along with it.
                const BoardState before = board.State();
                const BoardCopy copy = board.ToCopy();
                board.MakeMove(move);
                ASSERT_TRUE(board.CheckConsistency()) << move.ToText();
                board.UnmakeMove();
                ASSERT_TRUE(SameState(before, board.State()));
                // The squares form an array of 128 bytes, twice the real board, and the unused
                // half is compared as well.
                ASSERT_EQ(std::memcmp(copy.squares, board.ToCopy().squares, 128), 0);
                ASSERT_TRUE(board.CheckConsistency());
                board.MakeMove(move);
                // The move left the mover's king open to capture. No game goes on from there, so
                // the move is taken back and the walk ends.
                if (board.CanCaptureKing()) {
                    board.UnmakeMove();
                    break;
                }
            }
            // Unwinds to the root, so that the next walk starts from the position set up above.
            while (board.Ply() > 0)
                board.UnmakeMove();
            ASSERT_TRUE(board.CheckConsistency());
        }
    }
}

// No position is set up: a new board already holds the start position.
TEST(EngineBoard, StartPositionHasTwentyLegalMovesLeavingBothKingsSafe) {
    EngineBoard board;
    EngineMove moves[PlyMoveList::kCapacity];
    // An ASSERT, since the loop below reads exactly twenty entries of the array.
    ASSERT_EQ(board.GenerateLegal(moves), 20);
    for (int i = 0; i < 20; ++i) {
        board.MakeMove(moves[i]);
        // Asked after the move, this tells whether the side that just moved left its king open to
        // capture; InCheck tells whether the move gave check.
        EXPECT_FALSE(board.CanCaptureKing());
        EXPECT_FALSE(board.InCheck());
        board.UnmakeMove();
    }
}

TEST(EngineBoard, CastlingLettersNeedKingAndRookAtHome) {
    EngineBoard board;
    ASSERT_TRUE(board.SetUpFen("r3k3/8/8/8/8/8/8/4K2R w KQkq - 0 1"));
    // The board's bits are 1 for K, 2 for Q, 4 for k and 8 for q, an order that differs from the
    // rights taken by TacticsEngineSetPosition. Here a1 and h8 are empty, so Q and k are dropped
    // and 1 + 8 = 9 remains.
    EXPECT_EQ(board.State().castling, 1 | 8);
    ASSERT_TRUE(board.SetUpFen("r3k2r/8/8/8/8/8/8/3K3R w KQkq - 0 1"));
    // With the king on d1 both White rights go, although the rook stands on h1.
    EXPECT_EQ(board.State().castling, 4 | 8);
}

// Each castling right comes from its own letter alone, also where the king and the rook of
// a right not given stand at home.
struct CastlingRightsCase {
    const char* name;
    const char* rights;
    int expected;
};

class EngineBoardCastlingRights : public ::testing::TestWithParam<CastlingRightsCase> {};

TEST_P(EngineBoardCastlingRights, AreTheLettersGiven) {
    EngineBoard board;
    // The text ends after the en-passant field; SetUpFen accepts it without the two move counters.
    // All kings and rooks are at home, so only the letters decide.
    const std::string fen = std::string("r3k2r/8/8/8/8/8/8/R3K2R w ") + GetParam().rights + " -";
    ASSERT_TRUE(board.SetUpFen(fen.c_str()));
    EXPECT_EQ(board.State().castling, GetParam().expected);
}

const CastlingRightsCase kCastlingRightsCases[] = {
    {"None", "-", 0},           {"WhiteShort", "K", 1}, {"WhiteLong", "Q", 2},
    {"BlackShort", "k", 4},     {"BlackLong", "q", 8},  {"WhiteBoth", "KQ", 3},
    {"BlackBoth", "kq", 4 | 8}, {"All", "KQkq", 15},
};

INSTANTIATE_TEST_SUITE_P(Positions, EngineBoardCastlingRights,
                         ::testing::ValuesIn(kCastlingRightsCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A castling taken from the hash table or a killer is pseudo-legal only with its right, the
// squares between king and rook empty and the squares the king crosses unattacked, for either
// side and either wing.
struct CastlingMoveCase {
    // A position, a castling move offered to it from outside the generator, and whether the board
    // may accept it.
    const char* name;
    const char* fen;
    EngineMove move;
    bool legal;
};

class EngineBoardCastlingMove : public ::testing::TestWithParam<CastlingMoveCase> {};

TEST_P(EngineBoardCastlingMove, IsPseudoLegalOnlyOverEmptySafeSquares) {
    EngineBoard board;
    ASSERT_TRUE(board.SetUpFen(GetParam().fen));
    // The move is tested directly, without generating a list, as needed for a move remembered from
    // another position.
    EXPECT_EQ(board.IsPseudoLegal(GetParam().move), GetParam().legal);
}

// The long castling rows separate two rules: b1 has to be empty because the rook passes it, but it
// may be attacked because the king does not cross it. In the rows with a taken square the right
// itself is still there, so the refusal comes from the occupied square alone.
const CastlingMoveCase kCastlingMoveCases[] = {
    {"WhiteShortFree", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq -", kWhiteShortCastle, true},
    {"WhiteShortF1Taken", "r3k2r/8/8/8/8/8/8/R3KB1R w KQkq -", kWhiteShortCastle, false},
    {"WhiteShortG1Taken", "r3k2r/8/8/8/8/8/8/R3K1NR w KQkq -", kWhiteShortCastle, false},
    {"WhiteShortF1Attacked", "r3k2r/8/8/8/8/8/5r2/R3K2R w KQkq -", kWhiteShortCastle, false},
    {"WhiteShortWithoutRight", "r3k2r/8/8/8/8/8/8/R3K2R w Qkq -", kWhiteShortCastle, false},
    {"WhiteLongFree", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq -", kWhiteLongCastle, true},
    {"WhiteLongB1Taken", "r3k2r/8/8/8/8/8/8/RN2K2R w KQkq -", kWhiteLongCastle, false},
    {"WhiteLongC1Taken", "r3k2r/8/8/8/8/8/8/R1B1K2R w KQkq -", kWhiteLongCastle, false},
    {"WhiteLongD1Taken", "r3k2r/8/8/8/8/8/8/R2QK2R w KQkq -", kWhiteLongCastle, false},
    {"WhiteLongB1Attacked", "r3k2r/8/8/8/8/8/1r6/R3K2R w KQkq -", kWhiteLongCastle, true},
    {"WhiteLongD1Attacked", "r3k2r/8/8/8/8/8/3r4/R3K2R w KQkq -", kWhiteLongCastle, false},
    {"BlackShortFree", "r3k2r/8/8/8/8/8/8/R3K2R b KQkq -", kBlackShortCastle, true},
    {"BlackShortF8Taken", "r3kb1r/8/8/8/8/8/8/R3K2R b KQkq -", kBlackShortCastle, false},
    {"BlackShortG8Taken", "r3k1nr/8/8/8/8/8/8/R3K2R b KQkq -", kBlackShortCastle, false},
    {"BlackShortG8Attacked", "r3k2r/6R1/8/8/8/8/8/R3K2R b KQkq -", kBlackShortCastle, false},
    {"BlackShortWithoutRight", "r3k2r/8/8/8/8/8/8/R3K2R b KQq -", kBlackShortCastle, false},
    {"BlackLongFree", "r3k2r/8/8/8/8/8/8/R3K2R b KQkq -", kBlackLongCastle, true},
    {"BlackLongB8Taken", "rn2k2r/8/8/8/8/8/8/R3K2R b KQkq -", kBlackLongCastle, false},
    {"BlackLongC8Taken", "r1b1k2r/8/8/8/8/8/8/R3K2R b KQkq -", kBlackLongCastle, false},
    {"BlackLongD8Taken", "r2qk2r/8/8/8/8/8/8/R3K2R b KQkq -", kBlackLongCastle, false},
    {"BlackLongC8Attacked", "r3k2r/2R5/8/8/8/8/8/R3K2R b KQkq -", kBlackLongCastle, false},
    {"WhiteCastlingWithBlackToMove", "r3k2r/8/8/8/8/8/8/R3K2R b KQkq -", kWhiteShortCastle, false},
    {"InCheck", "r3k2r/8/8/8/8/8/4r3/R3K2R w KQkq -", kWhiteShortCastle, false},
};

INSTANTIATE_TEST_SUITE_P(Positions, EngineBoardCastlingMove,
                         ::testing::ValuesIn(kCastlingMoveCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EngineBoard, DoubleCheckOffersOnlyKingMoves) {
    EngineBoard board;
    // The bishop on b4 and the knight on d3 both attack e1. One block or capture cannot answer two
    // checks, so the king has to move.
    ASSERT_TRUE(board.SetUpFen("4k3/8/8/8/1b6/3n4/8/R3K2R w KQ - 0 1"));
    ASSERT_TRUE(board.InCheck());
    // Starts the move picker over all moves; NextMove then hands out one move per call until it
    // gives the empty move.
    board.BeginPicking(false, kNoMove);
    std::int32_t score = 0;
    int count = 0;
    for (EngineMove m = board.NextMove(score); !m.IsNone(); m = board.NextMove(score)) {
        EXPECT_EQ(m.piece, kKing) << m.ToText();
        ++count;
    }
    // Without this check a picker that offers no move at all would pass, because the loop would
    // never run.
    EXPECT_GT(count, 0);
}

TEST(EngineBoard, CapturesOnlyPromotesToQueenAndKnight) {
    EngineBoard board;
    ASSERT_TRUE(board.SetUpFen("1r2k3/P7/8/8/8/8/8/4K3 w - - 0 1"));
    // With true the picker leaves out quiet moves, yet a7a8 is expected although it captures
    // nothing: promotions count as captures here. King moves and promotions to rook or bishop must
    // not appear.
    board.BeginPicking(true, kNoMove);
    std::int32_t score = 0;
    std::set<std::string> seen;
    for (EngineMove m = board.NextMove(score); !m.IsNone(); m = board.NextMove(score))
        seen.insert(m.ToText());
    // Compared as a set, so the order in which the picker offers the moves does not matter.
    EXPECT_EQ(seen, (std::set<std::string>{"a7b8Q", "a7a8Q", "a7b8N", "a7a8N"}));
}

TEST(EngineBoard, ExchangeScores) {
    EngineBoard board;
    // An undefended knight taken by a pawn wins the knight; a queen taking a pawn that a pawn
    // defends loses the queen for it.
    ASSERT_TRUE(board.SetUpFen("4k3/8/8/3n4/4P3/8/8/4K3 w - - 0 1"));
    // Squares carry the file in the high digit and the rank in the low one, both from 0: 0x43 is
    // e4 and 0x34 is d5. The target holds the captured piece with its colour and the capture bit.
    EXPECT_EQ(board.Exchange(EngineMove(0x43, kPawn, 0x34, kCaptureBit | kKnight | kBlackBit)),
              330);
    ASSERT_TRUE(board.SetUpFen("4k3/8/2p5/3p4/8/8/3Q4/4K3 w - - 0 1"));
    // The queen wins the pawn and is retaken by the pawn on c6: 100 - 1040 = -940.
    EXPECT_EQ(board.Exchange(EngineMove(0x31, kQueen, 0x34, kCaptureBit | kPawn | kBlackBit)),
              -940);
    // The only capture on d5 loses material, and the side to move need not make it, so the square
    // is worth 0 and not -940.
    EXPECT_EQ(board.ExchangeOnSquare(0x34), 0);
    // A rook behind the queen on the file joins the exchange.
    ASSERT_TRUE(board.SetUpFen("4k3/8/2p5/3p4/8/8/3Q4/3RK3 w - - 0 1"));
    // The rook on d1 stands behind the queen and takes back on d5, which wins the second pawn: 100
    // - 1040 + 100 = -840.
    EXPECT_EQ(board.Exchange(EngineMove(0x31, kQueen, 0x34, kCaptureBit | kPawn | kBlackBit)),
              -840);
}

struct MateInOneCase {
    const char* name;
    const char* fen;
    bool mate;
};

class EngineBoardMateInOne : public ::testing::TestWithParam<MateInOneCase> {};

TEST_P(EngineBoardMateInOne, Answers) {
    EngineBoard board;
    ASSERT_TRUE(board.SetUpFen(GetParam().fen));
    EXPECT_EQ(board.HasMateInOne(), GetParam().mate);
}

// BackRank is a1a8, with the king shut in by its own pawns; in BackRankWithFlight the pawn stands
// on h6 and h7 is free. In OwnKingInCheck the rook on f1 gives check, so a1a8 is not available.
// PromotionMate needs c7c8 with a queen or rook, so promotions have to be tried too.
const MateInOneCase kMateInOneCases[] = {
    {"BackRank", "6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1", true},
    {"BackRankWithFlight", "6k1/5pp1/7p/8/8/8/8/R5K1 w - - 0 1", false},
    {"SmotheredByKnight", "6rk/6pp/8/6N1/8/8/8/6K1 w - - 0 1", true},
    {"NoMate", "7k/6pp/8/8/8/8/1B6/1N4KR w - - 0 1", false},
    {"OwnKingInCheck", "6k1/5ppp/8/8/8/8/8/R4rK1 w - - 0 1", false},
    {"PromotionMate", "k7/2P5/1K6/8/8/8/8/8 w - - 0 1", true},
};

INSTANTIATE_TEST_SUITE_P(Positions, EngineBoardMateInOne, ::testing::ValuesIn(kMateInOneCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EngineBoard, MostMovesFitTheList) {
    EngineBoard board;
    ASSERT_TRUE(board.SetUpFen("R6R/3Q4/1Q4Q1/4Q3/2Q4Q/Q4Q2/pp1Q4/kBNN1KB1 w - - 0 1"));
    EngineMove moves[PlyMoveList::kCapacity];
    // 218 legal moves, the known maximum for a position, have to fit into one list of kCapacity
    // moves.
    EXPECT_EQ(board.GenerateLegal(moves), 218);
    board.BeginPicking(false, kNoMove);
    std::int32_t score = 0;
    int picked = 0;
    for (EngineMove m = board.NextMove(score); !m.IsNone(); m = board.NextMove(score))
        ++picked;
    // A lower bound only: the picker must not lose a legal move when its list is this full.
    EXPECT_GE(picked, 218);
}

TEST(EngineBoard, RefusesPositionsBeyondTheLists) {
    EngineBoard board;
    // The refusals in turn: no White king, two White kings, seventeen White pieces (sixteen pawns
    // and the king), and a pawn on the last rank. The bare kings at the end show that the same
    // board still accepts a valid position after refusing others.
    EXPECT_FALSE(board.SetUpFen("4k3/8/8/8/8/8/8/8 w - - 0 1"));
    EXPECT_FALSE(board.SetUpFen("4k3/8/8/8/8/8/8/K3K3 w - - 0 1"));
    EXPECT_FALSE(board.SetUpFen("4k3/8/8/8/PPPPPPPP/PPPPPPPP/8/4K3 w - - 0 1"));
    EXPECT_FALSE(board.SetUpFen("P3k3/8/8/8/8/8/8/4K3 w - - 0 1"));
    EXPECT_TRUE(board.SetUpFen("4k3/8/8/8/8/8/8/4K3 w - - 0 1"));
}

TEST(EngineBoard, MoveTextAndPlayingTextOnACopy) {
    // A promotion names the new piece, not the pawn, as the moving piece and sets the promotion
    // bit; the text gets the piece letter from it. 0x16 is b7 and 0x17 is b8.
    EXPECT_EQ(EngineMove(0x16, kQueen, 0x17, kPromotionBit | kEmpty).ToText(), "b7b8Q");
    BoardCopy copy;
    ASSERT_TRUE(copy.FromFen("r3k2r/8/8/3pP3/8/8/8/R3K2R w KQkq d6 0 1"));
    bool ok = false;
    // The result is not the sign of success: this move answers false and still sets ok, so callers
    // have to look at ok.
    EXPECT_FALSE(copy.PlayText("e5d6", ok));
    EXPECT_TRUE(ok);
    // The captured pawn stood on d5 (0x34), beside the origin and not on the target d6 (0x35), so
    // it has to be removed separately.
    EXPECT_EQ(copy.squares[0x34], kEmpty) << "the pawn taken en passant is removed";
    EXPECT_TRUE(copy.PlayText("e8c8", ok));
    // Playing the king from e8 to c8 also brings the rook from a8 to d8 (0x37). Black's two rights
    // are gone afterwards, while White's 1 and 2 stay.
    EXPECT_EQ(copy.squares[0x37], kRook | kBlackBit);
    EXPECT_EQ(copy.castling, 1 | 2);
    // Text that names no square has to clear ok, which may still be true from the moves before.
    copy.PlayText("z9", ok);
    EXPECT_FALSE(ok);
}

} // namespace
