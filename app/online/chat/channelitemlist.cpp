/*
 * Holds channels behind unique pointers and serves them to a view by row and column, so a pointer
 * from a look-up survives sorting while a row number does not. GetCellText and FindById both go
 * through GetItem, whose range check turns a bad row into null. Clear and RemoveEmptyTemporary
 * destroy the items they drop, so pointers to those must not be used afterwards.
 */
#include "app/online/chat/channelitemlist.h"

#include "app/core/texts/messagecatalog.h"

#include <algorithm>
#include <cstring>
#include <tuple>

namespace {

constexpr std::int32_t kWidths[ChannelItemList::kColumns] = {120, 80, 60};

} // namespace

SString ChannelItemList::GetColumnTitle(int column) {
    static constexpr std::int32_t kTitles[kColumns] = {kMsgName, kMsgStatus, kMsgMembers};
    return column >= 0 && column < kColumns ? GetMessageText(kTitles[column]) : SString();
}

std::int32_t ChannelItemList::GetColumnWidth(int column) {
    return column >= 0 && column < kColumns ? kWidths[column] : 0;
}

SString ChannelItemList::GetCellText(std::int32_t row, int column) const {
    const ClientChannelItem* channel = GetItem(row);
    return channel != nullptr ? channel->GetColumnText(column) : SString();
}

// Negating a number makes larger values sort first: 12 members against 5 compares -12 < -5, so the
// fuller channel leads. The id settles ties.
bool ChannelItemList::ColumnLess(int column, const ClientChannelItem& a,
                                 const ClientChannelItem& b) {
    switch (column) {
    case 1:
        return std::make_tuple(-a.state, -a.memberCount, a.channelId) <
               std::make_tuple(-b.state, -b.memberCount, b.channelId);
    case 2:
        return std::make_tuple(-a.memberCount, a.channelId) <
               std::make_tuple(-b.memberCount, b.channelId);
    default:
        // Byte order, so "Zoo" comes before "apple"; equal names have no tie-break here and keep
        // their earlier order through the stable sort.
        return std::strcmp(a.name.GetStr(), b.name.GetStr()) < 0;
    }
}

void ChannelItemList::Sort(int column, bool descending) {
    std::stable_sort(channels_.begin(), channels_.end(), [&](const auto& a, const auto& b) {
        // Swapping the arguments, not negating the result, keeps equal items equal, as
        // std::stable_sort requires.
        return descending ? ColumnLess(column, *b, *a) : ColumnLess(column, *a, *b);
    });
}

ClientChannelItem* ChannelItemList::GetItem(std::int32_t row) const {
    return row >= 0 && row < GetCount() ? channels_[static_cast<std::size_t>(row)].get() : nullptr;
}

ClientChannelItem* ChannelItemList::FindById(std::int32_t id) const {
    return GetItem(IndexOfId(id));
}

std::int32_t ChannelItemList::IndexOfId(std::int32_t id) const {
    for (std::int32_t row = 0; row < GetCount(); ++row)
        if (channels_[static_cast<std::size_t>(row)]->channelId == id)
            return row;
    return -1;
}

ClientChannelItem* ChannelItemList::FindByName(const SString& name) const {
    for (const auto& channel : channels_)
        if (std::strcmp(channel->name.GetStr(), name.GetStr()) == 0)
            return channel.get();
    return nullptr;
}

ClientChannelItem* ChannelItemList::FindTalking() const {
    for (const auto& channel : channels_)
        if (channel->state == ChannelItem::kTalking)
            return channel.get();
    return nullptr;
}

bool ChannelItemList::RemoveEmptyTemporary() {
    const std::size_t before = channels_.size();
    std::erase_if(channels_, [](const auto& channel) {
        return channel->memberCount == 0 && channel->IsTemporary();
    });
    return channels_.size() != before;
}
