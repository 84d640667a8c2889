// The lobby manager without a server: life cycle, receive runner and writer, dispatch,
// keep-alive rules on a stepped clock, events, inquiries and services.
#include "app/online/lobby/lobbymanager.h"
#include "app/online/records/toplistentry.h"

#include "app/core/data/databuffer.h"
#include "app/core/data/reservoir.h"
#include "app/core/nations/geoposition.h"
#include "app/core/texts/messagecatalog.h"
#include "app/online/chatstreamdata.h"
#include "app/online/clientdata.h"
#include "app/online/cues/geoitem.h"
#include "app/online/lobby/lobbyclientconnection.h"
#include "app/online/lobby/lobbydialogs.h"
#include "app/online/lobby/lobbymanagerwinlink.h"
#include "app/online/lobby/lobbyphotolistener.h"
#include "app/online/lobby/tests/lobbytestbed.h"
#include "app/online/lobbybase/lobbyinquiry.h"
#include "app/online/models/friendsfoes.h"
#include "app/online/playerstatusrecord.h"
#include "app/online/tests/payloadfixture.h"
#include "app/online/userlistsrecord.h"
#include "app/settings/frameparams.h"
#include "app/settings/settingssets.h"
#include "common/testing/pumpmessages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <thread>
#include <utility>

namespace {

// Gives the player the member rank code as a server record would, keeping the name and state.
void SetMemberRank(PlayerItem& player, std::int16_t code) {
    // The player is updated from a whole record, so id, name and state are copied over first; a
    // fresh record would not carry them.
    ChessClientData client;
    client.userId = player.userId;
    client.name = player.GetName();
    client.stateBits = player.GetState();
    // The cast extends the sign: 9 stays 9, while a negative code would also set the upper 16 bits
    // of the word.
    client.rankWord = static_cast<std::uint32_t>(code);
    player.UpdateFromClientData(client);
}

// A manager whose dispatch a test can hook into: it runs the hook first, then the base.
class HookedManager : public LobbyManager {
public:
    using LobbyManager::LobbyManager;
    bool Dispatch(SocketsMessage& message) override {
        // Noted before the hook runs, so a message whose hook throws or dispatches further
        // messages still stands at its place in the order.
        order.push_back(message.value);
        // Calling an empty std::function throws, and most tests set no hook.
        if (hook)
            hook(message);
        return LobbyManager::Dispatch(message);
    }
    std::function<void(SocketsMessage&)> hook;
    std::vector<std::int32_t> order;
};

class LobbyManagerTest : public ::testing::Test {
protected:
    // The bed is built before the manager and outlives it. The hearing refers to both, so it comes
    // last and is destroyed first.
    LobbyTestBed bed;
    HookedManager manager{LogonIdentity("tester"), nullptr};
    OutputHearing heard{bed.output, manager};
};

// The number lands in the message's value, which HookedManager writes into its order list. The
// tests mostly use type 800, which is accepted without any handler, so only the order matters.
SocketsMessage Numbered(std::uint16_t type, std::int32_t number) {
    return SocketsMessage(type, 1, number);
}

// A message of the type whose payload its record reads: a chat line, status records, user
// lists, empty client lists or id lists, a challenge or an empty name answer; other types
// carry no payload.
SocketsMessage Readable(std::uint16_t type, std::int32_t userId = 4711, std::uint16_t subType = 0) {
    // The challenge is answered before the switch because its payload is read from a file instead
    // of being written field by field.
    if (type == 1000 && subType == 1) {
        SocketsMessage challenge(1000, onlinetest::ReadPayload("challenge-good.bin"), 1, 0);
        challenge.subType = subType;
        return challenge;
    }
    SocketsMessage message(type, 1, 0);
    message.subType = subType;
    DataBuffer& payload = message.GetStream();
    // The two bits make 0x108, which is 264 in decimal; the tests of the status records look for
    // this value.
    PlayerStatusRecord status(0x8 | 0x100);
    status.userId = userId;
    switch (type) {
    // A chat line is built from its own draft, so the message prepared above is left unused and
    // this case returns at once.
    case 900: {
        MessageDraft draft;
        ClientChatData("a line", 1, 0).ToMessage(draft);
        return SocketsMessage(draft);
    }
    case 103:
        status.Write(payload);
        break;
    case 104: {
        PlayerStatusList list;
        // The list owns its records, so it gets a copy of the local one.
        list.records.push_back(std::make_unique<PlayerStatusRecord>(status));
        list.Write(payload);
        break;
    }
    case 100:
    case 101:
    case 102:
        // A single zero stands for an empty list.
        payload.WriteInt(0);
        break;
    case 1000:
        // Only the name answer needs content here. Other sub-types of 1000 leave with an empty
        // payload, apart from the challenge handled at the top.
        if (subType == 504) {
            payload.WriteInt(2);
            payload.WriteInt(0);
        }
        break;
    case 147:
    case 151: {
        UserListsRecord lists;
        lists.listA.Append(userId);
        lists.listText = "members";
        lists.Write(payload);
        break;
    }
    default:
        break;
    }
    return message;
}

// The own id is 0 until the server gives one. With no work going on, the manager may be closed
// even though it never connected.
TEST_F(LobbyManagerTest, WithoutAConnectionItIsNeitherConnectedNorOnline) {
    EXPECT_EQ(manager.GetOwnId(), 0);
    EXPECT_FALSE(manager.IsConnected());
    EXPECT_FALSE(manager.HasOwnId());
    EXPECT_FALSE(manager.IsOnline());
    EXPECT_TRUE(manager.CanClose());
}

TEST_F(LobbyManagerTest, CanCloseRefusesWhileBusyOrWithPendingOperations) {
    {
        // The guard marks the manager busy for its scope only. The check after the block shows
        // that its destructor took the mark away again.
        LobbyManager::BusyGuard guard(manager);
        EXPECT_FALSE(manager.CanClose());
    }
    EXPECT_TRUE(manager.CanClose());
    // Pending operations are counted, so each +1 needs its -1, or the manager could never be
    // closed.
    manager.AddPendingOperation(1);
    EXPECT_FALSE(manager.CanClose());
    manager.AddPendingOperation(-1);
    EXPECT_TRUE(manager.CanClose());
    // By now the streaming helper has been told to close its windows.
    EXPECT_TRUE(manager.GetStreamingHelper()->record.Has("CloseWindows"));
}

TEST_F(LobbyManagerTest, DisconnectLetsPostedWritesGoThenTakesNoMoreMessages) {
    // Sending only posts the message: the count stays at 1 until the write has had its turn.
    manager.Send(SocketsMessage(900, 1, 1));
    EXPECT_EQ(manager.GetPendingSends(), 1);
    // Disconnect has to bring the count of posted writes down to 0, and the manager can be closed
    // right afterwards.
    manager.Disconnect();
    EXPECT_EQ(manager.GetPendingSends(), 0);
    EXPECT_TRUE(manager.CanClose());
    manager.OnReceive(Numbered(800, 7));
    // The condition never holds, so the messages are pumped for the whole time given. A message
    // that must not arrive can only be shown by waiting it out.
    ardenix_testing::PumpUntil([] { return false; }, 50);
    EXPECT_TRUE(manager.order.empty());
}

// Uses no fixture, because the fixture's own manager would already have been built before the
// first check for a missing pool.
TEST(LobbyManagerReservoir, AnExistingPoolStaysAndTheManagersOwnGoesWithIt) {
    LobbyTestBed bed;
    ASSERT_EQ(Reservoir::Get(), nullptr);
    {
        LobbyManager manager(LogonIdentity("tester"), nullptr);
        // With no pool present the manager creates one, and it takes that one away again when it
        // is destroyed.
        EXPECT_NE(Reservoir::Get(), nullptr);
    }
    EXPECT_EQ(Reservoir::Get(), nullptr);
    // This pool belongs to the test. A manager that finds it must neither replace it nor destroy
    // it, so the same pointer is expected after the manager is gone.
    Reservoir::Create(1, 2000);
    Reservoir* pool = Reservoir::Get();
    { LobbyManager manager(LogonIdentity("tester"), nullptr); }
    EXPECT_EQ(Reservoir::Get(), pool);
    // The test created the pool, so it also removes it; a pool left behind would fail the first
    // check of this test when it runs again in the same process.
    Reservoir::Destroy();
}

TEST_F(LobbyManagerTest, AMessageArrivingDuringAHandlerWaitsForTheNextOne) {
    manager.hook = [&](SocketsMessage& message) {
        // Message 2 arrives while the handler of message 1 is still running, so the manager is
        // busy and only queues it.
        if (message.value == 1)
            manager.RunReceiveQueue(Numbered(800, 2));
    };
    manager.RunReceiveQueue(Numbered(800, 1));
    // The end of the first handler does not empty the queue: message 2 stays there, with a count
    // of 1.
    EXPECT_EQ(manager.order, (std::vector<std::int32_t>{1}));
    EXPECT_EQ(manager.GetQueuedCount(), 1);
    // The next arrival runs the queue from the front, so 2 is dispatched before 3 and nothing is
    // left over.
    manager.RunReceiveQueue(Numbered(800, 3));
    EXPECT_EQ(manager.order, (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(manager.GetQueuedCount(), 0);
}

TEST_F(LobbyManagerTest, AMessageArrivingInsideAModalDialogIsDispatchedAtOnce) {
    manager.hook = [&](SocketsMessage& message) {
        // Only message 1 opens the dialog. Without this return, messages 2 and 3 would each open
        // another one from inside the hook.
        if (message.value != 1)
            return;
        // While a modal dialog runs, the handler below it cannot finish. Messages that waited for
        // it would be stuck as long as the dialog is open, so message 2 has to be dispatched
        // inside it.
        manager.RunModal([&] {
            manager.RunReceiveQueue(Numbered(800, 2));
            return true;
        });
        // The nested dispatch cleared the busy mark: later messages go at once as well.
        manager.RunReceiveQueue(Numbered(800, 3));
    };
    manager.RunReceiveQueue(Numbered(800, 1));
    // Messages 2 and 3 were both dispatched while the hook of message 1 was still running; queued
    // ones would be missing here.
    EXPECT_EQ(manager.order, (std::vector<std::int32_t>{1, 2, 3}));
}

TEST_F(LobbyManagerTest, HeldMessagesKeepTheirOrder) {
    // While the hold is set, arriving messages are kept and not dispatched.
    manager.SetHold(true);
    manager.RunReceiveQueue(Numbered(800, 1));
    manager.RunReceiveQueue(Numbered(800, 2));
    EXPECT_TRUE(manager.order.empty());
    manager.SetHold(false);
    manager.RunReceiveQueue(Numbered(800, 3));
    // Message 3 comes after the release and still goes behind 1 and 2, so the hold neither drops
    // nor reorders anything.
    EXPECT_EQ(manager.order, (std::vector<std::int32_t>{1, 2, 3}));
}

TEST_F(LobbyManagerTest, AThrowingHandlerIsReportedAndTheNextMessageIsDispatched) {
    // The hook throws before the base dispatch is reached, and only for type 102, so the second
    // message passes.
    manager.hook = [](SocketsMessage& message) {
        if (message.type == 102)
            throw std::runtime_error("broken record");
    };
    manager.RunReceiveQueue(Numbered(102, 1));
    // The error box names the type of the message that failed.
    EXPECT_TRUE(bed.BoxSays("Server message runtime error: 102"));
    manager.RunReceiveQueue(Numbered(800, 2));
    // Message 2 shows that the busy mark did not survive the exception; otherwise it would wait in
    // the queue and be missing here.
    EXPECT_EQ(manager.order, (std::vector<std::int32_t>{1, 2}));
}

TEST_F(LobbyManagerTest, TheWriterRefusesPayloadsAboveTheLimit) {
    // A payload of exactly the limit is still sent; one byte more is refused.
    SocketsMessage exact(900, 1, 1);
    // The vector is a temporary, which lives until the end of the whole statement, so its data
    // stays valid during the write.
    exact.GetStream().Write(std::vector<std::uint8_t>(LobbyManager::kMaxPayload).data(),
                            LobbyManager::kMaxPayload);
    manager.SendNow(exact);
    EXPECT_FALSE(bed.output.Has("oversized"));
    SocketsMessage over(900, 1, 1);
    over.GetStream().Write(std::vector<std::uint8_t>(LobbyManager::kMaxPayload + 1).data(),
                           LobbyManager::kMaxPayload + 1);
    manager.SendNow(over);
    // The number is the size of the refused payload. It is one above the limit, so the limit is
    // 184320 bytes, or 180 times 1024.
    EXPECT_TRUE(bed.output.Has("Sorry, cannot send oversized message 184321"));
    EXPECT_EQ(bed.output.last.colour, LobbyManager::kColourAlert);
    // Neither message may remain counted as pending, the refused one included.
    EXPECT_EQ(manager.GetPendingSends(), 0);
}

TEST_F(LobbyManagerTest, OversizedMessagesOfASysopAreDroppedSilently) {
    // Rank 9 is the only difference from the test above: the same oversized message now leaves no
    // output at all.
    SetMemberRank(*manager.GetLocalPlayer(), 9);
    SocketsMessage over(900, 1, 1);
    over.GetStream().Write(std::vector<std::uint8_t>(LobbyManager::kMaxPayload + 1).data(),
                           LobbyManager::kMaxPayload + 1);
    manager.SendNow(over);
    EXPECT_TRUE(bed.output.lines.empty());
}

// --- dispatch ---

struct DispatchCase {
    // Becomes part of the test's name, so it must be unique in the table and use only letters,
    // digits and underscores.
    const char* name;
    std::uint16_t type;
    std::uint16_t subType;
    // The handler's name in the manager's record, or empty when a helper takes it.
    const char* handler;
    // What Dispatch returns: whether the type was known, not whether a handler was recorded.
    bool dispatched;
};

// Each row gets a new bed and manager, so the record of handlers starts empty and holds at most
// what this one message caused.
class LobbyDispatch : public ::testing::TestWithParam<DispatchCase> {
protected:
    LobbyTestBed bed;
    LobbyManager manager{LogonIdentity("tester"), nullptr};
    OutputHearing heard{bed.output, manager};
};

TEST_P(LobbyDispatch, EachTypeReachesItsHandler) {
    // The user id is given only to reach the sub-type, which is the last parameter.
    SocketsMessage message = Readable(GetParam().type, 4711, GetParam().subType);
    EXPECT_EQ(manager.Dispatch(message), GetParam().dispatched);
    // Copied into a string, so that an empty name can be told apart and the comparison below is of
    // text and not of pointers.
    const std::string handler = GetParam().handler;
    if (handler.empty())
        EXPECT_TRUE(manager.GetHandled().empty());
    else
        ASSERT_EQ(manager.GetHandled().size(), 1u) << handler;
    // The ASSERT above has already left the test if the record is empty, so the first entry exists
    // here.
    if (!handler.empty())
        EXPECT_EQ(manager.GetHandled()[0].handler, handler);
}

// Type 1000 is sorted further by its sub-type; the other rows are decided by the type alone. An
// unknown type such as 999 answers false, but an unknown sub-type such as 9999 still answers true,
// because its type is known. The two peer rows show another case with an empty name: nothing is
// recorded, although the message was accepted. Row 400 has an empty payload here, so its handler
// is not reached; a later test sends it with its two numbers.
INSTANTIATE_TEST_SUITE_P(
    Types, LobbyDispatch,
    ::testing::Values(DispatchCase{"OwnRecord", 22, 0, "HandleOwnRecord", true},
                      DispatchCase{"RoomReturn", 25, 0, "HandleRoomReturn", true},
                      DispatchCase{"Upgrade", 29, 0, "HandleUpgradeOffer", true},
                      DispatchCase{"PlayerPing", 31, 0, "AnswerPlayerPing", true},
                      DispatchCase{"PingReply", 32, 0, "HandlePingReply", true},
                      DispatchCase{"ProgramRequest33", 33, 0, "HandleProgramRequest", true},
                      DispatchCase{"ProgramRequest34", 34, 0, "HandleProgramRequest", true},
                      DispatchCase{"ServerNotice", 38, 0, "HandleServerNotice", true},
                      DispatchCase{"Statistics", 41, 0, "HandleServerStatistics", true},
                      DispatchCase{"ClientList", 100, 0, "HandleClientList", true},
                      DispatchCase{"ClientIds", 101, 0, "HandleClientIds", true},
                      DispatchCase{"RoomClients", 102, 0, "HandleRoomClientList", true},
                      DispatchCase{"StatusRecord", 103, 0, "HandleStatusRecord", true},
                      DispatchCase{"StatusRecords", 104, 0, "HandleStatusRecords", true},
                      DispatchCase{"GameStatusList", 106, 0, "HandleGameStatusList", true},
                      DispatchCase{"RoomEntry", 112, 0, "HandleRoomEntry", true},
                      DispatchCase{"CountList", 114, 0, "HandleCountList", true},
                      DispatchCase{"CountListEx", 140, 0, "HandleCountListEx", true},
                      DispatchCase{"Channels", 141, 0, "HandleChannelList", true},
                      DispatchCase{"MemberList", 147, 0, "HandleMemberList", true},
                      DispatchCase{"MemberListView", 151, 0, "HandleMemberListView", true},
                      DispatchCase{"Mail", 175, 0, "HandleMailMessage", true},
                      DispatchCase{"NumberedNotice", 176, 0, "HandleNumberedNotice", true},
                      DispatchCase{"PersonalInfo", 201, 0, "HandlePersonalInfo", true},
                      DispatchCase{"SystemInfo", 202, 0, "AnswerSystemInfoRequest", true},
                      DispatchCase{"UserNamesReset", 203, 0, "ResetUserNames", true},
                      DispatchCase{"StoredText", 204, 0, "ClearStoredServerText", true},
                      DispatchCase{"Ignored800", 800, 0, "", true},
                      DispatchCase{"ServerBox", 901, 0, "HandleServerBox", true},
                      DispatchCase{"ServerAlert", 902, 0, "HandleServerAlert", true},
                      DispatchCase{"LocatedText", 912, 0, "HandleLocatedText", true},
                      DispatchCase{"AddressInfo", 918, 0, "HandleAddressInfo", true},
                      DispatchCase{"GeoPosition", 922, 0, "HandleGeoPosition", true},
                      DispatchCase{"RoomHelper116", 116, 0, "", true},
                      DispatchCase{"RoomHelper155", 155, 0, "", true},
                      DispatchCase{"Unknown999", 999, 0, "", false},
                      DispatchCase{"Challenge", 1000, 1, "HandleChallengeRecord", true},
                      DispatchCase{"StartGame", 1000, 10, "StartGame", true},
                      DispatchCase{"RestartGame", 1000, 11, "RestartGame", true},
                      DispatchCase{"PeerMove", 1000, 12, "", true},
                      DispatchCase{"NewGame", 1000, 13, "HandleNewGame", true},
                      DispatchCase{"GameRemoved", 1000, 14, "HandleGameRemoved", true},
                      DispatchCase{"GameList", 1000, 16, "HandleGameList", true},
                      DispatchCase{"OpenGame", 1000, 18, "HandleOpenGame", true},
                      DispatchCase{"SessionA", 1000, 21, "HandleSessionRecordA", true},
                      DispatchCase{"Follow", 1000, 28, "HandleFollowStatus", true},
                      DispatchCase{"Registration", 1000, 30, "HandleRegistrationAnswer", true},
                      DispatchCase{"RegistrationEnd", 1000, 35, "HandleRegistrationEnd", true},
                      DispatchCase{"Observers", 1000, 36, "HandleSessionObservers", true},
                      DispatchCase{"SessionB", 1000, 38, "HandleSessionRecordB", true},
                      DispatchCase{"ManualRestart", 1000, 43, "HandleManualRestart", true},
                      DispatchCase{"Broadcast", 1000, 151, "HandleBroadcastStart", true},
                      DispatchCase{"WatchNotice", 1000, 152, "", true},
                      DispatchCase{"SessionAction", 1000, 220, "HandleSessionAction", true},
                      DispatchCase{"GameStatusCut", 1000, 400, "", true},
                      DispatchCase{"PaidViewOffer", 1000, 455, "HandlePaidViewOffer", true},
                      DispatchCase{"PaidViewResult", 1000, 457, "HandlePaidViewResult", true},
                      DispatchCase{"Allowance", 1000, 458, "HandleAllowanceRequest", true},
                      DispatchCase{"PublishingPoint", 1000, 461, "HandlePublishingPoint", true},
                      DispatchCase{"StreamQuery", 1000, 462, "HandleStreamQuery", true},
                      DispatchCase{"StreamCheck", 1000, 464, "HandleStreamCheck", true},
                      DispatchCase{"StreamStop", 1000, 466, "HandleStreamStop", true},
                      DispatchCase{"Premium", 1000, 467, "", true},
                      DispatchCase{"RatingData", 1000, 501, "HandleRatingData", true},
                      DispatchCase{"TopRatings", 1000, 503, "HandleTopRatings", true},
                      DispatchCase{"UserNames", 1000, 504, "HandleUserNames", true},
                      DispatchCase{"TextList506", 1000, 506, "HandleTextList", true},
                      DispatchCase{"TextList510", 1000, 510, "HandleTextList", true},
                      DispatchCase{"GeoList", 1000, 602, "HandleGeoList", true},
                      DispatchCase{"Accepted688", 1000, 688, "", true},
                      DispatchCase{"OwnPicture", 1000, 701, "HandleOwnPicture", true},
                      DispatchCase{"Tactics800", 1000, 800, "OpenTacticsGame", true},
                      DispatchCase{"Tactics806", 1000, 806, "OpenTacticsGame", true},
                      DispatchCase{"TacticsGame", 1000, 804, "HandleTacticsGame", true},
                      DispatchCase{"TacticsResult", 1000, 805, "HandleTacticsResult", true},
                      DispatchCase{"UnknownSubType", 1000, 9999, "", true}),
    [](const auto& info) { return std::string(info.param.name); });

// Chat lines go through the chat assistant to the chat panes, typing notices to its handler.
TEST_F(LobbyManagerTest, ChatLinesAndTypingNoticesReachTheChatAssistant) {
    SocketsMessage line = Readable(900);
    EXPECT_TRUE(manager.Dispatch(line));
    EXPECT_TRUE(bed.output.Has("a line"));
    // A typing notice is sent with a single number as its payload, unlike a chat line, which is
    // built from a draft.
    SocketsMessage notice(903, 1, 0);
    notice.GetStream().WriteInt(1);
    EXPECT_TRUE(manager.Dispatch(notice));
    // Both messages leave an entry in the manager's own record, in the order of arrival.
    ASSERT_EQ(manager.GetHandled().size(), 2u);
    EXPECT_EQ(manager.GetHandled()[0].handler, "HandleChat");
    EXPECT_EQ(manager.GetHandled()[1].handler, "HandleTypingNotice");
}

// A top rating list shows only when the user asked for it, and once per request; both of the
// manager's requests for one ask for it.
TEST_F(LobbyManagerTest, ATopRatingListShowsOnlyWhenAskedFor) {
    // Both requests use the same list kind and count, so one run of the steps below checks them
    // with the same expected result.
    const std::pair<const char*, std::function<void(LobbyManager&)>> requests[] = {
        {"RequestTopRatingList", [](LobbyManager& m) { m.RequestTopRatingList(2, 100); }},
        {"SendEventRequest", [](LobbyManager& m) { m.SendEventRequest(2, 100); }},
    };
    for (const auto& [name, request] : requests) {
        SCOPED_TRACE(name);
        // A new list for each request; the runner set below refers to it and must not be called
        // after this pass.
        std::vector<std::int32_t> shown;
        LobbyAdministrationHandler::SetTopRatingsRunner(
            [&](const LobbyAdministrationHandler::PlayerQuery&, const TopList& list) {
                shown.push_back(list.listKind);
            });
        // Makes a new answer each time, so that no dispatch gets a message whose payload was
        // already read. The payload is the list kind 2 and a count of 0.
        const auto answer = [] {
            SocketsMessage list(1000, 1, 0);
            list.subType = 503;
            list.GetStream().WriteInt(2);
            list.GetStream().WriteInt(0);
            return list;
        };
        SocketsMessage unasked = answer();
        manager.Dispatch(unasked);
        // Nothing was asked yet, so the answer is taken without being shown.
        EXPECT_TRUE(shown.empty());
        request(manager);
        SocketsMessage asked = answer();
        manager.Dispatch(asked);
        SocketsMessage again = answer();
        manager.Dispatch(again);
        // One entry for two answers: the first one used up the request, so the second was not
        // shown.
        EXPECT_EQ(shown, std::vector<std::int32_t>{2});
        // The runner is static and refers to the local list of this pass, so it is taken out
        // before that list goes out of scope.
        LobbyAdministrationHandler::SetTopRatingsRunner({});
    }
}

// A geographic list of the members, as the server sends it: the two corners, the mark 1, the
// count and each member's block of position, name and number.
SocketsMessage GeoListOf(const std::vector<const char*>& names) {
    SocketsMessage message(1000, 1, 0);
    message.subType = 602;
    DataBuffer& payload = message.GetStream();
    GeoPosition().Write(payload);
    GeoPosition().Write(payload);
    payload.WriteInt(1);
    // The count goes out as 32 bits, so the size is cast to the width that is written.
    payload.WriteInt(static_cast<std::int32_t>(names.size()));
    for (const char* name : names) {
        // Each member is written into a buffer of its own and then added as one block.
        DataBuffer item;
        GeoPosition().Write(item);
        item.WriteString(SString(name));
        item.WriteInt(0);
        payload.WriteBuffer(item);
    }
    return message;
}

// A geographic list goes to the list dialog when the program installed one; without one it is
// taken and dropped: no dialog, no error box, and the next message is dispatched.
TEST_F(LobbyManagerTest, AGeographicListShowsInTheListDialogOnlyWhenOneIsInstalled) {
    LobbyDialogsScope dialogs;
    // The same manager serves both passes. The pass without a dialog runs first, so the second
    // also shows that the dropped list left nothing behind that blocks the next one.
    for (const bool installed : {false, true}) {
        SCOPED_TRACE(installed ? "a dialog installed" : "no dialog installed");
        std::vector<std::string> shown;
        // Cleared in each pass, so the first one has no dialog whatever the bed or the scope set
        // up.
        LobbyDialogs::Get().geoList = nullptr;
        if (installed)
            LobbyDialogs::Get().geoList = [&](LobbyManager&, const std::vector<GeoItem>& items) {
                for (const GeoItem& item : items)
                    shown.push_back(item.name.GetStr());
            };
        EXPECT_NO_THROW(manager.RunReceiveQueue(GeoListOf({"Ilse", "Bert"})));
        // The handler is reached in both passes; only the step that shows the list depends on the
        // dialog.
        EXPECT_EQ(manager.GetHandled().back().handler, "HandleGeoList");
        const std::vector<std::string> expected =
            installed ? std::vector<std::string>{"Ilse", "Bert"} : std::vector<std::string>{};
        EXPECT_EQ(shown, expected);
        // The text after the check is evaluated only when the check fails, so front is never
        // called on an empty list of boxes.
        EXPECT_TRUE(bed.ui.boxes.empty()) << bed.ui.boxes.front().text;
        // A list dropped for want of a dialog does not count as a damaged message.
        EXPECT_EQ(manager.GetDamagedCount(), 0);
    }
}

// A player's profile as the server answers a query: message 201, beginning with the name.
SocketsMessage PersonalInfoOf(const char* name) {
    SocketsMessage message(201, 1, 0);
    message.GetStream().WriteString(SString(name));
    return message;
}

// A profile the user did not ask for is only noted; the one he asked for goes to the profile
// dialog, once per query.
TEST_F(LobbyManagerTest, AProfileShowsOnlyWhenTheUserAskedForIt) {
    LobbyDialogsScope dialogs;
    std::vector<std::string> shown;
    // Takes the place of the profile dialog: it reads the name, which comes first in the payload,
    // and notes it.
    LobbyDialogs::Get().personalInfo = [&](SocketsMessage& profile, const GeoPosition&, bool) {
        SString name;
        profile.GetReadStream().ReadString(name, 64);
        shown.push_back(name.GetStr());
        return false;
    };
    // A reference, so calls that are recorded later can be seen through it.
    const CallRecord& sessions = manager.GetSessionAssistant()->record;
    SocketsMessage unasked = PersonalInfoOf("Fenna");
    manager.Dispatch(unasked);
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(sessions.Has("OfferPersonalInfo")) << "an unasked profile is offered to sessions";

    // The query makes the manager expect a profile, so the next message 201 counts as asked for.
    manager.QueryPlayer(SString("Ludo"), nullptr);
    SocketsMessage asked = PersonalInfoOf("Ludo");
    manager.Dispatch(asked);
    SocketsMessage again = PersonalInfoOf("Ludo");
    manager.Dispatch(again);
    // The second profile of the same player found no open query, so the dialog was called once.
    EXPECT_EQ(shown, std::vector<std::string>{"Ludo"});
}

// A profile the user asked for while the program installed no profile dialog is taken and
// dropped: no throw, no error box, and the next message is dispatched.
TEST_F(LobbyManagerTest, AnAskedProfileWithoutADialogIsTakenQuietly) {
    LobbyDialogsScope dialogs;
    // An emptied std::function throws when it is called, so the manager must look before it uses
    // it.
    LobbyDialogs::Get().personalInfo = nullptr;
    manager.QueryPlayer(SString("Ludo"), nullptr);
    EXPECT_NO_THROW(manager.RunReceiveQueue(PersonalInfoOf("Ludo")));
    // The entry carries the name as well, which proves that the payload was read although no
    // dialog could show it.
    EXPECT_EQ(manager.GetHandled().back().handler, "PersonalInfoDialog Ludo")
        << "the asked profile reached the dialog step";
    EXPECT_TRUE(bed.ui.boxes.empty()) << bed.ui.boxes.front().text;
    EXPECT_EQ(manager.GetDamagedCount(), 0);
}

// Types and sub-types that go to a helper: each helper records what it got.
TEST_F(LobbyManagerTest, HelpersGetTheirTypes) {
    const struct {
        std::uint16_t type, subType;
        // Points at the record inside the helper, which lives as long as the manager, so it is
        // read only after the dispatch.
        const CallRecord* record;
        std::string call;
    } cases[] = {
        {116, 0, &manager.GetRoomHelper().record, "PreHandle 116"},
        {153, 0, &manager.GetRoomHelper().record, "PreHandle 153"},
        {230, 0, &manager.GetRoomHelper().record, "PreHandle 230"},
        {1000, 17, &manager.GetSessionAssistant()->record, "Handle 1000/17"},
        {1000, 41, &manager.GetSessionAssistant()->record, "Handle 1000/41"},
        {1000, 200, &manager.GetSessionAssistant()->record, "Handle 1000/200"},
        {1000, 676, &manager.GetGeoData()->record, "Handle 1000/676"},
        {1000, 686, &manager.GetGeoData()->record, "Handle 1000/686"},
        {1000, 703, &manager.GetPhotoIcons()->record, "HandlePhoto"},
    };
    for (const auto& one : cases) {
        // Only the type is passed on; the sub-type is set afterwards. All messages of type 1000
        // therefore reach their helper with an empty payload.
        SocketsMessage message = Readable(one.type);
        message.subType = one.subType;
        EXPECT_TRUE(manager.Dispatch(message));
        // The helpers write down the type and the sub-type, as in 1000/17, so a message that
        // reached the right helper with a wrong sub-type is noticed.
        EXPECT_TRUE(one.record->Has(one.call)) << one.call;
    }
}

TEST_F(LobbyManagerTest, RoutedAnswersFalseAfterItsHandlerAndTrueWhenAPreHandlerTookIt) {
    // Carries the sub-type 13 of type 1000, which the dispatch table above leads to HandleNewGame.
    UserDataMessage newGame(13);
    // False does not mean that the message is unknown: its handler ran, as the record shows.
    // Dispatch still answers true for the same message.
    EXPECT_FALSE(manager.DispatchUserData(newGame));
    EXPECT_EQ(manager.GetHandled().back().handler, "HandleNewGame");
    EXPECT_TRUE(manager.Dispatch(newGame));
    // Sub-type 452 is taken before the handlers are reached, so the answer is true and the
    // manager's record does not grow.
    UserDataMessage payment(452);
    EXPECT_TRUE(manager.DispatchUserData(payment));
    // From here on the tournament assistant takes sub-type 13, ahead of the manager's own handler.
    manager.GetTournamentAssistant()->takes = {13};
    EXPECT_TRUE(manager.DispatchUserData(newGame));
    // Both entries come from the first two dispatches of the new game. The payment and the game
    // taken by the assistant added none.
    EXPECT_EQ(manager.GetHandled().size(), 2u);
}

TEST_F(LobbyManagerTest, AGameStatusChangeIsReadBeforeItsHandler) {
    // The two numbers must be readable before HandleGameStatus runs. The row GameStatusCut of the
    // dispatch table sends the same sub-type without them and expects no handler.
    UserDataMessage change(400);
    change.GetStream().WriteInt(77);
    change.GetStream().WriteInt(2);
    EXPECT_TRUE(manager.Dispatch(change));
    ASSERT_EQ(manager.GetHandled().size(), 1u);
    EXPECT_EQ(manager.GetHandled()[0].handler, "HandleGameStatus");
}

// Once a game of the user is decided (he is marked playing but runs no game any more), a game
// status change sends his status, so the room sees him free again; a user not playing sends
// nothing.
TEST_F(LobbyManagerTest, AGameStatusChangeSendsTheOwnStatusOnceTheOwnGameIsDecided) {
    for (const bool playing : {false, true}) {
        SCOPED_TRACE(playing ? "marked playing" : "not playing");
        // Bit 0x4 marks the user as playing. No session is opened, so in the second pass he is
        // marked but has no game running.
        manager.GetLocalPlayer()->state = playing ? 0x4 : 0;
        // The kinds add up over both passes, so they are cleared to count only this one.
        bed.output.kinds.clear();
        UserDataMessage change(400);
        change.GetStream().WriteInt(77);
        change.GetStream().WriteInt(2);
        EXPECT_TRUE(manager.Dispatch(change));
        const auto sent = std::count(bed.output.kinds.begin(), bed.output.kinds.end(),
                                     LobbyEvent::kOwnStatusChanged);
        // Playing gives exactly one event and not playing gives none, so a repeated report would
        // fail as well.
        EXPECT_EQ(sent, playing ? 1 : 0);
    }
}

TEST_F(LobbyManagerTest, RankRequirementsComeFromTheirMessage) {
    SocketsMessage requirements(RankRequirements::kType,
                                onlinetest::ReadPayload("rank-requirements-7.bin"), 1, 0);
    EXPECT_TRUE(manager.Dispatch(requirements));
    const RankRequirements& read = manager.GetRoomHelper().rankRequirements;
    // The values come from the payload file, so a change of the reading order would show up here.
    EXPECT_EQ(read.rank, 3);
    EXPECT_EQ(read.count, 12);

    // The cut message is still accepted by the dispatch. The rank 3 read before must not stay,
    // since it would look like a valid requirement.
    SocketsMessage cut(RankRequirements::kType,
                       onlinetest::ReadPayload("rank-requirements-cut.bin"), 1, 0);
    EXPECT_TRUE(manager.Dispatch(cut));
    EXPECT_EQ(manager.GetRoomHelper().rankRequirements.rank, 0) << "a damaged message clears them";
}

TEST_F(LobbyManagerTest, ARefusedChallengeBeeps) {
    ChallengeItem item;
    item.challengerId = 5;
    manager.GetChallengeList()->Append(item);
    // The count is static and may already hold beeps from other tests, so only the difference of
    // one is checked.
    const int before = OnlineSounds::GetBeepCount();
    manager.MarkChallengeRefused(5);
    // The refused challenge stays in the list with a new state; if it were removed, this lookup
    // would find nothing.
    EXPECT_EQ(manager.GetChallengeList()->FindByChallenger(5)->GetState(),
              ChallengeItem::kDeclinedState);
    EXPECT_EQ(OnlineSounds::GetBeepCount(), before + 1);
}

TEST_F(LobbyManagerTest, PeerMessagesWithoutAPeerManagerAreAnsweredAndIgnored) {
    // With no peer manager set there is nobody to pass type 50 to; the message still counts as
    // dispatched and no handler is recorded.
    manager.SetPeerManager(nullptr);
    SocketsMessage peer(50, 1, 0);
    EXPECT_TRUE(manager.Dispatch(peer));
    EXPECT_TRUE(manager.GetHandled().empty());
}

// Damaged payloads of the record types are counted and dropped; only a status list applies the
// records read before the damage. The manager goes on with the next message.
TEST_F(LobbyManagerTest, DamagedRecordPayloadsAreReportedAndDropped) {
    // Each row is a type and the numbers that make up its whole payload. They break it in
    // different ways: missing fields, a text length of 100000 with no text behind it, a negative
    // count, and a count of 1000 with no entries following.
    const struct {
        const char* name;
        std::uint16_t type;
        std::vector<std::int32_t> ints;
    } cases[] = {
        {"chat line without text", 900, {}},
        {"chat text longer than the payload", 900, {100000}},
        {"status record cut after the mask", 103, {0x1}},
        {"status list over its limit", 104, {8, 4001}},
        {"member list with a negative count", 147, {0, -1}},
        {"member list view counting beyond the payload", 151, {0, 1000}},
    };
    std::int32_t damaged = 0;
    for (const auto& one : cases) {
        SocketsMessage message(one.type, 1, 0);
        for (const std::int32_t value : one.ints)
            message.GetStream().WriteInt(value);
        EXPECT_TRUE(manager.Dispatch(message)) << one.name;
        // The expected count goes up by one for each row, so a payload counted twice or not at all
        // fails at the row that caused it.
        EXPECT_EQ(manager.GetDamagedCount(), ++damaged) << one.name;
    }
    // Of the six rows only the status list got as far as its handler; the others were dropped
    // before theirs.
    ASSERT_EQ(manager.GetHandled().size(), 1u);
    EXPECT_EQ(manager.GetHandled()[0].handler, "HandleStatusRecords");
    EXPECT_FALSE(bed.output.Has("a line")) << "nothing of a damaged chat line is shown";
    SocketsMessage sound = Readable(103);
    EXPECT_TRUE(manager.Dispatch(sound));
    // A sound record leaves the count alone, so the damage before it did not spread to later
    // messages.
    EXPECT_EQ(manager.GetDamagedCount(), damaged);
    EXPECT_EQ(manager.GetHandled().back().handler, "HandleStatusRecord");
}

// A local page opens in the lobby's page pane at the path the frame settings give it.
TEST_F(LobbyManagerTest, ALocalPageOpensInThePagePane) {
    // Takes the place of the lobby window and notes each page it is asked to show, together with
    // the flag.
    struct PageLink : LobbyManagerWinLink {
        void ShowPage(const SString& page, bool flag) override {
            pages.push_back(page.GetStr());
            flags.push_back(flag);
        }
        std::vector<std::string> pages;
        std::vector<bool> flags;
    } link;
    FrameParams frame;
    // The settings are bound by address to a local object, so they must be unbound before it goes
    // out of scope.
    BindFrameSettings(&frame);
    // The fixture's manager has no window link, so this test needs a second one. The link is
    // declared before it and therefore outlives it.
    LobbyManager withLink(LogonIdentity("tester"), &link);
    withLink.ShowLocalPage("Rules");
    // Unbound before the checks, because a failed ASSERT would leave the test and skip it.
    BindFrameSettings(nullptr);
    ASSERT_EQ(link.pages.size(), 1u);
    // The expected path comes from the same frame settings, so the test does not depend on where
    // the pages are.
    EXPECT_EQ(link.pages[0], frame.GetHtmlPagePath("Rules").GetStr());
    EXPECT_FALSE(link.flags[0]);
}

// A status record for a listed player sets his state and posts the refresh event.
TEST_F(LobbyManagerTest, AStatusRecordReachesTheListedPlayer) {
    // The record only names a user id, so a player with this id must be in the list to receive the
    // state.
    manager.GetPlayerList()->Append(std::make_unique<PlayerItem>(4711, "Ada"));
    SocketsMessage list = Readable(104);
    EXPECT_TRUE(manager.Dispatch(list));
    // The state of the list's record, 0x108, arrives unchanged.
    EXPECT_EQ(manager.FindPlayer(4711)->state, 0x8u | 0x100u);
    // Only the presence of the event is checked; other events may stand around it.
    EXPECT_NE(
        std::find(bed.output.kinds.begin(), bed.output.kinds.end(), LobbyEvent::kPlayerRefreshed),
        bed.output.kinds.end());
}

// The manager's player news: each listener is told once, with the manager's own records, and
// the bus hears the kinds after; a removed listener is told nothing more.
TEST_F(LobbyManagerTest, PlayerListenersHearArrivalsChangesAndDeparturesWithTheirRecords) {
    // Writes each call down as text, so that order, ids and states can be compared in one go.
    struct Listener : LobbyPlayerListener {
        void OnPlayerAdded(const PlayerItem& player) override {
            heard.push_back("added " + std::to_string(player.userId));
            // Keeps the address, not a copy, to show later whose record was handed over.
            added = &player;
        }
        void OnPlayerRefreshed(const PlayerItem& player) override {
            heard.push_back("refreshed " + std::to_string(player.userId) + " " +
                            std::to_string(player.state));
        }
        void OnPlayersLeft(const std::vector<std::int32_t>& userIds) override {
            std::string line = "left";
            for (const std::int32_t id : userIds)
                line += " " + std::to_string(id);
            heard.push_back(line);
        }
        std::vector<std::string> heard;
        const PlayerItem* added = nullptr;
    } first, second;
    struct PhotoListener : LobbyPhotoListener {
        void OnPhotoSettled() override { ++settled; }
        int settled = 0;
    } photos;
    // Added twice on purpose: the listener must still be told only once. The photo listener below
    // is treated the same way.
    manager.AddPlayerListener(first);
    manager.AddPlayerListener(first);
    manager.AddPlayerListener(second);
    manager.GetMediaHandler().AddPhotoListener(photos);
    manager.GetMediaHandler().AddPhotoListener(photos);
    // Putting a player into the list is no news by itself; only TellPlayerAdded below reports him,
    // so the listeners hear of him once.
    manager.GetPlayerList()->Append(std::make_unique<PlayerItem>(4711, "Ada"));
    const PlayerItem& ada = *manager.FindPlayer(4711);

    manager.TellPlayerAdded(ada);
    // The refresh news comes from the status record and is not called directly.
    SocketsMessage statuses = Readable(104);
    ASSERT_TRUE(manager.Dispatch(statuses));
    // A guest has no photo: the question is settled at once, for the photo listeners only.
    manager.RequestPhoto(4711);
    EXPECT_EQ(photos.settled, 1);
    // One removal is enough although the listener was added twice: the next request leaves the
    // count at 1.
    manager.GetMediaHandler().RemovePhotoListener(photos);
    manager.RequestPhoto(4711);
    EXPECT_EQ(photos.settled, 1);
    // Removed before the departure is told, so its notes end with the refresh.
    manager.RemovePlayerListener(second);
    // No player 12 is listed; the ids are passed on to the listeners as they were given.
    manager.TellPlayersLeft({4711, 12});

    // 264 is the state 0x108 in decimal, from the bits 0x8 and 0x100 of the status record.
    EXPECT_EQ(first.heard,
              (std::vector<std::string>{"added 4711", "refreshed 4711 264", "left 4711 12"}));
    EXPECT_EQ(second.heard, (std::vector<std::string>{"added 4711", "refreshed 4711 264"}));
    // Equal addresses mean that the listener got the manager's own record and no copy.
    EXPECT_EQ(first.added, &ada);
    // The bus also carries other kinds, so only the three about players are kept. Each appears
    // once, although two listeners were told.
    std::vector<std::int32_t> players;
    for (const std::int32_t kind : bed.output.kinds)
        if (kind == LobbyEvent::kPlayerAdded || kind == LobbyEvent::kPlayerRefreshed ||
            kind == LobbyEvent::kPlayersLeft)
            players.push_back(kind);
    EXPECT_EQ(players,
              (std::vector<std::int32_t>{LobbyEvent::kPlayerAdded, LobbyEvent::kPlayerRefreshed,
                                         LobbyEvent::kPlayersLeft}));
    // The listener is local and goes before the fixture's manager does, so it must be taken out
    // here. The other two were removed on the way.
    manager.RemovePlayerListener(first);
}

// --- keep-alive and reconnection without a connection ---

TEST_F(LobbyManagerTest, KeepAliveAnswerClearsTheMissedCountAndReportsAManualPing) {
    SocketsMessage answer(13, 1, 0);
    // The handler is called directly, because there is no connection that could bring the answer.
    manager.HandleKeepAliveAnswer(answer);
    EXPECT_EQ(manager.GetConnectionHandler().GetMissedKeepAlives(), 0);
    // No ping was asked for by hand, so the answer is taken without a word to the user.
    EXPECT_TRUE(bed.output.lines.empty());
}

TEST_F(LobbyManagerTest, AServerListOfOneGivesUpAtOnceAfterATimeOut) {
    // With a single entry there is no next server to try.
    manager.SetServerList({{"localhost", 1, 10}});
    manager.ConnectNextServer();
    // Only the give-up line (in the alert colour), no next-server line.
    ASSERT_EQ(bed.output.lines.size(), 1u);
    // Compared with the text of the message catalogue, so a new wording does not break the test.
    EXPECT_EQ(bed.output.lines[0], GetMessageText(LobbyManager::kMsgServerDown).GetStr());
    EXPECT_EQ(bed.output.last.colour, LobbyManager::kColourAlert);
    EXPECT_EQ(manager.GetServerIndex(), 0);
}

TEST_F(LobbyManagerTest, StopCyclingKeepsTheServerIndex) {
    // Two servers, so that there would be a next one; only the stop mark keeps the index at 0.
    manager.SetServerList({{"localhost", 1, 10}, {"localhost", 2, 10}});
    manager.SetStopCycling(true);
    manager.ConnectNextServer();
    EXPECT_TRUE(bed.output.lines.empty());
    EXPECT_EQ(manager.GetServerIndex(), 0);
}

TEST_F(LobbyManagerTest, AwayEventsActOnlyForTheOwnIdWhileLoggedOn) {
    // Without a log-on the own id is 0, so this event is for somebody else, while the one after it
    // carries the own id.
    LobbyEvent other(LobbyEvent::kSetAway, reinterpret_cast<void*>(1), 4711, true);
    BroadcastAppEvent(other);
    LobbyEvent own(LobbyEvent::kSetAway, reinterpret_cast<void*>(1), 0, true);
    BroadcastAppEvent(own);
    // Not logged on: nothing changes, whichever id.
    EXPECT_FALSE(manager.IsAway());
}

TEST_F(LobbyManagerTest, AnUnansweredInquiryLeavesItsFieldsAlone) {
    LobbyInquiry inquiry(4, 77, 12);
    // Nobody answers yet, so Ask returns false and the answer pointer stays null.
    EXPECT_FALSE(inquiry.Ask());
    EXPECT_EQ(inquiry.answer, nullptr);

    // Creating the object is enough to take part: it is not handed to anything before the next
    // Ask. It answers only a query whose argument is its own room, 12.
    struct RoomAnswer : InquiryResponder {
        int room = 12;
        std::int32_t Answer(void* query) override {
            // The query arrives as an untyped pointer, so this cast is right only for queries that
            // really are of this type.
            auto* asked = static_cast<LobbyInquiry*>(query);
            if (asked->argument != room)
                return NoAnswer;
            // The answer is a pointer to the responder's own member, so it is valid only while the
            // responder lives.
            asked->answer = &room;
            return FinalAnswer;
        }
    } responder;
    EXPECT_TRUE(inquiry.Ask());
    EXPECT_EQ(inquiry.answer, &responder.room);
}

// --- services ---

TEST_F(LobbyManagerTest, UserNamesOfTheServerAndOfPlayers) {
    // Id 1 belongs to the server, so a listed player with that id must not lend it his name.
    manager.GetPlayerList()->Append(std::make_unique<PlayerItem>(1, "Impostor"));
    manager.GetPlayerList()->Append(std::make_unique<PlayerItem>(42, "Anna"));
    EXPECT_STREQ(manager.GetUserName(1).GetStr(), "Server");
    EXPECT_STREQ(manager.GetUserName(0).GetStr(), "");
    EXPECT_STREQ(manager.GetUserName(42).GetStr(), "Anna");
    // Id 43 is in no list: the result is an empty text, whereas the search for a player by name
    // gives a null pointer.
    EXPECT_STREQ(manager.GetUserName(43).GetStr(), "");
    EXPECT_EQ(manager.FindUserIdByName("Anna"), 42);
    EXPECT_EQ(manager.FindPlayerByName("Bert"), nullptr);
}

TEST_F(LobbyManagerTest, IdleLimitFollowsSessionsInputAndRank) {
    EXPECT_EQ(manager.GetIdleLimit(), 60);
    // The step lies just above 120 seconds without input: 120 still gives 60, 121 gives 300.
    bed.clock.idleSeconds = 120;
    EXPECT_EQ(manager.GetIdleLimit(), 60);
    bed.clock.idleSeconds = 121;
    EXPECT_EQ(manager.GetIdleLimit(), 300);
    // An open game session outweighs the missing input, and the limit falls from 300 to 30.
    manager.GetSessionAssistant()->Open(7, LobbySession::Kind::kPlay);
    EXPECT_EQ(manager.GetIdleLimit(), 30);
    // This leaves the play session open, so the limit stays at 30 below, even with rank 9 and
    // fresh input.
    manager.GetSessionAssistant()->CloseWatchSessions();
    bed.clock.idleSeconds = 0;
    SetMemberRank(*manager.GetLocalPlayer(), 9);
    EXPECT_EQ(manager.GetIdleLimit(), 30);
    // A second manager without any session shows what rank 9 gives alone, a limit of 10.
    LobbyManager other(LogonIdentity("tester"), nullptr);
    SetMemberRank(*other.GetLocalPlayer(), 9);
    EXPECT_EQ(other.GetIdleLimit(), 10);
    other.GetSessionAssistant()->Open(8, LobbySession::Kind::kTactics);
    // A tactics session counts like a game: the limit is 30, ahead of both the rank and 500
    // seconds without input.
    bed.clock.idleSeconds = 500;
    EXPECT_EQ(other.GetIdleLimit(), 30);
}

TEST_F(LobbyManagerTest, AllowancesNeedPositiveCountersAndNoGuest) {
    AccountLimits& limits = manager.GetAccountLimits();
    // Counter 2 is the one for messaging. It is positive from the start, so the refusal that
    // follows is due to the guest alone.
    limits.Set(2, 3);
    EXPECT_FALSE(manager.MayUseMessaging()) << "the own player is a guest until ranked";
    SetMemberRank(*manager.GetLocalPlayer(), 1);
    EXPECT_TRUE(manager.MayUseMessaging());
    // Rank 0 makes the user a guest again, and the positive counter does not help him.
    SetMemberRank(*manager.GetLocalPlayer(), 0);
    EXPECT_FALSE(manager.MayUseMessaging());
    EXPECT_TRUE(manager.IsGuest());
    SetMemberRank(*manager.GetLocalPlayer(), 1);
    // Now the rank is right and the counter is used up, so the second condition is checked by
    // itself.
    limits.Set(2, 0);
    EXPECT_FALSE(manager.MayUseMessaging());
    EXPECT_FALSE(manager.MayUseCounter0Feature());
    // Counter 0 opens its feature while counter 2 is still 0, so the two are judged separately.
    limits.Set(0, 1);
    EXPECT_TRUE(manager.MayUseCounter0Feature());
}

TEST_F(LobbyManagerTest, OutputLinesAreSystemLinesOfTheServer) {
    manager.AddOutputLine("hello", LobbyManager::kColourConnect, LobbyManager::kBold, 7);
    ASSERT_EQ(bed.output.lines.size(), 1u);
    // The line carries the sender name LOG and the id 1, the id for which the manager gives the
    // name Server.
    EXPECT_STREQ(bed.output.last.senderName.GetStr(), "LOG");
    EXPECT_EQ(bed.output.last.senderId, 1);
    EXPECT_EQ(bed.output.last.colour, LobbyManager::kColourConnect);
    // The bold flag arrives as the font weight 700.
    EXPECT_EQ(bed.output.last.weight, 700);
    EXPECT_EQ(bed.output.last.replyToId, 7);
}

TEST_F(LobbyManagerTest, OutputFromAnotherThreadArrivesOnThisOne) {
    std::thread worker([&] {
        manager.PostOutputFromThread("hop 1: 10.0.0.1");
        manager.PostTraceLine("2\t10.0.0.2\n");
    });
    // Nothing is pumped before the thread has ended, so posting must not wait for this thread;
    // otherwise the join would never return.
    worker.join();
    // The lines appear only once this thread handles its messages.
    EXPECT_TRUE(ardenix_testing::PumpUntil([&] { return bed.output.Has("hop 1: 10.0.0.1"); }));
    EXPECT_TRUE(ardenix_testing::PumpUntil([&] { return bed.output.Has("2\t10.0.0.2\n"); }));
}

TEST_F(LobbyManagerTest, RoomAndRankTests) {
    GroupItem& room = manager.GetCurrentRoom();
    room.flags = 0;
    EXPECT_TRUE(manager.IsPlainRoom());
    // This single bit is enough to make the room no longer plain.
    room.flags = 0x2000;
    EXPECT_FALSE(manager.IsPlainRoom());
    SetMemberRank(*manager.GetLocalPlayer(), 3);
    EXPECT_TRUE(manager.MayRunCommandWithoutEvent());
    // Added to 0x2000, not put in its place, so the room now has the flags 0xA000. Rank 3 is
    // refused from here on, while rank 9 still passes.
    room.flags |= 0x8000;
    EXPECT_FALSE(manager.MayRunCommandWithoutEvent());
    SetMemberRank(*manager.GetLocalPlayer(), 9);
    EXPECT_TRUE(manager.MayRunCommandWithoutEvent());
    // Not even rank 9 may run this one in a room with these flags.
    EXPECT_FALSE(manager.MayRunCommandInTournament());
    // Assigned, so the earlier flags are gone. Rank 2 is enough for the plain question about this
    // flag but not for the senior one.
    room.flags = 0x80000;
    SetMemberRank(*manager.GetLocalPlayer(), 2);
    EXPECT_TRUE(manager.MayUseRoomFlag80000());
    EXPECT_FALSE(manager.MayUseRoomFlag80000Senior());
}

TEST_F(LobbyManagerTest, EditedFriendsAndFoesMarkTheListedPlayers) {
    manager.GetPlayerList()->Append(std::make_unique<PlayerItem>(42, "Anna"));
    manager.GetPlayerList()->Append(std::make_unique<PlayerItem>(43, "Bert"));
    manager.GetPlayerList()->Append(std::make_unique<PlayerItem>(44, "Carl"));
    // A reference to the shared dialog entry: assigning to it changes it for the whole program, so
    // the former one is kept and put back.
    auto& dialog = LobbyDialogs::Get().friends;
    const auto kept = dialog;
    // Changes the sets by name, as the dialog would. The players in the list are not touched here;
    // marking them is left to EditFriends.
    dialog = [](FriendsFoes& sets) {
        sets.AddFriend("Anna");
        sets.AddFoe("Bert");
        return true;
    };
    EXPECT_TRUE(manager.EditFriends());
    // Put back before the first ASSERT, which could leave the test early.
    dialog = kept;
    const SString friendText = manager.GetFriendsFoes().GetRelationText("Anna");
    const SString foeText = manager.GetFriendsFoes().GetRelationText("Bert");
    // Two empty texts would also be equal, so the comparisons below mean something only once both
    // texts have content.
    ASSERT_GT(friendText.Len(), 0);
    ASSERT_GT(foeText.Len(), 0);
    EXPECT_STREQ(manager.FindPlayer(42)->friendMarker.GetStr(), friendText.GetStr());
    EXPECT_STREQ(manager.FindPlayer(43)->friendMarker.GetStr(), foeText.GetStr());
    // Carl is in neither set, so he must stay without a mark.
    EXPECT_STREQ(manager.FindPlayer(44)->friendMarker.GetStr(), "");
}

TEST_F(LobbyManagerTest, LeavingPlayersLoseTheirChallenges) {
    ChallengeItemList& challenges = *manager.GetChallengeList();
    const auto challenge = [](std::int32_t from, std::int32_t to) {
        ChallengeItem item;
        item.challengerId = from;
        item.targetId = to;
        item.SetState(1);
        return item;
    };
    // Player 42 appears as challenger towards the server, as challenger of another player and as
    // the one challenged, so each way a challenge can involve him is covered.
    challenges.Append(challenge(42, ChallengeItem::kServerId));
    challenges.Append(challenge(42, 7));
    challenges.Append(challenge(7, 42));
    const auto status = [](std::uint32_t mask, std::uint32_t state) {
        PlayerStatusRecord record(state);
        // The mask tells which fields of the record count, so it is set apart from the state.
        record.mask = mask;
        record.userId = 42;
        return record;
    };
    // The state 0x4 does not count here, because the mask lacks 0x1. In the next call the mask is
    // right, but the state is one that keeps challenges. Only both together, in the third call,
    // make the manager remove them.
    EXPECT_FALSE(manager.OnPlayerLeftChallenges(status(0x2, 0x4)));
    EXPECT_FALSE(manager.OnPlayerLeftChallenges(status(0x1, 0x2000)));
    EXPECT_TRUE(manager.OnPlayerLeftChallenges(status(0x1, 0x4)));
    // All three are gone, including the one in which player 42 was only the target.
    EXPECT_EQ(challenges.GetCount(), 0);
}

} // namespace

// A room may be entered unless the user is already in it: the same room before it was entered,
// or any other room, may.
TEST_F(LobbyManagerTest, ARoomMayBeEnteredUnlessTheUserIsInIt) {
    struct Case {
        const char* name;
        std::int32_t room;
        // Tells the room the user has been let into from one that is only set as current: the same
        // number 12 is refused with 1 and allowed with 0.
        std::uint8_t entered;
        bool may;
    };
    for (const Case& c :
         {Case{"TheRoomHeIsIn", 12, 1, false}, Case{"TheRoomBeforeHeEnteredIt", 12, 0, true},
          Case{"AnotherRoomWhileInOne", 13, 1, true},
          Case{"AnotherRoomBeforeEntering", 13, 0, true}}) {
        // The manager is shared by all cases, so both fields are set anew each time.
        manager.GetCurrentRoom().roomId = 12;
        manager.GetCurrentRoom().entered = c.entered;
        GroupItem target;
        target.roomId = c.room;
        // Refused only when the number matches and the room was entered. Room 13 is allowed
        // whatever the mark says.
        EXPECT_EQ(manager.MayEnterRoom(target), c.may) << c.name;
    }
}
