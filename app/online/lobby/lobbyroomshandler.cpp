/*
 * Turns the server's room messages into changes of the room's player list, the room list and the
 * follow state, and tells the host and the listeners. Handle picks a method by message type; the
 * method reads the record, reports a damaged one where it can tell, and then applies it. A room's
 * full client list must arrive before single entries are accepted. Players who leave are first
 * marked and are removed at a later purge. Requests for room data, trees, names and players to
 * follow go out through the host, and flags kept here hold back repeated ones.
 */
#include "app/online/lobby/lobbyroomshandler.h"

#include "app/core/texts/messagecatalog.h"
#include "app/online/clientdata.h"
#include "app/online/countlist.h"
#include "app/online/groupitem.h"
#include "app/online/lobby/lobbychallengekeeper.h"
#include "app/online/lobby/lobbyplayerratings.h"
#include "app/online/lobby/lobbyroomlistener.h"
#include "app/online/lobbybase/lobbyevent.h"
#include "app/online/models/challengeitemlist.h"
#include "app/online/models/friendsfoes.h"
#include "app/online/models/localplayeritem.h"
#include "app/online/models/namerequests.h"
#include "app/online/models/playeridcache.h"
#include "app/online/models/playeritemlist.h"
#include "app/online/playerstatusrecord.h"
#include "app/online/roomlistdata.h"
#include "app/online/userlistsrecord.h"

#include <algorithm>

namespace {

constexpr std::int32_t kMsgRoomReturn = 2042;
constexpr std::int32_t kMsgEntersRoom = 2054;
constexpr std::int32_t kMsgFollowEnded = 2546;
constexpr std::int32_t kMsgFollowRefused = 2547;
// The output's line when following a player, and the two texts of following nobody.
constexpr std::int32_t kMsgFollowing = 2549;
constexpr std::int32_t kMsgNobody = 312;
constexpr std::int32_t kMsgNotFollowing = 2382;
// The longest name a personal record begins with, and the longest text of a follow status.
constexpr std::int32_t kMaxPersonalName = 100;
constexpr std::int32_t kMaxFollowText = 200;
// The server staff see the votes' counts of a personal record.
constexpr std::int16_t kDetailedVotesAboveRank = 9;
// The follow states: the followed player's game, following ended, following refused.
constexpr std::int16_t kFollowGame = 1;
constexpr std::int16_t kFollowEnded = 2;
constexpr std::int16_t kFollowRefused = 3;

} // namespace

// True means the message is taken and needs no other handler. A routed message counts as taken
// only when HandleRouted knows its kind.
bool LobbyRoomsHandler::Handle(SocketsMessage& message) {
    switch (message.Type()) {
    case MessageType::RoomReturn:
        HandleRoomReturn(message);
        return true;
    case MessageType::RoomEntry:
        HandleRoomEntry(message);
        return true;
    case MessageType::ClientList:
        HandleClientList(message);
        return true;
    case MessageType::ClientsLeft:
        HandleClientIds(message);
        return true;
    case MessageType::RoomClientList:
        HandleRoomClientList(message);
        return true;
    case MessageType::StatusRecord:
        HandleStatusRecord(message);
        return true;
    case MessageType::StatusRecords:
        HandleStatusRecords(message);
        return true;
    case MessageType::MemberList:
        HandleMemberList(message, "HandleMemberList", 1);
        return true;
    case MessageType::MemberListView:
        HandleMemberList(message, "HandleMemberListView", 0);
        return true;
    case MessageType::ResetUserNames:
        host_.NoteRoomsHandled("ResetUserNames", message);
        host_.ResetRoomNameCache();
        return true;
    case MessageType::CountList:
        HandleCountList(message);
        return true;
    case MessageType::PersonalInfo:
        HandlePersonalInfo(message);
        return true;
    case MessageType::UserData:
        return HandleRouted(message);
    default:
        return false;
    }
}

bool LobbyRoomsHandler::HandleRouted(SocketsMessage& message) {
    switch (message.Routed()) {
    case RoutedType::UserNames:
        HandleUserNames(message);
        return true;
    case RoutedType::FollowStatus:
        HandleFollowStatus(message);
        return true;
    default:
        return false;
    }
}

// ---- Rooms ----

void LobbyRoomsHandler::HandleRoomEntry(SocketsMessage& message) {
    RoomListData list;
    list.Read(message.GetReadStream());
    host_.NoteRoomsHandled("HandleRoomEntry", message);
    // Only the first room of the list is entered; an empty list does nothing.
    if (list.GetRooms().GetCount() > 0) {
        const GroupItem first = *list.GetRooms()[0];
        host_.EnterRoomOf(first);
    }
}

void LobbyRoomsHandler::HandleRoomReturn(SocketsMessage& message) {
    host_.NoteRoomsHandled("HandleRoomReturn", message);
    // A system operator enters the room anew.
    if (host_.IsRoomsSysop())
        host_.GetRoomNow().entered = 0;
    // For a system operator, entered was set to 0 just before, so that the same room is not
    // refused as already entered.
    host_.ReturnToRoom();
    SString line = GetMessageText(kMsgRoomReturn);
    line += " (";
    line += host_.GetRoomsOwnPlayer().GetName();
    line += "), N=";
    line += message.aux2;
    host_.AddRoomsLine(line, kColourSystem, kWeightBold, 0);
    host_.TellRoomReturn();
}

void LobbyRoomsHandler::HandleCountList(SocketsMessage& message) {
    host_.NoteRoomsHandled("HandleCountList", message);
    CountList counts;
    // A message without payload still reaches the listeners, with an empty count list.
    if (message.HasPayload())
        counts.Read(message.GetReadStream());
    TellListeners([&counts](LobbyRoomListener& listener) { listener.OnRoomCountsArrived(counts); });
    TellEvent(kRoomCountsEvent);
}

// ---- The server's rooms ----

void LobbyRoomsHandler::AddListener(LobbyRoomListener& listener) {
    // A second registration of the same listener is ignored, so it is not called twice. The
    // handler keeps a bare pointer: a listener must be removed before it is destroyed.
    if (std::find(listeners_.begin(), listeners_.end(), &listener) == listeners_.end())
        listeners_.push_back(&listener);
}

void LobbyRoomsHandler::RemoveListener(LobbyRoomListener& listener) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), &listener),
                     listeners_.end());
}

template <typename Call> void LobbyRoomsHandler::TellListeners(Call call) {
    // Works on a copy, so a listener may register or remove one during its call without upsetting
    // the loop. One removed in mid-round is still called, so it has to live until the round ends.
    const std::vector<LobbyRoomListener*> listeners = listeners_;
    for (LobbyRoomListener* listener : listeners)
        call(*listener);
}

// Takes over the list and returns true, or returns false for an empty one and keeps the list held
// before. Replacing the list frees the old one, and with it any room pointers taken from it.
bool LobbyRoomsHandler::TakeRoomList(std::unique_ptr<RoomListData> list) {
    if (list->GetRooms().GetCount() == 0)
        return false;
    roomList_ = std::move(list);
    // The list is stored before anyone is told, so a listener that asks the handler for the rooms
    // already gets the new ones.
    TellListeners([this](LobbyRoomListener& listener) { listener.OnRoomListArrived(*roomList_); });
    TellEvent(kRoomListEvent);
    return true;
}

void LobbyRoomsHandler::HandleRoomList(SocketsMessage& message) {
    auto list = std::make_unique<RoomListData>();
    list->Read(message.GetReadStream());
    host_.NoteRoomsHandled("HandleRoomList", message);
    if (!TakeRoomList(std::move(list)))
        return;
    // The channel list is requested once, after the first room list that holds rooms; an empty one
    // does not use up the flag.
    if (firstRoomList_) {
        firstRoomList_ = false;
        host_.SendRoomsMessage(
            SocketsMessage(MessageType::ChannelListRequest, host_.GetRoomsOwnId(), 1));
    }
    // Zero means that no room is waiting to be entered.
    if (roomToEnter_ == 0)
        return;
    if (const GroupItem* room = roomList_->FindRoom(roomToEnter_)) {
        // Copied, so that the room stays valid if entering it brings a new list that replaces
        // roomList_.
        const GroupItem entered = *room;
        // Cleared before the entry, so that a list handled during it does not enter the room a
        // second time.
        roomToEnter_ = 0;
        host_.EnterRoomOf(entered);
    } else if (!roomToEnterAsked_) {
        // The server is asked for the missing room just once; later lists without it do not send
        // the request again.
        roomToEnterAsked_ = true;
        SocketsMessage request(MessageType::RoomInfoRequest, host_.GetRoomsOwnId(), 1);
        request.aux2 = roomToEnter_;
        host_.SendRoomsMessage(request);
    }
}

void LobbyRoomsHandler::TellRoomDescription(std::int32_t roomId, const SString& text) {
    TellListeners([roomId, &text](LobbyRoomListener& listener) {
        listener.OnRoomDescriptionArrived(roomId, text);
    });
    LobbyEvent event(kRoomDescriptionEvent, nullptr, roomId);
    event.secondValue = host_.GetRoomsOwnId();
    host_.TellRoomsEvent(event);
}

// ---- The room's players ----

bool LobbyRoomsHandler::ReadClientList(SocketsMessage& message, ClientList& clients) {
    if (!message.HasPayload())
        return false;
    DataBuffer& payload = message.GetReadStream();
    // The count takes four bytes; a shorter payload cannot hold it.
    if (payload.Available() < 4)
        return false;
    const std::int32_t count = payload.ReadInt();
    if (count < 0)
        return false;
    while (static_cast<std::int32_t>(clients.size()) < count && payload.Available() > 0) {
        auto read = std::make_unique<ChessClientData>();
        if (!read->ReadPayload(payload))
            return false;
        clients.push_back(std::move(read));
    }
    // A payload that ends early is damaged: a count of 3 with two records gives false. A count of
    // 0 is a valid, empty list.
    return static_cast<std::int32_t>(clients.size()) == count;
}

void LobbyRoomsHandler::HandleRoomClientList(SocketsMessage& message) {
    ClientList clients;
    if (!ReadClientList(message, clients)) {
        host_.ReportDamagedRoomsMessage(message);
        return;
    }
    host_.NoteRoomsHandled("HandleRoomClientList", message);
    EnterRoomClients(clients, message.aux2);
}

void LobbyRoomsHandler::HandleClientList(SocketsMessage& message) {
    ClientList clients;
    if (!ReadClientList(message, clients)) {
        host_.ReportDamagedRoomsMessage(message);
        return;
    }
    // The flag byte behind the records: the players came with the user (no greeting). It is
    // read where the records ended; the read stream would start again at the list's count.
    DataBuffer& rest = message.GetStream();
    // A payload that ends with the records has no flag byte, which counts as false. The byte can
    // be read here only because ReadClientList has consumed exactly the records.
    const bool flag = rest.Available() > 0 && rest.ReadChar() != 0;
    host_.NoteRoomsHandled("HandleClientList", message);
    AddEnteredClients(clients, message.aux2, flag);
}

void LobbyRoomsHandler::HandleClientIds(SocketsMessage& message) {
    if (!message.HasPayload() || message.GetReadStream().Available() < 4) {
        host_.ReportDamagedRoomsMessage(message);
        return;
    }
    DataBuffer& payload = message.GetReadStream();
    const std::int32_t count = payload.ReadInt();
    std::vector<std::int32_t> ids;
    // Reads as many whole ids as are there: a count of 5 followed by 10 bytes gives two ids and no
    // damage report. A zero or negative count gives none.
    while (count > 0 && static_cast<std::int32_t>(ids.size()) < count && payload.Available() >= 4)
        ids.push_back(payload.ReadInt());
    host_.NoteRoomsHandled("HandleClientIds", message);
    RemoveLeftClients(ids);
}

// Fills in what the record itself does not give: the user's own position and the text of his
// relation to this player. The caller owns the item.
std::unique_ptr<PlayerItem> LobbyRoomsHandler::MakeRoomPlayer(const ChessClientData& client) {
    auto player = std::make_unique<PlayerItem>(client);
    player->ownPosition = host_.GetRoomsOwnPlayer().data.geoPosition;
    player->friendMarker = host_.GetRoomsRelations().GetRelationText(player->GetName());
    return player;
}

void LobbyRoomsHandler::EnterRoomClients(const ClientList& clients, std::int32_t roomId) {
    const GroupItem& room = host_.GetRoomNow();
    // A list for another room, such as one that arrives after the user has moved on, is dropped.
    if (roomId != room.roomId)
        return;
    // From here on AddEnteredClients accepts entries; before the full list it ignores them.
    roomClientsArrived_ = true;
    const std::int32_t ownId = host_.GetRoomsOwnId();
    bool ownListed = false;
    for (const auto& client : clients)
        if (client->userId == ownId && ownId != 0) {
            // The own id must not be 0, or a record without an id would overwrite the user's own
            // data.
            host_.GetRoomsOwnPlayer().UpdateFromClientData(*client);
            ownListed = true;
        }
    // The window learns the own record of this room: what its chat may send follows from it.
    if (ownListed)
        host_.TellOwnDataChanged();
    // The players of the room as the list gives them; one already listed keeps his item with
    // the record's name, rank and state: a log-on hands out new ids, so that an id may stand
    // for another player now.
    PlayerItemList& players = host_.GetRoomPlayers();
    // A copy of the items is needed, because Reset empties the list while the loop below still
    // looks up the players known before.
    const PlayerItemList previous = players;
    players.Reset();
    for (const auto& client : clients) {
        if (players.GetCount() >= kMostRoomPlayers) {
            // Called for its side effect, the line that tells the user the list is full; the
            // answer is already known here.
            IsRoomListFull();
            break;
        }
        if (const PlayerItem* known = previous.FindById(client->userId)) {
            auto kept = std::make_unique<PlayerItem>(*known);
            // Compared before the update, which overwrites the old name. The relation text goes by
            // name, so it is looked up again only after a change.
            const bool renamed = kept->GetName() != client->name;
            kept->UpdateFromClientData(*client);
            if (renamed)
                kept->friendMarker = host_.GetRoomsRelations().GetRelationText(kept->GetName());
            players.Append(std::move(kept));
        } else {
            players.Append(MakeRoomPlayer(*client));
        }
    }
    // Sent once the whole list stands, so that receivers do not see it half filled.
    TellEvent(LobbyEvent::kPlayersListed);
    // An empty client list raises no kRoomEntered here, although the listing event above still
    // goes out.
    if (!clients.empty()) {
        LobbyEvent entered(LobbyEvent::kRoomEntered, nullptr, room.roomId);
        entered.secondValue = ownId;
        host_.TellRoomsEvent(entered);
    }
    host_.SendRoomFriends();
    RequestUnknownNames();
}

void LobbyRoomsHandler::AddEnteredClients(const ClientList& clients, std::int32_t roomId,
                                          bool flag) {
    GroupItem& room = host_.GetRoomNow();
    // A room id of 0 is taken as the current room; any other id has to match it.
    if (!roomClientsArrived_ || (roomId != 0 && roomId != room.roomId))
        return;
    // Purged before the new records are looked up. A player who left and came back under the same
    // id then gets a new item instead of his marked one, and the freed places count towards the
    // limit.
    PurgeLeftPlayers();
    room.userCount = static_cast<std::int32_t>(clients.size());
    const FriendsFoes& relations = host_.GetRoomsRelations();
    for (const auto& client : clients) {
        // Null means that the list is full and the player is not in it; he then gets neither a
        // greeting nor a line.
        const PlayerItem* player = AddOrUpdatePlayer(*client);
        if (!player)
            continue;
        // The flag suppresses only the greeting; the line about the entry is written either way,
        // in the friends' colour for a friend.
        const bool isFriend = relations.IsFriend(player->GetName());
        if (isFriend && !flag)
            greeter_.OnFriendEntered(player->GetName(), player->GetMemberRank());
        if ((client->optionBits & kTelephoneOption) != 0 &&
            host_.GetRoomsOwnPlayer().GetMemberRank() > kPhoneSeenAboveRank)
            host_.AddRoomsLine(player->GetName() + SString(" is a phone"), kColourPhone,
                               kWeightBold, player->userId);
        SString line = player->GetName();
        line += " ";
        line += GetMessageText(kMsgEntersRoom);
        line += " (";
        line += room.name;
        line += ")";
        host_.AddRoomsLine(line, isFriend ? kColourFriend : kColourSystem, kWeightBold,
                           player->userId);
    }
    if (flag)
        host_.SendRoomsEditionNotice();
}

// Returns the list's own item, which the list keeps owning, or null when there is no place for a
// new player.
PlayerItem* LobbyRoomsHandler::AddOrUpdatePlayer(const ChessClientData& client) {
    PlayerItemList& players = host_.GetRoomPlayers();
    if (PlayerItem* known = players.FindById(client.userId)) {
        const bool renamed = known->GetName() != client.name;
        known->UpdateFromClientData(client);
        if (renamed)
            known->friendMarker = host_.GetRoomsRelations().GetRelationText(known->GetName());
        return known;
    }
    // Asked only for new players, so that those already listed are still updated when the list is
    // full.
    if (IsRoomListFull())
        return nullptr;
    players.Append(MakeRoomPlayer(client));
    // Append has taken over the item, so the pointer is fetched from the end of the list.
    PlayerItem* added = players.GetItem(players.GetCount() - 1);
    host_.TellPlayerAdded(*added);
    return added;
}

// More than a question: the first time it finds the list full, it also writes a line to the
// output. fullToldThisRoom_ keeps that line from being repeated for each further player.
bool LobbyRoomsHandler::IsRoomListFull() {
    if (host_.GetRoomPlayers().GetCount() < kMostRoomPlayers)
        return false;
    if (!fullToldThisRoom_) {
        fullToldThisRoom_ = true;
        SString line = GetMessageText(kMsgRoomListFull);
        line.ReplaceAllPhrases(SString("%d"), SString(static_cast<int>(kMostRoomPlayers)));
        host_.AddRoomsLine(line, kColourSystem, kWeightBold, 0);
    }
    return true;
}

// Only sets the mark; the item stays in the list until PurgeLeftPlayers runs, so rows and pointers
// to it hold until then.
void LobbyRoomsHandler::MarkPlayerLeft(std::int32_t userId) {
    PlayerItem* player = host_.GetRoomPlayers().FindById(userId);
    if (!player)
        return;
    host_.EndPrivateChatWith(*player);
    player->state |= PlayerItem::kLeft;
}

std::int32_t LobbyRoomsHandler::PurgeLeftPlayers() {
    PlayerItemList& players = host_.GetRoomPlayers();
    std::int32_t removed = 0;
    // Goes backwards because a removal moves up the rows behind it. With rows 1 and 2 marked,
    // removing 2 leaves 1 in place, whereas a forward loop would step over the second one.
    for (std::int32_t row = players.GetCount() - 1; row >= 0; --row) {
        const PlayerItem* player = players.GetItem(row);
        if ((player->state & PlayerItem::kLeft) != 0 && players.RemoveById(player->userId))
            ++removed;
    }
    return removed;
}

void LobbyRoomsHandler::RemoveLeftClients(const std::vector<std::int32_t>& ids) {
    ChallengeItemList& challenges = challenges_.GetChallenges();
    bool challengesChanged = false;
    for (const std::int32_t id : ids) {
        MarkPlayerLeft(id);
        // The |= runs both removals for each id. With || the second would be skipped as soon as
        // one challenge had been removed.
        challengesChanged |= challenges.RemoveByChallenger(id);
        challengesChanged |= challenges.RemoveByTargetId(id);
    }
    // One event covers all the ids, however many challenges went.
    if (challengesChanged)
        TellEvent(LobbyEvent::kChallengesChanged);
    // Passes every id of the message, including those of players who were not in the list.
    host_.TellPlayersLeft(ids);
}

void LobbyRoomsHandler::HandleStatusRecord(SocketsMessage& message) {
    PlayerStatusRecord record;
    if (!record.FromMessage(message.GetReadStream())) {
        host_.ReportDamagedRoomsMessage(message);
        return;
    }
    host_.NoteRoomsHandled("HandleStatusRecord", message);
    ApplyPlayerStatus(record, true);
}

void LobbyRoomsHandler::HandleStatusRecords(SocketsMessage& message) {
    PlayerStatusList list;
    // A list cut short still applies the records read before the damage.
    const bool complete = list.FromMessage(message.GetReadStream());
    if (!complete)
        host_.ReportDamagedRoomsMessage(message);
    host_.NoteRoomsHandled("HandleStatusRecords", message);
    // The lambda refers to the local list, so it has to run before this method returns.
    host_.RunRoomsWhileBusy([&] {
        for (const auto& record : list.records)
            ApplyPlayerStatus(*record, true);
    });
}

void LobbyRoomsHandler::ApplyPlayerStatus(const PlayerStatusRecord& record, bool notify) {
    const std::int32_t userId = record.userId;
    if (userId == host_.GetRoomsOwnId()) {
        // The mask tells which fields the record carries. Without the state bit, the own state
        // must stay as it is.
        if ((record.mask & PlayerStatusRecord::kHasState) != 0)
            host_.GetRoomsOwnPlayer().state = record.stateBits;
    } else {
        // Despite the name, this receives every status record of another user, not only that of
        // one who is leaving.
        challenges_.OnPlayerLeft(record);
    }
    // Comes before the lookup in the room, so that the event side also learns of players who are
    // not in it.
    host_.TellEventPlayerStatus(record);
    PlayerItem* player = host_.GetRoomPlayers().FindById(userId);
    if (!player)
        return;
    player->ApplyStatusRecord(record);
    if (notify)
        host_.TellPlayerRefreshed(*player);
}

// ---- Members and names ----

void LobbyRoomsHandler::HandleMemberList(SocketsMessage& message, const char* handler,
                                         std::int32_t mode) {
    UserListsRecord record;
    if (!record.FromMessage(message.GetReadStream())) {
        host_.ReportDamagedRoomsMessage(message);
        return;
    }
    host_.NoteRoomsHandled(handler, message);
    host_.ShowRoomMemberList(record, mode);
}

void LobbyRoomsHandler::RequestUnknownNames() {
    SocketsMessage request;
    // Fills the request and tells whether there is anything to ask; the own id is added only when
    // it is sent.
    if (RequestNamesForIds(host_.GetRoomPlayers().CollectIds(), host_.GetRoomsNameCache(),
                           request)) {
        request.userId = host_.GetRoomsOwnId();
        host_.SendRoomsMessage(request);
    }
}

void LobbyRoomsHandler::HandleUserNames(SocketsMessage& message) {
    std::vector<DatabaseIdItem> places;
    if (!ReadNameAnswer(message, places)) {
        host_.ReportDamagedRoomsMessage(message);
        return;
    }
    host_.NoteRoomsHandled("HandleUserNames", message);
    // The names go into the cache before the event, so that receivers can look them up at once.
    host_.GetRoomsNameCache().AddPlaces(places);
    TellEvent(LobbyEvent::kNamesKnown);
}

void LobbyRoomsHandler::HandlePersonalInfo(SocketsMessage& message) {
    host_.NoteRoomsHandled("HandlePersonalInfo", message);
    // A record nobody asked for is noted but opens no dialog.
    if (!personalInfoRequested_) {
        host_.NoteUnaskedPersonalInfo();
        return;
    }
    // Cleared before the dialog opens, so that one request shows one record; a further one handled
    // meanwhile counts as unasked.
    personalInfoRequested_ = false;
    queryContext_ = nullptr;
    // The personal record begins with the player's name.
    SString name;
    // An unreadable name becomes empty. The record is still shown, as one of a player who may not
    // be found in the room.
    if (!message.GetReadStream().ReadString(name, kMaxPersonalName))
        name = SString();
    const PlayerItemList& players = host_.GetRoomPlayers();
    const PlayerItem* named = players.FindByName(name);
    const PlayerItem* player =
        named && named->userId != 0 ? players.FindById(named->userId) : nullptr;
    host_.NotePersonalInfoShown(name, message, player ? player->userId : 0);
    const GeoPosition listed = player ? player->data.geoPosition : GeoPosition();
    // Strictly above the limit: a rank code of 10 sees the details, 9 does not.
    const bool detailed = host_.GetRoomsOwnPlayer().data.rank.code > kDetailedVotesAboveRank;
    // The ratings follow only when the dialog asks for them by returning true and the player is in
    // the room.
    if (host_.RunPersonalInfoDialog(message, listed, detailed) && player)
        ratings_.ShowPlayerRatings(player->userId, SString());
}

// ---- Following a player ----

void LobbyRoomsHandler::FollowPlayer(std::int32_t userId) {
    // The test for 0 comes first because 0 ends the following, and that must work even while the
    // own id is 0 as well.
    if (userId != 0 && userId == host_.GetRoomsOwnId())
        return;
    SocketsMessage message(RoutedType::FollowPlayer, host_.GetRoomsOwnId(), 1);
    message.aux2 = host_.GetRoomNow().roomId;
    message.GetStream().WriteInt(userId);
    host_.SendRoomsMessage(message);
    // Set as soon as the request is out, without waiting for the server's answer;
    // HandleFollowStatus deals with an ended or refused following.
    followTargetId_ = userId;
    if (userId == 0) {
        followTargetName_ = NotFollowingText();
        return;
    }
    followTargetName_ = host_.GetRoomsUserName(userId);
    host_.AddRoomsLine(GetMessageText(kMsgFollowing) + SString(" ") + followTargetName_,
                       kColourSystem, kWeightNormal, userId);
}

void LobbyRoomsHandler::RequestRoomData(bool force) {
    // Without force, a request goes out only when connected and with none pending. Otherwise the
    // wish is remembered in roomDataWanted_, and SendWantedRoomData takes it up on the next room
    // entry.
    if ((host_.IsRoomsConnected() && !roomDataPending_) || force) {
        SocketsMessage request(RoutedType::RoomDataRequest, host_.GetRoomsOwnId(), 1);
        request.aux2 = host_.GetRoomNow().roomId;
        host_.SendRoomsMessage(request);
        roomDataPending_ = true;
        roomDataWanted_ = false;
        return;
    }
    roomDataWanted_ = true;
}

void LobbyRoomsHandler::SendWantedRoomData() {
    // Cleared first, because the pending mark belongs to the room just left and would make
    // RequestRoomData store the wish again instead of sending it. If there is no connection, the
    // wish stays.
    roomDataPending_ = false;
    if (roomDataWanted_)
        RequestRoomData(false);
}

void LobbyRoomsHandler::RequestRoomTree(std::int32_t rootId) {
    // Only a repeat of the latest root is held back: asking for 1, 1, 5, 1 sends three requests.
    // The root 0 is never requested.
    if (rootId == 0 || rootId == lastRoomTreeRoot_)
        return;
    lastRoomTreeRoot_ = rootId;
    SocketsMessage request(MessageType::RoomTreeRequest, host_.GetRoomsOwnId(), 1);
    request.aux2 = rootId;
    host_.SendRoomsMessage(request);
}

std::uint32_t LobbyRoomsHandler::GetRoomChangeWait(std::uint32_t now) const {
    if (!lastRoomChange_)
        return 0;
    // Unsigned subtraction stays right when the clock wraps: from 0xFFFFFFF0 to 0x10 gives 32. The
    // wait is what then remains of kRoomChangeSpacing.
    const std::uint32_t since = now - *lastRoomChange_;
    return since < kRoomChangeSpacing ? kRoomChangeSpacing - since : 0;
}

// False only when the user cancels the prompt. The prompt starts with the name searched last, and
// the room is searched before the server is asked.
bool LobbyRoomsHandler::FindPlayerDialog() {
    SString name = *searchedName_;
    SString prompt = GetPlainMessageText(kMsgFindPrompt);
    prompt += ":";
    if (!host_.AskRoomsText(prompt, name))
        return false;
    // A name that is too long ends the search quietly: it is neither remembered nor sent, and the
    // result is still true.
    if (name.Len() >= kMaxSearchedName)
        return true;
    *searchedName_ = name;
    const PlayerItem* player = host_.GetRoomPlayers().FindByName(name);
    if (player && player->userId != 0) {
        host_.AddRoomsLine(player->GetName() + SString(" ") + GetMessageText(kMsgFoundInRoom),
                           kColourSystem, kWeightBold, 0);
        LobbyEvent event(kFoundInRoomEvent, player->userId);
        host_.TellRoomsEvent(event);
        return true;
    }
    // Reached when the room has no such player with a valid id; the server gets the number 1 and
    // the name, in that order.
    SocketsMessage request(MessageType::FriendsFoes, host_.GetRoomsOwnId(), 1);
    request.GetStream().WriteInt(1);
    request.GetStream().WriteString(name);
    host_.SendRoomsMessage(request);
    return true;
}

SString LobbyRoomsHandler::NotFollowingText() {
    return GetMessageText(kMsgNobody) + SString(" - ") + GetMessageText(kMsgNotFollowing);
}

void LobbyRoomsHandler::HandleFollowStatus(SocketsMessage& message) {
    host_.NoteRoomsHandled("HandleFollowStatus", message);
    DataBuffer& payload = message.GetReadStream();
    const std::int32_t gameId = payload.ReadInt();
    const std::int32_t followedId = payload.ReadInt();
    // This value is not used, but it has to be read so that the status behind it comes next.
    payload.ReadInt();
    const std::int16_t status = payload.ReadShort();
    switch (status) {
    case kFollowGame: {
        // The followed player's game: its entry follows the text, in a block.
        SString text;
        // The text is not shown; reading it moves the stream on to the block with the game's
        // entry. Without a block nothing is followed.
        payload.ReadString(text, kMaxFollowText);
        if (payload.EnterBlock() > 0)
            host_.FollowGameOf(gameId, followedId, payload);
        break;
    }
    case kFollowEnded:
        host_.AddRoomsLine(GetMessageText(kMsgFollowEnded), kColourSystem, kWeightBold, 0);
        // Sends the server a follow request for nobody and resets the target's id and name, so
        // that both sides agree that the following is over.
        FollowPlayer(0);
        break;
    case kFollowRefused:
        host_.AddRoomsLine(GetMessageText(kMsgFollowRefused), kColourSystem, kWeightBold, 0);
        break;
    default:
        break;
    }
}

// Raises an event with the own id as its first value, for events that need no further data.
void LobbyRoomsHandler::TellEvent(std::int32_t kind) {
    LobbyEvent event(kind, host_.GetRoomsOwnId());
    host_.TellRoomsEvent(event);
}
