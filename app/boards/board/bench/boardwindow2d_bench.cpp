// The flat board's full redraw of a board about 800 pixels wide with marks and arrows, beside
// the plain copy of its picture to the window (the least any redraw costs); and building a
// rendered piece set of 100-pixel squares with the 26 images a board asks of it.
#include "app/boards/board/boardwindow2d.h"
#include "app/chess/classicalposition.h"
#include "app/looks/chessmen/chessmensetcache.h"
#include "framework/window/zwinit.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// 98-pixel squares without coordinates: 2 * (2 + 4 * 98 + 4) + 2 = 798 pixels.
constexpr int kSquare = 98;

PieceSetKey BenchKey(int size) {
    PieceSetKey key;
    key.size = size;
    key.design = BoardDesign(RgbColor(250, 245, 225), RgbColor(30, 30, 30), RgbColor(230, 220, 190),
                             RgbColor(150, 110, 70), false, false);
    return key;
}

Board StartingPieces() {
    ClassicalPosition position;
    position.SetStartPosition();
    return position.GetBoard();
}

// Runs the body with a shown board of the bench size.
template <class Body> void WithBoard(benchmark::State& state, const Body& body) {
    ZWInit();
    {
        Window parent(static_cast<CWnd*>(nullptr), 0, WinKindTool);
        parent.ChangeSizePixel(Size(820, 820));
        parent.Show();
        TTFPieceBMPSet* set = PieceSetCache::Acquire(BenchKey(kSquare));
        {
            BoardWindow2D board(&parent, nullptr, set, false, false, 2, 4);
            BoardMarks marks;
            for (int square = 16; square < 24; ++square)
                marks.squares.SetAt(square, square % 6 + 1);
            for (int file = 0; file < 8; ++file)
                marks.arrows.Add(BoardArrow{std::uint8_t(file % 9),
                                            std::uint8_t(MakeSquare(file, 2)),
                                            std::uint8_t(MakeSquare(7 - file, 5))});
            const Board pieces = StartingPieces();
            board.ShowPositionWithMarks(pieces, marks, true);
            for (auto _ : state)
                body(board, pieces, marks);
        }
        PieceSetCache::Release(set);
    }
    ZWExit();
}

void BM_Board2DForcedRedraw(benchmark::State& state) {
    WithBoard(state, [](BoardWindow2D& board, const Board& pieces, const BoardMarks& marks) {
        board.ShowPositionWithMarks(pieces, marks, true);
    });
}
BENCHMARK(BM_Board2DForcedRedraw)->Unit(benchmark::kMillisecond);

void BM_Board2DCopyPictureOnly(benchmark::State& state) {
    WithBoard(state, [](BoardWindow2D& board, const Board&, const BoardMarks&) {
        board.Paint(CRectangle(0, 0, 798, 798));
    });
}
BENCHMARK(BM_Board2DCopyPictureOnly)->Unit(benchmark::kMillisecond);

void BM_BuildTrueTypeSet100(benchmark::State& state) {
    ZWInit();
    for (auto _ : state) {
        TTFPieceBMPSet set(nullptr, BenchKey(100), 20);
        for (int square = 0; square < 2; ++square) {
            benchmark::DoNotOptimize(set.GetSquareBitmap(square));
            for (int piece = 1; piece <= 6; ++piece)
                for (int colour = 0; colour < 2; ++colour)
                    benchmark::DoNotOptimize(set.GetPieceBitmap(piece, colour, 0, square));
        }
    }
    ZWExit();
}
BENCHMARK(BM_BuildTrueTypeSet100)->Unit(benchmark::kMillisecond);

} // namespace
