// The chat window bound to the lobby: the minimum rank for private lines, unknown writers, the
// guest's recipient limit, channel choice through the channel kernel's inquiry (which joins the
// channel chosen), the own name in channel lines, the chat lines of lobby event 17, evaluating
// the partner and asking the server about a row's writer.
#include "app/online/chat/chatassistant.h"
#include "app/online/chat/chatchannelkernel.h"
#include "app/online/connection/logonclientconnection.h"
#include "app/online/lobby/playerdialogs.h"
#include "app/onlinewin/chatwin/tests/chattesthelpers.h"

#include <set>
#include <vector>

namespace chattest {
namespace {

// Counts what the channels tell a channel pane: changes, and choices made on a channel pane.
class ChannelPane : public ChatChannelListener {
public:
    void OnChannelsChanged() override { ++changes; }
    void OnChannelChosen(const ClientChannelItem&) override { ++choices; }
    void OnChannelsGone() override {}
    int changes = 0;
    int choices = 0;
};

// Keeps the last answered room line's writer and the players shown.
class ChoiceListener : public AppEventBusDevice {
public:
    void OnAppEvent(AppEvent& appEvent) override {
        auto* event = dynamic_cast<LobbyEvent*>(&appEvent);
        if (event && event->lobbyKind == ChessChatWin::kEventRoomLineAnswered)
            roomWriter = static_cast<std::int32_t>(event->secondValue);
        if (event && event->lobbyKind == ChessChatWin::kEventShowPlayer)
            shown.push_back(static_cast<std::int32_t>(event->secondValue));
    }
    std::int32_t roomWriter = 0;
    // The players the chat asked the player list to show.
    std::vector<std::int32_t> shown;
};

struct RankCase {
    const char* name;
    std::uint32_t kind;
    std::int32_t writer;
    bool shown;
};

class MinimumRank : public ChatTest, public ::testing::WithParamInterface<RankCase> {};

TEST_P(MinimumRank, HidesLowRanksPrivatelyOnly) {
    TestChatWin& win = MakeChat();
    win.SetMinRank(3);
    ClientChatData line = LineFrom(GetParam().writer, "Writer", "a line", GetParam().kind);
    if (GetParam().kind == 0x10000)
        line.recipients.Append(kOwnId);
    EXPECT_EQ(win.GetList()->AddLine(line), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Lines, MinimumRank,
                         ::testing::Values(RankCase{"PrivateFromRankTwo", 0, kAnna, false},
                                           RankCase{"ToAListFromRankTwo", 0x10000, kAnna, true},
                                           RankCase{"ChannelFromRankTwo", 0x8000, kAnna, true},
                                           RankCase{"PrivateFromRankFour", 0, kBoris, true},
                                           RankCase{"PrivateFromAnUnknownWriter", 0, 77, false}),
                         [](const auto& info) { return info.param.name; });

TEST_F(ChatTest, AGuestKeepsTwoOfThreeRecipients) {
    SetRank(*manager->GetLocalPlayer(), 0);
    TestChatWin& win = MakeChat();
    win.SetRecipients({kAnna, kBoris, kCarla});
    win.ValidateRecipients();
    EXPECT_EQ(win.GetRecipients(), (std::vector<std::int32_t>{kAnna, kBoris}));
    // A member of rank 3 may write to all three.
    SetRank(*manager->GetLocalPlayer(), 3);
    win.SetRecipients({kAnna, kBoris, kCarla});
    win.ValidateRecipients();
    EXPECT_EQ(win.GetRecipients().size(), 3u);
}

TEST_F(ChatTest, ChoosingAChannelAsksTheChannelKernelWhichJoinsIt) {
    // The kernel knows the user by the connection's id, which the own player carries once
    // logged on.
    manager->GetLocalPlayer()->userId = manager->GetOwnId();
    ChatChannelKernel& channels = manager->GetChatAssistant()->OpenChannels();
    auto openings = std::make_unique<ClientChannelItem>();
    openings->name = SString("Openings");
    openings->channelId = 52;
    channels.GetList().Append(std::move(openings));
    ChannelPane pane;
    channels.AddListener(pane);
    TestChatWin& win = MakeChat();
    win.SetRecipients({kAnna});
    EXPECT_EQ(win.SelectChannelByName(SString("Nowhere")), nullptr);
    EXPECT_EQ(win.GetMode(), ChatWin::kModePlayers);
    EXPECT_EQ(win.GetRecipients(), std::vector<std::int32_t>{kAnna});
    EXPECT_EQ(pane.changes, 0);
    EXPECT_TRUE(win.sent.empty());

    ASSERT_NE(win.SelectChannelByName(SString("Openings")), nullptr);
    EXPECT_EQ(win.GetMode(), ChatWin::kModeChannel);
    EXPECT_EQ(win.GetChannelId(), 52);
    EXPECT_EQ(pane.changes, 1) << "the channel panes show the change";
    EXPECT_EQ(pane.choices, 0) << "a chat window's choice, which the others need not follow";
    EXPECT_EQ(channels.GetList().FindById(52)->state, ChannelItem::kTalking);
    ASSERT_EQ(win.sent.size(), 1u);
    EXPECT_EQ(win.sent.front().type, ChatChannelKernel::kJoin);

    Type("which opening?");
    win.Send();
    ASSERT_EQ(win.sent.size(), 2u);
    SocketsMessage& message = win.sent.back();
    EXPECT_EQ(message.type, 900);
    ClientChatData sent(message.GetReadStream(), message.userId, message.value);
    EXPECT_EQ(std::string(sent.senderName.GetStr()), "tester") << "the own name";
    EXPECT_EQ(sent.flags & RZStreamData::kKindGroup, 0x8000u);
    EXPECT_EQ(sent.contextId, 52);
    EXPECT_EQ(win.GetList()->GetRowText(win.GetList()->GetLineCount() - 1),
              SString("->Openings: which opening?"));
    channels.RemoveListener(pane);
}

// The channels open once the lobby has logged on: its word of the log-on makes the chat open
// and follow them, so a channel chosen afterwards reaches the chat.
TEST_F(ChatTest, OnceItsLobbyHasLoggedOnTheChatFollowsTheChannels) {
    TestChatWin& win = MakeChat();
    ChatAssistant& assistant = *manager->GetChatAssistant();
    ASSERT_EQ(assistant.GetChannels(), nullptr) << "no channels before the log-on";
    LogonAnswer answer;
    answer.ownUserId = manager->GetOwnId();
    manager->OnLogonAccepted(answer);
    LobbyEvent loggedOn(LobbyEvent::kLoggedOn, kOwnId);
    win.OnAppEvent(loggedOn);
    ChatChannelKernel* channels = assistant.GetChannels();
    ASSERT_NE(channels, nullptr);
    auto openings = std::make_unique<ClientChannelItem>();
    openings->name = SString("Openings");
    openings->channelId = 52;
    channels->GetList().Append(std::move(openings));
    win.SetRecipients({kAnna});
    channels->TalkIn(52);
    EXPECT_EQ(win.GetMode(), ChatWin::kModeChannel);
    EXPECT_EQ(win.GetChannelId(), 52);
}

// A channel chosen on a channel pane is followed by the chat windows of its lobby; the bus's old
// word of a choice and another lobby's choice are not.
TEST_F(ChatTest, TheChatFollowsTheChannelChosenOnAChannelPaneOfItsLobby) {
    manager->GetLocalPlayer()->userId = manager->GetOwnId();
    ChatChannelKernel& channels = manager->GetChatAssistant()->OpenChannels();
    for (const std::int32_t id : {52, 53}) {
        auto channel = std::make_unique<ClientChannelItem>();
        channel->name = SString("Channel ") + SString(static_cast<int>(id));
        channel->channelId = id;
        channels.GetList().Append(std::move(channel));
    }
    TestChatWin& win = MakeChat();
    win.SetRecipients({kAnna});
    LobbyEvent onTheBus(32, channels.GetList().FindById(53), kOwnId);
    BroadcastAppEvent(onTheBus);
    EXPECT_EQ(win.GetMode(), ChatWin::kModePlayers) << "the bus's word";
    RecordingManager other(LogonIdentity("other"), nullptr);
    ChatChannelKernel& otherChannels = other.GetChatAssistant()->OpenChannels();
    otherChannels.GetList().Append(
        std::make_unique<ClientChannelItem>(*channels.GetList().FindById(53)));
    otherChannels.TalkIn(53);
    EXPECT_EQ(win.GetMode(), ChatWin::kModePlayers) << "another lobby's";

    channels.TalkIn(52);
    EXPECT_EQ(win.GetMode(), ChatWin::kModeChannel);
    EXPECT_EQ(win.GetChannelId(), 52);
    EXPECT_EQ(channels.GetList().FindById(52)->state, ChannelItem::kTalking);
    EXPECT_EQ(std::string(win.GetChooser()->GetDropList().GetSelectedItem()->text.GetStr()),
              "Channel 52");
}

TEST_F(ChatTest, AnsweringARoomLineChoosesTheRoomWhereTheRoomTakesThem) {
    ChoiceListener listener;
    TestChatWin& win = MakeChat();
    win.AddRoomEntry();
    win.AddChatLine(LineFrom(kAnna, "Anna", "who plays?", 0x2000));
    ChatList& list = *win.GetList();
    list.SetCursorRow(0);
    list.OnDoubleClick();
    EXPECT_EQ(win.GetMode(), ChatWin::kModePlayers) << "the room takes no room lines";
    EXPECT_EQ(listener.roomWriter, 0);
    manager->GetCurrentRoom().flags |= 0x2;
    list.OnDoubleClick();
    EXPECT_EQ(win.GetMode(), ChatWin::kModeRoom);
    EXPECT_EQ(listener.roomWriter, kAnna);
    EXPECT_EQ(win.GetChooser()->GetDropList().GetSelectedItem()->kind, ReceiversItem::kRoom);
}

// Answering a line shows its writer in the player list where the answer goes to him: a private
// line's writer, not a channel's or a room's, whose answers go to the channel or the room.
TEST_F(ChatTest, AnsweringShowsTheWriterOfAPrivateLineOnly) {
    ChoiceListener listener;
    TestChatWin& win = MakeChat();
    win.AddRoomEntry();
    manager->GetCurrentRoom().flags |= 0x2;
    ClientChatData channel = LineFrom(kBoris, "Boris", "to the channel", 0x8000);
    channel.prefixTextA = SString("Openings");
    win.AddChatLine(channel);
    win.AddChatLine(LineFrom(kCarla, "Carla", "to the room", 0x2000));
    win.AddChatLine(LineFrom(kAnna, "Anna", "just to you"));
    ChatList& list = *win.GetList();
    ASSERT_EQ(list.GetLineCount(), 3);
    for (const int row : {0, 1}) {
        list.SetCursorRow(row);
        list.OnDoubleClick();
        EXPECT_EQ(listener.shown, std::vector<std::int32_t>{}) << "row " << row;
    }
    list.SetCursorRow(2);
    list.OnDoubleClick();
    ASSERT_FALSE(listener.shown.empty());
    EXPECT_EQ(std::set<std::int32_t>(listener.shown.begin(), listener.shown.end()),
              std::set<std::int32_t>{kAnna});
}

TEST_F(ChatTest, ChatLinesOfTheLobbyReachThePaneWhenAddressedToTheUser) {
    TestChatWin& win = MakeChat();
    ClientChatData mine = LineFrom(kAnna, "Anna", "to you");
    ClientChatData other = LineFrom(kAnna, "Anna", "to someone else");
    other.addresseeId = kBoris;
    manager->GetChatAssistant()->Publish(mine);
    manager->GetChatAssistant()->Publish(other);
    ASSERT_EQ(win.GetList()->GetLineCount(), 1);
    EXPECT_EQ(win.GetList()->GetRowText(0), SString("Anna: to you"));
}

// The pane listens to its manager's chat assistant from its making: a line published there
// reaches it with its text and kind; a pane gone has left the assistant, and one whose manager
// went first leaves nothing behind.
TEST_F(ChatTest, ThePaneHearsItsAssistantsLinesWithTextAndKindUntilEitherGoes) {
    TestChatWin& win = MakeChat();
    ClientChatData line = LineFrom(kAnna, "Anna", "in the channel", ChatAssistant::kChannelLine);
    manager->GetChatAssistant()->Publish(line);
    ASSERT_EQ(win.GetList()->GetLineCount(), 1);
    const ClientChatData* shown = win.GetList()->GetRowLine(0);
    ASSERT_NE(shown, nullptr);
    EXPECT_STREQ(shown->text.GetStr(), "in the channel");
    EXPECT_EQ(shown->flags & ChatAssistant::kChannelLine, ChatAssistant::kChannelLine);
    EXPECT_EQ(shown->senderId, kAnna);

    RecordingManager otherLobby(LogonIdentity("tester"), nullptr);
    otherLobby.GetLocalPlayer()->userId = kOwnId;
    auto boris = std::make_unique<PlayerItem>(kBoris, SString("Boris"));
    SetRank(*boris, 4);
    otherLobby.GetPlayerList()->Append(std::move(boris));
    TestChatWin elsewhere(&otherLobby, host.get(), SString("Other"), true);
    elsewhere.CreateChildren();
    elsewhere.SetPosSizePixel(Point(0, 0), Size(500, 400));
    ClientChatData notHers = LineFrom(kBoris, "Boris", "another lobby's line");
    otherLobby.GetChatAssistant()->Publish(notHers);
    EXPECT_EQ(win.GetList()->GetLineCount(), 1) << "only its own manager's lines";
    EXPECT_EQ(elsewhere.GetList()->GetLineCount(), 1);

    // A second pane of the same lobby keeps hearing once the first is gone.
    TestChatWin sibling(manager.get(), host.get(), SString("Sibling"), true);
    sibling.CreateChildren();
    sibling.SetPosSizePixel(Point(0, 0), Size(500, 400));
    chat.reset();
    const int rows = sibling.GetList()->GetLineCount();
    ClientChatData after = LineFrom(kAnna, "Anna", "only the sibling hears this");
    manager->GetChatAssistant()->Publish(after);
    ASSERT_EQ(sibling.GetList()->GetLineCount(), rows + 1);
    const ClientChatData* heard = sibling.GetList()->GetRowLine(rows);
    ASSERT_NE(heard, nullptr);
    EXPECT_STREQ(heard->text.GetStr(), "only the sibling hears this");

    auto lobby = std::make_unique<RecordingManager>(LogonIdentity("tester"), nullptr);
    auto outlived = std::make_unique<TestChatWin>(lobby.get(), host.get(), SString("Late"), true);
    outlived->CreateChildren();
    lobby.reset();
    outlived.reset();
}

// The evaluation votes (routed 1000, sub-type 402) the pane had the manager send.
int CountVotes(const std::vector<SocketsMessage>& sent) {
    int votes = 0;
    for (const SocketsMessage& message : sent)
        votes += message.type == 1000 && message.subType == 402 ? 1 : 0;
    return votes;
}

// The names the player queries (type 200) asked for, in order.
std::vector<std::string> QueriedNames(std::vector<SocketsMessage>& sent) {
    std::vector<std::string> names;
    for (SocketsMessage& message : sent)
        if (message.type == Wire(MessageType::PlayerQuery)) {
            const std::vector<std::uint8_t> bytes = PayloadBytes(message);
            names.emplace_back(bytes.begin() + 4, bytes.end());
        }
    return names;
}

class ChatEvaluation : public ChatTest {
protected:
    void TearDown() override {
        CPlayerEvalDia::SetRunner(nullptr);
        ChatTest::TearDown();
    }
    // Runs the list's command on a line of Anna's, selected.
    void RunOnAnnasLine(unsigned command) {
        ChatList& list = *chat->GetList();
        list.SetCursorRow(0);
        list.OnCommand(command);
    }
    // Whether the menu on Anna's line offers both evaluation items (they go together).
    bool MenuOffersEvaluation() {
        ChatList& list = *chat->GetList();
        list.SetCursorRow(0);
        const std::unique_ptr<RZPopupMenu> menu = list.BuildMenu();
        plat::UINT evaluate = 0;
        plat::UINT preset = 0;
        EXPECT_TRUE(FindItem(*menu, ChatList::kCmdEvaluate, evaluate));
        EXPECT_TRUE(FindItem(*menu, ChatList::kCmdPresetEvaluation, preset));
        EXPECT_EQ(evaluate & plat::MF_GRAYED, preset & plat::MF_GRAYED);
        return (evaluate & plat::MF_GRAYED) == 0;
    }
};

TEST_F(ChatEvaluation, ThePartnerIsEvaluatedOnlyWhileTheLobbyAllowsIt) {
    std::vector<std::string> dialogs;
    CPlayerEvalDia::SetRunner([&dialogs](CPlayerEvalDia& dialog) {
        dialogs.emplace_back(dialog.vote.name.GetStr());
        dialog.vote.marks[0] = 1;
        return true;
    });
    TestChatWin& win = MakeChat();
    win.AddChatLine(LineFrom(kAnna, "Anna", "good game"));
    AccountLimits& limits = manager->GetAccountLimits();

    // No evaluation allowance: both items stay greyed and do nothing, even with the session
    // features the preset vote needs.
    limits.Set(0, 0);
    limits.Set(1, 2);
    EXPECT_FALSE(MenuOffersEvaluation());
    RunOnAnnasLine(ChatList::kCmdEvaluate);
    RunOnAnnasLine(ChatList::kCmdPresetEvaluation);
    EXPECT_TRUE(dialogs.empty());
    EXPECT_EQ(CountVotes(win.sent), 0);

    // One evaluation left: the dialog runs for the partner and its vote goes out; the preset
    // vote goes out without a dialog, value 1, from the own id.
    limits.Set(0, 1);
    EXPECT_TRUE(MenuOffersEvaluation());
    RunOnAnnasLine(ChatList::kCmdEvaluate);
    EXPECT_EQ(dialogs, std::vector<std::string>{"Anna"});
    EXPECT_EQ(CountVotes(win.sent), 1);
    EXPECT_EQ(limits.Get(0), 0) << "the dialog's vote counts against the first allowance";
    limits.Set(0, 1);
    RunOnAnnasLine(ChatList::kCmdPresetEvaluation);
    EXPECT_EQ(dialogs.size(), 1u);
    ASSERT_EQ(CountVotes(win.sent), 2);
    EXPECT_EQ(win.sent.back().userId, manager->GetOwnId());
    EXPECT_EQ(win.sent.back().value, 1);
    EXPECT_EQ(limits.Get(1), 1) << "the preset vote counts against the second allowance";

    // A guest evaluates nobody, whatever the allowances.
    SetRank(*manager->GetLocalPlayer(), 0);
    EXPECT_FALSE(MenuOffersEvaluation());
    RunOnAnnasLine(ChatList::kCmdEvaluate);
    RunOnAnnasLine(ChatList::kCmdPresetEvaluation);
    EXPECT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(CountVotes(win.sent), 2);
}

TEST_F(ChatTest, PlayerInfoAsksTheServerAboutTheSelectedRowsWriter) {
    TestChatWin& win = MakeChat();
    win.AddLine(SString("a plain row"), 400, 15);
    win.AddChatLine(LineFrom(kAnna, "Anna", "by name"));
    win.AddChatLine(LineFrom(kBoris, "", "without a name"));
    ChatList& list = *win.GetList();
    ASSERT_EQ(list.GetLineCount(), 3);
    // The item is offered for a row with a writer.
    plat::UINT state = 0;
    list.SetCursorRow(1);
    ASSERT_TRUE(FindItem(*list.BuildMenu(), ChatList::kCmdPlayerInfo, state));
    EXPECT_EQ(state & plat::MF_GRAYED, 0u);

    // A plain row has no writer: nothing is asked.
    list.SetCursorRow(0);
    list.OnCommand(ChatList::kCmdPlayerInfo);
    EXPECT_TRUE(QueriedNames(win.sent).empty());
    // By the writer's name, with the query's line in the output.
    list.SetCursorRow(1);
    list.OnCommand(ChatList::kCmdPlayerInfo);
    EXPECT_EQ(QueriedNames(win.sent), std::vector<std::string>{"Anna"});
    // A row without a writer's name asks by its partner's id.
    list.SetCursorRow(2);
    list.OnCommand(ChatList::kCmdPlayerInfo);
    EXPECT_EQ(QueriedNames(win.sent), (std::vector<std::string>{"Anna", "Boris"}));
}

} // namespace
} // namespace chattest
