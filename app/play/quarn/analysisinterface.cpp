/*
 * User moves, cursor moves and forced moves all lead to one restart, which stops the engine at
 * once and leaves the new search to the timer callback. Whether the engine is active is worked out
 * anew at each event from the kernel and its engine manager, so no copy of that state can go stale
 * here.
 */
#include "app/play/quarn/analysisinterface.h"

#include "app/engines/enginewrapper.h"
#include "app/engines/localenginemanager.h"

AnalysisInterface::AnalysisInterface(PlayInterfaceHost& kernel, std::unique_ptr<ClockTimer> timer)
    : PlayInterface(kernel), timer(std::move(timer)) {
    this->timer->ChangeTimeout(kRestartMs);
    this->timer->SetCallback([this] {
        this->timer->Stop();
        this->kernel.PrepareSearch();
        this->kernel.StartSearch();
    });
}

AnalysisInterface::~AnalysisInterface() {
    timer->Stop();
    // The callback captures this, so it must not outlive the object.
    timer->SetCallback(nullptr);
}

bool AnalysisInterface::IsActive() {
    ChessEngine64::EngineWrapper* engine = kernel.GetEngine();
    if (engine == nullptr)
        return false;
    const LocalEngineManager* manager = kernel.GetEngineManager();
    const EngineAndWinItem* main = manager != nullptr ? manager->GetMainWindowDisplay() : nullptr;
    // A pause counts only if the main window shows this very engine; with no manager or another
    // engine there, the answer is true.
    return main == nullptr || main->wrapper != engine || !main->paused;
}

void AnalysisInterface::Restart() {
    ChessEngine64::EngineWrapper* engine = kernel.GetEngine();
    if (engine == nullptr)
        return;
    kernel.StopEngine();
    LocalEngineManager* manager = kernel.GetEngineManager();
    if (manager != nullptr)
        manager->SetOutputFrozen(engine, false);
    if (autoRestart != 0) {
        timer->Start();
    } else if (manager != nullptr) {
        manager->ResetMainPane();
        manager->ResetEngineWindow(engine);
    }
}

void AnalysisInterface::OnUserMove(const MoveNode&) {
    if (IsActive())
        Restart();
}

void AnalysisInterface::OnEngineMove(const MoveNode&) {
    if (IsActive())
        kernel.StopClock();
}

void AnalysisInterface::OnCursorMoved() {
    if (IsActive())
        Restart();
}

void AnalysisInterface::MoveNow() {
    ChessEngine64::EngineWrapper* engine = kernel.GetEngine();
    // IsActive is false for a null engine, so it must be tested before HasBestMove dereferences
    // the pointer.
    if (!IsActive() || !engine->HasBestMove())
        return;
    kernel.CallEngineMoveLink(*engine);
    Restart();
}
