/*
 * Steps a cursor through a private copy of a game and shows each position on a child board that
 * Resize builds. The four button handlers move the cursor, set atEnd and atStart, and then call
 * ShowCurrentPosition; SetGame later reads the two flags to decide where the next line opens.
 * Resize is the only place that creates the board and acquires the piece set, so until it has run
 * with a nonzero size, handlers move the cursor without drawing. The cursor points into the game,
 * and the board uses the piece set, which fixes the order of teardown.
 */
#include "app/boards/replay/replayboardwin.h"

#include "app/boards/board/boardwindow2d.h"
#include "app/boards/board/threadpriority.h"
#include "app/boards/replay/sizeablereplaycontrol.h"
#include "app/chess/gamecursor.h"
#include "app/chess/move.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/core/system/systeminfo.h"
#include "app/looks/boardsettings/boardparams.h"
#include "app/looks/chessmen/boarddesign.h"
#include "app/looks/chessmen/chessmensetcache.h"
#include "framework/window/windowframe.h"

#include <algorithm>

namespace {

// How the piece sets of replay boards are taken from the cache.
constexpr int kPieceSetCapacity = 26;
constexpr int kTextureStrength = 25;
// The strip is never wider than this.
constexpr int kWidestStrip = 160;
// The raised frame around the board.
constexpr short kFrameThickness = 1;
constexpr short kFrameDistance = 0;
// The strip's colour: the background's, darkened by this percentage.
constexpr int kStripDarkening = 7;

// Raises the user-interface thread while a board is rebuilt and puts it back on every exit.
class RaisedPriority {
public:
    RaisedPriority() : previous(UiThreadPriority::Get()) {
        UiThreadPriority::Set(UiThreadPriority::kHighest);
    }
    ~RaisedPriority() { UiThreadPriority::Set(previous); }
    // A copy would restore the priority a second time, when its own scope ends.
    RaisedPriority(const RaisedPriority&) = delete;
    RaisedPriority& operator=(const RaisedPriority&) = delete;

private:
    int previous;
};

} // namespace

int ReplaySquareSize(int width, int height) {
    // For 200 x 240, r is 24, the height leaves 240 - 6 - 24 - 12 = 198 and the width 192; the
    // smaller, divided by 8, gives squares of 24.
    const int r = std::min(height / 8, 24);
    return std::min(height - std::max(r / 8, 6) - r - 12, width - 8) / 8;
}

ReplayBoardWin::ReplayBoardWin(Window* parent, bool flipped, const SString& fontFamily,
                               const BoardDesign& design)
    : Window(parent, 0, WinKindChild), game(std::make_unique<RZGame>()),
      cursor(std::make_unique<GameCursor>(game.get())),
      controls(std::make_unique<SizeableReplayControl>(this)),
      frame(std::make_unique<WindowFrame3D>(this, kFrameThickness, kFrameDistance, false)),
      flipped(flipped), fontFamily(fontFamily), design(std::make_unique<BoardDesign>(design)) {
    SetAlignBGBMP(true);
    controls->Show();
    controls->SetButtonLink(0, Link(this, static_cast<Link::Function>(&ReplayBoardWin::GotoStart)));
    controls->SetButtonLink(1, Link(this, static_cast<Link::Function>(&ReplayBoardWin::StepBack)));
    controls->SetButtonLink(2,
                            Link(this, static_cast<Link::Function>(&ReplayBoardWin::StepForward)));
    controls->SetButtonLink(3, Link(this, static_cast<Link::Function>(&ReplayBoardWin::GotoEnd)));
}

ReplayBoardWin::~ReplayBoardWin() {
    // The board was built with the raw piece set pointer, so it goes before the set is given back.
    board.reset();
    PieceSetCache::Release(pieceSet);
}

void ReplayBoardWin::SetGame(const RZGame& newGame) {
    // The ply has to be read now, because the old cursor is gone by the time the new one is
    // placed.
    const int reached = cursor->GetPly();
    // The cursor holds a raw pointer to the game, so it must go before the game is replaced.
    cursor.reset();
    game = std::make_unique<RZGame>(newGame);
    cursor = std::make_unique<GameCursor>(game.get());
    if (atEnd)
        cursor->GotoPly(cursor->GetLineLength());
    else if (atStart)
        cursor->GotoPly(1);
    else
        cursor->GotoPly(reached);
    ShowCurrentPosition();
}

void ReplayBoardWin::SetBackground(const Texture& background) {
    texture = background;
    frame->SetTexture(texture);
    ChangeBackgroundTexture(texture);
}

void ReplayBoardWin::SetFlipped(bool on) {
    if (board)
        board->SetFlipped(on);
}

void ReplayBoardWin::ShowCurrentPosition() {
    if (board)
        board->ShowPosition(cursor->position->GetBoard(), false);
}

Color ReplayBoardWin::StripColour(const Texture& background, int colorDepth) {
    if (colorDepth < 9)
        return Color(ColorButtonFace);
    Color colour = background.GetColor();
    return colour.Darken(kStripDarkening);
}

void ReplayBoardWin::Paint(const CRectangle&) {
    if (board)
        frame->Draw();
}

void ReplayBoardWin::Resize() {
    const Size size = GetOutputSizePixel();
    // The remembered size starts as 0 x 0, so a call with an empty area also ends here and builds
    // nothing.
    if (size.Width() == lastWidth && size.Height() == lastHeight)
        return;
    const int s = ReplaySquareSize(size.Width(), size.Height());
    // The strip is 2 wider than the eight squares until that would pass the limit: squares of 19
    // give 154, squares of 20 give 160.
    const int stripWidth = 8 * s > kWidestStrip - 8 ? kWidestStrip : 8 * s + 2;
    const RaisedPriority raised;

    // Giving the old set back first means the window holds at most one set; the null keeps the
    // destructor from releasing it twice should Acquire throw.
    PieceSetCache::Release(pieceSet);
    pieceSet = nullptr;
    PieceSetKey key;
    key.size = s;
    key.shadow = 0;
    key.proportion = 1.0;
    key.rounded = true;
    key.antiAlias = true;
    key.transparent = false;
    key.fontFamily = fontFamily;
    key.design = *design;
    key.usePieceTextures = true;
    key.textureStrength = kTextureStrength;
    pieceSet = PieceSetCache::Acquire(key, kPieceSetCapacity, false);

    // Assignment alone would construct the new board while the old one still existed as a child of
    // this window.
    board.reset();
    board =
        std::make_unique<BoardWindow2D>(this, GetBoardSettings(), pieceSet, flipped, false, 1, 1);
    board->inputEnabled = false;
    board->marksEnabled = false;
    board->SetDragImages(false);

    const Size boardSize = board->LimitSize(Size(0, 0));
    // The frame is larger than the board by c on every side, so the board sits c pixels inside it.
    const int c = kFrameThickness + kFrameDistance;
    const Point frameOrigin((size.Width() - boardSize.Width()) / 2, 0);
    const Size frameSize(boardSize.Width() + 2 * c, boardSize.Height() + 2 * c);
    frame->SetPosSizePixel(frameOrigin, frameSize);
    board->ChangePosPixel(Point(frameOrigin.X() + c, c));

    // The height left under the frame is shared out: with 46 pixels, the gap is 6 and the strip
    // gets its maximum of 26; with 30, the gap stays 6 and the strip gets 22.
    const int m = size.Height() - frameSize.Height();
    const int gap = std::max(m / 10, 6);
    const int stripHeight = std::min(m - gap - 2, 26);
    controls->SetPosSizePixel(
        Point(frameOrigin.X() + (frameSize.Width() - stripWidth) / 2, frameSize.Height() + gap),
        Size(stripWidth, stripHeight));
    controls->SetTexture(Texture(StripColour(texture, SystemInfo::GetColorDepth())));

    board->Show();
    ShowCurrentPosition();
    lastWidth = size.Width();
    lastHeight = size.Height();
}

void ReplayBoardWin::MouseButtonDown(const MouseEvent& event) {
    if (event.IsRight())
        rightClick.Call(const_cast<MouseEvent*>(&event));
}

void ReplayBoardWin::MouseButtonUp(const MouseEvent&) {}

long ReplayBoardWin::GotoStart(void*) {
    cursor->GotoPly(1);
    atEnd = false;
    atStart = true;
    ShowCurrentPosition();
    return 0;
}

long ReplayBoardWin::StepBack(void*) {
    cursor->Back(false);
    atEnd = false;
    atStart = false;
    ShowCurrentPosition();
    return 0;
}

long ReplayBoardWin::StepForward(void*) {
    const int ply = cursor->GetPly();
    // At the end of the line nothing changes, not even the flags, so a press here after ">>" still
    // lets the next game open at its end.
    if (ply >= cursor->GetLineLength())
        return 0;
    // Moves are indexed from 0, so the index equal to the current ply is the move about to be
    // played.
    const ::Move move(cursor->GetMove(ply));
    atEnd = false;
    atStart = false;
    const ::Move following =
        cursor->HasMoveAfterNext() ? ::Move(cursor->GetMoveAfterNext()) : ::Move();
    // The rook's part of a castling glides too.
    ::Move king = move;
    ::Move companion;
    if (const auto* chess = dynamic_cast<const ChessPosition*>(cursor->position))
        chess->GetCastlingRookMove(king, companion);
    // The glide starts from the position still on the board, so it comes before the cursor
    // advances; ShowCurrentPosition then sets the board to the position reached.
    if (board)
        board->AnimateMoves(move, companion, following, true, false);
    cursor->Forward();
    ShowCurrentPosition();
    return 0;
}

long ReplayBoardWin::GotoEnd(void*) {
    cursor->GotoPly(cursor->GetLineLength());
    atEnd = true;
    atStart = false;
    ShowCurrentPosition();
    return 0;
}
