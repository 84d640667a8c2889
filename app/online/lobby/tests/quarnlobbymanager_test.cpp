// The product lobby manager's staff layer: the account creation answered by 401, the broadcast
// accounting list, the users request chosen by the own rank, the staff probe, and the routed
// sub-types it takes from the lobby while no watch list exists.
#include "app/game/clock/clockparams.h"
#include "app/online/connection/logonclientconnection.h"
#include "app/online/connection/tests/lobbyserver.h"
#include "app/online/lobby/lobbydialogs.h"
#include "app/online/lobby/quarnlobbymanager.h"
#include "app/online/lobby/tests/lobbytestbed.h"
#include "app/online/models/localplayeritem.h"
#include "app/online/models/playgamesession.h"
#include "app/online/models/rzgamestatuschange.h"
#include "app/online/rzplayerdata.h"
#include "app/online/watchlist/watchlist.h"
#include "common/testing/pumpmessages.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

// Keeps every message the manager sends instead of sending it.
class SendingQuarnManager : public QuarnLobbyManager {
public:
    using QuarnLobbyManager::QuarnLobbyManager;
    // Nothing reaches a connection; the callers see 0 as the result of each send.
    int Send(const SocketsMessage& message, std::int32_t) override {
        sent.push_back(message);
        return 0;
    }
    // In the order of sending. Tests clear it when earlier messages would shift the index they
    // look at.
    std::vector<SocketsMessage> sent;
};

// Reading moves the position in the stream, so a copy is read and the kept message can be read
// again from its start.
std::string TextOf(const SocketsMessage& message) {
    SocketsMessage copy(message);
    SString text;
    copy.GetReadStream().ReadString(text, 1000);
    return text.GetStr();
}

class QuarnLobbyManagerTest : public testing::Test {
protected:
    // The manager works on the fixture's own settings object through its address, so a test may
    // change a setting later and the manager sees it.
    void SetUp() override { manager.SetServerParams(&serverParams); }
    // The staff dialogs are one set for the whole process, and their functions capture members of
    // this fixture; left in place, they would point to destroyed objects in the next test.
    void TearDown() override { QuarnLobbyManager::StaffDialogs::Get() = {}; }
    void SetRank(std::int32_t code, std::int32_t extra = 0) {
        manager.GetLocalPlayer()->data.rank = MemberRank(code, extra);
    }
    // The account name the staff member types, and whether he confirms it.
    void TypeAccountName(const char* name) {
        // The pointer is captured and not the text, so the name must outlive the dialog; the tests
        // pass literals or parameters of the suite. Each prompt is recorded, so an empty list
        // proves that nobody was asked.
        LobbyDialogs::Get().textInput = [this, name](const SString& prompt, SString& text) {
            prompts.push_back(prompt.GetStr());
            text = name;
            return true;
        };
        QuarnLobbyManager::StaffDialogs::Get().okCancel = [](const SString&) { return true; };
    }

    LobbyTestBed bed;
    LobbyDialogsScope dialogs;
    GameServerParams serverParams;
    SendingQuarnManager manager{LogonIdentity("tester"), nullptr};
    OutputHearing heard{bed.output, manager};
    std::vector<std::string> prompts;
};

// The player search keeps the name searched last in the stored online settings, so that it is
// offered again after a restart; a name of 20 characters is not stored.
TEST_F(QuarnLobbyManagerTest, ThePlayerSearchKeepsItsLastNameInTheStoredSettings) {
    serverParams.lastSearched = "Fenna";
    std::vector<std::string> offered;
    std::string answer = "Zacharias";
    // The text holds the offered name on entry and takes the typed one on return. The answer is
    // captured by reference, so assigning it below changes what the next dialog types.
    LobbyDialogs::Get().textInput = [&](const SString&, SString& text) {
        offered.push_back(text.GetStr());
        text = answer.c_str();
        return true;
    };
    EXPECT_TRUE(manager.FindPlayerDialog());
    EXPECT_EQ(offered.back(), "Fenna") << "the stored name is offered";
    EXPECT_STREQ(serverParams.lastSearched.GetStr(), "Zacharias");

    // The dialog still succeeds with the long name; just the stored one stays as it was.
    answer = std::string(20, 't');
    EXPECT_TRUE(manager.FindPlayerDialog());
    EXPECT_EQ(offered.back(), "Zacharias");
    EXPECT_STREQ(serverParams.lastSearched.GetStr(), "Zacharias") << "the long name is not kept";

    // Without bound settings the search must run all the same and leave the old object alone.
    manager.SetServerParams(nullptr);
    answer = "Onno";
    EXPECT_TRUE(manager.FindPlayerDialog());
    EXPECT_STREQ(serverParams.lastSearched.GetStr(), "Zacharias") << "unbound: not written";
}

// The reply asks for a name only while a request is pending. The same reply is sent twice, once
// before any request and once after the request was cleared, and neither time may it prompt.
TEST_F(QuarnLobbyManagerTest, AnAdminReplyWithoutAPendingRequestOnlyClearsIt) {
    TypeAccountName("Newcomer");
    SocketsMessage reply(QuarnLobbyManager::kAdminReply, 1, 0);
    EXPECT_TRUE(manager.Dispatch(reply));
    EXPECT_TRUE(prompts.empty());
    EXPECT_TRUE(manager.sent.empty());
    EXPECT_FALSE(manager.IsCreatingAccounts());

    // The request sends the password and notes what it waits for; the reply is understood by that
    // note alone.
    manager.RequestNewAccount("secret word");
    ASSERT_EQ(manager.sent.size(), 1u);
    EXPECT_EQ(manager.sent[0].type, QuarnLobbyManager::kNewAccountRequest);
    EXPECT_EQ(TextOf(manager.sent[0]), "secret word");
    EXPECT_EQ(manager.GetPendingRequest(), QuarnLobbyManager::kPendingAccount);
    SocketsMessage clear(QuarnLobbyManager::kClearRequest, 1, 0);
    EXPECT_TRUE(manager.Dispatch(clear));
    EXPECT_EQ(manager.GetPendingRequest(), QuarnLobbyManager::kPendingNone);
    EXPECT_TRUE(manager.Dispatch(reply));
    EXPECT_TRUE(prompts.empty()) << "406 cleared the request";
}

// `sent` tells whether the account's log-on record goes out; if not, a box names the excess
// length.
struct AccountCase {
    const char* name;
    const char* account;
    bool sent;
};

class AccountNames : public QuarnLobbyManagerTest,
                     public testing::WithParamInterface<AccountCase> {};

// The reply turns the pending request into account creation, and that state holds even when the
// typed name is refused for its length.
TEST_P(AccountNames, SixteenCharactersAreTheLongestAccountName) {
    TypeAccountName(GetParam().account);
    manager.RequestNewAccount("pw");
    // The request itself is dropped from the list, so that the log-on record is the first message
    // below.
    manager.sent.clear();
    SocketsMessage reply(QuarnLobbyManager::kAdminReply, 1, 0);
    EXPECT_TRUE(manager.Dispatch(reply));
    EXPECT_TRUE(manager.IsCreatingAccounts());
    EXPECT_EQ(manager.GetPendingRequest(), QuarnLobbyManager::kPendingNone);
    if (!GetParam().sent) {
        EXPECT_TRUE(manager.sent.empty());
        // The box gives the excess: 17 characters less the 16 allowed is 1.
        EXPECT_TRUE(bed.BoxSays(std::string(GetParam().account) + " is 1 characters too long"));
        return;
    }
    ASSERT_EQ(manager.sent.size(), 1u);
    SocketsMessage logon = manager.sent[0];
    EXPECT_EQ(logon.type, QuarnLobbyManager::kAccountLogon);
    EXPECT_EQ(logon.userId, 0);
    EXPECT_EQ(logon.value, 1);
    DataBuffer& payload = logon.GetReadStream();
    // The payload is the player record followed by the code, so the record must be read first for
    // the code to be found. The account source travels in the record's password field; here both
    // values are the ones used when the settings were left untouched.
    RZPlayerData account;
    ASSERT_TRUE(account.Read(payload));
    EXPECT_EQ(std::string(account.name.GetStr()), GetParam().account);
    EXPECT_EQ(std::string(account.password.GetStr()), "tarvex");
    SString code;
    ASSERT_TRUE(payload.ReadString(code, 10));
    EXPECT_EQ(std::string(code.GetStr()), "207583");
}

INSTANTIATE_TEST_SUITE_P(Names, AccountNames,
                         testing::Values(AccountCase{"Sixteen", "Abcdefghijklmnop", true},
                                         AccountCase{"Seventeen", "Abcdefghijklmnopq", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Same path as before with settings of its own: the source must arrive in the password field and
// the code after the record.
TEST_F(QuarnLobbyManagerTest, ANewAccountCarriesTheSourceAndCodeOfTheSettings) {
    serverParams.accountSource = SString("elsewhere");
    serverParams.accountCode = SString("123456");
    TypeAccountName("Newcomer");
    manager.RequestNewAccount("pw");
    SocketsMessage reply(QuarnLobbyManager::kAdminReply, 1, 0);
    manager.Dispatch(reply);
    // The list was not cleared here, so the request is message 0 and the log-on record message 1.
    ASSERT_EQ(manager.sent.size(), 2u);
    DataBuffer& payload = manager.sent[1].GetReadStream();
    RZPlayerData account;
    ASSERT_TRUE(account.Read(payload));
    EXPECT_EQ(std::string(account.password.GetStr()), "elsewhere");
    SString code;
    ASSERT_TRUE(payload.ReadString(code, 10));
    EXPECT_EQ(std::string(code.GetStr()), "123456");
}

TEST_F(QuarnLobbyManagerTest, LogonOutcomesOfAnAccountCreationAreItsResults) {
    TypeAccountName("Newcomer");
    manager.RequestNewAccount("pw");
    SocketsMessage reply(QuarnLobbyManager::kAdminReply, 1, 0);
    manager.Dispatch(reply);
    // Both outcomes are reported by direct calls, one after the other, to see both texts; the
    // reply before them put the manager into account creation.
    manager.OnAccountCreated();
    manager.OnAccountCreateFailed();
    EXPECT_TRUE(bed.BoxSays(" ... OK"));
    EXPECT_TRUE(bed.BoxSays(" ... failed!"));
}

// The announced count and the number of records written are separate, so that a list cut short can
// be built. Record n holds the name "Stream n", n and twice n.
SocketsMessage BroadcastAccounting(std::int32_t announced, std::int32_t written) {
    SocketsMessage message(QuarnLobbyManager::kBroadcastAccounting, 1, 0);
    DataBuffer& payload = message.GetStream();
    payload.WriteInt(announced);
    for (std::int32_t index = 0; index < written; ++index) {
        payload.WriteString(SString(("Stream " + std::to_string(index)).c_str()));
        payload.WriteInt(index);
        payload.WriteInt(2 * index);
    }
    return message;
}

TEST_F(QuarnLobbyManagerTest, BroadcastAccountingOfOneHundredAndFiftyShowsOneHundred) {
    std::size_t shown = 0;
    QuarnLobbyManager::StaffDialogs::Get().broadcasts =
        [&shown](std::vector<QuarnLobbyManager::BroadcastAccount>& accounts) {
            shown = accounts.size();
            accounts.resize(2);
            accounts[1].second = 99;
            return true;
        };
    SocketsMessage message = BroadcastAccounting(150, 150);
    EXPECT_TRUE(manager.Dispatch(message));
    // The list shown is capped at 100, although all 150 records are present in the message.
    EXPECT_EQ(shown, 100u);
    ASSERT_EQ(manager.sent.size(), 1u);
    SocketsMessage edited = manager.sent[0];
    EXPECT_EQ(edited.type, QuarnLobbyManager::kBroadcastAccounting);
    EXPECT_EQ(edited.value, 1);
    DataBuffer& payload = edited.GetReadStream();
    // The count is written from the edited list, so it is 2 and neither the 100 shown nor the 150
    // received.
    EXPECT_EQ(payload.ReadInt(), 2);
    SString name;
    payload.ReadString(name, 100);
    EXPECT_EQ(std::string(name.GetStr()), "Stream 0");
    // These are the two numbers of entry 0, read to reach entry 1, whose first number is still 1
    // and whose second was changed from 2 to 99.
    payload.ReadInt();
    payload.ReadInt();
    payload.ReadString(name, 100);
    EXPECT_EQ(payload.ReadInt(), 1);
    EXPECT_EQ(payload.ReadInt(), 99);
}

TEST_F(QuarnLobbyManagerTest, ACutBroadcastListShowsWhatWasReadAndCancelSendsNothing) {
    std::size_t shown = 0;
    QuarnLobbyManager::StaffDialogs::Get().broadcasts =
        [&shown](std::vector<QuarnLobbyManager::BroadcastAccount>& accounts) {
            shown = accounts.size();
            return false;
        };
    // 40 are announced and 3 written: reading stops where the data ends, and the complete records
    // are still shown.
    SocketsMessage message = BroadcastAccounting(40, 3);
    EXPECT_TRUE(manager.Dispatch(message));
    EXPECT_EQ(shown, 3u);
    EXPECT_TRUE(manager.sent.empty());
}

struct RankCase {
    const char* name;
    std::int32_t rank;
    std::int32_t extra;
    std::uint16_t type; // 0: nothing sent
};

class UsersRequests : public QuarnLobbyManagerTest, public testing::WithParamInterface<RankCase> {};

// The return value says whether a request went out at all; a rank without the right sends nothing
// and gets false.
TEST_P(UsersRequests, TheOwnRankChoosesTheRequest) {
    SetRank(GetParam().rank, GetParam().extra);
    EXPECT_EQ(manager.RequestUsers("pw"), GetParam().type != 0);
    if (GetParam().type == 0) {
        EXPECT_TRUE(manager.sent.empty());
        return;
    }
    ASSERT_EQ(manager.sent.size(), 1u);
    EXPECT_EQ(manager.sent[0].type, GetParam().type);
    EXPECT_EQ(manager.sent[0].value, 1);
    EXPECT_EQ(TextOf(manager.sent[0]), "pw");
}

// Ranks 10 and 9 have a request each. The same rank 5 appears with and without the extra bit 0x40,
// so that bit alone decides between 453 and nothing.
INSTANTIATE_TEST_SUITE_P(Ranks, UsersRequests,
                         testing::Values(RankCase{"Staff", 10, 0, 436},
                                         RankCase{"Operator", 9, 0, 438},
                                         RankCase{"HelperFlag", 5, 0x40, 453},
                                         RankCase{"Member", 5, 0, 0}, RankCase{"Guest", 0, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QuarnLobbyManagerTest, NoticesAreConsumedAndTheStaffProbeAnswered) {
    // Both are taken without an answer, so the list of sent messages must stay empty until the
    // probe.
    for (const std::uint16_t type :
         {QuarnLobbyManager::kConsumedNotice, QuarnLobbyManager::kPaneRefresh}) {
        SocketsMessage notice(type, 1, 0);
        EXPECT_TRUE(manager.Dispatch(notice)) << type;
    }
    EXPECT_TRUE(manager.sent.empty());
    SocketsMessage probe(QuarnLobbyManager::kStaffProbe, 1, 0);
    EXPECT_TRUE(manager.Dispatch(probe));
    ASSERT_EQ(manager.sent.size(), 1u);
    EXPECT_EQ(manager.sent[0].type, QuarnLobbyManager::kStaffProbeAnswer);
    EXPECT_EQ(manager.sent[0].value, 1);
}

// The manager remembers that the dialog is open: openUsers answering true sets it and
// ForgetUsersDialog ends it. The same record is sent before, during and after, and counts once.
TEST_F(QuarnLobbyManagerTest, AUserRecordReachesOnlyAnOpenUsersDialog) {
    int records = 0;
    auto& staff = QuarnLobbyManager::StaffDialogs::Get();
    staff.userRecord = [&records](SocketsMessage&) { ++records; };
    staff.openUsers = [](QuarnLobbyManager&, std::int32_t) { return true; };
    SocketsMessage record(QuarnLobbyManager::kUserRecord, 1, 0);
    manager.Dispatch(record);
    EXPECT_EQ(records, 0);
    SocketsMessage open(QuarnLobbyManager::kOpenAdminUsers, 1, 0);
    manager.Dispatch(open);
    manager.Dispatch(record);
    EXPECT_EQ(records, 1);
    manager.ForgetUsersDialog();
    manager.Dispatch(record);
    EXPECT_EQ(records, 1);
}

TEST_F(QuarnLobbyManagerTest, TheGreetingGoesBackEditedAs412) {
    QuarnLobbyManager::StaffDialogs::Get().greeting = [](GreetingRecord& greeting) {
        // One field alone is changed, so the check of the other one shows that the whole record
        // makes the round trip.
        greeting.second = "Welcome back";
        return true;
    };
    SocketsMessage message(QuarnLobbyManager::kGreeting, 1, 0);
    GreetingRecord greeting;
    greeting.first = "Hello";
    greeting.second = "old";
    // The record is written into the message by its own Write and read back by its own Read, so
    // the test does not fix the layout.
    greeting.Write(message.GetStream());
    manager.Dispatch(message);
    ASSERT_EQ(manager.sent.size(), 1u);
    EXPECT_EQ(manager.sent[0].type, QuarnLobbyManager::kGreetingEdited);
    GreetingRecord edited;
    ASSERT_TRUE(edited.Read(manager.sent[0].GetReadStream()));
    EXPECT_EQ(std::string(edited.first.GetStr()), "Hello");
    EXPECT_EQ(std::string(edited.second.GetStr()), "Welcome back");
}

TEST_F(QuarnLobbyManagerTest, AGameGoesOnTheWatchListOnceAndTheServerIsAskedForIt) {
    EXPECT_EQ(manager.GetWatchList(), nullptr);
    // The repeated 31 must neither enter the list twice nor ask the server again, so the expected
    // requests are 31 and 32.
    manager.AddToWatchList(31);
    manager.AddToWatchList(31);
    manager.AddToWatchList(32);
    ASSERT_NE(manager.GetWatchList(), nullptr) << "made on first use";
    EXPECT_TRUE(manager.GetWatchList()->IsWatchedSession(31));
    std::vector<std::int32_t> asked;
    // Each message is taken by value, since it is read here and the kept one should stay unread.
    for (SocketsMessage message : manager.sent) {
        RZGameStatusChange change;
        // The sub-type is checked first, so a message of another kind is not parsed as a status
        // change.
        if (message.subType == RZGameStatusChange::kSubType && change.FromMessage(message) &&
            change.code == WatchList::kWatchCode)
            asked.push_back(change.value);
    }
    EXPECT_EQ(asked, (std::vector<std::int32_t>{31, 32}));
}

TEST_F(QuarnLobbyManagerTest, RobotSubTypesAreTakenOnlyWithoutAWatchList) {
    UserDataMessage start(QuarnLobbyManager::kStartEngineRobot);
    start.GetStream().WriteString("Stockfish");
    EXPECT_TRUE(manager.DispatchUserData(start));
    // An empty list means that the lobby's own routing did not get the message: the staff layer
    // took it.
    EXPECT_TRUE(manager.GetHandled().empty());
    WatchList& list = manager.OpenWatchList();
    EXPECT_EQ(manager.GetWatchList(), &list);
    manager.DispatchUserData(start);
    // The addresses are compared: opening the list again must return the same object, or
    // references to the first one would no longer be the manager's list.
    EXPECT_EQ(&manager.OpenWatchList(), &list) << "one list for the manager's life";
}

// A robot of the window layer's kind: counted starts and drops, the panel's calls recorded.
class RobotCallsTest : public QuarnLobbyManagerTest {
protected:
    void SetUp() override {
        QuarnLobbyManagerTest::SetUp();
        // The manager reaches the robot through these functions alone, so counters and a flag can
        // stand in for a real engine.
        QuarnLobbyManager::EngineRobotCalls calls;
        calls.start = [this] { return ++starts > 0; };
        // Dropping also clears the flag that isRunning reports. Without that, the manager would
        // still see a running robot on its second call, and the counts of one could not hold.
        calls.drop = [this] {
            ++drops;
            running = false;
        };
        calls.isRunning = [this] { return running; };
        calls.engineName = [] { return SString("Stockfish"); };
        calls.choose = [] { return true; };
        manager.SetEngineRobotCalls(std::move(calls));
        // Showing and closing are recorded in one list, so a test checks their order and the title
        // together.
        manager.SetPanel([this](bool show, const SString& title) {
            panel.push_back(show ? std::string("show ") + title.GetStr() : std::string("close"));
        });
    }

    bool running = true;
    int starts = 0;
    int drops = 0;
    std::vector<std::string> panel;
};

// No robot calls are installed in this fixture, so the manager must get by without them: choosing
// fails, and stopping, dropping and sending the settings do nothing.
TEST_F(QuarnLobbyManagerTest, WithoutARobotNoEngineIsChosenAndNothingStops) {
    EXPECT_FALSE(manager.ChooseEngine(nullptr)) << "no robot to choose for";
    manager.StopEngineRobot();
    manager.DropEngineRobot();
    manager.SendEngineAccountSettings();
    EXPECT_TRUE(manager.sent.empty());
    EXPECT_FALSE(bed.output.Has("Unloaded"));
}

TEST_F(RobotCallsTest, TheRobotChoosesItsEngineLoadsOnlyForEngineAccountsAndStopsInARoom) {
    EXPECT_TRUE(manager.ChooseEngine(nullptr));
    // The user plays in person: the server's load request starts nothing.
    running = false;
    // The request is still taken, but no start is counted while the user plays in person.
    UserDataMessage load(QuarnLobbyManager::kStartEngineRobot);
    load.GetStream().WriteString("Stockfish");
    EXPECT_TRUE(manager.DispatchUserData(load));
    EXPECT_EQ(starts, 0);
    // Entering a room in person stops a running robot once, under the panel, and names its
    // engine; a stopped one stays stopped.
    running = true;
    // The first entry finds the robot running: the panel opens, the robot is dropped, the panel
    // closes and the engine is named. The second finds it stopped and adds nothing, so there is
    // one drop and one pair of panel calls.
    manager.OnRoomEntered(GroupItem());
    manager.OnRoomEntered(GroupItem());
    EXPECT_EQ(drops, 1);
    EXPECT_FALSE(running);
    EXPECT_EQ(panel, (std::vector<std::string>{"show Stopping Engine Robot", "close"}));
    EXPECT_EQ(bed.output.Count("Unloaded: Stockfish"), 1);
    EXPECT_EQ(bed.output.last.colour, 10);
}

// Dropping is the quiet way: the robot goes as it does on entering a room, but without the panel
// and the "Unloaded" line. The second call finds nothing running.
TEST_F(RobotCallsTest, ADroppedRobotGoesWithoutPanelOrWord) {
    manager.DropEngineRobot();
    manager.DropEngineRobot();
    EXPECT_EQ(drops, 1);
    EXPECT_TRUE(panel.empty());
    EXPECT_FALSE(bed.output.Has("Unloaded"));
}

TEST_F(RobotCallsTest, ARobotNoticeIsWrittenOutUnlessItsRecordIsDamaged) {
    QuarnLobbyManager::EngineRobotCalls calls;
    // An empty optional means that the record could not be read, which is different from an empty
    // text.
    calls.readNotice = [](SocketsMessage& message) -> std::optional<SString> {
        SString text;
        if (!message.GetReadStream().ReadString(text, 100))
            return std::nullopt;
        return text;
    };
    // This replaces the whole set from SetUp, so for the rest of the test readNotice is the one
    // function installed.
    manager.SetEngineRobotCalls(std::move(calls));
    UserDataMessage notice(QuarnLobbyManager::kRobotNotice);
    notice.GetStream().WriteString("Stockfish (single): 18.3; 1,234kN/s");
    EXPECT_TRUE(manager.DispatchUserData(notice));
    ASSERT_TRUE(bed.output.Has("Stockfish (single): 18.3; 1,234kN/s"));
    EXPECT_EQ(bed.output.last.colour, 10);
    EXPECT_EQ(bed.output.last.weight, LobbyManager::kBold);
    const std::size_t lines = bed.output.lines.size();
    // This message has no payload, so reading its text fails. It must count as handled and write
    // no line.
    UserDataMessage damaged(QuarnLobbyManager::kRobotNotice);
    EXPECT_TRUE(manager.DispatchUserData(damaged)) << "handled, though unread";
    EXPECT_EQ(bed.output.lines.size(), lines);
    EXPECT_TRUE(manager.GetHandled().empty()) << "the lobby's own routing never saw them";
}

TEST_F(RobotCallsTest, TheEngineAccountSettingsGoAs403AfterTheRobotStopped) {
    QuarnLobbyManager::EngineRobotCalls calls;
    calls.isRunning = [this] { return running; };
    calls.drop = [this] {
        ++drops;
        running = false;
    };
    calls.engineName = [] { return SString("Stockfish"); };
    // The check stands inside the callback because the order matters: when the settings are asked
    // for, the drop must already have cleared the flag. Checked after the call, a wrong order
    // would not show.
    calls.accountSettings = [this] {
        EXPECT_FALSE(running) << "the robot stops before its settings go";
        return std::array<SString, 4>{"Stockfish", "stockfish", "Stockfish 16", "T. Romstad"};
    };
    manager.SetEngineRobotCalls(std::move(calls));
    manager.SendEngineAccountSettings();
    EXPECT_EQ(drops, 1);
    EXPECT_EQ(panel.front(), "show Stopping Engine Robot");
    ASSERT_EQ(manager.sent.size(), 1u);
    SocketsMessage settings = manager.sent[0];
    // The settings travel as routed user data: the outer type is the general one, and the sub-type
    // says what they are.
    EXPECT_EQ(settings.type, UserDataMessage::kType);
    EXPECT_EQ(settings.subType, QuarnLobbyManager::kEngineAccountSettings);
    EXPECT_EQ(settings.userId, manager.GetOwnId());
    EXPECT_EQ(settings.value, 1);
    std::vector<std::string> texts;
    SString text;
    DataBuffer& payload = settings.GetReadStream();
    // The four texts follow one another without a count, so the reader relies on their number and
    // order.
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(payload.ReadString(text, 200));
        texts.push_back(text.GetStr());
    }
    EXPECT_EQ(texts,
              (std::vector<std::string>{"Stockfish", "stockfish", "Stockfish 16", "T. Romstad"}));
}

} // namespace

namespace {

// A staff member makes an account on the loopback server: the request (400) is answered with
// 401, the name asked and confirmed, the account's log-on record sent, and the server's answer
// shown as the creation's result.
TEST(QuarnLobbyAccounts, AStaffMemberCreatesAnAccountOnTheServer) {
    // Here the real manager is used and not the one that keeps its messages, because the answers
    // must come from the server.
    LobbyTestBed bed;
    LobbyDialogsScope dialogs;
    LobbyServer server;
    ASSERT_TRUE(server.Start({"--user", "staff:secret"}, true));
    QuarnLobbyManager manager{LogonIdentity("staff", "secret", SString()), nullptr};
    GameServerParams serverParams;
    manager.SetServerParams(&serverParams);
    manager.SetTrustFile(LobbyServer::Trust().caFile.c_str());
    // The trust file and the server list are set before connecting, since the connection is made
    // from them.
    manager.SetServerList({{"localhost", server.Port(), 20}});
    manager.ConnectCurrentServer();
    ASSERT_TRUE(server.WaitForLogOn([&] { return manager.IsLoggedOn(); }));
    // The dialogs are installed before the request: the server's reply opens them while the test
    // is waiting.
    LobbyDialogs::Get().textInput = [](const SString&, SString& text) {
        text = "Newcomer";
        return true;
    };
    QuarnLobbyManager::StaffDialogs::Get().okCancel = [](const SString&) { return true; };
    manager.RequestNewAccount("staff word");
    ASSERT_TRUE(server.WaitForLine("ACCOUNTREQUEST staff word"));
    ASSERT_TRUE(server.WaitForLine("CREATED Newcomer"));
    // The server's own line comes before its answer has reached the manager, so messages are
    // pumped until the box appears.
    ASSERT_TRUE(ardenix_testing::PumpUntil([&] { return bed.BoxSays(" ... OK"); }));
    EXPECT_TRUE(manager.IsLoggedOn()) << "the staff member stays logged on";
    // No fixture resets the staff dialogs for this test, so it does so itself.
    QuarnLobbyManager::StaffDialogs::Get() = {};
}

} // namespace

namespace {

// `oldState` is the player's state before the computation and `state` the expected result; the old
// one carries bits of another mode to show that they go.
struct EngineStateCase {
    const char* name;
    std::int32_t mode;
    bool paused;
    bool board;
    std::uint32_t oldState;
    std::uint32_t state;
};

class EngineStates : public testing::TestWithParam<EngineStateCase> {
protected:
    LobbyTestBed bed;
    QuarnLobbyManager manager{LogonIdentity("tester"), nullptr};
};

TEST_P(EngineStates, ThePlayingModeGivesTheRobotBits) {
    LocalPlayerItem& own = *manager.GetLocalPlayer();
    own.modeSettings.mode = GetParam().mode;
    own.modeSettings.paused = GetParam().paused;
    own.modeSettings.electronicBoard = GetParam().board;
    own.state = GetParam().oldState;
    EXPECT_EQ(manager.ComputeEngineState(), GetParam().state);
}

// 0x100 is set in all these results. The mode adds 0x400 for 0, 0x800 for 1 and 0x1000 for 2, a
// pause adds 0x200 and the board 0x200000. Old mode bits are cleared first: 0x1400 in mode 1
// becomes 0x800 + 0x100 = 0x900. Bits outside these stay, so 0x80002 in mode 0 becomes 0x80502.
INSTANTIATE_TEST_SUITE_P(
    Modes, EngineStates,
    testing::Values(EngineStateCase{"Computer", 1, false, false, 0x1400, 0x900},
                    EngineStateCase{"Centaur", 2, false, false, 0x200, 0x1100},
                    EngineStateCase{"Human", 0, false, false, 0x800, 0x500},
                    EngineStateCase{"HumanOnABoard", 0, false, true, 0, 0x200500},
                    EngineStateCase{"PausedComputer", 1, true, false, 0x100, 0xB00},
                    EngineStateCase{"OtherBitsStay", 0, false, false, 0x80002, 0x80502}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

TEST(QuarnPlayingMode, AnEditedBoardFlagReachesTheStoredSettingsOnlyOnOk) {
    LobbyTestBed bed;
    LobbyDialogsScope dialogs;
    QuarnLobbyManager manager{LogonIdentity("tester"), nullptr};
    GameServerParams params;
    params.useDgtBoard = false;
    manager.SetServerParams(&params);
    bool confirm = false;
    // The dialog changes the flag both times and just its answer differs, so a change that shows
    // after the cancelled run could come only from working on the original.
    LobbyDialogs::Get().playingMode = [&confirm](PlayingModeSettings& settings, PlayingModeHost&) {
        settings.electronicBoard = true;
        return confirm;
    };
    PlayingModeHost host;
    EXPECT_FALSE(manager.EditServerPlayingMode(host));
    EXPECT_FALSE(params.useDgtBoard) << "cancelled";
    EXPECT_FALSE(manager.GetLocalPlayer()->modeSettings.electronicBoard)
        << "the dialog worked on a copy";
    confirm = true;
    EXPECT_TRUE(manager.EditServerPlayingMode(host));
    EXPECT_TRUE(params.useDgtBoard);
    EXPECT_TRUE(manager.GetLocalPlayer()->modeSettings.electronicBoard);
}

TEST(QuarnPlayingMode, WithoutTheDialogNothingRunsAndTheHostLearnsTheRunningGames) {
    LobbyTestBed bed;
    LobbyDialogsScope dialogs;
    QuarnLobbyManager manager{LogonIdentity("tester"), nullptr};
    PlayingModeHost host;
    // The dialog set has no playing mode function yet, which must end in false and not in a call
    // of an empty function.
    EXPECT_FALSE(manager.EditServerPlayingMode(host)) << "no dialog installed";
    RZStartGameData start;
    start.firstPlayerId = 7002;
    // The added session is what the manager has to count for the host.
    manager.GetSessionList().Add(PlayGameSession::Create(&manager, start));
    // Both start with a value that the checks below refuse, so a dialog that did not run would
    // fail the test.
    int runningGames = -1;
    bool computerAllowed = true;
    LobbyDialogs::Get().playingMode = [&](PlayingModeSettings&, PlayingModeHost& shown) {
        runningGames = shown.runningGames;
        computerAllowed = shown.computerAllowed;
        return false;
    };
    EXPECT_FALSE(manager.EditServerPlayingMode(host));
    EXPECT_EQ(runningGames, 1);
    EXPECT_FALSE(computerAllowed) << "a member's account is no engine account";
}

// The playing mode goes to the server when the dialog changed any one of its settings, and
// not when it changed none.
TEST_F(QuarnLobbyManagerTest, AnEditedPlayingModeIsAnnouncedWhenAnyOneSettingChanged) {
    LogonAnswer answer;
    manager.OnLogonAccepted(answer);
    // The changes are made relative to the present value, because each confirmed case is kept and
    // the next one starts from it.
    struct Case {
        const char* name;
        std::function<void(PlayingModeSettings&)> change;
        bool announced;
    };
    const Case cases[] = {
        {"Nothing", [](PlayingModeSettings&) {}, false},
        {"Mode",
         [](PlayingModeSettings& s) {
             // A fixed mode could equal the present one and change nothing, so the other of two is
             // chosen; the clock below is handled the same way.
             s.mode = s.mode == PlayingModeSettings::kHuman ? PlayingModeSettings::kCentaur
                                                            : PlayingModeSettings::kHuman;
         },
         true},
        {"Paused", [](PlayingModeSettings& s) { s.paused = !s.paused; }, true},
        {"AutoAccept", [](PlayingModeSettings& s) { s.autoAccept = !s.autoAccept; }, true},
        {"AutoChallenge", [](PlayingModeSettings& s) { s.autoChallenge = !s.autoChallenge; }, true},
        {"SendEngineInfo", [](PlayingModeSettings& s) { s.sendEngineInfo = !s.sendEngineInfo; },
         true},
        {"SendExpectedMove",
         [](PlayingModeSettings& s) { s.sendExpectedMove = !s.sendExpectedMove; }, true},
        {"FurtherFlag", [](PlayingModeSettings& s) { s.furtherFlag = !s.furtherFlag; }, true},
        {"ElectronicBoard", [](PlayingModeSettings& s) { s.electronicBoard = !s.electronicBoard; },
         true},
        {"DefaultClock",
         [](PlayingModeSettings& s) {
             s.defaultClock = s.defaultClock == ClockParams(3, 2, 0) ? ClockParams(5, 0, 0)
                                                                     : ClockParams(3, 2, 0);
         },
         true},
        {"NothingAgain", [](PlayingModeSettings&) {}, false},
    };
    for (const Case& c : cases) {
        LobbyDialogs::Get().playingMode = [&c](PlayingModeSettings& settings, PlayingModeHost&) {
            c.change(settings);
            return true;
        };
        // What the log-on or the case before sent is dropped, so each case is judged by its own
        // messages.
        manager.sent.clear();
        PlayingModeHost host;
        ASSERT_TRUE(manager.EditServerPlayingMode(host)) << c.name;
        EXPECT_EQ(!manager.sent.empty(), c.announced) << c.name;
    }
}

// A host that allows the computer keeps it allowed for a member; a member's own account adds
// nothing to a host that does not.
TEST_F(QuarnLobbyManagerTest, TheHostsComputerPermissionStandsForAMember) {
    for (const bool allowed : {true, false}) {
        // It starts as the opposite of the expected value, so the check fails if the dialog is not
        // run.
        bool shown = !allowed;
        LobbyDialogs::Get().playingMode = [&shown](PlayingModeSettings&, PlayingModeHost& host) {
            shown = host.computerAllowed;
            return false;
        };
        PlayingModeHost host;
        host.computerAllowed = allowed;
        EXPECT_FALSE(manager.EditServerPlayingMode(host));
        EXPECT_EQ(shown, allowed);
    }
}

// The server's message goes back as the staff member edited it on OK, byte for byte; a
// cancelled dialog sends nothing.
TEST_F(QuarnLobbyManagerTest, TheServerMessageGoesBackEditedOnlyOnOk) {
    for (const bool ok : {false, true}) {
        QuarnLobbyManager::StaffDialogs::Get().serverMessage = [ok](DataBuffer& entry) {
            // Rewinding makes the write replace the 7 that the message holds; that is why exactly
            // four bytes are expected below and not eight.
            entry.Rewind();
            // Four different bytes, so a changed byte order would show.
            entry.WriteInt(0x01020304);
            return ok;
        };
        SocketsMessage message(QuarnLobbyManager::kServerMessage, 1, 0);
        message.GetStream().WriteInt(7);
        manager.sent.clear();
        EXPECT_TRUE(manager.Dispatch(message));
        if (!ok) {
            EXPECT_TRUE(manager.sent.empty()) << "cancelled";
            continue;
        }
        ASSERT_EQ(manager.sent.size(), 1u);
        EXPECT_EQ(manager.sent[0].type, QuarnLobbyManager::kServerMessageEdited);
        SocketsMessage sent = manager.sent[0];
        DataBuffer& payload = sent.GetReadStream();
        ASSERT_EQ(payload.Available(), 4);
        EXPECT_EQ(payload.ReadInt(), 0x01020304);
    }
}

// While the staff member creates an account, the server's refusals are the creation's: the
// refused password and the refused name each show their own box, and his own log-on is not
// asked for again.
TEST_F(QuarnLobbyManagerTest, RefusalsDuringAnAccountCreationAreTheCreations) {
    TypeAccountName("Newcomer");
    manager.RequestNewAccount("pw");
    SocketsMessage reply(QuarnLobbyManager::kAdminReply, 1, 0);
    manager.Dispatch(reply);
    // The refusals mean the new account only in this state, so the test is pointless without it.
    ASSERT_TRUE(manager.IsCreatingAccounts());
    int logonsAsked = 0;
    // The ordinary log-on dialog is installed as a counter: a refused password must not open it
    // here.
    LobbyDialogs::Get().serverLogin = [&logonsAsked](LogonIdentity&) {
        ++logonsAsked;
        return true;
    };
    manager.OnPasswordRejected();
    EXPECT_EQ(logonsAsked, 0) << "the staff member's own log-on is not asked again";
    EXPECT_TRUE(bed.BoxSays(GetMessageText(QuarnLobbyManager::kMsgPasswordRefused).GetStr()));
    // The count before the second refusal shows that it opens exactly one box of its own, and the
    // text is then taken from that last box.
    const std::size_t boxes = bed.ui.boxes.size();
    manager.OnAccountNameRefused();
    ASSERT_EQ(bed.ui.boxes.size(), boxes + 1);
    // A position of 0 means that the box begins with this message; more text may follow it.
    EXPECT_EQ(
        bed.ui.boxes.back().text.find(GetMessageText(QuarnLobbyManager::kMsgNewAccount).GetStr()),
        0u);
}

} // namespace
