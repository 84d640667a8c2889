// The lobby manager's rooms: the room list, entering a room, a user's room change with its
// spacing and the hold on arriving messages, the return to a room and the room requests.
#include "app/online/lobby/lobbymanager.h"

#include "app/core/events/pumpingwait.h"

#include "app/core/texts/messagecatalog.h"
#include "app/online/lobby/lobbyclientconnection.h"
#include "app/online/lobby/lobbymanagerwinlink.h"
#include "app/online/lobbybase/lobbyevent.h"
#include "app/online/lobbybase/lobbyinquiry.h"
#include "app/online/models/challengeitemlist.h"
#include "app/online/models/localplayeritem.h"
#include "app/online/models/playeritemlist.h"
#include <algorithm>

namespace {

constexpr std::int32_t kMsgSessionOpen = 1915;
// How long after entering a room the status timer waits before OnStatusTimer sends the edition
// notice.
constexpr std::uint32_t kStatusDelay = 5000;
// Room flags.
constexpr std::uint32_t kEventRoomFlags = 0x2000 | 0x8000 | 0x10000 | 0x20000;
constexpr std::uint32_t kCategoryDisplayFlag = 0x100;
constexpr std::uint32_t kEntryNoticeFlag = 0x80000;
// The own player's event states.
constexpr std::uint32_t kEventStates = 0x20000 | 0x40000 | 0x80000;
// The inquiry that finds a room by its id.
constexpr std::int32_t kRoomInquiry = 4;

// A room change anywhere in the program; a second one started meanwhile does nothing.
bool roomChangeInProgress = false;

// Holds the flag for one scope, so that it is cleared on every way out of ChangeRoom, an exception
// included.
class RoomChangeMark {
public:
    RoomChangeMark() { roomChangeInProgress = true; }
    ~RoomChangeMark() { roomChangeInProgress = false; }
    RoomChangeMark(const RoomChangeMark&) = delete;
    RoomChangeMark& operator=(const RoomChangeMark&) = delete;
};

} // namespace

bool LobbyManager::IsRoomChangeInProgress() {
    return roomChangeInProgress;
}

// Refuses only the room the user is already in. Setting the current room's entered to 0 therefore
// allows entering the same room again.
bool LobbyManager::MayEnterRoom(const GroupItem& room) {
    return !(room.roomId == currentRoom_.roomId && currentRoom_.entered != 0);
}

// Returns 1 once the room is entered and 0 when it is refused, with nothing changed. Open sessions
// and a running broadcast hold the user back only while he is in a room, so the first entry passes
// them.
int LobbyManager::EnterRoom(const GroupItem& room) {
    if ((sessions_ && sessions_->GetOpenCount() > 0 && currentRoom_.roomId > 0))
        return 0;
    if (!MayEnterRoom(room))
        return 0;
    // A broadcast of the room keeps its broadcaster in it until he stops it.
    if (streaming_ && !streaming_->CanChangeRoom() && currentRoom_.roomId > 0)
        return 0;
    // Must follow MayEnterRoom, which compares with the room being left, and precede the rest,
    // which reads the new room from currentRoom_.
    currentRoom_ = room;
    PurgeOwnChallenges();
    LobbyEvent challengesChanged(LobbyEvent::kChallengesChanged, GetOwnId());
    Broadcast(challengesChanged);
    if (!currentRoom_.IsFolder()) {
        // The old room's players and games go before kRoomEntered is broadcast, so that its
        // receivers do not find them under the new room. A folder keeps them.
        players_->Reset();
        gamesHandler_.ClearGames();
        rooms_.ForgetRoomClients();
        LobbyEvent entered(LobbyEvent::kRoomEntered, nullptr, currentRoom_.roomId);
        entered.secondValue = GetOwnId();
        Broadcast(entered);
    }
    if (currentRoom_.welcomePage.Len() > 0)
        winLink_->ShowPage(currentRoom_.welcomePage, false);
    else
        ShowLocalPage("welcome");
    // The entry goes out before the wanted room data is requested, because that request names the
    // new room.
    Send(MakeMessage(MessageType::EnterRoom, GetLocalPlayerId(), 1, currentRoom_.roomId));
    rooms_.SendWantedRoomData();
    SetPlayerListRatingCategories(static_cast<std::int32_t>(GetRoomCategoryFlag()),
                                  (currentRoom_.flags & kCategoryDisplayFlag) != 0);
    if ((currentRoom_.flags & kEventRoomFlags) != 0)
        ClearOwnMarks();
    winLink_->RoomChanged(currentRoom_);
    SendRoomEntryNotice();
    OnRoomEntered(currentRoom_);
    return 1;
}

void LobbyManager::OnRoomEntered(const GroupItem&) {
    if (tournament_)
        tournament_->OnRoomChanged();
    const bool inEvent =
        (ownPlayer_->GetState() & kEventStates) != 0 || eventHandler_.HasRegistration();
    if (inEvent) {
        // The first and third registration rooms are kept; only the middle one is reset to 0.
        SetRegistrationRooms(GetRegistrationRoom(0), 0, GetRegistrationRoom(2));
        SendOwnStatus();
    }
    statusTimer_.Start(Link(this, static_cast<Link::Function>(&LobbyManager::OnStatusTimer)),
                       kStatusDelay);
}

long LobbyManager::OnStatusTimer(void*) {
    SendEditionNotice();
    return 0;
}

// Runs the user's room change: checks, the director's consent, the spacing wait with messages
// held, then the entry and the held messages. The wait pumps messages, so this method can be
// called again meanwhile; roomChangeInProgress turns that call away.
void LobbyManager::ChangeRoom(const GroupItem& room) {
    BusyGuard busy(*this);
    const bool closedWatches = sessions_ && sessions_->CloseWatchSessions();
    if (!MayEnterRoom(room) || roomChangeInProgress)
        return;
    // A hosted event asks the director first.
    if (tournament_ && !tournament_->ConfirmRoomChange())
        return;
    const RoomChangeMark mark;
    hold_ = true;
    if (closedWatches)
        WaitPumpingMessages(0, false);
    // The wait goes by the lobby's clock or by the time actually waited, whichever passes
    // first.
    LobbyClock& clock = LobbyClock::Get();
    if (const std::uint32_t remaining = rooms_.GetRoomChangeWait(clock.Now()); remaining > 0) {
        std::uint32_t waited = 0;
        // Waits in slices of at most 20 so that the clock is looked at again between them. Each
        // slice counts as at least 1, which ends the loop even if the waits report 0 and the clock
        // stands still.
        while (rooms_.GetRoomChangeWait(clock.Now()) > 0 && waited < remaining)
            waited += std::max<std::uint32_t>(
                1, WaitPumpingMessages(std::min<std::uint32_t>(20, remaining), false));
    }
    // The hold ends before the entry, so that messages arriving from here on are no longer kept
    // back by it.
    hold_ = false;
    rooms_.NoteRoomChange(clock.Now());
    if (sessions_ && sessions_->GetOpenCount() > 0)
        ShowInfoBox(GetMessageText(kMsgSessionOpen));
    else
        EnterRoom(room);
    // The messages held meanwhile are handled now, in their order.
    if (GetQueuedCount() > 0 && !busy_)
        RunReceiveQueue(SocketsMessage(MessageType::Ignored, 1, 0));
}

// Tries the cheapest source first: whoever answers the inquiry, then the room list already held,
// and last the server.
void LobbyManager::ChangeRoomById(std::int32_t roomId) {
    LobbyInquiry inquiry(kRoomInquiry, GetOwnId(), roomId);
    if (inquiry.Ask() && inquiry.answer) {
        // The cast relies on every receiver that answers this inquiry giving a GroupItem.
        ChangeRoom(*static_cast<GroupItem*>(inquiry.answer));
        return;
    }
    if (const RoomListData* list = rooms_.GetRoomList())
        if (const GroupItem* known = list->FindRoom(roomId)) {
            ChangeRoom(*known);
            return;
        }
    // Noted before the request goes out, because HandleRoomList enters the room only if it finds
    // the id waiting when the list arrives.
    rooms_.SetRoomToEnter(roomId);
    RequestRoomInfo(roomId);
}

void LobbyManager::EnterCurrentOrFirstRoom() {
    if (rooms_.IsBeforeFirstRoomList())
        RequestRoomTree(1);
    else
        EnterRoom(currentRoom_);
}

void LobbyManager::ReenterRoom() {
    // After a reconnection the server is told directly. EnterRoom would refuse a room still marked
    // as entered, and would otherwise empty its lists.
    if (reconnecting_ && currentRoom_.roomId > 0) {
        Send(MakeMessage(MessageType::EnterRoom, GetLocalPlayerId(), 1, currentRoom_.roomId));
        SendOwnStatus();
        // Forced, because a request still pending from before would turn this one into a mere
        // wish.
        RequestRoomData(true);
        return;
    }
    EnterCurrentOrFirstRoom();
}

// ---- Room requests ----

void LobbyManager::RequestRoomData(bool force) {
    rooms_.RequestRoomData(force);
}

void LobbyManager::RequestRoomInfo(std::int32_t roomId) {
    Send(OwnRequest(MessageType::RoomInfoRequest, roomId));
}

void LobbyManager::RequestRoomTree(std::int32_t rootId) {
    rooms_.RequestRoomTree(rootId);
}

void LobbyManager::SendRoomEntryNotice() {
    if ((currentRoom_.flags & kEntryNoticeFlag) != 0)
        Send(MakeMessage(MessageType::RoomStreamsRequest, GetLocalPlayerId(), 1,
                         currentRoom_.roomId));
}

void LobbyManager::SendRoomText(const SString& a, const SString& b) {
    SocketsMessage message = OwnRequest(MessageType::RoomText);
    // The receiver reads by position: the room id, then the two texts in this order.
    message.GetStream().WriteInt(currentRoom_.roomId);
    message.GetStream().WriteString(a);
    message.GetStream().WriteString(b);
    Send(message);
}

void LobbyManager::SendRoomValue(std::int32_t value) {
    SocketsMessage message = OwnRouted(RoutedType::OpenGame, currentRoom_.roomId);
    message.GetStream().WriteInt(value);
    Send(message);
}
