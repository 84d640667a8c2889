#include "app/play/quarn/playquarninterface.h"

#include "app/chess/move.h"
#include "app/chess/movenode.h"
#include "app/engines/enginewrapper.h"

void PlayQuarnInterface::OnUserMove(const MoveNode& move) {
    ChessEngine64::EngineWrapper* engine = kernel.GetEngine();
    if (engine == nullptr)
        return;
    kernel.PrepareSearch();
    if (engine->OnOpponentMove(Move(move))) {
        kernel.StartClock(false);
        kernel.WriteEngineLog("PB hit");
    } else {
        kernel.StartSearch();
    }
}

void PlayQuarnInterface::OnEngineMove(const MoveNode&) {
    ChessEngine64::EngineWrapper* engine = kernel.GetEngine();
    if (engine == nullptr)
        return;
    kernel.PrepareSearch();
    engine->StartPonder(kernel.GetCursor());
    kernel.WriteEngineLog("PB start");
}

void PlayQuarnInterface::OnCursorMoved() {
    if (kernel.GetEngine() != nullptr)
        kernel.StopEngine();
}

void PlayQuarnInterface::MoveNow() {
    ChessEngine64::EngineWrapper* engine = kernel.GetEngine();
    if (engine == nullptr)
        return;
    if (engine->IsSearching()) {
        engine->MoveNow();
        return;
    }
    kernel.RefreshEngineOutputs();
    kernel.PrepareSearch();
    kernel.StartSearch();
}
