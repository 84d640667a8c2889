// Monte Carlo play with stockfish at depth 5 on one and on two workers, each worker a thread
// with an engine process of its own: the same number of games from the start lines of the
// start position, reported as games per minute (counter games_per_minute) and as the engines'
// moves per minute (counter moves_per_minute, each side's move counted, the start lines not).
// On two cores two workers should reach at least 1.8 times the figures of one. Both runs build
// the start-line tree first and play by the same rules; one worker plays on the loaded engine,
// two start engine processes of their own (side by side), which takes about half a second.
// Every engine that plays has the same settings: one thread and the same modest hash (the
// window's engine is loaded with the workers' count times it, which the run shares out among
// its engine processes). Each run plays enough games (ten to twenty seconds) that its start
// weighs little, as in a real run, which plays for minutes or hours; the same figures from
// the first finished game to the last (counters playing_games_per_minute and
// playing_moves_per_minute) leave the start out.
//
// The peer (MonteCarloPeer) is the least a program can do to play the same: one and two
// threads, each driving a stockfish process of its own through its pipes (a position and its
// search line written at once, the output read up to the best move), with no game records,
// adjudication or book. Its games start from a seeded choice of two plies and end at the same
// move limit, otherwise only at mate or stalemate: its moves per minute are the figure to set
// beside the run's.
#include "app/autoplay/montecarlo.h"
#include "app/chess/rzgame.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/db/database/rzgdatabase.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/loadedenginemanager.h"
#include "app/game/clock/clockticksource.h"
#include "app/game/kernel/gamekernelwinlink.h"
#include "app/play/playgamekernel.h"
#include "common/testing/testfolders.h"
#include "platform/system/process.h"
#include "platform/system/uiservice.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using ChessEngine64::EngineWrapper;

constexpr const char* kStockfish = "/usr/games/stockfish";
constexpr int kDepth = 5;
constexpr int kGames = 960;
// Moves of each side: at most 40 plies a game.
constexpr int kMoveLimit = 20;
// The hash of each engine that plays.
constexpr std::int64_t kHashPerEngineKB = 8 * 1024;
// The peer's longest wait for an answer of its engine.
constexpr int kPeerAnswerMs = 60000;

// Notes when each finished game reaches the run's book (user-interface thread).
class FinishedGames : public GameKernelWinLink {
public:
    void UpdateBookPane(const Move* /*move*/) override {
        times.push_back(std::chrono::steady_clock::now());
    }
    std::vector<std::chrono::steady_clock::time_point> times;
};

struct ScratchFolder {
    ScratchFolder()
        : path(fs::temp_directory_path() /
               ("ardenix-montecarlo-bench-" + std::to_string(std::rand()))) {
        fs::create_directories(path);
    }
    ~ScratchFolder() { fs::remove_all(path); }
    fs::path path;
};

void MonteCarloGames(benchmark::State& state) {
    if (!fs::exists(kStockfish)) {
        state.SkipWithError("missing engine /usr/games/stockfish (package stockfish)");
        return;
    }
    setenv("ARDENIX_RESOURCES", ardenix_testing::SourcePath("resources"), 1);
    ProgramMessageManager messages{0};
    SetProgramMessageManager(&messages);
    plat::RecordingUiService ui;
    plat::UiService* previousUi = plat::SetUiService(&ui);
    {
        FeedBackManager feedback;
        ScratchFolder scratch;
        LoadedEngineManager::Folders folders;
        for (SString* folder : {&folders.userEngine, &folders.commonEngine, &folders.programEngine,
                                &folders.userUci, &folders.commonUci, &folders.programUci})
            *folder = SString(scratch.path.c_str());
        LoadedEngineManager engines(folders);
        engines.uciTimeouts.uciOk = 60000;
        const fs::path descriptor = scratch.path / "Stockfish.uci";
        std::ofstream(descriptor) << "[ENGINE]\nName=Stockfish\nFilename=" << kStockfish
                                  << "\n[OPTIONS]\nThreads=1\n";
        EngineWrapper wrapper;
        std::int32_t status = -1;
        const int index = engines.LoadUciEngine(SString(), SString(descriptor.c_str()), status,
                                                kHashPerEngineKB * state.range(0));
        FinishedGames link;
        ManualClockTickSource ticks;
        GameDocument::PlayGameKernel kernel(new RZGame, true, &link, ticks);
        if (index < 0) {
            state.SkipWithError("stockfish did not load");
        } else {
            wrapper.SetEngine(engines.GetEngine(index));
            for (auto _ : state) {
                RzgDatabase database(SString((scratch.path / "MonteCarlo.rzh").c_str()), true,
                                     false);
                link.times.clear();
                MonteCarlo run(kernel, &wrapper);
                run.GetSettings().parallel = static_cast<std::int32_t>(state.range(0));
                run.GetSettings().depth = kDepth;
                run.GetSettings().moves = kMoveLimit;
                run.SetGameLimit(kGames);
                const auto start = std::chrono::steady_clock::now();
                run.Run(&database);
                const double seconds =
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                const int games = run.GetWhiteWins() + run.GetDraws() + run.GetBlackWins();
                const double moves = static_cast<double>(run.GetPliesPlayed());
                state.counters["games"] = games;
                state.counters["moves"] = moves;
                state.counters["moves_per_minute"] = seconds > 0 ? 60.0 * moves / seconds : 0.0;
                state.counters["games_per_minute"] = seconds > 0 ? 60.0 * games / seconds : 0.0;
                if (link.times.size() >= 2 && games > 0) {
                    const double playing =
                        std::chrono::duration<double>(link.times.back() - link.times.front())
                            .count();
                    const double after = static_cast<double>(link.times.size() - 1);
                    state.counters["playing_games_per_minute"] = 60.0 * after / playing;
                    state.counters["playing_moves_per_minute"] =
                        60.0 * after * (moves / games) / playing;
                }
            }
        }
        wrapper.Stop();
        wrapper.SetEngine(nullptr);
    }
    plat::SetUiService(previousUi);
    SetProgramMessageManager(nullptr);
}
BENCHMARK(MonteCarloGames)->Arg(1)->Arg(2)->Iterations(1)->Unit(benchmark::kSecond);

// Reads lines until one starts with the word; empty when the engine stopped answering.
std::string ReadUntil(plat::ChildProcess& engine, const std::string& word) {
    std::string line;
    while (engine.ReadLine(line, kPeerAnswerMs))
        if (line.rfind(word, 0) == 0)
            return line;
    return std::string();
}

// Plays the games on one engine process; answers the moves played (-1 when it failed).
long PlayGames(int games, unsigned seed) {
    static const char* const kFirst[] = {"e2e4", "d2d4", "c2c4", "g1f3",
                                         "e2e3", "d2d3", "b2b3", "g2g3"};
    static const char* const kReplies[] = {"e7e5", "d7d5", "c7c5", "g8f6",
                                           "e7e6", "d7d6", "b7b6", "g7g6"};
    plat::ChildProcess engine;
    if (!engine.Start(kStockfish, {}) || !engine.WriteLine("uci") ||
        ReadUntil(engine, "uciok").empty())
        return -1;
    engine.WriteLine("setoption name Threads value 1\nsetoption name Hash value 8\nisready");
    if (ReadUntil(engine, "readyok").empty())
        return -1;
    std::mt19937 choice(seed);
    const std::string search = "\ngo depth " + std::to_string(kDepth);
    long moves = 0;
    for (int game = 0; game < games; ++game) {
        engine.WriteLine("ucinewgame");
        std::string position = std::string("position startpos moves ") + kFirst[choice() % 8] +
                               " " + kReplies[choice() % 8];
        for (int ply = 0; ply < 2 * kMoveLimit; ++ply) {
            if (!engine.WriteLine(position + search))
                return -1;
            const std::string best = ReadUntil(engine, "bestmove ");
            if (best.empty())
                return -1;
            const std::string move = best.substr(9, best.find(' ', 9) - 9);
            if (move == "(none)")
                break;
            position += " " + move;
            ++moves;
        }
    }
    engine.WriteLine("quit");
    engine.End();
    return moves;
}

void MonteCarloPeer(benchmark::State& state) {
    if (plat::FindProgram(kStockfish, {}).empty()) {
        state.SkipWithError("missing engine /usr/games/stockfish (package stockfish)");
        return;
    }
    const int threads = static_cast<int>(state.range(0));
    for (auto _ : state) {
        std::atomic<long> moves{0};
        std::atomic<bool> failed{false};
        const auto start = std::chrono::steady_clock::now();
        std::vector<std::thread> players;
        for (int i = 0; i < threads; ++i)
            players.emplace_back([&, i] {
                const long played = PlayGames(kGames / threads, static_cast<unsigned>(i + 1));
                if (played < 0)
                    failed = true;
                else
                    moves += played;
            });
        for (std::thread& player : players)
            player.join();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (failed) {
            state.SkipWithError("stockfish stopped answering");
            return;
        }
        state.counters["games"] = kGames;
        state.counters["moves"] = static_cast<double>(moves.load());
        state.counters["games_per_minute"] = 60.0 * kGames / seconds;
        state.counters["moves_per_minute"] = 60.0 * static_cast<double>(moves.load()) / seconds;
    }
}
BENCHMARK(MonteCarloPeer)->Arg(1)->Arg(2)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
