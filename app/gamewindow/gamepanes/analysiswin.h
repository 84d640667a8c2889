#pragma once
// AnalysisWin: the analysis pane of a game window, a side board with its own kernel and a
// small tool bar. While started, the window's notation panes show the pane's game, the pane
// follows the main game's moves and can hand its next move back to the main game.
//
// A game window creates it with CreateAnalysisPane (below) and puts it into its pane slot 15
// (key "Analysis"); it calls Start when it shows the pane, Stop when it hides it,
// FollowMainMove after each move of the main game while the pane is started and FlipBoard
// after turning its own board.
#include "app/panegrid/panes/ingridwindow.h"
#include "framework/base/link.h"

#include <memory>

class AnalysisWinLink;
class BoardArea;
class BoardParams;
class GameKernelWinLink;
class Move;
class RZPopupMenu;
namespace GameDocument {
class AnalysisGameKernel;
class GameKernel;
} // namespace GameDocument

class AnalysisWin : public InGridWindow {
public:
    // The pane's commands (tool bar, pane menu, menu-command handler).
    enum Command : unsigned long {
        kSynchronize = 1,
        kUndo = 2,
        kStart = 3,
        kStop = 4,
        kPlayIntoMainGame = 5,
        kResetFromMainGame = 6,
        kClose = 7,
        kBoardDesign = 8,
        kCopyGame = 9,
        kCopyPosition = 10,
    };
    // Height of the tool bar below the board.
    static constexpr int kToolBarHeight = 24;

    // A pane on the game window (its parent) beside the main kernel, whose link is mainLink;
    // the pane's board takes the side of mainBoard when there is one. Inactive.
    AnalysisWin(Window* gameWindow, GameDocument::GameKernel& mainKernel,
                GameKernelWinLink& mainLink, const BoardArea* mainBoard, int style);
    // Gives the view back when started; deletes the board area, the link and the kernel, then
    // the pane.
    ~AnalysisWin() override;

    // ---- the pane's operations ----
    // While active: the kernel synchronises with the main game.
    void Synchronize();
    // While active: the kernel's undo.
    void Undo();
    // When inactive: the pane starts, takes the view over and synchronises.
    void Start();
    // When active: the pane stops, gives the view back and its board goes empty.
    void Stop();
    // When CanPlayIntoMainGame: the pane's next move goes into the main game.
    void PlayIntoMainGame();
    // While active: the pane's game becomes the main game.
    void ResetFromMainGame();
    // Whether a move may go into the main game: the pane is active.
    bool CanPlayIntoMainGame() const { return active; }
    // Turns the pane's board.
    void FlipBoard();
    // While active, the pane follows the main game's move.
    void FollowMainMove(const ::Move& move);
    // Carries out a pane command; false for numbers the pane does not handle.
    bool ExecuteCommand(unsigned long command);
    // The pane menu with the items enabled for the pane's state.
    std::unique_ptr<RZPopupMenu> BuildPaneMenu() const;

    // ---- the side board's navigation (each acts only while active) ----
    void NavigateForward();
    void NavigateBack();
    void NavigateTakeBack();
    void NavigatePreviousLine();
    void NavigateNextLine();

    bool IsActive() const { return active; }
    GameDocument::AnalysisGameKernel& GetKernel() const { return *kernel; }
    BoardArea* GetBoardArea() const { return boardArea.get(); }

    // ---- overrides of InGridWindow ----
    // Stop, then the pane closes.
    bool Close() override;
    // Records the command in the last-action trace, then ExecuteCommand.
    bool ProcessMenuCommand(unsigned long command) override;
    // The pane menu at the point.
    void ShowContextMenu(const Point& point) override;
    // The board area fills the client area above the tool bar.
    void ArrangeClient() override;

private:
    // The board area announces a new board (null when it goes).
    long OnBoardCreated(void* board);
    // The board area made its navigation strip.
    long OnReplayCreated(void* area);
    // The navigation strip's buttons.
    long OnForward(void*);
    long OnBack(void*);
    long OnTakeBack(void*);
    long OnPreviousLine(void*);
    long OnNextLine(void*);
    // A right press on the board opens the pane menu.
    long OnBoardRightPress(void* event);
    // The bound board shows an empty board.
    void ShowEmptyBoard();
    // Makes the tool bar of the pane's commands.
    void CreateToolBar();

    std::unique_ptr<BoardParams> ownSettings; // when the program has no analysis-board set
    std::unique_ptr<BoardArea> boardArea;
    std::unique_ptr<AnalysisWinLink> link;
    std::unique_ptr<GameDocument::AnalysisGameKernel> kernel;
    bool active = false;
};

// Creates the analysis pane of a game window (its parent) over the window's kernel and the
// kernel's link; the pane takes the side of the window's board area when there is one. The
// window owns the pane, places it into pane slot 15 under the key "Analysis" and starts it
// when it shows it.
std::unique_ptr<AnalysisWin> CreateAnalysisPane(Window* gameWindow,
                                                GameDocument::GameKernel& mainKernel,
                                                GameKernelWinLink& mainLink,
                                                const BoardArea* mainBoard);
