/*
 * Supplies a member view with titles, cell texts and an order by row and column. GetCellText
 * answers columns 0 to 3 from the item and passes the rest to the base class, which fills just the
 * flag column. Sort reorders the owned items in place through ColumnLess, so row numbers change
 * while item pointers hold.
 */
#include "app/online/chat/channelmemberitemlist.h"

#include "app/core/nations/nationtable.h"
#include "app/core/texts/messagecatalog.h"

#include <algorithm>
#include <cstring>

// Code 3 with extra 0 gives picture 3 and with extra 5 picture 14; a helper leaves this scheme
// only when the extra is not 0.
std::int32_t ChannelMemberListItem::GetImageIndex() const {
    if (rank.extra == 0)
        return rank.code;
    return rank.IsHelper() ? kHelperPicture : rank.code + kExtraPictures;
}

// The + 1 moves code 0 with extra 0 to place 1, behind staff. Code 3 with extra 2 gives 771; a
// helper with extra 5 gets 2054, the same place as code 8 with extra 5.
std::int32_t ChannelMemberListItem::GetRankOrder() const {
    if (rank.code == MemberRank::kServerStaff)
        return 0;
    if (rank.IsHelper())
        return 2049 + rank.extra;
    return rank.code * 256 + rank.extra + 1;
}

SString ChannelMemberItemList::GetColumnTitle(int column) {
    return column >= 0 && column < kColumns ? GetMessageText(kTitles[column]) : SString();
}

std::int32_t ChannelMemberItemList::GetColumnWidth(int column) {
    return column >= 0 && column < kColumns ? kWidths[column] : 0;
}

SString ChannelMemberItemList::GetCellText(std::int32_t row, int column) const {
    const ChannelMemberListItem* member = GetItem(row);
    if (member == nullptr)
        return SString();
    switch (column) {
    case 0:
        return member->name;
    case 1:
        return member->sessionText;
    case 2:
        return member->rank.GetListName();
    case 3:
        return member->relationText;
    default:
        return member->MemberListItem::GetCellText(column);
    }
}

SString MemberListItem::GetCellText(int column) const {
    return column == GetFlagColumn() ? Nation(position.nation).GetName() : SString();
}

bool ChannelMemberItemList::ColumnLess(int column, const ChannelMemberListItem& a,
                                       const ChannelMemberListItem& b) {
    switch (column) {
    case 1:
        return std::strcmp(a.sessionText.GetStr(), b.sessionText.GetStr()) < 0;
    case 2:
        return a.GetRankOrder() < b.GetRankOrder();
    case 3:
        return std::strcmp(a.relationText.GetStr(), b.relationText.GetStr()) < 0;
    case 4:
        // Orders by the nation's number, whereas the cell shows its name, so the rows need not
        // come out alphabetical.
        return a.position.nation < b.position.nation;
    default:
        return std::strcmp(a.name.GetStr(), b.name.GetStr()) < 0;
    }
}

void ChannelMemberItemList::Sort(int column, bool descending) {
    std::stable_sort(members_.begin(), members_.end(), [&](const auto& a, const auto& b) {
        return descending ? ColumnLess(column, *b, *a) : ColumnLess(column, *a, *b);
    });
}

ChannelMemberListItem* ChannelMemberItemList::GetItem(std::int32_t row) const {
    return row >= 0 && row < GetCount() ? members_[static_cast<std::size_t>(row)].get() : nullptr;
}
