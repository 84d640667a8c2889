#pragma once
// Lists of engine lines as every consumer of engine output takes them, and the rules by which
// the scores engines report become the evaluation a line carries. Lines handed out always
// speak for White.
#include "app/chess/evalscore.h"
#include "app/engines/enginfo.h"
#include "app/tactics/evaluatedvariation.h"

#include <cstdint>
#include <vector>

namespace ChessEngine64 {

// Bound bits of an evaluation's kind.
constexpr std::int32_t kEvalScoreLowerBound = 0x10;
constexpr std::int32_t kEvalScoreUpperBound = 0x20;

// An ordered list of lines; index 0 is the engine's first (best) line.
class EvaluatedVariationVector {
public:
    int GetCount() const { return static_cast<int>(lines.size()); }
    // The line at the index, or a shared empty line (no moves, kind -1) out of range.
    const EvaluatedVariation& At(int index) const;
    // Appends a line.
    void Add(EvaluatedVariation line) { lines.push_back(std::move(line)); }
    // Takes out one line; later lines move down by one. Nothing out of range.
    void Erase(int index);
    // Destroys every line and releases the storage.
    void Tidy();

    std::vector<EvaluatedVariation> lines;
};

// The move of the line at the index, or a shared empty move out of range.
const Move& GetMoveOfLine(const EvaluatedVariation& line, std::size_t index);

// Removes every line without moves, keeping the order of the others.
void RemoveEmptyLines(EvaluatedVariationVector& list);

// The evaluation of a score type of the search reply record with its value and depth: 0 none
// (value dropped), 1 centipawns, 2 mate, 3 and 4 forced result, 5 book, others centipawns.
EvalScore EvalScoreFromReplyType(std::int32_t type, std::int32_t value, std::int32_t depth);
// The evaluation of a 64-bit engine evaluation at the depth the caller supplies: kinds 1-4
// become 0-3, others -1; the lower- and upper-bound flags become bound bits 0x10 and 0x20.
EvalScore EvalScoreFromEngEval(const EngEval& eval, std::int32_t depth);
// Back to a 64-bit engine evaluation: kinds 0-3 become 1-4, others flags 0; value copied, the
// depth into the extra value; bound bits not carried.
EngEval EngEvalFromEvalScore(const EvalScore& score);

} // namespace ChessEngine64
