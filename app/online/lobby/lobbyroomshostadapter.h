#pragma once
// LobbyManager::RoomsHostAdapter: the lobby manager as its rooms handler sees it (LobbyRoomsHost).
// Each request goes to the manager: the record of handled messages, the room, its players and
// the user's own records the handler works on, the room changes, the players' refreshed
// records, the hosted event's view of the statuses, a blocking run, the member lists, the
// personal information dialog, the followed game and the sending.
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobby/lobbyroomshandler.h"

class LobbyManager::RoomsHostAdapter final : public LobbyRoomsHost {
public:
    explicit RoomsHostAdapter(LobbyManager& manager) : manager_(manager) {}

    void NoteRoomsHandled(const char* handler, SocketsMessage& message) override;
    void NotePersonalInfoShown(const SString& name, const SocketsMessage& message,
                               std::int32_t userId) override;
    void ReportDamagedRoomsMessage(const SocketsMessage& message) override;
    std::int32_t GetRoomsOwnId() const override;
    void TellRoomsEvent(LobbyEvent& event) override;
    void TellPlayerAdded(const PlayerItem& player) override;
    void TellPlayersLeft(const std::vector<std::int32_t>& userIds) override;
    void TellPlayerRefreshed(const PlayerItem& player) override;
    void AddRoomsLine(const SString& text, std::int16_t colour, std::int16_t weight,
                      std::int32_t replyTarget) override;
    SString GetRoomsUserName(std::int32_t userId) const override;
    GroupItem& GetRoomNow() override;
    PlayerItemList& GetRoomPlayers() override;
    LocalPlayerItem& GetRoomsOwnPlayer() override;
    FriendsFoes& GetRoomsRelations() override;
    PlayerIdCache& GetRoomsNameCache() override;
    bool IsRoomsSysop() const override;
    void EnterRoomOf(const GroupItem& room) override;
    void ReturnToRoom() override;
    void TellRoomReturn() override;
    void TellOwnDataChanged() override;
    void SendRoomFriends() override;
    void SendRoomsEditionNotice() override;
    int SendRoomsMessage(const SocketsMessage& message) override;
    bool IsRoomsConnected() const override;
    bool AskRoomsText(const SString& prompt, SString& text) override;
    void EndPrivateChatWith(const PlayerItem& player) override;
    void TellEventPlayerStatus(const PlayerStatusRecord& record) override;
    void RunRoomsWhileBusy(const std::function<void()>& step) override;
    void ShowRoomMemberList(const UserListsRecord& record, std::int32_t mode) override;
    void ResetRoomNameCache() override;
    void NoteUnaskedPersonalInfo() override;
    bool RunPersonalInfoDialog(SocketsMessage& message, const GeoPosition& listed,
                               bool detailedVotes) override;
    void FollowGameOf(std::int32_t gameId, std::int32_t followedId, DataBuffer& payload) override;

private:
    LobbyManager& manager_;
};
