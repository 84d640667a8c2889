#pragma once
// Game overview: one game as a screen-filling grid of small diagrams spread evenly over its
// main line, each with the moves that lead to the next diagram under it. A click on a diagram
// ends the dialog with the ply of that diagram; the size button cycles through four diagram
// sizes.
#include "app/chess/board.h"
#include "app/dialogs/rzdialog.h"
#include "framework/base/link.h"
#include "framework/base/sstring.h"
#include "framework/draw/geometry.h"

#include <array>
#include <memory>
#include <vector>

class DisplayBoardWindow;
class FixedText;
class GameCursor;
class PieceBMPSet;

class COverviewDialog : public RZDialog, public LinkHdl {
public:
    static constexpr unsigned kTemplate = 854;
    static constexpr int kSizeButton = 1097;
    static constexpr int kMaxCells = 200;
    // The diagrams' square sizes, largest last; the dialog starts with the largest.
    static constexpr std::array<int, 4> kPieceSizes = {18, 22, 26, 32};

    // The grid's columns, rows and cells (1 to 200).
    struct Grid {
        int columns = 1;
        int rows = 1;
        int cells = 1;
    };
    // What a cell shows: the board after its ply (when filled) and the moves under it.
    struct Cell {
        bool filled = false;
        Board board;
        SString text;
    };

    // The dialog over the parent on the game of the cursor (borrowed, walked from the start);
    // a diagram click writes its ply into chosenPly (borrowed).
    COverviewDialog(plat::CWnd* parent, GameCursor& cursor, int& chosenPly);
    ~COverviewDialog() override;

    // The title (the game and its result) and the grid.
    plat::BOOL OnInitDialog() override;
    // The size button rebuilds the grid one size smaller (after the smallest, the largest).
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;

    // The grid of a dialog of the width whose button row starts at buttonRow, for diagrams of
    // the size; at least one cell, at most 200.
    static Grid GridOf(int width, int buttonRow, const Size& board);
    // The ply each of the 200 cells shows for a line of the plies spread over the cells: the
    // first cell the position after the first ply, later cells evenly on; cells past the last
    // used one show the line's end.
    static std::vector<int> SamplePlies(int plies, int cells);
    // The cells' boards and move texts for the cursor's line: every move stands under exactly
    // one diagram, the result after the last. The cursor is walked from the start.
    static std::vector<Cell> FillCells(GameCursor& cursor, const std::vector<int>& plies,
                                       int cells);

    int GetCellCount() const { return cellCount; }
    int GetPieceSize() const { return kPieceSizes[static_cast<std::size_t>(sizeIndex)]; }
    DisplayBoardWindow* GetBoard(int cell) const;
    FixedText* GetText(int cell) const;
    int GetCellPly(int cell) const { return cellPly[static_cast<std::size_t>(cell)]; }

private:
    void BuildGrid();
    void ClearGrid();
    long OnBoardClick(void* board);

    GameCursor& cursor;
    int& chosenPly;
    int sizeIndex = 3;
    PieceBMPSet* pieceSet = nullptr;
    int cellCount = 0;
    std::vector<std::unique_ptr<DisplayBoardWindow>> boards;
    std::vector<std::unique_ptr<FixedText>> moveTexts;
    std::vector<int> cellPly;
};

// Runs the overview over the active frame; true when it ended with OK (a diagram click writes
// the chosen ply, OK leaves it).
bool ShowGameOverview(GameCursor& cursor, int& chosenPly);
