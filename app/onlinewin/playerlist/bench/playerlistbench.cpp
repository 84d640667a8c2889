// The lobby's player list pane refilled with a room of 2,000 players, sorted by each of its
// twelve columns in turn: a list reset of the lobby (event 8) copies the manager's players into
// the pane, sorts them by the column and shows them, keeping the selected player selected, as a
// user in a crowded room sees after entering it. Goal: under 50 ms a refill.
#include "app/online/clientdata.h"
#include "app/online/lobby/tests/lobbytestbed.h"
#include "app/online/lobbybase/lobbyevent.h"
#include "app/online/models/localplayeritem.h"
#include "app/online/models/playeritemlist.h"
#include "app/onlinewin/lobbywin/lobbywin.h"
#include "app/onlinewin/playerlist/currentplayerlistwin.h"
#include "app/onlinewin/playerlist/lobbyplayerlistkernel.h"
#include "app/onlinewin/playerlist/playerlistcontrol.h"
#include "app/onlinewin/playerlist/playerlistitems.h"
#include "framework/window/zwinit.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

constexpr int kPlayers = 2000;

// A room of players of every rank, rating, country, place, connection, state and text.
void FillRoom(LobbyManager& manager) {
    for (int k = 0; k < kPlayers; ++k) {
        ChessClientData client;
        client.userId = 100 + k;
        client.name = SString(("player" + std::to_string((k * 7919) % kPlayers)).c_str());
        client.rankWord = static_cast<std::uint32_t>(k % 11);
        client.stateBits = (k % 5 == 0) ? 0x4u : 0x2u;
        auto player = std::make_unique<PlayerItem>(client);
        player->data.ratings.Set(2, 1000 + (k * 37) % 1800);
        player->data.ratings.Set(1, 1200 + (k * 53) % 1500);
        player->data.geoPosition = {-60.0 + (k % 120), -170.0 + (k % 340), 1 + k % 200};
        player->connection = static_cast<std::uint16_t>((k * 97) & 0xFFFF);
        player->SetText(SString(("note " + std::to_string(k % 13)).c_str()));
        if (k % 17 == 0)
            player->friendMarker = SString("Friend");
        manager.GetPlayerList()->Append(std::move(player));
    }
}

void BM_PlayerListRefillSortedByColumn(benchmark::State& state) {
    const int column = static_cast<int>(state.range(0));
    LobbyTestBed bed;
    ZWInit();
    {
        LobbyWin lobby(nullptr);
        lobby.ChangeOutputSizePixel(Size(900, 600));
        lobby.Show();
        LobbyManager manager(LogonIdentity("tester"), nullptr);
        lobby.SetLobbyManager(&manager);
        FillRoom(manager);
        LobbyPlayerListKernel kernel(&manager);
        CurrentPlayerListWin pane(&lobby, kernel, SString("Players"));
        pane.SetPosSizePixel(Point(0, 0), Size(900, 600));
        pane.Show();
        PlayerListControl& list = pane.GetListControl();
        list.SetSortColumn(column);
        list.Select(kPlayers / 2, true);
        for (auto _ : state) {
            LobbyEvent listed(LobbyEvent::kPlayersListed, manager.GetOwnId());
            manager.Broadcast(listed);
            benchmark::DoNotOptimize(list.GetSelectedUserId());
        }
        state.counters["rows"] = pane.GetItems().GetItemCount();
    }
    ZWExit();
}

BENCHMARK(BM_PlayerListRefillSortedByColumn)
    ->DenseRange(0, PlayerItemList::kColumns - 1)
    ->ArgName("column")
    ->Unit(benchmark::kMillisecond);

} // namespace
