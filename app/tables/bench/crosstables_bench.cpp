// Building and writing cross tables of large tournaments from a native database, beside a
// plain read of the same games' headers: a 500-player Swiss of 11 rounds and a 100-player
// all-play-all. Each table is loaded, built and written as text, HTML and script page; the
// painting of each built table, as a pane repaints it, is measured apart.
#include "app/chess/gameheader.h"
#include "app/chess/rzgame.h"
#include "app/chess/rzplayer.h"
#include "app/chess/rztournament.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/files/sortedlongarr.h"
#include "app/db/selection/gameselection.h"
#include "app/html/htmltextfile.h"
#include "app/tables/tabledevice.h"
#include "app/tables/tablestyle.h"
#include "app/tables/tourmanager.h"
#include "app/tables/tournament.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kSwissPlayers = 500;
constexpr int kSwissRounds = 11;
constexpr int kRoundRobinPlayers = 100;

struct Event {
    const char* name;
    int first = 0; // the first game's number
    int count = 0;
};

std::string PlayerName(const char* prefix, int index) {
    return std::string(prefix) + std::to_string(index) + ", Player";
}

void AppendGame(RzgDatabase& db, const std::string& white, const std::string& black,
                const char* event, int round, int result, int whiteElo, int blackElo) {
    RZGame game;
    game.body.ResetToVariant(0);
    GameHeader& header = game.header;
    header.whitePlayer = RZPlayer(SString(white.c_str()));
    header.blackPlayer = RZPlayer(SString(black.c_str()));
    header.tournament = RZTournament(SString(event), 2026);
    header.SetResult(result);
    header.SetRound(static_cast<std::uint8_t>(round));
    header.SetWhiteElo(static_cast<std::uint16_t>(whiteElo));
    header.SetBlackElo(static_cast<std::uint16_t>(blackElo));
    db.AppendGame(&game);
}

// The two events in a fresh database of the folder: the Swiss paired by neighbours of a
// shuffled order each round, then the all-play-all.
void WriteEvents(const fs::path& file, Event& swiss, Event& roundRobin) {
    RzgDatabase db(SString(file.string().c_str()), true, false);
    std::mt19937 random(2026);
    std::vector<int> order(kSwissPlayers);
    for (int i = 0; i < kSwissPlayers; ++i)
        order[static_cast<std::size_t>(i)] = i;
    swiss.first = db.GetGameCount() + 1;
    for (int round = 1; round <= kSwissRounds; ++round) {
        std::shuffle(order.begin(), order.end(), random);
        for (std::size_t i = 0; i + 1 < order.size(); i += 2)
            AppendGame(db, PlayerName("Swiss", order[i]), PlayerName("Swiss", order[i + 1]),
                       swiss.name, round, static_cast<int>(random() % 3), 1800 + order[i],
                       1800 + order[i + 1]);
    }
    swiss.count = db.GetGameCount() - swiss.first + 1;
    roundRobin.first = db.GetGameCount() + 1;
    int round = 1;
    for (int i = 0; i < kRoundRobinPlayers; ++i)
        for (int j = i + 1; j < kRoundRobinPlayers; ++j)
            AppendGame(db, PlayerName("Robin", i), PlayerName("Robin", j), roundRobin.name,
                       1 + (round++ % 99), static_cast<int>(random() % 3), 2400 + i, 2400 + j);
    roundRobin.count = db.GetGameCount() - roundRobin.first + 1;
}

struct Fixture {
    fs::path folder;
    Event swiss{"Big Swiss"};
    Event roundRobin{"Big Round Robin"};
    std::unique_ptr<RzgDatabase> db;

    Fixture() {
        folder = fs::temp_directory_path() / "ardenix_tables_bench";
        fs::remove_all(folder);
        fs::create_directories(folder);
        WriteEvents(folder / "events.rzh", swiss, roundRobin);
        db = std::make_unique<RzgDatabase>(SString((folder / "events.rzh").string().c_str()), false,
                                           false);
    }
    ~Fixture() {
        db.reset();
        fs::remove_all(folder);
    }
};

Fixture& Events() {
    static Fixture fixture;
    return fixture;
}

std::unique_ptr<GameSelection> SelectionOf(const Event& event) {
    auto* list = new SortedLONGArr();
    for (int n = event.first; n < event.first + event.count; ++n)
        list->Append(n);
    auto selection = std::make_unique<GameSelection>(list, nullptr);
    selection->SetOwnership(true);
    return selection;
}

// Loads, builds and writes the event's table; the page lengths become counters.
void BuildAndWrite(benchmark::State& state, const Event& event, int expectedKind) {
    Fixture& fixture = Events();
    for (auto _ : state) {
        std::unique_ptr<GameSelection> selection = SelectionOf(event);
        CTourManager manager;
        manager.LoadGames(*fixture.db, *selection);
        manager.BuildTable();
        std::unique_ptr<Tournament> table = manager.CreateTable(TableStyle(12));
        if (table->GetKindFlags() != expectedKind)
            state.SkipWithError("the games made another kind of table");
        std::string text;
        table->WriteTextTable(&text, false);
        CHtmlTextFile html;
        table->WriteHtmlTable(html);
        CHtmlTextFile script;
        table->WriteScriptTable(script);
        state.counters["text_bytes"] = static_cast<double>(text.size());
        state.counters["html_bytes"] = static_cast<double>(html.GetText().size());
        state.counters["script_bytes"] = static_cast<double>(script.GetText().size());
    }
    state.counters["games"] = event.count;
}

// The header of every game of the event read once, as a header search reads them.
void ReadHeaders(benchmark::State& state, const Event& event) {
    Fixture& fixture = Events();
    for (auto _ : state) {
        GameHeader header;
        int read = 0;
        for (int n = event.first; n < event.first + event.count; ++n)
            read += fixture.db->LoadHeader(n, &header) == 0 ? 1 : 0;
        benchmark::DoNotOptimize(read);
    }
    state.counters["games"] = event.count;
}

// A device of fixed metrics that counts what it is asked to draw; it shows what a pane of
// 880 x 560 pixels shows at the table's top.
class CountingDevice : public TableDevice {
public:
    static constexpr int kPaneWidth = 880;
    static constexpr int kPaneHeight = 560;

    int TextWidth(const SString& text, const TableFont& font) const override {
        return static_cast<int>(text.Len()) * (font.weight > 400 ? 8 : 7);
    }
    int LineHeight(const TableFont& font) const override { return font.height + 2; }
    void DrawText(int, int, const SString&, const TableFont&) override { ++drawn; }
    void DrawLine(int, int, int, int) override { ++drawn; }
    void DrawFlag(int, int, int, int) override { ++drawn; }
    TableRect VisibleRect() const override { return {0, 0, kPaneWidth, kPaneHeight}; }
    long drawn = 0;
};

// Paints the event's built table once per iteration, as the pane repaints its visible part.
void Paint(benchmark::State& state, const Event& event) {
    Fixture& fixture = Events();
    std::unique_ptr<GameSelection> selection = SelectionOf(event);
    CTourManager manager;
    manager.LoadGames(*fixture.db, *selection);
    manager.BuildTable();
    std::unique_ptr<Tournament> table = manager.CreateTable(TableStyle(12));
    CountingDevice device;
    for (auto _ : state)
        benchmark::DoNotOptimize(table->DrawTable(device, true));
    state.counters["drawn_per_paint"] =
        static_cast<double>(device.drawn) / static_cast<double>(state.iterations());
}

void BM_SwissPainting(benchmark::State& state) {
    Paint(state, Events().swiss);
}

void BM_AllPlayAllPainting(benchmark::State& state) {
    Paint(state, Events().roundRobin);
}

void BM_SwissTable500Players11Rounds(benchmark::State& state) {
    BuildAndWrite(state, Events().swiss, KindSwiss);
}

void BM_SwissHeaderRead(benchmark::State& state) {
    ReadHeaders(state, Events().swiss);
}

void BM_AllPlayAllTable100Players(benchmark::State& state) {
    BuildAndWrite(state, Events().roundRobin, KindAllPlayAll);
}

void BM_AllPlayAllHeaderRead(benchmark::State& state) {
    ReadHeaders(state, Events().roundRobin);
}

} // namespace

BENCHMARK(BM_SwissTable500Players11Rounds)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SwissHeaderRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AllPlayAllTable100Players)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AllPlayAllHeaderRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SwissPainting)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AllPlayAllPainting)->Unit(benchmark::kMillisecond);
