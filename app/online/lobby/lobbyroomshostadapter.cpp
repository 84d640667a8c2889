/*
 * Carries the rooms handler's requests over to the lobby manager, holding no state but the
 * reference to that manager, which must outlive the adapter. As a nested class of LobbyManager it
 * may reach the private members directly, so the room, the player list and the user's own records
 * are handed out as references to the manager's live objects. Most other requests are forwarded to
 * the manager's method of the same purpose. Sessions, tournament and window link are optional and
 * are tested before use, while the records behind the reference accessors must already exist.
 * Blocking work and the modal dialog run under guards that mark the manager for exactly the length
 * of the call.
 */
#include "app/online/lobby/lobbyroomshostadapter.h"

#include "app/online/lobby/lobbymanagerwinlink.h"
#include "app/online/lobbybase/lobbyevent.h"
#include "app/online/models/localplayeritem.h"
#include "app/online/playerstatusrecord.h"

void LobbyManager::RoomsHostAdapter::NoteRoomsHandled(const char* handler,
                                                      SocketsMessage& message) {
    manager_.Pass(handler, message);
}

void LobbyManager::RoomsHostAdapter::NotePersonalInfoShown(const SString& name,
                                                           const SocketsMessage& message,
                                                           std::int32_t userId) {
    // This writes to the same handled_ list as the manager's own entries, so the dialog appears
    // there in the order in which it was shown among them.
    manager_.handled_.push_back(
        {std::string("PersonalInfoDialog ") + name.GetStr(), message.type, 0, userId});
}

void LobbyManager::RoomsHostAdapter::ReportDamagedRoomsMessage(const SocketsMessage& message) {
    manager_.ReportDamaged(message);
}

std::int32_t LobbyManager::RoomsHostAdapter::GetRoomsOwnId() const {
    return manager_.GetOwnId();
}

void LobbyManager::RoomsHostAdapter::TellRoomsEvent(LobbyEvent& event) {
    manager_.Broadcast(event);
}

void LobbyManager::RoomsHostAdapter::TellPlayerAdded(const PlayerItem& player) {
    // The explicit manager_ matters here: an unqualified call would find this adapter's own method
    // of the same name and recurse without end. The same goes for TellPlayersLeft,
    // TellPlayerRefreshed and EndPrivateChatWith.
    manager_.TellPlayerAdded(player);
}

void LobbyManager::RoomsHostAdapter::TellPlayersLeft(const std::vector<std::int32_t>& userIds) {
    manager_.TellPlayersLeft(userIds);
}

void LobbyManager::RoomsHostAdapter::TellPlayerRefreshed(const PlayerItem& player) {
    manager_.TellPlayerRefreshed(player);
}

// The weight comes from the caller and is passed through unchanged, so a line is bold only if the
// handler asks for it.
void LobbyManager::RoomsHostAdapter::AddRoomsLine(const SString& text, std::int16_t colour,
                                                  std::int16_t weight, std::int32_t replyTarget) {
    manager_.AddOutputLine(text, colour, weight, replyTarget);
}

// Id 1 comes back as "Server", and a user who is not in the player list as an empty name.
SString LobbyManager::RoomsHostAdapter::GetRoomsUserName(std::int32_t userId) const {
    return manager_.GetUserName(userId);
}

// The reference is to the manager's current room itself, so writing to it changes what the
// manager's room tests, such as IsPlainRoom, answer next.
GroupItem& LobbyManager::RoomsHostAdapter::GetRoomNow() {
    return manager_.currentRoom_;
}

PlayerItemList& LobbyManager::RoomsHostAdapter::GetRoomPlayers() {
    return *manager_.players_;
}

LocalPlayerItem& LobbyManager::RoomsHostAdapter::GetRoomsOwnPlayer() {
    return *manager_.ownPlayer_;
}

FriendsFoes& LobbyManager::RoomsHostAdapter::GetRoomsRelations() {
    return *manager_.friendsFoes_;
}

PlayerIdCache& LobbyManager::RoomsHostAdapter::GetRoomsNameCache() {
    return *manager_.playerIds_;
}

bool LobbyManager::RoomsHostAdapter::IsRoomsSysop() const {
    return manager_.IsSysop();
}

void LobbyManager::RoomsHostAdapter::EnterRoomOf(const GroupItem& room) {
    manager_.EnterRoom(room);
}

void LobbyManager::RoomsHostAdapter::ReturnToRoom() {
    manager_.EnterCurrentOrFirstRoom();
}

void LobbyManager::RoomsHostAdapter::TellRoomReturn() {
    if (manager_.sessions_)
        manager_.sessions_->RefreshWatchSessions();
    if (manager_.tournament_)
        manager_.tournament_->record.Note("RoomReturn");
}

// Without a window link there is nobody to tell and the call does nothing.
void LobbyManager::RoomsHostAdapter::TellOwnDataChanged() {
    if (manager_.winLink_)
        manager_.winLink_->OwnDataChanged();
}

void LobbyManager::RoomsHostAdapter::SendRoomFriends() {
    manager_.SendFriendsList();
}

void LobbyManager::RoomsHostAdapter::SendRoomsEditionNotice() {
    manager_.SendEditionNotice();
}

int LobbyManager::RoomsHostAdapter::SendRoomsMessage(const SocketsMessage& message) {
    return manager_.Send(message);
}

// Tests only that a connection object exists. LobbyManager::IsConnected also asks that object
// whether the link is up, so the two can differ.
bool LobbyManager::RoomsHostAdapter::IsRoomsConnected() const {
    return manager_.connection_ != nullptr;
}

bool LobbyManager::RoomsHostAdapter::AskRoomsText(const SString& prompt, SString& text) {
    return manager_.AskText(prompt, text);
}

void LobbyManager::RoomsHostAdapter::EndPrivateChatWith(const PlayerItem& player) {
    manager_.EndPrivateChatWith(player);
}

void LobbyManager::RoomsHostAdapter::TellEventPlayerStatus(const PlayerStatusRecord& record) {
    // Borrowed for this call only; the manager keeps ownership of the assistant.
    TournamentAssistant* event = manager_.tournament_.get();
    if (!event)
        return;
    // Only an event of the tournament assistant follows the players' states.
    if (event->HasAnyEvent())
        event->record.Note("ApplyStatusRecord " + std::to_string(record.userId));
    // The hosted event compares the player's state before and after the record.
    if (!event->HasNoEvent())
        event->ForwardPlayerStatus(record, record.userId);
}

// Runs the step synchronously: when this returns the step is finished and the busy guard released.
// The guard is a local object, so it is also released when an exception leaves the step and is
// caught further up.
void LobbyManager::RoomsHostAdapter::RunRoomsWhileBusy(const std::function<void()>& step) {
    BusyGuard busy(manager_);
    step();
}

void LobbyManager::RoomsHostAdapter::ShowRoomMemberList(const UserListsRecord& record,
                                                        std::int32_t mode) {
    manager_.ShowMemberList(record, mode);
}

void LobbyManager::RoomsHostAdapter::ResetRoomNameCache() {
    manager_.ResetUserNameCache();
}

// Only leaves a note in the sessions' record; no dialog is opened from here.
void LobbyManager::RoomsHostAdapter::NoteUnaskedPersonalInfo() {
    if (manager_.sessions_)
        manager_.sessions_->record.Note("OfferPersonalInfo");
}

bool LobbyManager::RoomsHostAdapter::RunPersonalInfoDialog(SocketsMessage& message,
                                                           const GeoPosition& listed,
                                                           bool detailedVotes) {
    // False can mean that no dialog is installed or that the dialog itself answered false; the
    // caller cannot tell the two apart.
    const auto& dialog = LobbyDialogs::Get().personalInfo;
    if (!dialog)
        return false;
    ModalGuard guard(manager_);
    return dialog(message, listed, detailedVotes);
}

void LobbyManager::RoomsHostAdapter::FollowGameOf(std::int32_t gameId, std::int32_t followedId,
                                                  DataBuffer& payload) {
    if (manager_.sessions_)
        manager_.sessions_->HandleFollowGame(gameId, followedId, payload);
}
