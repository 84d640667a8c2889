/*
 * Fills a window with a chess board, flat or 3D, and for the flat one also a replay strip and an
 * indicator below it. A resize only hides the children and starts a timer, whose handler Relayout
 * builds or keeps the board and places everything. Changes of kind or design arrive through
 * OnAppEvent, which deletes the board first and then runs the same layout. Initialize must come
 * before the first layout, because it makes the timer and the saved marks. Piece sets are borrowed
 * from a shared cache and have to be released, while the settings object belongs to the caller and
 * is also written to here.
 */
#include "app/boards/area/boardarea.h"

#include "app/boards/area/threadpriorityscope.h"

#include "app/boards/board/boardwindow2d.h"
#include "app/boards/board/threadpriority.h"
#include "app/boards/board3d/d3boardwin.h"
#include "app/boards/board3d/d3setting.h"
#include "app/boards/boarddx/boardwindow3d.h"
#include "app/boards/replay/gamereplaycontrol.h"
#include "app/core/events/appevent.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/looks/boardsettings/boardparams.h"
#include "app/looks/chessmen/chessmensetcache.h"
#include "app/settings/chessparams.h"
#include "app/settings/frameparams.h"
#include "app/settings/settingssets.h"
#include "app/toolkit/widgets/animationwindow.h"

#include <algorithm>
#include <vector>

namespace {

// Upper case, because ChooseDiagramFont compares it with font names it has turned to upper case.
constexpr const char* kDiagramPrefix = "DIAGRAMTT";
constexpr const char* kDefaultDiagramSuffix = "Quarn";
// Cache capacities of textured and plain designs.
constexpr int kTexturedCacheCapacity = 140;
constexpr int kPlainCacheCapacity = 20;

// The bitmap set index last built, shared by every area of the program (not stored).
int lastBitmapIndex = -1;

// The chess setting that lets an accelerated 3D board be tried; off without chess settings.
bool AcceleratedBoardAllowed() {
    const ChessParams* chess = GetChessSettings();
    return chess && chess->D3CloseOk;
}

// Does nothing without chess settings, in which case AcceleratedBoardAllowed keeps answering
// false.
void AllowAcceleratedBoard(bool on) {
    if (ChessParams* chess = GetChessSettings())
        chess->D3CloseOk = on;
}

// LayOut3D reads this field back to decide whether an accelerated board counts as full screen.
void SetFullScreen3D(bool on) {
    if (FrameParams* frame = GetFrameSettings())
        frame->fullScreen3D = on;
}

// Marks the area busy with the wait cursor shown and the thread's priority raised while a
// rebuild runs, and ends all three on every exit, also by an exception; the priority goes
// back last.
class RelayoutScope {
public:
    explicit RelayoutScope(bool& busy) : busy(busy), priority(UiThreadPriority::kHighest) {
        busy = true;
        Window::ShowHourGlass(true);
    }
    ~RelayoutScope() {
        Window::ShowHourGlass(false);
        busy = false;
        priority.Restore();
    }
    // A copy would clear the busy flag at its own end, while the first scope's rebuild is still
    // running.
    RelayoutScope(const RelayoutScope&) = delete;
    RelayoutScope& operator=(const RelayoutScope&) = delete;

private:
    bool& busy;
    ThreadPriorityScope priority;
};

} // namespace

// Only shows the empty window. There is no timer, board or strip until Initialize has run, so
// handlers that can be called earlier test for them.
BoardArea::BoardArea(Window* parent, BoardParams* settings, const Link& boardCreated,
                     const Link& replayCreated, const Link& keyLink, bool flipped,
                     std::uint8_t mode)
    : Window(parent, 0, WinKindChild), flipped(flipped), boardCreated(boardCreated),
      replayCreated(replayCreated), keyLink(keyLink), blackTexture(Color(0u, 0u, 0u)),
      settings(settings), mode(mode) {
    Show();
}

BoardArea::~BoardArea() {
    indicator.reset();
    // The board goes before the piece set it was created with is released. Unlike DeleteBoard,
    // this path sends no boardCreated notice.
    if (board) {
        board->BeforeDestroy();
        board->Detach();
        board.reset();
    }
    replayControl.reset();
    ReleasePieceSet();
    layoutTimer.reset();
}

// ---- Set-up ----

void BoardArea::Initialize() {
    savedMarks = std::make_unique<BoardMarks>();
    ChangeBackgroundTexture(settings->threeD ? blackTexture : SettingsBackground());
    // Has to run before the first layout, since it may change the font or switch to bitmap pieces,
    // and LayOut2D picks its way of building from that.
    CheckDiagramFont();
    layoutTimer = std::make_unique<Timer>();
    layoutTimer->ChangeTimeout(kLayoutDelayMs);
    layoutTimer->ChangeTimeoutHdl(Link(this, static_cast<Link::Function>(&BoardArea::RelayoutHdl)));
    // The control is made even if the strip is switched off, so the replayCreated notice goes out
    // once in either case; the first flat layout then deletes the hidden control.
    CreateReplayControl();
    if (!settings->replayControls)
        replayControl->Hide();
}

SString BoardArea::WantedFontFamily() const {
    const SString suffix =
        settings->diagramFont.Len() ? settings->diagramFont : SString(kDefaultDiagramSuffix);
    return SString("DiagramTT") + suffix;
}

// Looks for the wanted font and remembers the last diagram font passed on the way as a substitute.
// With "Arial", "DiagramTTAlpha" and "DiagramTTBeta" installed and "DiagramTTQuarn" wanted, found
// stays false and lastDiagramFont is "DIAGRAMTTBETA".
BoardArea::FontChoice BoardArea::ChooseDiagramFont(const std::vector<SString>& fontNames,
                                                   const SString& wanted) {
    FontChoice choice;
    const SString prefix(kDiagramPrefix);
    for (const SString& name : fontNames) {
        SString upper = name;
        upper.ToUpper();
        // The bare prefix names no chess font: a suffix must follow it.
        if (upper.Len() > prefix.Len() && upper.Copy(0, prefix.Len()) == prefix)
            choice.lastDiagramFont = upper;
        // Tested after the prefix, so that a found font is also in lastDiagramFont.
        // CheckDiagramFont takes an empty lastDiagramFont to mean that no diagram font exists at
        // all.
        if (name == wanted) {
            choice.found = true;
            break;
        }
    }
    return choice;
}

// Adjusts the settings to the fonts of this device. Without a diagram font the pieces come from
// bitmaps; if only the wanted one is missing, the substitute's suffix is stored, in upper case:
// "DIAGRAMTTBETA" loses its 9 prefix characters and gives "BETA".
void BoardArea::CheckDiagramFont() {
    std::vector<SString> names;
    const unsigned count = GetDevFontCount();
    for (unsigned i = 0; i < count; ++i)
        names.push_back(GetDevFont(i).GetName());
    const FontChoice choice = ChooseDiagramFont(names, WantedFontFamily());
    if (!choice.lastDiagramFont.Len())
        settings->fixedPieces = true;
    else if (!choice.found)
        settings->diagramFont = choice.lastDiagramFont.Copy(SString(kDiagramPrefix).Len());
}

void BoardArea::CreateReplayControl() {
    if (settings->replayType == 1)
        replayControl = std::make_unique<SliderReplayControl>(this);
    else
        replayControl = std::make_unique<ButtonReplayControl>(this);
    // The notice carries the area, not the control, and precedes BindButtons, so whatever its
    // receiver sets on the control is in place when the buttons are bound.
    replayCreated.Call(this);
    replayControl->BindButtons();
}

// ---- Window ----

void BoardArea::Resize() {
    // A hidden area returns before the size is recorded, so a later call at the same size still
    // starts a layout.
    if (!IsVisible())
        return;
    const Size size = GetOutputSizePixel();
    if (size.Width() == lastWidth && size.Height() == lastHeight)
        return;
    // The old board no longer fits the window; it stays hidden until the delayed layout shows it
    // again.
    if (board)
        board->Hide();
    if (replayControl)
        replayControl->Hide();
    if (indicator)
        indicator->Hide();
    if (layoutTimer)
        layoutTimer->Start();
    lastWidth = size.Width();
    lastHeight = size.Height();
}

// Button bit 4 selects the right-press link, everything else the ordinary one. The receiver gets
// the caller's own event, so the pointer must not be kept after the call.
void BoardArea::MouseButtonDown(const MouseEvent& event) {
    if (event.GetButtons() & 4)
        rightPress.Call(const_cast<MouseEvent*>(&event));
    else
        press.Call(const_cast<MouseEvent*>(&event));
}

void BoardArea::MouseMove(const MouseEvent&) {
    ClearHighlight();
}

// The board gets the texture too, so that it matches its surroundings. SetHighlight calls the base
// class directly to leave the board out.
void BoardArea::ChangeBackgroundTexture(const Texture& texture) {
    Window::ChangeBackgroundTexture(texture);
    if (board)
        board->ChangeBackgroundTexture(texture);
}

// ---- Layout ----

long BoardArea::RelayoutHdl(void*) {
    Relayout();
    return 0;
}

void BoardArea::Relayout() {
    // A layout asked for while another one runs is not nested but put off by the timer; nesting
    // could delete the board that the outer layout is still using.
    if (busy) {
        layoutTimer->Start();
        return;
    }
    RelayoutScope scope(busy);
    const Size size = GetOutputSizePixel();
    if (settings->IsTwoDimensional())
        LayOut2D(size.Width(), size.Height());
    else
        LayOut3D(size.Width(), size.Height());
    // The layout may have made a new board, which does not know the display flags yet.
    ApplyDisplayFlags();
}

void BoardArea::LayOut2D(int width, int height) {
    // The marks are saved now because the build step below may delete this board; CreateBoard2D
    // hands them on for the new one.
    if (board) {
        board->Hide();
        *savedMarks = board->marks;
    }
    ChangeBackgroundTexture(SettingsBackground());
    Invalidate();
    Update();
    const Size strip = PrepareStrip(height);
    // PrepareStrip has already taken the strip's height off. An indicator of 32 pixels beside a
    // strip of 20 costs only the 12 pixels it is taller, while without a strip it costs its full
    // height and a gap of 8.
    if (indicator) {
        const int lampHeight = indicator->GetSizePixel().Height();
        if (!settings->replayControls)
            height -= lampHeight + 8;
        else if (strip.Height() < lampHeight)
            height -= lampHeight - strip.Height();
    }
    const int frame = settings->frame;
    width -= 2 * frame + 14;
    height -= 2 * frame;
    // The margin is a percentage shared between two opposite sides, hence 200. With 560 by 440
    // pixels left and a margin of 10, the border is 10 * 440 / 200 = 22 on each side.
    borderWidth = settings->margin * std::min(width, height) / 200;
    if (settings->coordinates)
        borderWidth = std::max(borderWidth, 16);
    // Continuing with a border of 22, files get (560 - 44) / 8 = 64 and ranks (440 - 44) / 8 = 49
    // pixels; the smaller value is used so that the squares stay square and the board fits.
    const int fileWidth = (width - 2 * borderWidth) / 8;
    const int rankHeight = (height - 2 * borderWidth) / 8;
    if (settings->fixedPieces)
        BuildBitmapBoard(std::min(fileWidth, rankHeight));
    else
        BuildTrueTypeBoard(std::min(fileWidth, rankHeight));
    topOffset = kBoardTop;
    CentreBoard();
    board->Show();
    if (replayControl)
        replayControl->Show();
    PlaceControls(boardHeight + 16, strip.Width(), strip.Height());
}

// Gets the strip ready and takes its room from height, which the caller goes on using. Without a
// strip the control is deleted, 16 pixels are still taken, and the zero size tells PlaceControls
// that there is no strip width.
Size BoardArea::PrepareStrip(int& height) {
    if (!settings->replayControls || !(displayFlags & kStripFlag)) {
        height -= 16;
        replayControl.reset();
        return Size(0, 0);
    }
    // A changed replayType shows up here as a control of the wrong class, which is dropped and
    // made anew below.
    if (replayControl && replayControl->IsSlider() != (settings->replayType == 1))
        replayControl.reset();
    if (!replayControl) {
        CreateReplayControl();
        replayControl->SetTexture(controlTexture);
    }
    // Measured in the unextended state, the same one PlaceControls sets before it places the
    // strip.
    replayControl->SetExtended(false);
    const Size preferred = replayControl->GetPreferredSize();
    height -= preferred.Height() + 24;
    return preferred;
}

void BoardArea::BuildTrueTypeBoard(int squareSize) {
    // Clearing the lowest bit makes the size even, so 49 becomes 48.
    int size = squareSize & ~1;
    if (size < kMinimumSquare)
        size = kMinimumSquare;
    // Only the size is compared. A change of design or font takes effect because OnAppEvent
    // deletes the board before the layout.
    if (size == lastSquareSize && board)
        return;
    lastSquareSize = size;
    // The board was created with the current piece set, so it has to go before the set is
    // released.
    DeleteBoard();
    ReleasePieceSet();
    // The settings that shape the pieces go into the cache key, so that a differing look asks for
    // its own set. The proportion is a percentage in the settings and a fraction here: 80 becomes
    // 0.8.
    PieceSetKey key;
    key.fontFamily = WantedFontFamily();
    key.size = size;
    if (settings->GetDesign())
        key.design = *settings->GetDesign();
    key.shadow = settings->shadow;
    key.proportion = settings->proportion / 100.0;
    key.rounded = settings->rounded;
    key.antiAlias = settings->antiAlias;
    key.transparent = settings->transparent;
    key.usePieceTextures = true;
    key.textureStrength = 25;
    const bool textured = key.design.textured;
    pieceSet = PieceSetCache::Acquire(key, textured ? kTexturedCacheCapacity : kPlainCacheCapacity);
    CreateBoard2D(pieceSet);
}

void BoardArea::BuildBitmapBoard(int squareSize) {
    const int index = PieceSetCache::SizeIndex(squareSize);
    if (index == lastBitmapIndex && board)
        return;
    ReleasePieceSet();
    DeleteBoard();
    // A design is applied only from index 2 upwards; smaller sets, and areas without a design, use
    // the bitmaps as they are.
    if (index < 2 || !settings->GetDesign())
        pieceSet = PieceSetCache::AcquireBitmapSet(index);
    else
        pieceSet = PieceSetCache::AcquireColoredSet(index, *settings->GetDesign());
    CreateBoard2D(pieceSet);
    lastBitmapIndex = index;
}

void BoardArea::CreateBoard2D(PieceBMPSet* set) {
    auto created = std::make_unique<BoardWindow2D>(
        this, settings, set, flipped, settings->coordinates, settings->frame, borderWidth);
    created->Initialize();
    // The board becomes a member before the notice, so a receiver that asks the area about its
    // board finds the new one. The marks follow last, when the receiver already knows the board.
    board = std::move(created);
    boardCreated.Call(board.get());
    // The board settles its own size, so centring and strip placement use the real one and not the
    // space computed for it.
    const Size size = board->GetSizePixel();
    boardWidth = size.Width();
    boardHeight = size.Height();
    marksHandover.Call(savedMarks.get());
    static_cast<BoardWindow2D*>(board.get())->SetAnimationSpeed(settings->animation);
}

void BoardArea::CentreBoard() {
    board->ChangePosPixel(Point((GetOutputSizePixel().Width() - boardWidth) / 2, topOffset));
}

void BoardArea::PlaceControls(int y, int stripWidth, int stripHeight) {
    if (settings->replayControls && replayControl) {
        replayControl->SetExtended(false);
        // A strip that reports no width is made as wide as the board less the margin on both
        // sides.
        const int width = stripWidth ? stripWidth : boardWidth - 2 * settings->margin;
        const int x = (GetOutputSizePixel().Width() - width) / 2 + settings->margin;
        replayControl->SetPosSizePixel(Point(x, y), Size(width, stripHeight));
        replayControl->Show();
    }
    if (indicator) {
        const int left = board->GetPosPixel().X();
        // Beside the strip the indicator ends flush with the board's right edge, alone it is
        // centred. For a board of 400 and an indicator of 40 pixels the offset is 360 or 180.
        const int spare = boardWidth - indicator->GetSizePixel().Width();
        const bool besideStrip = settings->replayControls && replayControl;
        indicator->ChangePosPixel(Point(left + (besideStrip ? spare : spare / 2), y));
        indicator->Show();
    }
    boardKind = kFlat;
    Invalidate();
}

void BoardArea::LayOut3D(int width, int height) {
    // The 3D layouts have no strip; the next flat layout makes a new control if the settings want
    // one.
    replayControl.reset();
    ChangeBackgroundTexture(blackTexture);
    if (board) {
        // A perspective board stays across layouts and only takes the view settings again.
        if (auto* kept = dynamic_cast<D3BoardWin*>(board.get()))
            kept->ApplySettings(D3Setting::Global());
    } else {
        if (settings->directX && AcceleratedBoardAllowed()) {
            // Cleared before the attempt, so that a program that dies inside the accelerated
            // board does not try it again at its next start.
            AllowAcceleratedBoard(false);
            board = CreateAcceleratedBoard(Size(width, height));
        }
        // Still null if the accelerated board was not wanted, not allowed or did not start; the
        // software board takes its place. boardKind records what came up, which may differ from
        // the kind asked for.
        if (board) {
            const FrameParams* frame = GetFrameSettings();
            boardKind = frame && frame->fullScreen3D ? kFullScreen3D : kAccelerated3D;
        } else {
            auto created = std::make_unique<D3BoardWin>(this, settings, Size(width, height), 2);
            created->Initialize();
            board = std::move(created);
            boardKind = kSoftware3D;
        }
        ReleasePieceSet();
        // Only a new board needs this; a kept one was turned along by SetFlipped and Flip.
        board->SetFlipped(flipped);
    }
    board->SetPosSizePixel(Point(0, 0), Size(width, height));
    board->Show();
    // Also sent for a kept board, so the receiver must cope with being given the same board again.
    boardCreated.Call(board.get());
    const Size size = board->GetSizePixel();
    boardWidth = size.Width();
    boardHeight = size.Height();
    // A 3D board starts without marks. The object is local, so the receiver has to copy what it
    // needs during the call.
    BoardMarks empty;
    marksHandover.Call(&empty);
}

std::unique_ptr<BoardWindow> BoardArea::CreateAcceleratedBoard(const Size& size) {
    // If the start fails, the owning pointer destroys the half-made window on return, and the
    // leave that LayOut3D withdrew beforehand stays withdrawn.
    auto accelerated = std::make_unique<BoardWindow3D>(this, settings, size);
    if (accelerated->Start()) {
        // The board came up: the next rebuild may try it again.
        AllowAcceleratedBoard(true);
        return accelerated;
    }
    // No 3-D device here: the user is told, and no accelerated board is tried again until a
    // kind that wants one is chosen.
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->ShowInfo(kNoAcceleratedBoardMessage);
    return nullptr;
}

// ---- Kind and events ----

void BoardArea::SetBoardKind(int kind) {
    const int old = boardKind;
    // force2D overrules the request, so the settings below are then those of the flat board
    // whatever was asked for.
    if (settings->force2D)
        kind = kFlat;
    switch (kind) {
    case kFlat:
        settings->threeD = false;
        settings->directX = false;
        break;
    case kSoftware3D:
        settings->threeD = true;
        settings->directX = false;
        break;
    case kAccelerated3D:
        settings->threeD = true;
        settings->directX = true;
        // Leaving full screen does not renew the leave, so an accelerated board that failed there
        // is not tried again by this step.
        if (old != kFullScreen3D)
            AllowAcceleratedBoard(true);
        SetFullScreen3D(false);
        break;
    case kFullScreen3D:
        settings->threeD = true;
        SetFullScreen3D(true);
        // Without leave to try the accelerated board the request is for the software one,
        // and leave is given again for the next request.
        settings->directX = AcceleratedBoardAllowed() || old == kAccelerated3D;
        if (!settings->directX)
            AllowAcceleratedBoard(true);
        break;
    default:
        return;
    }
    // This is only the kind requested; the layout started by the next call overwrites it with the
    // kind really shown.
    boardKind = kind;
    SendDesignChange(kRebuildFlag);
}

bool BoardArea::CanShowKind(int) const {
    // Every kind can be shown: the accelerated kinds fall back to the software board, which
    // needs no model files.
    return true;
}

// Calls the handler directly and not through a broadcast, so the change is done on return, except
// for a layout put off because one is already running.
void BoardArea::SendDesignChange(std::int32_t flags) {
    AppEvent event(kDesignChangeKind, flags);
    OnAppEvent(event);
}

void BoardArea::OnAppEvent(AppEvent& event) {
    // Broadcasts may reach an area that is not set up yet; its first layout comes later.
    if (event.kind != kDesignChangeKind || !layoutTimer)
        return;
    // The payload names the settings object that changed: an area using another one ignores the
    // event, while an event without payload concerns every area.
    if (event.payload && event.payload != settings)
        return;
    const std::int32_t flags = event.word;
    // Handled first, because the background and the rebuild below depend on threeD and directX.
    if (flags & kFullScreenFlag) {
        SetFullScreen3D(true);
        settings->threeD = true;
        settings->directX = true;
        boardKind = kFullScreen3D;
    }
    if ((flags & kSoundsFlag) && board)
        board->CreateSounds();
    if (flags & kBackgroundFlags)
        ChangeBackgroundTexture(settings->threeD ? blackTexture : SettingsBackground());
    if (flags & kRebuildFlag) {
        DeleteBoard();
        if (indicator)
            indicator->ChangeTexture(SettingsBackground());
        Relayout();
    }
}

// ---- Board operations ----

void BoardArea::SetFlipped(bool on) {
    if (board) {
        *savedMarks = board->marks;
        board->SetFlipped(on);
        board->SetMarks(*savedMarks, true);
    }
    // Recorded even without a board, since the next one is created with this orientation.
    flipped = on;
}

bool BoardArea::Flip() {
    if (board) {
        *savedMarks = board->marks;
        board->Flip();
        board->SetMarks(*savedMarks, true);
    }
    flipped = !flipped;
    return flipped;
}

void BoardArea::SetDisplayFlags(std::uint32_t flags) {
    displayFlags = flags;
    ApplyDisplayFlags();
    // Clearing the flag removes the strip at once, but setting it shows nothing until the next
    // flat layout makes the control.
    if (!(flags & kStripFlag))
        replayControl.reset();
}

// Without a board the flags just stay in displayFlags, and the end of the next layout applies
// them.
void BoardArea::ApplyDisplayFlags() {
    if (!board)
        return;
    board->inputEnabled = (displayFlags & kInputFlags) != 0;
    board->marksEnabled = (displayFlags & kMarksFlag) != 0;
    board->SetDragImages((displayFlags & kDragImagesFlag) != 0);
}

void BoardArea::SetControlTexture(const Texture& texture) {
    // Kept for controls that PrepareStrip makes later.
    controlTexture = texture;
    if (replayControl)
        replayControl->SetTexture(texture);
}

void BoardArea::SetHighlight(bool on, int colour) {
    if (on == highlighted)
        return;
    Window::ChangeBackgroundTexture(on ? Texture(Color(static_cast<ColorName>(colour)))
                                       : SettingsBackground());
    // Only the strips around the board are repainted, which spares the board itself. For an area
    // of 600 by 500 with a 400 pixel board at (100, 8), they are x 0 to 100, x 500 to 600, y 0 to
    // 8 and y 408 to 500, overlapping in the corners.
    if (board) {
        const Point at = board->GetPosPixel();
        const Size area = GetOutputSizePixel();
        const int right = at.X() + boardWidth;
        const int bottom = at.Y() + boardHeight;
        Invalidate(CRectangle(0, 0, at.X(), area.Height()));
        Invalidate(CRectangle(right, 0, area.Width(), area.Height()));
        Invalidate(CRectangle(0, 0, area.Width(), at.Y()));
        Invalidate(CRectangle(0, bottom, area.Width(), area.Height()));
    }
    highlighted = on;
}

void BoardArea::ClearHighlight() {
    if (highlighted)
        SetHighlight(false, kPlainHighlightColour);
}

// Only a perspective board whose navigation timer is running holds up closing.
bool BoardArea::CanClose() const {
    auto* perspective = dynamic_cast<D3BoardWin*>(board.get());
    return !perspective || !perspective->GetNavTimer().IsActive();
}

// Strip and indicator share one row, so the taller one counts: 30 and 40 pixels give 48 with the
// gap, and neither gives 0.
int BoardArea::GetControlsHeight() const {
    const int stripHeight = replayControl ? replayControl->GetSizePixel().Height() : 0;
    const int lampHeight = indicator ? indicator->GetSizePixel().Height() : 0;
    const int height = std::max(stripHeight, lampHeight);
    return height ? height + 8 : 0;
}

CRectangle BoardArea::GetBoardScreenRect() const {
    // Without a board the whole area stands in for it.
    if (!board) {
        const Point origin = GetScreenPixel();
        const Size size = GetOutputSizePixel();
        return CRectangle(origin.X(), origin.Y(), origin.X() + size.Width(),
                          origin.Y() + size.Height());
    }
    const Point origin = board->GetScreenPixel();
    return CRectangle(origin.X(), origin.Y(), origin.X() + boardWidth, origin.Y() + boardHeight);
}

Point BoardArea::GetBoardTopLeft() const {
    const CRectangle rect = GetBoardScreenRect();
    return Point(rect.Left(), rect.Top());
}

Point BoardArea::GetBoardTopRight() const {
    if (!board)
        return Point(GetOutputSizePixel().Width(), 0);
    const CRectangle rect = GetBoardScreenRect();
    return Point(rect.Right(), rect.Top());
}

bool BoardArea::GetBoardCorners(Point& topLeft, Point& topRight) const {
    topLeft = GetBoardTopLeft();
    topRight = GetBoardTopRight();
    return true;
}

void BoardArea::ShowIndicator() {
    if (!indicator) {
        indicator = std::make_unique<AnimationWindow>(this);
        indicator->still = Bitmap(kIndicatorStill);
        indicator->ChangeSizePixel(indicator->still.GetSizePixel());
        indicator->AddFrame(indicator->still);
        for (unsigned frame : kIndicatorFrames)
            indicator->AddFrame(Bitmap(frame));
        indicator->ChangeTransparentColor(Color(ColorCyan));
        indicator->ChangeTexture(SettingsBackground());
        // The rebuild makes room for the indicator, so the member must be set before it: LayOut2D
        // subtracts the height only if it finds one.
        SendDesignChange(kRebuildFlag);
    }
    indicator->Show();
}

void BoardArea::StartIndicator() {
    if (!indicator)
        ShowIndicator();
    indicator->Start();
}

void BoardArea::StopIndicator() {
    if (indicator)
        indicator->Stop();
}

void BoardArea::RemoveIndicator() {
    if (!indicator)
        return;
    StopIndicator();
    // Gone before the rebuild, so that the board gets the room back.
    indicator.reset();
    SendDesignChange(kRebuildFlag);
}

void BoardArea::SendToReplayControl(void* value) {
    if (replayControl)
        replayControl->GetUpdateLink().Call(value);
}

// ---- Helpers ----

void BoardArea::DeleteBoard() {
    if (!board)
        return;
    // The receiver is told with null while the board still exists, so it can let go of its pointer
    // before the object is destroyed.
    boardCreated.Call(nullptr);
    board->Detach();
    board.reset();
}

void BoardArea::ReleasePieceSet() {
    if (pieceSet)
        PieceSetCache::Release(pieceSet);
    // Cleared so that a second call does not give the same set back to the cache twice.
    pieceSet = nullptr;
}

Texture BoardArea::SettingsBackground() const {
    return settings->backgroundTexture;
}
