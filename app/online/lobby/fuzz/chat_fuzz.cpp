// Fuzz target of what the chat reads from outside: the input's first byte picks the reader, the
// rest is its input. 0 a received chat line and 1 a typing notice, through the chat assistant
// with every cleaning switch on and the minimum rank set; 2 a channel list and 3 member counts,
// through the channel pane's kernel; 4 a member list into the channel member list; 5 a
// "Channels.ini" and 6 an unfiltered-names file, read as the chat reads them. Nothing may read
// beyond its input, and the lists must stay consistent.
#include "app/core/data/databuffer.h"
#include "app/online/chat/channelmemberitemlist.h"
#include "app/online/chat/chatassistant.h"
#include "app/online/chat/chatchannelkernel.h"
#include "app/online/chat/chatsettings.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobbybase/lobbyevent.h"
#include "app/online/userlistsrecord.h"
#include "app/settings/rzconfig.h"
#include "common/fuzz/scratchfile.h"
#include "framework/base/direntry.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// The chat files of the fuzz run: a folder of its own, never the user's.
const std::filesystem::path& FuzzFolder() {
    static const std::filesystem::path folder = [] {
        const std::filesystem::path path = fuzz::ScratchFolder();
        ChatAssistant::SetDataFolder(path);
        return path;
    }();
    return folder;
}

// Every switch of the chat on, and lines below rank 3 hidden.
class AllOnModel : public GameServerParams::SettingsModel {
public:
    bool FileExists() const override { return false; }
    void Load() override {}
    void Save() override {}
    void ResetToDefaults() override {}
    std::int32_t GetInt(const char*) const override { return 1; }
    void SetInt(const char*, std::int32_t) override {}
    void SetBool(const char*, bool) override {}
};

// A manager whose sends go nowhere: a fuzz run talks to no server.
class SilentManager : public LobbyManager {
public:
    using LobbyManager::LobbyManager;
    int Send(const SocketsMessage&, std::int32_t = 0) override { return 1; }
};

void ReadChatLine(LobbyManager& manager, const std::uint8_t* data, std::size_t size,
                  std::uint16_t type) {
    SocketsMessage message(type, 21, 0);
    if (size > 0)
        message.GetStream().Write(data, static_cast<std::int32_t>(size));
    manager.Dispatch(message);
}

void ReadChannels(LobbyManager& manager, ChatChannelKernel& kernel, const std::uint8_t* data,
                  std::size_t size, std::uint16_t type) {
    SocketsMessage message(type, 1, 0);
    if (size > 0)
        message.GetStream().Write(data, static_cast<std::int32_t>(size));
    manager.Dispatch(message);
    // A second time: a full list then restores the statuses of the first.
    manager.Dispatch(message);
    ChannelItemList& list = kernel.GetList();
    for (int column = 0; column < ChannelItemList::kColumns; ++column) {
        list.Sort(column, column == 1);
        for (std::int32_t row = 0; row < list.GetCount(); ++row)
            list.GetCellText(row, column);
    }
    if (list.GetCount() > 0)
        kernel.TalkIn(list.GetItem(0)->channelId);
    if (list.FindTalking() != nullptr && list.FindTalking()->state != ChannelItem::kTalking)
        std::abort();
}

void ReadMembers(const std::uint8_t* data, std::size_t size) {
    DataBuffer payload(static_cast<const void*>(data), static_cast<std::int32_t>(size));
    UserListsRecord record;
    if (!record.FromMessage(payload))
        return;
    ChannelMemberItemList members;
    for (std::int32_t k = 0; k < record.listA.GetCount(); ++k) {
        auto member = std::make_unique<ChannelMemberListItem>();
        member->userId = *record.listA.At(k);
        if (k < record.listC.GetCount())
            member->rank = MemberRank(*record.listC.At(k), *record.listC.At(k) >> 16);
        members.Append(std::move(member));
    }
    for (int column = 0; column < ChannelMemberItemList::kColumns; ++column) {
        members.Sort(column, false);
        for (std::int32_t row = 0; row < members.GetCount(); ++row)
            members.GetCellText(row, column);
    }
}

// Writes the bytes as the settings file of the name and answers its path.
DirEntry WriteFile(const char* name, const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path binary = FuzzFolder() / name;
    std::ofstream(binary, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return DirEntry(binary.string().c_str());
}

void ReadChannelsFile(const std::uint8_t* data, std::size_t size) {
    RZConfig config(WriteFile("Channels.rzini", data, size));
    bool hasCount = false;
    const auto ids = ChatChannelKernel::ReadJoinIds(config, "fuzz", hasCount);
    if (ids.size() > static_cast<std::size_t>(ChatChannelKernel::kMaxJoinCount))
        std::abort();
}

void ReadNamesFile(const std::uint8_t* data, std::size_t size) {
    RZConfig config(WriteFile("NoChatFilter.rzini", data, size));
    StringList names;
    ChatAssistant::ReadNames(config, "ChatNoFilter_fuzz", names);
    if (names.GetCount() > ChatAssistant::kMaxReadNames)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    FuzzFolder();
    GameServerParams params;
    params.SetChatRankLimit(3);
    params.SetRankLimitReply("rank");
    params.SetChatToSpeech(true);
    AllOnModel model;
    ChatSettings::Bind(&params, &model);
    {
        SilentManager manager(LogonIdentity("fuzz"), nullptr);
        manager.GetPlayerList()->Append(std::make_unique<PlayerItem>(21, "Anna"));
        ChatAssistant::Outputs outputs;
        outputs.speak = [](const SString&) { return true; };
        manager.GetChatAssistant()->SetOutputs(outputs);
        ChatChannelKernel& kernel = manager.GetChatAssistant()->OpenChannels();
        const std::uint8_t* rest = data + 1;
        const std::size_t restSize = size - 1;
        switch (data[0] % 7) {
        case 0:
            ReadChatLine(manager, rest, restSize, ChatAssistant::kChatType);
            break;
        case 1:
            ReadChatLine(manager, rest, restSize, ChatAssistant::kTypingType);
            break;
        case 2:
            ReadChannels(manager, kernel, rest, restSize, ChannelListRecord::kMessageType);
            break;
        case 3:
            ReadChannels(manager, kernel, rest, restSize, ValueTriplesRecord::kMessageType);
            break;
        case 4:
            ReadMembers(rest, restSize);
            break;
        case 5:
            ReadChannelsFile(rest, restSize);
            break;
        default:
            ReadNamesFile(rest, restSize);
            break;
        }
    }
    ChatSettings::Bind(nullptr, nullptr);
    return 0;
}
