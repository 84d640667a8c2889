// 10,000 received chat lines through the lobby manager's dispatch into the chat assistant (foes,
// cleaning with every switch on, the minimum rank, publishing as lobby event 17, automatic
// answers), once more without the bad-word filter, beside the same lines dispatched by a manager
// whose chat handler only reads them, in the same run.
#include "app/core/events/appeventbus.h"
#include "app/core/events/inquirylist.h"
#include "app/online/chat/chatassistant.h"
#include "app/online/chat/chatchannelkernel.h"
#include "app/online/chat/chatsettings.h"
#include "app/online/chatstreamdata.h"
#include "app/online/clientdata.h"
#include "app/online/lobby/lobbymanager.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kLines = 10000;

// Every switch of the chat on, the bad-word filter as asked.
class SwitchModel : public GameServerParams::SettingsModel {
public:
    explicit SwitchModel(bool wordFilter) : wordFilter_(wordFilter) {}
    bool FileExists() const override { return false; }
    void Load() override {}
    void Save() override {}
    void ResetToDefaults() override {}
    std::int32_t GetInt(const char* name) const override {
        return std::string(name) == ChatSettings::kFilterBad ? wordFilter_ : 1;
    }
    void SetInt(const char*, std::int32_t) override {}
    void SetBool(const char*, bool) override {}

private:
    bool wordFilter_;
};

// Sends nowhere: the automatic answers cost their packing, not a connection.
class SilentManager : public LobbyManager {
public:
    using LobbyManager::LobbyManager;
    int Send(const SocketsMessage&, std::int32_t = 0) override { return 1; }
};

// The dispatch without the chat: the line is read and dropped.
class ReadOnlyManager : public SilentManager {
public:
    using SilentManager::SilentManager;
    void HandleChat(SocketsMessage& message) override {
        ClientChatData line;
        benchmark::DoNotOptimize(line.Read(message.GetReadStream()));
    }
};

const char* const kTexts[] = {
    "good game, well played :-)",
    "has anyone seen the final of the championship? [EMO_HAPPY]",
    "download setup.exe from my page",
    "ping",
    "a longer line of the chat that talks about the opening of the last game and its ideas",
    "gg ;)",
};

std::vector<SocketsMessage> MakeLines() {
    std::vector<SocketsMessage> lines;
    lines.reserve(kLines);
    for (int k = 0; k < kLines; ++k) {
        // Writers 21 to 30 of the room, every fifth line a room line, every seventh a channel's.
        ClientChatData line(kTexts[k % std::size(kTexts)], 21 + k % 10, 0);
        if (k % 5 == 0)
            line.SetKind(0x2000);
        else if (k % 7 == 0)
            line.SetKind(0x8000);
        line.contextId = 50;
        MessageDraft draft;
        line.ToMessage(draft);
        lines.emplace_back(draft);
    }
    return lines;
}

void AddPlayers(LobbyManager& manager) {
    for (std::int32_t id = 21; id <= 30; ++id) {
        auto player = std::make_unique<PlayerItem>(id, ("Player" + std::to_string(id)).c_str());
        ChessClientData client;
        client.userId = id;
        client.name = player->GetName();
        client.rankWord = static_cast<std::uint32_t>(id % 10);
        player->UpdateFromClientData(client);
        manager.GetPlayerList()->Append(std::move(player));
    }
    manager.GetFriendsFoes().AddFoe("player29");
}

template <class Manager> void RunLines(benchmark::State& state, bool wordFilter) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("ardenix-chat-bench-" + std::to_string(getpid()));
    ChatAssistant::SetDataFolder(folder);
    // The manager keeps its friends, foes and names in the current folder: the temporary one.
    std::filesystem::create_directories(folder);
    const std::filesystem::path previousFolder = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    AppEventBus bus;
    InquiryList inquiries;
    GameServerParams params;
    params.SetChatRankLimit(3);
    params.SetRankLimitReply("Please come back with a higher rank");
    SwitchModel model(wordFilter);
    ChatSettings::Bind(&params, &model);
    std::vector<SocketsMessage> lines = MakeLines();
    {
        Manager manager(LogonIdentity("bench"), nullptr);
        AddPlayers(manager);
        ChatChannelKernel channels(manager.GetChatHost());
        for (auto _ : state)
            for (SocketsMessage& line : lines)
                manager.Dispatch(line);
        if (manager.GetDamagedCount() != 0)
            state.SkipWithError("a line of the run could not be read");
        manager.GetFriendsFoes().RemoveFoe("player29");
    }
    ChatSettings::Bind(nullptr, nullptr);
    ChatAssistant::SetDataFolder({});
    std::filesystem::current_path(previousFolder);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    state.SetItemsProcessed(state.iterations() * kLines);
}

void BM_ChatLinesThroughTheAssistant(benchmark::State& state) {
    RunLines<SilentManager>(state, true);
}
BENCHMARK(BM_ChatLinesThroughTheAssistant)->Unit(benchmark::kMillisecond);

// The same without the bad-word filter, whose normalising of every word costs the most.
void BM_ChatLinesThroughTheAssistantWithoutWordFilter(benchmark::State& state) {
    RunLines<SilentManager>(state, false);
}
BENCHMARK(BM_ChatLinesThroughTheAssistantWithoutWordFilter)->Unit(benchmark::kMillisecond);

void BM_ChatLinesDispatchedWithoutTheChat(benchmark::State& state) {
    RunLines<ReadOnlyManager>(state, true);
}
BENCHMARK(BM_ChatLinesDispatchedWithoutTheChat)->Unit(benchmark::kMillisecond);

} // namespace
