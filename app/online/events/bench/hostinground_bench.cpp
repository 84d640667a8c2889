// The director's round start of a 64-player Swiss: the assistant starts all 32 games of the
// round (presence of both players in the room, the start data with its clock, one request to
// the server each) on a lobby that keeps what it sends, without the round start's pumping
// waits (one second after the announcement and 100 ms after each board, which let the lobby
// breathe and are no work). Beside it the event model's pairing of the same field's round.
// Both report the time of one round (counter ms_per_round); the goal is under 500 ms.
#include "app/core/numbers/randomgenerator.h"
#include "app/online/events/hostingassistant.h"
#include "app/online/events/servertournament.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobby/tests/lobbytestbed.h"
#include "app/online/models/localplayeritem.h"
#include "app/online/models/playeritem.h"
#include "app/online/models/playeritemlist.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

namespace {

constexpr int kFieldSize = 64;

class CountingLobby : public LobbyManager {
public:
    using LobbyManager::LobbyManager;
    int Send(const SocketsMessage&, std::int32_t) override {
        ++sent;
        return 1;
    }
    int sent = 0;
};

struct HostedSwiss {
    HostedSwiss() {
        TournamentAssistant::SetMaker([](LobbyManager& lobby) {
            return std::make_unique<HostingAssistant>(lobby, HostingAssistant::Dialogs());
        });
        lobby = std::make_unique<CountingLobby>(LogonIdentity("Director"), nullptr);
        lobby->GetLocalPlayer()->userId = 500;
        assistant = static_cast<HostingAssistant*>(lobby->GetTournamentAssistant());
        assistant->CreateTournament();
        tournament = assistant->GetTournament();
        tournament->SetRandom(&random);
        tournament->kind = KindSwiss;
        tournament->roundCount = 7;
        for (int i = 0; i < kFieldSize; ++i) {
            const std::string name = "player" + std::to_string(i + 1);
            tournament->GetPlayers().FindOrAdd(SString(name.c_str()), 2400 - i, 0);
            lobby->GetPlayerList()->Append(
                std::make_unique<PlayerItem>(7001 + i, SString(name.c_str())));
        }
        tournament->Start();
        tournament->PairSwissRound();
    }
    ~HostedSwiss() {
        lobby.reset();
        TournamentAssistant::SetMaker(nullptr);
    }
    LobbyTestBed bed;
    RandomGenerator random{2026};
    std::unique_ptr<CountingLobby> lobby;
    HostingAssistant* assistant = nullptr;
    ServerTournament* tournament = nullptr;
};

void BM_HostedSwissRoundStart(benchmark::State& state) {
    HostedSwiss hosted;
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (std::int32_t board = 0; board < hosted.tournament->GetPairingCount(0); ++board)
            hosted.assistant->StartTournamentGame(0, board);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["games_started"] = benchmark::Counter(static_cast<double>(hosted.lobby->sent) /
                                                         static_cast<double>(state.iterations()));
    state.counters["ms_per_round"] =
        benchmark::Counter(1000.0 * seconds / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_HostedSwissRoundStart)->Unit(benchmark::kMillisecond);

// The peer figure: pairing the same field's first round.
void BM_HostedSwissPairing(benchmark::State& state) {
    HostedSwiss hosted;
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        hosted.tournament->PairSwissRound();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["ms_per_round"] =
        benchmark::Counter(1000.0 * seconds / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_HostedSwissPairing)->Unit(benchmark::kMillisecond);

} // namespace
