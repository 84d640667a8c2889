/*
 * Builds four answering objects up front and switches between them by moving one pointer, so a
 * change of leader creates and destroys nothing. What those objects ask of the game travels the
 * other way, through this host to the kernel. A finished engine move goes to a replaceable
 * listener, with the kernel as the fallback.
 */
#include "app/play/quarn/interfaces/quarnplayinterfaces.h"

#include "app/game/kernel/gamekernelwinlink.h"
#include "app/play/quarn/analysisinterface.h"
#include "app/play/quarn/playquarngamekernel.h"
#include "app/play/quarn/playquarninterface.h"

QuarnPlayInterfaces::QuarnPlayInterfaces(PlayQuarnGameKernel& kernel,
                                         std::unique_ptr<ClockTimer> restartTimer)
    : kernel(kernel), analysis(std::make_unique<AnalysisInterface>(*this, std::move(restartTimer))),
      play(std::make_unique<PlayQuarnInterface>(*this)),
      match(std::make_unique<PlayEngineMatchInterface>(*this)),
      monteCarlo(std::make_unique<PlayMonteCarloInterface>(*this)), current(play.get()),
      moveListener(&kernel) {}

QuarnPlayInterfaces::~QuarnPlayInterfaces() {
    // Runs before the owned interfaces are destroyed, so GetCurrent answers null instead of a
    // dangling pointer while they go.
    current = nullptr;
}

void QuarnPlayInterfaces::UsePlay() {
    current = play.get();
}

void QuarnPlayInterfaces::UseAnalysis(bool analyse) {
    analysis->SetAutoRestart(analyse ? 1 : 0);
    current = analysis.get();
}

void QuarnPlayInterfaces::UseMatch() {
    current = match.get();
}

void QuarnPlayInterfaces::UseMonteCarlo() {
    current = monteCarlo.get();
}

bool QuarnPlayInterfaces::IsAnalysing() const {
    // Reads the analysis's own flag, not which interface leads: after UseAnalysis(true), UsePlay
    // moves the pointer and leaves this flag as it was.
    return analysis->GetAutoRestart() != 0;
}

void QuarnPlayInterfaces::SetEngineMoveListener(ChessEngine64::EngineSearchListener* listener) {
    moveListener = listener != nullptr ? listener : &kernel;
}

// ---- what the interfaces ask of the game ----

ChessEngine64::EngineWrapper* QuarnPlayInterfaces::GetEngine() const {
    return kernel.GetEngine();
}

LocalEngineManager* QuarnPlayInterfaces::GetEngineManager() const {
    return kernel.GetEngineManager();
}

GameCursor& QuarnPlayInterfaces::GetCursor() {
    return kernel.GetCursor();
}

void QuarnPlayInterfaces::PrepareSearch() {
    kernel.PrepareSearch();
}

void QuarnPlayInterfaces::StartSearch() {
    kernel.StartSearch();
}

void QuarnPlayInterfaces::StopEngine() {
    kernel.StopEngine();
}

void QuarnPlayInterfaces::StartClock(bool creditUsedTime) {
    kernel.StartClock(creditUsedTime);
}

void QuarnPlayInterfaces::StopClock() {
    kernel.StopClock();
}

void QuarnPlayInterfaces::WriteEngineLog(const SString& text) {
    kernel.GetTournament().Log(text);
}

void QuarnPlayInterfaces::RefreshEngineOutputs() {
    // Without a window link there are no panes to refresh, and the request is dropped.
    if (kernel.GetWinLink() != nullptr)
        kernel.GetWinLink()->RefreshEngineOutputs();
}

bool QuarnPlayInterfaces::CallEngineMoveLink(EngineWrapper& engine) {
    // Never null here: the constructor starts with the kernel, and SetEngineMoveListener replaces
    // null by it.
    moveListener->SearchFinished(engine);
    return true;
}
