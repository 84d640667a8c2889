// Perft counts of giveaway and Cambodian positions against fairy-stockfish.
#include <gtest/gtest.h>

#include "app/chess/tests/chesstesthelpers.h"
#include "app/chess/tests/standardperfttable.h"

namespace {

using namespace chesstest;

struct PerftCase {
    const char* fen;
    int depth;
};

class PeerPerftTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(FairyStockfishPath().empty())
            << "fairy-stockfish is not installed (Debian package fairy-stockfish); the variant "
               "perft tests need it";
    }
};

// Giveaway: forced captures, castling through attacked squares, promotion to a king, en passant.
const PerftCase kGiveawayCases[] = {
    {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 4},
    {"rnbqkbnr/p1pppppp/8/1p6/8/4P3/PPPP1PPP/RNBQKBNR w KQkq - 0 2", 3},
    {"r3k2r/pppq1ppp/2n2n2/3pp3/3PP3/2N2N2/PPPQ1PPP/R3K2R w KQkq - 0 1", 5},
    {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", 3},
    {"4k3/1P4p1/8/8/8/8/1p4P1/4K3 w - - 0 1", 4},
    {"rnbqkbnr/ppp1pppp/8/8/3pP3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 3", 3},
    {"8/8/3k4/8/3K4/8/8/8 w - - 0 1", 4},
};

TEST_F(PeerPerftTest, GiveawayMoveListMatchesPeer) {
    PerftPeer peer("giveaway");
    ASSERT_TRUE(peer.IsReady()) << "fairy-stockfish did not start";
    for (const PerftCase& c : kGiveawayCases) {
        auto position = PositionFromFen(Variant::kGiveaway, c.fen, " KQNBRP  kqnbrp ", ChessRights);
        const long long expected = peer.Perft(c.fen, c.depth);
        ASSERT_GE(expected, 0) << "no answer from fairy-stockfish for " << c.fen;
        EXPECT_EQ(Perft(*position, c.depth), static_cast<std::uint64_t>(expected)) << c.fen;
        EXPECT_EQ(Perft(*position, c.depth, PerftWalk::kTwoPlyCounts),
                  static_cast<std::uint64_t>(expected))
            << c.fen << " by two-ply counts";
    }
}

// The giveaway positions the perft benchmark times.
TEST_F(PeerPerftTest, GiveawayBenchmarkPositionsMatchPeer) {
    PerftPeer peer("giveaway");
    ASSERT_TRUE(peer.IsReady()) << "fairy-stockfish did not start";
    for (const GiveawayPerftPosition& c : kGiveawayPerftTable) {
        auto position = PositionFromFen(Variant::kGiveaway, c.fen, " KQNBRP  kqnbrp ", ChessRights);
        const long long expected = peer.Perft(c.fen, c.testDepth);
        ASSERT_GE(expected, 0) << "no answer from fairy-stockfish for " << c.name;
        EXPECT_EQ(Perft(*position, c.testDepth), static_cast<std::uint64_t>(expected)) << c.name;
        EXPECT_EQ(Perft(*position, c.testDepth, PerftWalk::kTwoPlyCounts),
                  static_cast<std::uint64_t>(expected))
            << c.name << " by two-ply counts";
    }
}

// Cambodian chess. The peer lets the king's first move leap only onto its second rank and
// never capture with it, and does not count the leap as an attack; the positions keep the
// king's leap out of reach (no right, or too shallow for it to differ).
const PerftCase kCambodianCases[] = {
    {"rnsmksnr/8/pppppppp/8/8/PPPPPPPP/8/RNSKMSNR w DEde - 0 1", 2},
    {"rnsmksnr/8/pppppppp/8/8/PPPPPPPP/8/RNSKMSNR w Ed - 0 1", 4},
    {"r1sm1s1r/4k3/pp1ppnpp/2p5/2P1n3/PP1PPNPP/3K4/RNSM1S1R w - - 0 1", 4},
    {"4k3/8/8/P6p/8/8/8/3K4 w - - 0 1", 4},
    {"3k4/8/8/8/2p5/8/8/4K3 b - - 0 1", 4},
    {"r3k2r/8/8/8/8/8/8/R2K3R w - - 0 1", 3},
};

TEST_F(PeerPerftTest, OukChatrangMoveListMatchesPeer) {
    PerftPeer peer("cambodian");
    ASSERT_TRUE(peer.IsReady()) << "fairy-stockfish did not start";
    for (const PerftCase& c : kCambodianCases) {
        auto position =
            PositionFromFen(Variant::kOukChatrang, c.fen, " KMNSRP  kmnsrp ", CambodianRights);
        const long long expected = peer.Perft(c.fen, c.depth);
        ASSERT_GE(expected, 0) << "no answer from fairy-stockfish for " << c.fen;
        EXPECT_EQ(Perft(*position, c.depth), static_cast<std::uint64_t>(expected)) << c.fen;
    }
}

} // namespace

namespace {

// Twin chess has no peer: these counts are worked out by hand from the rules (both kings
// castle, kings may be captured, there is no check).
struct CountedCase {
    const char* fen;
    int depth;
    std::uint64_t nodes;
};

const CountedCase kTwinCases[] = {
    {"rnbkkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBKKBNR w KQkq - 0 1", 2, 400},
    {"r2kk2r/8/8/8/8/8/8/R2KK2R w KQkq - 0 1", 1, 28},
    {"3k4/8/8/8/8/8/8/R2KK3 w Q - 0 1", 1, 18},
    {"8/8/8/8/8/8/3k4/R2KK3 w - - 0 1", 1, 17},
};

TEST(TwinChessMoveList, PerftTableWorkedOutFromTheRules) {
    for (const CountedCase& c : kTwinCases) {
        auto position =
            PositionFromFen(Variant::kTwinChess, c.fen, " KQNBRP  kqnbrp ", ChessRights);
        EXPECT_EQ(Perft(*position, c.depth), c.nodes) << c.fen;
    }
}

TEST(TwinChessMoveList, SideWithoutKingsHasNoMoves) {
    // After Kd1xd2 black keeps a rook but has lost its only king.
    auto position = PositionFromFen(Variant::kTwinChess, "7r/8/8/8/8/8/3k4/R2KK3 w - - 0 1",
                                    " KQNBRP  kqnbrp ", ChessRights);
    MoveNode capture;
    capture.from = 24;
    capture.to = 25;
    Position::CompleteMove(*position, capture);
    position->DoMove(capture);
    EXPECT_EQ(Perft(*position, 1), 0u);
    EXPECT_TRUE(position->IsMate());
}

} // namespace
