#pragma once
// A game read from a FEN and a move text and recorded in a replay buffer, for the tests of
// the search criteria.
#include "app/chess/gamereplaybuffer.h"
#include "app/chess/moveline.h"
#include "app/chess/moveparser.h"
#include "app/chess/position.h"
#include "app/chess/setupposition.h"

namespace criteriatest {

// The standard start position.
constexpr const char* kStart = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

// The moves of the text played from the FEN, recorded ply by ply.
struct RecordedGame {
    RecordedGame(const char* fen, const char* moves) : setup(SString(fen), kFenPieceLetters) {
        MoveParser parser;
        parser.ParseLine(moves, *setup.position, line);
        buffer.Fill(*setup.position, line);
    }
    ~RecordedGame() { setup.Free(); }

    SetupPosition setup;
    MoveLine line;
    GameReplayBuffer buffer;
};

} // namespace criteriatest
