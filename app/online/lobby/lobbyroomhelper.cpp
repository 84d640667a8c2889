// The room helper: room-scoped requests, the four message types it takes before the lobby's
// dispatch, and the quick challenge of quick-challenge rooms (the resume of a recent game is
// lobbyresume.cpp's).
#include "app/core/texts/messagecatalog.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobby/lobbymanagerwinlink.h"
#include "app/online/models/challengeitem.h"
#include "app/online/userlistsrecord.h"
#include "platform/system/uiservice.h"

#include <fstream>
#include <sstream>

namespace {

constexpr std::int32_t kMaxWelcomeText = 1000;
constexpr std::int32_t kMsgQuickChallenge = 2204;

} // namespace

// True means that the message is used up here and must not reach the lobby's dispatch. That holds
// for the types below even when the content cannot be read or no manager is set; every other type
// gives false.
bool LobbyRoomHelper::PreDispatch(const SocketsMessage& message) {
    switch (message.Type()) {
    case MessageType::WelcomePage:
        HandleWelcomePage(message);
        return true;
    // The requirements are stored whether or not they were asked for; the request flag only
    // decides on showing them. It is cleared only after OpenRankInformation returned true, so an
    // unreadable answer leaves the request open for the next one. The second read starts from a
    // new copy of the message, since the first copy has been read already.
    case MessageType::RankRequirements: {
        SocketsMessage copy = message;
        // A failed read must not leave a half-filled record behind.
        if (!rankRequirements.FromMessage(copy))
            rankRequirements.Clear();
        record.Note("PreHandle 153");
        // Only a record read whole is shown, and only once it was asked for.
        if (SocketsMessage shown = message; rankInfoRequested_ && manager_ &&
                                            rankRequirements.FromMessage(shown) &&
                                            manager_->OpenRankInformation(rankRequirements))
            rankInfoRequested_ = false;
        return true;
    }
    case MessageType::TitledPlayers:
        record.Note("PreHandle 155");
        // The titled members' list: its dialog, when the list reads whole.
        if (UserListsRecord titled; manager_ && message.HasPayload()) {
            SocketsMessage copy = message;
            if (titled.FromMessage(copy.GetReadStream()))
                manager_->ShowMemberList(titled, 2);
        }
        return true;
    case MessageType::EventCalendar:
        record.Note("PreHandle 230");
        // The calendar answer is the calendar page's, through the lobby window.
        if (manager_) {
            SocketsMessage copy = message;
            manager_->GetWinLink()->ShowEventCalendar(copy);
        }
        return true;
    case MessageType::CalendarPassword:
        // The server confirmed the operator's calendar password.
        if (manager_ && message.value == 1)
            manager_->GetWinLink()->AuthoriseEventCalendar();
        // A value other than 1 authorises nothing, yet the message still counts as used up.
        return true;
    default:
        return false;
    }
}

// Takes a room id and its text. With room 5 current, a text for room 7 leaves the current room's
// record alone, is passed to the rooms handler under id 7, and the page is only refreshed.
void LobbyRoomHelper::HandleWelcomePage(const SocketsMessage& message) {
    record.Note("PreHandle 116");
    if (!manager_ || !message.HasPayload())
        return;
    SocketsMessage copy = message;
    DataBuffer& payload = copy.GetReadStream();
    const std::int32_t roomId = payload.ReadInt();
    SString text;
    if (!payload.ReadString(text, kMaxWelcomeText))
        return;
    LobbyManagerWinLink* link = manager_->GetWinLink();
    GroupItem& room = manager_->GetCurrentRoom();
    // Only a text for the current room that differs from the location already shown counts as a
    // change; an equal one does not load the page anew.
    const bool changed = roomId == room.roomId && !(text == link->GetInfoPageLocation());
    if (changed)
        room.SetWelcomePage(text);
    manager_->GetRoomsHandler().TellRoomDescription(roomId, text);
    if (changed)
        link->ShowPage(text, false);
    else
        link->RefreshPage();
}

// Writes the room id and then the text, the order in which HandleWelcomePage reads them. The
// current room's own record is not changed here.
void LobbyRoomHelper::SendRoomText(const SString& text) {
    SocketsMessage message(MessageType::RoomWelcomeText, manager_->GetOwnId(), 1);
    message.GetStream().WriteInt(manager_->GetCurrentRoom().roomId);
    message.GetStream().WriteString(text);
    manager_->Send(message);
}

void LobbyRoomHelper::SendRoomList(const std::vector<SString>& texts) {
    SocketsMessage message(MessageType::RoomTextList, manager_->GetOwnId(), 1);
    message.GetStream().WriteInt(manager_->GetCurrentRoom().roomId);
    // The count goes ahead of the texts: two texts give the room id, 2 and both strings, an empty
    // list the room id and 0.
    message.GetStream().WriteInt(static_cast<std::int32_t>(texts.size()));
    for (const SString& text : texts)
        message.GetStream().WriteString(text);
    manager_->Send(message);
}

bool LobbyRoomHelper::SendRoomHtml() {
    std::string path;
    if (!plat::GetUiService().ChooseFile(nullptr, true, {{"HTML-Files", "*.htm;*.html"}}, path) ||
        path.empty())
        return false;
    // Binary mode keeps the file's line ends as they are.
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    std::ostringstream text;
    text << file.rdbuf();
    // The conversion through c_str ends at the first zero byte, so anything after one is not sent.
    SendRoomText(SString(text.str().c_str()));
    return true;
}

void LobbyRoomHelper::QuickChallenge(PlayerItem* player) {
    // A guest may challenge only players of rank 0; a member may challenge any rank.
    if (!player || (manager_->IsGuest() && player->GetMemberRank() != 0))
        return;
    if (!manager_->AskYesNo(GetMessageText(kMsgQuickChallenge) + SString(": ") + player->GetName()))
        return;
    ChallengeItem challenge;
    challenge.clock = manager_->GetLocalPlayer()->modeSettings.defaultClock;
    // Replaces the type held in the lowest two bits by the plain type; the other default flags
    // stay.
    challenge.challengeFlags = (challenge.challengeFlags & ~0x3) | ChallengeItem::kPlainType;
    challenge.targetId = player->userId;
    challenge.SetState(1);
    manager_->AddOwnChallenge(challenge);
}

// Arms the display of rank requirements in PreDispatch. SendName does not set the flag itself, so
// its request must pass through here for the answer to be shown.
void LobbyRoomHelper::NoteRequestSent(const SocketsMessage& message) {
    if (message.type == RankRequirements::kType)
        rankInfoRequested_ = true;
}

void LobbyRoomHelper::SendName(const SString& name) {
    SocketsMessage message(MessageType::RankRequirements, manager_->GetOwnId(), 1);
    message.subType = 1;
    // An empty name asks about the user himself.
    message.GetStream().WriteString(name.Len() > 0 ? name : manager_->GetLocalPlayer()->GetName());
    manager_->Send(message);
}

void LobbyRoomHelper::SendRequest154() {
    manager_->Send(SocketsMessage(MessageType::TitledPlayersRequest, manager_->GetOwnId(), 1));
}
