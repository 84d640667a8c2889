#pragma once
// ControlBoardInGrid: the control-board pane of a game window (pane slot 20, key "Control"): a
// small flat board that shows a snapshot of the game's position with its coloured squares and
// arrows. It makes its board area when first asked to show a position; when that fails the
// failure is reported and the pane stays empty.
//
// A game window creates it with CreateControlBoardPane (below), puts it into pane slot 20 and
// calls ShowPosition with the kernel's cursor and marks whenever the position changes.
#include "app/chess/board.h"
#include "app/core/data/boardmarks.h"
#include "app/panegrid/panes/ingridwindow.h"

#include <memory>

class BoardArea;
class BoardParams;
class GameCursor;

class ControlBoardInGrid : public InGridWindow {
public:
    // The number under which a failed creation of the board area is reported.
    static constexpr int kBoardAreaFailure = 11801;

    // A pane on the game window (its parent); no board area yet, nothing to show.
    ControlBoardInGrid(Window* gameWindow, int style);
    ~ControlBoardInGrid() override;

    // Takes the cursor's position and the marks, makes the board area when there is none and
    // shows them.
    void ShowPosition(GameCursor& cursor, const BoardMarks& marks);
    // Shows the snapshot with its marks on the board, when the board area has a board.
    void ShowSnapshot();

    BoardArea* GetBoardArea() const { return boardArea.get(); }
    const Board& GetSnapshot() const { return snapshot; }
    const BoardMarks& GetMarks() const { return marks; }

    // ---- overrides of InGridWindow ----
    // Makes the board area when it is missing, then lays the pane out.
    void OnMadeVisible() override;
    // The board area fills the client area; the snapshot is shown.
    void ArrangeClient() override;

protected:
    // Makes the board area on the pane with the settings; it may throw, and the caller
    // reports the failure.
    virtual std::unique_ptr<BoardArea> MakeBoardArea(BoardParams* settings);

private:
    // Makes, initialises and shows the board area with the shared analysis-board settings
    // (flat, no joystick, no 3D, no 3D sound); a failure is reported with number 11801.
    void CreateBoardArea();
    // The board area announces a new board (null when one goes).
    long OnBoardCreated(void* board);
    // A right press beside the board shows the pane's context menu.
    long OnOutsideClick(void* event);

    std::unique_ptr<BoardParams> ownSettings; // when the program has no analysis-board set
    std::unique_ptr<BoardArea> boardArea;
    Board snapshot;
    BoardMarks marks;
};

// Creates the control-board pane of a game window (its parent). The window owns the pane.
std::unique_ptr<ControlBoardInGrid> CreateControlBoardPane(Window* gameWindow);
