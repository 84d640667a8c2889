// Appending the per-game records of 100,000 generated games (header record, extension record,
// booster record) and reading them back in random order.
#include "app/chess/gameheader.h"
#include "app/chess/gameheaderext.h"
#include "app/chess/rzgame.h"
#include "app/db/members/filerzh.h"
#include "app/db/members/filerzhextend.h"
#include "app/db/search/filecgi.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <numeric>
#include <random>
#include <vector>

namespace {

constexpr std::uint32_t kRecordGames = 100000;

// Clears the directory, so each pass appends to new files and the sizes measured at its end cover
// that pass alone.
SString RecordsBenchBase() {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / "ardenix_records_bench";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return SString((dir / "bench.rzh").string().c_str());
}

// Derives each field from i alone, so no random generator is needed and a record can be worked out
// by hand: i = 3 gives white player 3, black player 21, Elo 2003 and 23 moves.
GameHeader Generated(std::uint32_t i) {
    GameHeader header;
    header.record.InitGame();
    // The largest value, for i = 99999, is 3999986 and fits well into 32 signed bits.
    header.record.gamePosition = static_cast<std::int32_t>(26 + 40 * i);
    header.record.whitePlayer = static_cast<std::int32_t>(i % 5000);
    header.record.blackPlayer = static_cast<std::int32_t>((i * 7) % 5000);
    header.record.whiteElo = static_cast<std::uint16_t>(2000 + i % 800);
    header.record.moveCount = static_cast<std::uint16_t>(20 + i % 60);
    return header;
}

void AppendAndReadRecords(benchmark::State& state) {
    // One default game serves all booster records, so building games does not count in the
    // measured time.
    const RZGame game;
    for (auto _ : state) {
        const SString base = RecordsBenchBase();
        FileRzh headers(base, "rzh", true);
        FileRzhExtend extensions(base, true);
        FileCgi booster(base, "rzb", true, 1);
        for (std::uint32_t i = 0; i < kRecordGames; ++i) {
            GameHeader header = Generated(i);
            // The three files grow in step, so record n of each belongs to the same game. The read
            // loop relies on this when it uses one number for all three.
            headers.AppendRecord(header);
            extensions.AppendRecord(header.extension);
            booster.AddGame(game, 0);
        }
        std::vector<std::uint32_t> order(kRecordGames);
        std::iota(order.begin(), order.end(), 1u);
        // A fixed seed, so that runs read in the same order and can be compared.
        std::shuffle(order.begin(), order.end(), std::mt19937(7));
        GameHeader header;
        std::uint8_t raw[52];
        for (std::uint32_t n : order) {
            benchmark::DoNotOptimize(headers.ReadRecord(n, header));
            benchmark::DoNotOptimize(
                extensions.ReadRecord(static_cast<std::int32_t>(n), header.extension));
            benchmark::DoNotOptimize(booster.ReadRawRecord(n, raw));
        }
        // The sizes are asked for after Close, so the files are measured as Close leaves them.
        headers.Close();
        extensions.Close();
        booster.Close();
        // Sizes of whole files: whatever a file holds besides its records is spread over the games
        // too.
        const double bytes =
            static_cast<double>(headers.GetSize64() + extensions.GetSize64() + booster.GetSize64());
        state.counters["bytes_per_game"] = bytes / kRecordGames;
    }
    // Each game is appended once and read once.
    state.SetItemsProcessed(state.iterations() * kRecordGames * 2);
}
BENCHMARK(AppendAndReadRecords)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
