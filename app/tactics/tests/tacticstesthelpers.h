#pragma once
// What the tactics tests share: positions from FEN texts. The stockfish peer that counts perft
// trees and confirms mates is the chess tests' (chesstest::SharedStockfish).
#include <cstdint>
#include <memory>
#include <string>

#include "app/chess/position.h"
#include "app/chess/tests/chesstesthelpers.h"

namespace tacticstest {

// A standard chess position from a FEN text; owned by the caller.
inline std::unique_ptr<ChessPosition> FromFen(const std::string& fen) {
    return chesstest::PositionFromFen(Variant::kClassical, fen, " KQNBRP  kqnbrp ",
                                      chesstest::ChessRights);
}

} // namespace tacticstest
