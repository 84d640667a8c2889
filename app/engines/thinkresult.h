#pragma once
// What one engine reports during one search, as the rest of the program asks about it. This is
// the part shared by every engine kind: the position being searched, the best and ponder
// moves, and the conversion of engine moves and lines into checked moves of that position.
#include "app/chess/evalscore.h"
#include "app/chess/move.h"
#include "app/chess/position.h"
#include "app/engines/enginfo.h"
#include "app/tactics/evaluatedvariation.h"

#include <cstdint>
#include <memory>

namespace ChessEngine64 {

class ThinkResult {
public:
    // Searches the classical start position.
    ThinkResult();
    ThinkResult(const ThinkResult& other);
    ThinkResult& operator=(const ThinkResult& other);
    virtual ~ThinkResult() = default;

    // The engine searches a copy of the position.
    bool SetPosition(const Position& position);
    // Plays the move on the root position.
    void DoMove(const Move& move);
    // Forgets best move, ponder move and search time.
    void ClearMoves();

    const Position& GetRootPosition() const { return *root; }

    // An engine move is a move when its squares differ, or in Chess960 when the king keeps its
    // square on c1, c8, g1 or g8 (castling).
    bool IsValidEngineMove(const EngMove& move) const;
    // The engine move as a legal move of the position, its mark bit cleared (answer false when
    // it is not legal there). A move whose squares agree becomes a null move when the caller
    // accepts those and the side to move is not in check.
    static bool ConvertEngineMove(const Position& position, const EngMove& engineMove,
                                  bool acceptNull, Move& out);
    // As above; bit 0 of the extended move's flag word becomes the move's mark bit.
    static bool ConvertEngineMove(const Position& position, const EngMoveEx& engineMove,
                                  bool acceptNull, Move& out);

    // The line's moves from the root position up to the first one that is not legal (a line
    // starting with an illegal move is empty), with the line's evaluation at its depth. Moves
    // of sub-variations of an extended line are left out.
    EvaluatedVariation ToEvaluatedVariation(const EngTLineInfo<EngLine>& line,
                                            bool acceptNull) const;
    EvaluatedVariation ToEvaluatedVariation(const EngTLineInfo<EngLineEx>& line,
                                            bool acceptNull) const;

    // The evaluation of a score type of the search reply record with its value and depth.
    static EvalScore MakeScore(std::int32_t value, std::int32_t type, std::int32_t depth);

    Move bestMove;
    Move ponderMove;
    std::int32_t time = 0; // search time in hundredths of a second

protected:
    // Plays a converted line move on the position (a pass for a null move).
    static void PlayConverted(Position& position, const Move& move);

private:
    template <class Line>
    EvaluatedVariation LineToVariation(const EngTLineInfo<Line>& line, bool acceptNull) const;

    std::unique_ptr<Position> root;
};

} // namespace ChessEngine64
