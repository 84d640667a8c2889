// The channel pane's list: its three columns and their widths, and the temporary channels that
// go when their last member left.
#include "app/online/chat/channelitemlist.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

std::unique_ptr<ClientChannelItem> Channel(std::int32_t id, std::int32_t members, bool temporary) {
    auto channel = std::make_unique<ClientChannelItem>();
    channel->channelId = id;
    channel->memberCount = members;
    channel->ownerValue = temporary ? ClientChannelItem::kTemporary : 0;
    return channel;
}

// The columns 0 to 2 have their widths; the places on either side of them none.
TEST(ChannelItemListColumns, HaveTheirWidthsAndNoneOutsideTheThree) {
    EXPECT_EQ(ChannelItemList::GetColumnWidth(-1), 0);
    EXPECT_EQ(ChannelItemList::GetColumnWidth(0), 120);
    EXPECT_EQ(ChannelItemList::GetColumnWidth(1), 80);
    EXPECT_EQ(ChannelItemList::GetColumnWidth(2), 60);
    EXPECT_EQ(ChannelItemList::GetColumnWidth(ChannelItemList::kColumns), 0);
}

// Only a temporary channel without members goes, and the answer says whether any went.
TEST(ChannelItemListTemporary, EmptyTemporaryChannelsGoAndTheAnswerSaysWhetherAnyWent) {
    ChannelItemList list;
    list.Append(Channel(1, 0, false));
    list.Append(Channel(2, 3, true));
    list.Append(Channel(3, 0, true));
    EXPECT_TRUE(list.RemoveEmptyTemporary());
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetItem(0)->channelId, 1) << "a lasting channel stays without members";
    EXPECT_EQ(list.GetItem(1)->channelId, 2) << "a temporary channel with members stays";
    EXPECT_FALSE(list.RemoveEmptyTemporary()) << "nothing left to go";
    EXPECT_EQ(list.GetCount(), 2);
}

} // namespace
