// The lobby opened on the loopback server in a crowded room: the server sends the room of 2,000
// players, 300 challenge changes and the game list of 500 games; a run makes the lobby window
// with its manager and every pane, logs on, takes in the room and lays out and paints every
// pane. Goal: logged on and painted under 1 s. Beside it, in the same run, the player list's
// refill (BM_PlayerListRefillSortedByColumn) of the same 2,000 players.
#include "app/core/window/asynccaller.h"
#include "app/online/connection/tests/lobbyserver.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobby/tests/lobbytestbed.h"
#include "app/online/models/challengeitemlist.h"
#include "app/online/models/playeritemlist.h"
#include "app/onlinewin/lobbywin/lobbywin.h"
#include "app/onlinewin/playerlist/currentplayerlistwin.h"
#include "app/onlinewin/playerlist/lobbyplayerlistkernel.h"
#include "app/panegrid/grid/tests/gridtesthelpers.h"
#include "common/testing/pumpmessages.h"
#include "framework/window/zwinit.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kCrowd = 2000;
constexpr int kGames = 500;

// The kernel of a player list pane, made before the pane.
struct PlayerListKernelHolder {
    explicit PlayerListKernelHolder(LobbyManager* manager) : kernel(manager) {}
    LobbyPlayerListKernel kernel;
};

// The player list pane of the lobby window over its manager's players.
class PlayerListPane : private PlayerListKernelHolder, public CurrentPlayerListWin {
public:
    PlayerListPane(LobbyWin& lobby, const SString& title)
        : PlayerListKernelHolder(lobby.GetLobbyManager()),
          CurrentPlayerListWin(&lobby, kernel, title) {}
};

// Dispatches every message queued: the layout's and the paints' own.
void DispatchQueued() {
    plat::MSG msg;
    while (plat::PeekMessage(&msg, nullptr, 0, 0, plat::PM_REMOVE))
        plat::DispatchMessage(&msg);
}

void BM_LobbyOpenedInACrowdedRoom(benchmark::State& state) {
    LobbyTestBed bed;
    GridTestApp app;
    ZWInit();
    {
        AsyncCaller caller;
        LobbyPaneFactory::SetMaker(LobbyPaneKind::PlayerList,
                                   [](LobbyWin& lobby, const SString& title) {
                                       return std::make_unique<PlayerListPane>(lobby, title);
                                   });
        Window host(static_cast<CWnd*>(nullptr), 0, WinKindTool);
        host.ChangeOutputSizePixel(Size(1280, 900));
        host.Show();
        std::size_t players = 0;
        for (auto _ : state) {
            state.PauseTiming();
            LobbyServer server;
            if (!server.Start({"--user", "bench:secret", "--then",
                               "crowd:" + std::to_string(kCrowd) + ",0,300", "--then",
                               "crowd-games:" + std::to_string(kGames)},
                              true)) {
                state.SkipWithError("the loopback server did not start");
                break;
            }
            state.ResumeTiming();
            auto lobby = std::make_unique<LobbyWin>(&host);
            lobby->CreateLobbyManager(LogonIdentity("bench", "secret", SString()));
            LobbyManager& manager = *lobby->GetLobbyManager();
            manager.SetTrustFile(LobbyServer::Trust().caFile.c_str());
            manager.SetServerList({{"localhost", server.Port(), 20}});
            lobby->InitPanes();
            lobby->SetPosSizePixel(Point(0, 0), Size(1280, 900));
            lobby->ApplyLayout();
            lobby->Show();
            manager.ConnectCurrentServer();
            const bool arrived = ardenix_testing::PumpUntil([&] {
                return manager.IsLoggedOn() && manager.GetPlayerList()->GetCount() > kCrowd &&
                       manager.GetGameList()->items.size() >= static_cast<std::size_t>(kGames);
            });
            lobby->Invalidate();
            DispatchQueued();
            plat::UpdateWindow(lobby->GetHWND());
            players = static_cast<std::size_t>(manager.GetPlayerList()->GetCount());
            state.PauseTiming();
            if (!arrived)
                state.SkipWithError("the crowded room did not arrive");
            manager.DropConnection();
            lobby.reset();
            state.ResumeTiming();
            if (!arrived)
                break;
        }
        state.counters["players"] = static_cast<double>(players);
        LobbyPaneFactory::SetMaker(LobbyPaneKind::PlayerList, {});
    }
    ZWExit();
}

BENCHMARK(BM_LobbyOpenedInACrowdedRoom)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
