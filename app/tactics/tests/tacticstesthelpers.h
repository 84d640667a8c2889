#pragma once
// What the tactics tests share: positions from FEN texts and the stockfish peer that counts
// perft trees and confirms mates.
#include <cstdint>
#include <memory>
#include <string>

#include "app/chess/position.h"
#include "app/chess/tests/chesstesthelpers.h"
#include "platform/system/process.h"

namespace tacticstest {

// A standard chess position from a FEN text; owned by the caller.
inline std::unique_ptr<ChessPosition> FromFen(const std::string& fen) {
    return chesstest::PositionFromFen(Variant::kClassical, fen, " KQNBRP  kqnbrp ",
                                      chesstest::ChessRights);
}

// How long stockfish may take for one answer; generous for busy CI machines.
constexpr int kPeerTimeoutMs = 60000;

// stockfish, started once per test program.
class StockfishPeer {
public:
    StockfishPeer() {
        const std::string path = plat::FindProgram("stockfish", {"/usr/games"});
        if (path.empty() || !engine.Start(path, {}))
            return;
        engine.WriteLine("uci");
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
    bool IsReady() const { return ready; }

    // Leaf count of the position, -1 without an answer.
    long long Perft(const std::string& fen, int depth) {
        engine.WriteLine("position fen " + fen);
        engine.WriteLine("go perft " + std::to_string(depth));
        std::string line;
        while (engine.ReadLine(line, kPeerTimeoutMs)) {
            if (line.rfind("Nodes searched: ", 0) == 0)
                return std::stoll(line.substr(16));
        }
        return -1;
    }

    // The mate (in moves) stockfish proves after restricting the root to `move`, searching
    // for a mate in k at most `ms` milliseconds; 0 when it proves none.
    int MateWith(const std::string& fen, const std::string& move, int k, int ms) {
        engine.WriteLine("ucinewgame");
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

    // Shared by the tests of one program.
    static StockfishPeer& Shared() {
        static StockfishPeer peer;
        return peer;
    }

private:
    plat::ChildProcess engine;
    bool ready = false;
};

} // namespace tacticstest
