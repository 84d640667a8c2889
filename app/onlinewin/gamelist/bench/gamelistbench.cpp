// The lobby's game list read from a server message of 5,000 games and the game list pane
// refilled, sorted by each of its twelve columns in turn: the game list message (routed 16)
// replaces the lobby's games, and the pane copies them, sorts them by the column and shows
// them keeping the selected game selected, as a user sees after the server sent a crowded
// room's list. Goal: under 100 ms a read and refill, and per row within twice the player list
// pane's refill (playerlistbench) measured in the same run.
#include "app/online/connection/socketsmessage.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobby/lobbyroommodel.h"
#include "app/online/lobby/tests/lobbytestbed.h"
#include "app/onlinewin/gamelist/currentgamelistwin.h"
#include "app/onlinewin/gamelist/gamelistcontrol.h"
#include "app/onlinewin/gamelist/gamelistitems.h"
#include "app/onlinewin/lobbywin/lobbywin.h"
#include "framework/window/zwinit.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int kGames = 5000;

// A game list message of games of every kind, rating, clock, event, round and start.
UserDataMessage GameListMessage() {
    UserDataMessage message(GameItemList::kListSubType);
    DataBuffer& payload = message.GetStream();
    payload.WriteInt(kGames);
    for (int k = 0; k < kGames; ++k) {
        ClientGameItem game(10000 + k);
        game.name = SString(("white" + std::to_string((k * 7919) % kGames)).c_str());
        game.secondName = SString(("black" + std::to_string((k * 104729) % kGames)).c_str());
        game.gameWord = static_cast<std::uint16_t>((k % 3 == 0 ? 0x2 : 0x1) | (0x40 << (k % 3)));
        game.gameFlags = k % 4 == 0 ? 0x2 : 0x0;
        game.whiteId = 100 + k;
        game.blackId = 20000 + k;
        game.whiteRating = static_cast<std::uint16_t>(1000 + (k * 37) % 1800);
        game.blackRating = static_cast<std::uint16_t>(1100 + (k * 53) % 1700);
        game.clock = ClockParams(1 + k % 30, k % 5, 0);
        game.eventText = SString(("Arena " + std::to_string(k % 17)).c_str());
        game.roundNumber = static_cast<std::uint8_t>(k % 9);
        game.subNumber = static_cast<std::uint8_t>(k % 3);
        game.ecoWord = static_cast<std::uint16_t>((k % 500 + 1) * 128);
        game.viewerCount = (k * 13) % 200;
        game.result = k % 5 - 1;
        game.startTime = static_cast<std::uint32_t>(1797426300 + k * 37);
        game.Write(payload);
    }
    return message;
}

void BM_GameListReadAndRefillSortedByColumn(benchmark::State& state) {
    const int column = static_cast<int>(state.range(0));
    LobbyTestBed bed;
    ZWInit();
    {
        LobbyWin lobby(nullptr);
        lobby.ChangeOutputSizePixel(Size(900, 600));
        lobby.Show();
        LobbyManager manager(LogonIdentity("tester"), nullptr);
        lobby.SetLobbyManager(&manager);
        UserDataMessage message = GameListMessage();
        manager.GetGameList()->ReadFromMessage(message);
        CurrentGameListWin pane(&lobby, SString("Games"));
        pane.SetPosSizePixel(Point(0, 0), Size(900, 600));
        pane.Show();
        GameListControl& list = pane.GetListControl();
        list.SetSortColumn(column);
        pane.Refresh();
        list.Select(kGames / 2, true);
        for (auto _ : state) {
            manager.GetGameList()->ReadFromMessage(message);
            pane.Refresh();
            benchmark::DoNotOptimize(list.GetSelection().size());
        }
        state.counters["rows"] = pane.GetItems().GetItemCount();
        state.counters["per_row"] = benchmark::Counter(
            static_cast<double>(kGames),
            benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    }
    ZWExit();
}

BENCHMARK(BM_GameListReadAndRefillSortedByColumn)
    ->DenseRange(0, GameItemList::kColumns - 1)
    ->ArgName("column")
    ->Unit(benchmark::kMillisecond);

} // namespace
