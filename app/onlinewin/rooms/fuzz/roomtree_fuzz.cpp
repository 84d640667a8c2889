// Fuzz target of the room selector's server input: the input is read as a room list (113), whose
// rooms become the tree (at the top, or under the folder its first word names), then as a second
// list under the first room it holds, then as a count report (114) of room ids, counts and words.
// The texts, the counts and the online total are asked for every room afterwards.
#include "app/online/connection/messagekind.h"
#include "app/online/connection/socketsmessage.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/roomlistdata.h"
#include "app/onlinewin/rooms/groupselectorwin.h"
#include "framework/window/window.h"
#include "framework/window/zwinit.h"
#include "platform/window/window.h"

#include <cstdint>
#include <memory>

namespace {

// The window library and one host window, made once for the process.
struct RoomFuzzHost {
    RoomFuzzHost() {
        ZWInit();
        host = std::make_unique<Window>(static_cast<CWnd*>(nullptr), 0, WinKindTool);
        host->ChangeOutputSizePixel(Size(300, 300));
    }
    std::unique_ptr<Window> host;
};

Window& Host() {
    static RoomFuzzHost* made = new RoomFuzzHost;
    return *made->host;
}

SocketsMessage MessageOf(MessageType type, const std::uint8_t* data, std::size_t size) {
    SocketsMessage message(type, 1, 0);
    if (size > 0)
        message.GetStream().Write(data, static_cast<std::int32_t>(size));
    return message;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    LobbyManager manager(LogonIdentity("fuzz"), nullptr);
    GroupSelectorWin pane(&Host(), &manager);
    SocketsMessage listMessage = MessageOf(MessageType::RoomList, data, size);
    RoomListData list;
    list.Read(listMessage.GetReadStream());
    pane.OnRoomList(list.firstWord, list.GetRooms());
    if (list.GetRooms().GetCount() > 0)
        pane.OnRoomList(list.GetRooms()[0]->roomId, list.GetRooms());
    SocketsMessage counts = MessageOf(MessageType::CountList, data, size);
    pane.OnRoomCounts(GroupSelectorWin::ReadRoomCounts(counts));
    GroupTreeControlData& tree = pane.GetTreeData();
    for (std::int32_t index = 0; index < tree.GetItems().GetCount(); ++index) {
        const GroupTreeItem* item = tree.GetItems()[index];
        tree.GetText(item->node);
        tree.GetImageInx(item->node);
        pane.FindRoom(item->room->roomId);
    }
    tree.GetTotalCount();
    return 0;
}
