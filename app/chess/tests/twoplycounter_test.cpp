// The two-ply counter against the move lists' own walk, in every position of the perft tables
// and in every position two plies below them, and against known counts.
#include "app/chess/twoplycounter.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/chess/tests/chess960perfttable.h"
#include "app/chess/tests/chesstesthelpers.h"
#include "app/chess/tests/standardperfttable.h"

namespace {

using chesstest::PerftWalk;

// Compares the counter with the move lists' two-ply walk in the position and in every position
// below it down to `depth` plies; answers the number of positions compared and adds a failure
// naming the line of moves for each that differs.
int CompareBelow(const TwoPlyCounter& counter, ChessPosition& position, int depth,
                 const std::string& line) {
    int compared = 0;
    std::uint64_t lines = 0;
    if (counter.CountLines(position, lines)) {
        EXPECT_EQ(lines, chesstest::Perft(position, 2, PerftWalk::kMoveLists)) << line;
        ++compared;
    }
    if (depth == 0)
        return compared;
    std::unique_ptr<MoveList> list(position.NewMoveList(true, true));
    for (int i = 0; i < list->GetCount(); ++i) {
        const CompactMove entry = list->At(i);
        MoveNode node = chesstest::CompletedNode(position, entry);
        position.DoMove(node);
        compared +=
            CompareBelow(counter, position, depth - 1,
                         line + " " + std::to_string(entry.from) + "-" + std::to_string(entry.to) +
                             "=" + std::to_string(entry.promotion));
        position.UndoMove(node);
    }
    return compared;
}

// A position of standard chess or Chess960 read from a FEN text by the program's reader.
struct ReadPosition {
    explicit ReadPosition(const char* fen) : setup(SString(fen), kFenPieceLetters) {}
    ~ReadPosition() { setup.Free(); }
    ChessPosition& Get() { return static_cast<ChessPosition&>(*setup.position); }
    SetupPosition setup;
};

TEST(TwoPlyCounter, CountsWhatTheMoveListsCountInTheStandardTable) {
    for (const chesstest::StandardPerftPosition& entry : chesstest::kStandardPerftTable) {
        ReadPosition position(entry.fen);
        const TwoPlyCounter counter(position.Get());
        EXPECT_GT(CompareBelow(counter, position.Get(), 2, entry.name), 0) << entry.name;
    }
}

TEST(TwoPlyCounter, CountsWhatTheMoveListsCountInTheChess960Table) {
    for (const chesstest::Chess960PerftPosition& entry : chesstest::kChess960PerftTable) {
        ReadPosition position(entry.fen);
        ASSERT_EQ(position.Get().GetVariant(), Variant::kChess960) << entry.name;
        const TwoPlyCounter counter(position.Get());
        EXPECT_GT(CompareBelow(counter, position.Get(), 2, entry.name), 0) << entry.name;
    }
}

TEST(TwoPlyCounter, CountsWhatTheMoveListsCountInTheGiveawayTable) {
    for (const chesstest::GiveawayPerftPosition& entry : chesstest::kGiveawayPerftTable) {
        auto position = chesstest::PositionFromFen(Variant::kGiveaway, entry.fen,
                                                   " KQNBRP  kqnbrp ", chesstest::ChessRights);
        const TwoPlyCounter counter(*position);
        EXPECT_GT(CompareBelow(counter, *position, 3, entry.name), 0) << entry.name;
    }
}

// Plays seeded random games from the position and compares the counter with the move lists
// in every position of them; answers the number of positions compared.
int CompareInRandomGames(ChessPosition& start, std::mt19937& random) {
    constexpr int kGames = 12;
    constexpr int kPlies = 120;
    const TwoPlyCounter counter(start);
    int compared = 0;
    for (int game = 0; game < kGames; ++game) {
        std::unique_ptr<ChessPosition> position(start.CloneChess());
        std::string played;
        for (int ply = 0; ply < kPlies; ++ply) {
            compared += CompareBelow(counter, *position, 0, "after" + played);
            const std::unique_ptr<MoveList> list(position->NewMoveList(true, true));
            if (list->GetCount() == 0)
                break;
            const CompactMove entry = list->At(static_cast<int>(random() % list->GetCount()));
            MoveNode node = chesstest::CompletedNode(*position, entry);
            position->DoMove(node);
            played += " " + std::to_string(entry.from) + "-" + std::to_string(entry.to);
        }
    }
    return compared;
}

// Games wander into positions the tables lack: promotions by capture, en passant beside a
// checking slider, castlings after rook captures, bare kings.
TEST(TwoPlyCounter, CountsWhatTheMoveListsCountInRandomGames) {
    std::mt19937 random(2027);
    for (const chesstest::StandardPerftPosition& entry : chesstest::kStandardPerftTable) {
        ReadPosition position(entry.fen);
        EXPECT_GT(CompareInRandomGames(position.Get(), random), 0) << entry.name;
    }
    for (const chesstest::Chess960PerftPosition& entry : chesstest::kChess960PerftTable) {
        ReadPosition position(entry.fen);
        EXPECT_GT(CompareInRandomGames(position.Get(), random), 0) << entry.name;
    }
    for (const chesstest::GiveawayPerftPosition& entry : chesstest::kGiveawayPerftTable) {
        auto position = chesstest::PositionFromFen(Variant::kGiveaway, entry.fen,
                                                   " KQNBRP  kqnbrp ", chesstest::ChessRights);
        EXPECT_GT(CompareInRandomGames(*position, random), 0) << entry.name;
    }
}

// Both ways of counting set sizes give the same counts.
TEST(TwoPlyCounter, CountsAlikeWithAndWithoutThePopcountInstruction) {
    for (const chesstest::StandardPerftPosition& entry : chesstest::kStandardPerftTable) {
        ReadPosition position(entry.fen);
        const TwoPlyCounter counter(position.Get());
        std::uint64_t byDefault = 0;
        std::uint64_t byBitFields = 0;
        ASSERT_TRUE(counter.CountLines(position.Get(), byDefault)) << entry.name;
        ChessMoveList::UsePopcountInstruction(false);
        ASSERT_TRUE(counter.CountLines(position.Get(), byBitFields)) << entry.name;
        ChessMoveList::UsePopcountInstruction(true);
        EXPECT_EQ(byBitFields, byDefault) << entry.name;
    }
}

// The two-ply counts stockfish gives for the usual perft positions.
TEST(TwoPlyCounter, KnownCounts) {
    const struct {
        const char* fen;
        std::uint64_t lines;
    } cases[] = {
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 400},
        {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 2039},
        {"8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", 191},
        {"r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1", 264},
        {"r2q1rk1/pP1p2pp/Q4n2/bbp1p3/Np6/1B3NBn/pPPP1PPP/R3K2R b KQ - 0 1", 264},
        {"rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8", 1486},
        {"r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P3/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10", 1845},
    };
    for (const auto& c : cases) {
        ReadPosition position(c.fen);
        std::uint64_t lines = 0;
        ASSERT_TRUE(TwoPlyCounter(position.Get()).CountLines(position.Get(), lines)) << c.fen;
        EXPECT_EQ(lines, c.lines) << c.fen;
    }
}

// Variants of other pieces or rules, and standard boards without one king a side, are left
// to the move lists; so is a position of another variant than the counter's.
TEST(TwoPlyCounter, CountsOnlyWhatItHandles) {
    const struct {
        int variant;
        const char* fen;
        bool handled;
    } cases[] = {
        {Variant::kClassical, "4k3/8/8/8/8/8/8/4K3 w - - 0 1", true},
        {Variant::kClassical, "4k3/8/8/8/8/8/8/3KK3 w - - 0 1", false},
        {Variant::kClassical, "8/8/8/8/8/8/8/4K3 w - - 0 1", false},
        {Variant::kGiveaway, "8/8/8/8/8/8/8/4K3 w - - 0 1", true},
        {Variant::kGiveaway, "4k3/8/8/8/8/8/8/3KK3 b - - 0 1", true},
        {Variant::kTwinChess, "4k3/8/8/8/8/8/8/4K3 w - - 0 1", false},
        {Variant::kOukChatrang, "4k3/8/8/8/8/8/8/3K4 w - - 0 1", false},
    };
    for (const auto& c : cases) {
        auto position = chesstest::PositionFromFen(c.variant, c.fen, " KQNBRP  kqnbrp ",
                                                   chesstest::ChessRights);
        std::uint64_t lines = 12345;
        EXPECT_EQ(TwoPlyCounter(*position).CountLines(*position, lines), c.handled)
            << c.variant << " " << c.fen;
        if (!c.handled)
            EXPECT_EQ(lines, 12345u) << c.variant << " " << c.fen;
    }
    auto standard = chesstest::PositionFromFen(Variant::kClassical, "4k3/8/8/8/8/8/8/4K3 w - - 0 1",
                                               " KQNBRP  kqnbrp ", chesstest::ChessRights);
    auto giveaway = chesstest::PositionFromFen(Variant::kGiveaway, "4k3/8/8/8/8/8/8/4K3 w - - 0 1",
                                               " KQNBRP  kqnbrp ", chesstest::ChessRights);
    std::uint64_t lines = 0;
    EXPECT_FALSE(TwoPlyCounter(*standard).CountLines(*giveaway, lines));
    EXPECT_FALSE(TwoPlyCounter(*giveaway).CountLines(*standard, lines));
}

} // namespace
