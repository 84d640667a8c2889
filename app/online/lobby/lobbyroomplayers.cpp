// The room's players and the challenges that reach the user: the client lists of the server
// (entered, left, the whole room), the challenge records of routed sub-type 1, the friends and
// foes sent to the server and the names of players the id cache does not know yet.
#include "app/core/texts/messagecatalog.h"
#include "app/online/clientdata.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobby/lobbymanagerwinlink.h"
#include "app/online/lobbybase/lobbyevent.h"
#include "app/online/models/challengeitem.h"
#include "app/online/models/challengeitemlist.h"
#include "app/online/models/localplayeritem.h"
#include "app/online/models/namerequests.h"
#include "app/online/models/playeritemlist.h"

namespace {

constexpr std::int32_t kMsgEntersRoom = 2054;
constexpr std::int32_t kMsgChallenge = 2096;
constexpr std::int32_t kMsgFrom = 1118;
constexpr std::int16_t kColourFriend = 14;
constexpr std::int16_t kColourChallenge = 15;
constexpr std::int16_t kColourPhone = 11;
// The option bit of a client connected by telephone.
constexpr std::uint8_t kTelephoneOption = 0x10;
// Challenge states of the routed record.
constexpr std::int16_t kNewChallenge = 1;
constexpr std::int16_t kUpdatedChallenge = 5;
constexpr std::int16_t kShownSeek = 6;
constexpr std::int16_t kSeek = 7;

} // namespace

bool LobbyManager::ReadClientList(SocketsMessage& message, ClientList& clients) {
    if (!message.HasPayload())
        return false;
    DataBuffer& payload = message.GetReadStream();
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
    return static_cast<std::int32_t>(clients.size()) == count;
}

void LobbyManager::HandleRoomClientList(SocketsMessage& message) {
    ClientList clients;
    if (!ReadClientList(message, clients)) {
        ReportDamaged(message);
        return;
    }
    Pass("HandleRoomClientList", message);
    EnterRoomClients(clients, message.aux2);
}

void LobbyManager::HandleClientList(SocketsMessage& message) {
    ClientList clients;
    if (!ReadClientList(message, clients)) {
        ReportDamaged(message);
        return;
    }
    // The flag byte behind the records: the players came with the user (no greeting). It is
    // read where the records ended; the read stream would start again at the list's count.
    DataBuffer& rest = message.GetStream();
    const bool flag = rest.Available() > 0 && rest.ReadChar() != 0;
    Pass("HandleClientList", message);
    AddEnteredClients(clients, message.aux2, flag);
}

void LobbyManager::HandleClientIds(SocketsMessage& message) {
    if (!message.HasPayload() || message.GetReadStream().Available() < 4) {
        ReportDamaged(message);
        return;
    }
    DataBuffer& payload = message.GetReadStream();
    const std::int32_t count = payload.ReadInt();
    std::vector<std::int32_t> ids;
    while (count > 0 && static_cast<std::int32_t>(ids.size()) < count && payload.Available() >= 4)
        ids.push_back(payload.ReadInt());
    Pass("HandleClientIds", message);
    RemoveLeftClients(ids);
}

std::unique_ptr<PlayerItem> LobbyManager::MakeRoomPlayer(const ChessClientData& client) const {
    auto player = std::make_unique<PlayerItem>(client);
    player->ownPosition = ownPlayer_->data.geoPosition;
    player->friendMarker = friendsFoes_->GetRelationText(player->GetName());
    return player;
}

void LobbyManager::EnterRoomClients(const ClientList& clients, std::int32_t roomId) {
    if (roomId != currentRoom_.roomId)
        return;
    roomEntered_ = true;
    bool ownListed = false;
    for (const auto& client : clients)
        if (client->userId == GetOwnId() && GetOwnId() != 0) {
            ownPlayer_->UpdateFromClientData(*client);
            ownListed = true;
        }
    // The window learns the own record of this room: what its chat may send follows from it.
    if (ownListed && winLink_)
        winLink_->OwnDataChanged();
    // The players of the room as the list gives them; one already listed keeps his item.
    PlayerItemList previous = *players_;
    players_->Reset();
    for (const auto& client : clients) {
        if (const PlayerItem* known = previous.FindById(client->userId)) {
            auto kept = std::make_unique<PlayerItem>(*known);
            kept->state = client->stateBits;
            players_->Append(std::move(kept));
        } else {
            players_->Append(MakeRoomPlayer(*client));
        }
    }
    LobbyEvent listed(LobbyEvent::kPlayersListed, GetOwnId());
    Broadcast(listed);
    if (!clients.empty()) {
        LobbyEvent entered(LobbyEvent::kRoomEntered, nullptr, currentRoom_.roomId);
        entered.secondValue = GetOwnId();
        Broadcast(entered);
    }
    SendFriendsList();
    RequestUnknownNames();
}

void LobbyManager::AddEnteredClients(const ClientList& clients, std::int32_t roomId, bool flag) {
    if (!roomEntered_ || (roomId != 0 && roomId != currentRoom_.roomId))
        return;
    PurgeLeftPlayers();
    currentRoom_.userCount = static_cast<std::int32_t>(clients.size());
    for (const auto& client : clients) {
        const PlayerItem* player = AddOrUpdatePlayer(*client);
        const bool isFriend = friendsFoes_->IsFriend(player->GetName());
        if (isFriend && !flag)
            friendGreeter_->OnFriendEntered(player->GetName(), player->GetMemberRank());
        if ((client->optionBits & kTelephoneOption) != 0 && ownPlayer_->GetMemberRank() > 9)
            AddOutputLine(player->GetName() + SString(" is a phone"), kColourPhone, kBold,
                          player->userId);
        SString line = player->GetName();
        line += " ";
        line += GetMessageText(kMsgEntersRoom);
        line += " (";
        line += currentRoom_.name;
        line += ")";
        AddOutputLine(line, isFriend ? kColourFriend : kColourSystem, kBold, player->userId);
    }
    if (flag)
        SendEditionNotice();
}

PlayerItem* LobbyManager::AddOrUpdatePlayer(const ChessClientData& client) {
    if (PlayerItem* known = players_->FindById(client.userId)) {
        known->UpdateFromClientData(client);
        return known;
    }
    players_->Append(MakeRoomPlayer(client));
    PlayerItem* added = players_->GetItem(players_->GetCount() - 1);
    LobbyEvent event(LobbyEvent::kPlayerAdded, added, GetOwnId());
    Broadcast(event);
    return added;
}

std::int32_t LobbyManager::PurgeLeftPlayers() {
    std::int32_t removed = 0;
    for (std::int32_t row = players_->GetCount() - 1; row >= 0; --row) {
        const PlayerItem* player = players_->GetItem(row);
        if ((player->state & PlayerItem::kLeft) != 0 && players_->RemoveById(player->userId))
            ++removed;
    }
    return removed;
}

void LobbyManager::RemoveLeftClients(const std::vector<std::int32_t>& ids) {
    bool challengesChanged = false;
    for (const std::int32_t id : ids) {
        MarkPlayerLeft(id);
        challengesChanged |= challenges_->RemoveByChallenger(id);
        challengesChanged |= challenges_->RemoveByTargetId(id);
    }
    if (challengesChanged) {
        LobbyEvent event(LobbyEvent::kChallengesChanged, GetOwnId());
        Broadcast(event);
    }
    LobbyEvent left(LobbyEvent::kPlayersLeft, const_cast<std::vector<std::int32_t>*>(&ids),
                    GetOwnId());
    Broadcast(left);
}

// ---- Challenges ----

void LobbyManager::HandleChallengeRecord(SocketsMessage& message) {
    ChallengeItem challenge;
    if (!challenge.Read(message)) {
        ReportDamaged(message);
        return;
    }
    Pass("HandleChallengeRecord", message);
    switch (challenge.GetState()) {
    case kNewChallenge:
        HandleIncomingChallenge(challenge);
        break;
    case ChallengeItem::kDeclinedState:
        MarkChallengeRefused(challenge.challengerId);
        break;
    case ChallengeItem::kWithdrawnState:
        RemoveChallengesOf(challenge);
        break;
    case kUpdatedChallenge:
        ReplaceChallenge(challenge);
        break;
    case kSeek:
        HandleIncomingSeek(challenge);
        break;
    default:
        break;
    }
}

bool LobbyManager::IsChallengeAcceptable(const ChallengeItem& challenge) const {
    return AcceptsChallenge(challenge);
}

void LobbyManager::FillChallengeFromPlayer(ChallengeItem& challenge) const {
    const PlayerItem* challenger = FindPlayer(challenge.challengerId);
    if (!challenger)
        return;
    if (challenge.GetName().Len() == 0)
        challenge.SetName(challenger->GetName());
    if (challenge.connectionWord == 0)
        challenge.connectionWord = challenger->connection;
}

void LobbyManager::HandleIncomingChallenge(ChallengeItem& challenge) {
    if (OnIncomingChallenge(challenge))
        return;
    FillChallengeFromPlayer(challenge);
    const SString challenger = GetUserName(challenge.challengerId);
    if (friendsFoes_->IsFoe(challenger)) {
        // A foe's challenge is declined at once and never shown.
        challenge.SetState(ChallengeItem::kDeclinedState);
        SendChallenge(challenge);
        return;
    }
    ShowChallengeLine(challenge, challenger);
    if (!IsChallengeAcceptable(challenge)) {
        // The challenger learns the conditions the user accepts, and the challenge goes back.
        const SString conditions = ownPlayer_->modeSettings.formula.GetText();
        if (conditions.Len() > 0)
            chat_->SendPrivateChat(challenge.challengerId, conditions, 1, 0);
        challenge.SetState(ChallengeItem::kDeclinedState);
        SendChallenge(challenge);
        return;
    }
    challenge.SetState(0);
    StoreIncomingChallenge(challenge);
}

void LobbyManager::HandleIncomingSeek(ChallengeItem& seek) {
    const SString seeker = GetUserName(seek.challengerId);
    if (friendsFoes_->IsFoe(seeker))
        return;
    if (!IsChallengeAcceptable(seek)) {
        // The server learns once which seeks the user accepts.
        if (!IsGuest() && !seekSent_) {
            ChallengeItem own;
            own.formula = ownPlayer_->modeSettings.formula;
            own.SetOwnerId(GetOwnId());
            own.targetId = ChallengeItem::kServerId;
            own.SetState(kSeek);
            SendSeek(own);
        }
        return;
    }
    FillChallengeFromPlayer(seek);
    seek.SetState(kShownSeek);
    ShowChallengeLine(seek, seeker);
    StoreIncomingChallenge(seek);
    RefreshPlayer(seek.challengerId);
}

void LobbyManager::ShowChallengeLine(const ChallengeItem& challenge, const SString& challenger) {
    // The challenge list window shows challenges later; until then the output pane does.
    SString line = GetMessageText(kMsgChallenge);
    line += ": ";
    line += challenge.GetSummary();
    line += " ";
    line += GetMessageText(kMsgFrom);
    line += " ";
    line += challenger;
    AddOutputLine(line, kColourChallenge, kNormal, challenge.challengerId);
}

void LobbyManager::StoreIncomingChallenge(const ChallengeItem& challenge) {
    const PlayerItem* challenger = FindPlayer(challenge.challengerId);
    if (!challenger)
        return;
    ChallengeItem stored = challenge;
    stored.SetName(challenger->GetName());
    if (ChallengeItem* existing = challenges_->FindByChallenger(challenge.challengerId))
        *existing = stored;
    else
        challenges_->Append(stored);
    LobbyEvent event(LobbyEvent::kChallengesChanged, GetOwnId());
    Broadcast(event);
    if (challenge.GetState() == 0)
        OnlineSounds::ChallengeReceived();
}

// ---- Friends, foes and names ----

void LobbyManager::SendFriendsList() {
    if (friendsFoes_->GetFriendCount() > 0)
        Send(friendsFoes_->FriendsToMessage(GetOwnId()));
    if (friendsFoes_->GetFoeCount() > 0)
        Send(friendsFoes_->FoesToMessage());
}

void LobbyManager::RequestUnknownNames() {
    SocketsMessage request;
    if (RequestNamesForIds(players_->CollectIds(), *playerIds_, request)) {
        request.userId = GetOwnId();
        Send(request);
    }
}

void LobbyManager::HandleUserNames(SocketsMessage& message) {
    std::vector<DatabaseIdItem> places;
    if (!ReadNameAnswer(message, places)) {
        ReportDamaged(message);
        return;
    }
    Pass("HandleUserNames", message);
    playerIds_->AddPlaces(places);
    LobbyEvent event(LobbyEvent::kNamesKnown, GetOwnId());
    Broadcast(event);
}
