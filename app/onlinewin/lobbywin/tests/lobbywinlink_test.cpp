// The lobby window link: every operation with its window absent, the streaming answer, the
// text disposer, the output tab, the connecting panel after the connect step and the own
// player's first rank; the product window's staff requests by rank
// and its list interest while the watch list dialog is open.
#include "app/onlinewin/lobbywin/tests/lobbywintesthelpers.h"

#include "app/core/weather/weatherstation.h"
#include "app/online/lobby/lobbyclientconnection.h"
#include "app/online/models/localplayeritem.h"
#include "app/onlinewin/lobbywin/lobbymanagerlobbywinlink.h"
#include "app/onlinewin/lobbywin/quarnlobbywin.h"
#include "app/onlinewin/lobbywin/quarnlobbywinlink.h"
#include "app/panegrid/panes/tabwindow.h"
#include "common/testing/loopbacklistener.h"

namespace {

// A product lobby window whose manager records what it sends.
class TestQuarnLobbyWin : public QuarnLobbyWin {
public:
    using QuarnLobbyWin::QuarnLobbyWin;
    // Recorder() depends on this override: the window keeps the manager made here, so its messages
    // land in the recorder's list and not on a connection.
    std::unique_ptr<LobbyManager> MakeLobbyManager(const LogonIdentity& identity,
                                                   LobbyManagerWinLink& link) override {
        return std::make_unique<RecordingLobbyManager>(identity, &link);
    }
    RecordingLobbyManager* Recorder() const {
        // The cast is unchecked and holds because MakeLobbyManager above makes no other kind of
        // manager.
        return static_cast<RecordingLobbyManager*>(GetLobbyManager());
    }
};

// The own rank is held twice, as the data's code with its extra bits and as the item's 16-bit
// member rank. Both are set so that a check reading either one sees the same rank. The code must
// fit 16 bits, as the 10, 9 and 5 used below do.
void SetOwnRank(LobbyManager& manager, std::int32_t code, std::int32_t extra) {
    manager.GetLocalPlayer()->data.rank = MemberRank(code, extra);
    manager.GetLocalPlayer()->SetMemberRank(static_cast<std::int16_t>(code));
}

} // namespace

// Operations without a result pass by returning at all; those with one must give the neutral
// answer: an empty string, false or null.
TEST(LobbyWinLink, EveryOperationWithoutItsWindowDoesNothing) {
    LobbyManagerLobbyWinLink link(nullptr);
    link.SelectChat();
    link.ShowOutputTab();
    link.OnConnectionStateChanged();
    link.ShowPage(SString("http://example.invalid/"), true);
    EXPECT_EQ(link.GetInfoPageLocation(), SString());
    link.RefreshPage();
    link.CloseConnectingPanel();
    link.OnLogonSucceeded();
    link.OnConnectionGone();
    link.RoomChanged(GroupItem());
    EXPECT_FALSE(link.ShowStreaming(true));
    link.ShowEncoder();
    EXPECT_EQ(link.ShowTournamentWindow(), nullptr);
    link.CloseTournamentWindow();
    link.SelectWorldMapAt(GeoPosition());
    link.CloseConnectingPanel2();
    EXPECT_FALSE(link.IsNetMeetingPaneShown());
    EXPECT_FALSE(link.IsNetMeetingPaneShown2());
    link.OwnDataChanged();
    link.BeginTraceRoute();
    link.AddTraceHop(GeoPosition{52.37, 4.89, 0});
    link.TraceRouteOperation(0, nullptr, nullptr, nullptr);
    link.AuthoriseEventCalendar();
    // The product's link is built with a null window as well, because its own operations need the
    // same guard as those it shares with the plain link.
    QuarnLobbyWinLink product(nullptr);
    product.ShowSolvedTactics(3);
    EXPECT_EQ(product.GetWindow(), nullptr);
}

TEST(LobbyWinLink, TheTextDisposerFreesItsTextAndIgnoresNull) {
    LobbyManagerLobbyWinLink link(nullptr);
    const Link disposer = link.GetTextDisposer();
    ASSERT_TRUE(disposer.IsSet());
    // The string is made with new and not deleted here: the disposer takes it over. A null pointer
    // is a valid argument and gives the same result, 0.
    EXPECT_EQ(disposer.Call(new SString("posted line")), 0);
    EXPECT_EQ(disposer.Call(nullptr), 0);
}

// Only a first value of 1 makes a guest. The third case, 2, shows that a non-zero value alone is
// not enough: it gets rank 1, as 0 does.
TEST(LobbyWinLink, AGuestStartsAtRankZeroAndAMemberAtOne) {
    struct Case {
        const char* name;
        std::int32_t firstValue;
        std::int16_t rank;
    };
    for (const Case& c : {Case{"guest", 1, 0}, Case{"member", 0, 1}, Case{"other", 2, 1}}) {
        LogonIdentity identity{SString("Tester")};
        identity.firstValue = c.firstValue;
        for (bool product : {false, true}) {
            // The link is a temporary that is gone after this statement. The item is owned by the
            // pointer, so it can be examined without its link.
            std::unique_ptr<LocalPlayerItem> own =
                product ? QuarnLobbyWinLink(nullptr).CreateLocalPlayerItem(identity)
                        : LobbyManagerLobbyWinLink(nullptr).CreateLocalPlayerItem(identity);
            // The rank is checked in both places that hold it, the item itself and its data, since
            // a new own player must start with the two in agreement.
            EXPECT_EQ(own->GetMemberRank(), c.rank) << c.name;
            EXPECT_EQ(own->data.GetMemberRank().code, c.rank) << c.name;
            EXPECT_EQ(own->GetNameRef(), SString("Tester")) << c.name;
            // Only the product's link may make the product's kind of item, so the cast must
            // succeed exactly when product is true.
            EXPECT_EQ(dynamic_cast<QuarnPlayerItem*>(own.get()) != nullptr, product) << c.name;
        }
    }
}

TEST(LobbyWinLink, AClonedOwnItemKeepsItsRobot) {
    QuarnPlayerItem own(LogonIdentity(SString("Tester")));
    // The test needs just a recognisable non-null address here. It compares the pointer and does
    // not use a robot through it.
    auto* robot = reinterpret_cast<EngineRobot*>(&own);
    own.robot = robot;
    std::unique_ptr<LocalPlayerItem> copy = own.Clone();
    // Clone answers with the base type. The cast shows that the copy is still a product item,
    // which a copy of the base part alone would not be.
    auto* product = dynamic_cast<QuarnPlayerItem*>(copy.get());
    ASSERT_NE(product, nullptr);
    EXPECT_EQ(product->robot, robot);
    EXPECT_FALSE(product->IsPlayingInPerson());
}

TEST_F(LobbyWinTest, ShowStreamingWithThePaneShownAnswersTrueWithoutANewStream) {
    TestLobbyWin& window = Open();
    LogOn();
    // The room is marked as streaming after LogOn, which has also emptied the recorder, so the
    // counts of message 124 below start from zero.
    window.GetLobbyManager()->GetCurrentRoom().flags |= LobbyWin::kStreamingRoomFlag;
    LobbyManagerLobbyWinLink link(&window);
    EXPECT_TRUE(link.ShowStreaming(true));
    EXPECT_EQ(window.Recorder()->OfType(124).size(), 1u);
    // The second call finds the pane already shown. It still answers true, but the count stays at
    // 1 because no second message 124 goes out.
    EXPECT_TRUE(link.ShowStreaming(true));
    EXPECT_EQ(window.Recorder()->OfType(124).size(), 1u);
}

TEST_F(LobbyWinTest, TheOutputTabComesToTheFrontLikeTheChat) {
    TestLobbyWin& window = Open();
    LobbyManagerLobbyWinLink link(&window);
    link.ShowOutputTab();
    // The step expected is the one named after the chat: showing the output tab runs the window's
    // selection of the first chat tab.
    EXPECT_TRUE(window.record.Has("SelectChatFirstTab"));
}

// The link tells three situations apart: no connection, a connection that still has its manager,
// and a connection whose manager has been taken away. Only the last one closes the panel.
TEST_F(LobbyWinTest, TheConnectingPanelClosesWhenTheConnectStepFailsAtOnce) {
    TestLobbyWin& window = Open();
    LobbyManager& manager = *window.GetLobbyManager();
    LobbyManagerLobbyWinLink link(&window);
    // Without a connection nothing was tried: the panel stays.
    link.OnConnectionStateChanged();
    EXPECT_FALSE(window.record.Has("ClosePanelAndRepaint"));

    // A connect step under way keeps the panel up while the logon goes on.
    ardenix_testing::LoopbackListener server; // a connect step that does not fail
    // Port 0 would mean that the listener has no port to connect to, and the step below could then
    // not stay under way.
    ASSERT_NE(server.port, 0);
    manager.SetServerList({{SString("127.0.0.1"), server.port, 20}});
    manager.ConnectCurrentServer();
    LobbyClientConnection* connection = manager.GetConnection();
    ASSERT_NE(connection, nullptr);
    // A connection that still points at its manager is the sign of a step under way, the state
    // that the last part of the test undoes.
    ASSERT_EQ(connection->GetManager(), &manager);
    EXPECT_FALSE(window.record.Has("ClosePanelAndRepaint"));

    // A step that failed at once: the manager let go of the connection and tells the window.
    connection->SetManager(nullptr);
    link.OnConnectionStateChanged();
    EXPECT_TRUE(window.record.Has("ClosePanelAndRepaint"));
    // The manager pointer is put back before the window is torn down, so the manager ends with a
    // connection in the state it had itself set up.
    connection->SetManager(&manager);
}

class QuarnLobbyWinTest : public LobbyWinTest {
protected:
    // Takes the place of Open for the product window: the manager is made before the panes, and
    // the log-on comes last. What the log-on itself sent is then cleared, so a test counts only
    // the messages of its own calls.
    TestQuarnLobbyWin& OpenProduct() {
        product = std::make_unique<TestQuarnLobbyWin>(host.get());
        product->CreateLobbyManager(LogonIdentity(SString("Staff")));
        product->InitPanes();
        product->ApplyLayout();
        LogonAnswer answer;
        answer.ownUserId = 5;
        product->GetLobbyManager()->OnLogonAccepted(answer);
        product->Recorder()->sent.clear();
        return *product;
    }
    // The product window stands on the base fixture's host, so it goes first. The text prompt
    // belongs to the class and not to a window: left in place, it would reach the next test with
    // references to local variables that no longer exist.
    void TearDown() override {
        product.reset();
        QuarnLobbyWin::SetTextPrompt({});
        LobbyWinTest::TearDown();
    }
    std::unique_ptr<TestQuarnLobbyWin> product;
};

// Each case gives a rank and the message type it must lead to; type 0 stands for no request at
// all. The helper and the member share code 5, so only the helper bit separates 453 from a
// refusal.
TEST_F(QuarnLobbyWinTest, TheUsersRequestGoesByRank) {
    struct Case {
        const char* name;
        std::int32_t rank;
        std::int32_t extra;
        std::uint16_t type;
    };
    std::vector<SString> prompts;
    QuarnLobbyWin::SetTextPrompt([&](const SString& prompt, SString& text) {
        prompts.push_back(prompt);
        text = SString("secret");
        return true;
    });
    TestQuarnLobbyWin& window = OpenProduct();
    for (const Case& c :
         {Case{"server staff", 10, 0, 436}, Case{"operator", 9, 0, 438},
          Case{"helper", 5, MemberRank::kHelperBit, 453}, Case{"member", 5, 0, 0}}) {
        // The window is shared by all cases, so the recorder is emptied before each one. Otherwise
        // the size check would also count the messages of earlier cases.
        window.Recorder()->sent.clear();
        SetOwnRank(*window.GetLobbyManager(), c.rank, c.extra);
        EXPECT_EQ(window.RequestUsers(), c.type != 0) << c.name;
        const std::vector<SentMessage>& sent = window.Recorder()->sent;
        ASSERT_EQ(sent.size(), c.type != 0 ? 1u : 0u) << c.name;
        if (c.type != 0) {
            EXPECT_EQ(sent[0].type, c.type) << c.name;
            EXPECT_EQ(sent[0].value, 1) << c.name;
        }
    }
    // Four cases but three prompts: the plain member is refused before any text is asked for.
    EXPECT_EQ(prompts.size(), 3u);
}

TEST_F(QuarnLobbyWinTest, ACancelledStaffPromptSendsNothing) {
    QuarnLobbyWin::SetTextPrompt([](const SString&, SString&) { return false; });
    TestQuarnLobbyWin& window = OpenProduct();
    // Rank 10 is allowed all five requests, as the next test shows, so the refusals here come from
    // the cancelled prompt alone.
    SetOwnRank(*window.GetLobbyManager(), 10, 0);
    EXPECT_FALSE(window.RequestGreeting());
    EXPECT_FALSE(window.RequestNewAccount());
    EXPECT_FALSE(window.RequestStatistics());
    EXPECT_FALSE(window.RequestServerMessage());
    EXPECT_FALSE(window.RequestBroadcastInfo());
    EXPECT_TRUE(window.Recorder()->sent.empty());
}

TEST_F(QuarnLobbyWinTest, StaffRequestsCarryTheirTypeAndText) {
    QuarnLobbyWin::SetTextPrompt([](const SString&, SString& text) {
        text = SString("word");
        return true;
    });
    TestQuarnLobbyWin& window = OpenProduct();
    SetOwnRank(*window.GetLobbyManager(), 10, 0);
    EXPECT_TRUE(window.RequestNewAccount());
    EXPECT_TRUE(window.RequestGreeting());
    EXPECT_TRUE(window.RequestStatistics());
    EXPECT_TRUE(window.RequestServerMessage());
    EXPECT_TRUE(window.RequestBroadcastInfo());
    std::vector<std::uint16_t> types;
    for (const SentMessage& sent : window.Recorder()->sent)
        types.push_back(sent.type);
    // The types stand in the order of the calls above, one message each: 400 for the new account,
    // 410 for the greeting, 413 for the statistics, 415 for the server message and 446 for the
    // broadcast information.
    EXPECT_EQ(types, (std::vector<std::uint16_t>{400, 410, 413, 415, 446}));
    // The payload is the text as one string: its length, then its characters.
    ASSERT_FALSE(window.Recorder()->sent[0].words.empty());
    // The prompt gave "word", which has four characters, so the first 32-bit word of the payload
    // is 4.
    EXPECT_EQ(window.Recorder()->sent[0].words[0], 4);
}

TEST_F(QuarnLobbyWinTest, TheWatchListDialogClearsListBitEight) {
    TestQuarnLobbyWin& window = OpenProduct();
    // Going to another tab and back makes the window work out its interest for tab 0 through real
    // tab changes. The same is done again once the dialog is open.
    window.GetCentralTabs()->SetCurSel(1);
    window.GetCentralTabs()->SetCurSel(0);
    // 9 is 8 + 1. With the dialog open bit 8 drops out and 1 remains; a deactivated frame then
    // gives 2.
    EXPECT_EQ(window.GetListInterest(), 9);
    window.SetWatchListDialogOpen(true);
    window.GetCentralTabs()->SetCurSel(1);
    window.GetCentralTabs()->SetCurSel(0);
    EXPECT_EQ(window.GetListInterest(), 1);
    window.OnFrameDeactivated();
    EXPECT_EQ(window.GetListInterest(), 2);
}

TEST_F(QuarnLobbyWinTest, TheChallengesPaneIsTheAwayState) {
    TestQuarnLobbyWin& window = OpenProduct();
    // The toggle flips the manager's away state and leaves the pane itself hidden. A second toggle
    // brings the player back.
    window.ToggleChallengesPane();
    EXPECT_FALSE(window.IsPaneShown(LobbyWin::kChallengesPane));
    EXPECT_TRUE(window.GetLobbyManager()->IsAway());
    window.ToggleChallengesPane();
    EXPECT_FALSE(window.GetLobbyManager()->IsAway());
}

TEST_F(QuarnLobbyWinTest, AServerDatabaseThatCannotOpenSaysSo) {
    TestQuarnLobbyWin& window = OpenProduct();
    // An empty opener makes every attempt fail, so each of the three calls must return false and
    // name its own database in a message box.
    QuarnLobbyWin::SetDatabaseOpener({});
    EXPECT_FALSE(window.OpenServerGames());
    EXPECT_FALSE(window.OpenKibitzGames());
    EXPECT_FALSE(window.OpenSolvedTactics(2));
    EXPECT_TRUE(bed.BoxSays("Cannot open Server Games"));
    EXPECT_TRUE(bed.BoxSays("Cannot open Server Kibitz Games"));
    EXPECT_TRUE(bed.BoxSays("Cannot open Solved Tactics"));
    std::vector<std::pair<int, int>> opened;
    QuarnLobbyWin::SetDatabaseOpener([&](std::int32_t kind, std::int32_t offset) {
        opened.emplace_back(kind, offset);
        return true;
    });
    EXPECT_TRUE(window.OpenSolvedTactics(2));
    // The opener receives the kind, 8 for solved tactics, and the offset 2 just as the caller gave
    // it.
    EXPECT_EQ(opened, (std::vector<std::pair<int, int>>{{8, 2}}));
    // The opener is shared by the whole class and refers to the local list above. TearDown resets
    // only the text prompt, so this has to be cleared here.
    QuarnLobbyWin::SetDatabaseOpener({});
}
