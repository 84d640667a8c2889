#pragma once
// The automatic analysis on a window's main engine handle: the handle is borrowed for the run
// and given back as it was found (its level, book switch, line count and links). Each search
// waits while messages keep flowing, through the search clock; a timed search ends at its time,
// a search to a depth at its named time-out.
#include "app/analysis/analysisengine.h"
#include "app/engines/enginesearchlistener.h"
#include "app/engines/enginetextlistener.h"
#include "app/engines/searchsettings.h"
#include "framework/base/link.h"

#include <cstdint>

namespace ChessEngine64 {
class EngineProgressListener;
class EngineWrapper;
} // namespace ChessEngine64

class WrapperAnalysisEngine : public AnalysisEngine, public ChessEngine64::EngineSearchListener {
public:
    // A search to a fixed depth that has not ended after this long is stopped.
    static constexpr std::uint32_t kDepthSearchTimeoutMs = 600000;
    // The step of the wait between looks at the engine.
    static constexpr std::uint32_t kWaitStepMs = 10;

    // Borrows the handle (not owned; it must outlive this object): stops its engine and notes
    // what the searches change.
    explicit WrapperAnalysisEngine(ChessEngine64::EngineWrapper& engine);
    // Stops the engine and gives the handle back.
    ~WrapperAnalysisEngine() override;
    WrapperAnalysisEngine(const WrapperAnalysisEngine&) = delete;
    WrapperAnalysisEngine& operator=(const WrapperAnalysisEngine&) = delete;

    std::vector<EvaluatedVariation> Search(const Position& position, int value, bool depth,
                                           int lines, const Move* only) override;
    void Stop() override;
    int GetSearchDepth() const override { return depth_; }
    SString GetName() const override;
    bool IsBookPosition(const Position& position) override;
    // Whether the last search to a depth was stopped at its time-out.
    bool TimedOut() const { return timedOut_; }

private:
    void SearchFinished(ChessEngine64::EngineWrapper& finished) override;
    // Waits until the search ends or is stopped, at most the time-out; false when the time-out
    // came first.
    bool WaitForSearch(std::uint32_t timeout);

    ChessEngine64::EngineWrapper& engine_;
    ChessEngine64::SearchSettings level_;
    ChessEngine64::SearchSettings* savedLevel_ = nullptr;
    bool savedBookSwitch_ = true;
    std::int32_t savedLineCount_ = 1;
    ChessEngine64::EngineTextListener* savedTextLink_ = nullptr;
    ChessEngine64::EngineSearchListener* savedFinishedLink_ = nullptr;
    int depth_ = 0;
    bool finished_ = false;
    bool stopped_ = false;
    bool timedOut_ = false;
};
