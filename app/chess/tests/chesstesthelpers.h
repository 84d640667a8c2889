#pragma once
// What the chess core's tests share: square texts, positions set up from FEN texts, the perft
// walk, the stockfish peer that counts the same trees for standard chess and Chess960, and the
// fairy-stockfish peer that counts them for the variants.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/chess/movelist.h"
#include "app/chess/movenode.h"
#include "app/chess/position.h"
#include "app/chess/setupposition.h"
#include "app/chess/twoplycounter.h"
#include "common/testing/testfolders.h"
#include "platform/system/process.h"

namespace chesstest {

// The text of a square numbered file × 8 + rank: 0 "a1", 7 "a8", 63 "h8".
// The square number (file × 8 + rank) of a square name such as "e4".
inline int Square(std::string_view text) {
    return (text[0] - 'a') * 8 + (text[1] - '1');
}

inline std::string SquareName(int square) {
    return {static_cast<char>('a' + square / 8), static_cast<char>('1' + square % 8)};
}

// A standard chess position read by the program's own set-up reader; owned by the caller.
inline std::unique_ptr<Position> SetupFromFen(const char* fen) {
    SetupPosition setup(SString(fen), kFenPieceLetters);
    std::unique_ptr<Position> position(setup.position->Clone());
    setup.Free();
    return position;
}

// The 64 squares of a FEN board field; `letters` gives the piece letter of each code
// (index = code), e.g. " KQNBRP  kqnbrp ".
inline void BoardFromFen(const std::string& fen, const char* letters, std::uint8_t* squares) {
    for (int i = 0; i < 64; ++i)
        squares[i] = 0;
    int file = 0;
    int rank = 7;
    for (char c : fen) {
        if (c == ' ')
            break;
        if (c == '/') {
            file = 0;
            --rank;
        } else if (c >= '1' && c <= '8') {
            file += c - '0';
        } else {
            for (int code = 1; code < 16; ++code) {
                if (letters[code] == c)
                    squares[file * 8 + rank] = static_cast<std::uint8_t>(code);
            }
            ++file;
        }
    }
}

// The n-th blank-separated field of a FEN text.
inline std::string FenField(const std::string& fen, int n) {
    std::size_t start = 0;
    for (int i = 0; i < n; ++i) {
        start = fen.find(' ', start);
        if (start == std::string::npos)
            return {};
        ++start;
    }
    const std::size_t end = fen.find(' ', start);
    return fen.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// A position of the variant set up from a FEN text; castling letters map to rights by `rightsOf`.
template <class RightsOf>
std::unique_ptr<ChessPosition> PositionFromFen(int variant, const std::string& fen,
                                               const char* letters, RightsOf rightsOf) {
    std::unique_ptr<ChessPosition> position(static_cast<ChessPosition*>(CreatePosition(variant)));
    std::uint8_t squares[64];
    BoardFromFen(fen, letters, squares);
    int rights = 0;
    for (char c : FenField(fen, 2))
        rights |= rightsOf(c);
    const std::string ep = FenField(fen, 3);
    const std::uint8_t enPassant =
        ep.size() == 2 && ep[0] >= 'a' && ep[0] <= 'h' ? ep[0] - 'a' + 1 : 0;
    position->SetUp(squares, FenField(fen, 1) == "b" ? 1 : 0, static_cast<std::uint8_t>(rights),
                    enPassant);
    return position;
}

// Standard FEN castling letters.
inline int ChessRights(char c) {
    switch (c) {
    case 'K':
        return 2;
    case 'Q':
        return 1;
    case 'k':
        return 8;
    case 'q':
        return 4;
    default:
        return 0;
    }
}

// Cambodian first-move rights as the peer writes them: D white king, E white Met,
// e black king, d black Met.
inline int CambodianRights(char c) {
    switch (c) {
    case 'D':
        return 1;
    case 'e':
        return 2;
    case 'E':
        return 4;
    case 'd':
        return 8;
    default:
        return 0;
    }
}

// The node of a list entry of the position, completed so that it can be played.
inline MoveNode CompletedNode(const Position& position, const CompactMove& entry) {
    MoveNode node;
    node.from = entry.from;
    node.to = entry.to;
    node.promotion = entry.promotion;
    Position::CompleteMove(position, node);
    return node;
}

// The move lists of a perft walk, one per ply, made before the walk so that the walk itself
// allocates nothing.
inline std::vector<std::unique_ptr<MoveList>> PerftLists(const Position& position, int depth) {
    std::vector<std::unique_ptr<MoveList>> lists;
    for (int i = 0; i < depth; ++i)
        lists.emplace_back(position.NewMoveList(false, true));
    return lists;
}

// How a perft walk counts: by the position's move lists down to the last ply, or with the last
// two plies counted on square sets where the two-ply counter counts the position.
enum class PerftWalk { kMoveLists, kTwoPlyCounts };

// Leaf count of the legal move tree below the position, depth plies deep (at least 1), with
// the lists from ply on; each move is played and taken back through a completed node, and the
// last ply counted without its list (the last two by the counter when there is one).
inline std::uint64_t Perft(Position& position, std::vector<std::unique_ptr<MoveList>>& lists,
                           int ply, int depth, const TwoPlyCounter* counter = nullptr) {
    MoveList& list = *lists[ply];
    // The last ply is counted in bulk: only the number of legal moves matters there.
    if (depth == 1)
        return static_cast<std::uint64_t>(list.CountLegal(position));
    std::uint64_t leaves = 0;
    if (depth == 2 && counter != nullptr) {
        const ChessPosition* chess = position.AsChessPosition();
        if (chess != nullptr && counter->CountLines(*chess, leaves))
            return leaves;
    }
    list.Generate(position, true);
    // One node for every move of the list: completing it sets every byte playing reads.
    MoveNode node;
    for (int i = 0; i < list.GetCount(); ++i) {
        const CompactMove& entry = list.At(i);
        node.from = entry.from;
        node.to = entry.to;
        node.promotion = entry.promotion;
        Position::CompleteMove(position, node);
        position.DoMove(node);
        leaves += Perft(position, lists, ply + 1, depth - 1, counter);
        position.UndoMove(node);
    }
    return leaves;
}

// The two-ply counter of a walk from the position: for the kTwoPlyCounts walk of a chess
// position, else none.
inline std::optional<TwoPlyCounter> CounterFor(const Position& position, PerftWalk walk) {
    const ChessPosition* chess = position.AsChessPosition();
    if (walk != PerftWalk::kTwoPlyCounts || chess == nullptr)
        return std::nullopt;
    return TwoPlyCounter(*chess);
}

// Leaf count of the legal move tree below the position, depth plies deep, counted by the walk.
inline std::uint64_t Perft(Position& position, int depth, PerftWalk walk = PerftWalk::kMoveLists) {
    if (depth == 0)
        return 1;
    std::vector<std::unique_ptr<MoveList>> lists = PerftLists(position, depth);
    const std::optional<TwoPlyCounter> counter = CounterFor(position, walk);
    return Perft(position, lists, 0, depth, counter ? &*counter : nullptr);
}

// fairy-stockfish, as installed by Debian; empty when absent.
inline std::string FairyStockfishPath() {
    return plat::FindProgram("fairy-stockfish", {"/usr/games"});
}

// How long the peer may take for one answer; generous, since CI machines may be busy.
constexpr int kPeerTimeoutMs = 60000;

// fairy-stockfish started once for one variant; answers perft counts of its positions.
class PerftPeer {
public:
    // Starts the peer and selects the variant; IsReady tells whether that worked.
    explicit PerftPeer(const std::string& variant) {
        if (!engine.Start(FairyStockfishPath(), {}))
            return;
        std::string line;
        engine.WriteLine("uci");
        while (engine.ReadLine(line, kPeerTimeoutMs)) {
            if (line == "uciok") {
                ready = true;
                break;
            }
        }
        engine.WriteLine("setoption name UCI_Variant value " + variant);
    }
    ~PerftPeer() {
        engine.WriteLine("quit");
        engine.End();
    }

    // True when the peer answered the protocol greeting.
    bool IsReady() const { return ready; }

    // The engine's process id; 0 when it does not run.
    int ProcessId() const { return engine.GetProcessId(); }

    // The peer's leaf count of a position; -1 when it does not answer.
    long long Perft(const std::string& fen, int depth) {
        engine.WriteLine("position fen " + fen);
        engine.WriteLine("go perft " + std::to_string(depth));
        const std::string prefix = "Nodes searched: ";
        std::string line;
        while (engine.ReadLine(line, kPeerTimeoutMs)) {
            if (line.rfind(prefix, 0) == 0)
                return std::stoll(line.substr(prefix.size()));
        }
        return -1;
    }

private:
    plat::ChildProcess engine;
    bool ready = false;
};

// Leaves below a position counted per first move (the "divide" of perft), in UCI text.
using Divide = std::map<std::string, std::uint64_t>;

// UCI text of a list entry; Chess960 castling is written king-takes-rook as stockfish does.
inline std::string UciText(const ChessPosition& position, const CompactMove& move) {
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

// Our divide of the position, depth plies deep (at least 1), counted by the walk; the
// position is restored.
inline Divide OurDivide(ChessPosition& position, int depth,
                        PerftWalk walk = PerftWalk::kMoveLists) {
    std::vector<std::unique_ptr<MoveList>> lists = PerftLists(position, depth);
    const std::optional<TwoPlyCounter> counter = CounterFor(position, walk);
    Divide divide;
    MoveList& list = *lists[0];
    list.Generate(position, true);
    for (int i = 0; i < list.GetCount(); ++i) {
        const CompactMove entry = list.At(i);
        MoveNode node = CompletedNode(position, entry);
        position.DoMove(node);
        divide[UciText(position, entry)] =
            depth == 1 ? 1 : Perft(position, lists, 1, depth - 1, counter ? &*counter : nullptr);
        position.UndoMove(node);
        // Re-generate: the walk below reused the lists of the deeper plies only.
        list.Generate(position, true);
    }
    return divide;
}

// stockfish, as installed by Debian; empty when absent.
inline std::string StockfishPath() {
    return plat::FindProgram("stockfish", {"/usr/games"});
}

// A stockfish process answering "go perft" for standard chess and Chess960.
class StockfishPeer {
public:
    // Starts the engine; IsReady tells whether it answered the protocol greeting.
    StockfishPeer() {
        const std::string path = StockfishPath();
        if (path.empty() || !engine.Start(path, {}) || !engine.WriteLine("uci"))
            return;
        std::string line;
        while (engine.ReadLine(line, kPeerTimeoutMs)) {
            if (line == "uciok") {
                ready = true;
                break;
            }
        }
    }
    ~StockfishPeer() {
        engine.WriteLine("quit");
        engine.End();
    }
    StockfishPeer(const StockfishPeer&) = delete;
    StockfishPeer& operator=(const StockfishPeer&) = delete;

    // True when the engine runs and answered "uciok".
    bool IsReady() const { return ready; }
    // The engine's process id; 0 when it does not run.
    int ProcessId() const { return engine.GetProcessId(); }

    // The engine's per-move leaf counts and their total; false when it does not answer.
    bool Perft(const std::string& fen, bool chess960, int depth, Divide& divide,
               std::uint64_t& total) {
        engine.WriteLine(std::string("setoption name UCI_Chess960 value ") +
                         (chess960 ? "true" : "false"));
        engine.WriteLine("position fen " + fen);
        engine.WriteLine("go perft " + std::to_string(depth));
        const std::string prefix = "Nodes searched:";
        std::string line;
        while (engine.ReadLine(line, kPeerTimeoutMs)) {
            if (line.rfind(prefix, 0) == 0) {
                total = std::stoull(line.substr(prefix.size()));
                return true;
            }
            const std::size_t colon = line.find(": ");
            if (colon != std::string::npos && colon >= 4 && colon <= 5)
                divide[line.substr(0, colon)] = std::stoull(line.substr(colon + 2));
        }
        return false;
    }

    // The engine's leaf count of a standard chess position, -1 without an answer.
    long long Perft(const std::string& fen, int depth) {
        Divide divide;
        std::uint64_t total = 0;
        return Perft(fen, false, depth, divide, total) ? static_cast<long long>(total) : -1;
    }

    // The mate (in moves) the engine proves after restricting the root to `move`, searching
    // for a mate in k at most `ms` milliseconds; 0 when it proves none.
    int MateWith(const std::string& fen, const std::string& move, int k, int ms) {
        engine.WriteLine("ucinewgame");
        engine.WriteLine("setoption name UCI_Chess960 value false");
        engine.WriteLine("position fen " + fen);
        engine.WriteLine("go mate " + std::to_string(k) + " movetime " + std::to_string(ms) +
                         " searchmoves " + move);
        int mate = 0;
        std::string line;
        while (engine.ReadLine(line, kPeerTimeoutMs)) {
            const std::size_t at = line.find(" score mate ");
            if (at != std::string::npos)
                mate = std::stoi(line.substr(at + 12));
            else if (line.find(" score cp ") != std::string::npos)
                mate = 0;
            if (line.rfind("bestmove", 0) == 0)
                return mate > 0 ? mate : 0;
        }
        return 0;
    }

private:
    plat::ChildProcess engine;
    bool ready = false;
};

// One stockfish for all the tests of a program: starting it costs more than most counts.
inline StockfishPeer& SharedStockfish() {
    static StockfishPeer peer;
    return peer;
}

// Reads the FEN text with the program's own reader and compares its perft divide with
// stockfish's (in Chess960 mode when the reader made a Chess960 position), counted by the
// walk. Answers what differs, or an empty text when every count agrees and the walk restored
// the position.
inline std::string DifferenceFromStockfish(const std::string& fen, int depth,
                                           PerftWalk walk = PerftWalk::kMoveLists) {
    StockfishPeer& stockfish = SharedStockfish();
    if (!stockfish.IsReady())
        return "stockfish did not start: install the Debian package 'stockfish'";
    SetupPosition setup(SString(fen.c_str()), kFenPieceLetters);
    auto* position = dynamic_cast<ChessPosition*>(setup.position);
    const bool chess960 = position->GetVariant() == Variant::kChess960;
    Divide expected;
    std::uint64_t expectedTotal = 0;
    std::ostringstream report;
    if (!stockfish.Perft(fen, chess960, depth, expected, expectedTotal)) {
        report << "stockfish gave no count for " << fen;
    } else {
        const SString before = setup.ToFen(kFenPieceLetters);
        const Divide actual = OurDivide(*position, depth, walk);
        std::uint64_t total = 0;
        for (const auto& [move, leaves] : actual)
            total += leaves;
        if (total != expectedTotal || actual != expected) {
            report << fen << " depth " << depth << ": " << total << " leaves, stockfish "
                   << expectedTotal << ";";
            for (const auto& [move, leaves] : expected) {
                const auto ours = actual.find(move);
                if (ours == actual.end())
                    report << " missing " << move;
                else if (ours->second != leaves)
                    report << " " << move << " " << ours->second << " (stockfish " << leaves << ")";
            }
            for (const auto& [move, leaves] : actual) {
                if (expected.count(move) == 0)
                    report << " extra " << move;
            }
        }
        if (setup.ToFen(kFenPieceLetters) != before)
            report << " the walk did not restore " << fen;
    }
    setup.Free();
    return report.str();
}

// chessops (the npm package pinned in tests/chessopspeer) answering requests line by line
// through tests/chessopspeer/chessopspeer.mjs: Chess960 start positions by number, the FEN it
// reads from a FEN, and whether a position is mate or stalemate.
class ChessopsPeer {
public:
    // Starts node with the peer script; Missing tells why it could not.
    ChessopsPeer() {
        const std::string folder =
            std::string(ARDENIX_SOURCE_DIR) + "/app/chess/tests/chessopspeer";
        const std::string node = plat::FindProgram("node", {"/usr/bin"});
        if (node.empty())
            missing = "node (nodejs in packages.txt) is needed for the chessops peer";
        else if (!std::filesystem::exists(folder + "/node_modules/chessops"))
            missing = "the npm package chessops (pinned in " + folder +
                      "/package.json) is not installed there: scripts/install-deps.sh runs npm ci "
                      "in that folder";
        else if (!peer.Start(node, {folder + "/chessopspeer.mjs"}))
            missing = "node did not start the chessops peer";
    }
    ~ChessopsPeer() { peer.End(); }
    ChessopsPeer(const ChessopsPeer&) = delete;
    ChessopsPeer& operator=(const ChessopsPeer&) = delete;

    // Why the peer cannot answer; empty when it runs.
    const std::string& Missing() const { return missing; }

    // The peer's answer line to a request; empty when it does not answer.
    std::string Ask(const std::string& request) {
        std::string line;
        if (!peer.WriteLine(request) || !peer.ReadLine(line, kPeerTimeoutMs))
            return {};
        return line;
    }

private:
    plat::ChildProcess peer;
    std::string missing;
};

// One chessops peer for all the tests of a program.
inline ChessopsPeer& SharedChessops() {
    static ChessopsPeer peer;
    return peer;
}

} // namespace chesstest
