#pragma once
// PlayEngineDriver: lets the program's engine answer in a game of play mode until the product
// kernel takes over. After each move the user enters, the program takes the side to move when
// it has none yet; whenever the program is to move in a running game, the variant's default
// engine (loaded on first need from the installed engines) searches the position at the
// kernel's level, and its move enters the game as the program's. At a clock level the engine
// sees both sides' times: the level's periods less the times the play clock recorded. It plays
// its opening moves from the book the window shows, under the user's book settings.
#include "app/chess/move.h"
#include "app/engines/enginesearchlistener.h"
#include "app/play/playengineview.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class EngineSpecStore;
class PlyTimeClock;
namespace ChessEngine64 {
class EngineWrapper;
class SearchSettings;
} // namespace ChessEngine64
namespace GameDocument {
class PlayGameKernel;
}

class PlayEngineDriver : public ChessEngine64::EngineSearchListener {
public:
    // A driver of the kernel (not owned; it outlives the driver).
    explicit PlayEngineDriver(GameDocument::PlayGameKernel& kernel);
    // Takes the engine back from the kernel, stops a running search and unloads the engine.
    ~PlayEngineDriver();
    PlayEngineDriver(const PlayEngineDriver&) = delete;
    PlayEngineDriver& operator=(const PlayEngineDriver&) = delete;

    // The user entered a move: see the header comment.
    void OnUserMove();
    // Starts the engine's search when the program is to move in a running game; false when no
    // search started (no engine installed, the user to move, the game over).
    bool StartProgramMove();
    // The finished search's move enters the game (the wrapper's search listener).
    void SearchFinished(ChessEngine64::EngineWrapper& finished) override;
    bool IsSearching() const;
    // Loaded engines are shared: a wrapper that loads the program's engine takes its notices.
    // A running search starts again, so that its move comes to the program.
    void RestartSearch();
    // The program's engine chooser: loads an engine the user picks for the variant into the
    // wrapper, not offering the engines listed; false on cancel or failure.
    using EngineChooser = std::function<bool(ChessEngine64::EngineWrapper&, int variant,
                                             const std::vector<ChessEngine64::EngineWrapper*>&)>;
    // Sets the program's chooser (an empty one unsets it).
    static void SetEngineChooser(EngineChooser chooser);
    // The user picks another opponent: a running search stops, the chosen engine is loaded and
    // searches at once when the program is to move. False without a chooser, on cancel or
    // when the engine does not load (the engine loaded before stays).
    bool ChangeEngine();
    // The wrapper the program's engine is loaded into (owned by the driver); its text link
    // reaches whoever shows the engine's messages.
    ChessEngine64::EngineWrapper& GetWrapper() const { return *wrapper; }
    // The play window's view (owned; null: none), and the view taken back from the driver,
    // which then has none.
    void SetView(std::unique_ptr<PlayEngineView> newView) { view = std::move(newView); }
    std::unique_ptr<PlayEngineView> TakeView() { return std::move(view); }

private:
    // Loads the game variant's default engine on first need (for a variant no engine lists,
    // the standard chess engine when it plays the variant); false when none plays it. Each
    // variant is tried once: a later game of another variant tries again.
    bool EnsureEngine();
    // The game's clock for the engine: the level's periods with the recorded move times.
    const PlyTimeClock& MakeGameClock();
    // The engine takes the window's book (when it changed) and the user's book settings.
    void TakeShownBook();
    // The position a search was started for: its ply and the move that led there.
    struct SearchedPosition {
        int ply = -1;
        Move lastMove;
    };
    SearchedPosition PositionKey() const;

    GameDocument::PlayGameKernel& kernel;
    std::unique_ptr<PlayEngineView> view;
    std::unique_ptr<ChessEngine64::EngineWrapper> wrapper;
    // The level of the running search: the kernel's, a clock level as seconds per move.
    std::unique_ptr<ChessEngine64::SearchSettings> moveLevel;
    // The clock the engine reads during a search at a clock level.
    std::unique_ptr<PlyTimeClock> gameClock;
    // The store the driver made when the program has none.
    std::unique_ptr<EngineSpecStore> ownStore;
    // The variants whose engine was tried, bit v for variant v.
    unsigned triedVariants = 0;
    SearchedPosition searchedPosition;
};
