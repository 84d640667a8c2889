#pragma once
// What the commentary tests share: positions from FEN texts, games from moves written as
// square pairs ("e2e4 e7e5 g1f3"), and square names.
#include "app/chess/classicalposition.h"
#include "app/chess/setupposition.h"
#include "app/commentary/replayedline.h"

#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace commentarytest {

// The square number (file × 8 + rank) of a name such as "e4".
inline int Sq(std::string_view name) {
    return (name[0] - 'a') * 8 + (name[1] - '1');
}

// A standard position read from a FEN text by the program's set-up reader.
inline std::unique_ptr<ChessPosition> FromFen(const char* fen) {
    SetupPosition setup(SString(fen), kFenPieceLetters);
    std::unique_ptr<ChessPosition> position(static_cast<ChessPosition*>(setup.position->Clone()));
    setup.Free();
    return position;
}

inline std::unique_ptr<ChessPosition> Start() {
    auto position = std::make_unique<ClassicalPosition>();
    position->SetStartPosition();
    return position;
}

// Moves written as square pairs with an optional promotion letter ("e7e8q").
inline std::vector<Move> Moves(const std::string& text) {
    std::vector<Move> moves;
    std::istringstream in(text);
    std::string word;
    while (in >> word) {
        int promotion = 0;
        if (word.size() > 4)
            promotion = word[4] == 'q' ? 2 : word[4] == 'n' ? 3 : word[4] == 'b' ? 4 : 5;
        moves.emplace_back(Sq(word.substr(0, 2)), Sq(word.substr(2, 2)), promotion);
    }
    return moves;
}

// A game from the start position (or the given one) through the moves.
inline ReplayedLine Game(const std::string& moves, const ChessPosition* start = nullptr) {
    return ReplayedLine(start ? *start : *Start(), Moves(moves));
}

// The moves played on a copy of the position.
inline std::unique_ptr<ChessPosition> After(const ChessPosition& position,
                                            const std::string& moves) {
    std::unique_ptr<ChessPosition> copy(position.CloneChess());
    for (const Move& move : Moves(moves))
        copy->MakeMove(move.from, move.to, move.promotion);
    return copy;
}

} // namespace commentarytest
