// The perspective board at 640 x 480 with the start position: a whole frame in software
// (projection, shading, pre-rendering the 32 pieces, drawing), one step of a knight's move
// and a pick with the mouse; beside them the flat board's forced redraw of a board of the same
// height, the figure the perspective board is compared with.
#include "app/boards/board/boardwindow2d.h"
#include "app/boards/board3d/d3boardwin.h"
#include "app/boards/board3d/d3setting.h"
#include "app/chess/classicalposition.h"
#include "app/chess/move.h"
#include "app/looks/chessmen/chessmensetcache.h"
#include "framework/window/zwinit.h"

#include <benchmark/benchmark.h>

namespace {

Board StartingPieces() {
    ClassicalPosition position;
    position.SetStartPosition();
    return position.GetBoard();
}

// Runs the body with a shown 640 x 480 perspective board of the start position.
template <class Body> void WithBoard(benchmark::State& state, const Body& body) {
    ZWInit();
    {
        Window parent(static_cast<CWnd*>(nullptr), 0, WinKindTool);
        parent.ChangeOutputSizePixel(Size(640, 480));
        parent.Show();
        D3Setting::Global().SetDefaults();
        D3BoardWin board(&parent, nullptr, Size(640, 480), 2);
        board.ShowBoard(StartingPieces());
        board.ApplySettings(D3Setting::Global());
        for (auto _ : state)
            body(board);
    }
    ZWExit();
}

void BM_Board3DFullFrame(benchmark::State& state) {
    WithBoard(state, [](D3BoardWin& board) { board.ApplySettings(D3Setting::Global()); });
}
BENCHMARK(BM_Board3DFullFrame)->Unit(benchmark::kMillisecond);

// A knight's move g1-f3 and back at the highest speed: 48 steps each, so a step costs the
// figure divided by 96 (with each move's key frames prepared beside its steps).
void BM_Board3DAnimationStep(benchmark::State& state) {
    WithBoard(state, [](D3BoardWin& board) {
        D3Setting::Global().Animation = 9;
        board.AnimateMoves(::Move(48, 42, 0), ::Move(), ::Move(), false, false);
        board.AnimateMoves(::Move(42, 48, 0), ::Move(), ::Move(), false, false);
    });
}
BENCHMARK(BM_Board3DAnimationStep)->Unit(benchmark::kMillisecond);

void BM_Board3DPick(benchmark::State& state) {
    WithBoard(state,
              [](D3BoardWin& board) { benchmark::DoNotOptimize(board.HitTest(Point(320, 400))); });
}
BENCHMARK(BM_Board3DPick)->Unit(benchmark::kMicrosecond);

// The flat board of about the same height (8 squares of 56 pixels), forced to redraw.
void BM_Board2DPeerRedraw(benchmark::State& state) {
    ZWInit();
    {
        Window parent(static_cast<CWnd*>(nullptr), 0, WinKindTool);
        parent.ChangeSizePixel(Size(640, 480));
        parent.Show();
        PieceSetKey key;
        key.size = 56;
        key.design = BoardDesign(RgbColor(250, 245, 225), RgbColor(30, 30, 30),
                                 RgbColor(230, 220, 190), RgbColor(150, 110, 70), false, false);
        TTFPieceBMPSet* set = PieceSetCache::Acquire(key);
        {
            BoardWindow2D board(&parent, nullptr, set, false, false, 2, 4);
            const Board pieces = StartingPieces();
            const BoardMarks marks;
            for (auto _ : state)
                board.ShowPositionWithMarks(pieces, marks, true);
        }
        PieceSetCache::Release(set);
    }
    ZWExit();
}
BENCHMARK(BM_Board2DPeerRedraw)->Unit(benchmark::kMillisecond);

} // namespace
