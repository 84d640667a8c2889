/*
 * Searches the position after a null move and turns the engine's finish notice into a blocking
 * call. Run makes itself the engine's listener and pumps messages, while SearchFinished and
 * RequestStop only set flags that its loop polls. GetFirstLine then hands out the stored line.
 */
#include "app/playwindow/quarnwin/tutorthreatsearch.h"

#include "app/chess/position.h"
#include "app/core/events/pumpingwait.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/evaluatedvariationvector.h"

#include <chrono>
#include <memory>

namespace {

// The pause between two looks at the search.
constexpr std::uint32_t kPumpMs = 5;

} // namespace

bool EngineThreatSearch::Run(ChessEngine64::EngineWrapper& engine, const Position& position) {
    hasLine = false;
    found.Clear();
    stopRequested = false;
    if (running || !engine.GetEngine() || !position.IsNullMoveAllowed())
        return false;
    std::unique_ptr<Position> passed(position.Clone());
    passed->DoNullMove();
    engine.SaveFinishedLink();
    engine.GetFinishedLink() = this;
    // Cleared, with the listener already in place, before the search starts, so a finish reported
    // straight away is not lost.
    finished = false;
    running = engine.AnalysePosition(*passed, 1, kDepth);
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kLongestWaitMs);
    while (running && !finished && !stopRequested && std::chrono::steady_clock::now() < end)
        WaitPumpingMessages(kPumpMs, false);
    // Without the finish notice, as after the full 10000 ms, the search is stopped and no line is
    // fetched.
    const bool completed = running && finished;
    if (running && !finished)
        engine.Stop();
    running = false;
    engine.RestoreFinishedLink();
    if (completed)
        hasLine = engine.GetMainLine(found) && !found.moves.empty();
    return completed;
}

bool EngineThreatSearch::GetFirstLine(EvaluatedVariation& line) const {
    if (!hasLine)
        return false;
    line = found;
    return true;
}

void EngineThreatSearch::SearchFinished(ChessEngine64::EngineWrapper&) {
    finished = true;
}
