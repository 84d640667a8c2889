// The lobby manager's receive runner: 1,000 lobby messages (chat lines, status records, user
// lists) queued while the runner holds them, then dispatched in order by the next message,
// beside reading the same 1,000 payloads bare with DataBuffer in the same run.
#include "app/core/data/databuffer.h"
#include "app/online/lobby/lobbymanager.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int kMessages = 1000;
// Chat lines, one status record, status records, and the three user lists, in turn.
constexpr std::uint16_t kTypes[] = {900, 103, 104, 147, 151, 155};

void WritePayload(std::uint16_t type, std::int32_t number, DataBuffer& payload) {
    switch (type) {
    case 900:
        payload.WriteString("line of the chat");
        payload.WriteShort(400);
        payload.WriteShort(10);
        break;
    case 103:
        payload.WriteInt(0x1);
        payload.WriteInt(0x8);
        payload.WriteInt(5000 + number);
        break;
    case 104:
        payload.WriteInt(2);
        for (int k = 0; k < 2; ++k) {
            payload.WriteInt(0x1);
            payload.WriteInt(0x8);
            payload.WriteInt(5000 + k);
        }
        break;
    default:
        payload.WriteInt(3);
        for (int k = 0; k < 3; ++k)
            payload.WriteString("user name");
        break;
    }
}

std::vector<SocketsMessage> MakeMessages() {
    std::vector<SocketsMessage> messages;
    messages.reserve(kMessages);
    for (int k = 0; k < kMessages; ++k) {
        const std::uint16_t type = kTypes[k % std::size(kTypes)];
        SocketsMessage message(type, 1, k + 1);
        WritePayload(type, k, message.GetStream());
        messages.push_back(message);
    }
    return messages;
}

// Reads a payload field by field as its record's reader will.
std::int32_t ReadPayload(std::uint16_t type, DataBuffer& payload) {
    SString text;
    std::int32_t sum = 0;
    switch (type) {
    case 900:
        payload.ReadString(text, 4096);
        sum += payload.ReadShort();
        sum += payload.ReadShort();
        break;
    case 103:
        for (int k = 0; k < 3; ++k)
            sum += payload.ReadInt();
        break;
    case 104: {
        const std::int32_t count = payload.ReadInt();
        for (int k = 0; k < count * 3; ++k)
            sum += payload.ReadInt();
        break;
    }
    default: {
        const std::int32_t count = payload.ReadInt();
        for (int k = 0; k < count; ++k)
            payload.ReadString(text, 65);
        sum += count;
        break;
    }
    }
    return sum;
}

void BM_LobbyDispatchQueuedMessages(benchmark::State& state) {
    const std::vector<SocketsMessage> messages = MakeMessages();
    LobbyManager manager(LogonIdentity("bench"), nullptr);
    std::int32_t sum = 0;
    // The handlers hand the payload on; the sink reads it as the record readers will.
    manager.payloadSink = [&](const HandledMessage&, SocketsMessage& message) {
        sum += ReadPayload(message.type, message.GetReadStream());
    };
    const SocketsMessage last(800, 1, 0);
    for (auto _ : state) {
        manager.SetHold(true);
        for (const SocketsMessage& message : messages)
            manager.RunReceiveQueue(message);
        manager.SetHold(false);
        manager.RunReceiveQueue(last);
        benchmark::DoNotOptimize(sum);
    }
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
