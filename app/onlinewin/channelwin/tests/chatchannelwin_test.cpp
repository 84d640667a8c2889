// The lobby's channel pane over a lobby manager that keeps what it sends: the channels the lobby
// publishes show in the list with the user's status and members, and the tool bar's and the row
// menu's commands, a double click and the new channel's entry send what the channels ask for.
#include "app/onlinewin/channelwin/chatchannelwin.h"

#include "app/online/chat/chatassistant.h"
#include "app/online/chat/chatchannelkernel.h"
#include "app/online/lobby/tests/chattestbed.h"
#include "app/online/lobbybase/lobbyevent.h"
#include "app/onlinewin/channelwin/channellistcontrol.h"
#include "app/settings/rzconfig.h"
#include "app/toolkit/widgets/rzpopupmenu.h"
#include "common/testing/pumpmessages.h"
#include "framework/base/direntry.h"
#include "framework/window/zwinit.h"
#include "platform/window/window.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr std::int32_t kOwnId = 5000;

// The name the text entry answers, and whether it was asked.
SString enteredName;
int namesAsked = 0;

bool EnterName(const SString&, SString& name) {
    ++namesAsked;
    name = enteredName;
    return true;
}

std::unique_ptr<ChannelItem> Channel(std::int32_t id, const char* name, std::int32_t members) {
    auto channel = std::make_unique<ChannelItem>();
    channel->channelId = id;
    channel->name = name;
    channel->memberCount = members;
    return channel;
}

class ChannelPaneTest : public ::testing::Test {
protected:
    void SetUp() override {
        ZWInit();
        host = std::make_unique<Window>(static_cast<CWnd*>(nullptr), 0, WinKindTool);
        host->ChangeOutputSizePixel(Size(420, 320));
        host->Show();
        manager = std::make_unique<chattest::CapturingManager>(LogonIdentity("tester"), nullptr);
        manager->GetLocalPlayer()->userId = manager->GetOwnId();
        chattest::SetMemberRank(*manager->GetLocalPlayer(), 3);
        manager->GetChatAssistant()->OpenChannels();
        pane = std::make_unique<ChatChannelWin>(host.get(), [this] { return manager.get(); });
        pane->SetPosSizePixel(Point(0, 0), Size(400, 300));
        pane->Show();
        ChatChannelWin::SetTextAsker(&EnterName);
    }
    void TearDown() override {
        ChatChannelWin::SetTextAsker(nullptr);
        pane.reset();
        manager.reset();
        host.reset();
        ardenix_testing::PumpUntil([] { return true; });
        ZWExit();
    }
    // The lobby publishes the channels 50 to 53 ("Openings" has 4 members, the others 2); the
    // pane shows them once the channels took the list.
    void PublishChannels() {
        ChannelListRecord record;
        record.channels.push_back(Channel(50, "Main", 2));
        record.channels.push_back(Channel(51, "Openings", 4));
        record.channels.push_back(Channel(52, "Endgames", 2));
        record.channels.push_back(Channel(53, "Blitz", 2));
        manager->GetChatAssistant()->GetChannels()->ApplyChannelList(record);
        ASSERT_TRUE(ardenix_testing::PumpUntil([this] { return Rows().size() == 4; }));
        manager->sent.clear();
    }
    // The rows as "name|status|members", in the shown order.
    std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        ChannelListItems& items = pane->GetListControl().GetItems();
        for (int row = 0; row < pane->GetListControl().GetItems().GetItemCount(); ++row)
            rows.push_back(std::string(items.GetCellText(row, 0).GetStr()) + "|" +
                           items.GetCellText(row, 1).GetStr() + "|" +
                           items.GetCellText(row, 2).GetStr());
        return rows;
    }
    int RowOf(const char* name) {
        const std::vector<std::string> rows = Rows();
        for (std::size_t row = 0; row < rows.size(); ++row)
            if (rows[row].rfind(std::string(name) + "|", 0) == 0)
                return static_cast<int>(row);
        return -1;
    }
    // Type and room field of each message sent, then forgotten.
    std::vector<std::pair<int, int>> TakeSent() {
        std::vector<std::pair<int, int>> sent;
        for (const SocketsMessage& message : manager->sent)
            sent.emplace_back(message.type, message.aux2);
        manager->sent.clear();
        return sent;
    }

    LobbyTestBed bed;
    chattest::ChatFolder folder;
    std::unique_ptr<Window> host;
    std::unique_ptr<chattest::CapturingManager> manager;
    std::unique_ptr<ChatChannelWin> pane;
};

TEST_F(ChannelPaneTest, TheListShowsTheChannelsTheirStatusAndMembers) {
    ASSERT_NO_FATAL_FAILURE(PublishChannels());
    // The first log-on joined the default channels 50 to 53; joined ones count the user too.
    // By status, then members, then id.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Openings|Joined|5", "Main|Joined|3",
                                                "Endgames|Joined|3", "Blitz|Joined|3"}));
    // Member counts from the lobby: the list follows them.
    ValueTriplesRecord counts;
    counts.byteValue = 1;
    counts.triples.push_back({{52, 7, 0}});
    manager->GetChatAssistant()->GetChannels()->ApplyMemberCounts(counts);
    ASSERT_TRUE(ardenix_testing::PumpUntil([this] { return RowOf("Endgames") == 0; }));
    EXPECT_EQ(Rows().front(), "Endgames|Joined|7");
    EXPECT_EQ(Rows().back(), "Blitz|Joined|") << "a complete count empties the others";
}

TEST_F(ChannelPaneTest, TheCommandsSendWhatTheSelectedChannelsAsk) {
    ASSERT_NO_FATAL_FAILURE(PublishChannels());
    ChannelListControl& list = pane->GetListControl();
    // Leave two selected channels: one message each.
    list.Select(RowOf("Main"), true);
    list.Select(RowOf("Blitz"), false);
    ASSERT_TRUE(pane->RunCommand(ChatChannelWin::kCmdLeave));
    EXPECT_EQ(TakeSent(), (std::vector<std::pair<int, int>>{{144, 50}, {144, 53}}))
        << "in the shown order";
    EXPECT_EQ(Rows()[static_cast<std::size_t>(RowOf("Main"))], "Main||2");
    // Join them again: one message for both.
    list.Select(RowOf("Main"), true);
    list.Select(RowOf("Blitz"), false);
    ASSERT_TRUE(pane->RunCommand(ChatChannelWin::kCmdJoin));
    ASSERT_EQ(manager->sent.size(), 1u);
    EXPECT_EQ(manager->sent.front().type, ChatChannelKernel::kJoin);
    TakeSent();
    // A double click talks in the row's channel.
    const int endgames = RowOf("Endgames");
    list.GetItems().OnDoubleClick(endgames);
    EXPECT_EQ(Rows().front(), "Endgames|Talking|3");
    // The members of the current channel, once within five seconds.
    list.Select(RowOf("Openings"), true);
    ASSERT_TRUE(pane->RunCommand(ChatChannelWin::kCmdMembers));
    ASSERT_TRUE(pane->RunCommand(ChatChannelWin::kCmdMembers));
    EXPECT_EQ(TakeSent(), (std::vector<std::pair<int, int>>{{146, 51}}));
}

TEST_F(ChannelPaneTest, BroughtIntoViewItAsksForTheListOnlyWhenTheLastRequestIsOld) {
    ASSERT_NO_FATAL_FAILURE(PublishChannels());
    pane->OnBroughtIntoView();
    EXPECT_TRUE(manager->sent.empty()) << "opening the channels counts as the last request";
    bed.clock.Advance(ChatChannelKernel::kListPeriod + 1);
    pane->OnBroughtIntoView();
    pane->OnBroughtIntoView();
    EXPECT_EQ(TakeSent(), (std::vector<std::pair<int, int>>{{142, 0}}));
}

TEST_F(ChannelPaneTest, ANewChannelTakesTheFirstTwentyCharactersOfItsName) {
    ASSERT_NO_FATAL_FAILURE(PublishChannels());
    enteredName = SString("Rook endings of the 60s");
    namesAsked = 0;
    ASSERT_TRUE(pane->RunCommand(ChatChannelWin::kCmdCreate));
    ASSERT_EQ(manager->sent.size(), 1u);
    SocketsMessage& create = manager->sent.front();
    EXPECT_EQ(create.type, ChatChannelKernel::kCreate);
    SString name;
    ASSERT_TRUE(create.GetReadStream().ReadString(name, 100));
    EXPECT_EQ(std::string(name.GetStr()), "Rook endings of the ");
    TakeSent();
    // A member below rank 3 is told why not and is not asked for a name.
    chattest::SetMemberRank(*manager->GetLocalPlayer(), 2);
    ASSERT_TRUE(pane->RunCommand(ChatChannelWin::kCmdCreate));
    EXPECT_TRUE(manager->sent.empty());
    EXPECT_EQ(namesAsked, 1);
    EXPECT_FALSE(bed.ui.boxes.empty());
}

TEST_F(ChannelPaneTest, TalkTakesTheCurrentChannelAndAnEmptyNameCreatesNone) {
    ASSERT_NO_FATAL_FAILURE(PublishChannels());
    ChannelListControl& list = pane->GetListControl();
    list.Select(RowOf("Blitz"), true);
    ASSERT_TRUE(pane->RunCommand(ChatChannelWin::kCmdTalk));
    EXPECT_EQ(Rows()[static_cast<std::size_t>(RowOf("Blitz"))], "Blitz|Talking|3");
    enteredName = SString();
    namesAsked = 0;
    ASSERT_TRUE(pane->RunCommand(ChatChannelWin::kCmdCreate));
    EXPECT_EQ(namesAsked, 1);
    EXPECT_TRUE(manager->sent.empty()) << "no name, no channel";
}

// The row menu's four entries reach the pane; other commands stay with the list.
TEST_F(ChannelPaneTest, TheRowMenusEntriesReachThePane) {
    ChannelListControl& list = pane->GetListControl();
    std::vector<unsigned long> heard;
    list.commandLink = [&heard](unsigned long command) { heard.push_back(command); };
    const std::unique_ptr<RZPopupMenu> menu = list.CreateRowMenu(0);
    ASSERT_EQ(menu->GetMenuItemCount(), 4);
    std::vector<unsigned long> offered;
    for (int k = 0; k < menu->GetMenuItemCount(); ++k) {
        offered.push_back(static_cast<unsigned long>(menu->GetMenuItemID(k)));
        EXPECT_TRUE(list.ProcessMenuCommand(offered.back()));
    }
    EXPECT_EQ(heard, offered);
    EXPECT_EQ(offered.front(), ChannelListControl::kCmdJoin);
    EXPECT_EQ(offered.back(), ChannelListControl::kCmdMembers);
    list.ProcessMenuCommand(ChannelListControl::kCmdMembers + 1000);
    EXPECT_EQ(heard.size(), 4u) << "a command of the list's own";
}

TEST_F(ChannelPaneTest, SortingTakesEachColumnBothWaysAndRowsEndWithTheList) {
    ChannelListItems& items = pane->GetListControl().GetItems();
    EXPECT_FALSE(items.Sort(0, false)) << "no channels yet";
    ASSERT_NO_FATAL_FAILURE(PublishChannels());
    const auto names = [&items] {
        std::vector<std::string> shown;
        for (int row = 0; row < items.GetItemCount(); ++row)
            shown.emplace_back(items.GetCellText(row, 0).GetStr());
        return shown;
    };
    const std::vector<std::string> before = names();
    EXPECT_FALSE(items.Sort(-1, false));
    EXPECT_FALSE(items.Sort(ChannelItemList::kColumns, false));
    EXPECT_EQ(names(), before);
    ASSERT_TRUE(items.Sort(0, false));
    const std::vector<std::string> byName = names();
    ASSERT_TRUE(items.Sort(0, true));
    std::vector<std::string> reversed(byName.rbegin(), byName.rend());
    EXPECT_EQ(names(), reversed) << "a toggle turns the order";
    EXPECT_NE(byName, reversed);
    EXPECT_TRUE(items.Sort(ChannelItemList::kColumns - 1, false));

    EXPECT_EQ(items.GetItem(-1), nullptr);
    ASSERT_NE(items.GetItem(0), nullptr);
    EXPECT_EQ(std::string(items.GetItem(0)->GetName().GetStr()), names().front());
    EXPECT_EQ(items.GetItem(4), nullptr);
    ASSERT_NE(items.GetItem(3), nullptr);
    EXPECT_EQ(std::string(items.GetItem(3)->GetName().GetStr()), names().back());
}

// A pane made before its lobby's channels opened hears of them with the log-on and lists
// them soon after.
TEST_F(ChannelPaneTest, ThePaneMadeBeforeTheChannelsListsThemAfterTheLogOn) {
    chattest::CapturingManager later(LogonIdentity("later"), nullptr);
    later.GetLocalPlayer()->userId = later.GetOwnId();
    chattest::SetMemberRank(*later.GetLocalPlayer(), 3);
    ChatChannelWin early(host.get(), [&later] { return &later; });
    EXPECT_EQ(early.GetListControl().GetItems().GetItemCount(), 0);
    later.GetChatAssistant()->OpenChannels();
    ChannelListRecord record;
    record.channels.push_back(Channel(60, "Problems", 1));
    record.channels.push_back(Channel(61, "Studies", 1));
    later.GetChatAssistant()->GetChannels()->ApplyChannelList(record);
    LobbyEvent loggedOn(LobbyEvent::kLoggedOn, later.GetOwnId());
    later.Broadcast(loggedOn);
    EXPECT_TRUE(ardenix_testing::PumpUntil(
        [&early] { return early.GetListControl().GetItems().GetItemCount() == 2; }));
    // Events of other classes go to the pane's base.
    AppEvent design(17, 0, 0);
    early.OnAppEvent(design);
    EXPECT_EQ(early.GetListControl().GetItems().GetItemCount(), 2);
}

TEST_F(ChannelPaneTest, TheJoinedChannelsAreSavedWhenTheManagerEndsAndThePaneLetsThemGo) {
    ASSERT_NO_FATAL_FAILURE(PublishChannels());
    pane->GetListControl().Select(RowOf("Blitz"), true);
    ASSERT_TRUE(pane->RunCommand(ChatChannelWin::kCmdLeave));
    // The lobby frame ends the manager before its panes; the channels are saved in the order
    // the server listed them.
    manager.reset();
    RZConfig config(DirEntry((folder.path / ChatChannelKernel::kFileName).string().c_str()));
    bool hasCount = false;
    EXPECT_EQ(ChatChannelKernel::ReadJoinIds(config, "tester", hasCount),
              (std::vector<std::int32_t>{50, 51, 52}));
    EXPECT_TRUE(hasCount);
    pane->UpdateList();
    EXPECT_EQ(pane->GetListControl().GetItems().GetItemCount(), 0);
    EXPECT_TRUE(pane->RunCommand(ChatChannelWin::kCmdJoin));
}

TEST_F(ChannelPaneTest, OfflineThePaneIsEmptyAndItsCommandsDoNothing) {
    ChatChannelWin offline(host.get(), [] { return static_cast<LobbyManager*>(nullptr); });
    EXPECT_EQ(offline.GetListControl().GetItems().GetItemCount(), 0);
    for (const unsigned long command :
         {ChatChannelWin::kCmdJoin, ChatChannelWin::kCmdLeave, ChatChannelWin::kCmdTalk,
          ChatChannelWin::kCmdRefresh, ChatChannelWin::kCmdMembers, ChatChannelWin::kCmdCreate})
        EXPECT_TRUE(offline.RunCommand(command)) << command;
    EXPECT_FALSE(offline.RunCommand(40001)) << "not a command of the pane";
    EXPECT_TRUE(manager->sent.empty());
}

} // namespace
