#pragma once
// The engine as the automatic game analysis sees it: searches of one position for a time or to
// a depth with one or more lines, a stop from the cancel handler, the engine's name and the
// opening book test. The program's form drives the main engine handle of a window
// (WrapperAnalysisEngine); tests script the answers.
#include "app/tactics/evaluatedvariation.h"
#include "framework/base/sstring.h"

#include <vector>

class Move;
class Position;

class AnalysisEngine {
public:
    virtual ~AnalysisEngine() = default;

    // Searches the position for `value` seconds, or to `value` plies with `depth`, for up to
    // `lines` lines; with `only` the search is restricted to that move (its lines start with
    // it). The lines come best first, with scores from White's view; none when the search
    // failed, timed out or was stopped.
    virtual std::vector<EvaluatedVariation> Search(const Position& position, int value, bool depth,
                                                   int lines, const Move* only) = 0;
    // Ends a running search at once (the cancel handler calls it from inside a wait).
    virtual void Stop() = 0;
    // The depth the last search reached; 0 when unknown.
    virtual int GetSearchDepth() const = 0;
    // The engine's name for the game's annotator; empty when it has none.
    virtual SString GetName() const = 0;
    // Whether the engine's opening book knows a move in the position; false without a book.
    virtual bool IsBookPosition(const Position& position) = 0;
};
