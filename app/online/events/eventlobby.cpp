/*
 * Passes an event's calls on to the lobby manager it was built over and keeps no state of its own,
 * so answers come straight from the manager's current lists. The room calls do two things each:
 * they send to the room and then repeat the same content on the user's own side.
 */
#include "app/online/events/eventlobby.h"

#include "app/online/chatstreamdata.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobby/lobbymanagerwinlink.h"
#include "app/online/models/playeritem.h"
#include "app/online/models/playeritemlist.h"

std::int32_t LobbyEventLink::GetOwnId() const {
    return manager.GetOwnId();
}

int LobbyEventLink::Send(const SocketsMessage& message, std::int32_t sendFlag) {
    return manager.Send(message, sendFlag);
}

void LobbyEventLink::AddOutputLine(const SString& text, std::int16_t colour, std::int16_t weight) {
    manager.AddOutputLine(text, colour, weight);
}

const PlayerItem* LobbyEventLink::FindPlayerByName(const SString& name) const {
    return manager.FindPlayerByName(name);
}

const PlayerItem* LobbyEventLink::FindPlayer(std::int32_t userId) const {
    return manager.FindPlayer(userId);
}

std::vector<std::int32_t> LobbyEventLink::GetPlayerIds() const {
    // The ids are a snapshot. Without a player list the result is empty, and empty slots of the
    // list are skipped, so there may be fewer ids than the list's count.
    std::vector<std::int32_t> ids;
    if (const PlayerItemList* list = manager.GetPlayerList())
        for (std::int32_t i = 0; i < list->GetCount(); ++i)
            if (const PlayerItem* item = (*list)[i])
                ids.push_back(item->userId);
    return ids;
}

void LobbyEventLink::SendRoomLine(const SString& text, std::int16_t weight) {
    // A notice of the room in the lobby's notice colour.
    constexpr std::uint32_t kRoomLineFlags = 0x1000 | 0x2000;
    constexpr std::int16_t kRoomLineColour = 11;
    RZChatStreamData line(text, manager.GetOwnId(), manager.GetCurrentRoom().roomId);
    // Added with "or", so flags the record already carries stay set.
    line.flags |= kRoomLineFlags;
    line.colour = kRoomLineColour;
    line.weight = weight;
    manager.SendChatRecord(line);
    manager.AddOutputLine(text, kRoomLineColour, weight);
}

void LobbyEventLink::SendRoomText(const SString& text) {
    manager.GetRoomHelper().SendRoomText(text);
    ShowRoomText(text);
}

void LobbyEventLink::SendRoomTexts(const SString& first, const SString& second) {
    manager.GetRoomHelper().SendRoomTextList({first, second});
    // Both pages go out in one list, but the user's own window shows the first.
    ShowRoomText(first);
}

void LobbyEventLink::ShowRoomText(const SString& page) {
    // The room keeps the page even when no window is open to show it.
    manager.GetCurrentRoom().SetWelcomePage(page);
    if (LobbyManagerWinLink* window = manager.GetWinLink())
        window->ShowPage(page, false);
}
