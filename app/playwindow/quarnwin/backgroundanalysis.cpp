/*
 * Runs at most one search at a time on a borrowed engine, taking over the engine's finished link
 * for its duration. The link is saved before a search and put back on each way out: a start that
 * fails, a cancel, or a search that ends by itself.
 */
#include "app/playwindow/quarnwin/backgroundanalysis.h"

#include "app/chess/position.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/openingsbook.h"

BackgroundAnalysis::~BackgroundAnalysis() {
    Cancel();
}

void BackgroundAnalysis::SetEngine(ChessEngine64::EngineWrapper* newEngine) {
    // Comes before the swap, since Cancel must stop and restore the old engine.
    Cancel();
    engine = newEngine;
}

BackgroundAnalysis::Start BackgroundAnalysis::StartAnalysis(const Position& position,
                                                            std::int32_t lines,
                                                            const Link& endLink) {
    Cancel();
    cancelled = false;
    if (!engine || !engine->GetEngine())
        return Start::kNotStarted;
    if (ChessEngine64::OpeningsBook* book = engine->GetBook();
        book && book->LookupPosition(position)) {
        engine->inBook = true;
        return Start::kInBook;
    }
    engine->inBook = false;
    end = endLink;
    engine->SaveFinishedLink();
    engine->GetFinishedLink() = this;
    running = engine->AnalysePosition(position, lines, depthLimit);
    if (!running)
        engine->RestoreFinishedLink();
    return running ? Start::kSearching : Start::kNotStarted;
}

void BackgroundAnalysis::Cancel() {
    if (!running)
        return;
    // Cleared before Stop, so that a SearchFinished arriving from it returns early and the end
    // link stays uncalled.
    running = false;
    cancelled = true;
    engine->Stop();
    engine->RestoreFinishedLink();
}

void BackgroundAnalysis::SearchFinished(ChessEngine64::EngineWrapper&) {
    if (!running)
        return;
    running = false;
    engine->RestoreFinishedLink();
    // Called last, when the state is already settled, so the receiver may start another analysis.
    end.Call(this);
}
