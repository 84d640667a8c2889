#pragma once
// What the chat window tests share: the window library with a shown host window, the lobby
// test bed (event bus, inquiry list, catalogs, a recording user-interface service), a folder of
// its own for the chat assistant's files, a lobby manager with the own player and a few players in
// the room that keeps every message it sends instead of writing it to a server, and a chat pane
// on it.
#include "app/online/chat/chatassistant.h"
#include "app/online/clientdata.h"
#include "app/online/connection/socketsmessage.h"
#include "app/online/lobby/tests/lobbytestbed.h"
#include "app/online/models/localplayeritem.h"
#include "app/online/models/playeritem.h"
#include "app/online/models/playeritemlist.h"
#include "app/onlinewin/chatwin/chatedit.h"
#include "app/onlinewin/chatwin/chatlist.h"
#include "app/onlinewin/chatwin/chesschatwin.h"
#include "app/onlinewin/chatwin/lobbychatwin.h"
#include "app/onlinewin/chatwin/receiverswinex.h"
#include "app/toolkit/lists/linewindow.h"
#include "app/toolkit/widgets/rzpopupmenu.h"
#include "framework/window/window.h"
#include "framework/window/zwinit.h"
#include "platform/controls/menu.h"
#include "platform/window/imagecodec.h"
#include "platform/window/window.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace chattest {

// The user's own id and the players of the room.
inline constexpr std::int32_t kOwnId = 5000;
inline constexpr std::int32_t kAnna = 11;
inline constexpr std::int32_t kBoris = 12;
inline constexpr std::int32_t kCarla = 13;

// The bytes of a message's payload.
inline std::vector<std::uint8_t> PayloadBytes(SocketsMessage& message) {
    const DataBuffer& payload = message.GetStream();
    const std::uint8_t* data = payload.GetData();
    return std::vector<std::uint8_t>(data, data + payload.GetDataLength());
}

// Appends the little-endian int32 to the bytes.
inline void PutInt(std::vector<std::uint8_t>& bytes, std::int32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> shift));
}

// The state of the menu item of the command, searched through the submenus.
inline bool FindItem(plat::CMenu& menu, unsigned command, plat::UINT& state) {
    for (int position = 0; position < menu.GetMenuItemCount(); ++position) {
        if (plat::CMenu* sub = menu.GetSubMenu(position)) {
            if (FindItem(*sub, command, state))
                return true;
        } else if (menu.GetMenuItemID(position) == static_cast<int>(command)) {
            state = menu.GetMenuState(static_cast<plat::UINT>(position), plat::MF_BYPOSITION);
            return true;
        }
    }
    return false;
}

// Gives the player the member rank code as a server record would, keeping name and id.
inline void SetRank(PlayerItem& player, std::int16_t code) {
    ChessClientData client;
    client.userId = player.userId;
    client.name = player.GetName();
    client.stateBits = player.GetState();
    client.rankWord = static_cast<std::uint32_t>(code);
    player.UpdateFromClientData(client);
}

// A lobby manager that keeps every message it is asked to send.
class RecordingManager : public LobbyManager {
public:
    using LobbyManager::LobbyManager;
    int Send(const SocketsMessage& message, std::int32_t = 0) override {
        sent.push_back(message);
        return 1;
    }
    std::vector<SocketsMessage> sent;
};

// A chat pane of the test's lobby manager; sent is what the pane had the manager send.
template <typename Base> class RecordingChat : public Base {
public:
    template <typename... Args>
    explicit RecordingChat(RecordingManager* manager, Args&&... args)
        : Base(std::forward<Args>(args)...), sent(manager->sent), manager_(manager) {}
    LobbyManager* GetLobbyManager() override { return manager_; }
    std::vector<SocketsMessage>& sent;

private:
    RecordingManager* manager_;
};

// A folder of its own under the system's temporary folder, the chat assistant's folder while it
// lives; removed with everything in it.
class ChatFolder {
public:
    ChatFolder() {
        static int serial = 0;
        path = std::filesystem::temp_directory_path() /
               ("ardenix-chatwin-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
        std::filesystem::create_directories(path);
        ChatAssistant::SetDataFolder(path);
    }
    ~ChatFolder() {
        ChatAssistant::SetDataFolder({});
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    ChatFolder(const ChatFolder&) = delete;
    ChatFolder& operator=(const ChatFolder&) = delete;
    std::filesystem::path path;
};

using TestChatWin = RecordingChat<ChessChatWin>;

class ChatTest : public ::testing::Test {
protected:
    void SetUp() override {
        ZWInit();
        host = std::make_unique<Window>(static_cast<CWnd*>(nullptr), 0, WinKindTool);
        host->ChangeOutputSizePixel(Size(520, 420));
        host->Show();
        manager = std::make_unique<RecordingManager>(LogonIdentity("tester"), nullptr);
        LocalPlayerItem& own = *manager->GetLocalPlayer();
        own.userId = kOwnId;
        SetRank(own, 3);
        // The room's list holds the user too, as the server sends it.
        AddPlayer(kOwnId, "tester", 3);
        AddPlayer(kAnna, "Anna", 2);
        AddPlayer(kBoris, "Boris", 4);
        AddPlayer(kCarla, "Carla", 1);
        Pump();
    }
    void TearDown() override {
        chat.reset();
        manager.reset();
        host.reset();
        Pump();
        ZWExit();
    }
    PlayerItem& AddPlayer(std::int32_t id, const char* name, std::int16_t rank) {
        auto player = std::make_unique<PlayerItem>(id, SString(name));
        SetRank(*player, rank);
        PlayerItem& added = *player;
        manager->GetPlayerList()->Append(std::move(player));
        return added;
    }
    // Makes the chat pane on the host at the size.
    TestChatWin& MakeChat(Size size = Size(500, 400), bool withChooser = true) {
        chat =
            std::make_unique<TestChatWin>(manager.get(), host.get(), SString("Chat"), withChooser);
        chat->CreateChildren();
        chat->SetPosSizePixel(Point(0, 0), size);
        chat->Show();
        Pump();
        return *chat;
    }
    // A line of the writer to the user.
    static ClientChatData LineFrom(std::int32_t writer, const char* name, const char* text,
                                   std::uint32_t kind = 0) {
        ClientChatData line(SString(text), writer, kOwnId);
        line.senderName = SString(name);
        line.flags |= kind;
        return line;
    }
    // The texts of the list's rows.
    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        for (int row = 0; row < chat->GetList()->GetLineCount(); ++row)
            rows.emplace_back(chat->GetList()->GetRowText(row).GetStr());
        return rows;
    }
    // Types the text into the input (as the user would, each change raising the modify link).
    void Type(const char* text) { chat->GetInput()->SetText(SString(text)); }
    static void Pump() {
        plat::MSG msg;
        while (plat::PeekMessage(&msg, nullptr, 0, 0, plat::PM_REMOVE))
            plat::DispatchMessage(&msg);
    }
    static void SaveScreenshot(Window& window, const char* name) {
        std::filesystem::create_directories(ARDENIX_SCREENSHOTS);
        const std::string path = std::string(ARDENIX_SCREENSHOTS) + "/" + name;
        ASSERT_TRUE(plat::SaveWindowImage(window.GetHWND(), path));
    }

    LobbyTestBed bed;
    ChatFolder folder;
    std::unique_ptr<Window> host;
    std::unique_ptr<RecordingManager> manager;
    std::unique_ptr<TestChatWin> chat;
};

} // namespace chattest
