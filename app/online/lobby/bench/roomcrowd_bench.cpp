// A crowded room from the loopback server: the server sends the room's client list of 2,000
// players, 10,000 status records of them and 1,000 challenge changes (new, updated, withdrawn);
// the messages are taken as they arrived on the real connection, then every run enters the room
// afresh and dispatches them all, queued, in order. Beside it, in the same run, the lobby's
// dispatch of 1,000 queued lobby messages (BM_LobbyDispatchQueuedMessages) gives the figure per
// message to compare with.
#include "app/core/texts/messagecatalog.h"
#include "app/online/connection/tests/lobbyserver.h"
#include "app/online/lobby/bench/scratchfolder.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/models/playeritemlist.h"
#include "common/testing/pumpmessages.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int kCrowd = 2000;
constexpr int kStatusRecords = 10000;
constexpr int kChallengeChanges = 1000;
constexpr std::size_t kCrowdMessages = 1 + kStatusRecords + kChallengeChanges;

// Keeps a copy of every room message it dispatches.
class TakingManager : public LobbyManager {
public:
    using LobbyManager::LobbyManager;
    bool Dispatch(SocketsMessage& message) override {
        if (message.Type() == MessageType::RoomClientList ||
            message.Type() == MessageType::StatusRecord ||
            (message.Type() == MessageType::UserData && message.Routed() == RoutedType::Challenge))
            taken.push_back(message);
        return LobbyManager::Dispatch(message);
    }
    std::vector<SocketsMessage> taken;
};

// The crowd's messages as the server sent them; empty when the server could not be reached.
const std::vector<SocketsMessage>& CrowdMessages() {
    static const std::vector<SocketsMessage> messages = [] {
        const ScratchWorkingFolder folder;
        LobbyServer server;
        std::vector<SocketsMessage> taken;
        if (!server.Start({"--user", "bench:secret", "--then", "crowd:2000,10000,1000"}, true))
            return taken;
        TakingManager manager(LogonIdentity("bench", "secret", SString()), nullptr);
        manager.SetTrustFile(LobbyServer::Trust().caFile.c_str());
        manager.SetServerList({{"localhost", server.Port(), 20}});
        manager.ConnectCurrentServer();
        ardenix_testing::PumpUntil([&] { return manager.taken.size() >= kCrowdMessages; });
        manager.DropConnection();
        taken = std::move(manager.taken);
        return taken;
    }();
    return messages;
}

void BM_RoomCrowdFromTheLoopbackServer(benchmark::State& state) {
    const std::vector<SocketsMessage>& messages = CrowdMessages();
    if (messages.size() < kCrowdMessages) {
        state.SkipWithError("the loopback server's crowd did not arrive");
        return;
    }
    const ScratchWorkingFolder folder;
    // The catalogs of a running program, for the lines the challenges show.
    ProgramMessageManager catalogs{0};
    SetProgramMessageManager(&catalogs);
    const SocketsMessage last(800, 1, 0);
    std::int32_t players = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto manager = std::make_unique<LobbyManager>(LogonIdentity("bench"), nullptr);
        state.ResumeTiming();
        manager->SetHold(true);
        for (const SocketsMessage& message : messages)
            manager->RunReceiveQueue(message);
        manager->SetHold(false);
        manager->RunReceiveQueue(last);
        players = manager->GetPlayerList()->GetCount();
        benchmark::DoNotOptimize(manager->GetChallengeList()->GetCount());
        state.PauseTiming();
        if (manager->GetDamagedCount() != 0)
            state.SkipWithError("a message of the crowd could not be read");
        manager.reset();
        state.ResumeTiming();
    }
    SetProgramMessageManager(nullptr);
    if (players < kCrowd)
        state.SkipWithError("the room was not entered");
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(messages.size()));
}
BENCHMARK(BM_RoomCrowdFromTheLoopbackServer)->Unit(benchmark::kMillisecond);

} // namespace
