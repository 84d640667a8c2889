#include "app/onlinewin/channelwin/channellistcontrol.h"

#include "app/core/lists/listitem.h"
#include "app/core/texts/messagecatalog.h"
#include "app/toolkit/widgets/rzpopupmenu.h"

namespace {

// The row menu's commands with their catalog texts, in the menu's order.
struct MenuEntry {
    unsigned long command;
    std::int32_t text;
};
constexpr MenuEntry kRowMenu[] = {
    {ChannelListControl::kCmdJoin, 2505},
    {ChannelListControl::kCmdTalk, 2507},
    {ChannelListControl::kCmdLeave, 2506},
    {ChannelListControl::kCmdMembers, 2552},
};

} // namespace

SString ChannelText(std::int32_t number) {
    return GetPlainMessageText(number);
}

ChannelListItems::ChannelListItems() : ItemList(ChannelItemList::kColumns) {
    name = SString(ChannelItemList::kSettingsName);
}

ChannelListItems::~ChannelListItems() = default;

void ChannelListItems::CopyFrom(const ChannelItemList* channels) {
    channels_.Clear();
    if (channels)
        for (std::int32_t row = 0; row < channels->GetCount(); ++row)
            channels_.Append(std::make_unique<ClientChannelItem>(*channels->GetItem(row)));
    RebuildRows();
}

MinListItem* ChannelListItems::GetItem(int row) {
    return row >= 0 && row < static_cast<int>(items_.size())
               ? items_[static_cast<std::size_t>(row)].get()
               : nullptr;
}

void ChannelListItems::Refill() {
    CopyFrom(source ? source() : nullptr);
}

bool ChannelListItems::Sort(int column, bool toggle) {
    if (column < 0 || column >= ChannelItemList::kColumns || channels_.GetCount() == 0)
        return false;
    if (toggle)
        SetSortDescending(column, !IsSortDescending(column));
    channels_.Sort(column, IsSortDescending(column));
    RebuildRows();
    return true;
}

void ChannelListItems::OnDoubleClick(int row) {
    if (const ClientChannelItem* channel = channels_.GetItem(row); channel && talkLink)
        talkLink(channel->channelId);
}

void ChannelListItems::RebuildRows() {
    rows_.RemoveAll();
    items_.clear();
    for (std::int32_t row = 0; row < channels_.GetCount(); ++row) {
        const ClientChannelItem& channel = *channels_.GetItem(row);
        items_.push_back(std::make_unique<ListItem>(channel.name, channel.state));
        rows_.Append(items_.back().get());
    }
}

ChannelListControl::ChannelListControl(Window* parent) : ItemListControl(parent, items_) {
    SetSortColumn(1);
    Fill();
}

std::vector<std::int32_t> ChannelListControl::GetSelectedIds() {
    std::vector<std::int32_t> ids;
    for (const std::int32_t row : GetSelection())
        if (const ClientChannelItem* channel = items_.GetChannels().GetItem(row))
            ids.push_back(channel->channelId);
    return ids;
}

std::int32_t ChannelListControl::GetCurrentId() {
    const ClientChannelItem* channel = items_.GetChannels().GetItem(GetCurrentRow());
    return channel ? channel->channelId : 0;
}

std::unique_ptr<RZPopupMenu> ChannelListControl::CreateRowMenu(int) {
    auto menu = std::make_unique<RZPopupMenu>();
    for (const MenuEntry& entry : kRowMenu)
        menu->AppendItem(static_cast<plat::UINT>(entry.command), ChannelText(entry.text));
    return menu;
}

bool ChannelListControl::ProcessMenuCommand(unsigned long command) {
    for (const MenuEntry& entry : kRowMenu)
        if (entry.command == command) {
            if (commandLink)
                commandLink(command);
            return true;
        }
    return ItemListControl::ProcessMenuCommand(command);
}
