#include "app/onlinewin/chatwin/lobbychatwin.h"

#include "app/core/texts/messagecatalog.h"
#include "app/online/lobby/lobbyevent.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/models/localplayeritem.h"
#include "app/online/models/playeritem.h"
#include "app/online/models/playeritemlist.h"

namespace {

// The room flag of rooms that take room lines.
constexpr std::uint32_t kLobbyRoomLineFlag = 0x2;
// The colour of the server's own lines in the lobby's chat.
constexpr std::int16_t kServerColour = 10;

} // namespace

LobbyChatWin::LobbyChatWin(Window* parent, std::function<LobbyManager*()> lobbyManager)
    : ChessChatWin(parent, SString("Chat"), true), lobbyManager_(std::move(lobbyManager)) {}

bool LobbyChatWin::CanSendRoomLine() {
    LobbyManager* manager = GetLobbyManager();
    if (!manager)
        return false;
    if ((manager->GetCurrentRoom().flags & kLobbyRoomLineFlag) != 0 && !manager->IsGuest())
        return true;
    return GetOwnRankCode() > kRoomLineRank;
}

void LobbyChatWin::FillSelectedPlayers() {
    LobbyManager* manager = GetLobbyManager();
    if (!manager)
        return;
    PlayerItemList selected;
    manager->NotifyWindowLink(selected);
    std::vector<std::int32_t> ids;
    for (std::int32_t row = 0; row < selected.GetCount(); ++row)
        ids.push_back(selected.GetItem(row)->userId);
    if (!ids.empty())
        SetRecipients(std::move(ids));
}

void LobbyChatWin::FillRoomPlayers() {
    PlayerItemList players;
    FillPlayerList(players);
    const std::int32_t own = GetOwnId();
    std::vector<std::int32_t> ids;
    for (std::int32_t row = 0; row < players.GetCount(); ++row)
        if (players.GetItem(row)->userId != own)
            ids.push_back(players.GetItem(row)->userId);
    SetRecipients(std::move(ids));
}

void LobbyChatWin::StyleIncoming(ClientChatData& line) {
    if (line.colour != RZChatStreamData::kDefaultColour)
        return;
    // Server lines in green, private lines of players in the private colour, so that they
    // stand out from the room's lines.
    if (line.IsFromServer())
        line.colour = kServerColour;
    else if ((line.flags & RZStreamData::kKindGroup) == 0 && line.isOwnLine == 0)
        line.colour = kSentColour;
}

void LobbyChatWin::OnAppEvent(AppEvent& appEvent) {
    auto* event = dynamic_cast<LobbyEvent*>(&appEvent);
    if (event && event->IsLobbyEvent() && event->lobbyKind == kEventPlayerSelected) {
        UseSelectedPlayers();
        return;
    }
    ChessChatWin::OnAppEvent(appEvent);
}
