#pragma once
// LobbyRoomsHandler: the lobby's rooms and the players in them. It takes the server's room
// messages (the room to enter, RoomEntry, and the return to the current one, RoomReturn), the
// client lists of the room (players entered, ClientList; left, ClientsLeft; the whole room,
// RoomClientList), the players' status records (StatusRecord, StatusRecords), the member lists
// (MemberList, MemberListView), the counts of the rooms (CountList), a player's personal record
// (PersonalInfo), the names the id cache asked for (routed UserNames) and their reset
// (ResetUserNames), and the state of following a player (routed FollowStatus). It keeps the
// server's latest room list and tells its LobbyRoomListener windows of the room lists, the
// counts and the rooms' welcome texts. It also keeps what only these messages read: the room to
// enter once a room list holds it, whether the first room list came, whether the user asked for
// a personal record, the player he follows (it sends the request to follow) and the greeter of
// the friends who enter, which remembers whom it greeted lately. It sends the user's requests of
// the rooms and keeps what they need: the room data request outstanding or wanted, the root of
// the room tree asked for last, when the last room change went ahead, which spaces the next
// one, and the name the user searched for last. A status record changes the own player's state
// or the listed player's record. The challenges of players who leave, or whose status record
// ends them, go from the challenge handler's list (its LobbyChallengeKeeper); the ratings the
// user asks for from a personal record show through the administration handler (its
// LobbyPlayerRatings). The lobby manager routes these messages here, hands on its requests to
// follow and its status records, and is its LobbyRoomsHost.
#include "app/online/connection/socketsmessage.h"
#include "app/online/cues/friendgreeter.h"
#include "app/online/roomlistdata.h"
#include "framework/base/sstring.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class ChessClientData;
class CountList;
class FriendsFoes;
class GroupItem;
class LobbyChallengeKeeper;
class LobbyPlayerRatings;
class LobbyEvent;
class LobbyRoomListener;
class LocalPlayerItem;
class PlayerIdCache;
class PlayerItem;
class PlayerItemList;
class PlayerStatusRecord;
class UserListsRecord;
struct GeoPosition;

class LobbyRoomsHost {
public:
    // Notes the handler that took the message in the manager's record of handled messages.
    virtual void NoteRoomsHandled(const char* handler, SocketsMessage& message) = 0;
    // Notes that the personal record of the named player (user id 0 when not listed) went to
    // its dialog, in the same record.
    virtual void NotePersonalInfoShown(const SString& name, const SocketsMessage& message,
                                       std::int32_t userId) = 0;
    // A payload that did not read: logged and counted.
    virtual void ReportDamagedRoomsMessage(const SocketsMessage& message) = 0;
    virtual std::int32_t GetRoomsOwnId() const = 0;
    // Tells the lobby's windows, with the manager as the event's sender.
    virtual void TellRoomsEvent(LobbyEvent& event) = 0;
    // A player came into the room (his record is in the room's player list).
    virtual void TellPlayerAdded(const PlayerItem& player) = 0;
    // The players of the ids left the room (their records are marked left).
    virtual void TellPlayersLeft(const std::vector<std::int32_t>& userIds) = 0;
    // A listed player's record changed.
    virtual void TellPlayerRefreshed(const PlayerItem& player) = 0;
    // A line of the lobby's output in the colour and font weight, answered to the user id when
    // not 0.
    virtual void AddRoomsLine(const SString& text, std::int16_t colour, std::int16_t weight,
                              std::int32_t replyTarget) = 0;
    // The name of the user: "Server" for id 1, else the room's player's; empty when unknown.
    virtual SString GetRoomsUserName(std::int32_t userId) const = 0;

    // The room the user is in and its players, the own player, his friends and foes and the
    // cache of the players' names.
    virtual GroupItem& GetRoomNow() = 0;
    virtual PlayerItemList& GetRoomPlayers() = 0;
    virtual LocalPlayerItem& GetRoomsOwnPlayer() = 0;
    virtual FriendsFoes& GetRoomsRelations() = 0;
    virtual PlayerIdCache& GetRoomsNameCache() = 0;
    virtual bool IsRoomsSysop() const = 0;

    // Enters the room: the own challenges go, the room's lists are emptied, its page shows and
    // the server is told.
    virtual void EnterRoomOf(const GroupItem& room) = 0;
    // Enters the current room again, or the first of the room tree before any room list.
    virtual void ReturnToRoom() = 0;
    // The server brought the user back to his room: the watch sessions ask for their games
    // again and the hosted event notes it.
    virtual void TellRoomReturn() = 0;
    // The window learns that the own player's record changed.
    virtual void TellOwnDataChanged() = 0;
    // Sends the friends and the foes to the server when there are any.
    virtual void SendRoomFriends() = 0;
    // Tells the server the program's edition.
    virtual void SendRoomsEditionNotice() = 0;
    virtual int SendRoomsMessage(const SocketsMessage& message) = 0;
    // Whether the lobby holds a server connection (a room data request waits for one).
    virtual bool IsRoomsConnected() const = 0;
    // The text-input dialog with the prompt under the manager's modal guard, the text offered
    // in it; true when confirmed, false also without a dialog.
    virtual bool AskRoomsText(const SString& prompt, SString& text) = 0;
    // The listed player is leaving the room: a private chat with him is told so and ends.
    virtual void EndPrivateChatWith(const PlayerItem& player) = 0;
    // The hosted event hears a player's status record before his list entry takes it (it
    // compares his states before and after).
    virtual void TellEventPlayerStatus(const PlayerStatusRecord& record) = 0;
    // Runs the step as one blocking operation of the lobby, which does not close meanwhile.
    virtual void RunRoomsWhileBusy(const std::function<void()>& step) = 0;
    // A member list in its dialog's mode (0 the view, 1 the list); the names the cache lacks
    // are asked for.
    virtual void ShowRoomMemberList(const UserListsRecord& record, std::int32_t mode) = 0;
    // Empties the name cache and the marks on its entries.
    virtual void ResetRoomNameCache() = 0;

    // A personal record nobody asked for (the played games did not take it either).
    virtual void NoteUnaskedPersonalInfo() = 0;
    // The personal record's dialog under the manager's modal guard with the position the list
    // knows; true when the user wants the player's ratings, false also without a dialog.
    virtual bool RunPersonalInfoDialog(SocketsMessage& message, const GeoPosition& listed,
                                       bool detailedVotes) = 0;
    // The followed player's game entry (the payload stands at its block) for the sessions.
    virtual void FollowGameOf(std::int32_t gameId, std::int32_t followedId,
                              DataBuffer& payload) = 0;

protected:
    ~LobbyRoomsHost() = default;
};

class LobbyRoomsHandler {
public:
    // The output colours of the rooms' lines.
    static constexpr std::int16_t kColourSystem = 10;
    static constexpr std::int16_t kColourPhone = 11;
    static constexpr std::int16_t kColourFriend = 14;
    // The font weights of the output's lines.
    static constexpr std::int16_t kWeightBold = 700;
    static constexpr std::int16_t kWeightNormal = 400;
    // The option bit of a client connected by telephone.
    static constexpr std::uint8_t kTelephoneOption = 0x10;
    // The member rank from which the user is told who is connected by telephone.
    static constexpr std::int16_t kPhoneSeenAboveRank = 9;
    // The most players the room's list holds (the chat keeps its most rows the same way): a
    // server that announces more, a flood of arrivals among them, fills no more memory; who
    // enters a full list is not listed, and the user is told so once a room.
    static constexpr std::int32_t kMostRoomPlayers = 10000;
    static constexpr std::int32_t kMsgRoomListFull = 3762;
    // Lobby events of the server's rooms, which follow the listeners: a room list, a count
    // report, a room's welcome text.
    static constexpr std::int32_t kRoomListEvent = 18;
    static constexpr std::int32_t kRoomCountsEvent = 19;
    static constexpr std::int32_t kRoomDescriptionEvent = 21;

    // The challenges of players who left the room go from the keeper's list; the ratings of a
    // player whose personal record the user looks at show through the ratings' keeper.
    LobbyRoomsHandler(LobbyRoomsHost& host, LobbyChallengeKeeper& challenges,
                      LobbyPlayerRatings& ratings)
        : host_(host), challenges_(challenges), ratings_(ratings) {}

    // Takes the messages of the rooms and their players; false for any other.
    bool Handle(SocketsMessage& message);
    // A room is being entered: its client list has not arrived yet, so players who enter
    // are not announced until it does.
    void ForgetRoomClients() {
        roomClientsArrived_ = false;
        fullToldThisRoom_ = false;
    }
    // Marks the listed player of the id as left, once a private chat with him ended; nothing
    // for an unlisted id.
    void MarkPlayerLeft(std::int32_t userId);
    // Removes the players marked as left; answers how many went.
    std::int32_t PurgeLeftPlayers();
    // A player's status record: the own player takes its state; another player's challenges
    // go when it says he stopped seeking or left (the keeper's). Then the hosted event hears it,
    // and the listed player takes it, told when notify holds.
    void ApplyPlayerStatus(const PlayerStatusRecord& record, bool notify);

    // The window is told of the server's rooms until it is removed (not owned); a window added
    // twice is told once.
    void AddListener(LobbyRoomListener& listener);
    void RemoveListener(LobbyRoomListener& listener);
    // A room list the server sent (113): kept and told unless it names no room; false then
    // (the list before stays).
    bool TakeRoomList(std::unique_ptr<RoomListData> list);
    // The room list message (113): the list is taken; the first list asks for the chat
    // channels; the room to enter is entered when the list holds it, else asked for once.
    void HandleRoomList(SocketsMessage& message);
    // Whether no room list has come yet.
    bool IsBeforeFirstRoomList() const { return firstRoomList_; }
    // The room the next room lists are searched for, to enter it (0: none): the one the
    // log-on names, or one the user asked for that the lobby did not know.
    std::int32_t GetRoomToEnter() const { return roomToEnter_; }
    void SetRoomToEnter(std::int32_t roomId) { roomToEnter_ = roomId; }
    // The latest room list; null before the first.
    const RoomListData* GetRoomList() const { return roomList_.get(); }
    // A room's welcome text (116) for the listeners.
    void TellRoomDescription(std::int32_t roomId, const SString& text);
    // The user asked for a player's personal record (with the query's context): the next one
    // the server sends shows in its dialog.
    void AwaitPersonalInfo(void* context) {
        personalInfoRequested_ = true;
        queryContext_ = context;
    }
    bool IsPersonalInfoRequested() const { return personalInfoRequested_; }

    // Follows the player into his games (routed FollowPlayer with the current room in aux2 and
    // his id), saying so in the output; 0 stops following. Nothing for the own id.
    void FollowPlayer(std::int32_t userId);
    // The name of the player followed, or the not-following text.
    const SString& GetFollowTargetName() const { return followTargetName_; }
    // What the follow target's name reads while nobody is followed.
    static SString NotFollowingText();
    // The greeter of the friends who enter the room (not after a flag byte 1: they came with
    // the user).
    FriendGreeter& GetFriendGreeter() { return greeter_; }

    // The current room's data (routed RoomDataRequest with the room in aux2): sent while
    // connected and none is outstanding, or when forced; else it is wanted, and asked for once
    // the next room is entered.
    void RequestRoomData(bool force);
    // A room was entered: the data asked for before is no longer outstanding, and the data
    // wanted meanwhile is asked for now.
    void SendWantedRoomData();
    // The rooms under the root (RoomTreeRequest with the root in aux2); nothing for root 0 or
    // for the root asked for last.
    void RequestRoomTree(std::int32_t rootId);
    // The user's room changes are at least this far apart (milliseconds of the lobby's clock).
    static constexpr std::uint32_t kRoomChangeSpacing = 3000;
    // How long a room change must still wait at the clock's time now (0: it may go at once);
    // the first one waits for nothing.
    std::uint32_t GetRoomChangeWait(std::uint32_t now) const;
    // A room change went ahead at the clock's time now.
    void NoteRoomChange(std::uint32_t now) { lastRoomChange_ = now; }
    // The search for a player: the name searched last is offered in the text dialog; false
    // when cancelled. A name of kMaxSearchedName characters or more is ignored; any other is
    // kept for the next search. A player of the room is shown in the output (lobby event 13
    // with his id); for any other the server is asked (FriendsFoes with mode 1 and the name).
    bool FindPlayerDialog();
    // Where the name searched last is kept: the stored online settings' text ("LastSearched")
    // once they are bound, so that the name is offered again after a restart; none: in memory.
    void BindSearchedName(SString* stored) { searchedName_ = stored ? stored : &keptSearchedName_; }
    static constexpr std::int32_t kMaxSearchedName = 20;
    static constexpr std::int32_t kMsgFindPrompt = 2677;
    static constexpr std::int32_t kMsgFoundInRoom = 2054;
    static constexpr std::int32_t kFoundInRoomEvent = 13;

private:
    using ClientList = std::vector<std::unique_ptr<ChessClientData>>;

    bool HandleRouted(SocketsMessage& message);
    void HandleRoomEntry(SocketsMessage& message);
    void HandleRoomReturn(SocketsMessage& message);
    // Client lists: players entered (a flag byte behind the records), players left (their
    // user ids), the room's players; aux2 is the room id. A list that cannot be read is
    // dropped whole.
    void HandleClientList(SocketsMessage& message);
    void HandleClientIds(SocketsMessage& message);
    void HandleRoomClientList(SocketsMessage& message);
    void HandleStatusRecord(SocketsMessage& message);
    void HandleStatusRecords(SocketsMessage& message);
    void HandleMemberList(SocketsMessage& message, const char* handler, std::int32_t mode);
    void HandleCountList(SocketsMessage& message);
    void HandlePersonalInfo(SocketsMessage& message);
    void HandleUserNames(SocketsMessage& message);
    void HandleFollowStatus(SocketsMessage& message);

    // The count and the client records of a list message; false when it cannot be read.
    static bool ReadClientList(SocketsMessage& message, ClientList& clients);
    void EnterRoomClients(const ClientList& clients, std::int32_t roomId);
    void AddEnteredClients(const ClientList& clients, std::int32_t roomId, bool flag);
    void RemoveLeftClients(const std::vector<std::int32_t>& ids);
    // The room's players: an existing player is updated from the record, a new one appended
    // (lobby event 9); null for a new one while the list is full.
    PlayerItem* AddOrUpdatePlayer(const ChessClientData& client);
    // A new player of the room with the own position and his friend or foe mark.
    std::unique_ptr<PlayerItem> MakeRoomPlayer(const ChessClientData& client);
    // Asks the server for the names of listed players the id cache does not know.
    void RequestUnknownNames();
    void TellEvent(std::int32_t kind);
    // Each listener in turn; one that removes itself meanwhile is still told this once.
    template <typename Call> void TellListeners(Call call);

    // Whether the room's list holds its most players and another one is to be added (the
    // user is told the first time).
    bool IsRoomListFull();

    LobbyRoomsHost& host_;
    LobbyChallengeKeeper& challenges_;
    LobbyPlayerRatings& ratings_;
    std::unique_ptr<RoomListData> roomList_;
    // The windows told of the server's rooms, in the order they came (not owned).
    std::vector<LobbyRoomListener*> listeners_;
    // Whether the current room's client list has arrived.
    bool roomClientsArrived_ = false;
    // Whether the user was told that the current room's list is full.
    bool fullToldThisRoom_ = false;
    bool firstRoomList_ = true;
    std::int32_t roomToEnter_ = 0;
    // Whether the room to enter was asked for after a list that lacked it.
    bool roomToEnterAsked_ = false;
    // The player followed (id 0: nobody) and his name.
    std::int32_t followTargetId_ = 0;
    SString followTargetName_;
    // Whether the user asked for a personal record not shown yet, and the query's context.
    bool personalInfoRequested_ = false;
    void* queryContext_ = nullptr;
    FriendGreeter greeter_;
    // Whether a room data request is outstanding, and whether one was wanted meanwhile.
    bool roomDataPending_ = false;
    bool roomDataWanted_ = false;
    // The root of the room tree asked for last (0: none yet).
    std::int32_t lastRoomTreeRoot_ = 0;
    // When the user's last room change went ahead; none before the first.
    std::optional<std::uint32_t> lastRoomChange_;
    SString keptSearchedName_;
    SString* searchedName_ = &keptSearchedName_;
};
