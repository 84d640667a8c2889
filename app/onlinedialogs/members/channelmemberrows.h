#pragma once
// The member list dialog's list: ChannelMemberRows, the list model over the listed members
// (name, session, rank, relation, nation) with one picture row each for its rank icon, and
// ChannelMemberListControl, the report list that shows it with the 23 rank icons, the one-item
// row menu (the member's profile) and the double click that goes to a member's session.
#include "app/online/chat/channelmemberitemlist.h"
#include "app/online/models/playeridcache.h"
#include "app/toolkit/lists/itemlist.h"
#include "app/toolkit/lists/itemlistcontrol.h"
#include "common/pointerlist.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class ListItem;

class ChannelMemberRows : public ItemList {
public:
    // The settings group of the column layout.
    static constexpr const char* kSettingsName = "ChannelMemberList";

    ChannelMemberRows();
    ~ChannelMemberRows() override;

    void Append(std::unique_ptr<ChannelMemberListItem> member);
    // Takes every member's name and place anew from the directory's entry of his id (none:
    // no name, no place).
    void Rename(const std::function<const DatabaseIdItem*(std::int32_t)>& lookUp);
    const ChannelMemberItemList& GetMembers() const { return members_; }
    ChannelMemberListItem* GetMember(int row) const { return members_.GetItem(row); }

    MinListItem* GetItem(int row) override;
    RZListBase* GetItems() override { return &rows_; }
    SString GetColumnTitle(int column) override {
        return ChannelMemberItemList::GetColumnTitle(column);
    }
    int GetDefaultColumnWidth(int column) override {
        return ChannelMemberItemList::GetColumnWidth(column);
    }
    SString GetCellText(int row, int column) override { return members_.GetCellText(row, column); }
    bool Sort(int column, bool toggle) override;
    void OnDoubleClick(int row) override;

    // Told the double-clicked row.
    std::function<void(int)> doubleClickLink;

private:
    void RebuildRows();

    ChannelMemberItemList members_;
    std::vector<std::unique_ptr<ListItem>> items_;
    PointerList<ListItem> rows_{16, false};
};

class ChannelMemberListControl : public ItemListControl {
public:
    // The row menu's one command: the member's profile.
    static constexpr unsigned long kQueryMember = 1000;

    ChannelMemberListControl(Window* parent, ChannelMemberRows& rows);

    // The rank icons of the codes 0 to 10 plain, then with plus marks, then the helper's.
    void CreateImages() override;
    int GetItemImage(int row) override;
    std::unique_ptr<RZPopupMenu> CreateRowMenu(int column) override;
    // The row menu's command goes to the query link; the header menu's to the list.
    bool ProcessMenuCommand(unsigned long command) override;
    // While the program is busy, keys and double clicks are not taken.
    bool KeyInput(const KeyEvent& event) override;
    void OnItemDoubleClick(int item, unsigned keyFlags, bool right) override;

    // The list's last two command names, newest first ("ChannelMember_" and the number).
    static const std::array<std::string, 2>& GetCommandTrace();

    // Told the row whose member's profile is wanted.
    std::function<void(int row)> queryLink;
};
