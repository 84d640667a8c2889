// A relay file of 200 games rewritten 50 times, its last game two plies longer each time: each
// state goes through the transmission list (a pass over the local file, the delivery as a PGN
// collection) and the chairman's transmission into moves on his board. Beside it Debian's
// pgn-extract reads the same file (the whole file parsed, nothing written).
#include "app/chess/rzgame.h"
#include "app/game/clock/clockticksource.h"
#include "app/game/follow/transmissionlist.h"
#include "app/game/kernel/gamekernelwinlink.h"
#include "app/online/models/sessiongamekernel.h"
#include "app/online/models/watchsession.h"
#include "app/playwindow/watchwin/serverpgntransmission.h"
#include "common/testing/pumpmessages.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

constexpr int kGames = 200;
constexpr int kStates = 50;
// Games 1 to 199 add round % 30 to this, so they hold 20 to 49 plies and stay the same from state
// to state.
constexpr int kFirstPlies = 20;

// Knights out and back for the plies, as one PGN game of the round.
std::string Game(int round, int plies) {
    // Four plies bring both knights home, so the cycle can repeat for any length and stay legal.
    // Ply 5 takes moves[0][1], again Nf6.
    static const char* const moves[4][2] = {{"Nf3", "Nf6"}, {"Ng1", "Ng8"}};
    std::string text = "[Event \"Relay\"]\n[Site \"Loopback\"]\n[Round \"" + std::to_string(round) +
                       "\"]\n[White \"Player" + std::to_string(round) + "\"]\n[Black \"Opponent" +
                       std::to_string(round) + "\"]\n[Result \"*\"]\n\n";
    for (int ply = 0; ply < plies; ++ply) {
        if (ply % 2 == 0)
            text += std::to_string(ply / 2 + 1) + ". ";
        text += moves[(ply / 2) % 2][ply % 2];
        text += ply % 10 == 9 ? "\n" : " ";
    }
    return text + "*\n\n";
}

std::string RelayFile(int state) {
    std::string text;
    for (int round = 1; round < kGames; ++round)
        text += Game(round, kFirstPlies + round % 30);
    // Only the last game depends on the state: state 0 gives it 20 plies, state 50 gives it 120.
    return text + Game(kGames, kFirstPlies + 2 * state);
}

std::filesystem::path RelayPath() {
    // The process id keeps runs side by side apart. Both benchmarks use this one path, so each
    // writes the file before reading and removes it afterwards.
    return std::filesystem::temp_directory_path() /
           ("ardenix-relay-bench-" + std::to_string(getpid()) + ".pgn");
}

class BenchWinLink : public GameSessionWinLink {
public:
    void SetDisplayFlags(std::uint32_t value) override { flags = value; }
    std::uint32_t GetDisplayFlags() const override { return flags; }
    SessionGameKernel* GetKernel() const override { return kernel; }
    // Filled in after construction, because the kernel needs the session, which already owns this
    // link.
    SessionGameKernel* kernel = nullptr;
    std::uint32_t flags = 0;
};

void BM_RelayStateIntoMoves(benchmark::State& state) {
    const std::filesystem::path file = RelayPath();
    std::ofstream(file, std::ios::binary | std::ios::trunc) << RelayFile(0);
    CreateTransmissionList(3600000, TransmissionIntervals{0, 0, 0});
    RZStartGameData start;
    start.sessionId = 3901;
    WatchSession session(nullptr, start, true);
    auto owned = std::make_unique<BenchWinLink>();
    BenchWinLink* link = owned.get();
    session.SetWinLink(std::move(owned));
    GameKernelWinLink kernelLink;
    ManualClockTickSource ticks;
    SessionGameKernel kernel(new RZGame, true, &kernelLink, ticks, &session);
    link->kernel = &kernel;
    kernel.SetSessionControl(true);
    {
        // The transmission refers to the session and the kernel; its block ends it before the link
        // and the list are taken down.
        ServerPgnTransmission transmission(session, kernel, SString(file.c_str()), -1);
        // Waits for the first moves of state 0, so that taking over the game is not part of the
        // measured time.
        ardenix_testing::PumpUntil([&] { return kernel.GetGame().body.mainLine.GetCount() > 0; });
        int written = 0;
        for (auto _ : state) {
            state.PauseTiming();
            // State 0 is on the board already; the timed states are 1 to 50, each two plies longer
            // than the one before.
            ++written;
            // The temporary stream closes at the end of the statement, so the poll finds a
            // completely written file.
            std::ofstream(file, std::ios::binary | std::ios::trunc) << RelayFile(written);
            state.ResumeTiming();
            GetTransmissionList()->PollSources();
            ardenix_testing::PumpUntil([] { return true; }, 0);
        }
        state.counters["plies"] = static_cast<double>(kernel.GetGame().body.mainLine.GetCount());
    }
    // Drops the link while the kernel it points to still exists.
    session.SetWinLink(nullptr);
    DeleteTransmissionList();
    std::filesystem::remove(file);
}
// The count is fixed because every iteration lengthens the file; a count chosen by the library
// would change the work measured.
BENCHMARK(BM_RelayStateIntoMoves)->Unit(benchmark::kMillisecond)->Iterations(kStates);

void BM_PgnExtractReadsTheRelayFile(benchmark::State& state) {
    const std::filesystem::path file = RelayPath();
    std::ofstream(file, std::ios::binary | std::ios::trunc) << RelayFile(kStates);
    // Debian installs it among the games.
    const std::string command =
        "PATH=/usr/games:$PATH pgn-extract -s -o /dev/null '" + file.string() + "'";
    // The time includes starting the shell and the program, not just the parsing.
    for (auto _ : state)
        if (std::system(command.c_str()) != 0)
            state.SkipWithError("install the package pgn-extract");
    std::filesystem::remove(file);
}
BENCHMARK(BM_PgnExtractReadsTheRelayFile)->Unit(benchmark::kMillisecond)->Iterations(kStates);

} // namespace
