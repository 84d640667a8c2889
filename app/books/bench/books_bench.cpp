// Building a book from real games and reading it back: 100,000 games (the 5,000 real ones of
// the test data twenty times) added through the insert cache, with `polyglot make-book` on the
// same games as a reference (another book format, a counter beside ours); then one position
// looked up with all its children in that book.
#include "app/books/positiontree.h"
#include "app/chess/movelist.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/pgn/pgnreader.h"
#include "common/testing/testfolders.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kRepeats = 20;
constexpr const char* kPolyglot = "/usr/games/polyglot";

// The folder is created on the first call and its path kept for later ones; a folder left by an
// earlier run is used again.
std::filesystem::path Folder() {
    static const std::filesystem::path folder = [] {
        auto path = std::filesystem::temp_directory_path() / "ardenix_books_bench";
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

std::string RealGamesText() {
    // Binary mode keeps the bytes unchanged, so that positions found in the text are true offsets
    // into the file.
    std::ifstream in(std::string(ARDENIX_SOURCE_DIR) +
                         "/testdata/pgn/gnuchess-book_book_1.02_first5000.pgn",
                     std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The real games, read once.
const std::vector<std::unique_ptr<RZGame>>& RealGames() {
    static const std::vector<std::unique_ptr<RZGame>> games = [] {
        const std::string text = RealGamesText();
        std::vector<std::int64_t> starts;
        // After the first hit only a tag at the start of a line counts, so the same text inside a
        // line does not begin a game. Later hits point at the line break, and the + 1 below moves
        // them on to the bracket.
        for (auto at = text.find("[Event "); at != std::string::npos;
             at = text.find("\n[Event ", at + 1))
            starts.push_back(static_cast<std::int64_t>(text[at] == '[' ? at : at + 1));
        PgnReader reader(text, false);
        std::vector<std::unique_ptr<RZGame>> read;
        for (std::size_t i = 0; i < starts.size(); ++i) {
            auto game = std::make_unique<RZGame>();
            // A game ends where the next begins, the last one at the end of the text. Each start
            // adds one entry, whatever ReadGame returns.
            reader.ReadGame(*game, starts[i],
                            i + 1 < starts.size() ? starts[i + 1]
                                                  : static_cast<std::int64_t>(text.size()));
            read.push_back(std::move(game));
        }
        return read;
    }();
    return games;
}

std::string BookPath() {
    return (Folder() / "games.rtg").string();
}

// A book consists of three files, which must go together. Removing one that does not exist is no
// error.
void RemoveBook() {
    for (const char* extension : {".rtg", ".rto", ".rtb"})
        std::filesystem::remove(Folder() / (std::string("games") + extension));
}

// Seconds polyglot takes to make its book of the same 100,000 games; 0 without polyglot.
double PolyglotSeconds() {
    if (!std::filesystem::exists(kPolyglot))
        return 0;
    const auto pgn = Folder() / "games.pgn";
    {
        // The block closes the stream, so the whole file is written before polyglot reads it, and
        // outside the measured time. The line break after each copy puts the next copy's first tag
        // on a line of its own.
        const std::string text = RealGamesText();
        std::ofstream out(pgn, std::ios::binary | std::ios::trunc);
        for (int i = 0; i < kRepeats; ++i)
            out << text << "\n";
    }
    const std::string command = std::string(kPolyglot) + " make-book -pgn '" + pgn.string() +
                                "' -bin '" + (Folder() / "games.bin").string() +
                                "' >/dev/null 2>&1";
    const auto start = std::chrono::steady_clock::now();
    const int status = std::system(command.c_str());
    const auto end = std::chrono::steady_clock::now();
    // A failed run counts as 0, like a missing program, and the caller tests for that before it
    // divides.
    return status == 0 ? std::chrono::duration<double>(end - start).count() : 0;
}

// Builds the book from nothing each time. The insert cache is switched on before the first game
// and ended after the last, while the tree is still open.
void BuildBook() {
    RemoveBook();
    PositionTree tree{SString(BookPath().c_str())};
    tree.EnableInsertCache();
    for (int i = 0; i < kRepeats; ++i) {
        for (const auto& game : RealGames())
            tree.AddGame(*game, PositionTree::kAddGames);
    }
    tree.EndInsertCache();
}

void BM_AddGamesThroughInsertCache(benchmark::State& state) {
    // Loads the games before the timed loop, so that parsing is not measured.
    RealGames();
    const double games = static_cast<double>(RealGames().size()) * kRepeats;
    for (auto _ : state)
        BuildBook();
    // The rate counter divides this total by the elapsed time and does not multiply it by the
    // iterations, so it fits the single iteration registered below: 100,000 games in 50 seconds
    // would show 2,000.
    state.counters["games_per_s"] = benchmark::Counter(games, benchmark::Counter::kIsRate);
    const double polyglot = PolyglotSeconds();
    state.counters["polyglot_games_per_s"] = polyglot > 0 ? games / polyglot : 0;
    PositionTree tree{SString(BookPath().c_str())};
    state.counters["positions"] = tree.GetPositionCount();
    state.counters["book_MB"] = static_cast<double>(tree.GetTotalSize()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_AddGamesThroughInsertCache)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void BM_LookupWithAllChildren(benchmark::State& state) {
    // A book left by the other benchmark or by an earlier run is used as it is.
    if (!std::filesystem::exists(BookPath()))
        BuildBook();
    PositionTree tree{SString(BookPath().c_str())};
    // The start position and a position after 1.e4 e5 2.Nf3 Nc6 3.Bb5, each with every
    // legal move's child.
    std::vector<std::unique_ptr<ChessPosition>> positions;
    positions.emplace_back(dynamic_cast<ChessPosition*>(CreatePosition(0)));
    positions.emplace_back(positions[0]->CloneChess());
    // Squares are file * 8 + rank, both from 0: 33 to 35 is e2-e4, 38 to 36 e7-e5, 48 to 42
    // Ng1-f3, 15 to 21 Nb8-c6 and 40 to 12 Bf1-b5.
    for (const auto& [from, to] : {std::pair{33, 35}, {38, 36}, {48, 42}, {15, 21}, {40, 12}})
        positions[1]->MakeMove(from, to, 0);
    const ChessPosition& position = *positions[static_cast<std::size_t>(state.range(0))];
    std::unique_ptr<MoveList> list(position.NewMoveList(true, true));
    std::vector<CompactMove> candidates;
    for (int i = 0; i < list->GetCount(); ++i)
        candidates.push_back(list->At(i));
    // The result arrays have one slot per legal move, enough if every child is in the book, and
    // are allocated outside the timed loop.
    std::vector<CompactMove> found(candidates.size());
    std::vector<StatisticItem> statistics(candidates.size());
    std::vector<QuarnItem> learn(candidates.size());
    std::vector<EvalItem> evaluation(candidates.size());
    int children = 0;
    for (auto _ : state) {
        StatisticItem own;
        BookMoveList moves;
        benchmark::DoNotOptimize(tree.Lookup(position, &own, nullptr, nullptr, &moves));
        children = tree.LookupMoves(
            position, candidates.data(), static_cast<int>(candidates.size()), found.data(),
            statistics.data(), learn.data(), evaluation.data(), nullptr, 256);
    }
    state.counters["children_found"] = children;
}
// The argument is the index into positions: 0 for the start position, 1 for the one after five
// plies.
BENCHMARK(BM_LookupWithAllChildren)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
