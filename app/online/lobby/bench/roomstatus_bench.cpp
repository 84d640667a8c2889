// The room's status records: 10,000 player-status messages (state, text, rating and connection
// updates) dispatched by the lobby manager into a room of 2,000 listed players, whose list is
// then sorted by each of its twelve columns, beside the dispatch of the same messages with no
// player listed, in the same run.
#include "app/core/data/databuffer.h"
#include "app/online/lobby/bench/scratchfolder.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/models/playeritemlist.h"
#include "app/online/playerstatusrecord.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kPlayers = 2000;
constexpr int kRecords = 10000;

void FillRoom(PlayerItemList& list) {
    list.Reset();
    for (int k = 0; k < kPlayers; ++k) {
        auto player = std::make_unique<PlayerItem>(
            1000 + k, SString(("player" + std::to_string((k * 7919) % kPlayers)).c_str()));
        player->data.ratings.Set(2, 1200 + (k * 37) % 1500);
        player->data.geoPosition = {40.0 + k % 20, -5.0 + k % 30, 1 + k % 200};
        player->state = 0x400;
        player->connection = static_cast<std::uint16_t>((k % 40) << 8 | (k % 200));
        player->SetText(SString(("text " + std::to_string(k % 97)).c_str()));
        list.Append(std::move(player));
    }
}

// Status messages of every kind the room receives: state, text, rating, connection.
std::vector<SocketsMessage> MakeRecords() {
    std::vector<SocketsMessage> messages;
    messages.reserve(kRecords);
    for (int k = 0; k < kRecords; ++k) {
        PlayerStatusRecord record;
        record.userId = 1000 + (k * 13) % kPlayers;
        record.mask = PlayerStatusRecord::kHasStatusValue;
        record.statusValue = static_cast<std::uint16_t>(k & 0x3FFF);
        if (k % 2 == 0) {
            record.mask |= PlayerStatusRecord::kHasState;
            record.stateBits = k % 4 == 0 ? 0x4 : 0x400;
        }
        if (k % 5 == 0) {
            record.mask |= PlayerStatusRecord::kHasText;
            record.text = "away for a moment";
        }
        if (k % 3 == 0) {
            record.mask |= PlayerStatusRecord::kHasKind;
            record.updateKind = PlayerStatusRecord::kRatingUpdate;
            record.updateValue = (2 << 16) | (1500 + k % 500);
        }
        SocketsMessage message(103, 1, k + 1);
        record.Write(message.GetStream());
        messages.push_back(std::move(message));
    }
    return messages;
}

// Queues the messages while the runner holds them, then lets the next one dispatch them all.
void Dispatch(LobbyManager& manager, const std::vector<SocketsMessage>& messages) {
    static const SocketsMessage last(800, 1, 0);
    manager.SetHold(true);
    for (const SocketsMessage& message : messages)
        manager.RunReceiveQueue(message);
    manager.SetHold(false);
    manager.RunReceiveQueue(last);
}

void BM_RoomStatusRecordsIntoThePlayerListAndEverySort(benchmark::State& state) {
    const ScratchWorkingFolder folder;
    const std::vector<SocketsMessage> messages = MakeRecords();
    LobbyManager manager(LogonIdentity("bench"), nullptr);
    PlayerItemList& players = *manager.GetPlayerList();
    for (auto _ : state) {
        state.PauseTiming();
        FillRoom(players);
        state.ResumeTiming();
        Dispatch(manager, messages);
        for (int column = 0; column < PlayerItemList::kColumns; ++column)
            players.Sort(column, PlayerItemList::StartsDescending(column));
        benchmark::DoNotOptimize(players.GetItem(0));
    }
    if (manager.GetDamagedCount() != 0)
        state.SkipWithError("a payload of the run could not be read");
}
BENCHMARK(BM_RoomStatusRecordsIntoThePlayerListAndEverySort)->Unit(benchmark::kMillisecond);

void BM_RoomStatusRecordsWithoutPlayers(benchmark::State& state) {
    const ScratchWorkingFolder folder;
    const std::vector<SocketsMessage> messages = MakeRecords();
    LobbyManager manager(LogonIdentity("bench"), nullptr);
    for (auto _ : state) {
        Dispatch(manager, messages);
        benchmark::DoNotOptimize(manager.GetHandled().size());
    }
    if (manager.GetDamagedCount() != 0)
        state.SkipWithError("a payload of the run could not be read");
}
BENCHMARK(BM_RoomStatusRecordsWithoutPlayers)->Unit(benchmark::kMillisecond);

} // namespace
