// The lobby manager's receive runner: 1,000 lobby messages (chat lines, status records, user
// lists) queued while the runner holds them, then dispatched in order by the next message and
// read by their handlers, beside reading the same 1,000 payloads bare with DataBuffer and the
// same record readers in the same run.
#include "app/core/data/databuffer.h"
#include "app/online/chatstreamdata.h"
#include "app/online/lobby/bench/scratchfolder.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/playerstatusrecord.h"
#include "app/online/userlistsrecord.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int kMessages = 1000;
// Chat lines, one status record, status records, and the three user lists, in turn (the room
// helper takes 155 before the dispatch table).
constexpr std::uint16_t kTypes[] = {900, 103, 104, 147, 151, 155};

PlayerStatusRecord Status(std::int32_t userId) {
    PlayerStatusRecord record(0x8);
    record.userId = userId;
    return record;
}

void WritePayload(std::uint16_t type, std::int32_t number, DataBuffer& payload) {
    switch (type) {
    case 103:
        Status(5000 + number).Write(payload);
        break;
    case 104: {
        PlayerStatusList list;
        for (int k = 0; k < 2; ++k)
            list.records.push_back(std::make_unique<PlayerStatusRecord>(Status(5000 + k)));
        list.Write(payload);
        break;
    }
    default: {
        UserListsRecord lists;
        for (int k = 0; k < 3; ++k)
            lists.listA.Append(5000 + k);
        lists.listText = "user names";
        lists.Write(payload);
        break;
    }
    }
}

std::vector<SocketsMessage> MakeMessages() {
    std::vector<SocketsMessage> messages;
    messages.reserve(kMessages);
    for (int k = 0; k < kMessages; ++k) {
        const std::uint16_t type = kTypes[k % std::size(kTypes)];
        if (type == 900) {
            MessageDraft draft;
            ClientChatData("line of the chat", 1, k + 1).ToMessage(draft);
            messages.emplace_back(draft);
            continue;
        }
        SocketsMessage message(type, 1, k + 1);
        WritePayload(type, k, message.GetStream());
        messages.push_back(std::move(message));
    }
    return messages;
}

// Reads the payload with its record's reader; answers a value of it so nothing is left out.
std::int32_t ReadPayload(std::uint16_t type, DataBuffer& payload) {
    switch (type) {
    case 900: {
        ClientChatData line(payload, 1, 0);
        return line.weight;
    }
    case 103: {
        PlayerStatusRecord record;
        record.FromMessage(payload);
        return record.userId;
    }
    case 104: {
        PlayerStatusList list;
        list.FromMessage(payload);
        return static_cast<std::int32_t>(list.records.size());
    }
    default: {
        UserListsRecord lists;
        lists.FromMessage(payload);
        return lists.listA.GetCount();
    }
    }
}

void BM_LobbyDispatchQueuedMessages(benchmark::State& state) {
    const ScratchWorkingFolder folder;
    const std::vector<SocketsMessage> messages = MakeMessages();
    LobbyManager manager(LogonIdentity("bench"), nullptr);
    const SocketsMessage last(800, 1, 0);
    for (auto _ : state) {
        manager.SetHold(true);
        for (const SocketsMessage& message : messages)
            manager.RunReceiveQueue(message);
        manager.SetHold(false);
        manager.RunReceiveQueue(last);
        benchmark::DoNotOptimize(manager.GetHandled().size());
    }
    if (manager.GetDamagedCount() != 0)
        state.SkipWithError("a payload of the run could not be read");
    state.SetItemsProcessed(state.iterations() * kMessages);
}
BENCHMARK(BM_LobbyDispatchQueuedMessages)->Unit(benchmark::kMillisecond);

void BM_DataBufferReadLobbyPayloads(benchmark::State& state) {
    std::vector<SocketsMessage> messages = MakeMessages();
    for (auto _ : state) {
        std::int32_t sum = 0;
        for (SocketsMessage& message : messages) {
            DataBuffer reader(message.GetStream());
            reader.Rewind();
            sum += ReadPayload(message.type, reader);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kMessages);
}
BENCHMARK(BM_DataBufferReadLobbyPayloads)->Unit(benchmark::kMillisecond);

} // namespace
