#pragma once
// GameKernelWinLink: the one channel through which a game kernel reaches the view that shows
// its game. Every operation has a neutral answer here, so a kernel with this base link runs a
// whole game without any view; the game window's link and the links of play and server windows
// override what their view supports. The order of the operations is kept stable because the
// richer links rely on it.
#include "platform/system/messagequeue.h"

#include <cstdint>

class ClockDisplay;
class GameKernelSession;
class GameCursor;
class LocalEngineManager;
class Move;
class NotationPaneSet;
class OpeningBook;
class SString;
namespace ChessEngine64 {
class EngineWrapper;
}
namespace GameDocument {
class MiniGameKernel;
}

// A rectangle in screen coordinates.
struct LinkRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    bool operator==(const LinkRect&) const = default;
};

// A point in screen coordinates.
struct LinkPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool operator==(const LinkPoint&) const = default;
};

class GameKernelWinLink {
public:
    GameKernelWinLink() = default;
    GameKernelWinLink(const GameKernelWinLink&) = delete;
    GameKernelWinLink& operator=(const GameKernelWinLink&) = delete;
    virtual ~GameKernelWinLink() = default;

    // Brings the frame that holds the view to the top.
    virtual void BringToTop() {}
    // A long operation on the game (a merge of dropped games) starts / ended.
    virtual void LongOperationStarts() {}
    virtual void LongOperationEnds() {}
    // Whether the notation tab pane is shown; false without a view.
    virtual bool IsNotationPaneVisible() { return false; }
    // Whether pane 0 of the view's grid is shown: the question of IsNotationPaneVisible as the
    // multi-board views ask it, where the boards fill the grid's free space beside that pane.
    bool IsBoardPaneVisible() { return IsNotationPaneVisible(); }
    // The view's notation panes (not owned), or null.
    virtual NotationPaneSet* GetNotationPanes() { return nullptr; }
    // The view's engine manager (not owned), or null when no engines run.
    virtual LocalEngineManager* GetEngineManager() { return nullptr; }
    // The engine of the view's first engine pane, or null.
    virtual ChessEngine64::EngineWrapper* GetMainEngine() { return nullptr; }
    // The book and opening-tree panes follow the new position; the move may be null.
    virtual void UpdateBookPane(const Move* move) { (void)move; }
    // Hands the cursor to the board area's navigation strip.
    virtual void SendBoardCommand(GameCursor* cursor) { (void)cursor; }
    // Play and server views: their game session (not owned), clock display and play-window
    // value (the play window's session); null here.
    virtual GameKernelSession* GetSession() { return nullptr; }
    virtual ClockDisplay* GetClock() { return nullptr; }
    virtual GameKernelSession* GetPlayValue() { return nullptr; }
    // The opening book of the view's book pane (not owned), or null; and its replacement.
    virtual OpeningBook* GetBook() { return nullptr; }
    virtual void SetBook(OpeningBook* book) { (void)book; }
    // The window that owns the kernel's dialogs, or null.
    virtual plat::HWND GetDialogParent() { return nullptr; }
    // Play-window query; 0 here.
    virtual std::intptr_t PlayWindowQuery(std::intptr_t value) {
        (void)value;
        return 0;
    }
    // Steps and notices that only play, multi-board and server views act on.
    virtual void SessionStep() {}
    virtual void SessionClockStop() {}
    // The game was loaded: the view re-reads its title and refreshes everything.
    virtual void GameLoaded() {}
    virtual void BoardVariantChanged() {}
    virtual void PlayWindowNotify() {}
    virtual void ClockedNotify() {}
    // A move of this kernel's board was executed.
    virtual void MoveExecuted(const Move& move) { (void)move; }
    // The user entered a move; the view refreshes its book tree.
    virtual void MoveEntered() {}
    // A square of this kernel's board was pressed.
    virtual void SquarePressed(int square) { (void)square; }
    virtual void NewGameStarted() {}
    // The engine of the game plays Black (true) or White: the play view hands it to its board
    // and panes.
    virtual void EngineSideChanged(bool engineBlack) { (void)engineBlack; }
    virtual void FrameNotify() {}
    // Stores the view's display-flag word.
    virtual void SetDisplayFlags(std::uint32_t flags) { (void)flags; }
    // Writes the view's display-flag word into flags and answers it; all bits without a view.
    virtual std::uint32_t GetDisplayFlags(std::uint32_t& flags) {
        flags = 0xFFFFFFFFu;
        return flags;
    }
    // Redraws the notation panes, laid out again first when asked.
    virtual void RefreshNotation(bool relayout) { (void)relayout; }
    // Turns training mode on or off in the full notation pane.
    virtual void SetNotationOption(bool on) { (void)on; }
    virtual void SelectNotationTab() {}
    virtual bool IsFullNotationShown() { return false; }
    // The position of the cursor changed: engines and panes follow it.
    virtual void PositionChanged(GameCursor& cursor) { (void)cursor; }
    // Clearing and refreshing of the engine output panes.
    virtual void ResetEngineOutputs() {}
    virtual void ResetEngineOutputsIfAttached() {}
    virtual void RefreshEngineOutputs() {}
    virtual void RefreshEngineOutputsIfAttached() {}
    virtual void ClockedWindowOp() {}
    // The side the view's board shows at the bottom (flipped: black).
    virtual void SetBoardFlipped(bool flipped) { (void)flipped; }
    virtual bool IsBoardFlipped() { return false; }
    // The view's panes switch to the kernel's game; answers the book pane's answer, else 0.
    virtual std::intptr_t SetPaneKernel(GameDocument::MiniGameKernel* kernel) {
        (void)kernel;
        return 0;
    }
    // While detached the view skips the notation, book and engine updates; attaching redraws
    // the notation.
    virtual void SetAttached(bool on) { (void)on; }
    // The caption of the frame; UpdateTitle takes it from the game.
    virtual void SetTitle(const SString& text) { (void)text; }
    virtual void UpdateTitle() {}
    virtual void ToggleClockPaneIfShown() {}
    virtual void ToggleClockPaneIfHidden() {}
    virtual bool IsPane19Visible() { return false; }
    virtual bool IsPane18Visible() { return false; }
    virtual void SetFrameFlag(std::intptr_t value) { (void)value; }
    // The board's rectangle on the screen; a notional 200 pixel board at the top left here.
    virtual LinkRect GetBoardRect() { return {0, 0, 200, 200}; }
    virtual bool IsStandaloneLayout() { return true; }
    virtual void PlayWindowFrameNotify(std::intptr_t value) { (void)value; }
    // Warns the user of a refused move; silent without a view (the window link sounds it).
    virtual void Alert() {}
    virtual void ClockedWindowNotify() {}
    // Whether a new level leaves infinite analysis on (what 0: a level dialog's choice); false
    // here, so a chosen level ends the analysis.
    virtual bool KeepsInfiniteAnalysis(int what) {
        (void)what;
        return false;
    }
    // Asks the frame to restart its one-second timer after the program's move; answers the
    // frame's result, 0 without a frame.
    virtual std::intptr_t RestartFrameTimer() { return 0; }
};

// A link whose view can be detached: while detached it passes on no notation redraw, book
// update or engine position update; attaching again redraws the notation at once. Views derive
// from it and implement the Show operations.
class AttachableWinLink : public GameKernelWinLink {
public:
    void SetAttached(bool on) override;
    bool IsAttached() const { return attached; }

    void RefreshNotation(bool relayout) override;
    void UpdateBookPane(const Move* move) override;
    void PositionChanged(GameCursor& cursor) override;
    void ResetEngineOutputsIfAttached() override;
    void RefreshEngineOutputsIfAttached() override;

protected:
    // What the view does while attached.
    virtual void ShowNotation(bool relayout) { (void)relayout; }
    virtual void ShowBookPane(const Move* move) { (void)move; }
    virtual void ShowPosition(GameCursor& cursor) { (void)cursor; }
    virtual void ResetRunningEngineOutputs() {}
    virtual void RefreshRunningEngineOutputs() {}

private:
    bool attached = true;
};
