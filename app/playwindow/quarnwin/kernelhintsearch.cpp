/*
 * Runs a HintSearch with this object as its host, so the search reaches the kernel only through
 * the overrides below. Run sets the deadline first, and PumpMessages, called back during the wait,
 * measures against it.
 */
#include "app/playwindow/quarnwin/kernelhintsearch.h"

#include "app/core/events/pumpingwait.h"
#include "app/play/quarn/playquarngamekernel.h"

namespace {

// The pause between two looks at the search.
constexpr std::uint32_t kHintPumpMs = 5;

} // namespace

std::vector<EvaluatedVariation> KernelHintSearch::Run(ChessEngine64::EngineWrapper& engine,
                                                      int lines, int seconds) {
    // Must precede Search, whose pumping reads it: a 5 second search may wait 15 seconds.
    deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds + kGraceSeconds);
    HintSearch search(*this);
    search.Search(lines, seconds, HintSearch::kFixedTime, &engine, true);
    // A search that outlasted the wait is cancelled before its lines are read.
    if (search.IsRunning())
        search.Cancel();
    return search.GetLines();
}

const ChessPosition* KernelHintSearch::GetPosition() const {
    return kernel.GetCoaching().GetHintPosition();
}

ChessEngine64::EngineWrapper* KernelHintSearch::GetMainEngine() {
    return kernel.GetEngine();
}

const ChessEngine64::SearchSettings* KernelHintSearch::GetLevel() const {
    return &kernel.GetLevel();
}

void KernelHintSearch::SetClockPaused(bool paused) {
    if (paused)
        kernel.HoldClock();
    else
        kernel.ReleaseClockHold();
}

void KernelHintSearch::SetFeedPaused(bool paused) {
    if (paused)
        kernel.GetCoaching().GetFeed().Suspend();
    else
        kernel.GetCoaching().GetFeed().Resume();
}

bool KernelHintSearch::PumpMessages() {
    // False says the time is up; until then each call pumps for a few milliseconds and asks for
    // another.
    if (std::chrono::steady_clock::now() > deadline)
        return false;
    WaitPumpingMessages(kHintPumpMs, false);
    return true;
}
