#pragma once
// The channel pane's list: ChannelListItems, the list model over a copy of the chat channels
// the channel kernel keeps (name, the user's status, members), and ChannelListControl, the
// report list that shows it, offers the row menu (join, talk, leave,
// members) and hands the chosen commands and double clicks to the pane.
#include "app/online/chat/channelitemlist.h"
#include "app/toolkit/lists/itemlist.h"
#include "app/toolkit/lists/itemlistcontrol.h"
#include "common/pointerlist.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class ListItem;

// The catalog's plain text of the number (without its mnemonic mark).
SString ChannelText(std::int32_t number);

class ChannelListItems : public ItemList {
public:
    ChannelListItems();
    ~ChannelListItems() override;

    // Copies the channels (none for null) in the shown order of the last sort.
    void CopyFrom(const ChannelItemList* channels);
    const ChannelItemList& GetChannels() const { return channels_; }

    MinListItem* GetItem(int row) override;
    RZListBase* GetItems() override { return &rows_; }
    SString GetColumnTitle(int column) override { return ChannelItemList::GetColumnTitle(column); }
    int GetDefaultColumnWidth(int column) override {
        return ChannelItemList::GetColumnWidth(column);
    }
    SString GetCellText(int row, int column) override { return channels_.GetCellText(row, column); }
    // Copies the source's channels anew.
    void Refill() override;
    bool Sort(int column, bool toggle) override;
    // A double click talks in the row's channel.
    void OnDoubleClick(int row) override;

    // Where Refill copies from (null: nothing).
    std::function<const ChannelItemList*()> source;
    // Told the channel id of a double-clicked row.
    std::function<void(std::int32_t)> talkLink;

private:
    void RebuildRows();

    ChannelItemList channels_;
    // One row per channel: its name and its status as the picture.
    std::vector<std::unique_ptr<ListItem>> items_;
    PointerList<ListItem> rows_{16, false};
};

// Holds the control's model, so that the model is made before the control that uses it.
struct ChannelListItemsHolder {
    ChannelListItems items_;
};

class ChannelListControl : private ChannelListItemsHolder, public ItemListControl {
public:
    // The row menu's commands: join, leave, talk, members.
    static constexpr unsigned long kCmdJoin = 1201;
    static constexpr unsigned long kCmdLeave = 1202;
    static constexpr unsigned long kCmdTalk = 1203;
    static constexpr unsigned long kCmdMembers = 1204;

    explicit ChannelListControl(Window* parent);

    ChannelListItems& GetItems() { return items_; }
    // The channel ids of the selected rows, in row order.
    std::vector<std::int32_t> GetSelectedIds();
    // The channel id of the current row; 0 without rows.
    std::int32_t GetCurrentId();

    // Join, talk, leave and members, in this order.
    std::unique_ptr<RZPopupMenu> CreateRowMenu(int column) override;
    // The row menu's commands go to the handler; the header menu's to the list.
    bool ProcessMenuCommand(unsigned long command) override;

    // Told the row menu's commands.
    std::function<void(unsigned long)> commandLink;
};
