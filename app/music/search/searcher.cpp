/*
 * Drives a depth-first search through virtual hooks. Run resets the counters, then calls Search,
 * which makes a strict and, if needed, a relaxed pass of the recursive Step. The stepped variant
 * commits window after window with SteppedStep and leaves only the tail to Step. Both recursions
 * undo each applied candidate and leave each prepared level, even when time runs out.
 */
#include "app/music/search/searcher.h"

#include "framework/base/sstring.h"

#include <cstdlib>

namespace MU {

void Searcher::Run() {
    // Taken before Initialize, so the time spent there counts against the budget.
    startTick = Now();
    IsTracing();
    bestScore = worstScore;
    depth = 0;
    leafCount = 0;
    Initialize();
    if (Search()) {
        OnSearchSucceeded();
        if (IsTracing())
            IsTimedOut();
    }
}

bool Searcher::Search() {
    if (Step(false))
        return true;
    return Step(true);
}

bool Searcher::Step(bool relaxed) {
    PrepareLevel(relaxed);
    ++depth;
    bool found = false;
    if (GetCandidateCount() >= 1) {
        for (std::int32_t i = 0;; ++i) {
            // Checked before a candidate is applied, so breaking out leaves nothing to undo.
            if (IsTimedOut() || stopped)
                break;
            ApplyCandidate(i);
            if (IsComplete()) {
                ++leafCount;
                const double score = Evaluate();
                if (IsBetter(score)) {
                    StoreResult(score);
                    found = true;
                }
            } else if (MayDescend() && !IsTimedOut()) {
                Descend();
                if (Step(relaxed))
                    found = true;
                Ascend();
            }
            UndoCandidate();
            if (!(i + 1 < GetCandidateCount()))
                break;
        }
    }
    --depth;
    LeaveLevel();
    return found;
}

std::uint32_t Searcher::Elapsed() const {
    // The unsigned subtraction survives a wrap of the tick: from 0xFFFFFFF0 to 0x10 is 32.
    // Widening before abs covers the most negative difference.
    const auto difference = static_cast<std::int32_t>(Now() - startTick);
    return static_cast<std::uint32_t>(std::abs(static_cast<std::int64_t>(difference)));
}

bool Searcher::IsTimedOut() const {
    if (timeBudget == 0)
        return false;
    return Elapsed() > timeBudget;
}

bool Searcher::IsHardTimedOut() const {
    // The 64-bit factor keeps a large budget from wrapping; with a budget of 100, 2000 is not yet
    // hard, 2001 is.
    return IsTimedOut() && Elapsed() > 20ull * timeBudget;
}

bool SteppedSearcher::Search() {
    position = 0;
    bool ok = true;
    while (position < GetStepCount() - tailLength) {
        targetDepth = position + windowLength;
        depth = position;
        PrepareStep();
        for (std::int32_t pass = 0; pass < 2; ++pass) {
            SteppedStep(pass > 0);
            // The commit, not the pass's own answer, decides whether the relaxed pass is needed.
            ok = CommitUpTo(position + stepLength);
            if (ok)
                break;
        }
        position += stepLength;
        if (!ok)
            return false;
    }
    // Ten steps with a tail of 4 start the final search at depth 6; a sequence shorter than the
    // tail starts at 0.
    depth = GetStepCount() - tailLength;
    if (depth < 0)
        depth = 0;
    OnSearchSucceeded();
    CommitUpTo(depth);
    PrepareStep();
    for (std::int32_t pass = 0; pass < 2; ++pass) {
        // Windows may overrun the soft budget, which would end Step at once. Moving the start
        // makes 30 percent count as used, leaving about 70 percent for this pass.
        if (IsTimedOut())
            startTick = static_cast<std::uint32_t>(static_cast<std::int64_t>(
                static_cast<double>(Now()) - 0.3 * static_cast<double>(timeBudget)));
        if (Step(pass > 0))
            return true;
    }
    return false;
}

bool SteppedSearcher::SteppedStep(bool relaxed) {
    PrepareLevel(relaxed);
    ++depth;
    bool found = false;
    if (GetCandidateCount() >= 1) {
        for (std::int32_t i = 0;; ++i) {
            if (stopped || IsHardTimedOut())
                break;
            ApplyCandidate(i);
            // Every candidate at the window's end is stored without asking IsBetter.
            if (depth == targetDepth) {
                StoreResult(EvaluateWindow());
                found = true;
            } else {
                Descend();
                if (SteppedStep(relaxed))
                    found = true;
                Ascend();
            }
            UndoCandidate();
            if (!(i + 1 < GetCandidateCount()))
                break;
        }
    }
    --depth;
    LeaveLevel();
    return found;
}

} // namespace MU
