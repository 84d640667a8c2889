/*
 * Lays out boards in an even grid of squares, or one enlarged, and draws each with its clock row
 * and selection frame. Control runs from the area to its cells: a layout gives a cell its place,
 * and the cell's Resize then discards its board, builds a new one and places clock, caption and
 * lamp around it. Board pointers therefore last only until the next Resize, and the owner follows
 * them through the created and destroyed links. Clicks run the other way, from cell to area to
 * owner. Frame drawing is delayed by a timer and shares its state with Paint through frameDrawn
 * and stripsCaptured.
 */
#include "app/playwindow/multiwatch/multiboardarea.h"

#include "app/boards/board/boardwindow2d.h"
#include "app/clocks/windows/stringchessclockwindow.h"
#include "app/core/events/appevent.h"
#include "app/core/texts/messagecatalog.h"
#include "app/game/kernel/minigamekernel.h"
#include "app/looks/boardsettings/boardparams.h"
#include "app/looks/chessmen/boarddesign.h"
#include "app/looks/chessmen/chessmensetcache.h"
#include "app/looks/chessmen/pixelgrid.h"
#include "app/settings/layoutparams.h"
#include "app/settings/settingssets.h"
#include "app/toolkit/widgets/centeredtext.h"
#include "app/toolkit/widgets/diod.h"
#include "framework/draw/brush.h"
#include "framework/draw/pen.h"
#include "framework/window/inputevent.h"

#include <algorithm>

namespace {

// The gap the grid keeps around each square, and what the maximized cell leaves free.
constexpr int kMultiBoardGap = 3;
constexpr int kMaximizedGap = 5;
// The clock row's height: a sixteenth of the cell, within these bounds.
constexpr int kLeastClockRow = 9;
constexpr int kMostClockRow = 24;
// The width the board keeps free beside it, and the gap after the indicator.
constexpr int kBoardSideSlack = 14;
constexpr int kIndicatorGap = 3;
constexpr int kCaptionSlack = 9;
// With coordinates the strip is at least this wide.
constexpr int kLeastCoordinateStrip = 16;
// Floor for cells so small that the computed square would be zero or negative.
constexpr int kLeastSquare = 6;
// How the cells' piece sets are taken from the cache.
constexpr int kCellTextureStrength = 25;
// The larger capacity goes with a bitmap board design, the smaller with any other.
constexpr int kCellPictureCapacity = 140;
constexpr int kCellPlainCapacity = 20;
// The caption colour: the background's, lightened this much towards white.
constexpr int kCaptionLightening = 90;
const Color kFrameYellow = RgbColor(255, 255, 0);
const Color kAttentionGreen = RgbColor(0, 255, 0);
const Color kRestartRed = RgbColor(255, 0, 0);

// Both OnAppEvent handlers test for this kind before they read the event's word as change flags.
constexpr int kDesignChangeEvent = 17;

} // namespace

// ---- MultiBoardItemWin ----

MultiBoardItemWin::MultiBoardItemWin(Window* parent, bool withClock, BoardParams* settings,
                                     const MultiBoardOptions* options, const Link& selectLink)
    : Window(parent, 0, WinKindChild), settings(settings), hasClock(withClock), select(selectLink),
      options(options) {
    // Without a clock the pointer stays null, so code that uses the clock tests it first. The
    // caption below is made in every case and is used untested.
    if (withClock) {
        clock = std::make_unique<StringChessClockWindow>(this);
        clock->ShowWhiteTime(Time(0, 0, 0, 0));
        clock->ShowBlackTime(Time(0, 0, 0, 0));
        clock->Show();
    }
    caption = std::make_unique<CenteredText>(this, false);
    caption->ChangeText(GetMessageText(kMsgInitialCaption));
    caption->clickLink =
        Link(this, static_cast<Link::Function>(&MultiBoardItemWin::OnCaptionClick));
    // A null options pointer is accepted and means no lamp; Resize then also gives the caption no
    // width.
    if (options && options->withIndicator) {
        indicator = std::make_unique<Diod>(this);
        indicator->Show();
    }
    frameTimer.ChangeTimeoutHdl(
        Link(this, static_cast<Link::Function>(&MultiBoardItemWin::OnFrameTimer)));
}

MultiBoardItemWin::~MultiBoardItemWin() {
    // The order matters: the timer must not fire into a half-destroyed cell, and the board goes
    // before the piece set it was built with. The destroyed link is not called here, only in
    // RebuildBoard.
    frameTimer.Stop();
    board.reset();
    ReleasePieceSet();
}

void MultiBoardItemWin::SetLinks(const Link& created, const Link& destroyed,
                                 const Link& rightClickLink) {
    boardCreated = created;
    boardDestroyed = destroyed;
    rightClick = rightClickLink;
}

void MultiBoardItemWin::SetSelected(bool on) {
    if (on == selected)
        return;
    selected = on;
    DrawFrameLater();
}

void MultiBoardItemWin::DrawFrameLater() {
    // The handler reads the selection when the timer fires, so a cell selected and deselected
    // within the delay ends up without a frame.
    frameTimer.Start(kFrameDelayMs);
}

void MultiBoardItemWin::SetFlipped(bool on) {
    // Kept in the cell as well as on the board, because RebuildBoard passes it to the next board.
    // It may be set before any board exists.
    flipped = on;
    if (board && board->IsFlipped() != on)
        board->SetFlipped(on);
}

void MultiBoardItemWin::SetCaption(const SString& text, const SString& toolTip) {
    caption->ChangeBackgroundBrush(Brush(captionColour));
    caption->ChangeText(text);
    const LayoutParams* layout = GetLayoutSettings();
    const FrameParams* frame = GetFrameSettings();
    // An empty tool tip falls back to the caption text.
    if (layout && frame && TestOptionalPaneSetting(*layout, *frame))
        caption->SetToolTip(toolTip.Len() == 0 ? text : toolTip);
    caption->Invalidate();
    // Remembered so that RestoreCaption can bring the text back after a temporary state.
    captionText = text;
}

void MultiBoardItemWin::ShowCaptionState(const Color& colour, const SString& text) {
    // Leaves captionText alone, so GetCaptionText still answers the normal text while the state
    // shows. A SetCaption in the meantime replaces the state at once.
    caption->ChangeBackgroundBrush(Brush(colour));
    caption->ChangeText(text);
    caption->Invalidate();
}

void MultiBoardItemWin::RestoreCaption() {
    SetCaption(captionText, toolTipText);
}

int MultiBoardItemWin::ComputeSquareSize(const Size& size) {
    const int frame = settings ? settings->frame : 0;
    const int margin = settings ? settings->margin : 0;
    const bool coordinates = settings && settings->coordinates;
    // A sixteenth of the height within the bounds: 320 pixels give 20, anything under 144 gives 9,
    // and 384 or more gives 24.
    const int clockRow = std::clamp(size.Height() / 16, kLeastClockRow, kMostClockRow);
    const int width = size.Width() - 2 * frame - kBoardSideSlack;
    // Example for a 400 x 400 cell with a clock, frame 0, margin 1 and no coordinates: the clock
    // row is 24, width 386 and height 372. boardTop becomes 26, the strip 372 / 400 = 0, and the
    // square min(372 / 8 - 1, 386 / 8) = min(45, 48) = 45.
    const int height = size.Height() - 2 * kBorderMargin - (hasClock ? clockRow : 0) - 2 * frame;
    boardTop = kBorderMargin + (hasClock ? clockRow : 0);
    // The margin counts in 400ths of the smaller free side, so the strip grows with the cell.
    coordinateWidth = std::min(width, height) * margin / 400;
    if (coordinates && coordinateWidth < kLeastCoordinateStrip)
        coordinateWidth = kLeastCoordinateStrip;
    // The strip is taken off twice, once for each side of the board. In a very small cell the
    // floor wins, and the board may then be larger than the cell.
    return std::max(kLeastSquare, std::min((height - 2 * coordinateWidth) / 8 - 1,
                                           (width - 2 * coordinateWidth) / 8));
}

void MultiBoardItemWin::ReleasePieceSet() {
    // Pairs with the Acquire in RebuildBoard. The board that uses the set must be gone before this
    // runs; the null left behind makes a second call do nothing.
    if (pieceSet)
        PieceSetCache::Release(pieceSet);
    pieceSet = nullptr;
}

void MultiBoardItemWin::RebuildBoard() {
    // The owner is told while the old board still exists, so it can unbind from it. On the first
    // build the link gets null. Only then go the board and, after it, its piece set.
    boardDestroyed.Call(board.get());
    board.reset();
    ReleasePieceSet();
    // Must come before the board is made: it also sets coordinateWidth, which the constructor call
    // below takes, and boardTop, which Resize uses.
    const int square = ComputeSquareSize(GetOutputSizePixel());
    PieceSetKey key;
    if (settings) {
        key.fontFamily = settings->GetDiagramFontName();
        if (settings->GetDesign())
            key.design = *settings->GetDesign();
        key.shadow = settings->shadow;
        // The setting is a percentage: 85 becomes 0.85.
        key.proportion = settings->proportion / 100.0;
        key.rounded = settings->rounded;
    }
    key.size = square;
    key.antiAlias = true;
    key.transparent = false;
    key.usePieceTextures = true;
    key.textureStrength = kCellTextureStrength;
    const bool pictures = settings && settings->GetDesign() &&
                          settings->GetDesign()->kind == BoardDesign::kBitmapKind;
    pieceSet =
        PieceSetCache::Acquire(key, pictures ? kCellPictureCapacity : kCellPlainCapacity, false);
    board = std::make_unique<BoardWindow2D>(this, settings, pieceSet, flipped,
                                            settings && settings->coordinates,
                                            settings ? settings->frame : 0, coordinateWidth);
    // Runs on every rebuild, so the owner must set here whatever the new board should have. The
    // board has no position yet, and its right-click link is overwritten just after.
    boardCreated.Call(board.get());
    board->rightClick = rightClick;
    // The size answered for a zero request is taken as the board's real size; the frame thickness
    // and the clock row's layout depend on it.
    const Size boardSize = board->LimitSize(Size(0, 0));
    boardWidth = boardSize.Width();
    boardHeight = boardSize.Height();
    if (settings)
        board->SetAnimationSpeed(settings->animation);
}

void MultiBoardItemWin::Resize() {
    const Size size = GetOutputSizePixel();
    // Comes first because boardWidth and boardTop, used below, belong to the new board. The
    // rebuild happens even when the size is unchanged, which OnAppEvent relies on.
    RebuildBoard();
    const int x = (size.Width() - boardWidth) / 2;
    board->ChangePosPixel(Point(x, boardTop));
    board->Show();
    // Must stay the same formula as in ComputeSquareSize, which reserved this height above the
    // board; otherwise the clock row and the board would overlap or drift apart.
    const int clockRow = std::clamp(size.Height() / 16, kLeastClockRow, kMostClockRow);
    const int clockWidth = std::min(6 * clockRow, size.Width());
    const int indicatorWidth = indicator ? indicator->GetOutputSizePixel().Width() : 0;
    if (clock)
        clock->SetPosSizePixel(Point(x + indicatorWidth + kIndicatorGap, kBorderMargin),
                               Size(clockWidth, clockRow));
    // The caption gets what clock and lamp leave of the board's width. With a board 400 wide, a
    // clock of 6 * 24 = 144 and no lamp, that is 400 - 144 - 0 - 9 = 247, if the owner's maximum
    // allows it.
    const int captionWidth = std::min(boardWidth - clockWidth - indicatorWidth - kCaptionSlack,
                                      options ? options->maxCaptionWidth : 0);
    // Aligned with the board's right edge. The width can be negative on a narrow board, so the
    // size is held at zero; such a caption is hidden below.
    caption->SetPosSizePixel(Point(x + boardWidth - captionWidth, kBorderMargin),
                             Size(std::max(captionWidth, 0), clockRow));
    if (captionWidth > kNarrowestCaption)
        caption->Show();
    else
        caption->Hide();
    if (indicator)
        indicator->ChangePosPixel(Point(x, kBorderMargin));
    // Pixels kept at the old size no longer fit the strips; the next paint keeps new ones.
    frameDrawn = false;
    // Without copies, losing the selection relies on the repaint alone until an unselected paint
    // has captured the strips again.
    stripsCaptured = false;
    Invalidate();
}

std::array<CRectangle, 4> MultiBoardItemWin::FrameStrips() const {
    const Size size = GetOutputSizePixel();
    // One pixel for boards under 250 wide, two from there on. The array order is shared by capture
    // and restore, which match strips to pixels by index.
    const int t = GetFrameThickness();
    return {CRectangle(Point(0, 0), Size(size.Width(), t)),
            CRectangle(Point(0, size.Height() - t), Size(size.Width(), t)),
            CRectangle(Point(0, 0), Size(t, size.Height())),
            CRectangle(Point(size.Width() - t, 0), Size(t, size.Height()))};
}

void MultiBoardItemWin::CaptureFrameStrips() {
    // The copies are taken from the cell's drawing context, which is made on first use.
    if (frameDrawn || GethDC() == nullptr)
        return;
    const std::array<CRectangle, 4> strips = FrameStrips();
    stripsCaptured = true;
    for (std::size_t i = 0; i < strips.size(); ++i) {
        stripPixels[i] = GetBitmap(strips[i].TopLeft(), strips[i].GetSize());
        // One failed copy makes the whole set unusable, so a partial frame is not restored.
        stripsCaptured = stripsCaptured && stripPixels[i].GetHBitmap() != nullptr;
    }
}

void MultiBoardItemWin::RestoreFrameStrips() {
    if (!stripsCaptured)
        return;
    const std::array<CRectangle, 4> strips = FrameStrips();
    for (std::size_t i = 0; i < strips.size(); ++i)
        DrawBitmap(strips[i].TopLeft(), stripPixels[i].GetHBitmap());
}

void MultiBoardItemWin::Paint(const CRectangle& area) {
    Window::Paint(area);
    // The base class has painted by now, so the copies hold the cell's plain look. They are
    // renewed at each unselected paint and stay as they are while the cell is selected.
    if (!selected) {
        CaptureFrameStrips();
        return;
    }
    // The yellow frame along the four edges.
    ChangePen(Pen(kFrameYellow, 1, 0));
    // Pen and fill have the same colour, so the outline DrawRect draws belongs to the strip.
    ChangeFillInBrush(Brush(kFrameYellow));
    for (const CRectangle& strip : FrameStrips())
        DrawRect(strip);
    frameDrawn = true;
}

long MultiBoardItemWin::OnFrameTimer(void*) {
    // Stopping it here makes the timer fire once for each request.
    frameTimer.Stop();
    if (selected) {
        // The frame is still there when the cell was deselected and selected again within the
        // delay; then nothing needs painting.
        if (!frameDrawn)
            Invalidate(); // the paint draws the frame
        return 0;
    }
    if (!frameDrawn)
        return 0;
    // The strips go back to the pixels they covered at once; the paint that follows brings
    // the cell up to date.
    frameDrawn = false;
    RestoreFrameStrips();
    Invalidate();
    return 0;
}

void MultiBoardItemWin::MouseButtonDown(const MouseEvent& event) {
    // The selection comes first, so a right-click handler already finds this cell selected when
    // the area selects on click.
    select.Call(this);
    if (event.IsRight())
        rightClick.Call(const_cast<MouseEvent*>(&event));
}

long MultiBoardItemWin::OnCaptionClick(void* event) {
    const auto* mouse = static_cast<const MouseEvent*>(event);
    // A right click on the caption does nothing, unlike one on the cell itself.
    if (mouse && !mouse->IsRight())
        select.Call(this);
    return 0;
}

void MultiBoardItemWin::ChangeBackgroundTexture(const Texture& texture) {
    Color colour = texture.GetColor();
    // Kept because SetCaption paints with it again after a temporary state colour.
    captionColour = colour.Lighten(kCaptionLightening, 1);
    caption->ChangeBackgroundBrush(Brush(captionColour));
    Window::ChangeBackgroundTexture(texture);
    if (indicator)
        indicator->ChangeBackgroundTexture(texture);
    // The cell and its caption are painted again in the new background: the area's own
    // repainting leaves its cells as they were.
    Invalidate();
    caption->Invalidate();
}

void MultiBoardItemWin::OnAppEvent(AppEvent& event) {
    // Background changes are not handled here; they reach the cell through the area's
    // ChangeBackgroundTexture.
    if (event.kind == kDesignChangeEvent && (event.word & MultiBoardArea::kBoardLooksChanged)) {
        Resize();
    }
}

// ---- MultiBoardArea ----

MultiBoardArea::MultiBoardArea(Window* parent, const Link& created, const Link& destroyed,
                               const Link& selected, const Link& rightClickLink,
                               std::unique_ptr<MultiBoardOptions> areaOptions)
    : InGridWindow(parent, SString(), 0), boardCreated(created), boardDestroyed(destroyed),
      boardSelected(selected), rightClick(rightClickLink), options(std::move(areaOptions)) {
    // The cells get a raw pointer to these options, so a default set stands in when the owner
    // gives none.
    if (!options)
        options = std::make_unique<MultiBoardOptions>();
    // These are the settings the cells are built with, so they must be changed before the first
    // board is made. The coordinates are remembered for the destructor.
    if (BoardParams* settings = GetBoardSettings()) {
        savedCoordinates = settings->coordinates;
        settings->coordinates = false;
        settings->margin = 1;
    }
}

MultiBoardArea::~MultiBoardArea() {
    // Cleared by hand because the cells hold a raw pointer to options, a member declared later and
    // so destroyed before the cells vector would be.
    cells.clear();
    if (BoardParams* settings = GetBoardSettings())
        settings->coordinates = savedCoordinates;
}

MultiBoardGrid MultiBoardArea::ChooseGrid(int n, int width, int height) {
    MultiBoardGrid grid;
    grid.columns = n;
    // The side keeps its default of 10 here, so a caller must test n itself, as PlaceCells does.
    if (n <= 0)
        return grid;
    // Starts from a single line along the longer side, then tries every row count. Four cells in
    // 800 x 600 start at min(800 / 4 - 3, 600 - 3) = 197 in one row; two rows of two give min(297,
    // 397) = 297 and win, and three rows fall back to 197.
    grid.side = std::min(std::max(width, height) / n - kMultiBoardGap,
                         std::min(width, height) - kMultiBoardGap);
    if (height <= width) {
        grid.columns = n;
        grid.rows = 1;
    } else {
        grid.columns = 1;
        grid.rows = n;
    }
    if (grid.side == 0)
        return grid;
    for (int rows = 1; rows <= n; ++rows) {
        // Rounded up so that the last column may be partly filled: 5 cells in 2 rows need 3
        // columns.
        const int columns = (n + rows - 1) / rows;
        const int candidate =
            std::min(height / rows - kMultiBoardGap, width / columns - kMultiBoardGap);
        // Strictly greater, so on a tie the layout found first stays.
        if (candidate > grid.side)
            grid = MultiBoardGrid{candidate, columns, rows};
    }
    return grid;
}

std::vector<CRectangle> MultiBoardArea::PlaceCells(int n, const Point& origin,
                                                   const Size& content) {
    std::vector<CRectangle> places;
    if (n <= 0)
        return places;
    const MultiBoardGrid grid = ChooseGrid(n, content.Width(), content.Height());
    const int s = grid.side;
    if (s <= 0)
        return places;
    // The space left over is shared by the gaps between the cells and at both ends. For the four
    // cells in 800 x 600, gx = (800 - 594) / 3 = 68 and gy = (600 - 594) / 3 = 2.
    const int gx = (content.Width() - s * grid.columns) / (grid.columns + 1);
    const int gy = (content.Height() - s * grid.rows) / (grid.rows + 1);
    // A single cell is centred across but sits at the very top, without gy.
    if (n == 1) {
        places.emplace_back(Point(origin.X() + gx, origin.Y()), Size(s, s));
        return places;
    }
    for (int k = 0; k < n; ++k) {
        // The grid fills column by column. With two rows, cell 1 lies under cell 0, and cell 3 is
        // in column 1, row 1, at 68 + 365 = 433 across and 2 + 299 = 301 down.
        const int column = k / grid.rows;
        const int row = k % grid.rows;
        places.emplace_back(
            Point(origin.X() + gx + column * (s + gx), origin.Y() + gy + row * (s + gy)),
            Size(s, s));
    }
    return places;
}

CRectangle MultiBoardArea::PlaceMaximized(const Size& content) {
    // In 800 x 600 the side is 595 and the place starts at (102, 2).
    const int c = std::min(content.Width(), content.Height()) - kMaximizedGap;
    return CRectangle(Point((content.Width() - c) / 2, (content.Height() - c) / 2), Size(c, c));
}

MultiBoardItemWin* MultiBoardArea::GetCell(int index) const {
    // Any index out of range gives null, including the -1 of IndexOfBoard, so lookups can be
    // chained without a test between them.
    return index >= 0 && index < int(cells.size()) ? cells[index].get() : nullptr;
}

void MultiBoardArea::AddCell() {
    auto cell = std::make_unique<MultiBoardItemWin>(
        this, true, GetBoardSettings(), options.get(),
        Link(this, static_cast<Link::Function>(&MultiBoardArea::OnCellClicked)));
    // A new cell takes the background last set on the area. Links must be in place before its
    // first Resize, or the owner would miss its first board. Placing the cell is left to a later
    // layout.
    cell->ChangeBackgroundTexture(background);
    cell->SetLinks(boardCreated, boardDestroyed, rightClick);
    cells.push_back(std::move(cell));
}

void MultiBoardArea::AddCells(int n) {
    for (int i = 0; i < n; ++i)
        AddCell();
}

void MultiBoardArea::ResetCells(int n) {
    RemoveAllCells(true);
    AddCells(n);
}

void MultiBoardArea::RemoveAllCells(bool notify) {
    // The owner can let go of its boards here, while they still exist.
    if (notify)
        boardCreated.Call(nullptr);
    cells.clear();
}

void MultiBoardArea::RemoveCell(BoardWindow2D* board) {
    const int index = IndexOfBoard(board);
    if (index >= 0) {
        cells.erase(cells.begin() + index);
        ArrangeContent();
    }
    // In maximized mode the layout above hides every cell when the selected one was removed;
    // selecting cell 0 then lays out again and shows it. With no cells left this does nothing.
    SelectCell(0);
}

void MultiBoardArea::ShowCells() {
    // Ignores the grid flag; the next layout hides the cells that do not take part.
    for (const auto& cell : cells)
        cell->Show();
}

void MultiBoardArea::HideClocks() {
    // The board does not move up, as its cell still reserves the clock row, and a layout does not
    // show the clocks again.
    for (const auto& cell : cells)
        if (cell->GetClock())
            cell->GetClock()->Hide();
}

void MultiBoardArea::SelectCell(int index) {
    // Has to be read before the loop changes it. The owner's selected link is not called from
    // here, only from OnCellClicked.
    const bool wasSelected = GetCell(index) && GetCell(index)->IsSelected();
    for (int j = 0; j < int(cells.size()); ++j)
        cells[j]->SetSelected(j == index);
    if (maximized && GetCell(index) && !wasSelected)
        LayoutMaximized();
}

BoardWindow2D* MultiBoardArea::GetSelectedBoard() const {
    for (const auto& cell : cells)
        if (cell->IsSelected())
            return cell->GetBoard();
    return nullptr;
}

BoardWindow2D* MultiBoardArea::FlipSelectedBoard() {
    BoardWindow2D* board = GetSelectedBoard();
    if (board)
        board->Flip();
    return board;
}

void MultiBoardArea::SetBoardShown(BoardWindow2D* board, bool shown) {
    for (const auto& cell : cells)
        if (cell->GetBoard() == board) {
            // Sets the flag only; the cell appears or vanishes at the next grid layout.
            cell->SetShownInGrid(shown);
            return;
        }
}

MultiBoardItemWin* MultiBoardArea::GetShownCell(int k) const {
    // k counts down on shown cells only, since the flag is tested first. With cells hidden, shown,
    // shown, k = 1 gives the third.
    for (const auto& cell : cells)
        if (cell->IsShownInGrid() && k-- == 0)
            return cell.get();
    return nullptr;
}

int MultiBoardArea::IndexOfBoard(const BoardWindow2D* board) const {
    // Without this test null would match a cell that has no board yet.
    if (!board)
        return -1;
    for (int i = 0; i < int(cells.size()); ++i)
        if (cells[i]->GetBoard() == board)
            return i;
    return -1;
}

int MultiBoardArea::IndexOfKernel(const GameDocument::MiniGameKernel* kernel) const {
    if (!kernel || !kernel->GetBoard())
        return -1;
    // The cast gives null for a board of another type, and the result is then -1.
    return IndexOfBoard(dynamic_cast<const BoardWindow2D*>(kernel->GetBoard()));
}

MultiBoardItemWin* MultiBoardArea::CellOfKernel(const GameDocument::MiniGameKernel* kernel) const {
    return GetCell(IndexOfKernel(kernel));
}

StringChessClockWindow* MultiBoardArea::GetClockOfBoard(const BoardWindow2D* board) const {
    MultiBoardItemWin* cell = GetCell(IndexOfBoard(board));
    return cell ? cell->GetClock() : nullptr;
}

bool MultiBoardArea::GetScreenCorners(Point& first, Point& second) const {
    first = OutputToScreenPixel(Point(GetOutputSizePixel().Width(), 0));
    second = first;
    return true;
}

void MultiBoardArea::SetBoardDisplayFlags(int index, std::uint32_t flags) {
    MultiBoardItemWin* cell = GetCell(index);
    if (!cell || !cell->GetBoard())
        return;
    BoardWindow2D* board = cell->GetBoard();
    // Either of two bits enables input. The higher one, 0x8000000, also turns on drag images
    // below, so it alone sets both. The flags live on the board and are not carried over to a
    // rebuilt one.
    board->inputEnabled = (flags & 0x8000001u) != 0;
    board->marksEnabled = (flags & 0x40u) != 0;
    board->SetDragImages((flags & 0x8000000u) != 0);
}

void MultiBoardArea::SetFlipped(const GameDocument::MiniGameKernel* kernel, bool flipped) {
    if (MultiBoardItemWin* cell = CellOfKernel(kernel))
        cell->SetFlipped(flipped);
}

void MultiBoardArea::SetCaption(const GameDocument::MiniGameKernel* kernel, const SString& text,
                                const SString& toolTip) {
    if (MultiBoardItemWin* cell = CellOfKernel(kernel))
        cell->SetCaption(text, toolTip);
}

void MultiBoardArea::SetAttention(const GameDocument::MiniGameKernel* kernel, bool on) {
    MultiBoardItemWin* cell = CellOfKernel(kernel);
    if (!cell)
        return;
    // Attention and must-restart share the one caption: the later call shows, and switching either
    // off brings back the normal caption.
    if (on)
        cell->ShowCaptionState(kAttentionGreen, GetMessageText(kMsgAttention));
    else
        cell->RestoreCaption();
}

void MultiBoardArea::SetMustRestart(const GameDocument::MiniGameKernel* kernel, bool on) {
    MultiBoardItemWin* cell = CellOfKernel(kernel);
    if (!cell)
        return;
    if (on)
        cell->ShowCaptionState(kRestartRed, SString("MUST RESTART"));
    else
        cell->RestoreCaption();
}

void MultiBoardArea::SetIndicator(const GameDocument::MiniGameKernel* kernel, bool on) {
    MultiBoardItemWin* cell = CellOfKernel(kernel);
    // Off shows green rather than a dark lamp; cells without a lamp are skipped.
    if (cell && cell->GetIndicator())
        cell->GetIndicator()->SetState(on ? DiodRed : DiodGreen);
}

void MultiBoardArea::ToggleMaximized() {
    maximized = !maximized;
    ArrangeContent();
}

void MultiBoardArea::ClearMaximized() {
    maximized = false;
    ArrangeContent();
}

void MultiBoardArea::Layout() {
    if (maximized)
        LayoutMaximized();
    else
        LayoutGrid();
}

void MultiBoardArea::LayoutGrid() {
    // Only cells flagged for the grid count, so the others leave no hole in it.
    int n = 0;
    for (const auto& cell : cells) {
        if (cell->IsShownInGrid()) {
            cell->Show();
            ++n;
        } else {
            cell->Hide();
        }
    }
    const std::vector<CRectangle> places = PlaceCells(n, GetClientOrigin(), GetClientSize());
    // There are never more places than shown cells, so GetShownCell finds one for each k. When no
    // grid fits, the list is empty and the cells keep their old places.
    for (int k = 0; k < int(places.size()); ++k)
        GetShownCell(k)->SetPosSizePixel(places[k].TopLeft(), places[k].GetSize());
}

void MultiBoardArea::LayoutMaximized() {
    MultiBoardItemWin* chosen = nullptr;
    for (const auto& cell : cells) {
        if (cell->IsSelected()) {
            cell->Show();
            chosen = cell.get();
        } else {
            cell->Hide();
        }
    }
    // With nothing selected every cell is now hidden, and stays so until a selection or a grid
    // layout. The grid flag plays no part in this mode.
    if (!chosen)
        return;
    const CRectangle place = PlaceMaximized(GetClientSize());
    chosen->SetPosSizePixel(place.TopLeft(), place.GetSize());
}

void MultiBoardArea::ArrangeContent() {
    Layout();
    Invalidate();
}

void MultiBoardArea::ChangeBackgroundTexture(const Texture&) {
    const BoardParams* settings = GetBoardSettings();
    // The texture comes from the board settings, not from the argument, so callers may pass
    // anything to refresh it. It is kept in background for cells added later.
    const Texture texture = settings ? settings->backgroundTexture : Texture();
    for (const auto& cell : cells)
        cell->ChangeBackgroundTexture(texture);
    InGridWindow::ChangeBackgroundTexture(texture);
    background = texture;
}

void MultiBoardArea::OnAppEvent(AppEvent& event) {
    if (event.kind == kDesignChangeEvent &&
        (event.word & (kBoardLooksChanged | kBackgroundChanged))) {
        // Looks changes are included because the background is read from the same settings. The
        // cells rebuild their boards in their own handler.
        ChangeBackgroundTexture(background);
        Invalidate();
        return;
    }
    InGridWindow::OnAppEvent(event);
}

long MultiBoardArea::OnCellClicked(void* clicked) {
    auto* cell = static_cast<MultiBoardItemWin*>(clicked);
    // With the flag off the owner alone decides what a click means. The maximized layout is not
    // redone here, unlike in SelectCell.
    if (selectOnClick)
        for (const auto& each : cells)
            each->SetSelected(each.get() == cell);
    // Called after the selection has changed, so the owner already gets the new board from
    // GetSelectedBoard.
    boardSelected.Call(cell ? cell->GetBoard() : nullptr);
    return 0;
}
