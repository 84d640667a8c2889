// The chat window bound to the lobby: the minimum rank for private lines, unknown writers, the
// guest's recipient limit, channel choice through the channel kernel's inquiry (which joins the
// channel chosen), the own name in channel lines and the chat lines of lobby event 17.
#include "app/online/chat/chatchannelkernel.h"
#include "app/onlinewin/chatwin/tests/chattesthelpers.h"

namespace chattest {
namespace {

// Counts the channel choices broadcast on the bus and keeps the last answered room line's
// writer.
class ChoiceListener : public AppEventBusDevice {
public:
    void OnAppEvent(AppEvent& appEvent) override {
        auto* event = dynamic_cast<LobbyEvent*>(&appEvent);
        if (event && event->lobbyKind == ChessChatWin::kEventChannelChosen)
            ++choices;
        if (event && event->lobbyKind == ChessChatWin::kEventRoomLineAnswered)
            roomWriter = static_cast<std::int32_t>(event->secondValue);
    }
    int choices = 0;
    std::int32_t roomWriter = 0;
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
    ChatChannelKernel channels(manager->GetChatHost());
    auto openings = std::make_unique<ClientChannelItem>();
    openings->name = SString("Openings");
    openings->channelId = 52;
    channels.GetList().Append(std::move(openings));
    ChoiceListener listener;
    TestChatWin& win = MakeChat();
    win.SetRecipients({kAnna});
    EXPECT_EQ(win.SelectChannelByName(SString("Nowhere")), nullptr);
    EXPECT_EQ(win.GetMode(), ChatWin::kModePlayers);
    EXPECT_EQ(win.GetRecipients(), std::vector<std::int32_t>{kAnna});
    EXPECT_EQ(listener.choices, 0);
    EXPECT_TRUE(win.sent.empty());

    ASSERT_NE(win.SelectChannelByName(SString("Openings")), nullptr);
    EXPECT_EQ(win.GetMode(), ChatWin::kModeChannel);
    EXPECT_EQ(win.GetChannelId(), 52);
    EXPECT_EQ(listener.choices, 1);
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

TEST_F(ChatTest, ChatLinesOfTheLobbyReachThePaneWhenAddressedToTheUser) {
    TestChatWin& win = MakeChat();
    ClientChatData mine = LineFrom(kAnna, "Anna", "to you");
    ClientChatData other = LineFrom(kAnna, "Anna", "to someone else");
    other.addresseeId = kBoris;
    LobbyEvent first(ChessChatWin::kEventChatLine, &mine, kOwnId);
    LobbyEvent second(ChessChatWin::kEventChatLine, &other, kOwnId);
    manager->Broadcast(first);
    manager->Broadcast(second);
    ASSERT_EQ(win.GetList()->GetLineCount(), 1);
    EXPECT_EQ(win.GetList()->GetRowText(0), SString("Anna: to you"));
}

} // namespace
} // namespace chattest
