#pragma once
// What the chat tests share: a temporary folder for the chat files, the chat settings bound to a
// settings set and a settings model of the test's own, a lobby manager that keeps what it sends
// instead of writing it, and a listener that keeps the chat lines the lobby publishes.
#include "app/online/chat/chatassistant.h"
#include "app/online/chat/chatlinelistener.h"
#include "app/online/chat/chatsettings.h"
#include "app/online/chatstreamdata.h"
#include "app/online/clientdata.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobby/tests/lobbytestbed.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace chattest {

// A folder of its own under the system's temporary folder, the chat files' folder while it
// lives; removed with everything in it.
class ChatFolder {
public:
    ChatFolder() {
        static int serial = 0;
        path = std::filesystem::temp_directory_path() /
               ("ardenix-chat-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
        std::filesystem::create_directories(path);
        ChatAssistant::SetDataFolder(path);
    }
    ~ChatFolder() {
        ChatAssistant::SetDataFolder({});
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
};

// The online settings model's switches by name.
class SwitchModel : public GameServerParams::SettingsModel {
public:
    bool FileExists() const override { return false; }
    void Load() override {}
    void Save() override {}
    void ResetToDefaults() override { values.clear(); }
    std::int32_t GetInt(const char* name) const override {
        const auto found = values.find(name);
        return found == values.end() ? 0 : found->second;
    }
    void SetInt(const char* name, std::int32_t value) override { values[name] = value; }
    void SetBool(const char* name, bool value) override { values[name] = value ? 1 : 0; }
    std::map<std::string, std::int32_t> values;
};

// The chat settings bound while it lives.
class SettingsScope {
public:
    SettingsScope() { ChatSettings::Bind(&params, &model); }
    ~SettingsScope() { ChatSettings::Bind(nullptr, nullptr); }
    GameServerParams params;
    SwitchModel model;
};

// Keeps every message it is asked to send.
class CapturingManager : public LobbyManager {
public:
    using LobbyManager::LobbyManager;
    int Send(const SocketsMessage& message, std::int32_t = 0) override {
        sent.push_back(message);
        return 1;
    }
    std::vector<SocketsMessage> sent;
};

// Gives the player the member rank code as a server record would, keeping the name and state.
inline void SetMemberRank(PlayerItem& player, std::int16_t code) {
    ChessClientData client;
    client.userId = player.userId;
    client.name = player.GetName();
    client.stateBits = player.GetState();
    client.rankWord = static_cast<std::uint32_t>(code);
    player.UpdateFromClientData(client);
}

// Adds a player of the rank to the manager's room.
inline PlayerItem& AddPlayer(LobbyManager& manager, std::int32_t id, const char* name,
                             std::int16_t rank) {
    auto player = std::make_unique<PlayerItem>(id, name);
    SetMemberRank(*player, rank);
    PlayerItem& added = *player;
    manager.GetPlayerList()->Append(std::move(player));
    return added;
}

// A received chat line as the server sends it: sender in the header's user id, recipient in its
// value.
inline SocketsMessage Incoming(std::int32_t senderId, const char* text, std::uint32_t flags = 0,
                               std::int16_t colour = RZChatStreamData::kDefaultColour,
                               std::int32_t recipientId = 0) {
    ClientChatData line(text, senderId, recipientId);
    line.flags |= flags;
    line.colour = colour;
    MessageDraft draft;
    line.ToMessage(draft);
    return SocketsMessage(draft);
}

// Keeps a copy of every chat line the chat assistants of the managers it hears (Hear) publish
// that is not an output line, with the own id of the manager that published it.
class ChatListener {
public:
    ChatListener() = default;
    ChatListener(const ChatListener&) = delete;
    ChatListener& operator=(const ChatListener&) = delete;
    // Hears the lines of the manager's chat assistant from now on, until it goes.
    void Hear(LobbyManager& manager) { ears_.push_back(std::make_unique<Ear>(*this, manager)); }
    // The texts published by the manager of the own id.
    std::vector<std::string> TextsFor(std::int32_t ownId) const {
        std::vector<std::string> texts;
        for (std::size_t k = 0; k < lines.size(); ++k)
            if (receivers[k] == ownId)
                texts.emplace_back(lines[k].text.GetStr());
        return texts;
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& line : lines)
            texts.emplace_back(line.text.GetStr());
        return texts;
    }
    std::vector<ClientChatData> lines;
    // The own id of the manager that published each line.
    std::vector<std::int32_t> receivers;

private:
    // Hears one manager's assistant, and leaves it unless it went first.
    class Ear : public ChatLineListener {
    public:
        Ear(ChatListener& owner, LobbyManager& manager)
            : owner_(owner), manager_(manager), assistant_(manager.GetChatAssistant()) {
            assistant_->AddLineListener(*this);
        }
        ~Ear() override {
            if (assistant_)
                assistant_->RemoveLineListener(*this);
        }
        void OnChatLine(const ClientChatData& line) override {
            if (std::string(line.senderName.GetStr()) == "LOG")
                return;
            owner_.lines.push_back(line);
            owner_.receivers.push_back(manager_.GetOwnId());
        }
        void OnChatLinesGone(const ChatAssistant&) override { assistant_ = nullptr; }

    private:
        ChatListener& owner_;
        LobbyManager& manager_;
        ChatAssistant* assistant_;
    };
    std::vector<std::unique_ptr<Ear>> ears_;
};

} // namespace chattest
