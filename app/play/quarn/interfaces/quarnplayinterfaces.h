#pragma once
// QuarnPlayInterfaces: the four interchangeable objects that answer the product kernel's moves
// (normal play, the engine switched off, engine matches, Monte Carlo runs), which of them leads
// the game, and what they ask of the game: the engine, the clock, the search and the engine-move
// link, the listener told when the engine has chosen its move. The product kernel owns them and
// switches between them.
#include "app/engines/enginesearchlistener.h"
#include "app/play/quarn/playinterface.h"

#include <memory>

class AnalysisInterface;
class ClockTimer;
class PlayEngineMatchInterface;
class PlayMonteCarloInterface;
class PlayQuarnGameKernel;
class PlayQuarnInterface;

class QuarnPlayInterfaces final : public PlayInterfaceHost {
public:
    using EngineWrapper = ChessEngine64::EngineWrapper;

    // The interfaces of the kernel (not owned), which outlives them; the analysis restarts on
    // the timer. The play interface leads, and the engine-move link is the kernel.
    QuarnPlayInterfaces(PlayQuarnGameKernel& kernel, std::unique_ptr<ClockTimer> restartTimer);
    ~QuarnPlayInterfaces() override;
    QuarnPlayInterfaces(const QuarnPlayInterfaces&) = delete;
    QuarnPlayInterfaces& operator=(const QuarnPlayInterfaces&) = delete;

    // The interface that leads the game; none after UseNone.
    PlayInterface* GetCurrent() const { return current; }
    AnalysisInterface& GetAnalysis() { return *analysis; }
    void UsePlay();
    // The analysis leads, restarting after every change when analyse is set.
    void UseAnalysis(bool analyse);
    void UseMatch();
    void UseMonteCarlo();
    void UseNone() { current = nullptr; }
    // The analysis restarts after changes.
    bool IsAnalysing() const;

    // The listener the engine tells when it has chosen its move (not owned); null restores
    // the kernel.
    void SetEngineMoveListener(ChessEngine64::EngineSearchListener* listener);
    ChessEngine64::EngineSearchListener* GetEngineMoveListener() const { return moveListener; }

    // --- what the interfaces ask of the game ---
    EngineWrapper* GetEngine() const override;
    LocalEngineManager* GetEngineManager() const override;
    GameCursor& GetCursor() override;
    void PrepareSearch() override;
    void StartSearch() override;
    void StopEngine() override;
    void StartClock(bool creditUsedTime) override;
    void StopClock() override;
    // Into the tournament version's log, when it is on.
    void WriteEngineLog(const SString& text) override;
    void RefreshEngineOutputs() override;
    // The engine-move link hears of the engine's move. True.
    bool CallEngineMoveLink(EngineWrapper& engine) override;

private:
    PlayQuarnGameKernel& kernel;
    std::unique_ptr<AnalysisInterface> analysis;
    std::unique_ptr<PlayQuarnInterface> play;
    std::unique_ptr<PlayEngineMatchInterface> match;
    std::unique_ptr<PlayMonteCarloInterface> monteCarlo;
    PlayInterface* current = nullptr;
    ChessEngine64::EngineSearchListener* moveListener;
};
