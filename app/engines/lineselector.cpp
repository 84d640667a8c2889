#include "app/engines/lineselector.h"

#include "app/chess/move.h"

#include <cstdlib>

namespace ChessEngine64 {

namespace {

std::int32_t ScoreOfLine(const EvaluatedVariationVector& lines, int index) {
    return lines.At(index).score.ToScore();
}

// How far the line at the index lies behind the reference score: the list's direction (best
// first or worst first) decides the sign, so lines better than the reference count as 0.
std::int32_t DistanceBehind(std::int32_t reference, std::int32_t score, bool bestFirst) {
    // With reference 50 and score 20 the line lies 30 behind in a best-first list; in a
    // worst-first list 20 - 50 gives -30, which becomes 0.
    const std::int32_t distance = bestFirst ? reference - score : score - reference;
    return distance < 0 ? 0 : distance;
}

// Best first unless the first score that differs from the first line's is higher than it.
bool RunsBestFirst(const EvaluatedVariationVector& lines) {
    // Needs at least one line; the callers answer an empty list before asking.
    const std::int32_t first = ScoreOfLine(lines, 0);
    for (int i = 1; i < lines.GetCount(); ++i) {
        const std::int32_t score = ScoreOfLine(lines, i);
        if (score != first)
            return score < first;
    }
    // A single line, or equal scores throughout, counts as best first.
    return true;
}

} // namespace

int LineSelector::CountCandidates(const EvaluatedVariationVector& lines, std::int32_t firstMargin,
                                  std::int32_t previousMargin) {
    if (lines.GetCount() < 2)
        return 1;
    const bool bestFirst = RunsBestFirst(lines);
    const std::int32_t first = ScoreOfLine(lines, 0);
    int count = 1;
    for (int i = 1; i < lines.GetCount(); ++i) {
        const std::int32_t score = ScoreOfLine(lines, i);
        // With scores 100, 80, 45 and margins 50 and 30, the second line is 20 behind and counts;
        // the third is 55 behind the first and ends the count at 2.
        if (DistanceBehind(first, score, bestFirst) > firstMargin ||
            DistanceBehind(ScoreOfLine(lines, i - 1), score, bestFirst) > previousMargin)
            break;
        ++count;
    }
    return count;
}

bool LineSelector::ContainsMove(const EvaluatedVariationVector& lines, const Move& move,
                                std::int32_t margin) {
    if (lines.GetCount() == 0)
        return false;
    const bool bestFirst = RunsBestFirst(lines);
    const std::int32_t first = ScoreOfLine(lines, 0);
    for (int i = 0; i < lines.GetCount(); ++i) {
        const EvaluatedVariation& line = lines.At(i);
        if (!line.moves.empty() && line.moves.front() == move &&
            DistanceBehind(first, line.score.ToScore(), bestFirst) <= margin)
            return true;
    }
    return false;
}

bool LineSelector::IsCandidateMove(const EvaluatedVariationVector& lines, const Move& move,
                                   std::int32_t margin) {
    if (lines.GetCount() == 0)
        return false;
    const std::int32_t first = ScoreOfLine(lines, 0);
    for (int i = 0; i < lines.GetCount(); ++i) {
        // A line better by more than the margin ends the walk as well: for scores 10, 5, 40 and
        // margin 20 the third line stops it, though ContainsMove would still accept that line.
        if (std::abs(ScoreOfLine(lines, i) - first) > margin)
            return false;
        const EvaluatedVariation& line = lines.At(i);
        if (!line.moves.empty() && line.moves.front() == move)
            return true;
    }
    return false;
}

} // namespace ChessEngine64
