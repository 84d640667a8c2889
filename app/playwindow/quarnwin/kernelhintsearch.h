#pragma once
// KernelHintSearch: the waiting threat search of the coach's hints on a play kernel. It lends
// the kernel's position, main engine, level, clock and evaluation feed to a HintSearch, runs
// it and pumps the window's messages until the engine has finished or the time is long past.
#include "app/analysis/hintsearch.h"
#include "app/tactics/evaluatedvariation.h"
#include "framework/base/link.h"

#include <chrono>
#include <vector>

class PlayQuarnGameKernel;

class KernelHintSearch : public HintSearchHost {
public:
    // How much longer than the search's own time the wait may last.
    static constexpr int kGraceSeconds = 10;

    // The kernel is borrowed and must outlive the search.
    explicit KernelHintSearch(PlayQuarnGameKernel& kernel) : kernel(kernel) {}

    // The threat search with the engine: the lines found in the seconds (mode fixed time).
    std::vector<EvaluatedVariation> Run(ChessEngine64::EngineWrapper& engine, int lines,
                                        int seconds);

    const ChessPosition* GetPosition() const override;
    ChessEngine64::EngineWrapper* GetMainEngine() override;
    const ChessEngine64::SearchSettings* GetLevel() const override;
    void SetClockPaused(bool paused) override;
    void SetFeedPaused(bool paused) override;
    Link& GetEngineLink() override { return engineLink; }
    bool PumpMessages() override;

private:
    PlayQuarnGameKernel& kernel;
    Link engineLink;
    std::chrono::steady_clock::time_point deadline;
};
