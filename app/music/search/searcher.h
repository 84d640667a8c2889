#pragma once
// Searcher: the depth-first search with backtracking under every search of the composer;
// SteppedSearcher: the same in overlapping windows; SearchResult: the base of kept results.
#include "app/music/search/searchclock.h"

#include <cstdint>

class SString;

namespace MU {

// The score of one kept solution; subclasses add the solution's material.
class SearchResult {
public:
    SearchResult() = default;
    explicit SearchResult(double score) : score(score) {}
    virtual ~SearchResult() = default;

    double score = 0.0;
};

// A subclass supplies the candidates of each level, applies and undoes them, scores complete
// solutions and keeps its best results; the base owns the loop, the depth, the stop flag and
// the time budget, which it reads from the clock given at construction.
class Searcher {
public:
    // The score a subclass gives an empty solution.
    static constexpr std::int32_t kWorstScore = -99999999;

    // The clock must outlive the searcher.
    explicit Searcher(const SearchClock& clock) : clock(clock) {}
    virtual ~Searcher() = default;
    Searcher(const Searcher&) = delete;
    Searcher& operator=(const Searcher&) = delete;

    // Makes every later pass end at its next candidate.
    virtual void Stop() { stopped = true; }
    virtual SString GetName() const = 0;
    // Called once by Run before the search.
    virtual void Initialize() {}
    // Builds the candidates of the level about to be entered.
    virtual void PrepareLevel(bool relaxed) = 0;
    virtual std::int32_t GetCandidateCount() const = 0;
    virtual void ApplyCandidate(std::int32_t index) = 0;
    virtual void UndoCandidate() = 0;
    virtual bool IsComplete() const = 0;
    virtual bool IsBetter(double score) const = 0;
    virtual float Evaluate() = 0;
    virtual void StoreResult(double score) = 0;
    virtual void Descend() = 0;
    virtual void Ascend() = 0;
    // False prunes the subtree below a partial solution.
    virtual bool MayDescend() { return true; }
    virtual void LeaveLevel() {}
    virtual void OnSearchSucceeded() {}
    virtual bool IsTracing() const { return false; }
    // A strict pass, then a relaxed one when the strict found nothing; true when a result was
    // stored.
    virtual bool Search();
    // The budget is spent: more than the budget elapsed since the run started (0 no limit).
    virtual bool IsTimedOut() const;

    // The budget in milliseconds; 0 means no limit.
    void SetTimeBudget(std::uint32_t milliseconds) { timeBudget = milliseconds; }
    // More than 20 times the budget elapsed (and the budget spent).
    bool IsHardTimedOut() const;
    // One complete search.
    void Run();

    std::int32_t GetDepth() const { return depth; }
    std::int32_t GetLeafCount() const { return leafCount; }
    bool IsStopped() const { return stopped; }

protected:
    // One depth-first pass below the current depth; true when a result was stored.
    bool Step(bool relaxed);
    // The milliseconds since the run started (absolute signed 32-bit difference).
    std::uint32_t Elapsed() const;
    std::uint32_t Now() const { return clock.GetTickCount(); }

    const SearchClock& clock;
    const std::int32_t worstScore = kWorstScore;
    std::int32_t bestScore = kWorstScore;
    std::int32_t depth = 0;
    std::int32_t leafCount = 0;
    bool stopped = false;
    std::uint32_t timeBudget = 0;
    std::uint32_t startTick = 0;
};

// Searches a long sequence in windows: window positions ahead, fixes the first step of them
// from the best result, moves on, and finishes with a full search of the last tail positions.
class SteppedSearcher : public Searcher {
public:
    SteppedSearcher(const SearchClock& clock, std::int32_t window, std::int32_t step,
                    std::int32_t tail)
        : Searcher(clock), windowLength(window), stepLength(step), tailLength(tail) {}

    bool Search() override;

    // The number of positions of the whole sequence.
    virtual std::int32_t GetStepCount() const = 0;
    // Makes the first positions of the best result so far the partial solution; false when
    // no result has been found.
    virtual bool CommitUpTo(std::int32_t position) = 0;
    virtual void PrepareStep() = 0;
    // The score of a partial solution that reaches the end of the window.
    virtual float EvaluateWindow() = 0;

protected:
    // One windowed pass: leaves at the target depth, ended only by the hard time-out.
    bool SteppedStep(bool relaxed);

    std::int32_t windowLength;
    std::int32_t stepLength;
    std::int32_t tailLength;
    std::int32_t position = 0;
    std::int32_t targetDepth = 0;
};

} // namespace MU
