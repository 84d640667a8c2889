#pragma once
// BackgroundAnalysis: the move tutor's multi-line analysis of one position on the tutor's own
// engine. A position the engine's opening book knows is not searched (the engine counts as in
// its book); otherwise the engine analyses the position with the asked number of lines until
// the depth limit (0: until stopped). While it runs, the engine's finished link is the
// analysis's, which calls the end link unless the analysis was cancelled.
#include "app/engines/enginesearchlistener.h"
#include "framework/base/link.h"

#include <cstdint>

class Position;
namespace ChessEngine64 {
class EngineWrapper;
}

class BackgroundAnalysis : public LinkHdl, public ChessEngine64::EngineSearchListener {
public:
    // How the start went: the search runs, the book answers the position, nothing started.
    enum class Start { kSearching, kInBook, kNotStarted };

    BackgroundAnalysis() = default;
    // Cancels a running analysis.
    ~BackgroundAnalysis();
    BackgroundAnalysis(const BackgroundAnalysis&) = delete;
    BackgroundAnalysis& operator=(const BackgroundAnalysis&) = delete;

    // The engine analyses from now on (not owned; null: none). A running analysis is
    // cancelled first.
    void SetEngine(ChessEngine64::EngineWrapper* newEngine);
    ChessEngine64::EngineWrapper* GetEngine() const { return engine; }
    // The depth at which an analysis ends by itself; 0 (the default) searches until stopped.
    void SetDepthLimit(std::int32_t depth) { depthLimit = depth; }

    // Analyses the position with the number of lines; endLink is called when the search ends
    // by itself (see Start).
    Start StartAnalysis(const Position& position, std::int32_t lines, const Link& endLink);
    // Stops the search; the end link is not called for it.
    void Cancel();
    bool IsRunning() const { return running; }
    bool WasCancelled() const { return cancelled; }

    void SearchFinished(ChessEngine64::EngineWrapper& finishedEngine) override;

private:
    ChessEngine64::EngineWrapper* engine = nullptr;
    Link end;
    std::int32_t depthLimit = 0;
    bool running = false;
    bool cancelled = false;
};
