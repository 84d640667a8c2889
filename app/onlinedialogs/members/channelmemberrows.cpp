/*
 * Keeps the listed members and, in step with them, one picture row each for the list control to
 * draw. Cell texts come straight from the members, while name and rank icon are held a second time
 * in the row items, so a change of names or order has to rebuild those items. The control adds the
 * rank icons, a row menu and a busy check, and hands the chosen row to whoever set the links. Row
 * numbers mean the current sort order and go stale after a sort.
 */
#include "app/onlinedialogs/members/channelmemberrows.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/core/lists/listitem.h"
#include "app/core/texts/messagecatalog.h"
#include "app/online/memberrank.h"
#include "app/onlinedialogs/members/memberrankpicture.h"
#include "app/toolkit/widgets/rzpopupmenu.h"
#include "framework/draw/bitmap.h"
#include "framework/window/inputevent.h"
#include "platform/window/imagelist.h"

namespace {

constexpr std::int32_t kMemberQueryText = 502;

// One trace for the whole program, shared by every list control, so it outlives the dialog whose
// command it recorded.
std::array<std::string, 2>& MemberCommandTrace() {
    static std::array<std::string, 2> trace;
    return trace;
}

// Without a feedback manager nothing can be running, so input is allowed.
bool InputAllowed() {
    FeedBackManager* feedback = GetFeedBackManager();
    return !feedback || !feedback->IsOperationRunning();
}

} // namespace

ChannelMemberRows::ChannelMemberRows() : ItemList(ChannelMemberItemList::kColumns) {
    name = SString(kSettingsName);
}

ChannelMemberRows::~ChannelMemberRows() = default;

// The row item is built first because it reads the name and icon from the member, which is moved
// away in the last step. Index k must mean the same member in items_, rows_ and members_.
void ChannelMemberRows::Append(std::unique_ptr<ChannelMemberListItem> member) {
    items_.push_back(std::make_unique<ListItem>(member->name, member->GetImageIndex()));
    rows_.Append(items_.back().get());
    members_.Append(std::move(member));
}

// Changes names and places but not the order; a caller showing a sorted list has to sort again
// afterwards. An id the lookup does not know loses the name it had.
void ChannelMemberRows::Rename(const std::function<const DatabaseIdItem*(std::int32_t)>& lookUp) {
    for (std::int32_t row = 0; row < members_.GetCount(); ++row) {
        ChannelMemberListItem& member = *members_.GetItem(row);
        const DatabaseIdItem* known = lookUp(member.userId);
        member.name = known ? known->name : SString();
        member.position = known ? known->position : GeoPosition();
    }
    RebuildRows();
}

MinListItem* ChannelMemberRows::GetItem(int row) {
    return row >= 0 && row < static_cast<int>(items_.size())
               ? items_[static_cast<std::size_t>(row)].get()
               : nullptr;
}

// With toggle the column's stored direction is flipped first and the sort then uses the new one. A
// bad column or an empty list returns before that, so the direction stays as it was.
bool ChannelMemberRows::Sort(int column, bool toggle) {
    if (column < 0 || column >= ChannelMemberItemList::kColumns || members_.GetCount() == 0)
        return false;
    if (toggle)
        SetSortDescending(column, !IsSortDescending(column));
    members_.Sort(column, IsSortDescending(column));
    RebuildRows();
    return true;
}

void ChannelMemberRows::OnDoubleClick(int row) {
    if (doubleClickLink)
        doubleClickLink(row);
}

void ChannelMemberRows::RebuildRows() {
    // rows_ holds bare pointers to the items that items_ owns, so it is emptied before they are
    // destroyed.
    rows_.RemoveAll();
    items_.clear();
    for (std::int32_t row = 0; row < members_.GetCount(); ++row) {
        const ChannelMemberListItem& member = *members_.GetItem(row);
        items_.push_back(std::make_unique<ListItem>(member.name, member.GetImageIndex()));
        rows_.Append(items_.back().get());
    }
}

ChannelMemberListControl::ChannelMemberListControl(Window* parent, ChannelMemberRows& rows)
    : ItemListControl(parent, rows) {}

// The order of adding defines the picture numbers that the members' image indexes refer to. With
// codes 0 to 10, plain code 3 is picture 3, code 3 with plus marks is 11 + 3 = 14, and the helper
// comes last as 22.
void ChannelMemberListControl::CreateImages() {
    CreateImageLists();
    for (const int selector : {MemberRank::kPlainIcon, MemberRank::kPlusIcon})
        for (std::int32_t code = 0; code <= MemberRank::kServerStaff; ++code) {
            const Bitmap icon = MemberRankPicture(MemberRank::GetIconId(code, selector));
            AddImagePair(icon, icon);
        }
    const Bitmap helper = MemberRankPicture(MemberRank::GetIconId(0, MemberRank::kHelperIcon));
    AddImagePair(helper, helper);
}

int ChannelMemberListControl::GetItemImage(int row) {
    const MinListItem* item = GetModel().GetItem(row);
    if (!item || !GetSmallImages())
        return 0;
    // An index past the end of the loaded pictures falls back to picture 0.
    const int picture = item->GetImageIndex();
    return picture < GetSmallImages()->GetImageCount() ? picture : 0;
}

std::unique_ptr<RZPopupMenu> ChannelMemberListControl::CreateRowMenu(int) {
    auto menu = std::make_unique<RZPopupMenu>();
    menu->AppendItem(static_cast<plat::UINT>(kQueryMember), GetPlainMessageText(kMemberQueryText));
    return menu;
}

bool ChannelMemberListControl::ProcessMenuCommand(unsigned long command) {
    if (command != kQueryMember)
        return ItemListControl::ProcessMenuCommand(command);
    std::array<std::string, 2>& trace = MemberCommandTrace();
    trace[1] = trace[0];
    trace[0] = "ChannelMember_" + std::to_string(command);
    if (queryLink)
        queryLink(GetCommandRow());
    return true;
}

// While an operation runs the key is reported as handled, so it is swallowed here and not passed
// on.
bool ChannelMemberListControl::KeyInput(const KeyEvent& event) {
    return InputAllowed() ? ItemListControl::KeyInput(event) : true;
}

void ChannelMemberListControl::OnItemDoubleClick(int item, unsigned keyFlags, bool right) {
    if (InputAllowed())
        ItemListControl::OnItemDoubleClick(item, keyFlags, right);
}

const std::array<std::string, 2>& ChannelMemberListControl::GetCommandTrace() {
    return MemberCommandTrace();
}
