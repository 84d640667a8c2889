/*
 * Keeps the evaluations of a game's plies in a fixed array and answers averages and ranges over
 * them. SetEntry guards deeper results against shallower ones, while a reference from GetEntry
 * writes straight into the array. The summaries clamp their bounds to the array and skip entries
 * of kind -1.
 */
#include "app/chess/evaluationarr.h"

#include <algorithm>

namespace {

// The start values of a range search.
constexpr std::int32_t kEvaluationRangeStart = 32700;

} // namespace

void EvaluationArr::Clear() {
    entries.fill(EvalScore());
}

EvalScore& EvaluationArr::GetEntry(int ply) {
    if (ply >= 0 && ply < kSize)
        return entries[static_cast<std::size_t>(ply)];
    // All outside plies share this one object, and each such call resets it, so an earlier
    // reference to it sees the reset too. The const version also writes to it.
    outside = EvalScore();
    return outside;
}

const EvalScore& EvaluationArr::GetEntry(int ply) const {
    if (ply >= 0 && ply < kSize)
        return entries[static_cast<std::size_t>(ply)];
    outside = EvalScore();
    return outside;
}

bool EvaluationArr::SetEntry(int ply, const EvalScore& entry) {
    if (ply < 0 || ply >= kSize)
        return false;
    EvalScore& stored = entries[static_cast<std::size_t>(ply)];
    // With depth 20 stored, 18 is refused and 20 replaces it. An empty slot takes an entry of any
    // depth.
    if (stored.kind != -1 && entry.depth < stored.depth)
        return false;
    stored.kind = entry.kind;
    stored.value = entry.value;
    stored.depth = entry.depth;
    return true;
}

std::int32_t EvaluationArr::AverageScore(int ply, int span) const {
    if (span < 0)
        return 0;
    std::int32_t sum = 0;
    std::int32_t count = 0;
    // Both ends count: ply 10 with span 4 covers plies 10 to 6. A ply below 1 runs no round and
    // gives 0.
    for (int p = std::min(ply, kSize - 1); p >= std::max(ply - span, 1); --p) {
        const EvalScore& entry = entries[static_cast<std::size_t>(p)];
        if (entry.kind == -1 || entry.depth <= 1)
            continue;
        sum += entry.ToScore();
        ++count;
    }
    // The division drops the fraction towards zero: 10 and -15 average to -2.
    return count == 0 ? 0 : sum / count;
}

void EvaluationArr::Assign(const EvaluationArr& other) {
    if (&other != this)
        entries = other.entries;
}

template <typename Value>
bool EvaluationArr::GetRange(int first, int last, std::int32_t& min, std::int32_t& max,
                             Value value) const {
    // The outputs are set before the search, so they are overwritten even when the answer is
    // false; callers must test the answer.
    min = kEvaluationRangeStart;
    max = -kEvaluationRangeStart;
    bool found = false;
    // Ply 0 counts here, unlike in AverageScore, and a first beyond last finds nothing.
    for (int ply = std::max(first, 0); ply <= std::min(last, kSize - 1); ++ply) {
        const EvalScore& entry = entries[static_cast<std::size_t>(ply)];
        if (entry.kind == -1)
            continue;
        min = std::min(min, value(entry));
        max = std::max(max, value(entry));
        found = true;
    }
    return found;
}

bool EvaluationArr::GetScoreRange(int first, int last, std::int32_t& min, std::int32_t& max) const {
    return GetRange(first, last, min, max, [](const EvalScore& e) { return e.ToScore(); });
}

bool EvaluationArr::GetDepthRange(int first, int last, std::int32_t& min, std::int32_t& max) const {
    return GetRange(first, last, min, max,
                    [](const EvalScore& e) { return static_cast<std::int32_t>(e.depth); });
}
