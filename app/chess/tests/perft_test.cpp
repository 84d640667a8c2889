// Move generation, legality and make/take-back checked against stockfish's perft counts.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/chess/movelist.h"
#include "app/chess/movenode.h"
#include "app/chess/position.h"
#include "app/chess/setupposition.h"
#include "platform/process.h"

#include "app/chess/tests/chesstesthelpers.h"

namespace {

using chesstest::Perft;
using chesstest::PerftLists;
using chesstest::SquareName;

constexpr int kEngineTimeoutMs = 60000;

// Leaves below the position, counted per first move (the "divide" of perft), in UCI text.
using Divide = std::map<std::string, std::uint64_t>;

// UCI text of a list entry; Chess960 castling is written king-takes-rook as stockfish does.
std::string UciText(const ChessPosition& position, const CompactMove& move) {
    int from = move.from;
    int to = move.to;
    if (position.GetVariant() == Variant::kChess960 && from == to) {
        std::uint8_t king, rook;
        switch (move.special & MoveFlag::kCastlingMask) {
        case Castling::kWhiteLong:
            position.GetWhiteKingStart(king), position.GetWhiteLongRookStart(rook);
            break;
        case Castling::kWhiteShort:
            position.GetWhiteKingStart(king), position.GetWhiteShortRookStart(rook);
            break;
        case Castling::kBlackLong:
            position.GetBlackKingStart(king), position.GetBlackLongRookStart(rook);
            break;
        default:
            position.GetBlackKingStart(king), position.GetBlackShortRookStart(rook);
            break;
        }
        from = king;
        to = rook;
    }
    std::string text = SquareName(from) + SquareName(to);
    if (move.special & MoveFlag::kPromotion)
        text += " kqnbrp "[move.promotion & 7];
    return text;
}

Divide OurDivide(ChessPosition& position, int depth) {
    std::vector<std::unique_ptr<MoveList>> lists;
    for (int i = 0; i < depth; ++i)
        lists.emplace_back(position.NewMoveList(false, true));
    Divide divide;
    MoveList& list = *lists[0];
    list.Generate(position, true);
    for (int i = 0; i < list.GetCount(); ++i) {
        const CompactMove entry = list.At(i);
        MoveNode node;
        node.from = entry.from;
        node.to = entry.to;
        node.promotion = entry.promotion;
        Position::CompleteMove(position, node);
        position.DoMove(node);
        divide[UciText(position, entry)] = depth == 1 ? 1 : Perft(position, lists, 1, depth - 1);
        position.UndoMove(node);
        // Re-generate: the walk below reused the lists of the deeper plies only.
        list.Generate(position, true);
    }
    return divide;
}

// A stockfish process answering "go perft".
class Stockfish {
public:
    // Starts the engine; an empty `error` on success.
    explicit Stockfish(std::string& error) {
        const std::string path = plat::FindProgram("stockfish", {"/usr/games"});
        if (path.empty()) {
            error =
                "stockfish not found in PATH or /usr/games: install the Debian package 'stockfish'";
            return;
        }
        if (!engine_.Start(path, {}) || !engine_.WriteLine("uci") || !WaitFor("uciok")) {
            error = "stockfish at " + path + " did not answer 'uci'";
        }
    }

    // Per-move leaf counts of stockfish, false when it does not answer.
    bool Divide(const std::string& fen, bool chess960, int depth, ::Divide& divide,
                std::uint64_t& total) {
        engine_.WriteLine(std::string("setoption name UCI_Chess960 value ") +
                          (chess960 ? "true" : "false"));
        engine_.WriteLine("position fen " + fen);
        engine_.WriteLine("go perft " + std::to_string(depth));
        std::string line;
        while (engine_.ReadLine(line, kEngineTimeoutMs)) {
            if (line.rfind("Nodes searched:", 0) == 0) {
                total = std::stoull(line.substr(15));
                return true;
            }
            const std::size_t colon = line.find(": ");
            if (colon != std::string::npos && colon >= 4 && colon <= 5)
                divide[line.substr(0, colon)] = std::stoull(line.substr(colon + 2));
        }
        return false;
    }

private:
    bool WaitFor(const std::string& answer) {
        std::string line;
        while (engine_.ReadLine(line, kEngineTimeoutMs)) {
            if (line == answer)
                return true;
        }
        return false;
    }

    plat::ChildProcess engine_;
};

struct PerftCase {
    const char* name;
    const char* fen;
    int depth;
};

std::ostream& operator<<(std::ostream& out, const PerftCase& c) {
    return out << c.name;
}

// One engine for all cases: starting it costs more than most counts.
Stockfish& SharedStockfish(std::string& error) {
    static std::string startError;
    static Stockfish engine(startError);
    error = startError;
    return engine;
}

// Compares our perft with stockfish's, move by move.
void ExpectSameAsStockfish(const PerftCase& test) {
    std::string error;
    Stockfish& stockfish = SharedStockfish(error);
    ASSERT_EQ(error, "") << "the perft peer is required";
    SetupPosition setup(SString(test.fen), kFenPieceLetters);
    auto* position = dynamic_cast<ChessPosition*>(setup.position);
    ASSERT_NE(position, nullptr);
    const bool chess960 = position->GetVariant() == Variant::kChess960;
    ::Divide expected;
    std::uint64_t expectedTotal = 0;
    ASSERT_TRUE(stockfish.Divide(test.fen, chess960, test.depth, expected, expectedTotal))
        << "stockfish gave no count";
    const ::Divide actual = OurDivide(*position, test.depth);
    std::uint64_t total = 0;
    for (const auto& [move, leaves] : actual)
        total += leaves;
    EXPECT_EQ(total, expectedTotal) << test.fen << " depth " << test.depth;
    EXPECT_EQ(actual, expected) << test.fen;
    EXPECT_EQ(std::string(SString(test.fen).GetToken(0, ' ').GetStr()),
              std::string(setup.ToFen(kFenPieceLetters).GetToken(0, ' ').GetStr()))
        << "the walk must restore the position";
    setup.Free();
}

class ChessPositionPerft : public ::testing::TestWithParam<PerftCase> {};

TEST_P(ChessPositionPerft, MatchesStockfish) {
    ExpectSameAsStockfish(GetParam());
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
};

INSTANTIATE_TEST_SUITE_P(Positions, ChessPositionPerft, ::testing::ValuesIn(kPerftCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Deeper counts, minutes rather than seconds: run with --gtest_also_run_disabled_tests.
class ChessPositionDeepPerft : public ::testing::TestWithParam<PerftCase> {};

TEST_P(ChessPositionDeepPerft, DISABLED_MatchesStockfish) {
    ExpectSameAsStockfish(GetParam());
}

const PerftCase kDeepPerftCases[] = {
    {"Start", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 6},
    {"Kiwipete", "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 5},
    {"EnPassantRookEndgame", "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", 7},
    {"PromotionsAndChecks", "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1", 5},
    {"PromotionCapture", "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8", 5},
    {"Middlegame", "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P3/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10", 5},
    {"Chess960KingOntoRook", "1r2k1r1/pppppppp/8/8/8/8/PPPPPPPP/1R2K1R1 w GBgb - 0 1", 5},
    {"Chess960Middlegame", "bqnb1rkr/pp3ppp/3ppn2/2p5/5P2/P2P4/NPP1P1PP/BQ1BNRKR w HFhf - 2 9", 5},
};

INSTANTIATE_TEST_SUITE_P(Positions, ChessPositionDeepPerft, ::testing::ValuesIn(kDeepPerftCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
