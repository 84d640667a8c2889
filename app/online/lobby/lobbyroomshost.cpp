// The lobby manager as the host of its rooms handler: the room, its players and the user's own
// records the handler works on, and the manager's services it calls.
#include "app/online/lobby/lobbymanager.h"

#include "app/online/lobby/lobbymanagerwinlink.h"
#include "app/online/lobbybase/lobbyevent.h"
#include "app/online/models/localplayeritem.h"
#include "app/online/playerstatusrecord.h"

void LobbyManager::NoteRoomsHandled(const char* handler, SocketsMessage& message) {
    Pass(handler, message);
}

void LobbyManager::NotePersonalInfoShown(const SString& name, const SocketsMessage& message,
                                         std::int32_t userId) {
    // The message type and user id are stored under a label built from the name, so the name "X"
    // gives the entry "PersonalInfoDialog X".
    handled_.push_back(
        {std::string("PersonalInfoDialog ") + name.GetStr(), message.type, 0, userId});
}

void LobbyManager::ReportDamagedRoomsMessage(const SocketsMessage& message) {
    ReportDamaged(message);
}

std::int32_t LobbyManager::GetRoomsOwnId() const {
    return GetOwnId();
}

void LobbyManager::TellRoomsEvent(LobbyEvent& event) {
    Broadcast(event);
}

// The weight is fixed to bold here; the caller chooses only the text, the colour and the reply
// target.
void LobbyManager::AddRoomsLine(const SString& text, std::int16_t colour,
                                std::int32_t replyTarget) {
    AddOutputLine(text, colour, kBold, replyTarget);
}

GroupItem& LobbyManager::GetRoomNow() {
    return currentRoom_;
}

// Hands out the manager's own list and not a copy, so a change the handler makes is seen at once
// by FindPlayer and the other look-ups. The pointer is dereferenced untested and must be set
// before the call; the same holds for the four accessors that follow.
PlayerItemList& LobbyManager::GetRoomPlayers() {
    return *players_;
}

LocalPlayerItem& LobbyManager::GetRoomsOwnPlayer() {
    return *ownPlayer_;
}

FriendsFoes& LobbyManager::GetRoomsRelations() {
    return *friendsFoes_;
}

ChallengeItemList& LobbyManager::GetRoomsChallenges() {
    return *challenges_;
}

PlayerIdCache& LobbyManager::GetRoomsNameCache() {
    return *playerIds_;
}

bool LobbyManager::IsRoomsSysop() const {
    return IsSysop();
}

void LobbyManager::EnterRoomOf(const GroupItem& room) {
    EnterRoom(room);
}

void LobbyManager::ReturnToRoom() {
    EnterCurrentOrFirstRoom();
}

// Sessions and tournament are optional and tested separately, so the absence of one does not keep
// the other from being told.
void LobbyManager::TellRoomReturn() {
    if (sessions_)
        sessions_->RefreshWatchSessions();
    if (tournament_)
        tournament_->record.Note("RoomReturn");
}

void LobbyManager::TellOwnDataChanged() {
    if (winLink_)
        winLink_->OwnDataChanged();
}

void LobbyManager::GreetFriend(const SString& name, std::int16_t memberRank) {
    friendGreeter_->OnFriendEntered(name, memberRank);
}

void LobbyManager::SendRoomFriends() {
    SendFriendsList();
}

void LobbyManager::SendRoomsEditionNotice() {
    SendEditionNotice();
}

int LobbyManager::SendRoomsMessage(const SocketsMessage& message) {
    return Send(message);
}

void LobbyManager::MarkRoomPlayerLeft(std::int32_t userId) {
    MarkPlayerLeft(userId);
}

void LobbyManager::ApplyRoomPlayerStatus(const PlayerStatusRecord& record) {
    ApplyPlayerStatus(record, true);
}

void LobbyManager::ApplyRoomPlayerStatuses(const PlayerStatusList& list) {
    // One guard spans the whole list and is released only after the last record, so the manager
    // does not drop out of its busy state between two players.
    BusyGuard busy(*this);
    for (const auto& record : list.records)
        ApplyPlayerStatus(*record, true);
}

void LobbyManager::ShowRoomMemberList(const UserListsRecord& record, std::int32_t mode) {
    ShowMemberList(record, mode);
}

void LobbyManager::ResetRoomNameCache() {
    ResetUserNameCache();
}

// Consumes the request: the first call after it was made answers true and clears the flag together
// with the query context, and a second call answers false until a new request sets the flag again.
bool LobbyManager::TakePersonalInfoRequest() {
    if (!personalInfoRequested_)
        return false;
    personalInfoRequested_ = false;
    queryContext_ = nullptr;
    return true;
}

void LobbyManager::NoteUnaskedPersonalInfo() {
    if (sessions_)
        sessions_->record.Note("OfferPersonalInfo");
}

bool LobbyManager::RunPersonalInfoDialog(SocketsMessage& message, const GeoPosition& listed,
                                         bool detailedVotes) {
    // The dialog is an optional callable taken from the shared dialog table. With none installed
    // the answer is false and the modal guard below is never taken.
    const auto& dialog = LobbyDialogs::Get().personalInfo;
    if (!dialog)
        return false;
    // The guard must live until the dialog has returned; as a local it is released after the
    // result is computed, on every way out.
    ModalGuard guard(*this);
    return dialog(message, listed, detailedVotes);
}

void LobbyManager::ShowRoomPlayerRatings(std::int32_t userId) {
    ShowPlayerRatings(userId, SString());
}

void LobbyManager::FollowGameOf(std::int32_t gameId, std::int32_t followedId, DataBuffer& payload) {
    // Without sessions the payload is left unread and the call has no effect.
    if (sessions_)
        sessions_->HandleFollowGame(gameId, followedId, payload);
}

// Following ends by following player 0, so there is no separate stop routine to keep in step with
// FollowPlayer.
void LobbyManager::StopFollowing() {
    FollowPlayer(0);
}
