#pragma once
// MultiBoardArea: the pane that shows many boards side by side, each in a cell
// (MultiBoardItemWin) with a clock, an optional indicator lamp, a caption and a yellow frame
// while it is the selected cell. The cells lie in an evenly spaced grid of equal squares, or
// only the selected cell is shown, enlarged (maximized). The area knows no games: its owner
// binds each cell's board through the board-created and board-destroyed links, which run on
// every rebuild of a cell's board (every resize), and finds a cell by its board window.
#include "app/panegrid/panes/ingridwindow.h"
#include "framework/base/link.h"
#include "framework/draw/bitmap.h"
#include "framework/draw/color.h"
#include "framework/window/timer.h"

#include <array>
#include <memory>
#include <vector>

class BoardParams;
class BoardWindow2D;
class CenteredText;
class Diod;
class StringChessClockWindow;
class TTFPieceBMPSet;
namespace GameDocument {
class MiniGameKernel;
}

// What an area's owner chooses: whether cells have an indicator lamp, how wide a caption may
// be, and a flag the area does not read.
struct MultiBoardOptions {
    bool withIndicator = false;
    int maxCaptionWidth = 400;
    bool ownerFlag = false;
};

// One placement of the grid: the square side and the columns and rows it fills.
struct MultiBoardGrid {
    int side = 10;
    int columns = 0;
    int rows = 1;
};

// One cell of the area: a board with its clock row.
class MultiBoardItemWin : public Window, public AppEventBusDevice {
public:
    // The caption's first text, "attention" text and the area's caption colours.
    static constexpr std::int32_t kMsgInitialCaption = 1370;
    static constexpr int kBorderMargin = 2;
    // Boards narrower than this get a one-pixel frame, wider ones two.
    static constexpr int kThickFrameBoardWidth = 250;
    // Captions this wide or narrower are hidden.
    static constexpr int kNarrowestCaption = 50;
    static constexpr unsigned long kFrameDelayMs = 10;

    MultiBoardItemWin(Window* parent, bool withClock, BoardParams* settings,
                      const MultiBoardOptions* options, const Link& selectLink);
    ~MultiBoardItemWin() override;

    // The links the area copies into every cell.
    void SetLinks(const Link& created, const Link& destroyed, const Link& rightClick);

    BoardWindow2D* GetBoard() const { return board.get(); }
    StringChessClockWindow* GetClock() const { return clock.get(); }
    CenteredText* GetCaption() const { return caption.get(); }
    Diod* GetIndicator() const { return indicator.get(); }
    bool IsSelected() const { return selected; }
    // The frame strips follow 10 ms later (DrawFrameLater).
    void SetSelected(bool on);
    // The frame is drawn, or the strips under it painted again, 10 ms from now: the cell's
    // board settles first.
    void DrawFrameLater();
    bool IsShownInGrid() const { return shown; }
    void SetShownInGrid(bool on) { shown = on; }
    bool IsFlipped() const { return flipped; }
    void SetFlipped(bool on);
    // The caption in the cell's caption colour; its tool tip the text when tool tips are on.
    void SetCaption(const SString& text, const SString& toolTip);
    // A caption of its own colour and text until RestoreCaption.
    void ShowCaptionState(const Color& colour, const SString& text);
    void RestoreCaption();
    const SString& GetCaptionText() const { return captionText; }
    // The board is built anew for the cell's size.
    void RebuildBoard();
    // The width of the selection frame for the board's width.
    static int FrameThickness(int boardWidth) { return boardWidth < kThickFrameBoardWidth ? 1 : 2; }
    int GetFrameThickness() const { return FrameThickness(boardWidth); }
    bool IsFrameDrawn() const { return frameDrawn; }
    // Unless the frame is drawn, keeps the cell's current pixels under the four frame strips,
    // which are drawn back at once when the cell loses its selection.
    void CaptureFrameStrips();
    bool HasFrameStrips() const { return stripsCaptured; }

    // ---- Window ----
    void Paint(const CRectangle& area) override;
    // Rebuilds the board and places clock, caption and indicator.
    void Resize() override;
    void MouseButtonDown(const MouseEvent& event) override;
    void ChangeBackgroundTexture(const Texture& texture) override;
    // A design change of the board looks (flag 0x20) rebuilds the board.
    void OnAppEvent(AppEvent& event) override;

private:
    // The square side of the cell's size; also sets the coordinate strip and the top offset.
    int ComputeSquareSize(const Size& size);
    void ReleasePieceSet();
    long OnFrameTimer(void*);
    // The four strips of the frame in the cell: top, bottom, left, right.
    std::array<CRectangle, 4> FrameStrips() const;
    void RestoreFrameStrips();
    long OnCaptionClick(void* event);

    BoardParams* settings;
    TTFPieceBMPSet* pieceSet = nullptr;
    std::unique_ptr<BoardWindow2D> board;
    std::unique_ptr<StringChessClockWindow> clock;
    std::unique_ptr<CenteredText> caption;
    std::unique_ptr<Diod> indicator;
    bool selected = false;
    bool shown = true;
    bool flipped = false;
    int boardWidth = 0;
    int boardHeight = 0;
    int coordinateWidth = 0;
    int boardTop = 0;
    bool hasClock = false;
    bool frameDrawn = false;
    std::array<Bitmap, 4> stripPixels;
    bool stripsCaptured = false;
    Timer frameTimer;
    Link boardCreated;
    Link boardDestroyed;
    Link rightClick;
    Link select;
    Color captionColour;
    SString captionText;
    SString toolTipText;
    const MultiBoardOptions* options;
};

class MultiBoardArea : public InGridWindow {
public:
    // The caption text of a cell that asks for attention, and of one whose game must restart.
    static constexpr std::int32_t kMsgAttention = 1841;
    // The design-change flags the area follows.
    static constexpr std::int32_t kBoardLooksChanged = 0x20;
    static constexpr std::int32_t kBackgroundChanged = 0x40;

    // An empty area in grid mode under the parent; the board settings lose their coordinates
    // and get margin 1 while the area lives.
    MultiBoardArea(Window* parent, const Link& boardCreated, const Link& boardDestroyed,
                   const Link& boardSelected, const Link& rightClick,
                   std::unique_ptr<MultiBoardOptions> options);
    ~MultiBoardArea() override;

    // ---- the grid, without windows ----
    // The best square grid for n cells in a w x h content area.
    static MultiBoardGrid ChooseGrid(int n, int width, int height);
    // The places of n shown cells in a content area at the origin; none when no grid fits.
    static std::vector<CRectangle> PlaceCells(int n, const Point& origin, const Size& content);
    // The place of the selected cell when maximized, in pane coordinates.
    static CRectangle PlaceMaximized(const Size& content);

    // ---- cells ----
    int GetBoardCount() const { return int(cells.size()); }
    MultiBoardItemWin* GetCell(int index) const;
    void AddCell();
    void AddCells(int n);
    // Removes every cell with notice, then adds n.
    void ResetCells(int n);
    // With notice the board-created link is called with no board first.
    void RemoveAllCells(bool notify);
    // Deletes the cell of the board, lays out and selects cell 0 (also when none matched).
    void RemoveCell(BoardWindow2D* board);
    void ShowCells();
    void HideClocks();
    // Selects cell index (any other index deselects all); a maximized area lays out again
    // when the selection changed.
    void SelectCell(int index);
    BoardWindow2D* GetSelectedBoard() const;
    // Turns the selected board; answers it, or none.
    BoardWindow2D* FlipSelectedBoard();
    void SetBoardShown(BoardWindow2D* board, bool shown);
    // The k-th cell taking part in the grid, or none.
    MultiBoardItemWin* GetShownCell(int k) const;
    int IndexOfBoard(const BoardWindow2D* board) const;
    int IndexOfKernel(const GameDocument::MiniGameKernel* kernel) const;
    StringChessClockWindow* GetClockOfBoard(const BoardWindow2D* board) const;
    // Both corners get the area's top-right corner on the screen.
    bool GetScreenCorners(Point& first, Point& second) const;
    void SetBoardDisplayFlags(int index, std::uint32_t flags);
    void SetFlipped(const GameDocument::MiniGameKernel* kernel, bool flipped);
    void SetCaption(const GameDocument::MiniGameKernel* kernel, const SString& text,
                    const SString& toolTip);
    void SetAttention(const GameDocument::MiniGameKernel* kernel, bool on);
    void SetMustRestart(const GameDocument::MiniGameKernel* kernel, bool on);
    void SetIndicator(const GameDocument::MiniGameKernel* kernel, bool on);

    // ---- layout ----
    bool IsMaximized() const { return maximized; }
    void SetMaximizedFlag(bool on) { maximized = on; }
    void ToggleMaximized();
    // Leaves maximized mode, whatever the flag was, and lays the cells out as a grid again.
    void ClearMaximized();
    void ShowGrid() { ClearMaximized(); }
    void Layout();
    void LayoutGrid();
    void LayoutMaximized();
    void ArrangeContent();
    bool IsSelectOnClick() const { return selectOnClick; }
    void SetSelectOnClick(bool on) { selectOnClick = on; }

    // ---- pane ----
    void ArrangeClient() override { ArrangeContent(); }
    void ChangeBackgroundTexture(const Texture& texture) override;
    void OnAppEvent(AppEvent& event) override;
    // The select link of the cells: selects the clicked cell and tells the owner.
    long OnCellClicked(void* cell);

private:
    MultiBoardItemWin* CellOfKernel(const GameDocument::MiniGameKernel* kernel) const;

    std::vector<std::unique_ptr<MultiBoardItemWin>> cells;
    Texture background;
    Link boardCreated;
    Link boardDestroyed;
    Link boardSelected;
    Link rightClick;
    bool maximized = false;
    bool selectOnClick = true;
    std::unique_ptr<MultiBoardOptions> options;
    bool savedCoordinates = false;
};
