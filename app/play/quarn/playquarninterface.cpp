#include "app/play/quarn/playquarninterface.h"

#include "app/chess/move.h"
#include "app/chess/movenode.h"
#include "app/engines/enginewrapper.h"

void PlayQuarnInterface::OnUserMove(const MoveNode& move) {
    ChessEngine64::EngineWrapper* engine = kernel.GetEngine();
    if (engine == nullptr)
        return;
    // A ponder hit keeps the running search; anything else releases it for a new one.
    if (engine->OnOpponentMove(Move(move))) {
        kernel.StartClock(false);
        kernel.WriteEngineLog("PB hit");
    } else {
        kernel.PrepareSearch();
        kernel.StartSearch();
    }
}

void PlayQuarnInterface::OnEngineMove(const MoveNode&) {
    ChessEngine64::EngineWrapper* engine = kernel.GetEngine();
    if (engine == nullptr)
        return;
    // The engine ponders from its finished search: a prepared new search would end it.
    engine->StartPondering(kernel.GetCursor());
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
