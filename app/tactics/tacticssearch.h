#pragma once
// The front through which the program asks the embedded tactics engine: it loads a
// `ChessPosition` under the engine lock, searches, and turns the engine's results into
// evaluated lines. Objects share the one engine; the last one destroyed frees it.
#include <atomic>
#include <cstdint>
#include <vector>

#include "app/tactics/evaluatedvariation.h"
#include "app/tactics/tacticsengine.h"

class ChessPosition;
struct CompactMove;

class TacticsSearch {
public:
    // Acquires the engine (created by the first front object).
    TacticsSearch();
    // Releases the engine.
    ~TacticsSearch();
    TacticsSearch(const TacticsSearch&) = delete;
    TacticsSearch& operator=(const TacticsSearch&) = delete;

    // Score of the position after the move for the side to move then (the position itself
    // when the move's squares are equal); 0 for positions the engine does not take.
    int SearchAfterMove(const ChessPosition& position, const CompactMove& move, int depth,
                        int timeMs);
    // Score for the side to move: centipawns, 30000 - n for a mate n plies away (negative
    // when mated); 0 for positions the engine does not take. No time (0) searches `depth`
    // iterations.
    int Search(const ChessPosition& position, int depth, int timeMs);
    // Static score for the side to move (-30000 mated, 0 stalemate).
    int Evaluate(const ChessPosition& position);
    // Best score; `list` is refilled: one principal line for `lines` 1, else one one-move
    // line per best root move (more than 255 lines are cut to 255).
    int SearchLines(const ChessPosition& position, int depth, int timeMs, int lines,
                    std::vector<EvaluatedVariation>& list);
    // One iteration without extensions: each root move with its value; `list` refilled.
    int RankMoves(const ChessPosition& position, int lines, std::vector<EvaluatedVariation>& list);
    // Appends lines built from result records (up to `limit`) to the list.
    static void BuildLines(const ChessPosition& position, const TacticsResultRecord* records,
                           int limit, int lines, std::vector<EvaluatedVariation>& list);

    // Set by another thread to make the next search give up before it starts.
    std::atomic<std::int32_t> cancel{0};
    std::atomic<bool> busy{false};

private:
    template <class Run> int Guarded(const ChessPosition& position, Run run);
};
