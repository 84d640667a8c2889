#pragma once
// TutorSearch: the move tutor's multi-line search on an engine of play mode. For the time of
// the search the engine's game context (its search listener) is the search itself: when
// the engine finishes, the tutor's listener is told once and the engine's own context comes
// back. The engine's level is put back to its default limits and analyses without end
// (or to a fixed depth when one is set), asking for the tutor's number of lines; a position
// its book knows is not searched. Everything runs on the user-interface thread, through the
// engine wrapper's callbacks.
#include "app/engines/enginesearchlistener.h"

#include <cstdint>

class GameCursor;
namespace ChessEngine64 {
class EngineWrapper;
class SearchSettings;
} // namespace ChessEngine64

class TutorSearch;

// TutorSearchListener: the tutor that started a search (not owned by it), told once when the
// engine finished; the engine's lines are readable then.
class TutorSearchListener {
public:
    virtual void TutorSearchFinished(TutorSearch& search) = 0;

protected:
    ~TutorSearchListener() = default;
};

class TutorSearch : public ChessEngine64::EngineSearchListener {
public:
    // How the start went: the engine searches, its book knows the position, nothing started.
    enum class Start { kSearching, kInBook, kNotStarted };

    TutorSearch() = default;
    // Aborts a running search.
    ~TutorSearch();
    TutorSearch(const TutorSearch&) = delete;
    TutorSearch& operator=(const TutorSearch&) = delete;

    // Searches the position of the cursor with the engine (not owned; it must outlive the
    // search or see it aborted first), asking for the number of lines; the listener is told
    // when the engine has finished. A running search is aborted first.
    Start StartSearch(ChessEngine64::EngineWrapper& engine, GameCursor& cursor, std::int32_t lines,
                      TutorSearchListener& listener);
    // The engine finished: searching ends, the listener is told once and forgotten, and the
    // engine's game context comes back.
    void SearchFinished(ChessEngine64::EngineWrapper& finishedEngine) override;
    // The result is no longer wanted (the game moved on, the tutor closes): the engine stops,
    // finished is set, searching ends and the engine's game context comes back.
    void Abort();
    bool IsFinished() const { return finished; }
    bool IsSearching() const { return searching; }
    // The depth at which a search ends by itself; 0 (the default) searches until aborted.
    void SetDepthLimit(std::int32_t depth) { depthLimit = depth; }
    // The level a search starts with: the default limits (1000000 nodes, 5 plies, cap 99, no
    // clock), analysing without end, or to the depth limit when there is one.
    static void ResetLevel(ChessEngine64::SearchSettings& level, std::int32_t depthLimit);

private:
    // The engine's own game context comes back; the search lets go of the engine.
    void ReleaseEngine();

    TutorSearchListener* result = nullptr;
    ChessEngine64::EngineWrapper* engine = nullptr;
    std::int32_t depthLimit = 0;
    bool searching = false;
    bool finished = false;
};
