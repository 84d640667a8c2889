// The search framework on a clock moved by hand: passes, budgets, windows.
#include "app/music/search/searchclock.h"
#include "app/music/search/searcher.h"
#include "framework/base/sstring.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using MU::ManualClock;

// A search over a fixed number of levels of the same candidate count; a leaf is found at the
// last level; strict passes reject every leaf when asked to. It records the calls it gets.
class CountingSearcher : public MU::Searcher {
public:
    CountingSearcher(const MU::SearchClock& clock, std::int32_t levels, std::int32_t candidates)
        : Searcher(clock), levels(levels), candidates(candidates) {}

    SString GetName() const override { return SString("Counting"); }
    void PrepareLevel(bool relaxed) override {
        calls.push_back(relaxed ? "prepare-relaxed" : "prepare");
        lastRelaxed = relaxed;
    }
    std::int32_t GetCandidateCount() const override { return candidates; }
    void ApplyCandidate(std::int32_t) override {
        ++applied;
        if (onApply)
            onApply();
    }
    void UndoCandidate() override { --applied; }
    bool IsComplete() const override { return depth == levels; }
    bool IsBetter(double) const override { return !(rejectStrict && !lastRelaxed); }
    float Evaluate() override { return 1.0f; }
    void StoreResult(double) override { ++stored; }
    void Descend() override {}
    void Ascend() override {}
    void LeaveLevel() override { calls.push_back("leave"); }
    void OnSearchSucceeded() override { succeeded = true; }

    std::int32_t levels;
    std::int32_t candidates;
    std::int32_t applied = 0;
    std::int32_t stored = 0;
    bool rejectStrict = false;
    bool lastRelaxed = false;
    bool succeeded = false;
    std::vector<std::string> calls;
    std::function<void()> onApply;
};

TEST(Searcher, LevelWithoutCandidatesAnswersAtOnce) {
    const ManualClock clock;
    CountingSearcher searcher(clock, 1, 0);
    searcher.Run();
    EXPECT_EQ(searcher.calls,
              (std::vector<std::string>{"prepare", "leave", "prepare-relaxed", "leave"}));
    EXPECT_FALSE(searcher.succeeded);
    EXPECT_EQ(searcher.GetDepth(), 0);
    // One candidate a level is a search: its single leaf is found.
    CountingSearcher single(clock, 2, 1);
    single.Run();
    EXPECT_EQ(single.GetLeafCount(), 1);
    EXPECT_EQ(single.stored, 1);
    EXPECT_TRUE(single.succeeded);
}

TEST(Searcher, VisitsEveryLeafAndRunsTheRelaxedPassOnlyWhenNeeded) {
    const ManualClock clock;
    CountingSearcher searcher(clock, 3, 2);
    searcher.Run();
    EXPECT_EQ(searcher.GetLeafCount(), 8);
    EXPECT_EQ(searcher.stored, 8);
    EXPECT_TRUE(searcher.succeeded);
    EXPECT_EQ(searcher.applied, 0);

    CountingSearcher relaxed(clock, 2, 2);
    relaxed.rejectStrict = true;
    relaxed.Run();
    EXPECT_EQ(relaxed.GetLeafCount(), 8);
    EXPECT_EQ(relaxed.stored, 4);
    EXPECT_TRUE(relaxed.succeeded);
}

TEST(Searcher, BudgetsOnTheInjectedClock) {
    ManualClock clock(5000);
    CountingSearcher searcher(clock, 1, 1);
    searcher.Run();
    clock.Advance(1000000);
    EXPECT_FALSE(searcher.IsTimedOut());

    searcher.SetTimeBudget(100);
    clock.Set(5000);
    searcher.Run();
    clock.Set(5100);
    EXPECT_FALSE(searcher.IsTimedOut());
    clock.Set(5101);
    EXPECT_TRUE(searcher.IsTimedOut());
    EXPECT_FALSE(searcher.IsHardTimedOut());
    clock.Set(7000);
    EXPECT_FALSE(searcher.IsHardTimedOut());
    clock.Set(7001);
    EXPECT_TRUE(searcher.IsHardTimedOut());
    // Elapsed time is the absolute difference, also across the wrap of the tick.
    clock.Set(4899);
    EXPECT_TRUE(searcher.IsTimedOut());
}

TEST(Searcher, SpentBudgetEndsBothPasses) {
    ManualClock clock;
    CountingSearcher searcher(clock, 4, 3);
    searcher.rejectStrict = true;
    searcher.SetTimeBudget(100);
    searcher.onApply = [&clock] { clock.Advance(30); };
    searcher.Run();
    EXPECT_LT(searcher.GetLeafCount(), 81);
    EXPECT_FALSE(searcher.succeeded);
    EXPECT_EQ(searcher.calls.back(), "leave");
    EXPECT_EQ(searcher.applied, 0);

    CountingSearcher stopped(clock, 2, 2);
    stopped.Stop();
    stopped.Run();
    EXPECT_EQ(stopped.GetLeafCount(), 0);
}

TEST(Searcher, RealTickCountEndsABudget) {
    CountingSearcher endless(MU::TickCountClock::Instance(), 1000, 2);
    endless.SetTimeBudget(50);
    endless.Run();
    EXPECT_TRUE(endless.IsTimedOut());
    EXPECT_EQ(endless.applied, 0);
}

// A windowed search over positions, each with the same candidates; it records the windows.
class WindowSearcher : public MU::SteppedSearcher {
public:
    WindowSearcher(const MU::SearchClock& clock, std::int32_t steps, std::int32_t window,
                   std::int32_t step, std::int32_t tail)
        : SteppedSearcher(clock, window, step, tail), steps(steps) {}

    SString GetName() const override { return SString("Window"); }
    void PrepareLevel(bool relaxed) override { relaxedLevels += relaxed ? 1 : 0; }
    std::int32_t GetCandidateCount() const override { return candidates; }
    void ApplyCandidate(std::int32_t) override {}
    void UndoCandidate() override {}
    bool IsComplete() const override { return depth == steps; }
    bool IsBetter(double) const override { return better; }
    float Evaluate() override {
        ++evaluated;
        return 0.0f;
    }
    void StoreResult(double) override { ++stored; }
    void Descend() override {}
    void Ascend() override {}
    void OnSearchSucceeded() override {
        finalDepth = depth;
        ++succeeded;
    }
    std::int32_t GetStepCount() const override { return steps; }
    bool CommitUpTo(std::int32_t) override { return !failWindows; }
    void PrepareStep() override { windowStarts.push_back(position); }
    float EvaluateWindow() override { return 0.0f; }

    std::int32_t steps;
    std::int32_t stored = 0;
    std::int32_t finalDepth = -1;
    bool failWindows = false;
    bool better = true;
    std::int32_t candidates = 2;
    std::int32_t evaluated = 0;
    std::int32_t relaxedLevels = 0;
    std::int32_t succeeded = 0; // once before the final phase, once more when it finds a result
    std::vector<std::int32_t> windowStarts;
};

TEST(SteppedSearcher, WindowsStepThroughAndTheTailEnds) {
    const ManualClock clock;
    WindowSearcher search(clock, 10, 3, 2, 4);
    search.Run();
    // Three windows at 0, 2 and 4, then the final phase (PrepareStep once more) at depth 6.
    EXPECT_EQ(search.windowStarts, (std::vector<std::int32_t>{0, 2, 4, 6}));
    EXPECT_EQ(search.finalDepth, 6);
    // Each window tries both candidates at each of its 3 levels: 8 results a window. The tail
    // from depth 6 to 10 finds its 16 leaves in the strict pass.
    EXPECT_EQ(search.stored, 3 * 8 + 16);
    EXPECT_EQ(search.evaluated, 16);
    EXPECT_EQ(search.relaxedLevels, 0);
    EXPECT_EQ(search.succeeded, 2);

    // A tail without a better result runs its strict and its relaxed pass, then fails.
    WindowSearcher fruitless(clock, 10, 3, 2, 4);
    fruitless.better = false;
    fruitless.Run();
    EXPECT_EQ(fruitless.evaluated, 2 * 16);
    EXPECT_EQ(fruitless.relaxedLevels, 1 + 2 + 4 + 8);
    EXPECT_EQ(fruitless.succeeded, 1);

    // With one candidate a level each window and the tail find their one result.
    WindowSearcher single(clock, 10, 3, 2, 4);
    single.candidates = 1;
    single.Run();
    EXPECT_EQ(single.stored, 3 + 1);
    EXPECT_EQ(single.succeeded, 2);

    WindowSearcher shortOne(clock, 3, 3, 2, 4);
    shortOne.Run();
    EXPECT_EQ(shortOne.windowStarts, (std::vector<std::int32_t>{0}));
    EXPECT_EQ(shortOne.finalDepth, 0);

    WindowSearcher failing(clock, 10, 3, 2, 4);
    failing.failWindows = true;
    failing.Run();
    EXPECT_EQ(failing.windowStarts, (std::vector<std::int32_t>{0}));
    EXPECT_EQ(failing.finalDepth, -1);
}

} // namespace
