// The lobby frame and its commands: the factory's frame and lobby window, the commands a
// guest may not use, the top lists, following the best game, the weather's double press,
// broadcasts by rank, the busy program, the panes' check marks, the multi-broadcast, the
// online settings, the product's admin popup by rank, the frame's staff check of File, New,
// and the question about each challenge to the user.
#include "app/shell/frames/lobbyframes.h"

#include "app/core/events/appeventbus.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/online/connection/logonclientconnection.h"
#include "app/online/groupitem.h"
#include "app/online/lobby/lobbysessionassistant.h"
#include "app/online/mail/maildialogs.h"
#include "app/online/mail/messagingitem.h"
#include "app/online/models/challengeitem.h"
#include "app/online/models/challengeitemlist.h"
#include "app/online/models/friendsfoes.h"
#include "app/online/models/localplayeritem.h"
#include "app/online/models/startgamedata.h"
#include "app/online/thalers/thalersdialogs.h"
#include "app/onlinewin/calendar/eventcalendarwin.h"
#include "app/onlinewin/challenges/invitationtabwin.h"
#include "app/onlinewin/chatwin/chatlist.h"
#include "app/onlinewin/chatwin/lobbychatwin.h"
#include "app/onlinewin/gamelist/currentgamelistwin.h"
#include "app/onlinewin/lobbywin/quarnlobbywin.h"
#include "app/onlinewin/lobbywin/tests/lobbywintesthelpers.h"
#include "app/onlinewin/playerlist/playerlistcontrol.h"
#include "app/onlinewin/playerlist/playerlistitems.h"
#include "app/onlinewin/rooms/groupselectorwin.h"
#include "app/onlinewin/worldmap/currentworldmapwin.h"
#include "app/settings/frameparams.h"
#include "app/settings/keyboardcommandtable.h"
#include "app/settings/settingssets.h"
#include "app/settings/tests/settingstesthelpers.h"
#include "app/shell/frames/laterframefactories.h"
#include "app/shell/rzframewinmgr.h"
#include "app/toolkit/worldmap/mapwindow.h"
#include "platform/controls/menu.h"
#include "platform/system/sound.h"
#include "platform/system/uiservice.h"
#include "platform/window/guiapp.h"
#include "platform/window/screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

namespace {

using settingstest::ScratchFolder;

// A lobby factory whose window's manager records what it sends.
class RecordingLobbyFactory : public LobbyFrameFactory {
public:
    using LobbyFrameFactory::LobbyFrameFactory;
    // The frame owns the factory it is given, so it gets a new one with the same identity, and the
    // one a test has on its stack may go out of scope. It has to be of this type again: a plain
    // LobbyFrameFactory would answer MakeLobbyWindow with the program's own window instead of the
    // recording one.
    RZFrameWnd* CreateFrameWindow() override {
        return new LobbyFrameWnd(std::make_unique<RecordingLobbyFactory>(GetIdentity()));
    }

protected:
    // Open casts the frame's lobby window to TestLobbyWin and fails if this override did not make
    // it; the tests then read sent messages from its Recorder().
    std::unique_ptr<LobbyWin> MakeLobbyWindow(Window* parent) override {
        return std::make_unique<TestLobbyWin>(parent);
    }
};

// Gives each test fresh managers, a scratch folder and a recording UI service, and installs some
// of them in process-wide places. What SetUp installs there, TearDown has to take out again,
// because the fixture's members are destroyed right after it.
class LobbyFramesTest : public ::testing::Test {
protected:
    // Runs before a frame exists, so the screen size, UI service, layout folder and message
    // catalogs are in place when Open creates the windows. The fixed screen of 1600 by 1200 keeps
    // the window layout independent of the machine the tests run on.
    void SetUp() override {
        plat::EnsureGuiApplication();
        const plat::RECT screen{0, 0, 1600, 1200};
        plat::SetScreenOverride(&screen, &screen);
        previousUi_ = plat::SetUiService(&ui);
        manager.SetLayoutFolder(DirEntry(SString(folder.Path().c_str())));
        catalogs_ = std::make_unique<ProgramMessageManager>(0);
        SetProgramMessageManager(catalogs_.get());
        // Commands are greyed while the feedback manager is not ready, so without this the enabled
        // checks and the commands run through Execute would fail for a reason the tests do not
        // mean.
        feedback.SetReady(true);
        plat::ClearPlayedSounds();
        // The lobby manager keeps its files (friends, foes, names) in the working folder.
        previousFolder_ = std::filesystem::current_path();
        // The working folder belongs to the whole process. TearDown puts the old one back while
        // the scratch folder, a member, still exists.
        std::filesystem::current_path(folder.Path());
    }
    // Undoes SetUp with the frame first: its windows close while the catalogs, the UI service and
    // the scratch working folder are still there. A test that already destroyed its frame leaves
    // the pointer null, and that step is skipped.
    void TearDown() override {
        if (frame)
            plat::DestroyWindow(frame->GetHwnd());
        // The broadcast dialog is a static hook, and its test installs a lambda that refers to its
        // own local variables. Emptying it here keeps a later test from calling into variables
        // that are gone.
        NewBroadcastCmd::SetDialog({});
        std::filesystem::current_path(previousFolder_);
        // Has to happen before the fixture's members are destroyed: catalogs_ owns the manager the
        // global points to, and the global would otherwise be left dangling.
        SetProgramMessageManager(nullptr);
        plat::SetUiService(previousUi_);
        plat::SetScreenOverride(nullptr, nullptr);
    }
    // A lobby frame whose user has the rank code, logged on as user 42.
    TestLobbyWin& Open(std::int32_t rank) {
        // The name in this identity is the one later expectations show: the broadcast text "From
        // tester", the mail sender "tester" and the user in the shop's address.
        RecordingLobbyFactory factory(LogonIdentity(SString("tester")));
        frame = dynamic_cast<LobbyFrameWnd*>(factory.CreateFrame());
        EXPECT_NE(frame, nullptr);
        // Commands are made without a lobby as an argument, so the tests make the frame the active
        // one before they build and ask any command.
        manager.ActivateFrame(frame);
        auto* lobby = dynamic_cast<TestLobbyWin*>(frame->GetLobbyWin());
        EXPECT_NE(lobby, nullptr);
        LogonAnswer answer;
        answer.ownUserId = 42;
        // The logon gives the lobby manager its own user id, 42, which the tests read back through
        // GetOwnId. The rank is set only after it, so nothing the logon does to the local player
        // can replace the rank.
        lobby->GetLobbyManager()->OnLogonAccepted(answer);
        LocalPlayerItem& own = *lobby->GetLobbyManager()->GetLocalPlayer();
        // The rank is kept in two places, the player's data and the player's member rank. Both are
        // set to the same code here, as AddRoomPlayer does, so that a check finds the same rank
        // whichever of the two it reads.
        own.data.rank = MemberRank(rank, 0);
        own.SetMemberRank(static_cast<std::int16_t>(rank));
        // Drops whatever the opening and the logon sent, so a test can expect exactly one message
        // after running one command.
        lobby->Recorder()->sent.clear();
        return *lobby;
    }
    // Runs the frame's command of the id.
    bool Run(unsigned id) {
        // An id the frame has no command for gives null, and the answer is then false, the same as
        // for a command that did not succeed. Tests that care about the difference call
        // MakeCommand themselves and check the pointer first.
        std::unique_ptr<Command> command = frame->MakeCommand(id);
        return command && command->Run();
    }

    // Declared first and so destroyed last, after the managers that may have files in it.
    ScratchFolder folder;
    FeedBackManager feedback;
    AppEventBus bus;
    RZFrameWinMgr manager;
    KeyboardCommandTable keys;
    plat::RecordingUiService ui;
    // Not owned through this pointer: DestroyWindow ends the frame. A test that destroys it must
    // set the pointer back to null, or TearDown would use it again. If an ASSERT leaves a test
    // early, the pointer is still set and TearDown does the closing.
    LobbyFrameWnd* frame = nullptr;

private:
    std::filesystem::path previousFolder_;
    plat::UiService* previousUi_ = nullptr;
    std::unique_ptr<ProgramMessageManager> catalogs_;
};

} // namespace

TEST_F(LobbyFramesTest, TheFactoryMakesTheLobbyFrameWithItsWindowAndManager) {
    TestLobbyWin& lobby = Open(1);
    EXPECT_EQ(frame->GetName(), "Lobby");
    EXPECT_EQ(frame->GetMenuResourceId(), 129u);
    EXPECT_EQ(frame->GetIconResourceId(), 5117u);
    EXPECT_NE(lobby.GetLobbyManager(), nullptr);
    EXPECT_TRUE(lobby.IsPaneShown(LobbyWin::kChatPane));
    // The program's own panes: the room's players, the chat tabs whose chat shows the output
    // lines, the rooms, the challenges with the calendar, the game list.
    auto* players =
        dynamic_cast<LobbyPlayerListPane*>(lobby.GetPaneWindow(LobbyPaneKind::PlayerList));
    ASSERT_NE(players, nullptr);
    EXPECT_EQ(players->GetLobbyWindow(), &lobby);
    auto* chat = dynamic_cast<LobbyChatTabWin*>(lobby.GetPaneWindow(LobbyPaneKind::Chat));
    ASSERT_NE(chat, nullptr);
    EXPECT_NE(dynamic_cast<GroupSelectorWin*>(lobby.GetPaneWindow(LobbyPaneKind::Rooms)), nullptr);
    auto* invitations =
        dynamic_cast<InvitationTabWin*>(lobby.GetPaneWindow(LobbyPaneKind::Challenges));
    ASSERT_NE(invitations, nullptr);
    EXPECT_NE(dynamic_cast<EventCalendarWin*>(&invitations->GetCalendar()), nullptr);
    EXPECT_NE(dynamic_cast<CurrentGameListWin*>(lobby.GetPaneWindow(LobbyPaneKind::GameList)),
              nullptr);
    // Sends a line through the lobby manager and looks for it in the chat tab's list, which proves
    // the manager and the chat pane are connected, not merely that both exist.
    lobby.GetLobbyManager()->AddOutputLine(SString("Welcome"), 14, LobbyManager::kNormal);
    ChatList& lines = *chat->GetFirstChat().GetList();
    // Stops the test on an empty list, where the index of the last row below would be -1.
    ASSERT_GT(lines.GetLineCount(), 0);
    EXPECT_EQ(std::string(lines.GetRowLine(lines.GetLineCount() - 1)->text.GetStr()), "Welcome");
    // A factory on its own, with no frame, is enough here: the frame title comes from the
    // identity, and the popup titles from the id asked for. An id it has no title for, such as
    // 12345, gives an empty string.
    LobbyFrameFactory factory(LogonIdentity(SString("tester")));
    EXPECT_EQ(factory.GetFrameTitle(), SString("tester online"));
    // The New and Open popups read "New" and "Open" when the base has none.
    EXPECT_EQ(factory.GetPopupTitle(40349), SString("&New"));
    EXPECT_EQ(factory.GetPopupTitle(32963), SString("&Open"));
    EXPECT_EQ(factory.GetPopupTitle(12345), SString());
    // The product's factory adds titles for its own popups. The second is compared with the
    // catalog's message 47, so the check holds whatever text the catalog in use supplies.
    QuarnLobbyFactory product(SString("tester"));
    EXPECT_EQ(product.GetPopupTitle(40355), SString("Admin"));
    EXPECT_EQ(product.GetPopupTitle(40361), GetUiMessageText(47));
}

TEST_F(LobbyFramesTest, AGuestCannotUseTheMemberCommands) {
    // The commands a guest sees disabled, by their table numbers' ids (the Streaming and
    // Encoder panes' commands want a room with media as well: the lobby manager's tests).
    const std::set<unsigned> memberOnly = {40064, 40293, 40294, 40303, 40351, 40352,
                                           40228, 40404, 40416, 40418, 40455, 40460,
                                           40462, 40468, 40520, 40405, 40419};
    // The two ranks on either side of the border: 0 is a guest, for whom the listed commands have
    // to be disabled, and 1 is the lowest member rank, for which the same commands have to be
    // enabled.
    for (std::int32_t rank : {0, 1}) {
        Open(rank);
        // Made after Open, so its commands are asked while the frame with the rank under test is
        // the active one.
        LobbyCommandMgr commands;
        for (const auto& command : commands.GetCommands()) {
            // Commands outside the set are passed over without any claim about them, since they
            // may depend on more than the rank.
            if (!memberOnly.count(command->GetCommandId()))
                continue;
            EXPECT_EQ(command->IsEnabled(), rank > 0)
                << command->GetName().GetStr() << " at rank " << rank;
        }
        // The next round opens another frame, so this one is closed first. The null pointer keeps
        // TearDown from destroying the last one a second time.
        plat::DestroyWindow(frame->GetHwnd());
        frame = nullptr;
    }
}

TEST_F(LobbyFramesTest, TheTopListsAskForTheirListWords) {
    struct Case {
        unsigned id;
        std::uint16_t subType;
        std::vector<std::int32_t> words;
    };
    TestLobbyWin& lobby = Open(1);
    for (const Case& c :
         {Case{40490, 502, {4098, 100}}, Case{40527, 502, {65536, 100}}, Case{40328, 502, {2, 100}},
          Case{40502, 505, {100}}, Case{40504, 509, {100}}}) {
        // Emptied for each case, so that entry 0 is the message of this command. The size is
        // checked with ASSERT before the entry is read.
        lobby.Recorder()->sent.clear();
        EXPECT_TRUE(Run(c.id)) << c.id;
        ASSERT_EQ(lobby.Recorder()->sent.size(), 1u) << c.id;
        const SentMessage& sent = lobby.Recorder()->sent[0];
        EXPECT_EQ(sent.type, 1000) << c.id;
        EXPECT_EQ(sent.userId, lobby.GetLobbyManager()->GetOwnId()) << c.id;
        EXPECT_EQ(sent.value, 1) << c.id;
        // The first three cases send two words and differ in the first one: 40490 sends 4098 and
        // 100, 40527 sends 65536 and 100, 40328 sends 2 and 100. The last two cases send the
        // single word 100.
        EXPECT_EQ(sent.words, c.words) << c.id;
    }
}

TEST_F(LobbyFramesTest, TheProductsCommandsAnswerBeforeTheProgramsOfTheSameNumber) {
    // Kibitz Games shares its number with the program's mate search.
    QuarnLobbyCommandMgr commands;
    EXPECT_EQ(commands.GetTextById(40470), SString("Kibitz Games"));
    EXPECT_EQ(commands.GetTextById(40361), SString("Games"));
    EXPECT_EQ(commands.GetTextById(40526), SString("Solved Tactics"));
}

TEST_F(LobbyFramesTest, TheRequestCommandsSendTheirMessages) {
    struct Case {
        unsigned id;
        // Both numbers are needed to tell the requests apart: the last two cases share type 1000
        // and differ only in the subtype, 450 against 507.
        std::uint16_t type;
        std::uint16_t subType;
    };
    TestLobbyWin& lobby = Open(1);
    // Server statistics, rank information, titled players, the account, the applause list.
    for (const Case& c : {Case{40228, 40, 0}, Case{40455, 153, 1}, Case{40462, 154, 0},
                          Case{40405, 1000, 450}, Case{40503, 1000, 507}}) {
        lobby.Recorder()->sent.clear();
        EXPECT_TRUE(Run(c.id)) << c.id;
        ASSERT_EQ(lobby.Recorder()->sent.size(), 1u) << c.id;
        const SentMessage& sent = lobby.Recorder()->sent[0];
        EXPECT_EQ(sent.type, c.type) << c.id;
        EXPECT_EQ(sent.message.subType, c.subType) << c.id;
        EXPECT_EQ(sent.userId, lobby.GetLobbyManager()->GetOwnId()) << c.id;
    }
    // The ping is done in any lobby; it reaches the server once a connection knows the user.
    EXPECT_TRUE(Run(40301));
}

TEST_F(LobbyFramesTest, RankInfoNamesTheUserAndTheFriendsSearchSendsTheFriends) {
    TestLobbyWin& lobby = Open(1);
    // Within this test the name means the lobby manager and hides the fixture's member of the same
    // name, which manages the frames. Several later tests do the same.
    LobbyManager& manager = *lobby.GetLobbyManager();
    EXPECT_TRUE(Run(40455));
    ASSERT_EQ(lobby.Recorder()->sent.size(), 1u);
    // A copy rather than a reference: reading goes through the message's read stream, and the
    // recorder's list is emptied further down.
    SocketsMessage rank = lobby.Recorder()->sent[0].message;
    SString name;
    ASSERT_TRUE(rank.GetReadStream().ReadString(name, 100));
    EXPECT_EQ(name, manager.GetLocalPlayer()->GetName());

    lobby.Recorder()->sent.clear();
    // Puts one name on the list first, so that the search has a friend to send.
    manager.GetFriendsFoes().AddFriend(SString("KNIGHT0R"));
    EXPECT_TRUE(Run(40416));
    ASSERT_EQ(lobby.Recorder()->sent.size(), 1u);
    const SentMessage& friends = lobby.Recorder()->sent[0];
    EXPECT_EQ(friends.type, FriendsFoes::kFriendsType);
    EXPECT_EQ(friends.userId, manager.GetOwnId());
}

// Follow Best Game in a room that follows its best game watches the room's best game of kind
// 300 (it waits for the game list, which the room has not sent yet); in another room it asks
// the server to follow, naming the room.
TEST_F(LobbyFramesTest, FollowBestGameWatchesInABestGameRoomAndAsksTheServerElsewhere) {
    // The two cases differ only in the flag 0x1000 added to the room's default flags, so that flag
    // alone has to decide which way the command goes.
    struct Case {
        const char* name;
        std::uint32_t flags;
        bool watches;
    };
    for (const Case& c : {Case{"a best-game room", GroupItem::kDefaultFlags | 0x1000, true},
                          Case{"another room", GroupItem::kDefaultFlags, false}}) {
        TestLobbyWin& lobby = Open(1);
        LobbyManager& manager = *lobby.GetLobbyManager();
        manager.GetCurrentRoom().roomId = 317;
        manager.GetCurrentRoom().flags = c.flags;
        // Run answers true in both rooms, so the result does not show which way was taken. The
        // pending watch and the recorded messages below do.
        EXPECT_TRUE(Run(40460)) << c.name;
        LobbySessionAssistant* sessions = manager.GetSessionAssistant();
        ASSERT_NE(sessions, nullptr);
        EXPECT_EQ(sessions->IsAutoWatchPending(), c.watches) << c.name;
        // Collects only messages of type 1000 with subtype 26, so other traffic of that type does
        // not disturb the count. In the best-game room there must be none, as the watch is
        // arranged on the client's side.
        std::vector<SentMessage> follows;
        for (const SentMessage& sent : lobby.Recorder()->OfType(1000))
            if (sent.message.subType == 26)
                follows.push_back(sent);
        if (c.watches) {
            EXPECT_EQ(sessions->GetAutoWatchMode(), 300);
            EXPECT_TRUE(follows.empty());
        } else {
            ASSERT_EQ(follows.size(), 1u);
            // The room number travels in aux2: the room was given id 317 above, and the message
            // has to carry the same number.
            EXPECT_EQ(follows[0].message.aux2, 317);
            EXPECT_EQ(follows[0].words, std::vector<std::int32_t>{0});
        }
        plat::DestroyWindow(frame->GetHwnd());
        frame = nullptr;
    }
}

TEST_F(LobbyFramesTest, ASecondWeatherPressWithinASecondOnlyBeeps) {
    TestLobbyWin& lobby = Open(1);
    EXPECT_TRUE(Run(40468));
    // Counted after the first press, so the comparison below is with what that press sent, however
    // many messages that was.
    const std::size_t sent = lobby.Recorder()->sent.size();
    // The accepted press leaves its time in the window, where 0 would mean no request yet. The
    // second press is refused because of this mark, so the two presses here have to follow each
    // other within a second.
    EXPECT_NE(lobby.lastWeatherRequest, 0u);
    EXPECT_TRUE(plat::GetPlayedSounds().empty());
    // A refused press still answers true. Only the unchanged message count and the one sound tell
    // it from an accepted press.
    EXPECT_TRUE(Run(40468));
    EXPECT_EQ(lobby.Recorder()->sent.size(), sent);
    EXPECT_EQ(plat::GetPlayedSounds().size(), 1u);
}

TEST_F(LobbyFramesTest, ABroadcastBelowRankThreeLosesTheRankFlag) {
    struct Case {
        std::int32_t rank;
        bool aboveRank2;
        bool keepsFlag;
    };
    for (const Case& c : {Case{2, false, false}, Case{3, true, true}}) {
        TestLobbyWin& lobby = Open(c.rank);
        // Starts as the opposite of the expected value, so a command that never opens the dialog
        // fails the check below instead of passing by chance.
        bool toldAbove = !c.aboveRank2;
        SString text;
        // Stands in for the dialog and sets the rank flag in both cases. The command therefore has
        // to look at the flag again after the dialog: with rank 2 the flag must be gone from the
        // message sent, with rank 3 it must still be there.
        NewBroadcastCmd::SetDialog([&](RZStartBroadcastData& start, bool above) {
            toldAbove = above;
            text = start.broadcastText;
            start.flags |= NewBroadcastCmd::kRankFlag;
            return true;
        });
        EXPECT_TRUE(Run(40268));
        EXPECT_EQ(toldAbove, c.aboveRank2);
        // The text is noted before the user could change it, so this is what the command itself
        // fills in, taken from the user's name.
        EXPECT_EQ(text, SString("From tester"));
        const std::vector<SentMessage> sent = lobby.Recorder()->OfType(1000);
        ASSERT_EQ(sent.size(), 1u) << "rank " << c.rank;
        // Read from a copy, because the recorded messages are held in a const list and reading
        // needs a message it may change.
        SocketsMessage message = sent[0].message;
        RZStartBroadcastData start;
        ASSERT_TRUE(start.Read(message));
        EXPECT_EQ((start.flags & NewBroadcastCmd::kRankFlag) != 0, c.keepsFlag) << c.rank;
        EXPECT_EQ(start.broadcasterId, lobby.GetLobbyManager()->GetOwnId());
        plat::DestroyWindow(frame->GetHwnd());
        frame = nullptr;
    }
}

TEST_F(LobbyFramesTest, OnlyTheRoomsToggleWorksWhileTheProgramIsBusy) {
    Open(1);
    // Puts the program into the busy state after the frame is open, so only the commands' own
    // checks see it, not the logon.
    feedback.SetReady(false);
    for (unsigned id : {40060u, 40062u, 40065u, 40066u, 40266u, 40523u}) {
        std::unique_ptr<Command> command = frame->MakeCommand(id);
        ASSERT_NE(command, nullptr);
        // Rooms, 40060, is the one toggle expected to stay enabled; the other five have to be
        // greyed.
        EXPECT_EQ(command->IsEnabled(), id == 40060u) << id;
    }
    // Ready again before TearDown closes the frame.
    feedback.SetReady(true);
}

// Window › Panes shows or hides a pane at once: no item there promises a dialog with "...".
TEST_F(LobbyFramesTest, ThePaneTogglesOfWindowPanesCarryNoEllipsis) {
    Open(1);
    for (unsigned id : {40060u, 40062u, 40065u, 40066u, 40266u, 40412u, 40421u, 40523u}) {
        std::unique_ptr<Command> command = frame->MakeCommand(id);
        ASSERT_NE(command, nullptr) << id;
        // Looks at the text as the menu shows it, not at the command's name, since the dots would
        // be part of the menu text.
        const std::string text = command->GetMenuText().GetStr();
        EXPECT_EQ(text.find("..."), std::string::npos) << id << ": " << text;
    }
}

// Window › Panes checks the item of a pane just while the pane shows. The encoder's and the
// extra chat's panes want windows the test lobby has not: they stay hidden and unchecked.
TEST_F(LobbyFramesTest, ThePaneTogglesAreCheckedJustWhileTheirPaneShows) {
    TestLobbyWin& lobby = Open(1);
    struct Row {
        unsigned id;
        int pane;
        bool shows;
    };
    for (const Row& row :
         {Row{40060, LobbyWin::kRoomsPane, true}, Row{40062, LobbyWin::kGamesPane, true},
          Row{40065, LobbyWin::kChallengesPane, true}, Row{40066, LobbyWin::kChatPane, true},
          Row{40266, LobbyWin::kPlayersPane, true}, Row{40412, LobbyWin::kStreamingPane, true},
          Row{40421, LobbyWin::kEncoderPane, false}, Row{40523, LobbyWin::kExtraChatPane, false}}) {
        std::unique_ptr<Command> command = frame->MakeCommand(row.id);
        ASSERT_NE(command, nullptr) << row.id;
        // The first state is read rather than assumed, because panes may start shown or hidden. A
        // pane that can show has to flip: the chat pane starts shown, so one run of its command
        // hides it.
        const bool shownFirst = lobby.IsPaneShown(row.pane);
        EXPECT_EQ(command->IsChecked(), shownFirst) << row.id;
        // Execute answers true also for the two panes that cannot appear, so the answer alone does
        // not prove that a pane changed.
        EXPECT_TRUE(command->Execute()) << row.id;
        // For a pane that can show, the opposite of the first state; for the encoder and the extra
        // chat it stays false, before and after.
        const bool shownThen = row.shows ? !shownFirst : false;
        ASSERT_EQ(lobby.IsPaneShown(row.pane), shownThen) << row.id;
        // The same command object is asked a second time, so the check mark has to be read from
        // the pane at each call. A state remembered when the command was made would fail here.
        EXPECT_EQ(command->IsChecked(), shownThen) << row.id;
    }
}

// The lobby's Streaming and Encoder toggles are the game frames' commands of the names, with
// the lobby's own tool tips (their texts): name, keyboard command and tool tip.
TEST_F(LobbyFramesTest, TheMediaPaneTogglesAreTheGameFramesCommandsWithTheirOwnToolTips) {
    Open(1);
    struct Row {
        unsigned id;
        const char* name;
        int key;
        std::int32_t toolTip;
    };
    for (const Row& row : {Row{40412, "Streaming", 121, 2628}, Row{40421, "Encoder", 120, 2693}}) {
        std::unique_ptr<Command> command = frame->MakeCommand(row.id);
        ASSERT_NE(command, nullptr) << row.id;
        EXPECT_EQ(command->GetName(), SString(row.name));
        EXPECT_EQ(command->GetCommandId(), row.id);
        EXPECT_EQ(command->GetKeyNumber(), row.key);
        // Compared with the catalog's text of that number, so the wording may change without
        // breaking the test. The next check rules out that both sides are merely empty.
        EXPECT_EQ(command->GetToolTip(), GetMessageText(row.toolTip)) << row.name;
        EXPECT_NE(command->GetToolTip().Len(), 0u) << row.name;
    }
}

TEST_F(LobbyFramesTest, ALargeButtonSettingTakesTheLargeLobbyToolBar) {
    // The button size is a static setting shared by all frames, so the value found is kept and put
    // back before the test ends. No frame is opened, since the bitmap and the commands are asked
    // of the class.
    const bool large = RZFrameWnd::UsesLargeToolBarButtons();
    RZFrameWnd::SetLargeToolBarButtons(true);
    EXPECT_EQ(LobbyFrameWnd::GetLobbyToolBarBitmap(), 5264u);
    RZFrameWnd::SetLargeToolBarButtons(false);
    EXPECT_EQ(LobbyFrameWnd::GetLobbyToolBarBitmap(), 5263u);
    RZFrameWnd::SetLargeToolBarButtons(large);
    EXPECT_EQ(LobbyFrameWnd::GetLobbyToolBarCommands().size(), 14u);
}

TEST_F(LobbyFramesTest, AUserWithoutStaffRankLosesMultiBroadcastFromNew) {
    for (std::int32_t rank : {5, 9}) {
        Open(rank);
        plat::CMenu menu;
        // A small New popup built from text, with the multi-broadcast as the one item whose
        // presence depends on the rank.
        ASSERT_TRUE(menu.LoadFromText("MENUITEM \"Message\", 40349\n"
                                      "MENUITEM \"Broadcast\", 40268\n"
                                      "MENUITEM \"Multi-Broadcast\", 40517\n"));
        frame->AdjustPopup(&menu);
        // With 0 as the second argument the item is looked up by its command id, and an empty text
        // means the menu has no such item. Rank 5 has to lose it, rank 9 has to keep it.
        EXPECT_EQ(menu.GetMenuString(40517, 0).empty(), rank < 9) << "rank " << rank;
        plat::DestroyWindow(frame->GetHwnd());
        frame = nullptr;
    }
}

// A multi-broadcast starts for an operator (rank 9 and above) with the files he chose; a
// choice of no files starts nothing, and a member is never asked.
TEST_F(LobbyFramesTest, AMultiBroadcastStartsForAnOperatorWithTheChosenFiles) {
    struct Case {
        const char* name;
        std::int32_t rank;
        std::vector<SString> chosen;
        bool enabled;
        bool started;
    };
    for (const Case& c : {Case{"operator", 9, {SString("Round1.pgn")}, true, true},
                          Case{"operator choosing nothing", 9, {}, true, false},
                          Case{"member", 8, {SString("Round1.pgn")}, false, false}}) {
        TestLobbyWin& lobby = Open(c.rank);
        // Counts the calls of the chooser, which separates a member who is never asked from an
        // operator who is asked and chooses nothing: neither starts a broadcast, but the counts
        // are 0 and 1.
        int asked = 0;
        NewMultiBroadcastCmd::SetChooser([&] {
            ++asked;
            return c.chosen;
        });
        std::unique_ptr<Command> command = frame->MakeCommand(40517);
        ASSERT_NE(command, nullptr);
        EXPECT_EQ(command->IsEnabled(), c.enabled) << c.name;
        // Called for the disabled command as well: Execute itself has to refuse, or the chooser
        // would be called for the member with rank 8.
        command->Execute();
        EXPECT_EQ(asked, c.enabled ? 1 : 0) << c.name;
        EXPECT_EQ(lobby.record.Has("StartMultiBroadcast"), c.started) << c.name;
        // The chooser is a static hook that refers to this round's variables, so it is taken out
        // before they go out of scope.
        NewMultiBroadcastCmd::SetChooser({});
        plat::DestroyWindow(frame->GetHwnd());
        frame = nullptr;
    }
}

namespace {

// Kept outside the test because the runners are plain function pointers, which cannot capture a
// local counter. The test sets it back to 0 before each call it counts.
int settingsDialogRuns = 0;
bool ConfirmedSettings() {
    ++settingsDialogRuns;
    return true;
}
bool CancelledSettings() {
    ++settingsDialogRuns;
    return false;
}

} // namespace

// The online frame's options and its Servers page run the online settings' dialog once and
// answer whether the user confirmed it; without the dialog installed they answer no.
TEST_F(LobbyFramesTest, TheOnlineFramesOptionsRunTheOnlineSettingsOnce) {
    // Uses the product's own factory instead of Open, because the options hooks belong to its
    // frame class. This test needs no recorded messages and no logged-on user.
    QuarnLobbyFactory factory(SString("tester"));
    auto* online = dynamic_cast<QuarnLobbyFrameWnd*>(factory.CreateFrame());
    ASSERT_NE(online, nullptr);
    // Hands the frame to the fixture, so TearDown closes it even when a later check ends the test.
    frame = online;
    struct Case {
        const char* name;
        bool (*runner)();
        bool answer;
        int runs;
    };
    for (const Case& c : {Case{"confirmed", &ConfirmedSettings, true, 1},
                          Case{"cancelled", &CancelledSettings, false, 1},
                          Case{"none installed", nullptr, false, 0}}) {
        QuarnLobbyFrameWnd::SetOptionsRunner(c.runner);
        QuarnLobbyFrameWnd::SetServersRunner(c.runner);
        // Counted separately for the options and for the Servers page, so two dialogs from one
        // call and none from the other could not add up to a correct total.
        settingsDialogRuns = 0;
        EXPECT_EQ(online->ShowOptions(), c.answer) << c.name;
        EXPECT_EQ(settingsDialogRuns, c.runs) << c.name;
        settingsDialogRuns = 0;
        EXPECT_EQ(QuarnLobbyFrameWnd::ShowServerSettings(), c.answer) << c.name;
        EXPECT_EQ(settingsDialogRuns, c.runs) << c.name;
    }
    // The runners are static and outlive the frame. Without this, later tests in the same process
    // would still find one installed.
    QuarnLobbyFrameWnd::SetOptionsRunner(nullptr);
    QuarnLobbyFrameWnd::SetServersRunner(nullptr);
}

// Needs neither frame nor logon, because the entries are built from a rank and a helper mark
// alone. Rank 9 is the first to get entries by rank; rank 8 gets none, while a helper of rank 5
// gets 40355 by the mark.
TEST(AdminMenu, TheEntriesFollowTheRank) {
    struct Case {
        const char* name;
        std::int32_t rank;
        bool helper;
        std::vector<unsigned> commands;
    };
    for (const Case& c :
         {Case{"operator", 9, false, {40355, 40356, 40456}},
          Case{"server staff", 10, false, {40355, 40356, 40358, 40359, 40491, 40367, 40456}},
          Case{"helper", 5, true, {40355}}, Case{"member", 8, false, {}},
          Case{"guest", 0, false, {}}}) {
        std::vector<unsigned> commands;
        for (const AdminMenuEntry& entry : BuildAdminMenuEntries(c.rank, c.helper))
            commands.push_back(entry.command);
        // Comparing the two vectors checks the order of the entries as well as which ones there
        // are. For rank 10, 40456 has to stay last, after the four entries that rank 9 does not
        // get.
        EXPECT_EQ(commands, c.commands) << c.name;
    }
}

TEST(AdminMenu, TheNewAccountCommandRunsOnlyThroughItsMenuItem) {
    QuarnLobbyCommandMgr commands;
    std::set<unsigned> registered;
    for (const auto& command : commands.GetCommands())
        registered.insert(command->GetCommandId());
    // The command 40358 is among the admin menu's entries for rank 10, yet the command manager
    // must not list it, so nothing that goes through the manager's commands can reach it.
    EXPECT_EQ(registered.count(40358), 0u);
    for (unsigned id : {40256u, 40286u, 40294u, 40355u, 40356u, 40361u, 40470u, 40359u, 40367u,
                        40456u, 40491u, 40526u})
        EXPECT_EQ(registered.count(id), 1u) << id;
    // Made directly, as the manager does not offer it. Its key number, 333, is shared with the
    // greeting command, so that number does not identify a single command.
    AdminNewAccountCmd command;
    EXPECT_EQ(command.GetName(), SString("AdminNewAccount"));
    EXPECT_EQ(command.GetKeyNumber(), 333);
    EXPECT_EQ(AdminGreetingCmd().GetKeyNumber(), 333);
}

TEST_F(LobbyFramesTest, TheToolsPopupGetsTheAdminPopupByRankOnce) {
    struct Case {
        const char* name;
        std::int32_t rank;
        // Goes into the rank as its second part. The helper and the member both have rank 5 and
        // differ only in this bit, which brings the Admin popup but not the upload item.
        std::int32_t extra;
        bool admin;
        bool upload;
    };
    for (const Case& c :
         {Case{"server staff", 10, 0, true, true}, Case{"operator", 9, 0, true, true},
          Case{"helper", 5, MemberRank::kHelperBit, true, false},
          Case{"member", 5, 0, false, false}}) {
        QuarnLobbyFactory factory(SString("tester"));
        auto* lobbyFrame = dynamic_cast<QuarnLobbyFrameWnd*>(factory.CreateFrame());
        ASSERT_NE(lobbyFrame, nullptr);
        frame = lobbyFrame;
        // Declared before the manager that holds a pointer to it, so it is destroyed after that
        // manager.
        LobbyManagerWinLink link;
        RecordingLobbyManager manager(LogonIdentity(SString("tester")), &link);
        manager.GetLocalPlayer()->data.rank = MemberRank(c.rank, c.extra);
        LobbyWin* lobby = lobbyFrame->GetLobbyWin();
        ASSERT_NE(lobby, nullptr);
        // The window is only lent this local manager, in which the rank can be set without a
        // logon. It is taken away again before the window closes and the manager goes out of
        // scope.
        lobby->SetLobbyManager(&manager);
        // The popup is prepared by the frame's own factory, which is the product's because the
        // frame was created by a product factory.
        auto& adjuster = static_cast<QuarnLobbyFactory&>(lobbyFrame->GetFactory());
        plat::CMenu tools;
        ASSERT_TRUE(tools.LoadFromText("MENUITEM \"Connect\", 40257\n"
                                       "MENUITEM \"Break connection\", 40256\n"
                                       "MENUITEM \"Test\", 40357\n"
                                       "MENUITEM \"Upload HTML\", 40354\n"
                                       "MENUITEM \"Options\", 40011\n"));
        adjuster.PrepareSubMenu(&tools);
        EXPECT_TRUE(tools.GetMenuString(40256, 0).empty()) << c.name;
        EXPECT_TRUE(tools.GetMenuString(40357, 0).empty()) << c.name;
        EXPECT_EQ(!tools.GetMenuString(40354, 0).empty(), c.upload) << c.name;
        // Options has to stay last and the Admin popup has to stand directly before it, so both
        // are found by counting from the end. With Connect, Upload HTML, Admin and Options, the
        // index here is 3 and the popup is at 2.
        const int options = tools.GetMenuItemCount() - 1;
        EXPECT_EQ(tools.GetMenuItemID(options), 40011) << c.name;
        // The guard avoids asking for position -1. For a plain item the menu gives no submenu, so
        // a member, who has an ordinary command before Options, ends up with null here.
        plat::CMenu* admin = options > 0 ? tools.GetSubMenu(options - 1) : nullptr;
        EXPECT_EQ(admin != nullptr, c.admin) << c.name;
        if (admin)
            EXPECT_EQ(tools.GetMenuString(static_cast<unsigned>(options - 1), plat::MF_BYPOSITION),
                      "Admin");
        // A second opening changes nothing.
        const int count = tools.GetMenuItemCount();
        // Puts back an item that the first preparation removed. A count of one more afterwards
        // shows that the second preparation neither removes it again nor adds another Admin popup.
        tools.AppendMenu(0, 40256, "Break connection");
        adjuster.PrepareSubMenu(&tools);
        EXPECT_EQ(tools.GetMenuItemCount(), count + 1) << c.name;
        lobby->SetLobbyManager(nullptr);
        plat::DestroyWindow(frame->GetHwnd());
        frame = nullptr;
    }
}

namespace {

// A room player of the test lobby, listed in its player list; payable players take payments.
PlayerItem& AddRoomPlayer(TestLobbyWin& lobby, std::int32_t id, const char* name, bool payable) {
    auto player = std::make_unique<PlayerItem>(id, SString(name));
    // Set in both places, as Open does for the user's own player. All players made here have rank
    // 3, so they differ only in id, name and whether they take payments.
    player->data.rank = MemberRank(3, 0);
    player->SetMemberRank(3);
    player->flagA = payable ? 1 : 0;
    // Taken before the pointer is moved into the list. The move hands over ownership but leaves
    // the player where it is, so the reference stays good for as long as the list keeps the
    // player.
    PlayerItem& added = *player;
    lobby.GetLobbyManager()->GetPlayerList()->Append(std::move(player));
    return added;
}

CurrentPlayerListWin& PlayerListOf(TestLobbyWin& lobby) {
    return *dynamic_cast<CurrentPlayerListWin*>(lobby.GetPaneWindow(LobbyPaneKind::PlayerList));
}

// Selects the players of the ids in the lobby's player list, and nobody else.
void SelectPlayers(TestLobbyWin& lobby, const std::vector<std::int32_t>& ids) {
    CurrentPlayerListWin& list = PlayerListOf(lobby);
    // The players were appended to the manager's list directly, so the pane has to refresh before
    // they have rows. The refresh keeps the old selection, which is why it is cleared only
    // afterwards.
    list.RefreshKeepingSelection();
    list.GetListControl().ClearSelection();
    // The list control selects by row, so each id is first turned into its row index. An empty
    // list of ids leaves nothing selected.
    for (const std::int32_t id : ids)
        list.GetListControl().Select(list.GetItems().GetPlayers().IndexOfId(id), false);
}

} // namespace

TEST_F(LobbyFramesTest, NewMailOpensTheComposeDialogAndSendsWhatTheUserWrote) {
    TestLobbyWin& lobby = Open(3);
    LobbyManager& manager = *lobby.GetLobbyManager();
    // Three mails are left at the start, so the one sent below has to bring the number down to 2.
    manager.GetAccountLimits().Set(2, 3);
    int composed = 0;
    // Starts with a text that is not empty, so the later check for an empty recipient proves that
    // the command passed one and not that the variable was never written.
    SString recipientGiven("unset");
    // Plays the user in the compose dialog: it notes the recipient the command passed, fills in
    // the mail and confirms. The hook is global and refers to locals here, so the test puts the
    // default dialogs back at its end.
    MailDialogs::Get().compose = [&](MessagingItem& mail, const std::vector<SString>&) {
        ++composed;
        recipientGiven = mail.recipient;
        mail.recipient = "Fenna";
        mail.subject = "Friday";
        mail.text = "{\\rtf1 lesson\\par}";
        return true;
    };
    PostMessageCmd command;
    EXPECT_TRUE(command.IsEnabled());
    EXPECT_TRUE(command.Run());
    EXPECT_EQ(composed, 1);
    // A new mail names no recipient: the user writes one.
    EXPECT_EQ(recipientGiven, SString());
    const std::vector<SentMessage> sent = lobby.Recorder()->OfType(175);
    ASSERT_EQ(sent.size(), 1u);
    SocketsMessage message = sent[0].message;
    MessagingItem mail;
    ASSERT_TRUE(mail.Read(message.GetReadStream()));
    // The dialog above never sets the sender, so this name has to come from the command or the
    // lobby and not from what the user wrote.
    EXPECT_EQ(mail.sender, SString("tester"));
    EXPECT_EQ(mail.recipient, SString("Fenna"));
    EXPECT_EQ(mail.subject, SString("Friday"));
    EXPECT_EQ(manager.GetAccountLimits().Get(2), 2);

    // Cancelled, nothing is sent; without mails left, or as a guest, the command is greyed.
    lobby.Recorder()->sent.clear();
    MailDialogs::Get().compose = [](MessagingItem&, const std::vector<SString>&) { return false; };
    // A dialog answered with no makes Execute answer false, and the empty recorder shows that the
    // filled-in mail went nowhere.
    EXPECT_FALSE(PostMessageCmd().Execute());
    EXPECT_TRUE(lobby.Recorder()->OfType(175).empty());
    manager.GetAccountLimits().Set(2, 0);
    EXPECT_FALSE(PostMessageCmd().IsEnabled());
    MailDialogs::Get() = MailDialogs();
}

TEST_F(LobbyFramesTest, PayingNeedsOneSelectedPlayerWhoTakesPaymentsAndAMember) {
    struct Case {
        const char* name;
        std::int32_t rank;
        std::vector<std::int32_t> selected;
        bool enabled;
    };
    for (const Case& c :
         {Case{"one payable player", 3, {7001}, true},
          Case{"a player who takes no payments", 3, {7002}, false},
          Case{"two players", 3, {7001, 7003}, false}, Case{"nobody selected", 3, {}, false},
          Case{"a guest", 0, {7001}, false}}) {
        TestLobbyWin& lobby = Open(c.rank);
        // The room is the same in every case, two players who take payments and one who does not;
        // only the selection and the user's rank change. Two payable players are needed so the
        // case with two selected fails because of the number alone.
        AddRoomPlayer(lobby, 7001, "Fenna", true);
        AddRoomPlayer(lobby, 7002, "Tobias", false);
        AddRoomPlayer(lobby, 7003, "Maren", true);
        SelectPlayers(lobby, c.selected);
        std::vector<std::string> proposedTo;
        // Notes the name the dialog was opened for and fills in an amount and a reason. In the
        // disabled cases the list of names has to stay empty, which shows the user was not asked.
        ThalersDialogs::Get().proposal = [&](PaymentRequest& request, const SString& name) {
            proposedTo.push_back(name.GetStr());
            request.amount = 12;
            request.reason = "lesson";
            return true;
        };
        std::unique_ptr<Command> command = frame->MakeCommand(40407);
        ASSERT_NE(command, nullptr);
        EXPECT_EQ(command->IsEnabled(), c.enabled) << c.name;
        // Execute repeats the enabled check, so in the disabled cases it has to answer false
        // without a dialog and without a message.
        EXPECT_EQ(command->Execute(), c.enabled) << c.name;
        const std::vector<SentMessage> sent = lobby.Recorder()->OfType(1000);
        if (c.enabled) {
            EXPECT_EQ(proposedTo, std::vector<std::string>{"Fenna"}) << c.name;
            ASSERT_EQ(sent.size(), 1u) << c.name;
            EXPECT_EQ(sent[0].message.subType, 452) << c.name;
            // The message's value names who is paid, by id and not by name: 7001 is Fenna, the
            // selected player.
            EXPECT_EQ(sent[0].value, 7001) << c.name;
        } else {
            EXPECT_TRUE(proposedTo.empty()) << c.name;
            EXPECT_TRUE(sent.empty()) << c.name;
        }
        // Puts the default dialogs back before this round's list of names, which the lambda refers
        // to, goes out of scope.
        ThalersDialogs::Get() = ThalersDialogs();
        plat::DestroyWindow(frame->GetHwnd());
        frame = nullptr;
    }
}

namespace {

// A challenge of the player to the target, waiting for an answer.
ChallengeItem WaitingChallenge(std::int32_t challenger, std::int32_t target) {
    // The state is left at its default, which is the waiting one, 0. The clock set below reads "3m
    // + 2s" in the question to the user.
    ChallengeItem challenge;
    challenge.challengerId = challenger;
    challenge.targetId = target;
    challenge.clock = ClockParams{3, 2, 0};
    return challenge;
}

// The challenges the user answered, read back from what went to the server: the challenger
// each went to and its state.
std::vector<std::pair<std::int32_t, std::int16_t>> AnsweredChallenges(TestLobbyWin& lobby) {
    std::vector<std::pair<std::int32_t, std::int16_t>> answers;
    for (const SentMessage& sent : lobby.Recorder()->OfType(1000)) {
        // A copy, since the challenge is read back out of the message and the recorded one is
        // const.
        SocketsMessage message = sent.message;
        // Type 1000 carries many kinds of message, told apart by the subtype, so whatever is not a
        // challenge is passed over.
        if (message.subType != ChallengeItem::kSubType)
            continue;
        ChallengeItem challenge(message);
        answers.emplace_back(challenge.challengerId, challenge.GetState());
    }
    // Emptied after reading, so each call gives only the answers since the call before, and the
    // steps of a test do not see each other's.
    lobby.Recorder()->sent.clear();
    return answers;
}

} // namespace

// Each challenge of another player to the user is asked about once, on the next turn of the
// message loop: Yes accepts it, No declines it. The user's own challenge, an open seek, an
// answered challenge and one withdrawn before the question comes are not asked about; a
// challenger whose challenge went is asked again.
TEST_F(LobbyFramesTest, AChallengeToTheUserIsAskedAboutOnceAndTheAnswerGoesBack) {
    constexpr std::int16_t kAccepted = 2;
    TestLobbyWin& lobby = Open(3);
    LobbyManager& manager = *lobby.GetLobbyManager();
    AddRoomPlayer(lobby, 7001, "Fenna", false);
    AddRoomPlayer(lobby, 7002, "Tobias", false);
    AddRoomPlayer(lobby, 7003, "Maren", false);
    // Kept by reference because she is marked as having left later on, between her challenge and
    // the question.
    PlayerItem& ingrid = AddRoomPlayer(lobby, 7004, "Ingrid", false);
    AddRoomPlayer(lobby, 7005, "Jorund", false);
    // Made before any challenge is stored, so it is there for each of the changes of the list that
    // follow.
    LobbyChallengeAsker asker(manager);
    const std::int32_t own = manager.GetOwnId();
    // Four kinds of challenge go into the list before the first question: one already answered by
    // 7003, an open seek of 7002 to the server's id, the user's own to 7005, and one waiting from
    // 7001. Only the last may lead to a question.
    ChallengeItem answered = WaitingChallenge(7003, own);
    answered.SetState(ChallengeItem::kDeclinedState);
    manager.StoreIncomingChallenge(answered);
    manager.StoreIncomingChallenge(WaitingChallenge(7002, ChallengeItem::kServerId));
    manager.AddOwnChallenge(WaitingChallenge(own, 7005));
    manager.StoreIncomingChallenge(WaitingChallenge(7001, own));
    // A second change of the list before the question comes asks nothing more.
    manager.StoreIncomingChallenge(WaitingChallenge(7001, own));
    lobby.Recorder()->sent.clear();
    // Storing the challenges must not open a box by itself. The question waits for the message
    // loop, which leaves time for a challenge to be withdrawn before it.
    EXPECT_TRUE(ui.boxes.empty());
    // The answer has to be ready before the messages are processed, because the box opens and is
    // answered inside that call.
    ui.ScriptAnswers({plat::IDYES});
    feedback.ProcessPendingMessages();
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Challenge: rated 3m + 2s from Fenna. Accept?");
    EXPECT_EQ(ui.boxes[0].type & plat::MB_YESNO, plat::MB_YESNO);
    // The answer keeps 7001 as its challenger, although it is the user who sends it, and carries
    // the accepted state. One pair only: the challenge stored twice is answered once.
    EXPECT_EQ(AnsweredChallenges(lobby),
              (std::vector<std::pair<std::int32_t, std::int16_t>>{{7001, kAccepted}}));

    // No declines; the declined challenge goes, and the challenger's next one is asked again.
    for (int round = 1; round <= 2; ++round) {
        ui.boxes.clear();
        // Stored anew in each round. The second round gets its question only because the declined
        // challenge was removed, so the same challenger counts as new.
        manager.StoreIncomingChallenge(WaitingChallenge(7002, own));
        ui.ScriptAnswers({plat::IDNO});
        feedback.ProcessPendingMessages();
        ASSERT_EQ(ui.boxes.size(), 1u) << "round " << round;
        EXPECT_EQ(ui.boxes[0].text, "Challenge: rated 3m + 2s from Tobias. Accept?");
        EXPECT_EQ(AnsweredChallenges(lobby), (std::vector<std::pair<std::int32_t, std::int16_t>>{
                                                 {7002, ChallengeItem::kDeclinedState}}))
            << "round " << round;
        // No challenge of 7002 may be left after the No, and that includes the open seek stored at
        // the start.
        EXPECT_EQ(manager.GetChallengeList()->FindByChallenger(7002), nullptr) << "round " << round;
    }

    // A Yes that cannot be taken (the challenger left the room meanwhile) leaves the challenge
    // waiting: it is not asked about again when the list changes.
    ui.boxes.clear();
    manager.StoreIncomingChallenge(WaitingChallenge(7004, own));
    // Set after the challenge is stored and before the question comes, so the question is still
    // asked and only the acceptance fails. The bit is added to the state, which leaves her other
    // state bits alone.
    ingrid.state |= PlayerItem::kLeft;
    ui.ScriptAnswers({plat::IDYES});
    feedback.ProcessPendingMessages();
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Challenge: rated 3m + 2s from Ingrid. Accept?");
    EXPECT_TRUE(AnsweredChallenges(lobby).empty());
    ASSERT_NE(manager.GetChallengeList()->FindByChallenger(7004), nullptr);
    // State 0 is the waiting state: the Yes that failed has neither accepted nor declined the
    // challenge, and no message went out.
    EXPECT_EQ(manager.GetChallengeList()->FindByChallenger(7004)->GetState(), 0);

    // A challenge withdrawn before the question comes is not asked about.
    ui.boxes.clear();
    manager.StoreIncomingChallenge(WaitingChallenge(7005, own));
    // A withdrawal comes as the same challenge again, with the same two players and the withdrawn
    // state. Both are stored before the loop runs, so no question may be left when it does.
    ChallengeItem withdrawn = WaitingChallenge(7005, own);
    withdrawn.SetState(ChallengeItem::kWithdrawnState);
    manager.StoreIncomingChallenge(withdrawn);
    feedback.ProcessPendingMessages();
    // Ingrid's challenge is still waiting in the list while 7005's changes it, so the empty list
    // also shows that she is not asked about a second time.
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_TRUE(AnsweredChallenges(lobby).empty());
}

TEST(ThalerPages, TheShopAndTermsPagesFollowTheLanguageOnTheServersSite) {
    struct Case {
        int language;
        const char* shop;
        const char* terms;
    };
    // The addresses are put together from this site, a path chosen by the language and the escaped
    // user name. Languages 0 and 2 share a shop page, 2 and 3 share the terms page without a
    // language in its name. The space in the name becomes %20.
    const SString site("http://chess.example");
    for (const Case& c :
         {Case{0, "http://chess.example/shope/thaler.asp?user=Anna%20Lee",
               "http://chess.example/quarnserver/gameservermsgEnglishThalersTerms.html"},
          Case{1, "http://chess.example/shopd/thaler.asp?user=Anna%20Lee",
               "http://chess.example/quarnserver/gameservermsgDeutschThalersTerms.html"},
          Case{2, "http://chess.example/shope/thaler.asp?user=Anna%20Lee",
               "http://chess.example/quarnserver/gameservermsgThalersTerms.html"},
          Case{3, "http://chess.example/espanola/shop/thaler.asp?user=Anna%20Lee",
               "http://chess.example/quarnserver/gameservermsgThalersTerms.html"}}) {
        EXPECT_EQ(std::string(PaymentsFillUpAccountCmd::GetShopAddress(site, c.language,
                                                                       SString("Anna Lee"))
                                  .GetStr()),
                  c.shop)
            << c.language;
        EXPECT_EQ(std::string(PaymentsTermsCmd::GetTermsAddress(site, c.language).GetStr()),
                  c.terms)
            << c.language;
    }
    // A name cannot change the query; no site, no page.
    EXPECT_EQ(
        std::string(PaymentsFillUpAccountCmd::GetShopAddress(site, 0, SString("a&b=c#")).GetStr()),
        "http://chess.example/shope/thaler.asp?user=a%26b%3Dc%23");
    // An empty site gives an empty address rather than a path without a host.
    EXPECT_EQ(PaymentsFillUpAccountCmd::GetShopAddress(SString(), 0, SString("Anna")), SString());
    EXPECT_EQ(PaymentsTermsCmd::GetTermsAddress(SString(), 0), SString());
}

TEST_F(LobbyFramesTest, FillUpAndTermsOpenTheirPagesOfTheConnectedServer) {
    TestLobbyWin& lobby = Open(3);
    LobbyManager& manager = *lobby.GetLobbyManager();
    manager.SetServerList({{"localhost", 9, 20}});
    // Makes the only entry of the list the current server. The connection is dropped at once, so
    // the pages below have to take their site from the server last chosen, not from an open
    // connection.
    manager.ConnectCurrentServer();
    manager.DropConnection();
    std::vector<std::string> opened;
    // Notes the addresses instead of opening a browser. It answers true, which the commands pass
    // on as their own success.
    ThalerPageCommand::SetDocumentOpener([&](const SString& address) {
        opened.push_back(address.GetStr());
        return true;
    });
    EXPECT_TRUE(Run(40404));
    // Without the Info browser the terms open in the user's web browser.
    ASSERT_EQ(lobby.GetPaneWindow(LobbyPaneKind::InfoBrowser), nullptr);
    EXPECT_TRUE(Run(40422));
    // The expected pages follow whatever language the process has set, with 0 when there are no
    // settings, so the test does not depend on which of the two holds.
    const int language = GetFrameSettings() ? GetFrameSettings()->language : 0;
    EXPECT_EQ(
        opened,
        (std::vector<std::string>{
            PaymentsFillUpAccountCmd::GetShopAddress(SString("http://localhost"), language,
                                                     SString("tester"))
                .GetStr(),
            PaymentsTermsCmd::GetTermsAddress(SString("http://localhost"), language).GetStr()}));
    // Takes the static opener out before the list it writes to goes out of scope.
    ThalerPageCommand::SetDocumentOpener({});
    // A guest cannot fill up an account.
    plat::DestroyWindow(frame->GetHwnd());
    frame = nullptr;
    Open(0);
    EXPECT_FALSE(frame->MakeCommand(40404)->IsEnabled());
}

// The route trace reaches the lobby's world map through the window link: its start clears the
// route, each hop's place the server names extends it.
TEST_F(LobbyFramesTest, ATraceRoutesHopsAreDrawnOnTheWorldMap) {
    TestLobbyWin& lobby = Open(9);
    auto* pane = dynamic_cast<CurrentWorldMapWin*>(lobby.GetPaneWindow(LobbyPaneKind::WorldMap));
    ASSERT_NE(pane, nullptr);
    auto* map = dynamic_cast<MapWindowGDI*>(pane->GetMap());
    ASSERT_NE(map, nullptr);
    LobbyManager& manager = *lobby.GetLobbyManager();
    // Adds a point only for the clearing that follows: without it, an empty route afterwards would
    // prove nothing.
    manager.GetWinLink()->AddRoutePoint(GeoPosition{51.51, -0.13, 0});
    manager.GetWinLink()->ClearRoute();
    EXPECT_TRUE(map->Renderer().trackSets.empty());
    // From here the points come in through the lobby manager, as the server's do, and not straight
    // through the window link.
    manager.DeliverRoutePoint(GeoPosition{52.37, 4.89, 0});
    manager.DeliverRoutePoint(GeoPosition{40.71, -74.01, 0});
    ASSERT_EQ(map->Renderer().trackSets.size(), 2u);
    // Each hop adds a track set, and the second one holds the route so far: its point 0 is the
    // first hop and its point 1 the second, whose latitude is 40.71.
    EXPECT_EQ(map->Renderer().trackSets[1].polygons[0].points[1].latitude, 40.71);
    // The connection arcs go to the map unchanged: one source with one target, split at its
    // middle.
    const std::int32_t counts[] = {1};
    // Each position is two floats, latitude and then longitude, in the same order as the
    // GeoPosition values above.
    const float from[] = {52.37f, 4.89f};
    const float to[] = {40.71f, -74.01f};
    manager.GetWinLink()->TraceRouteOperation(1, counts, from, to);
    // One source with one target is a single connection, and its two halves count as two arcs.
    EXPECT_EQ(map->Renderer().connectionArcs.size(), 2u);
}
