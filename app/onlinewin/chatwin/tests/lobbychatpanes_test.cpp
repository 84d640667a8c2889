// The lobby's chat panes: the "join" rule of event rooms, the colours of incoming lines of other
// users and of the server, the receivers of a line to the room by the own rank, the lobby's
// selection event, and the chat tab pane with its four tabs, its hooks and the filters of both
// chats kept in the online settings (screenshots/lobbychattabs.png,
// screenshots/lobbychattabs-second.png).
#include "app/online/groupitem.h"
#include "app/online/lobbybase/lobbyevent.h"
#include "app/onlinewin/channelwin/chatchannelwin.h"
#include "app/onlinewin/chatwin/chatlist.h"
#include "app/onlinewin/chatwin/chatsettings.h"
#include "app/onlinewin/chatwin/lobbychattabwin.h"
#include "app/onlinewin/chatwin/tests/chattesthelpers.h"
#include "app/panegrid/panes/tabwindow.h"
#include "app/settings/gameserverparams.h"
#include "app/toolkit/lists/linewindow.h"
#include "framework/window/tests/savedpicture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace chattest {
namespace {

using TestLobbyChat = RecordingChat<LobbyChatWin>;

constexpr std::int32_t kDirector = 21;
// Flag bits of the current room, combined with | in the tests. With kRoomLines a member's line to
// the room is sent and reaches every other player in it; without it the line is refused.
constexpr std::uint32_t kRoomLines = 0x2;
constexpr std::uint32_t kEventRoom = 0x2000;

// How many of the sent messages carry the text.
int CountSentText(std::vector<SocketsMessage>& sent, const std::string& text) {
    int count = 0;
    for (SocketsMessage& message : sent) {
        const std::vector<std::uint8_t> bytes = PayloadBytes(message);
        // The bool adds 0 or 1, so a message counts once even if it holds the text twice. The
        // search runs over the raw payload and finds the text at any offset, whatever fields stand
        // around it.
        count += std::search(bytes.begin(), bytes.end(), text.begin(), text.end()) != bytes.end();
    }
    return count;
}

class LobbyChatPaneTest : public ChatTest {
protected:
    // Each call replaces the pane, so a reference from an earlier call is dead afterwards. The new
    // pane is built before the old one is destroyed, so for a moment both exist on the same
    // manager and host.
    TestLobbyChat& MakeLobbyChat() {
        lobbyChat = std::make_unique<TestLobbyChat>(manager.get(), host.get(),
                                                    [this] { return manager.get(); });
        lobbyChat->CreateChildren();
        lobbyChat->SetPosSizePixel(Point(0, 0), Size(500, 400));
        lobbyChat->Show();
        Pump();
        return *lobbyChat;
    }
    // The staff bit is added to the state AddPlayer gave, not assigned over it, so the director
    // still counts as a player in the room.
    void AddDirector() {
        PlayerItem& director = AddPlayer(kDirector, "Direktor", 9);
        director.state |= PlayerItem::kStaffA;
    }
    // Sends by way of the input, as a user would, so a refused line can be found there afterwards.
    // Needs a pane from MakeLobbyChat, as lobbyChat is null until then.
    void SendText(const char* text) {
        lobbyChat->GetInput()->SetText(SString(text));
        lobbyChat->Send();
    }
    void TearDown() override {
        // The pane was given plain pointers to the manager and the host, so it has to go before
        // the base class tears down.
        lobbyChat.reset();
        ChatTest::TearDown();
    }
    std::unique_ptr<TestLobbyChat> lobbyChat;
};

TEST_F(LobbyChatPaneTest, JoinToEverybodyInAnEventRoomWithADirectorAsksForRegistrationOnce) {
    // Both bits are needed: kEventRoom for the rule about "join", kRoomLines so that a line to the
    // room may leave at all.
    manager->GetCurrentRoom().flags = kEventRoom | kRoomLines;
    manager->GetCurrentRoom().roomId = 77;
    AddDirector();
    MakeLobbyChat().SetMode(ChatWin::kModeRoom);
    SendText("JOIN");
    EXPECT_EQ(CountSentText(manager->sent, "Please register me"), 1);
    lobbyChat->SetMode(ChatWin::kModeRoom);
    SendText("join");
    // The sent messages are not cleared between the two lines, so a count still at 1 means the
    // second "join" asked for nothing. The first was written "JOIN", so the case of the letters
    // does not matter.
    EXPECT_EQ(CountSentText(manager->sent, "Please register me"), 1);
}

TEST_F(LobbyChatPaneTest, JoinAsksOnlyThroughTheDirectorInAnEventRoom) {
    struct Case {
        const char* name;
        std::uint32_t roomFlags;
        const char* text;
        std::vector<std::int32_t> receivers;
        int requests;
    };
    // Only the second case meets all conditions: an event room, the exact word and the director
    // among the receivers. The others each break one of them; "joins" shows that the word has to
    // match as a whole, not as a prefix.
    const std::vector<Case> cases = {
        {"receivers without the director", kEventRoom, "join", {kAnna}, 0},
        {"receivers with the director", kEventRoom, "join", {kAnna, kDirector}, 1},
        {"another word", kEventRoom, "joins", {kDirector}, 0},
        {"a room without events", 0, "join", {kDirector}, 0},
    };
    AddDirector();
    manager->GetCurrentRoom().roomId = 77;
    for (const Case& one : cases) {
        // Each case starts with no sent messages and with the registration rooms set back to zero,
        // so a request made in one case neither counts in the next nor holds its request back.
        manager->sent.clear();
        manager->SetRegistrationRooms(0, 0, 0);
        manager->GetCurrentRoom().flags = one.roomFlags;
        MakeLobbyChat().SetRecipients(one.receivers);
        SendText(one.text);
        EXPECT_EQ(CountSentText(manager->sent, "Please register me"), one.requests) << one.name;
    }
}

TEST_F(LobbyChatPaneTest, IncomingColoursOfOtherUsersAreLimitedAndTheServersKept) {
    struct Case {
        const char* name;
        std::int32_t sender;
        std::uint32_t flags;
        std::int16_t colour;
        std::int16_t shown;
    };
    // Colour 3 from another user is shown as 10, while 8 and 15 pass unchanged. The same 3 stays
    // when the sender is 1, the server, or when the line carries a styled kind such as
    // kKindRemark, so both sender and flags decide.
    const std::vector<Case> cases = {
        {"another user's colour 3", kAnna, 0, 3, 10},
        {"another user's colour 8", kAnna, 0, 8, 8},
        {"another user's plain colour", kAnna, 0, 15, 15},
        {"the server's colour 3", 1, 0, 3, 3},
        {"a styled kind keeps colour 3", kAnna, RZStreamData::kKindRemark, 3, 3},
    };
    for (const Case& one : cases) {
        ClientChatData line = LineFrom(one.sender, "Anna", "hello");
        line.flags |= one.flags;
        line.colour = one.colour;
        MakeLobbyChat().StyleIncoming(line);
        EXPECT_EQ(line.colour, one.shown) << one.name;
    }
}

TEST_F(LobbyChatPaneTest, ALineToTheRoomReachesTheRanksNearTheOwnOutsideARoomOfRoomLines) {
    manager->GetCurrentRoom().flags = 0;
    // The id carries the rank, 100 + rank, so the ranks reached can be read back from the
    // recipients. The fixture's own players have ids below 100 and are filtered out below.
    for (std::int16_t rank = 0; rank <= 10; ++rank)
        AddPlayer(100 + rank, ("Rank" + std::to_string(rank)).c_str(), rank);
    TestLobbyChat& pane = MakeLobbyChat();
    pane.FillRoomPlayers();
    std::vector<std::int32_t> reached = pane.GetRecipients();
    std::vector<std::int32_t> ranks;
    for (const std::int32_t id : reached)
        if (id >= 100)
            ranks.push_back(id - 100);
    std::sort(ranks.begin(), ranks.end());
    // Ranks 5 to 9 are left out, yet 10 is reached, so the rule is not one unbroken range. The
    // ranks are sorted first because the order of the recipients is not part of the rule.
    EXPECT_EQ(ranks, (std::vector<std::int32_t>{0, 1, 2, 3, 4, 10}));

    manager->GetCurrentRoom().flags = kRoomLines;
    pane.FillRoomPlayers();
    // Anna, Boris and Carla are 3, the ranks 0 to 10 are 11, so 14 recipients. The user himself is
    // not among them.
    EXPECT_EQ(pane.GetRecipients().size(), 3u + 11u) << "every other player of the room";
}

TEST_F(LobbyChatPaneTest, APlayerWhoLeftTheRoomIsNoRecipientOfALineToTheRoom) {
    manager->GetCurrentRoom().flags = kRoomLines;
    // Assigns the whole state, leaving only bit 0x1. The room takes room lines, so rank plays no
    // part and only this state can keep Carla out.
    manager->FindPlayer(kCarla)->state = 1;
    TestLobbyChat& pane = MakeLobbyChat();
    pane.FillRoomPlayers();
    std::vector<std::int32_t> reached = pane.GetRecipients();
    std::sort(reached.begin(), reached.end());
    EXPECT_EQ(reached, (std::vector<std::int32_t>{kAnna, kBoris}));
}

// A line to the room leaves only where the user may write to the room: a member in a room that
// takes room lines, not in one that takes none; refused, the text stays in the input.
TEST_F(LobbyChatPaneTest, ALineToTheRoomLeavesOnlyWhereTheRoomTakesTheUsersLines) {
    // The braced list needs one common type, hence 0u beside the unsigned flag. With 0 nothing is
    // sent and the text stays in the input; with kRoomLines one message is sent and the input is
    // empty.
    for (const std::uint32_t flags : {0u, kRoomLines}) {
        manager->sent.clear();
        manager->GetCurrentRoom().flags = flags;
        MakeLobbyChat().SetMode(ChatWin::kModeRoom);
        SendText("hello everybody");
        EXPECT_EQ(CountSentText(manager->sent, "hello everybody"), flags != 0 ? 1 : 0) << flags;
        EXPECT_EQ(std::string(lobbyChat->GetInput()->GetText().GetStr()),
                  flags != 0 ? "" : "hello everybody")
            << flags;
    }
}

// The channel list takes the chat's place and back; back in the chat, the input has the focus.
TEST_F(LobbyChatPaneTest, BackFromTheChannelsTheInputHasTheFocus) {
    TestLobbyChat& pane = MakeLobbyChat();
    ASSERT_NE(pane.GetChannelsButton(), nullptr);
    // Puts the focus on the button first, so that finding it in the input at the end proves that
    // ShowChannels(false) moved it there.
    pane.GetChannelsButton()->GrabFocus();
    pane.ShowChannels(true);
    EXPECT_TRUE(pane.IsShowingChannels());
    EXPECT_NE(plat::GetFocus(), pane.GetInput()->GetHWND());
    pane.ShowChannels(false);
    EXPECT_FALSE(pane.IsShowingChannels());
    EXPECT_EQ(plat::GetFocus(), pane.GetInput()->GetHWND());
}

// The lobby's word that players were selected turns the chat to players, when it comes from
// another window of its own lobby; its own word and another lobby's leave it at the room.
TEST_F(LobbyChatPaneTest, ASelectionInItsOwnLobbyElsewhereTurnsTheChatToPlayers) {
    manager->GetCurrentRoom().flags = kRoomLines;
    TestLobbyChat& pane = MakeLobbyChat();
    // Serves only as the address of a different lobby; the event carries its lobby as a plain
    // pointer.
    RecordingManager other(LogonIdentity("other"), nullptr);
    struct Case {
        const char* name;
        void* lobby;
        void* sender;
        int mode;
    };
    // The sender is a void pointer, which loses its type, so the cast first picks the address of
    // the pane's LobbyChatWin part. The last case shows that an event naming no lobby counts as
    // one of the chat's own lobby.
    const std::vector<Case> cases = {
        {"another lobby's", &other, nullptr, ChatWin::kModeRoom},
        {"the chat's own", manager.get(), static_cast<LobbyChatWin*>(&pane), ChatWin::kModeRoom},
        {"its own lobby's", manager.get(), nullptr, ChatWin::kModePlayers},
        {"a lobby not named", nullptr, nullptr, ChatWin::kModePlayers},
    };
    for (const Case& one : cases) {
        // Back to the room before each case, since a case that turned the chat to players would
        // otherwise decide the next one's result.
        pane.SetMode(ChatWin::kModeRoom);
        ASSERT_EQ(pane.GetMode(), ChatWin::kModeRoom);
        LobbyEvent selected(LobbyChatWin::kEventPlayerSelected, one.lobby, kOwnId);
        selected.sender = one.sender;
        pane.OnAppEvent(selected);
        EXPECT_EQ(pane.GetMode(), one.mode) << one.name;
    }
}

// A recipient whose record the lobby manager reports unreachable leaves the lobby chat's
// recipients; a reachable one's change, and the bus's word of a changed player, keep them.
TEST_F(LobbyChatPaneTest, ARecipientTheManagerReportsUnreachableLeavesTheRecipients) {
    MakeLobbyChat().SetRecipients({kAnna, kBoris});
    PlayerItem& anna = *manager->FindPlayer(kAnna);
    manager->TellPlayerRefreshed(anna);
    EXPECT_EQ(lobbyChat->GetRecipients(), (std::vector<std::int32_t>{kAnna, kBoris}))
        << "still reachable";
    // From here on Anna is unreachable, but the pane has not been told by the manager. The bus
    // event that follows must leave her in; only TellPlayerRefreshed takes her out.
    anna.state |= 0x1;
    LobbyEvent onTheBus(ChessChatWin::kEventPlayerChanged, &anna, kOwnId);
    BroadcastAppEvent(onTheBus);
    EXPECT_EQ(lobbyChat->GetRecipients(), (std::vector<std::int32_t>{kAnna, kBoris}))
        << "the bus's word";
    manager->TellPlayerRefreshed(anna);
    EXPECT_EQ(lobbyChat->GetRecipients(), std::vector<std::int32_t>{kBoris});
    // With the pane gone, the manager reports once more. Nothing is compared: the call must simply
    // not reach the destroyed pane, which therefore has to stop listening to the manager when it
    // is destroyed.
    lobbyChat.reset();
    manager->TellPlayerRefreshed(anna);
}

TEST_F(LobbyChatPaneTest, TheStaffStateWritesInTheStaffColour) {
    TestLobbyChat& pane = MakeLobbyChat();
    ClientChatData line(SString("hi"), kOwnId, kAnna);
    pane.StyleOutgoing(line);
    EXPECT_EQ(line.colour, ChessChatWin::kSentColour);
    // The same line is styled again by the same pane, so StyleOutgoing has to read the user's
    // state at each call and replace the colour set before.
    manager->GetLocalPlayer()->state |= 0x8000;
    pane.StyleOutgoing(line);
    EXPECT_EQ(line.colour, LobbyChatWin::kStaffColour);
    EXPECT_EQ(line.weight, RZChatStreamData::kNormalWeight);
}

class ChatTabsTest : public ChatTest {
protected:
    void SetUp() override {
        ChatTest::SetUp();
        // Bound before MakeTabs, so that the chats find their filters in params when they are
        // created.
        BindChatSettings(&params);
    }
    void TearDown() override {
        // The order matters: destroying the tabs stores the filters in the bound settings, so
        // these are unbound only afterwards. The fetcher is static and may hold a reference to a
        // local variable of the test, so it must not outlast the test.
        tabs.reset();
        BindChatSettings(nullptr);
        LobbyChatTabWin::SetMailFetcher(nullptr);
        ChatTest::TearDown();
    }
    LobbyChatTabWin& MakeTabs() {
        tabs = std::make_unique<LobbyChatTabWin>(host.get(), [this] { return manager.get(); });
        tabs->SetPosSizePixel(Point(0, 0), Size(500, 400));
        tabs->Show();
        Pump();
        return *tabs;
    }
    GameServerParams params;
    std::unique_ptr<LobbyChatTabWin> tabs;
};

TEST_F(ChatTabsTest, FourTabsWithTheChatFirstAndTheSecondChatOutsideTheStrip) {
    LobbyChatTabWin& pane = MakeTabs();
    TabWindow& strip = *pane.GetTabWindow();
    // Stops the test on another number of tabs, as the checks below ask for tabs by index.
    ASSERT_EQ(strip.GetTabCount(), 4);
    EXPECT_EQ(strip.GetCurSel(), LobbyChatTabWin::kChatTab);
    EXPECT_EQ(strip.GetTabWindow(0), &pane.GetFirstChat());
    EXPECT_EQ(strip.GetTabWindow(1), &pane.GetChannels());
    for (int tab = 0; tab < strip.GetTabCount(); ++tab)
        EXPECT_NE(strip.GetTabWindow(tab), &pane.GetSecondChat());
    EXPECT_TRUE(pane.IsChatShown());
    EXPECT_TRUE(pane.GetSecondChat().IsSecondChat());
    strip.SetCurSel(LobbyChatTabWin::kMailTab);
    EXPECT_FALSE(pane.IsChatShown());
}

TEST_F(ChatTabsTest, TheMailIsFetchedTheFirstTimeItsTabShows) {
    int fetched = 0;
    // Set before the tabs are made, and counts its calls. The tab is shown, left and shown again,
    // and the count stays at 1.
    LobbyChatTabWin::SetMailFetcher([&](LobbyManager&) { ++fetched; });
    LobbyChatTabWin& pane = MakeTabs();
    TabWindow& strip = *pane.GetTabWindow();
    strip.SetCurSel(LobbyChatTabWin::kMailTab);
    strip.SetCurSel(LobbyChatTabWin::kChatTab);
    strip.SetCurSel(LobbyChatTabWin::kMailTab);
    EXPECT_EQ(fetched, 1);
}

TEST_F(ChatTabsTest, WithoutAFetcherTheMailTabShowsAndFetchesNothing) {
    // No fetcher is set here, and TearDown clears the one another test has set, so the order of
    // the tests does not matter.
    LobbyChatTabWin& pane = MakeTabs();
    TabWindow& strip = *pane.GetTabWindow();
    strip.SetCurSel(LobbyChatTabWin::kMailTab);
    EXPECT_EQ(strip.GetCurSel(), LobbyChatTabWin::kMailTab);
    EXPECT_FALSE(pane.IsChatShown());
}

// A user who has chosen nobody yet writes to the room once he may write to it; while he may
// not, the chat stays with the players and offers no room.
TEST_F(ChatTabsTest, TheRoomBecomesTheRecipientOnlyWhereTheUserMayWriteToIt) {
    LobbyChatTabWin& pane = MakeTabs();
    LobbyChatWin& chat = pane.GetFirstChat();
    ASSERT_EQ(chat.GetMode(), ChatWin::kModePlayers);
    ASSERT_TRUE(chat.GetRecipients().empty());
    // The refusal comes first, with no room entry offered, so the entry and the mode found after
    // the second call come from the permission alone.
    pane.SetBroadcastAllowed(false);
    EXPECT_EQ(chat.GetMode(), ChatWin::kModePlayers);
    EXPECT_FALSE(chat.GetChooser()->GetDropList().HasKind(ReceiversItem::kRoom));
    pane.SetBroadcastAllowed(true);
    EXPECT_EQ(chat.GetMode(), ChatWin::kModeRoom);
    ASSERT_NE(chat.GetChooser()->GetDropList().GetSelectedItem(), nullptr);
    EXPECT_EQ(chat.GetChooser()->GetDropList().GetSelectedItem()->kind, ReceiversItem::kRoom);
}

// A chat that writes to the observers keeps them when the room opens to the user.
TEST_F(ChatTabsTest, AChatToTheObserversKeepsThemWhenTheRoomOpens) {
    LobbyChatTabWin& pane = MakeTabs();
    LobbyChatWin& chat = pane.GetFirstChat();
    chat.SetMode(ChatWin::kModeObservers);
    // The recipients are empty here too, as for a user who has chosen nobody. An empty list alone
    // must therefore not turn the chat to the room; the mode has to be players as well.
    ASSERT_TRUE(chat.GetRecipients().empty());
    pane.SetBroadcastAllowed(true);
    EXPECT_EQ(chat.GetMode(), ChatWin::kModeObservers);
}

// Chosen players stay the recipients when the room opens to the user.
TEST_F(ChatTabsTest, ChosenPlayersStayTheRecipientsWhenTheRoomOpens) {
    LobbyChatTabWin& pane = MakeTabs();
    LobbyChatWin& chat = pane.GetFirstChat();
    chat.SetRecipients({kAnna});
    pane.SetBroadcastAllowed(true);
    EXPECT_EQ(chat.GetMode(), ChatWin::kModePlayers);
    EXPECT_EQ(chat.GetRecipients(), std::vector<std::int32_t>{kAnna});
}

TEST_F(ChatTabsTest, TheChatsTakeTheirFiltersAndAChangedSecondFilterIsStoredUnseen) {
    // The two chats start with different values, so a mix-up of their settings would show in the
    // checks below.
    params.chat1 = {true, false, true, false};
    params.chat2 = {false, true, true, false};
    LobbyChatTabWin& pane = MakeTabs();
    EXPECT_FALSE(pane.GetFirstChat().privateFilter);
    EXPECT_TRUE(pane.GetFirstChat().friendsFilter);
    EXPECT_FALSE(pane.GetSecondChat().publicFilter);
    pane.GetSecondChat().publicFilter = true;
    pane.GetSecondChat().channelsFilter = true;
    // Destroying the pane is what stores the filters; pane is a dead reference from here on. chat2
    // began as {false, true, true, false}, and the public and channels filters fill its two false
    // places, so all four are true, though the second chat was never shown.
    tabs.reset();
    EXPECT_EQ(params.chat2, (std::array<bool, 4>{true, true, true, true}));
    EXPECT_EQ(params.chat1, (std::array<bool, 4>{true, false, true, false}));
}

// The rows of a chat list's body that show ink: a row holds ink when a pixel of its band
// differs from the empty body's colour below the last row.
std::vector<bool> InkedRows(ChatWin& chat, const char* name, int rows) {
    LineWindow& body = *chat.GetList()->GetBody();
    const SavedPicture picture(body.GetHWND(), name);
    const int height = chat.GetList()->GetLineHeight();
    // Sampled two pixels in from the lower right corner, so the rows must leave that spot free; a
    // list filled to the bottom would give a wrong colour for empty.
    const plat::COLORREF empty = picture.At(picture.Width() - 2, picture.Height() - 2);
    std::vector<bool> inked;
    // Row r covers the pixels from r * height up to (r + 1) * height: with a height of 16, row 1
    // is 16 to 32.
    for (int row = 0; row < rows; ++row)
        inked.push_back(picture.Ink(empty, 0, row * height, picture.Width(), (row + 1) * height) >
                        0);
    return inked;
}

TEST_F(ChatTabsTest, ScreenshotsShowEachChatsLinesAndNoMore) {
    LobbyChatTabWin& pane = MakeTabs();
    pane.AddLineToBoth(SString("Welcome to the main hall"), RZChatStreamData::kNormalWeight, 10);
    pane.GetFirstChat().AddChatLine(LineFrom(kAnna, "Anna", "Anyone for a blitz game?"));
    Pump();
    SaveScreenshot(pane, "lobbychattabs.png");
    // More rows are asked for than there are lines, so a line too many would show as ink in row 2
    // or 3.
    EXPECT_EQ(InkedRows(pane.GetFirstChat(), "lobbychattabs-first-rows.png", 4),
              (std::vector<bool>{true, true, false, false}))
        << "the first chat shows the welcome and Anna's line";
    // The second chat is not a tab of the strip, so it has to be given a size and shown by itself
    // before its picture can be taken.
    pane.GetSecondChat().SetPosSizePixel(Point(0, 0), Size(500, 400));
    pane.GetSecondChat().Show();
    Pump();
    SaveScreenshot(pane.GetSecondChat(), "lobbychattabs-second.png");
    EXPECT_EQ(InkedRows(pane.GetSecondChat(), "lobbychattabs-second-rows.png", 3),
              (std::vector<bool>{true, false, false}))
        << "the second chat shows only the welcome";
}

} // namespace
} // namespace chattest
