// The layout of a long annotated game: 300 plies with 1,000 variations and a comment on every
// fifth move, laid out at 600 pixels with a painter of fixed character widths; the layout again
// after one more move; and hit tests (click, current move, item rectangle) per second. The
// peer figure is pgn-extract writing the same game, given as PGN, as text lines of about the
// same width (its process start included).
#include "app/chess/gamecursor.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/movelist.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/notation/model/fullnotation.h"
#include "app/pgn/pgnwriter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

namespace {

// The width in pixels that the layout breaks lines at, and also the range of the click positions
// in the hit tests.
constexpr int kWidth = 600;
constexpr int kPlies = 300;
constexpr int kVariations = 1000;

// Measures by character count and draws nothing, so the timings contain the layout work without
// any font or graphics cost and the line breaks are the same on every run.
class FixedWidthPainter : public NotationPainter {
public:
    void SelectFont(int newSlot) override { slot = newSlot; }
    void SetNamedColor(int) override {}
    void SetRgbColor(std::uint32_t) override {}
    // Ten characters are 60 pixels wide in the normal slots and 70 in bold or in slots 1 and 5,
    // which is why SelectFont has to remember the slot. The start test must come before the
    // subtraction below, because the lengths are unsigned and would wrap round.
    int MeasureText(const SString& text, unsigned start, unsigned count, bool bold) override {
        if (start >= text.Len())
            return 0;
        const unsigned n = std::min(count, text.Len() - start);
        return static_cast<int>(n) * (bold || slot == 1 || slot == 5 ? 7 : 6);
    }
    int GetLineHeight() override { return 14; }
    void DrawText(int, int, const SString&, unsigned, unsigned) override {}
    void DrawStretchedText(int, int, int, const SString&, unsigned, unsigned) override {}
    bool GetFigurineMode() const override { return true; }
    void SetFigurineMode(bool) override {}
    NotationSize GetIconSize(int) override { return {12, 12}; }
    void DrawIcon(int, const NotationRect&, bool) override {}
    void DrawMedal(std::int32_t, const NotationRect&) override {}

private:
    int slot = 0;
};

// Picks a move by its index in the legal move list, so the same position and choice give the same
// game each time. The index wraps at the list's length; a position without moves returns early,
// which also avoids a modulo by zero.
void AddLegal(GameCursor& cursor, int choice, int mode) {
    std::unique_ptr<MoveList> list(cursor.position->NewMoveList(true, true));
    if (list->GetCount() == 0)
        return;
    // The reference points into the list, so the list has to live until AddMove has taken the
    // squares.
    const CompactMove& move = list->At(choice % list->GetCount());
    cursor.AddMove(move.from, move.to, move.promotion, mode);
}

// The knights go out and back, so the main line never ends; every ply gets three or four
// variations of three moves, every fifth move a comment.
std::unique_ptr<RZGame> MakeGame() {
    auto game = std::make_unique<RZGame>();
    GameCursor cursor(game.get());
    static const char* const kShuffle[] = {"g1f3", "g8f6", "f3g1", "f6g8"};
    for (int ply = 0; ply < kPlies; ++ply) {
        const char* move = kShuffle[ply % 4];
        // A square number is file · 8 + rank, both from zero: g1 is 6 · 8 + 0 = 48 and f3 is 5 · 8
        // + 2 = 42.
        cursor.AddMove((move[0] - 'a') * 8 + move[1] - '1', (move[2] - 'a') * 8 + move[3] - '1', 0,
                       GameCursor::kModeOverwrite);
    }
    int added = 0;
    for (int ply = 0; ply < kPlies && added < kVariations; ++ply) {
        // Three variations for each of 300 plies make 900, and a fourth on every third ply adds
        // 100, which reaches kVariations exactly at the end of the game.
        for (int v = 0; v < 4 && added < kVariations && (v < 3 || ply % 3 == 0); ++v, ++added) {
            // Needed before each variation, since the moves added for the previous one have led
            // the cursor away from the main line.
            cursor.GotoPly(ply);
            // The first moves use choices 3, 5, 7 and 9, which are different moves wherever at
            // least ten are legal.
            AddLegal(cursor, 3 + v * 2, 0);
            AddLegal(cursor, 1, 0);
            AddLegal(cursor, 2, 0);
        }
        // Plies 0, 5, 10 and so on get the text, 60 of the 300.
        if (ply % 5 == 0)
            game->body.mainLine.At(ply).GetAnnotations()->SetText(
                SString("A comment of some length about the plans of both sides, with a few "
                        "more words so that it wraps over the line now and then."),
                0, 7);
    }
    return game;
}

// The order of the members matters: the cursor is built on the game and the notation on the
// cursor, and they are destroyed in reverse.
struct Fixture {
    std::unique_ptr<RZGame> game = MakeGame();
    GameCursor cursor{game.get()};
    FullNotation notation{std::make_unique<FixedWidthPainter>(), cursor};
    Fixture() {
        notation.SetWidth(kWidth);
        notation.SetLineHeight(14);
    }
    // Clearing first makes each pass build all its lines again instead of starting from those of
    // the pass before.
    void Layout() {
        notation.Clear();
        notation.Layout(false);
    }
};

void BM_LayoutLongAnnotatedGame(benchmark::State& state) {
    // Built outside the loop, so making the game is not part of the measured time.
    Fixture fixture;
    for (auto _ : state) {
        fixture.Layout();
        benchmark::DoNotOptimize(fixture.notation.GetLineCount());
    }
    state.counters["lines"] = fixture.notation.GetLineCount();
}
BENCHMARK(BM_LayoutLongAnnotatedGame)->Unit(benchmark::kMillisecond);

// Times a complete new layout of a game that is one move longer, not an incremental update. The
// editing uses a cursor of its own and happens while the clock is paused.
void BM_RelayoutAfterOneMove(benchmark::State& state) {
    Fixture fixture;
    fixture.Layout();
    GameCursor editor(fixture.game.get());
    for (auto _ : state) {
        state.PauseTiming();
        editor.GotoEnd();
        AddLegal(editor, 0, GameCursor::kModeOverwrite);
        state.ResumeTiming();
        fixture.Layout();
        state.PauseTiming();
        // Steps back over the added move and cuts it off, so every iteration lays out a game of
        // the same length.
        editor.Back(false);
        editor.DeleteRemainingMoves();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RelayoutAfterOneMove)->Unit(benchmark::kMillisecond);

void BM_HitTests(benchmark::State& state) {
    Fixture fixture;
    fixture.Layout();
    const int lines = fixture.notation.GetLineCount();
    int line = 0;
    std::int64_t tests = 0;
    for (auto _ : state) {
        // Spreads the clicks over the width without random numbers; the modulo keeps x between 0
        // and 599.
        const int x = (line * 53) % kWidth;
        fixture.notation.ClickAt(line, x, false);
        int foundLine = 0;
        int foundX = 0;
        fixture.notation.FindCurrentMove(foundLine, foundX);
        benchmark::DoNotOptimize(fixture.notation.GetItemRect(foundLine, foundX));
        // Steps of 7 reach every line in turn unless the line count is a multiple of 7.
        line = (line + 7) % lines;
        // One item is a whole round of click, search and rectangle, so the rate reported is rounds
        // per second.
        ++tests;
    }
    state.SetItemsProcessed(tests);
}
BENCHMARK(BM_HitTests);

// The peer: pgn-extract reads the same game and writes it with lines of 100 characters.
void BM_PeerPgnExtractWritesTheGame(benchmark::State& state) {
    auto game = MakeGame();
    PgnWriter writer;
    const std::string pgn = writer.WriteGame(*game);
    const std::string path = "/tmp/ardenix-notation-bench.pgn";
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the other program opens it.
    std::ofstream(path) << pgn;
    const std::string command = "/usr/games/pgn-extract -s -w 100 " + path + " 2>/dev/null";
    for (auto _ : state) {
        FILE* pipe = popen(command.c_str(), "r");
        if (pipe == nullptr) {
            // The error is reported to the benchmark library, and the loop has to be left by hand
            // afterwards.
            state.SkipWithError("pgn-extract could not be started");
            break;
        }
        char buffer[4096];
        std::size_t bytes = 0;
        std::size_t n = 0;
        // Reads the output to its end, so the child never waits on a full pipe and the time covers
        // the whole text.
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
            bytes += n;
        pclose(pipe);
        benchmark::DoNotOptimize(bytes);
    }
    std::remove(path.c_str());
}
BENCHMARK(BM_PeerPgnExtractWritesTheGame)->Unit(benchmark::kMillisecond);

} // namespace
