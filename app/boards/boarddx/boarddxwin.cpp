#include "app/boards/boarddx/boarddxwin.h"

#include "app/looks/boardsettings/boardparams.h"
#include "app/looks/boardsettings/d3sceneryparams.h"

BoardDXWin::BoardDXWin(Window* area, BoardParams* settings, const Size& size)
    : BoardWindow(area, settings, false), scene(std::make_unique<BoardDXScene>(this)) {
    SetPosSizePixel(Point(0, 0), size);
    scene->SetPosSizePixel(Point(0, 0), size);
    scene->Show();
}

BoardDXWin::~BoardDXWin() {
    scene.reset();
}

bool BoardDXWin::Start() {
    // The current 3-D design's "Physics" setting lets the pieces fall onto the board.
    // Its "ShowShadow" setting chooses the shadows.
    if (settings) {
        const MaterialParams& design = MaterialParams::GetCurrent(settings->GetScenery());
        scene->SetPhysics(design.physics);
        scene->SetShadowMode(design.showShadow);
    }
    return scene->Start();
}

void BoardDXWin::Resize() {
    scene->SetPosSizePixel(Point(0, 0), GetOutputSizePixel());
}

void BoardDXWin::ShowPositionWithMarks(const Board& board, const BoardMarks&, bool) {
    scene->ShowBoard(board);
}

void BoardDXWin::ShowPosition(const Board& board, bool) {
    scene->ShowBoard(board);
}

void BoardDXWin::ShowBoard(const Board& board) {
    scene->ShowBoard(board);
}

void BoardDXWin::AnimateMoves(const ::Move&, const ::Move&, const ::Move&, bool, bool) {}

void BoardDXWin::MarkLastMove(const ::Move&) {}

void BoardDXWin::MarkSquare(int) {}

void BoardDXWin::MarkHintSquare(int) {}

void BoardDXWin::Flip() {
    scene->SetFlipped(!scene->IsFlipped());
}

void BoardDXWin::SetFlipped(bool flipped) {
    scene->SetFlipped(flipped);
}

bool BoardDXWin::IsFlipped() const {
    return scene->IsFlipped();
}

void BoardDXWin::ShowMoveMade(bool, int, int, int) {}

Bitmap BoardDXWin::GetBoardBitmap() {
    return scene->GetPicture();
}
