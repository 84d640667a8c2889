// The lobby's chat pane with its channel pane: the title's button shows the channels in the
// chat's place and back, and talking in a channel there brings the chat back with the channel as
// the recipient (screenshots/lobbychannels.png, screenshots/lobbychannel-chat.png).
#include "app/online/chat/chatchannelkernel.h"
#include "app/onlinewin/channelwin/channellistcontrol.h"
#include "app/onlinewin/channelwin/chatchannelwin.h"
#include "app/onlinewin/chatwin/tests/chattesthelpers.h"
#include "framework/window/button.h"

namespace chattest {
namespace {

using TestLobbyChat = RecordingChat<LobbyChatWin>;

std::unique_ptr<ChannelItem> Channel(std::int32_t id, const char* name, std::int32_t members) {
    auto channel = std::make_unique<ChannelItem>();
    channel->channelId = id;
    channel->name = name;
    channel->memberCount = members;
    return channel;
}

TEST_F(ChatTest, TheTitlesButtonShowsTheChannelsAndTalkingInOneBringsTheChatBack) {
    manager->GetLocalPlayer()->userId = manager->GetOwnId();
    manager->GetChatAssistant()->OpenChannels();
    TestLobbyChat pane(manager.get(), host.get(), [this] { return manager.get(); });
    pane.CreateChildren();
    pane.SetPosSizePixel(Point(0, 0), Size(500, 400));
    pane.Show();
    Pump();
    ChannelListRecord record;
    record.channels.push_back(Channel(50, "Main hall", 12));
    record.channels.push_back(Channel(51, "Openings", 4));
    record.channels.push_back(Channel(57, "Correspondence", 0));
    manager->GetChatAssistant()->GetChannels()->ApplyChannelList(record);
    manager->sent.clear();

    ASSERT_NE(pane.GetChannelsButton(), nullptr);
    EXPECT_STREQ(pane.GetChannelsButton()->GetText(), "Channels");
    pane.GetChannelsButton()->Click();
    ASSERT_TRUE(pane.IsShowingChannels());
    ChatChannelWin& channels = *pane.GetChannelPane();
    EXPECT_TRUE(channels.IsVisible());
    EXPECT_FALSE(pane.GetList()->IsVisible());
    EXPECT_FALSE(pane.GetInput()->IsVisible());
    EXPECT_STREQ(pane.GetChannelsButton()->GetText(), "Chat");
    ASSERT_EQ(channels.GetListControl().GetItems().GetItemCount(), 3);
    pane.Invalidate();
    pane.Update();
    Pump();
    SaveScreenshot(pane, "lobbychannels.png");

    // Talking in "Correspondence", which the user has not joined: it is joined, and the chat
    // shows again, writing to the channel.
    ChannelListItems& items = channels.GetListControl().GetItems();
    int row = 0;
    while (row < items.GetItemCount() && items.GetCellText(row, 0) != SString("Correspondence"))
        ++row;
    items.OnDoubleClick(row);
    EXPECT_FALSE(pane.IsShowingChannels());
    EXPECT_TRUE(pane.GetInput()->IsVisible());
    EXPECT_EQ(pane.GetMode(), ChatWin::kModeChannel);
    EXPECT_EQ(pane.GetChannelId(), 57);
    ASSERT_FALSE(pane.sent.empty());
    EXPECT_EQ(pane.sent.front().type, ChatChannelKernel::kJoin);
    pane.GetInput()->SetText(SString("anyone playing by mail?"));
    pane.Send();
    EXPECT_EQ(pane.GetList()->GetRowText(pane.GetList()->GetLineCount() - 1),
              SString("->Correspondence: anyone playing by mail?"));
    pane.Invalidate();
    pane.Update();
    pane.GetList()->GetBody()->Update();
    Pump();
    SaveScreenshot(pane, "lobbychannel-chat.png");
}

} // namespace
} // namespace chattest
