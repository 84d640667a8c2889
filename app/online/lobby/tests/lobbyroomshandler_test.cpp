// The lobby's rooms handler over a host of the test's own: which messages it takes and under
// which handler names, the damaged payloads it reports, the room's client lists (the whole
// room, players entering and leaving), the room entry and return, the status records, member
// lists, counts, names, personal records and the follow status.
#include "app/online/lobby/lobbyroomshandler.h"

#include "app/core/texts/messagecatalog.h"
#include "app/online/clientdata.h"
#include "app/online/countlist.h"
#include "app/online/groupitem.h"
#include "app/online/lobby/lobbychallengekeeper.h"
#include "app/online/lobby/lobbyplayerratings.h"
#include "app/online/lobby/lobbyroomlistener.h"
#include "app/online/lobbybase/lobbyevent.h"
#include "app/online/models/challengeitem.h"
#include "app/online/models/challengeitemlist.h"
#include "app/online/models/friendsfoes.h"
#include "app/online/models/localplayeritem.h"
#include "app/online/models/namerequests.h"
#include "app/online/models/playeridcache.h"
#include "app/online/models/playeritemlist.h"
#include "app/online/playerstatusrecord.h"
#include "app/online/roomlistdata.h"
#include "app/online/userlistsrecord.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace lobbyroomshandlertest {

namespace fs = std::filesystem;

// Feeds a LobbyRoomsHandler hand-built messages and direct calls and compares what reaches its
// host. RoomsHost plays the three roles the handler is built with, owns the room's state and
// records the calls in public members that the tests read. The message functions write the
// payloads, damaged ones are written by hand in their cases, and RoomsHandlerTest joins host,
// handler, a listener and a clock moved by hand. A test about arrivals lists the room first,
// because the handler lets nobody enter before the room's own client list has come.
constexpr std::int32_t kOwnId = 7005;
// The room the host stands in at the start. A room client list that carries another number, such
// as 32, must change nothing.
constexpr std::int32_t kRoomId = 31;
// The room's players.
constexpr std::int32_t kFenna = 7001;
constexpr std::int32_t kOrlanda = 7002;
constexpr std::int32_t kGrimbald = 7003;

// The fields of an event copied out, so they can be checked after the call. The data pointer owns
// nothing and is compared by address, for example with the list entry of a player who was added.
struct SeenEvent {
    std::int32_t kind;
    void* data;
    std::int32_t value;
    std::intptr_t secondValue;
};

struct Line {
    std::string text;
    std::int16_t colour;
    std::int16_t weight;
    std::int32_t replyTarget;
};

// A folder of the test's own for the name cache and the friends' files.
fs::path TestFolder() {
    // A parameterised case's name ("Name/0") would make a folder inside a folder.
    std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '-');
    // The process id and the test's name keep test programs that run at the same time out of each
    // other's folders.
    const fs::path folder = fs::temp_directory_path() /
                            ("ardenix-roomshandler-" + std::to_string(getpid()) + "-" + name);
    // A folder left behind by an earlier process with the same id would bring old names into the
    // cache, so it is emptied first.
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

// The test's folder, removed as the host goes: declared before the name cache and the friends'
// files, it outlives them, so what they save as they are destroyed goes with it.
struct OwnFolder {
    const fs::path path = TestFolder();
    ~OwnFolder() { fs::remove_all(path); }
};

// The host stands in for the challenge handler and for the ratings of the administration
// handler too.
class RoomsHost : public LobbyRoomsHost, public LobbyChallengeKeeper, public LobbyPlayerRatings {
public:
    // Members are built in the order of their declaration, not in the order written here. The
    // folder is declared before the relations and the names, so its path exists when they take it.
    RoomsHost() : relations(folder.path), names(folder.path) {
        SetProgramMessageManager(&messages);
        room.roomId = kRoomId;
        room.name = "Castle";
        own.userId = kOwnId;
        own.SetName("Maren");
    }
    // The body runs before the members are destroyed, so the program-wide pointer is cleared while
    // the messages it points to still exist.
    ~RoomsHost() { SetProgramMessageManager(nullptr); }

    // Notes the handler's name and leaves the message alone. The damaged payloads' cases expect no
    // entry here, while a cut list of status records leaves both an entry and a damage count.
    void NoteRoomsHandled(const char* handler, SocketsMessage&) override {
        handled.push_back(handler);
    }
    void NotePersonalInfoShown(const SString& name, const SocketsMessage&,
                               std::int32_t userId) override {
        personalInfoShown.emplace_back(name.GetStr(), userId);
    }
    void ReportDamagedRoomsMessage(const SocketsMessage&) override { ++damaged; }
    std::int32_t GetRoomsOwnId() const override { return kOwnId; }
    void TellRoomsEvent(LobbyEvent& event) override {
        events.push_back({event.lobbyKind, event.data, event.value, event.secondValue});
    }
    // The typed news stand in the events in the order they came, under their bus kinds.
    void TellPlayerAdded(const PlayerItem& player) override {
        // The data field of the record is a plain void pointer, hence the cast; the tests only
        // compare the address and write nothing through it.
        events.push_back({LobbyEvent::kPlayerAdded, const_cast<PlayerItem*>(&player), 0, 0});
    }
    void TellPlayersLeft(const std::vector<std::int32_t>& userIds) override {
        // The events grow with each call, but the ids are replaced: after a later list of nobody
        // leftIds is empty again.
        events.push_back({LobbyEvent::kPlayersLeft, nullptr, 0, 0});
        leftIds = userIds;
    }
    void AddRoomsLine(const SString& text, std::int16_t colour, std::int16_t weight,
                      std::int32_t replyTarget) override {
        lines.push_back({text.GetStr(), colour, weight, replyTarget});
    }
    // Knows just the players in the room's list. An unlisted id gives an empty name, so a test
    // that expects a name has to list the player first.
    SString GetRoomsUserName(std::int32_t userId) const override {
        const PlayerItem* player = players.FindById(userId);
        return player ? player->GetName() : SString();
    }
    GroupItem& GetRoomNow() override { return room; }
    PlayerItemList& GetRoomPlayers() override { return players; }
    LocalPlayerItem& GetRoomsOwnPlayer() override { return own; }
    FriendsFoes& GetRoomsRelations() override { return relations; }
    ChallengeItemList& GetChallenges() override { return challenges; }
    // The rooms only prune the list: they never add or purge the user's own challenges.
    void AddOwn(const ChallengeItem&) override { ADD_FAILURE() << "the rooms add a challenge"; }
    void PurgeOwn() override { ADD_FAILURE() << "the rooms purge the own challenges"; }
    PlayerIdCache& GetRoomsNameCache() override { return names; }
    bool IsRoomsSysop() const override { return sysop; }
    // Records the number and leaves room as it was. A test that needs the user in another room
    // sets room.roomId itself.
    void EnterRoomOf(const GroupItem& entered) override { enteredRooms.push_back(entered.roomId); }
    // Takes the value of entered at the moment of the call, which shows whether the handler reset
    // it before it asked for the return.
    void ReturnToRoom() override { returnedWithEntered.push_back(room.entered); }
    void TellRoomReturn() override { ++roomReturnsTold; }
    void TellOwnDataChanged() override { ++ownDataChanges; }
    void SendRoomFriends() override { ++friendsSent; }
    void SendRoomsEditionNotice() override { ++editionNotices; }
    // Does not look at connected: whether a message may go without a connection is the handler's
    // decision, and a forced request must show up here even then. The copy keeps the message for
    // the test after the call.
    int SendRoomsMessage(const SocketsMessage& message) override {
        sent.push_back(message);
        return 1;
    }
    bool IsRoomsConnected() const override { return connected; }
    // The dialog shows the text offered and answers the next of the answers (none: cancelled).
    bool AskRoomsText(const SString& prompt, SString& text) override {
        // The prompt and the offered text are noted before an answer is looked for, so a cancelled
        // dialog leaves an entry too. Answers are used up from the front: with two of them the
        // third call returns false and leaves the text as it was.
        prompts.push_back(prompt.GetStr());
        offered.push_back(text.GetStr());
        if (answers.empty())
            return false;
        text = SString(answers.front().c_str());
        answers.erase(answers.begin());
        return true;
    }
    // The chat with the player ends while his entry is not yet marked as left.
    void EndPrivateChatWith(const PlayerItem& player) override {
        chatsEnded.push_back(player.userId);
        EXPECT_EQ(player.state & PlayerItem::kLeft, 0u) << player.userId;
    }
    // Reached by the status records of other players, whether they left or not, and not by the
    // user's own; just the player's id is kept.
    bool OnPlayerLeft(const PlayerStatusRecord& record) override {
        leaverRecords.push_back(record.userId);
        return false;
    }
    // The hosted event hears the record while the listed player's state is still the one
    // before it.
    void TellEventPlayerStatus(const PlayerStatusRecord& record) override {
        const PlayerItem* player = players.FindById(record.userId);
        // A state of 0 is what the tests see for a player the room does not list. busy is read at
        // this moment, so it tells whether the record came inside a blocking run or by itself.
        eventStatuses.push_back({record.userId, busy, player ? player->state : 0u});
    }
    // Runs the step before returning, with busy set for just that time. Two records handled in one
    // run therefore both show busy, while busyRuns goes up by one.
    void RunRoomsWhileBusy(const std::function<void()>& step) override {
        ++busyRuns;
        busy = true;
        step();
        busy = false;
    }
    void TellPlayerRefreshed(const PlayerItem& player) override {
        refreshed.push_back(player.userId);
    }
    // Keeps the mode and the length of the list, not the ids: members {3, 4} sent as MemberList
    // give {1, 2}, and {5} sent as MemberListView gives {0, 1}.
    void ShowRoomMemberList(const UserListsRecord& record, std::int32_t mode) override {
        memberLists.emplace_back(mode, record.listA.GetCount());
    }
    void ResetRoomNameCache() override { ++nameCacheResets; }
    void NoteUnaskedPersonalInfo() override { ++unaskedPersonalInfos; }
    // Stands in for the dialog: it notes the latitude and the votes flag it was given and returns
    // ratingsWanted, which a test sets beforehand to play a user who asks for the ratings.
    bool RunPersonalInfoDialog(SocketsMessage&, const GeoPosition& listed,
                               bool detailedVotes) override {
        dialogs.push_back({listed.latitude, detailedVotes});
        return ratingsWanted;
    }
    void ShowPlayerRatings(std::int32_t userId, const SString& name) override {
        ratingsShown.push_back(userId);
        EXPECT_EQ(name.Len(), 0) << "a personal record names the player by his id";
    }
    // Reads one word from where the handler left the payload. Getting the marker 99 proves that
    // the read position stands inside the game's block, behind the ids, the status and the text.
    void FollowGameOf(std::int32_t gameId, std::int32_t followedId, DataBuffer& payload) override {
        followedGames.push_back({gameId, followedId, payload.ReadInt()});
    }

    // The English texts of the program's catalogs.
    ProgramMessageManager messages{0};
    const OwnFolder folder;
    GroupItem room;
    PlayerItemList players;
    LocalPlayerItem own;
    FriendsFoes relations;
    ChallengeItemList challenges;
    PlayerIdCache names;
    bool sysop = false;
    bool ratingsWanted = false;
    bool connected = true;
    std::vector<std::string> answers;
    std::vector<std::string> prompts;
    std::vector<std::string> offered;

    std::vector<std::string> handled;
    int damaged = 0;
    std::vector<SeenEvent> events;
    std::vector<std::int32_t> leftIds;
    std::vector<std::int32_t> chatsEnded;
    std::vector<Line> lines;
    std::vector<std::int32_t> enteredRooms;
    std::vector<std::int32_t> returnedWithEntered;
    int roomReturnsTold = 0;
    int ownDataChanges = 0;
    int friendsSent = 0;
    int editionNotices = 0;
    std::vector<SocketsMessage> sent;
    // A status record the hosted event heard: whose, whether inside a blocking run, and the
    // listed player's state then.
    struct EventStatus {
        std::int32_t userId;
        bool busy;
        std::uint32_t listedState;
        // Lets whole vectors be compared in one check, in which the busy flag and the state count
        // as much as the id.
        bool operator==(const EventStatus&) const = default;
    };
    std::vector<EventStatus> eventStatuses;
    std::vector<std::int32_t> leaverRecords;
    std::vector<std::int32_t> refreshed;
    bool busy = false;
    int busyRuns = 0;
    std::vector<std::pair<std::int32_t, std::int32_t>> memberLists;
    int nameCacheResets = 0;
    int unaskedPersonalInfos = 0;
    std::vector<std::pair<std::string, std::int32_t>> personalInfoShown;
    std::vector<std::pair<double, bool>> dialogs;
    std::vector<std::int32_t> ratingsShown;
    std::vector<std::vector<std::int32_t>> followedGames;

    // Reduces the events to their kinds in the order they came, so a test checks order and number
    // in one comparison and looks at the other fields just where they matter.
    std::vector<std::int32_t> EventKinds() const {
        std::vector<std::int32_t> kinds;
        for (const auto& event : events)
            kinds.push_back(event.kind);
        return kinds;
    }
};

// The state 0x2 is the starting point of the later checks: a record with 0x40 leaves the listed
// Fenna at 0x42, because her 0x2 stays.
ChessClientData Client(std::int32_t userId, const char* name, std::uint8_t options = 0) {
    ChessClientData client;
    client.userId = userId;
    client.name = name;
    client.stateBits = 0x2;
    client.optionBits = options;
    return client;
}

// A client list of the room: the count, the records and, for players who entered, the flag
// byte behind them.
SocketsMessage ClientsMessage(MessageType type, const std::vector<ChessClientData>& clients,
                              std::int32_t roomId = kRoomId, int flag = -1) {
    SocketsMessage message(type, 1, 0);
    // The room's number travels in aux2. For a RoomClientList it has to be the host's room; the
    // lists of entering players are also taken with 0 there, as the greeting tests do.
    message.aux2 = roomId;
    // Count and records come from the same vector and so agree; lists whose count lies are written
    // by hand in the damaged cases.
    message.GetStream().WriteInt(static_cast<std::int32_t>(clients.size()));
    for (const auto& client : clients)
        client.WritePayload(message.GetStream());
    // -1 writes no flag byte at all, which is not the same message as a flag of 0. Both lead to a
    // greeting, while a flag of 1 marks players who came with the user and are not greeted.
    if (flag >= 0)
        message.GetStream().WriteByte(static_cast<std::uint8_t>(flag));
    return message;
}

SocketsMessage IdsMessage(const std::vector<std::int32_t>& ids) {
    SocketsMessage message(MessageType::ClientsLeft, 1, 0);
    message.GetStream().WriteInt(static_cast<std::int32_t>(ids.size()));
    for (const std::int32_t id : ids)
        message.GetStream().WriteInt(id);
    return message;
}

// A room list of the rooms' ids, each room as the server writes it.
SocketsMessage RoomsMessage(const std::vector<std::int32_t>& roomIds) {
    SocketsMessage message(MessageType::RoomEntry, 1, 0);
    // The fields stand one behind the other without names, so their order and width matter: a word
    // left out would shift what is read after it, the room's number included.
    DataBuffer& payload = message.GetStream();
    payload.WriteInt(static_cast<std::int32_t>(roomIds.size()));
    payload.WriteInt(0);
    payload.WriteInt(0);
    for (const std::int32_t roomId : roomIds) {
        payload.WriteString("Tower");
        payload.WriteInt(0);
        // The one field that differs from room to room. The rest is zero, empty or the same name,
        // since the test asks just which room is entered.
        payload.WriteInt(roomId);
        payload.WriteString("");
        for (int word = 0; word < 6; ++word)
            payload.WriteInt(0);
        payload.WriteShort(0);
        payload.WriteShort(0);
        // The last fields stand in a block of their own; BeginBlock and EndBlock have to pair up
        // for each room, or the next room would start in the wrong place.
        payload.BeginBlock();
        payload.WriteString("");
        payload.WriteInt(0);
        payload.WriteInt(0);
        payload.EndBlock();
    }
    return message;
}

SocketsMessage StatusMessage(std::int32_t userId) {
    PlayerStatusRecord record(0x2u);
    record.userId = userId;
    SocketsMessage message(MessageType::StatusRecord, 1, 0);
    record.Write(message.GetStream());
    return message;
}

SocketsMessage StatusListMessage(const std::vector<std::int32_t>& userIds) {
    PlayerStatusList list;
    for (const std::int32_t userId : userIds) {
        auto record = std::make_unique<PlayerStatusRecord>(0x2u);
        record->userId = userId;
        // Ownership moves into the list and the local pointer is null afterwards, so the id has to
        // be set before this step.
        list.records.push_back(std::move(record));
    }
    SocketsMessage message(MessageType::StatusRecords, 1, 0);
    list.Write(message.GetStream());
    return message;
}

// Both kinds of member list share this payload. The message type alone decides the mode in which
// the list is shown.
SocketsMessage MembersMessage(MessageType type, const std::vector<std::int32_t>& ids) {
    UserListsRecord record;
    for (const std::int32_t id : ids)
        record.listA.Append(id);
    SocketsMessage message(type, 1, 0);
    record.Write(message.GetStream());
    return message;
}

// A name answer: the query kind, the pairs of name and id, then an empty block of positions.
SocketsMessage NamesMessage(const std::vector<std::pair<const char*, std::int32_t>>& pairs) {
    SocketsMessage message(RoutedType::UserNames, 1, 0);
    DataBuffer& payload = message.GetStream();
    payload.WriteInt(kNameQueryByIds);
    payload.WriteInt(static_cast<std::int32_t>(pairs.size()));
    for (const auto& [name, id] : pairs) {
        payload.WriteString(name);
        payload.WriteInt(id);
    }
    payload.BeginBlock();
    payload.WriteInt(0);
    payload.EndBlock();
    return message;
}

SocketsMessage PersonalInfoMessage(const char* name) {
    SocketsMessage message(MessageType::PersonalInfo, 1, 0);
    message.GetStream().WriteString(name);
    return message;
}

// A follow status: game id, followed id, a word, the status, then for status 1 a text and the
// game's block (here one marker word).
SocketsMessage FollowMessage(std::int16_t status, bool withEntry = true) {
    SocketsMessage message(RoutedType::FollowStatus, 1, 0);
    DataBuffer& payload = message.GetStream();
    payload.WriteInt(4711);
    payload.WriteInt(kFenna);
    payload.WriteInt(0);
    // The text and the block are written for every status, not just for 1, so the statuses 2, 3
    // and 4 arrive with data behind them that must not start a game.
    payload.WriteShort(status);
    payload.WriteString("Fenna plays");
    payload.BeginBlock();
    // Without the entry the block is still there but empty, and then no game may be followed even
    // with status 1.
    if (withEntry)
        payload.WriteInt(99);
    payload.EndBlock();
    return message;
}

class RoomsHandlerTest : public testing::Test {
protected:
    // The handler's greeter plays the names' tunes into the list of greeted friends, by the
    // test's clock.
    RoomsHandlerTest() {
        handler.AddListener(news);
        FriendGreeter::Outputs outputs;
        // The functions capture the fixture, so the clock is read at the moment of a greeting: a
        // test that adds to now moves the greeter's time.
        outputs.now = [this] { return now; };
        outputs.musicMode = [] { return FriendGreeter::kPlainTune; };
        outputs.playTune = [this](const SString& name, std::int32_t) {
            greeted.push_back(name.GetStr());
        };
        handler.GetFriendGreeter().SetOutputs(outputs);
    }
    // Takes the message by value, so a test can hand in the same one twice and each handling reads
    // a fresh copy from its start. True means that the message belongs to the handler's family,
    // not that its payload was good; damage is counted by the host.
    void Handle(SocketsMessage message) { EXPECT_TRUE(handler.Handle(message)); }
    // The room's client list has arrived with the players.
    void ListRoom(const std::vector<ChessClientData>& clients) {
        Handle(ClientsMessage(MessageType::RoomClientList, clients));
        // Listing the room tells events and asks for names itself. That is dropped, so a test sees
        // just what its own messages cause. The greetings, the ended chats and the counters are
        // not reset here.
        host.events.clear();
        host.lines.clear();
        host.handled.clear();
        host.sent.clear();
    }
    // Gives the names in list order. Players marked as left are still among them until they are
    // purged.
    std::vector<std::string> PlayerNames() const {
        std::vector<std::string> names;
        for (std::int32_t row = 0; row < host.players.GetCount(); ++row)
            names.push_back(host.players.GetItem(row)->GetName().GetStr());
        return names;
    }

    // What a window hears of the server's rooms.
    struct RoomNews : LobbyRoomListener {
        // Keeps the list's first word, which is enough to tell which of two lists was told.
        void OnRoomListArrived(const RoomListData& list) override {
            listFolders.push_back(list.firstWord);
        }
        void OnRoomCountsArrived(const CountList& counts) override {
            roomCounts.push_back(counts.entries);
        }
        void OnRoomDescriptionArrived(std::int32_t roomId, const SString& text) override {
            descriptions.emplace_back(roomId, text.GetStr());
        }
        std::vector<std::int32_t> listFolders;
        std::vector<std::vector<CountList::Entry>> roomCounts;
        std::vector<std::pair<std::int32_t, std::string>> descriptions;
    };

    RoomsHost host;
    // The one host fills all three roles, hence the three arguments. It is declared before the
    // handler, so it exists first and outlives it.
    LobbyRoomsHandler handler{host, host, host};
    RoomNews news;
    std::vector<std::string> greeted;
    // The greeter's time in milliseconds, which stands still unless a test adds to it.
    std::uint32_t now = 1000;
};

struct TakenCase {
    const char* name;
    // A function rather than a finished message, so the payload is built when the test runs and
    // not when the cases are registered.
    std::function<SocketsMessage()> message;
    // The handler's name in the record; empty for a message of another family.
    const char* handler;
};

class RoomsHandlerTakes : public RoomsHandlerTest, public testing::WithParamInterface<TakenCase> {};

TEST_P(RoomsHandlerTakes, TheFamilysKindsUnderTheirHandlerNames) {
    SocketsMessage message = GetParam().message();
    const std::string expected = GetParam().handler;
    // The result tells whether the message belongs to this handler. For Chat, CountListEx and a
    // routed challenge it must be false, with no handler noted.
    EXPECT_EQ(handler.Handle(message), !expected.empty());
    // Belongs to both outcomes: a message of another family is not damage, and neither is a
    // CountList without a payload.
    EXPECT_EQ(host.damaged, 0);
    if (expected.empty())
        EXPECT_TRUE(host.handled.empty());
    else
        EXPECT_EQ(host.handled, std::vector<std::string>{expected});
}

// The names expected are those the handler notes, and they do not simply follow the message kinds:
// ClientsLeft is noted as HandleClientIds, and ResetUserNames has no "Handle" in front. The last
// three cases have an empty name and stand for messages left to others.
INSTANTIATE_TEST_SUITE_P(
    Kinds, RoomsHandlerTakes,
    testing::Values(
        TakenCase{"RoomReturn", [] { return SocketsMessage(MessageType::RoomReturn, 1, 0); },
                  "HandleRoomReturn"},
        TakenCase{"RoomEntry", [] { return RoomsMessage({kRoomId}); }, "HandleRoomEntry"},
        TakenCase{"ClientList",
                  [] { return ClientsMessage(MessageType::ClientList, {Client(kFenna, "Fenna")}); },
                  "HandleClientList"},
        TakenCase{"ClientsLeft", [] { return IdsMessage({kFenna}); }, "HandleClientIds"},
        TakenCase{"RoomClientList", [] { return ClientsMessage(MessageType::RoomClientList, {}); },
                  "HandleRoomClientList"},
        TakenCase{"StatusRecord", [] { return StatusMessage(kFenna); }, "HandleStatusRecord"},
        TakenCase{"StatusRecords", [] { return StatusListMessage({kFenna}); },
                  "HandleStatusRecords"},
        TakenCase{"MemberList", [] { return MembersMessage(MessageType::MemberList, {1}); },
                  "HandleMemberList"},
        TakenCase{"MemberListView", [] { return MembersMessage(MessageType::MemberListView, {1}); },
                  "HandleMemberListView"},
        TakenCase{"ResetUserNames",
                  [] { return SocketsMessage(MessageType::ResetUserNames, 1, 0); },
                  "ResetUserNames"},
        TakenCase{"CountList", [] { return SocketsMessage(MessageType::CountList, 1, 0); },
                  "HandleCountList"},
        TakenCase{"PersonalInfo", [] { return PersonalInfoMessage("Fenna"); },
                  "HandlePersonalInfo"},
        TakenCase{"UserNames",
                  [] {
                      return NamesMessage({{"Fenna", kFenna}});
                  },
                  "HandleUserNames"},
        TakenCase{"FollowStatus", [] { return FollowMessage(3); }, "HandleFollowStatus"},
        TakenCase{"CountListEx", [] { return SocketsMessage(MessageType::CountListEx, 1, 0); }, ""},
        TakenCase{"Chat", [] { return SocketsMessage(MessageType::Chat, 1, 0); }, ""},
        TakenCase{"RoutedChallenge", [] { return SocketsMessage(RoutedType::Challenge, 1, 0); },
                  ""}),
    [](const auto& info) { return std::string(info.param.name); });

struct DamagedCase {
    const char* name;
    std::function<SocketsMessage()> message;
};

class RoomsHandlerDamaged : public RoomsHandlerTest,
                            public testing::WithParamInterface<DamagedCase> {};

TEST_P(RoomsHandlerDamaged, IsReportedAndChangesNothing) {
    host.players.Append(std::make_unique<PlayerItem>(kGrimbald, "Grimbald"));
    // The room has to be listed before the damaged message comes. Until then an entering player is
    // ignored anyway, and an unchanged list would prove nothing.
    ListRoom({Client(kGrimbald, "Grimbald")});
    SocketsMessage message = GetParam().message();
    // Damaged or not, the message is of the handler's family and so counts as taken.
    EXPECT_TRUE(handler.Handle(message));
    EXPECT_EQ(host.damaged, 1);
    EXPECT_TRUE(host.handled.empty());
    EXPECT_TRUE(host.events.empty());
    EXPECT_TRUE(host.lines.empty());
    EXPECT_TRUE(host.eventStatuses.empty());
    EXPECT_TRUE(host.memberLists.empty());
    // In ClientListCountBeyondRecords two players are announced and Fenna's record is whole, yet
    // she must not appear: a good record ahead of the damage is not applied either.
    EXPECT_EQ(PlayerNames(), std::vector<std::string>{"Grimbald"});
    EXPECT_EQ(host.players.GetItem(0)->state & PlayerItem::kLeft, 0u);
}

// Two sorts of damage are covered: counts that are negative or greater than what follows, and
// payloads that end inside a field, such as a short where the longer count is due. A cut list of
// status records is not among them, as it applies what it holds and has a test of its own.
INSTANTIATE_TEST_SUITE_P(
    Payloads, RoomsHandlerDamaged,
    testing::Values(DamagedCase{"ClientListCountBeyondRecords",
                                [] {
                                    SocketsMessage message(MessageType::ClientList, 1, 0);
                                    message.GetStream().WriteInt(2);
                                    Client(kFenna, "Fenna").WritePayload(message.GetStream());
                                    return message;
                                }},
                    DamagedCase{"ClientListNegativeCount",
                                [] {
                                    SocketsMessage message(MessageType::ClientList, 1, 0);
                                    message.GetStream().WriteInt(-1);
                                    return message;
                                }},
                    DamagedCase{"ClientListWithoutPayload",
                                [] { return SocketsMessage(MessageType::ClientList, 1, 0); }},
                    DamagedCase{"RoomClientListShorterThanItsCount",
                                [] {
                                    SocketsMessage message(MessageType::RoomClientList, 1, 0);
                                    message.aux2 = kRoomId;
                                    message.GetStream().WriteShort(0);
                                    return message;
                                }},
                    DamagedCase{"RoomClientListCutRecord",
                                [] {
                                    SocketsMessage message(MessageType::RoomClientList, 1, 0);
                                    message.aux2 = kRoomId;
                                    message.GetStream().WriteInt(1);
                                    message.GetStream().WriteInt(kFenna);
                                    return message;
                                }},
                    DamagedCase{"ClientsLeftWithoutCount",
                                [] {
                                    SocketsMessage message(MessageType::ClientsLeft, 1, 0);
                                    message.GetStream().WriteShort(1);
                                    return message;
                                }},
                    DamagedCase{"StatusRecordCut",
                                [] {
                                    SocketsMessage message(MessageType::StatusRecord, 1, 0);
                                    message.GetStream().WriteInt(0x1);
                                    return message;
                                }},
                    DamagedCase{"MemberListCut",
                                [] {
                                    SocketsMessage message(MessageType::MemberList, 1, 0);
                                    // The count of members is the second word: five are announced
                                    // here and none follow.
                                    message.GetStream().WriteInt(0);
                                    message.GetStream().WriteInt(5);
                                    return message;
                                }},
                    DamagedCase{"MemberListViewNegativeCount",
                                [] {
                                    SocketsMessage message(MessageType::MemberListView, 1, 0);
                                    message.GetStream().WriteInt(0);
                                    message.GetStream().WriteInt(-3);
                                    return message;
                                }},
                    DamagedCase{"UserNamesNegativeCount",
                                [] {
                                    SocketsMessage message(RoutedType::UserNames, 1, 0);
                                    message.GetStream().WriteInt(kNameQueryByIds);
                                    message.GetStream().WriteInt(-1);
                                    return message;
                                }}),
    [](const auto& info) { return std::string(info.param.name); });

// The list held Fenna and Orlanda and the message names Fenna, Grimbald and Maren. Orlanda
// therefore goes, Fenna keeps her item with its marker, and the other two get new ones.
TEST_F(RoomsHandlerTest, TheRoomsClientListReplacesThePlayersAndAsksForTheirNames) {
    host.relations.AddFoe("Grimbald");
    auto known = std::make_unique<PlayerItem>(kFenna, "Fenna");
    known->friendMarker = "kept";
    host.players.Append(std::move(known));
    host.players.Append(std::make_unique<PlayerItem>(kOrlanda, "Orlanda"));

    // The own record of the list gives the position the others' distances are measured from.
    ChessClientData maren = Client(kOwnId, "Maren");
    maren.position = GeoPosition{53.5, 10.0, 0};
    ChessClientData fenna = Client(kFenna, "Fenna");
    fenna.stateBits = 0x40;
    Handle(
        ClientsMessage(MessageType::RoomClientList, {fenna, Client(kGrimbald, "Grimbald"), maren}));

    EXPECT_EQ(PlayerNames(), (std::vector<std::string>{"Fenna", "Grimbald", "Maren"}));
    const PlayerItem* kept = host.players.FindById(kFenna);
    EXPECT_EQ(kept->friendMarker, SString("kept")) << "a listed player keeps his item";
    EXPECT_EQ(kept->state, 0x40u) << "with the list's state";
    const PlayerItem* foe = host.players.FindById(kGrimbald);
    EXPECT_EQ(foe->friendMarker, host.relations.GetRelationText("Grimbald"));
    EXPECT_NE(foe->friendMarker.Len(), 0u);
    // The user's own record stands last in the message, behind Grimbald's, so his item must get
    // the position although it was read before the position was known.
    EXPECT_DOUBLE_EQ(foe->ownPosition.latitude, 53.5);
    EXPECT_EQ(host.own.GetName(), SString("Maren"));
    EXPECT_EQ(host.ownDataChanges, 1) << "the own record came with the list";
    // The listing is told before the entry, so whoever hears that the room was entered finds its
    // players in the list.
    ASSERT_EQ(host.EventKinds(),
              (std::vector<std::int32_t>{LobbyEvent::kPlayersListed, LobbyEvent::kRoomEntered}));
    EXPECT_EQ(host.events[1].value, kRoomId);
    EXPECT_EQ(host.events[1].secondValue, kOwnId);
    EXPECT_EQ(host.friendsSent, 1);
    ASSERT_EQ(host.sent.size(), 1u) << "the names the cache lacks are asked for";
    EXPECT_EQ(host.sent[0].userId, kOwnId);
}

// After a log-on that handed out new ids, the room's list names other players under ids the
// list held before, the own id among them: each row follows its record (name, rank, state,
// relation), and a player entering under a listed id takes its row as well.
TEST_F(RoomsHandlerTest, ARowWhoseIdStandsForAnotherPlayerNowTakesHisRecord) {
    host.relations.AddFoe("Grimbald");
    auto fenna = std::make_unique<PlayerItem>(kFenna, "Fenna");
    fenna->friendMarker = "kept";
    host.players.Append(std::move(fenna));
    host.players.Append(std::make_unique<PlayerItem>(kOwnId, "Orlanda"));

    // Fenna's old id now belongs to Grimbald. A match by id alone would leave the row with her
    // name and the marker "kept"; since the name differs, the whole record has to be taken over.
    ChessClientData grimbald = Client(kFenna, "Grimbald");
    grimbald.stateBits = 0x40;
    Handle(ClientsMessage(MessageType::RoomClientList, {grimbald, Client(kOwnId, "Maren")}));
    EXPECT_EQ(PlayerNames(), (std::vector<std::string>{"Grimbald", "Maren"}));
    const PlayerItem* row = host.players.FindById(kFenna);
    EXPECT_EQ(row->state, 0x40u);
    EXPECT_EQ(row->friendMarker, host.relations.GetRelationText("Grimbald"))
        << "the relation of the row's player now";
    EXPECT_EQ(host.players.FindById(kOwnId)->GetName(), SString("Maren")) << "the own row";

    // The same change by the other way in, a player who enters: the row goes back to Fenna, and
    // the foe's mark of Grimbald must not stay on it.
    Handle(ClientsMessage(MessageType::ClientList, {Client(kFenna, "Fenna")}));
    EXPECT_EQ(PlayerNames(), (std::vector<std::string>{"Fenna", "Maren"}));
    EXPECT_EQ(host.players.FindById(kFenna)->friendMarker, host.relations.GetRelationText("Fenna"));
}

// A flood of arrivals: the room's list holds at most its named number of players; who enters
// then is neither listed nor announced, and the user is told once; a listed player still takes
// his record, and once a player left the next arrival is listed.
TEST_F(RoomsHandlerTest, TheRoomsListHoldsItsMostPlayersAndSaysSoOnce) {
    Handle(ClientsMessage(MessageType::RoomClientList, {Client(kOwnId, "Maren")}));
    constexpr std::int32_t kMost = LobbyRoomsHandler::kMostRoomPlayers;
    // k runs from 1 to kMost + 1. With the user's own row already there, arrival kMost - 1 takes
    // the last place and two more arrivals find none. It needs two of them to show that the full
    // list is said once and not for each.
    for (std::int32_t k = 1; k < kMost + 2; ++k)
        Handle(ClientsMessage(MessageType::ClientList, {Client(100000 + k, "arrival")}));
    EXPECT_EQ(host.players.GetCount(), kMost);
    EXPECT_EQ(host.players.FindById(100000 + kMost), nullptr);
    const std::string full = GetMessageText(LobbyRoomsHandler::kMsgRoomListFull).GetStr();
    // The catalog text has a placeholder that is filled before it is shown, so just the part in
    // front of the percent sign can be compared.
    const std::string said = full.substr(0, full.find('%'));
    const auto tells = std::count_if(host.lines.begin(), host.lines.end(), [&](const auto& line) {
        return line.text.rfind(said, 0) == 0;
    });
    EXPECT_EQ(tells, 1) << "said once";
    // kMost - 1 arrivals were listed beside the user, each with its entry line, and one line says
    // that the list is full.
    EXPECT_EQ(host.lines.size(), static_cast<std::size_t>(kMost - 1 + 1))
        << "an entry line for each listed arrival, and the one word";
    ChessClientData again = Client(100001, "arrival");
    again.stateBits = 0x40;
    Handle(ClientsMessage(MessageType::ClientList, {again}));
    EXPECT_EQ(host.players.FindById(100001)->state, 0x40u) << "a listed player takes his record";

    // A player marked as left keeps his place until he is purged. The next list of arrivals purges
    // first, so the latecomer takes the free place and the count stays at kMost.
    host.players.FindById(100002)->state |= PlayerItem::kLeft;
    Handle(ClientsMessage(MessageType::ClientList, {Client(300000, "latecomer")}));
    EXPECT_NE(host.players.FindById(300000), nullptr) << "a place came free";
    EXPECT_EQ(host.players.GetCount(), kMost);
}

// The room's whole list holds its most players too: one of exactly the most is listed whole, one
// player more is left out and said.
TEST_F(RoomsHandlerTest, TheRoomsWholeListHoldsItsMostPlayers) {
    constexpr std::int32_t kMost = LobbyRoomsHandler::kMostRoomPlayers;
    std::vector<ChessClientData> clients;
    for (std::int32_t k = 1; k <= kMost; ++k)
        clients.push_back(Client(100000 + k, "resident"));
    Handle(ClientsMessage(MessageType::RoomClientList, clients));
    EXPECT_EQ(host.players.GetCount(), kMost);
    EXPECT_NE(host.players.FindById(100000 + kMost), nullptr);
    EXPECT_TRUE(host.lines.empty()) << "a list of the most is not full";

    // The second list repeats the players of the first, who keep their places, and adds one at the
    // end. Just that last one is left out.
    clients.push_back(Client(100000 + kMost + 1, "resident"));
    Handle(ClientsMessage(MessageType::RoomClientList, clients));
    EXPECT_EQ(host.players.GetCount(), kMost);
    EXPECT_EQ(host.players.FindById(100000 + kMost + 1), nullptr);
    EXPECT_EQ(host.lines.size(), 1u) << "the full list is said";
}

TEST_F(RoomsHandlerTest, AClientListOfAnotherRoomOrAnEmptyOneEntersNobody) {
    host.players.Append(std::make_unique<PlayerItem>(kFenna, "Fenna"));
    // 32 is not the host's room 31. The message is taken, but it neither replaces the players nor
    // tells an event nor sends the friends.
    Handle(ClientsMessage(MessageType::RoomClientList, {Client(kOrlanda, "Orlanda")}, 32));
    EXPECT_EQ(PlayerNames(), std::vector<std::string>{"Fenna"});
    EXPECT_TRUE(host.events.empty());
    EXPECT_EQ(host.friendsSent, 0);

    // The other room's list did not count as the arrival of this room's list, so the room is still
    // not listed and Orlanda may not enter.
    Handle(ClientsMessage(MessageType::ClientList, {Client(kOrlanda, "Orlanda")}));
    EXPECT_EQ(PlayerNames(), std::vector<std::string>{"Fenna"})
        << "before the room's list nobody is announced as entering";

    // With no records there is no own player in the list either: the listing is told, but no room
    // entry follows.
    Handle(ClientsMessage(MessageType::RoomClientList, {}));
    EXPECT_EQ(host.EventKinds(), std::vector<std::int32_t>{LobbyEvent::kPlayersListed})
        << "an empty room is listed but not entered";
    EXPECT_EQ(host.ownDataChanges, 0);
}

TEST_F(RoomsHandlerTest, PlayersWhoEnterAreAddedAnnouncedAndAFriendIsGreeted) {
    host.relations.AddFriend("Fenna");
    // Rank 10 is the edge for the phone line: with it Orlanda's option bit 0x10 gives one, and
    // with rank 9 in the next test the same bit gives none.
    host.own.SetMemberRank(10);
    ListRoom({Client(kGrimbald, "Grimbald")});
    // Grimbald is marked but still in the list, to show that the next arrivals purge him.
    host.players.FindById(kGrimbald)->state |= PlayerItem::kLeft;

    Handle(ClientsMessage(MessageType::ClientList,
                          {Client(kFenna, "Fenna"), Client(kOrlanda, "Orlanda", 0x10)}));

    EXPECT_EQ(PlayerNames(), (std::vector<std::string>{"Fenna", "Orlanda"}))
        << "who had left is purged first";
    // Counted after the purge: Grimbald is gone and two players entered.
    EXPECT_EQ(host.room.userCount, 2);
    EXPECT_EQ(greeted, std::vector<std::string>{"Fenna"});
    ASSERT_EQ(host.EventKinds(),
              (std::vector<std::int32_t>{LobbyEvent::kPlayerAdded, LobbyEvent::kPlayerAdded}));
    // The event carries the address of the list's own entry. It is compared after Orlanda was
    // added too, so adding a player must not move the entries before him.
    EXPECT_EQ(host.events[0].data, host.players.FindById(kFenna));
    // One line for Fenna in the friend's colour and two for Orlanda, whose phone line comes before
    // her entry line in the system colour.
    ASSERT_EQ(host.lines.size(), 3u);
    EXPECT_EQ(host.lines[0].colour, LobbyRoomsHandler::kColourFriend);
    EXPECT_EQ(host.lines[0].replyTarget, kFenna);
    EXPECT_EQ(host.lines[0].weight, LobbyRoomsHandler::kWeightBold);
    EXPECT_EQ(host.lines[0].text.rfind("Fenna " + std::string(GetMessageText(2054).GetStr()), 0),
              0u)
        << host.lines[0].text;
    EXPECT_NE(host.lines[0].text.find("(Castle)"), std::string::npos);
    EXPECT_EQ(host.lines[1].text, "Orlanda is a phone");
    EXPECT_EQ(host.lines[1].colour, LobbyRoomsHandler::kColourPhone);
    EXPECT_EQ(host.lines[2].colour, LobbyRoomsHandler::kColourSystem);
    EXPECT_EQ(host.editionNotices, 0);
}

TEST_F(RoomsHandlerTest, PlayersWhoCameWithTheUserAreNotGreetedAndAKnownOneIsNotDoubled) {
    host.relations.AddFriend("Fenna");
    host.own.SetMemberRank(9);
    ListRoom({Client(kFenna, "Fenna")});
    ChessClientData again = Client(kFenna, "Fenna", 0x10);
    again.stateBits = 0x40;
    // The flag 1 says that the player came with the user, so no tune plays. Fenna is in the list
    // already: her state becomes 0x40 and no added player is told, yet her line still appears.
    Handle(ClientsMessage(MessageType::ClientList, {again}, 0, 1));
    EXPECT_EQ(PlayerNames(), std::vector<std::string>{"Fenna"});
    EXPECT_EQ(host.players.FindById(kFenna)->state, 0x40u);
    EXPECT_TRUE(greeted.empty());
    EXPECT_TRUE(host.events.empty());
    ASSERT_EQ(host.lines.size(), 1u) << "no phone line below rank 10";
    EXPECT_EQ(host.editionNotices, 1);

    Handle(ClientsMessage(MessageType::ClientList, {Client(kFenna, "Fenna")}, 0, 0));
    EXPECT_EQ(greeted, std::vector<std::string>{"Fenna"}) << "a flag byte 0 greets";
    EXPECT_EQ(host.editionNotices, 1);

    // The rows stay, but the room counts as not listed again. Arrivals are ignored until the next
    // room's client list has come, so Orlanda does not get in among the old room's players.
    handler.ForgetRoomClients();
    Handle(ClientsMessage(MessageType::ClientList, {Client(kOrlanda, "Orlanda")}));
    EXPECT_EQ(PlayerNames(), std::vector<std::string>{"Fenna"}) << "a new room is being entered";
}

// A friend who leaves and comes back: the handler's greeter remembers him over his absence and
// over a room change, so that his tune plays again only five minutes after the last one.
struct RegreetCase {
    const char* name;
    std::uint32_t later;
    bool otherRoom;
    bool greetedAgain;
};

class RoomsHandlerRegreet : public RoomsHandlerTest,
                            public testing::WithParamInterface<RegreetCase> {};

TEST_P(RoomsHandlerRegreet, AFriendHearsHisTuneAgainOnlyAfterFiveMinutes) {
    host.relations.AddFriend("Fenna");
    ListRoom({Client(kGrimbald, "Grimbald")});
    Handle(ClientsMessage(MessageType::ClientList, {Client(kFenna, "Fenna")}));
    // Fenna has to leave in between, so that the second arrival is a real return and the greeter
    // has to remember her across her absence.
    Handle(IdsMessage({kFenna}));
    ASSERT_EQ(greeted, std::vector<std::string>{"Fenna"});

    // The time counts from the greeting at 1000: a return at 1000 + kRegreetMilliseconds - 1 is
    // still silent, and one millisecond later the tune plays again.
    now += GetParam().later;
    // The new room is listed before Fenna comes, because an arrival before that is ignored and the
    // tune would be silent for the wrong reason.
    if (GetParam().otherRoom) {
        handler.ForgetRoomClients();
        ListRoom({Client(kGrimbald, "Grimbald")});
    }
    Handle(ClientsMessage(MessageType::ClientList, {Client(kFenna, "Fenna")}));
    EXPECT_EQ(greeted.size(), GetParam().greetedAgain ? 2u : 1u);
    // Just the tune is held back: the player is listed again whether she was greeted or not.
    EXPECT_NE(host.players.FindById(kFenna), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Returns, RoomsHandlerRegreet,
    testing::Values(
        RegreetCase{"AtOnce", 1000, false, false},
        RegreetCase{"JustBeforeFiveMinutes", FriendGreeter::kRegreetMilliseconds - 1, false, false},
        RegreetCase{"AtFiveMinutes", FriendGreeter::kRegreetMilliseconds, false, true},
        RegreetCase{"InAnotherRoomAtOnce", 1000, true, false},
        RegreetCase{"InAnotherRoomJustBeforeFiveMinutes", FriendGreeter::kRegreetMilliseconds - 1,
                    true, false},
        RegreetCase{"InAnotherRoomAtFiveMinutes", FriendGreeter::kRegreetMilliseconds, true, true}),
    [](const testing::TestParamInfo<RegreetCase>& info) { return info.param.name; });

TEST_F(RoomsHandlerTest, PlayersWhoLeaveAreMarkedAndTheirChallengesGo) {
    ListRoom({Client(kFenna, "Fenna"), Client(kOrlanda, "Orlanda"), Client(kGrimbald, "Grimbald")});
    // One challenge has the leaving player as its challenger, the other as its target. Both must
    // go, so the list has to be searched on both sides.
    ChallengeItem fromFenna;
    fromFenna.challengerId = kFenna;
    ChallengeItem toOrlanda;
    toOrlanda.challengerId = kOwnId;
    toOrlanda.targetId = kOrlanda;
    host.challenges.Append(fromFenna);
    host.challenges.Append(toOrlanda);

    // No challenge involves Grimbald, so the players who left are told but no change of the
    // challenges.
    Handle(IdsMessage({kGrimbald}));
    EXPECT_EQ(host.EventKinds(), std::vector<std::int32_t>{LobbyEvent::kPlayersLeft});
    EXPECT_EQ(host.leftIds, std::vector<std::int32_t>{kGrimbald});
    EXPECT_EQ(host.chatsEnded, std::vector<std::int32_t>{kGrimbald});

    host.events.clear();
    // Two challenges end with this one message, and the change is told once, ahead of the players
    // who left.
    Handle(IdsMessage({kFenna, kOrlanda}));
    EXPECT_EQ(host.EventKinds(), (std::vector<std::int32_t>{LobbyEvent::kChallengesChanged,
                                                            LobbyEvent::kPlayersLeft}));
    EXPECT_EQ(host.leftIds, (std::vector<std::int32_t>{kFenna, kOrlanda}));
    // chatsEnded was not cleared after the first message, so Grimbald still stands in front.
    EXPECT_EQ(host.chatsEnded, (std::vector<std::int32_t>{kGrimbald, kFenna, kOrlanda}));
    EXPECT_EQ(host.challenges.GetCount(), 0);
    // Leaving marks a player and does not remove him, so his name can still be looked up.
    // PurgeLeftPlayers then takes out the marked ones and returns how many there were, three here.
    for (const std::int32_t id : {kFenna, kOrlanda, kGrimbald})
        EXPECT_NE(host.players.FindById(id)->state & PlayerItem::kLeft, 0u) << id;
    EXPECT_EQ(handler.PurgeLeftPlayers(), 3);
    EXPECT_EQ(host.players.GetCount(), 0);
}

// Marking a player as left ends the private chat with him first, and marks only him; an id
// the room does not list changes nothing, also when it comes in a list of players who left.
TEST_F(RoomsHandlerTest, APlayerMarkedAsLeftEndsHisChatFirst) {
    ListRoom({Client(kFenna, "Fenna"), Client(kOrlanda, "Orlanda")});
    constexpr std::int32_t kUnlisted = 100099;
    handler.MarkPlayerLeft(kUnlisted);
    EXPECT_TRUE(host.chatsEnded.empty());
    handler.MarkPlayerLeft(kFenna);
    EXPECT_EQ(host.chatsEnded, std::vector<std::int32_t>{kFenna});
    EXPECT_NE(host.players.FindById(kFenna)->state & PlayerItem::kLeft, 0u);
    EXPECT_EQ(host.players.FindById(kOrlanda)->state & PlayerItem::kLeft, 0u);

    host.chatsEnded.clear();
    // The unlisted id comes first on purpose: passing over it must not end the work on the ids
    // behind it.
    Handle(IdsMessage({kUnlisted, kOrlanda}));
    EXPECT_EQ(host.chatsEnded, std::vector<std::int32_t>{kOrlanda});
    EXPECT_NE(host.players.FindById(kOrlanda)->state & PlayerItem::kLeft, 0u);
    EXPECT_EQ(host.leftIds, (std::vector<std::int32_t>{kUnlisted, kOrlanda}))
        << "the windows hear every id";
}

TEST_F(RoomsHandlerTest, AListOfLeftIdsTakesTheIdsItCountsAndHolds) {
    ListRoom({Client(kFenna, "Fenna"), Client(kOrlanda, "Orlanda")});
    // Three ids are announced and one is there. It is used and no damage is counted, unlike a
    // client list, which is dropped whole when its count does not fit.
    SocketsMessage cut(MessageType::ClientsLeft, 1, 0);
    cut.GetStream().WriteInt(3);
    cut.GetStream().WriteInt(kOrlanda);
    Handle(cut);
    EXPECT_EQ(host.leftIds, std::vector<std::int32_t>{kOrlanda});
    EXPECT_EQ(host.damaged, 0);

    // The opposite case: the count of 1 is the limit, and Orlanda's id behind it is not read as a
    // player who left.
    SocketsMessage longer(MessageType::ClientsLeft, 1, 0);
    longer.GetStream().WriteInt(1);
    longer.GetStream().WriteInt(kFenna);
    longer.GetStream().WriteInt(kOrlanda);
    Handle(longer);
    EXPECT_EQ(host.leftIds, std::vector<std::int32_t>{kFenna}) << "no more ids than counted";

    // A count of 0 is still a good message and is told, with no ids; a payload too short to hold
    // the count is damage.
    Handle(IdsMessage({}));
    EXPECT_TRUE(host.leftIds.empty()) << "a list of nobody is a list all the same";
    EXPECT_EQ(host.damaged, 0);
}

TEST_F(RoomsHandlerTest, ARoomEntryEntersTheFirstRoomOfItsList) {
    Handle(RoomsMessage({44, 45}));
    // A list without rooms is taken but enters nothing, so 44 remains the one room entered, and
    // 45, the second of its list, is passed over.
    Handle(RoomsMessage({}));
    EXPECT_EQ(host.enteredRooms, std::vector<std::int32_t>{44});
}

TEST_F(RoomsHandlerTest, TheReturnToTheRoomEntersItAgainAndSaysSo) {
    host.room.entered = 1;
    SocketsMessage back(MessageType::RoomReturn, 1, 0);
    // This number comes back in the line as "N=12".
    back.aux2 = 12;
    Handle(back);
    host.sysop = true;
    Handle(back);
    // An ordinary user returns with entered still at 1. For a system operator the handler has set
    // it to 0 by the time it asks the host for the return.
    EXPECT_EQ(host.returnedWithEntered, (std::vector<std::int32_t>{1, 0}))
        << "a system operator enters the room anew";
    EXPECT_EQ(host.roomReturnsTold, 2);
    ASSERT_EQ(host.lines.size(), 2u);
    EXPECT_NE(host.lines[0].text.find(" (Maren), N=12"), std::string::npos) << host.lines[0].text;
    EXPECT_EQ(host.lines[0].colour, LobbyRoomsHandler::kColourSystem);
}

TEST_F(RoomsHandlerTest, StatusRecordsAreAppliedAndACutListAppliesWhatItHolds) {
    using Heard = RoomsHost::EventStatus;
    Handle(StatusMessage(kFenna));
    Handle(StatusListMessage({kOrlanda, kGrimbald}));
    // No room was listed before, so each state is 0. Fenna's single record comes outside a
    // blocking run, and the two of the list come inside the same one.
    EXPECT_EQ(
        host.eventStatuses,
        (std::vector<Heard>{{kFenna, false, 0u}, {kOrlanda, true, 0u}, {kGrimbald, true, 0u}}))
        << "a list is one blocking run";
    EXPECT_EQ(host.busyRuns, 1);
    EXPECT_EQ(host.leaverRecords, (std::vector<std::int32_t>{kFenna, kOrlanda, kGrimbald}));

    // A block that announces two records and holds one.
    PlayerStatusRecord record(0x2u);
    record.userId = kFenna;
    SocketsMessage damaged(MessageType::StatusRecords, 1, 0);
    // The block is closed properly, but its count of 2 is one more than it holds, so reading the
    // second record meets the end of the block.
    damaged.GetStream().BeginBlock();
    damaged.GetStream().WriteInt(2);
    record.Write(damaged.GetStream());
    damaged.GetStream().EndBlock();
    host.eventStatuses.clear();
    host.handled.clear();
    Handle(damaged);
    // Here damage does not stop the handling: the record that could be read is applied, and the
    // message counts as damaged and as handled.
    EXPECT_EQ(host.damaged, 1);
    EXPECT_EQ(host.handled, std::vector<std::string>{"HandleStatusRecords"});
    EXPECT_EQ(host.eventStatuses, (std::vector<Heard>{{kFenna, true, 0u}}));
    // busyRuns was not reset, so this is the good list's run and the cut one's.
    EXPECT_EQ(host.busyRuns, 2);
}

// A status record for the own player replaces his state; another player's record goes to the
// challenge keeper (his challenges may end) and the listed player takes its state groups, told
// unless the caller keeps it quiet. The hosted event hears every record before the list entry
// changes.
struct StatusCase {
    const char* name;
    std::int32_t userId;
    // Tells which parts of the record count. The record always holds the state 0x40, but with
    // kHasText alone that state must not be taken over.
    std::uint32_t mask;
    bool notify;
    std::uint32_t ownStateAfter;
    // Empty for the own player: his record does not go to the challenge keeper.
    std::vector<std::int32_t> keeperAsked;
    std::uint32_t fennaStateAfter;
    std::vector<std::int32_t> refreshed;
};

class RoomsHandlerStatus : public RoomsHandlerTest,
                           public testing::WithParamInterface<StatusCase> {};

TEST_P(RoomsHandlerStatus, TheRecordGoesWhereItsPlayerStands) {
    using Heard = RoomsHost::EventStatus;
    const StatusCase& c = GetParam();
    ListRoom({Client(kFenna, "Fenna")});
    host.own.state = 0x2;
    PlayerStatusRecord record(0x40u);
    record.userId = c.userId;
    record.mask = c.mask;
    handler.ApplyPlayerStatus(record, c.notify);
    EXPECT_EQ(host.own.state, c.ownStateAfter);
    EXPECT_EQ(host.leaverRecords, c.keeperAsked);
    // Fenna was listed with 0x2 and a record with 0x40 leaves 0x42, so the old bit stays. The
    // user's own state goes from 0x2 to plain 0x40 instead.
    EXPECT_EQ(host.players.FindById(kFenna)->state, c.fennaStateAfter);
    EXPECT_EQ(host.refreshed, c.refreshed);
    // The state the event must have seen, which is the one before the change. The user himself and
    // Grimbald are not in the room's list here, so theirs reads 0.
    const std::uint32_t listedBefore = c.userId == kFenna ? 0x2u : 0u;
    EXPECT_EQ(host.eventStatuses, (std::vector<Heard>{{c.userId, false, listedBefore}}));
}

// The quiet case differs from the told one in the refresh alone: keeper, event and state are the
// same. A record without a state still refreshes the listed player.
INSTANTIATE_TEST_SUITE_P(
    Records, RoomsHandlerStatus,
    testing::Values(
        StatusCase{
            "OwnStateIsReplaced", kOwnId, PlayerStatusRecord::kHasState, true, 0x40u, {}, 0x2u, {}},
        StatusCase{"OwnRecordWithoutStateKeepsIt",
                   kOwnId,
                   PlayerStatusRecord::kHasText,
                   true,
                   0x2u,
                   {},
                   0x2u,
                   {}},
        StatusCase{"ListedPlayerTakesTheGroupsAndIsTold",
                   kFenna,
                   PlayerStatusRecord::kHasState,
                   true,
                   0x2u,
                   {kFenna},
                   0x42u,
                   {kFenna}},
        StatusCase{"ListedPlayerTakesTheGroupsQuietly",
                   kFenna,
                   PlayerStatusRecord::kHasState,
                   false,
                   0x2u,
                   {kFenna},
                   0x42u,
                   {}},
        StatusCase{"ListedRecordWithoutStateKeepsIt",
                   kFenna,
                   PlayerStatusRecord::kHasText,
                   true,
                   0x2u,
                   {kFenna},
                   0x2u,
                   {kFenna}},
        StatusCase{"UnlistedPlayerOnlyReachesTheKeeperAndTheEvent",
                   kGrimbald,
                   PlayerStatusRecord::kHasState,
                   true,
                   0x2u,
                   {kGrimbald},
                   0x2u,
                   {}}),
    [](const testing::TestParamInfo<StatusCase>& info) { return info.param.name; });

// A room list that names rooms is kept and told, one that names none is neither and leaves the
// list before; a room's welcome text is told with the room; each follows on the bus without data.
// A window removed hears no more.
TEST_F(RoomsHandlerTest, TheRoomListIsKeptAndToldAndAnEmptyOneLeavesIt) {
    EXPECT_EQ(handler.GetRoomList(), nullptr);
    auto list = std::make_unique<RoomListData>();
    list->firstWord = 1;
    auto* room = new GroupItem();
    room->roomId = 10;
    // GetRooms gives a const reference. The list object itself is not const, so the cast may be
    // used to put in the one room that makes it a list with rooms.
    const_cast<GroupItemList&>(list->GetRooms()).Append(room);
    EXPECT_TRUE(handler.TakeRoomList(std::move(list)));
    auto none = std::make_unique<RoomListData>();
    none->firstWord = 2;
    // This list names no room, so it is refused. The checks below show that the earlier list is
    // still held and that the listener heard of that one alone.
    EXPECT_FALSE(handler.TakeRoomList(std::move(none)));
    ASSERT_NE(handler.GetRoomList(), nullptr);
    EXPECT_EQ(handler.GetRoomList()->firstWord, 1);
    EXPECT_EQ(news.listFolders, std::vector<std::int32_t>{1});
    handler.TellRoomDescription(10, SString("Welcome"));
    EXPECT_EQ(news.descriptions,
              (std::vector<std::pair<std::int32_t, std::string>>{{10, "Welcome"}}));
    // One event for the list that was kept and one for the description; the refused list adds
    // none.
    ASSERT_EQ(host.events.size(), 2u);
    EXPECT_EQ(host.events[0].kind, LobbyRoomsHandler::kRoomListEvent);
    EXPECT_EQ(host.events[1].kind, LobbyRoomsHandler::kRoomDescriptionEvent);
    EXPECT_EQ(host.events[1].value, 10);
    EXPECT_EQ(host.events[1].secondValue, kOwnId);
    handler.RemoveListener(news);
    // The listener was removed before this call, so the number of descriptions it heard stays at
    // one.
    handler.TellRoomDescription(10, SString("Again"));
    EXPECT_EQ(news.descriptions.size(), 1u);
}

TEST_F(RoomsHandlerTest, MemberListsShowInTheirModesAndTheCountsGoToTheWindows) {
    Handle(MembersMessage(MessageType::MemberList, {3, 4}));
    Handle(MembersMessage(MessageType::MemberListView, {5}));
    EXPECT_EQ(host.memberLists,
              (std::vector<std::pair<std::int32_t, std::int32_t>>{{1, 2}, {0, 1}}));

    // A count report reaches the host read; one without payload as an empty report.
    SocketsMessage counts(MessageType::CountList, 1, 0);
    // The count of 2 is followed by three words for each entry, so 10, 7, 0, 11, 3, 1 are read as
    // {10, 7, 0} and {11, 3, 1}.
    counts.GetStream().WriteInt(2);
    for (const std::int32_t word : {10, 7, 0, 11, 3, 1})
        counts.GetStream().WriteInt(word);
    counts.GetStream().WriteInt(0);
    EXPECT_TRUE(handler.Handle(counts));
    SocketsMessage empty(MessageType::CountList, 1, 0);
    EXPECT_TRUE(handler.Handle(empty));
    ASSERT_EQ(news.roomCounts.size(), 2u);
    EXPECT_EQ(news.roomCounts[0], (std::vector<CountList::Entry>{{10, 7, 0}, {11, 3, 1}}));
    EXPECT_TRUE(news.roomCounts[1].empty());
    ASSERT_EQ(host.events.size(), 2u) << "each report follows on the bus without data";
    // The bus event carries no data for either report, so the entries themselves reach a window
    // through the listener.
    for (const SeenEvent& event : host.events) {
        EXPECT_EQ(event.kind, LobbyRoomsHandler::kRoomCountsEvent);
        EXPECT_EQ(event.data, nullptr);
    }

    Handle(SocketsMessage(MessageType::ResetUserNames, 1, 0));
    EXPECT_EQ(host.nameCacheResets, 1);
}

TEST_F(RoomsHandlerTest, TheNamesAskedForGoIntoTheCache) {
    Handle(NamesMessage({{"Fenna", kFenna}, {"Orlanda", kOrlanda}}));
    EXPECT_EQ(host.names.GetName(kOrlanda), SString("Orlanda"));
    // Two names came in one answer, and the windows are told once.
    EXPECT_EQ(host.EventKinds(), std::vector<std::int32_t>{LobbyEvent::kNamesKnown});
}

TEST_F(RoomsHandlerTest, APersonalRecordShowsOnlyWhenAskedForAndItsRatingsWhenWanted) {
    auto fenna = std::make_unique<PlayerItem>(kFenna, "Fenna");
    fenna->data.geoPosition = GeoPosition{47.25, 11.5, 0};
    host.players.Append(std::move(fenna));

    // Nothing awaits the record yet, so it is counted as unasked and no dialog opens.
    Handle(PersonalInfoMessage("Fenna"));
    EXPECT_EQ(host.unaskedPersonalInfos, 1);
    EXPECT_TRUE(host.dialogs.empty());

    // One call covers one record, so it is repeated before each of the three that are to be shown.
    handler.AwaitPersonalInfo(nullptr);
    host.own.data.rank.code = 9;
    // Sent in small letters and still matched with the listed Fenna: the search ignores case,
    // while the name is passed on as the server wrote it.
    Handle(PersonalInfoMessage("fenna"));
    handler.AwaitPersonalInfo(nullptr);
    host.ratingsWanted = true;
    // The detailed votes begin at rank 10; the record before was shown with rank 9 and without
    // them.
    host.own.data.rank.code = 10;
    Handle(PersonalInfoMessage("Fenna"));
    handler.AwaitPersonalInfo(nullptr);
    // Ludo is not in the room: his record is shown with the id 0, and no ratings follow although
    // they are wanted, since there is no player to show them for.
    Handle(PersonalInfoMessage("Ludo"));

    EXPECT_EQ(host.unaskedPersonalInfos, 1);
    EXPECT_EQ(host.personalInfoShown, (std::vector<std::pair<std::string, std::int32_t>>{
                                          {"fenna", kFenna}, {"Fenna", kFenna}, {"Ludo", 0}}));
    ASSERT_EQ(host.dialogs.size(), 3u);
    EXPECT_DOUBLE_EQ(host.dialogs[0].first, 47.25) << "the listed player's position";
    EXPECT_FALSE(host.dialogs[0].second) << "rank 9 sees no votes";
    EXPECT_TRUE(host.dialogs[1].second) << "the server staff see the votes";
    EXPECT_EQ(host.ratingsShown, std::vector<std::int32_t>{kFenna})
        << "only when wanted and for a listed player";
}

struct FollowCase {
    const char* name;
    std::int16_t status;
    bool withEntry;
    bool gameFollowed;
    bool lineShown;
    bool stopped;
};

class RoomsHandlerFollow : public RoomsHandlerTest,
                           public testing::WithParamInterface<FollowCase> {};

TEST_P(RoomsHandlerFollow, TheStatusSaysWhatHappens) {
    Handle(FollowMessage(GetParam().status, GetParam().withEntry));
    EXPECT_EQ(host.followedGames.size(), GetParam().gameFollowed ? 1u : 0u);
    // Word for word: the game's id 4711, the id of the followed player, and the marker that the
    // host read from the block.
    if (GetParam().gameFollowed)
        EXPECT_EQ(host.followedGames[0], (std::vector<std::int32_t>{4711, kFenna, 99}))
            << "the payload stands inside the game's block";
    ASSERT_EQ(host.lines.size(), GetParam().lineShown ? 1u : 0u);
    if (GetParam().lineShown)
        EXPECT_EQ(host.lines[0].colour, LobbyRoomsHandler::kColourSystem);
    // Of the statuses tried, just 2 ends the following. A refusal shows its line but sends nothing
    // to the server.
    if (!GetParam().stopped) {
        EXPECT_TRUE(host.sent.empty());
        return;
    }
    ASSERT_EQ(host.sent.size(), 1u) << "the server is told that the user follows nobody";
    EXPECT_EQ(host.sent[0].subType, Wire(RoutedType::FollowPlayer));
    // The payload holds the id to follow, and 0 in its place means nobody.
    EXPECT_EQ(host.sent[0].GetReadStream().ReadInt(), 0);
    EXPECT_EQ(handler.GetFollowTargetName(), LobbyRoomsHandler::NotFollowingText());
}

// Following a player tells the server with the current room and his id and says so in a normal
// line answered to him; 0 follows nobody without a line; the own id sends nothing.
TEST_F(RoomsHandlerTest, FollowingAPlayerTellsTheServerAndKeepsHisName) {
    host.room.roomId = 31;
    host.players.Append(std::make_unique<PlayerItem>(kFenna, "Fenna"));

    handler.FollowPlayer(kOwnId);
    EXPECT_TRUE(host.sent.empty()) << "the user does not follow himself";

    // The name kept and the name in the line come from the room's list, which is why Fenna was
    // added to it first.
    handler.FollowPlayer(kFenna);
    ASSERT_EQ(host.sent.size(), 1u);
    EXPECT_EQ(host.sent[0].Type(), MessageType::UserData);
    EXPECT_EQ(host.sent[0].subType, Wire(RoutedType::FollowPlayer));
    EXPECT_EQ(host.sent[0].userId, kOwnId);
    EXPECT_EQ(host.sent[0].aux2, 31);
    EXPECT_EQ(host.sent[0].GetReadStream().ReadInt(), kFenna);
    EXPECT_EQ(handler.GetFollowTargetName(), SString("Fenna"));
    ASSERT_EQ(host.lines.size(), 1u);
    EXPECT_EQ(host.lines[0].text, std::string(GetMessageText(2549).GetStr()) + " Fenna");
    EXPECT_EQ(host.lines[0].colour, LobbyRoomsHandler::kColourSystem);
    EXPECT_EQ(host.lines[0].weight, LobbyRoomsHandler::kWeightNormal);
    EXPECT_EQ(host.lines[0].replyTarget, kFenna);

    // The same message as for a player, with 0 as the id and the room in aux2 as before; the kept
    // name gives way to the text for following nobody.
    handler.FollowPlayer(0);
    ASSERT_EQ(host.sent.size(), 2u);
    EXPECT_EQ(host.sent[1].aux2, 31);
    EXPECT_EQ(host.sent[1].GetReadStream().ReadInt(), 0);
    EXPECT_EQ(handler.GetFollowTargetName(), LobbyRoomsHandler::NotFollowingText());
    EXPECT_EQ(host.lines.size(), 1u) << "following nobody is not said";
}

// --- the user's room requests ---

TEST_F(RoomsHandlerTest, ARoomDataRequestIsNotSentTwiceWhileOneIsOutstanding) {
    handler.RequestRoomData(false);
    ASSERT_EQ(host.sent.size(), 1u);
    EXPECT_EQ(host.sent[0].Type(), MessageType::UserData);
    EXPECT_EQ(host.sent[0].subType, Wire(RoutedType::RoomDataRequest));
    EXPECT_EQ(host.sent[0].userId, kOwnId);
    EXPECT_EQ(host.sent[0].value, 1);
    EXPECT_EQ(host.sent[0].aux2, kRoomId);

    // Not sent, but remembered: the room data now counts as wanted, which the next room entry
    // would act on.
    handler.RequestRoomData(false);
    EXPECT_EQ(host.sent.size(), 1u) << "one is outstanding: the next is only wanted";
    // Goes out although one is outstanding, and clears what was wanted, because it asks for the
    // same data.
    handler.RequestRoomData(true);
    EXPECT_EQ(host.sent.size(), 2u) << "a forced one goes all the same";

    host.room.roomId = 32;
    // Called as a room is entered. It ends the outstanding request and sends a new one just if
    // data is still wanted, which it no longer is here.
    handler.SendWantedRoomData();
    EXPECT_EQ(host.sent.size(), 2u) << "the forced one took what was wanted";
    handler.RequestRoomData(false);
    ASSERT_EQ(host.sent.size(), 3u) << "entering a room ended the outstanding one";
    EXPECT_EQ(host.sent[2].aux2, 32);
}

TEST_F(RoomsHandlerTest, RoomDataWantedMeanwhileIsAskedForOnceTheNextRoomIsEntered) {
    handler.RequestRoomData(false);
    // The second call finds the first still outstanding and leaves the wish behind that the next
    // room entry fulfils.
    handler.RequestRoomData(false);
    host.room.roomId = 32;
    // The request names the room entered now, 32, and not the one the user stood in when the wish
    // arose.
    handler.SendWantedRoomData();
    ASSERT_EQ(host.sent.size(), 2u);
    EXPECT_EQ(host.sent[1].aux2, 32);
    handler.SendWantedRoomData();
    EXPECT_EQ(host.sent.size(), 2u) << "until another is wanted, entering sends nothing more";
}

TEST_F(RoomsHandlerTest, WithoutAConnectionRoomDataWaitsUnlessForced) {
    host.connected = false;
    // Nothing goes out without a connection, but the wish is kept, and SendWantedRoomData sends it
    // once the connection is there.
    handler.RequestRoomData(false);
    EXPECT_TRUE(host.sent.empty());
    host.connected = true;
    handler.SendWantedRoomData();
    ASSERT_EQ(host.sent.size(), 1u) << "the data wanted goes as a room is entered";
    host.connected = false;
    // Being forced passes over both hurdles at once: the request sent just before is still
    // outstanding and the connection is gone.
    handler.RequestRoomData(true);
    EXPECT_EQ(host.sent.size(), 2u);
}

TEST_F(RoomsHandlerTest, TheRoomTreeOfARootIsAskedForOnceInARow) {
    // One message comes of these three calls: the repeated root is held back, and the root 0 is
    // not asked for.
    handler.RequestRoomTree(1);
    handler.RequestRoomTree(1);
    handler.RequestRoomTree(0);
    ASSERT_EQ(host.sent.size(), 1u);
    EXPECT_EQ(host.sent[0].Type(), MessageType::RoomTreeRequest);
    EXPECT_EQ(host.sent[0].userId, kOwnId);
    EXPECT_EQ(host.sent[0].value, 1);
    EXPECT_EQ(host.sent[0].aux2, 1);
    handler.RequestRoomTree(7);
    // Only the last root asked for is remembered, so after 7 the root 1 is sent again.
    handler.RequestRoomTree(1);
    ASSERT_EQ(host.sent.size(), 3u) << "a root asked for before another is asked for again";
    EXPECT_EQ(host.sent[1].aux2, 7);
    EXPECT_EQ(host.sent[2].aux2, 1);
}

TEST_F(RoomsHandlerTest, RoomChangesAreSpacedFromTheLastOne) {
    EXPECT_EQ(handler.GetRoomChangeWait(0), 0u) << "the first change waits for nothing";
    // With no change noted yet the clock's value does not matter.
    EXPECT_EQ(handler.GetRoomChangeWait(123456), 0u);
    handler.NoteRoomChange(10000);
    EXPECT_EQ(handler.GetRoomChangeWait(10000), LobbyRoomsHandler::kRoomChangeSpacing);
    // The wait is what remains of the spacing of 3000: at 11000, 1000 have passed since the change
    // at 10000 and 2000 are left. At 13000 the spacing is over, and after that the wait stays 0
    // instead of going below it.
    EXPECT_EQ(handler.GetRoomChangeWait(11000), 2000u);
    EXPECT_EQ(handler.GetRoomChangeWait(12999), 1u);
    EXPECT_EQ(handler.GetRoomChangeWait(13000), 0u);
    EXPECT_EQ(handler.GetRoomChangeWait(50000), 0u);
    // The clock's tick count wraps.
    handler.NoteRoomChange(0xFFFFFC18u);
    // The change was noted 1000 ticks before the count wraps to 0. At 1000 the unsigned difference
    // is therefore 2000 and 1000 remain, and at 2000 the full 3000 have passed. Comparing the two
    // times directly would get this wrong.
    EXPECT_EQ(handler.GetRoomChangeWait(1000), 1000u);
    EXPECT_EQ(handler.GetRoomChangeWait(2000), 0u);
}

// The search for a player offers the name searched last; a player of the room is shown, any
// other is asked of the server.
TEST_F(RoomsHandlerTest, TheSearchForAPlayerOffersTheLastNameAndFindsHimInTheRoomOrAsks) {
    host.players.Append(std::make_unique<PlayerItem>(kFenna, "Fenna"));
    // No answer is prepared, so the dialog counts as cancelled; it must still have opened with its
    // prompt and an empty text.
    EXPECT_FALSE(handler.FindPlayerDialog()) << "cancelled";
    ASSERT_EQ(host.prompts.size(), 1u);
    EXPECT_EQ(host.prompts[0], std::string(GetPlainMessageText(2677).GetStr()) + ":");
    EXPECT_EQ(host.offered[0], "");

    host.answers = {"Fenna"};
    // Fenna is in the room, so the search ends there with a line and an event that carries her id.
    EXPECT_TRUE(handler.FindPlayerDialog());
    ASSERT_EQ(host.lines.size(), 1u);
    EXPECT_EQ(host.lines[0].text, std::string("Fenna ") + GetMessageText(2054).GetStr());
    EXPECT_EQ(host.lines[0].colour, LobbyRoomsHandler::kColourSystem);
    EXPECT_EQ(host.lines[0].weight, LobbyRoomsHandler::kWeightBold);
    ASSERT_EQ(host.events.size(), 1u);
    EXPECT_EQ(host.events[0].kind, 13);
    EXPECT_EQ(host.events[0].value, kFenna);
    EXPECT_TRUE(host.sent.empty()) << "a player of the room is not asked for";

    host.answers = {"Zacharias"};
    EXPECT_TRUE(handler.FindPlayerDialog());
    // Each dialog adds an entry, the cancelled one too, so this is the third: it offers the name
    // from the second.
    EXPECT_EQ(host.offered[2], "Fenna") << "the name searched last is offered again";
    ASSERT_EQ(host.sent.size(), 1u);
    EXPECT_EQ(host.sent[0].Type(), MessageType::FriendsFoes);
    EXPECT_EQ(host.sent[0].userId, kOwnId);
    EXPECT_EQ(host.sent[0].value, 1);
    // The payload is read in the order it was written: how many names, here one, and then the name
    // itself.
    DataBuffer& payload = host.sent[0].GetReadStream();
    EXPECT_EQ(payload.ReadInt(), 1);
    SString asked;
    ASSERT_TRUE(payload.ReadString(asked, 100));
    EXPECT_STREQ(asked.GetStr(), "Zacharias");
    EXPECT_EQ(host.lines.size(), 1u);

    // The answers are used up, so this one is cancelled. It still offers the name asked of the
    // server, so a name is kept even when its player was not in the room.
    EXPECT_FALSE(handler.FindPlayerDialog());
    EXPECT_EQ(host.offered[3], "Zacharias") << "kept through a cancelled search";
}

// A name of 20 characters or more is ignored and not kept; one of 19 goes.
TEST_F(RoomsHandlerTest, TheSearchIgnoresANameOfTwentyCharacters) {
    const std::string nineteen(19, 'n');
    const std::string twenty(20, 't');
    // The two names lie on either side of the limit, so the second must change nothing that the
    // first left behind.
    host.answers = {nineteen, twenty};
    EXPECT_TRUE(handler.FindPlayerDialog());
    EXPECT_EQ(host.sent.size(), 1u);
    // The result tells whether the user confirmed the dialog, not whether a search was made.
    EXPECT_TRUE(handler.FindPlayerDialog()) << "an ignored name is no cancel";
    EXPECT_EQ(host.sent.size(), 1u);
    EXPECT_TRUE(host.events.empty());
    EXPECT_FALSE(handler.FindPlayerDialog());
    // This third dialog finds no answer left, and its offer shows which name was kept.
    EXPECT_EQ(host.offered.back(), nineteen) << "the long name is not kept";
}

// Status 1 hands the game over if its block holds an entry and does nothing otherwise; 2 shows a
// line and sends the end of the following; 3 shows just the line; 4 has no effect. The entry is
// present for 2, 3 and 4, so it is the status and not an empty block that keeps the game away.
INSTANTIATE_TEST_SUITE_P(States, RoomsHandlerFollow,
                         testing::Values(FollowCase{"Game", 1, true, true, false, false},
                                         FollowCase{"GameWithoutEntry", 1, false, false, false,
                                                    false},
                                         FollowCase{"Ended", 2, true, false, true, true},
                                         FollowCase{"Refused", 3, true, false, true, false},
                                         FollowCase{"Other", 4, true, false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace lobbyroomshandlertest
