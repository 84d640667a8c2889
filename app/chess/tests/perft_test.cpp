// Move generation, legality and make/take-back checked against stockfish's perft counts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "app/chess/tests/chess960perfttable.h"
#include "app/chess/tests/chesstesthelpers.h"
#include "app/chess/tests/standardperfttable.h"

namespace perfttest {

using chesstest::DifferenceFromStockfish;
using chesstest::PerftWalk;

struct PerftCase {
    const char* name;
    const char* fen;
    int depth;
};

std::ostream& operator<<(std::ostream& out, const PerftCase& c) {
    return out << c.name;
}

class ChessPositionPerft : public ::testing::TestWithParam<PerftCase> {};

TEST_P(ChessPositionPerft, MatchesStockfish) {
    EXPECT_EQ(DifferenceFromStockfish(GetParam().fen, GetParam().depth), "");
}

// The walk whose last two plies the two-ply counter counts, at least three plies deep so that
// the counter answers for every position after a first move.
TEST_P(ChessPositionPerft, TwoPlyCountsMatchStockfish) {
    EXPECT_EQ(DifferenceFromStockfish(GetParam().fen, std::max(GetParam().depth, 3),
                                      PerftWalk::kTwoPlyCounts),
              "");
}

const PerftCase kPerftCases[] = {
    {"Start", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 4},
    {"Kiwipete", "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 3},
    {"EnPassantRookEndgame", "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", 4},
    {"PromotionsAndChecks", "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1", 3},
    {"Mirrored", "r2q1rk1/pP1p2pp/Q4n2/bbp1p3/Np6/1B3NBn/pPPP1PPP/R3K2R b KQ - 0 1", 3},
    {"PromotionCapture", "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8", 3},
    {"Middlegame", "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P3/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10", 3},
    {"EnPassantDiscoveredCheck", "8/8/8/K2pP2r/8/8/8/7k w - d6 0 2", 4},
    {"Chess960KingOntoRook", "1r2k1r1/pppppppp/8/8/8/8/PPPPPPPP/1R2K1R1 w GBgb - 0 1", 3},
    {"Chess960RookPassesKing", "rk5r/p6p/8/8/8/8/P6P/RK5R w AHah - 0 1", 3},
    {"Chess960KingStays", "2r3kr/pp4pp/8/8/8/8/PP4PP/2R3KR w HChc - 0 1", 3},
    {"Chess960RookStays", "3rk2r/p6p/8/8/8/8/P6P/3RK2R w HDhd - 0 1", 3},
    {"Chess960Middlegame", "bqnb1rkr/pp3ppp/3ppn2/2p5/5P2/P2P4/NPP1P1PP/BQ1BNRKR w HFhf - 2 9", 3},
    // Castling long leaves the king on c1 and takes away the rook that shields it from a1.
    {"Chess960CastlingRookShieldsKing", "4k3/8/8/8/8/8/8/qRK4R w HB - 0 1", 2},
};

INSTANTIATE_TEST_SUITE_P(Positions, ChessPositionPerft, ::testing::ValuesIn(kPerftCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The standard positions the perft benchmark times: promotions, en passant under pins and
// checks, castling through and into check, counted as stockfish counts them.
class StandardPerftTable : public ::testing::TestWithParam<chesstest::StandardPerftPosition> {};

TEST_P(StandardPerftTable, MatchesStockfish) {
    EXPECT_EQ(DifferenceFromStockfish(GetParam().fen, GetParam().testDepth), "");
}

TEST_P(StandardPerftTable, TwoPlyCountsMatchStockfish) {
    EXPECT_EQ(
        DifferenceFromStockfish(GetParam().fen, GetParam().testDepth, PerftWalk::kTwoPlyCounts),
        "");
}

INSTANTIATE_TEST_SUITE_P(Positions, StandardPerftTable,
                         ::testing::ValuesIn(chesstest::kStandardPerftTable),
                         [](const auto& info) { return std::string(info.param.name); });

// Counting the last ply by bit-field sums, as on a processor without the population-count
// instruction, gives the counts the instruction gives (which stockfish's confirm above).
TEST_P(ChessPositionPerft, CountsAlikeWithAndWithoutThePopcountInstruction) {
    SetupPosition setup(SString(GetParam().fen), kFenPieceLetters);
    for (const PerftWalk walk : {PerftWalk::kMoveLists, PerftWalk::kTwoPlyCounts}) {
        const int depth = std::max(GetParam().depth, 2);
        const std::uint64_t byDefault = chesstest::Perft(*setup.position, depth, walk);
        ChessMoveList::UsePopcountInstruction(false);
        const std::uint64_t byBitFields = chesstest::Perft(*setup.position, depth, walk);
        ChessMoveList::UsePopcountInstruction(true);
        EXPECT_EQ(byBitFields, byDefault);
    }
    setup.Free();
}

// The Chess960 positions the perft benchmark times: move generation, castling above all,
// counts what stockfish counts.
class Chess960PerftTable : public ::testing::TestWithParam<chesstest::Chess960PerftPosition> {};

TEST_P(Chess960PerftTable, MatchesStockfish) {
    EXPECT_EQ(DifferenceFromStockfish(GetParam().fen, 3), "");
}

TEST_P(Chess960PerftTable, TwoPlyCountsMatchStockfish) {
    EXPECT_EQ(DifferenceFromStockfish(GetParam().fen, 3, PerftWalk::kTwoPlyCounts), "");
}

INSTANTIATE_TEST_SUITE_P(Positions, Chess960PerftTable,
                         ::testing::ValuesIn(chesstest::kChess960PerftTable),
                         [](const auto& info) { return std::string(info.param.name); });

// Castling rights as a FEN text states them, in Shredder-FEN (rook files) and X-FEN (K and Q
// for the outermost rook of a wing): the rights stand even when the two colours' kings or
// rooks stand on different files.
const PerftCase kChess960RightsCases[] = {
    {"KingsOnDifferentFiles", "1k5r/8/8/8/8/8/8/3K3R w H - 0 1", 1},
    {"InnerRookOfTwoOnAWing", "3k4/8/8/8/8/8/8/3K2RR w G - 0 1", 1},
    {"ThreeRooksTwoRights", "3k4/8/8/8/8/8/8/1R1K1R1R w HB - 0 1", 1},
    {"XFenOuterRooks", "4k3/8/8/8/8/8/8/RK5R w KQ - 0 1", 1},
    {"XFenBothColours", "1r4kr/6p1/8/8/8/8/6P1/R2K2R1 w KQkq - 0 1", 2},
    {"XFenBlackToMove", "r5kr/8/8/8/8/8/8/RK4R1 b KQkq - 0 1", 2},
    {"RookFilesDifferPerColour", "r3k1r1/8/8/8/8/8/8/R3K2R w HAga - 0 1", 2},
    {"ShredderMixedWithXFen", "r3k1r1/8/8/8/8/8/8/R3K2R w KQga - 0 1", 2},
};

class Chess960Rights : public ::testing::TestWithParam<PerftCase> {};

TEST_P(Chess960Rights, MatchStockfish) {
    EXPECT_EQ(DifferenceFromStockfish(GetParam().fen, GetParam().depth), "");
}

TEST_P(Chess960Rights, TwoPlyCountsMatchStockfish) {
    EXPECT_EQ(DifferenceFromStockfish(GetParam().fen, 3, PerftWalk::kTwoPlyCounts), "");
}

INSTANTIATE_TEST_SUITE_P(Positions, Chess960Rights, ::testing::ValuesIn(kChess960RightsCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Random Chess960 start positions with moved kings and rooks ------------------------------

// The back rank of a Chess960 start: bishops on squares of both colours, then queen and
// knights on free files, then rook, king, rook on the three that are left.
std::string RandomBackRank(std::mt19937& random) {
    std::string rank(8, ' ');
    rank[2 * (random() % 4)] = 'b';
    rank[2 * (random() % 4) + 1] = 'b';
    const auto placeOnFree = [&rank, &random](char piece) {
        std::vector<int> free;
        for (int file = 0; file < 8; ++file) {
            if (rank[file] == ' ')
                free.push_back(file);
        }
        rank[free[random() % free.size()]] = piece;
    };
    placeOnFree('q');
    placeOnFree('n');
    placeOnFree('n');
    int next = 0;
    for (char piece : {'r', 'k', 'r'}) {
        while (rank[next] != ' ')
            ++next;
        rank[next] = piece;
    }
    return rank;
}

// One colour's part of a test position: its back rank and the rank in front of it, and the
// castling letters the FEN gives it in both notations.
struct SideSetup {
    std::string back;
    std::string front;
    std::string shredder;
    std::string xfen;
};

// Thins the start out (castling needs free squares) and then, by chance, moves the king or
// one rook away, which costs the rights that piece carried.
SideSetup RandomSide(const std::string& start, std::mt19937& random) {
    SideSetup side{start, "pppppppp", "", ""};
    for (char& square : side.back) {
        if (square != 'k' && square != 'r' && random() % 3 != 0)
            square = ' ';
    }
    for (char& square : side.front) {
        if (random() % 2 == 0)
            square = ' ';
    }
    const int king = static_cast<int>(side.back.find('k'));
    const int longRook = static_cast<int>(side.back.find('r'));
    const int shortRook = static_cast<int>(side.back.rfind('r'));
    bool longRight = true;
    bool shortRight = true;
    switch (random() % 4) {
    case 0: // the king stepped forward
        side.back[king] = ' ';
        side.front[king] = 'k';
        longRight = shortRight = false;
        break;
    case 1: // the long-wing rook stepped forward
        side.back[longRook] = ' ';
        side.front[longRook] = 'r';
        longRight = false;
        break;
    case 2: // the short-wing rook stepped forward
        side.back[shortRook] = ' ';
        side.front[shortRook] = 'r';
        shortRight = false;
        break;
    default:
        break;
    }
    if (shortRight) {
        side.shredder += static_cast<char>('a' + shortRook);
        side.xfen += 'k';
    }
    if (longRight) {
        side.shredder += static_cast<char>('a' + longRook);
        side.xfen += 'q';
    }
    return side;
}

// A FEN rank from eight squares, blanks for empty ones, white pieces in capitals when asked.
std::string FenRank(const std::string& squares, bool white) {
    std::string text;
    int empty = 0;
    for (char square : squares) {
        if (square == ' ') {
            ++empty;
            continue;
        }
        if (empty)
            text += static_cast<char>('0' + empty);
        empty = 0;
        text += white ? static_cast<char>(square - 'a' + 'A') : square;
    }
    if (empty)
        text += static_cast<char>('0' + empty);
    return text;
}

std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return static_cast<char>(c - 'a' + 'A'); });
    return text;
}

// The FEN text of two independently changed sides of one start arrangement (each colour
// thinned and moved on its own, so their kings and rooks need not mirror each other).
std::string RandomChess960Fen(std::mt19937& random, bool xfen) {
    const std::string start = RandomBackRank(random);
    const SideSetup white = RandomSide(start, random);
    const SideSetup black = RandomSide(start, random);
    std::string rights =
        xfen ? Upper(white.xfen) + black.xfen : Upper(white.shredder) + black.shredder;
    if (rights.empty())
        rights = "-";
    return FenRank(black.back, false) + "/" + FenRank(black.front, false) + "/8/8/8/8/" +
           FenRank(white.front, true) + "/" + FenRank(white.back, true) +
           (random() % 2 ? " w " : " b ") + rights + " - 0 1";
}

// True when the player who just moved is left in check, which no legal game can reach.
bool OpponentInCheck(const std::string& fen) {
    SetupPosition setup(SString(fen.c_str()), kFenPieceLetters);
    const bool inCheck = static_cast<ChessPosition&>(*setup.position).IsOpponentInCheck() ||
                         setup.position->IsBlackToMove() != (fen.find(" b ") != std::string::npos);
    setup.Free();
    return inCheck;
}

TEST(Chess960Rights, RandomStartsWithMovedKingsAndRooksMatchStockfish) {
    std::mt19937 random(960);
    int compared = 0;
    for (int i = 0; i < 80; ++i) {
        const std::string fen = RandomChess960Fen(random, i % 2 == 1);
        // A text without rights is no Chess960 test, and one whose side not to move stands in
        // check cannot arise.
        if (fen.find(" - - ") != std::string::npos || OpponentInCheck(fen))
            continue;
        ++compared;
        EXPECT_EQ(DifferenceFromStockfish(fen, 2), "") << fen;
        EXPECT_EQ(DifferenceFromStockfish(fen, 3, PerftWalk::kTwoPlyCounts), "") << fen;
    }
    EXPECT_GT(compared, 40);
}

// The FEN text the program writes reads back into the same position, start squares and all.
TEST(Chess960Rights, WrittenFenReadsBackTheSameRights) {
    std::mt19937 random(961);
    for (int i = 0; i < 60; ++i) {
        const std::string fen = RandomChess960Fen(random, i % 2 == 1);
        if (OpponentInCheck(fen))
            continue;
        SetupPosition setup(SString(fen.c_str()), kFenPieceLetters);
        const SString written = setup.ToFen(kFenPieceLetters);
        SetupPosition again(written, kFenPieceLetters);
        EXPECT_TRUE(setup.position->IsEqual(*again.position)) << fen << " -> " << written.GetStr();
        EXPECT_EQ(setup.position->GetVariant(), again.position->GetVariant()) << fen;
        setup.Free();
        again.Free();
    }
}

} // namespace perfttest
