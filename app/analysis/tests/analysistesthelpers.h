#pragma once
// What the game analysis tests share: standard chess positions set up from FEN texts.
#include "app/chess/position.h"
#include "app/chess/setupposition.h"

#include <memory>

namespace analysistest {

// A position read by the program's own set-up reader; owned by the caller.
inline std::unique_ptr<ChessPosition> FromFen(const char* fen) {
    SetupPosition setup(SString(fen), kFenPieceLetters);
    std::unique_ptr<ChessPosition> position(setup.position->AsChessPosition()->CloneChess());
    setup.Free();
    return position;
}

} // namespace analysistest
