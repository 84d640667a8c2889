/*
 * Borrows an engine wrapper for one search at a time. StartSearch saves the wrapper's game
 * context, puts the search in its place and starts the engine; SearchFinished or Abort gives the
 * context back through ReleaseEngine. The searching flag marks the time between, and both ends
 * clear the listener before they let go of the engine.
 */
#include "app/play/tutorsearch.h"

#include "app/chess/gamecursor.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/openingsbook.h"
#include "app/engines/searchsettings.h"

TutorSearch::~TutorSearch() {
    if (searching)
        Abort();
}

void TutorSearch::ResetLevel(ChessEngine64::SearchSettings& level, std::int32_t depthLimit) {
    level.NodeLimit = 1000000;
    level.Plies = 5;
    level.PliesCap = 99;
    level.RunClock = false;
    level.Kind = ChessEngine64::kLevelInfinite;
    // A limit of 12 gives kLevelPlies with 12 plies; 0 keeps the endless level with Plies at 5.
    if (depthLimit > 0) {
        level.Kind = ChessEngine64::kLevelPlies;
        level.Plies = static_cast<std::int8_t>(depthLimit);
    }
}

TutorSearch::Start TutorSearch::StartSearch(ChessEngine64::EngineWrapper& wrapper,
                                            GameCursor& cursor, std::int32_t lines,
                                            TutorSearchListener& listener) {
    if (searching)
        Abort();
    result = nullptr;
    if (wrapper.GetEngine() == nullptr || cursor.position == nullptr)
        return Start::kNotStarted;
    // A position the book knows is the book's: the engine counts as in its book.
    if (ChessEngine64::OpeningsBook* book = wrapper.GetBook();
        book != nullptr && book->LookupPosition(*cursor.position)) {
        wrapper.inBook = true;
        return Start::kInBook;
    }
    engine = &wrapper;
    searching = true;
    engine->SaveGameContext();
    engine->SetGameContext(this);
    if (ChessEngine64::SearchSettings* level = engine->searchSettings)
        ResetLevel(*level, depthLimit);
    engine->lineCount = lines;
    engine->lineWindowOn = false;
    result = &listener;
    engine->PrepareGameSearch(cursor);
    finished = false;
    // A book move, too, reaches the search listener.
    if (engine->PlayBookOrSearch())
        return Start::kSearching;
    result = nullptr;
    ReleaseEngine();
    return Start::kNotStarted;
}

void TutorSearch::SearchFinished(ChessEngine64::EngineWrapper&) {
    if (!searching)
        return;
    // Copied and cleared before the call, so the listener can start its next search from the
    // callback without losing the new registration.
    TutorSearchListener* told = result;
    result = nullptr;
    ReleaseEngine();
    if (told != nullptr)
        told->TutorSearchFinished(*this);
}

void TutorSearch::Abort() {
    finished = true;
    result = nullptr;
    // If Stop calls SearchFinished, the listener is already forgotten and nobody is told.
    if (engine != nullptr && searching)
        engine->Stop();
    ReleaseEngine();
}

// A second call in a row finds engine null and restores nothing.
void TutorSearch::ReleaseEngine() {
    searching = false;
    if (engine != nullptr)
        engine->RestoreGameContext();
    engine = nullptr;
}
