/*
 * Converts engine scores between their reply, 64-bit and line forms, and reads and prunes lists of
 * lines. Out-of-range lookups yield shared empty objects, so callers need no bounds check of their
 * own. Both conversions into a line's score use the same kind numbers, from -1 for no value up to
 * 3, and only the one from a 64-bit evaluation can add bound bits. The way back strips those bits,
 * so a round trip keeps kind, value and depth but loses the bound.
 */
#include "app/engines/evaluatedvariationvector.h"

#include <algorithm>

namespace ChessEngine64 {

namespace {

// Evaluation kinds of a line.
constexpr std::int32_t kScoreNone = -1;
constexpr std::int32_t kScoreCentipawns = 0;
constexpr std::int32_t kScoreMate = 1;
constexpr std::int32_t kScoreForced = 2;
constexpr std::int32_t kScoreBook = 3;

} // namespace

// The reference points into the vector, so adding or erasing lines can leave it dangling; copy the
// line if it must outlive such a change.
const EvaluatedVariation& EvaluatedVariationVector::At(int index) const {
    static const EvaluatedVariation empty;
    if (index < 0 || index >= GetCount())
        return empty;
    return lines[static_cast<std::size_t>(index)];
}

void EvaluatedVariationVector::Erase(int index) {
    if (index >= 0 && index < GetCount())
        lines.erase(lines.begin() + index);
}

void EvaluatedVariationVector::Tidy() {
    // Swapping with a temporary hands the old storage to that temporary, which frees it at the end
    // of the statement; clear() would keep the capacity.
    std::vector<EvaluatedVariation>().swap(lines);
}

const Move& GetMoveOfLine(const EvaluatedVariation& line, std::size_t index) {
    static const Move empty;
    return index < line.moves.size() ? line.moves[index] : empty;
}

void RemoveEmptyLines(EvaluatedVariationVector& list) {
    std::erase_if(list.lines, [](const EvaluatedVariation& line) { return line.moves.empty(); });
}

EvalScore EvalScoreFromReplyType(std::int32_t type, std::int32_t value, std::int32_t depth) {
    EvalScore score;
    score.depth = static_cast<std::int16_t>(depth);
    score.value = static_cast<std::int16_t>(value);
    switch (type) {
    case 0:
        // Kind and value are reset together, so a number sent along with type 0 cannot show up as
        // a score.
        score.kind = kScoreNone;
        score.value = 0;
        break;
    case 2:
        score.kind = kScoreMate;
        break;
    case 3:
    case 4:
        score.kind = kScoreForced;
        break;
    case 5:
        score.kind = kScoreBook;
        break;
    default:
        score.kind = kScoreCentipawns;
        break;
    }
    return score;
}

EvalScore EvalScoreFromEngEval(const EngEval& eval, std::int32_t depth) {
    EvalScore score;
    score.value = static_cast<std::int16_t>(eval.value);
    score.depth = static_cast<std::int16_t>(depth);
    const std::int32_t kind = eval.Kind();
    score.kind = kind >= 1 && kind <= 4 ? kind - 1 : kScoreNone;
    // Leaving here keeps -1 intact: it has every bit set, so clearing a bound bit below would turn
    // it into another number that no longer compares equal to kScoreNone.
    if (score.kind == kScoreNone)
        return score;
    if (eval.flags & kEvalLowerBound)
        score.kind = (score.kind | kEvalScoreLowerBound) & ~kEvalScoreUpperBound;
    // Runs second, so when both flags are set the upper bound wins: centipawns go from 0 to 0x10
    // and then to 0x20.
    if (eval.flags & kEvalUpperBound)
        score.kind = (score.kind | kEvalScoreUpperBound) & ~kEvalScoreLowerBound;
    return score;
}

EngEval EngEvalFromEvalScore(const EvalScore& score) {
    EngEval eval;
    eval.value = score.value;
    eval.extra = score.depth;
    // Bound bits are dropped; kinds with the no-value bit (4-7) and -1 give no kind.
    const std::int32_t kind = score.kind == kScoreNone ? kScoreNone : score.kind & 7;
    // Kind 0x11, a mate with a lower bound, is masked to 1 and gives flags 2.
    eval.flags = kind >= kScoreCentipawns && kind <= kScoreBook ? kind + 1 : 0;
    return eval;
}

} // namespace ChessEngine64
