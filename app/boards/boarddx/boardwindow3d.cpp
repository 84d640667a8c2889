#include "app/boards/boarddx/boardwindow3d.h"

#include "app/boards/board/boardsounds.h"
#include "app/boards/boarddx/designchooser.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/core/window/deferredcall.h"
#include "app/dialogs/askdialogs.h"
#include "app/dialogs/filedialog.h"
#include "app/looks/boardsettings/boardparams.h"
#include "app/looks/boardsettings/d3sceneryparams.h"
#include "app/settings/chessparams.h"
#include "app/settings/settingssets.h"
#include "app/shell/rzframewinmgr.h"
#include "app/tactics/evaluatedvariation.h"
#include "framework/window/commandids.h"
#include "framework/window/toolbar.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Opens the 3D board options after the command that asked for them has returned: the change
// they announce may rebuild the board, whose tool bar is still in its command when it asks.
class DesignChooserLauncher : public LinkHdl {
public:
    void Schedule(D3SceneryParams& value) {
        scenery = &value;
        call.Schedule(Link(this, static_cast<Link::Function>(&DesignChooserLauncher::Run)), 0, 1);
    }

private:
    long Run(void*) {
        if (scenery)
            RunDesignChooser(*scenery);
        return 0;
    }

    D3SceneryParams* scenery = nullptr;
    DeferredCall call;
};

DesignChooserLauncher& ChooserLauncher() {
    static DesignChooserLauncher launcher;
    return launcher;
}

} // namespace

BoardWindow3D::BoardWindow3D(Window* area, BoardParams* settings, const Size& size,
                             bool initialSide, std::int32_t constructionValue)
    : BoardWindow3D(area, settings, size, DeviceWindowMaker([](Window* parent) {
                        return std::make_unique<BoardDXWin>(parent);
                    }),
                    initialSide, constructionValue) {}

BoardWindow3D::BoardWindow3D(Window* area, BoardParams* settings, const Size& size,
                             const DeviceWindowMaker& makeDeviceWindow, bool initialSide,
                             std::int32_t constructionValue)
    : BoardWindow(area, settings, false),
      design(settings ? std::make_unique<D3DesignSettings>(&settings->GetScenery()) : nullptr),
      dx(makeDeviceWindow(this)), initialSide(initialSide), constructionValue(constructionValue) {
    // The device window lifts and moves the pieces itself: no flat drag images.
    SetDragImages(false);
    dx->SetHost(this);
    dx->SetDesignSettings(design.get());
    ApplyDesignFile();
    if (settings && settings->ShowToolbar)
        CreateToolBar();
    SetPosSizePixel(Point(0, 0), size);
    Resize();
    dx->Show();
    SetupSounds();
}

BoardWindow3D::~BoardWindow3D() {
    // A piece picked up holds the mouse until its put-down.
    if (IsPiecePicked())
        ReleaseMouse();
    dx.reset();
    DeleteToolBar();
    design.reset();
    // The board closed normally: it may be tried again at the next start.
    if (ChessParams* chess = GetChessSettings(); chess && started)
        chess->D3CloseOk = true;
}

void BoardWindow3D::ApplyDesignFile() {
    if (design && design->GetDesignFileName() == SString("mia.rz9"))
        design->SetMiaDesign(1);
}

bool BoardWindow3D::Start() {
    // The current 3-D design's "Physics" setting lets the pieces fall onto the board.
    // Its "ShowShadow" setting chooses the shadows.
    if (design) {
        dx->SetPhysics(design->GetPhysics());
        dx->SetShadowMode(design->GetShowShadow());
    }
    if (!dx->Start())
        return false;
    started = true;
    if (initialSide)
        dx->SetFlipped(true);
    return true;
}

// ---- Tool bar and layout ----

void BoardWindow3D::CreateToolBar() {
    toolBar = new ToolBar(this, 0);
    BuildToolBar();
}

void BoardWindow3D::BuildToolBar() {
    CommandIds ids;
    ids.Add(kOptionsCommand, GetMessageText(DesignChooser::kTitleMessage), Bitmap(),
            GetMessageText(kOptionsToolTip));
    ids.Add(kScreenshotCommand, GetMessageText(kScreenshotText), Bitmap(),
            GetMessageText(kScreenshotText));
    toolBar->AddCommandIds(ids);
    toolBar->SetToolTipText(kOptionsCommand, GetMessageText(kOptionsToolTip));
    toolBar->SetToolTipText(kScreenshotCommand, GetMessageText(kScreenshotText));
}

void BoardWindow3D::DeleteToolBar() {
    delete toolBar;
    toolBar = nullptr;
}

void BoardWindow3D::Resize() {
    const Size size = GetOutputSizePixel();
    int deviceHeight = size.Height();
    if (toolBar) {
        deviceHeight -= kToolBarHeight;
        if (size.Height() < kLowestWithToolBar) {
            toolBar->Hide();
        } else {
            toolBar->SetPosSizePixel(Point(0, size.Height() - kToolBarHeight),
                                     Size(size.Width(), kToolBarHeight));
            toolBar->Show();
        }
    }
    dx->SetPosSizePixel(Point(0, 0), Size(size.Width(), std::max(deviceHeight, 0)));
}

bool BoardWindow3D::ProcessCommandMsg(unsigned long command) {
    switch (command) {
    case kZoomInCommand:
        dx->Zoom(BoardDXWin::kZoomIn);
        return true;
    case kZoomOutCommand:
        dx->Zoom(BoardDXWin::kZoomOut);
        return true;
    case kFitCommand:
        dx->GetScene().FitBoardInView();
        dx->Invalidate();
        return true;
    case kOptionsCommand:
        // The chooser waits while the camera sweeps.
        if (!dx->IsSweeping() && settings)
            ChooserLauncher().Schedule(settings->GetScenery());
        return true;
    case kScreenshotCommand:
        TakeScreenshot();
        return true;
    default:
        return false;
    }
}

bool BoardWindow3D::KeyInput(const KeyEvent& event) {
    return dx->KeyInput(event);
}

bool BoardWindow3D::MouseWheel(const MouseEvent& event) {
    return dx->MouseWheel(event);
}

// ---- Board operations ----

void BoardWindow3D::SetBoard(const Board& board, bool force) {
    if (!board.Equals(shown) || force || marks.HasMarks()) {
        marks.Clear();
        if (D3FrameBoard* frame = dx->GetBoardFrame())
            frame->SetArrows(ArrowList());
        shown = board;
        dx->ShowBoard(board);
    }
    dx->SetCharacterText(SString());
}

void BoardWindow3D::ShowPositionWithMarks(const Board& board, const BoardMarks& given, bool) {
    shown = board;
    marks = given;
    if (D3FrameBoard* frame = dx->GetBoardFrame())
        frame->SetArrows(given.arrows);
    dx->ShowBoard(board);
    dx->SetCharacterText(SString());
}

void BoardWindow3D::ShowPosition(const Board& board, bool force) {
    SetBoard(board, force);
}

void BoardWindow3D::ShowBoard(const Board& board) {
    SetBoard(board, false);
}

// The scene glides the move's piece (a knight jumps) and castling's rook after the king; the
// position the game shows next replaces what the glide left.
void BoardWindow3D::AnimateMoves(const ::Move& move, const ::Move& second, const ::Move&, bool fast,
                                 bool backwards) {
    // The move the user drops is where the user put it: no glide from its square.
    if (!started || dropping || move.from == move.to || move.from > 63 || move.to > 63)
        return;
    const Board& board = dx->GetShown();
    const ::Move rook =
        second.from != second.to ? second : CastlingRookMove(board, move, backwards);
    D3Scene& scene = dx->GetScene();
    scene.SetFastAnimation(fast);
    scene.SetMoveSoundPoints(move.from, move.to);
    scene.OnMovePlayed(move, rook);
    scene.SetFastAnimation(false);
}

::Move BoardWindow3D::CastlingRookMove(const Board& board, const ::Move& kingMove, bool backwards) {
    const int from = kingMove.from, to = kingMove.to;
    const int king = board[from] & 7;
    if (king != 1 || std::abs(to / 8 - from / 8) != 2 || to % 8 != from % 8)
        return ::Move();
    // The king's square after castling: g or c; the rook goes from its corner beside it.
    const int castled = backwards ? from : to;
    const int rank = castled % 8;
    const int corner = (castled / 8 == 6 ? 7 : 0) * 8 + rank;
    const int beside = (castled / 8 == 6 ? 5 : 3) * 8 + rank;
    const int rookFrom = backwards ? beside : corner;
    const int rookTo = backwards ? corner : beside;
    if ((board[rookFrom] & 7) != 5)
        return ::Move();
    return ::Move(rookFrom, rookTo, 0);
}

void BoardWindow3D::MarkLastMove(const ::Move&) {}

void BoardWindow3D::MarkSquare(int square) {
    dx->SetHighlightValue(square);
}

void BoardWindow3D::MarkHintSquare(int square) {
    dx->SetHighlightValue(square);
}

void BoardWindow3D::Flip() {
    dx->SetFlipped(!dx->IsFlipped());
}

void BoardWindow3D::SetFlipped(bool flipped) {
    dx->SetSideShown(flipped);
}

bool BoardWindow3D::IsFlipped() const {
    return dx->IsFlipped();
}

void BoardWindow3D::ShowMoveMade(bool, int, int, int) {}

Bitmap BoardWindow3D::GetBoardBitmap() {
    return dx->GetPicture();
}

void BoardWindow3D::SetMarks(const BoardMarks& given, bool) {
    marks = given;
    if (D3FrameBoard* frame = dx->GetBoardFrame())
        frame->SetArrows(given.arrows);
    dx->Invalidate();
}

// ---- Mouse ----

void BoardWindow3D::MouseButtonDown(const MouseEvent& event) {
    dx->SetSceneMousePoint(event.GetPosPixel().X(), event.GetPosPixel().Y());
    // The platform reports the second press of a double click twice, as a press and as a
    // double click: a put-down's press is not a new pick-up.
    if (putDownPressed && event.GetClicks() > 1)
        return;
    putDownPressed = false;
    if (IsPiecePicked()) {
        // The press after a pick-up puts the piece down: the left button on the square under
        // it, any other button back where it was taken from.
        int file = -1, rank = -1;
        if (event.IsLeft() && !event.IsRight() && !event.IsMiddle())
            GetDropSquare(event.GetPosPixel(), file, rank);
        const std::uint8_t dropped =
            file < 0 ? kNoSquare : static_cast<std::uint8_t>(MakeSquare(file, rank));
        // The put-down is the gesture's second click, as on the 2D board: the owner hears its
        // press (on the picked square when it goes back), then its drop.
        pickSquare = dropped == kNoSquare ? PickedSquare() : dropped;
        squarePressed.Call(static_cast<BoardView*>(this));
        pickSquare = dropped;
        modifiers = event.GetModifier();
        putDownPressed = true;
        PutDownPiece();
        modifiers = 0;
        return;
    }
    BoardWindow::MouseButtonDown(event);
    if (dragging && pieceLifted)
        BeginDragPiece(event.GetPosPixel());
}

void BoardWindow3D::MouseMove(const MouseEvent& event) {
    BoardWindow::MouseMove(event);
    if (dragging && pieceLifted) {
        MoveDragPiece(event.GetPosPixel());
    } else if (IsPiecePicked()) {
        SetGrabPointer(true);
        ChangePointer(kGrabPointer, true);
    }
}

void BoardWindow3D::MouseButtonUp(const MouseEvent& event) {
    const bool lifted = dragging && pieceLifted;
    dx->SetSceneMousePoint(event.GetPosPixel().X(), event.GetPosPixel().Y());
    if (lifted && IsClickOnLiftedPiece(event)) {
        // A click, not a drag: the piece stands on its square again. The owner hears the click
        // first, as on the 2D board: a piece with one move (by the owner's one-click setting)
        // plays it at once, and the owner then refuses the drop; otherwise the piece is picked
        // up and the owner hears the move at the put-down, as of a drag's drop.
        dragging = false;
        EndDragPiece();
        ReleaseMouse();
        toSquare = fromSquare;
        pickSquare = fromSquare;
        modifiers = event.GetModifier();
        acceptDrop = true;
        dropQuery.Call(static_cast<BoardView*>(this));
        modifiers = 0;
        if (acceptDrop)
            PickUpPiece();
        AfterPointerEvent();
        RestorePressPriority();
        return;
    }
    dropping = lifted;
    BoardWindow::MouseButtonUp(event);
    dropping = false;
    if (lifted && !dragging)
        EndDragPiece();
}

bool BoardWindow3D::IsClickOnLiftedPiece(const MouseEvent& event) {
    // Only a piece the side to move can move is picked up, and only for an owner that takes
    // moves: a click on any other square, or on a board that only reports its presses (a
    // training's), stays a click for the owner (its one-click moves by the target square).
    if (!leftDrag || !event.IsLeft() || event.IsRight() || !IsMovable(fromSquare) ||
        !moveEntered.IsSet())
        return false;
    return dx->GetSquareAtPoint(event.GetPosPixel()) == fromSquare;
}

void BoardWindow3D::PickUpPiece() {
    if (pickSquare > 63)
        return;
    // The press that lifted the piece has told the pick link already (from- and to-square
    // the same), as for a drag.
    fromSquare = toSquare = pickSquare;
    secondSquare = static_cast<std::uint8_t>(pickSquare + kPickedMark);
    thirdSquare = kNoSquare;
    pickDrawn = false;
    CaptureMouse();
    ShowPickedSquare();
    SetGrabPointer(true);
    ChangePointer(kGrabPointer, true);
}

void BoardWindow3D::PutDownPiece() {
    if (!IsPiecePicked())
        return;
    fromSquare = static_cast<std::uint8_t>(secondSquare - kPickedMark);
    toSquare = thirdSquare = pickSquare;
    const bool moves = toSquare != kNoSquare && toSquare != fromSquare;
    if (!moves) {
        // Put back: the owner hears a drop off the board, which drops the choice.
        toSquare = fromSquare;
        pickSquare = kNoSquare;
    }
    // The mouse is let go before the owner's calls: a promotion asks in a dialog.
    ClearPickedSquare();
    ReleaseMouse();
    acceptDrop = true;
    dropQuery.Call(static_cast<BoardView*>(this));
    if (acceptDrop && moves) {
        if (piecePick != nullptr)
            piecePick->BoardPiecePicked(*this);
        moveEntered.Call(static_cast<BoardView*>(this));
    }
}

void BoardWindow3D::CancelDrag() {
    if (IsPiecePicked()) {
        ClearPickedSquare();
        ReleaseMouse();
        pickSquare = kNoSquare;
    }
    BoardWindow::CancelDrag();
}

void BoardWindow3D::ShowPickedSquare() {
    if (D3FrameBoard* frame = dx->GetBoardFrame()) {
        frame->selectedSquare = fromSquare;
        frame->selectionShown = true;
    }
    pickDrawn = true;
    dx->Invalidate();
}

void BoardWindow3D::ClearPickedSquare() {
    if (D3FrameBoard* frame = dx->GetBoardFrame(); frame && pickDrawn) {
        frame->selectedSquare = -1;
        frame->selectionShown = false;
        dx->Invalidate();
    }
    pickDrawn = false;
    secondSquare = kNoPick;
    thirdSquare = kNoSquare;
}

void BoardWindow3D::BeginDragPiece(const Point& point) {
    dx->GetScene().BeginDrag(fromSquare, point);
    dx->SetSelectionShown(true);
}

void BoardWindow3D::MoveDragPiece(const Point& point) {
    dx->GetScene().SetDragState(fromSquare, point);
}

void BoardWindow3D::EndDragPiece() {
    pieceLifted = false;
    dx->GetScene().EndDrag(true);
}

// ---- Squares ----

void BoardWindow3D::SquareAt(const Point& point, int& file, int& rank) {
    const int square = dx->GetSquareAtPoint(point);
    file = square < 0 ? -1 : square / 8;
    rank = square < 0 ? -1 : square % 8;
}

void BoardWindow3D::DropSquareAt(const MouseEvent& event, const BoardGeometry&, int& file,
                                 int& rank) {
    GetDropSquare(event.GetPosPixel(), file, rank);
}

bool BoardWindow3D::IsOnSquares(const Point& point, const BoardGeometry&) {
    return IsPointOnBoard(point);
}

// The character plans the set-up from the position it shows before the game goes back to
// the start.
void BoardWindow3D::SceneNewGame() {
    if (!dx)
        return;
    dx->PrepareCharacterNewGame();
    dx->PlayNewGameSetup();
}

// ---- The character ----

void BoardWindow3D::PrepareCharacterNewGame() {
    if (dx)
        dx->PrepareCharacterNewGame();
}

void BoardWindow3D::PlayNewGameSetup() {
    if (dx)
        dx->PlayNewGameSetup();
}

void BoardWindow3D::StartNewGame() {
    if (dx)
        dx->StartNewGame();
}

void BoardWindow3D::Say(const SString& text, std::int16_t value) {
    if (dx)
        dx->Say(text, value);
}

void BoardWindow3D::CharacterEvent(std::int32_t code) {
    if (dx)
        dx->CharacterEvent(code);
}

// ---- Events ----

void BoardWindow3D::OnAppEvent(AppEvent& event) {
    if (event.kind != DesignChangeEvent::kKind || (event.word & kSettingsFlag) == 0)
        return;
    const bool wanted = settings && settings->ShowToolbar;
    if (!wanted && toolBar) {
        DeleteToolBar();
        Resize();
    } else if (wanted && !toolBar) {
        CreateToolBar();
        Resize();
    }
    dx->Invalidate();
}

void BoardWindow3D::FallBackToFlatBoard() {
    if (!settings)
        return;
    settings->threeD = false;
    settings->directX = false;
}

// ---- Screenshot ----

void BoardWindow3D::TakeScreenshot() {
    long tiles = 1;
    if (!AskNumberInPlace(GetMessageText(kScreenshotPrompt), tiles, 1, kMostTiles))
        return;
    FileDialog dialog(nullptr, FileDialog::SaveFile);
    dialog.SetDefaultExtension(SString("jpg"));
    ChessParams* chess = GetChessSettings();
    if (chess)
        dialog.SetFileName(chess->Screenshot.GetFull());
    dialog.AddFilter(SString("Jpeg (*.jpg)"), SString("*.jpg"));
    if (!dialog.DoModal())
        return;
    const SString path = dialog.GetFileName();
    const bool saved = SaveScreenshot(path, tiles);
    if (chess)
        chess->Screenshot = DirEntry(path);
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->ShowInfo(saved ? kScreenshotSaved : kScreenshotFailed);
}

bool BoardWindow3D::SaveScreenshot(const SString& path, long tiles) {
    const Size size = dx->GetOutputSizePixel();
    const double pixels =
        double(size.Width()) * double(tiles) * double(size.Height()) * double(tiles);
    if (tiles < 1 || tiles > kMostTiles || pixels > kMostScreenshotPixels) {
        if (FeedBackManager* feedback = GetFeedBackManager())
            feedback->ShowInfo(kScreenshotTooLarge);
        return false;
    }
    // The picture drawn tile by tile through the scene's projection, then saved.
    return dx->GetScene().SaveHighResolutionScreenshot(path, int(tiles));
}

// ---- The watching eye ----

bool BoardWindow3D::SetEngineLine(const EvaluatedVariation& line) {
    if (!started || !dx->GetScene().GetEyeManager())
        return false;
    SceneEngineLine sceneLine;
    // A line without a value leaves the eye's glow neutral.
    const std::int32_t score = line.score.ToScore();
    sceneLine.score =
        std::int16_t(score == EvalScore::kNoValue ? 0 : std::clamp(score, -32767, 32767));
    for (const ::Move& move : line.moves)
        sceneLine.moves.push_back({move.from, move.to});
    dx->GetScene().SetEngineLine(sceneLine);
    if (!line.moves.empty())
        dx->GetScene().SetEyeLookSquares(line.moves.front().from, line.moves.front().to);
    return true;
}

// ---- Board operations of the accelerated board ----

bool BoardWindow3D::ArePiecesReady() const {
    return dx->QueryBoardReady();
}

bool BoardWindow3D::IsPointOnBoard(const Point& point) {
    return dx->GetSquareAtPoint(point) != -1;
}

void BoardWindow3D::GetDropSquare(const Point& point, int& file, int& rank) {
    const int square = dx->GetSquareAtPoint(point);
    if (square < 0) {
        file = rank = -1;
        return;
    }
    dx->GetScene().NotifyEyeSquare(square);
    file = square / 8;
    rank = square % 8;
}

void BoardWindow3D::ShowPieceAt(int square) {
    dx->SetHighlightValue(square);
}

void BoardWindow3D::ShowRingAt(int square) {
    dx->SetHighlightValue(square);
}

void BoardWindow3D::ShowPieces(const Board&) {
    dx->SetCharacterText(SString());
}

void BoardWindow3D::SetBoardState(const BoardMarks& state) {
    marks = state;
    if (D3FrameBoard* frame = dx->GetBoardFrame())
        frame->SetArrows(state.arrows);
    dx->PrepareScene();
    dx->Invalidate();
}

void BoardWindow3D::EnsureWindowed() {
    if (dx->IsFullScreen())
        dx->LeaveFullScreen();
}

void BoardWindow3D::SetMoveSound(std::int32_t, std::int32_t from, std::int32_t to, std::int32_t) {
    dx->GetScene().SetMoveSoundPoints(from, to);
    if (D3FrameBoard* frame = dx->GetBoardFrame()) {
        frame->ResetDisplacementsExceptDragged();
        frame->arrowsShown = false;
    }
}

void BoardWindow3D::PassToBoardRecord(const Link& record) {
    if (dx)
        dx->PassToBoardRecord(record);
}

void BoardWindow3D::NotifyBoard(std::int32_t kind) {
    if (kind == 0)
        dx->GetScene().KnockOverWhiteKingLater();
    else if (kind == 2)
        dx->GetScene().KnockOverBlackKingLater();
}

Link BoardWindow3D::GetClockLink() {
    return Link(this, static_cast<Link::Function>(&BoardWindow3D::PassClockEvent));
}

long BoardWindow3D::PassClockEvent(void* event) {
    if (event)
        dx->GetScene().SetClockState(*static_cast<const SceneClockEvent*>(event));
    return 0;
}

void BoardWindow3D::SetupSounds() {
    dx->GetScene().SetBoardSounds(nullptr);
    sounds.reset();
    if (!settings || !settings->boardSounds)
        return;
    if (!settings->sound3D || !design) {
        sounds = std::make_unique<BoardSounds>();
        return;
    }
    const std::filesystem::path folder =
        std::filesystem::path(D3SceneryParams::GetDesignRoot().GetFull().GetStr()) /
        design->GetMaterialFolder().GetStr() / design->GetDesignName().GetStr() / "standard" /
        "sounds3d";
    auto positional = std::make_unique<BoardSounds3D>(SString(folder.string().c_str()));
    dx->GetScene().SetBoardSounds(positional.get());
    sounds = std::move(positional);
}

void BoardWindow3D::PlayMoveSound(const Position& position, const ::Move& move) {
    if (!sounds)
        return;
    const std::array<float, 3>& at = dx->moveSoundPosition;
    const std::array<float, 3>& towards = dx->moveSoundDirection;
    sounds->PlayMoveSounds(position, move, IsFlipped(), at[0], at[1], at[2], towards[0], towards[1],
                           towards[2]);
}

bool BoardWindow3D::PlaySoundAt(std::int32_t sound, float x, float y, float z) {
    if (!sounds)
        return false;
    sounds->PlayBoneSound(sound, x, y, z, 0, 0, 0);
    return true;
}
