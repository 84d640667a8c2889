/*
 * Backs the list of script commands in a recording: each row is a ScriptItem, and ScriptItemList
 * turns rows into titles, widths and cell text. The comparators in the unnamed namespace are tied
 * to the columns by InstallComparators, a forward and a reversed one per column. The Action column
 * is decoded from the item's raw data whenever it is shown or compared, so nothing decoded is
 * stored. The list owns its items, so copying or assigning a list clones them.
 */
#include "app/gamewindow/mediapanes/scriptitems.h"

#include "app/core/data/databuffer.h"
#include "app/game/kernel/gameaction.h"

#include <cstdio>

namespace {

// 100-nanosecond units in a hundredth of a second.
constexpr std::int64_t kUnitsPerHundredth = 100000;

const ScriptItem* AsScript(const MinListItem* item) {
    return static_cast<const ScriptItem*>(item);
}

bool TextLess(const SString& a, const SString& b) {
    return a.Compare(b) == CompareLess;
}

// Compares as unsigned, so a negative time stamp sorts after every non-negative one: -1 becomes
// the largest 64-bit value.
bool ByTime(const MinListItem* a, const MinListItem* b) {
    return static_cast<std::uint64_t>(AsScript(a)->GetTimeStamp()) <
           static_cast<std::uint64_t>(AsScript(b)->GetTimeStamp());
}
// Swaps the arguments instead of negating the result. Equal items then stay "not less" in both
// directions, which a strict ordering needs; the other reversed comparators do the same.
bool ByTimeReversed(const MinListItem* a, const MinListItem* b) {
    return ByTime(b, a);
}
bool ByType(const MinListItem* a, const MinListItem* b) {
    return TextLess(AsScript(a)->GetType(), AsScript(b)->GetType());
}
bool ByTypeReversed(const MinListItem* a, const MinListItem* b) {
    return ByType(b, a);
}
// Decodes both items on each call, so sorting by this column costs far more than sorting by the
// others.
bool ByAction(const MinListItem* a, const MinListItem* b) {
    return TextLess(AsScript(a)->DescribeAction(), AsScript(b)->DescribeAction());
}
bool ByActionReversed(const MinListItem* a, const MinListItem* b) {
    return ByAction(b, a);
}
bool BySequence(const MinListItem* a, const MinListItem* b) {
    return AsScript(a)->GetSequence() < AsScript(b)->GetSequence();
}
bool BySequenceReversed(const MinListItem* a, const MinListItem* b) {
    return BySequence(b, a);
}

} // namespace

ScriptItem::ScriptItem(const SString& type, const SString& data, std::int64_t timeStamp,
                       std::int32_t sequence)
    : ListItem(type, 0), data(data), type(type), timeStamp(timeStamp), sequence(sequence) {}

SString ScriptItem::DescribeAction() const {
    GameAction action;
    if (type == SString("GA")) {
        // The game action's script text (Base64), as the kernels write it.
        action.ReadScriptText(data);
    } else if (type == SString("TEXT")) {
        // The counted hex form.
        DataBuffer buffer(data, false);
        buffer.Rewind();
        action.Read(buffer);
    } else {
        // Data of other types is shown as it stands, with no attempt to decode it.
        return data;
    }
    return action.ToText();
}

// Cuts to tenths and never rounds: 6530 and 6539 both give 653 tenths, hence 65 seconds and
// "0:01:05.3". Hours are not wrapped into days.
SString ElapsedTimeText(std::int64_t hundredths) {
    const std::int64_t tenths = hundredths / 10;
    const std::int64_t seconds = tenths / 10;
    char text[48];
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld.%lld",
                  static_cast<long long>(seconds / 3600), static_cast<long long>(seconds / 60 % 60),
                  static_cast<long long>(seconds % 60), static_cast<long long>(tenths % 10));
    return SString(text);
}

ScriptItemList::ScriptItemList() : ItemList(kColumnCount) {
    name = SString("ScriptItems");
    InstallComparators();
}

ScriptItemList::ScriptItemList(const ScriptItemList& other) : ItemList(other) {
    CopyItems(other);
}

ScriptItemList& ScriptItemList::operator=(const ScriptItemList& other) {
    // Without this test a self-assignment would empty the list at RemoveAll before there was
    // anything to copy.
    if (this == &other)
        return *this;
    ItemList::operator=(other);
    items.RemoveAll();
    CopyItems(other);
    return *this;
}

ScriptItemList::~ScriptItemList() = default;

void ScriptItemList::InstallComparators() {
    SetComparators(kTimestamp, ByTime, ByTimeReversed);
    SetComparators(kType, ByType, ByTypeReversed);
    SetComparators(kAction, ByAction, ByActionReversed);
    SetComparators(kSequence, BySequence, BySequenceReversed);
}

// Clones each item because both lists own what they hold; sharing the pointers would delete every
// item twice.
void ScriptItemList::CopyItems(const ScriptItemList& other) {
    for (std::int32_t i = 0; i < other.items.GetCount(); ++i)
        items.Append(new ScriptItem(*other.items[i]));
}

MinListItem* ScriptItemList::GetItem(int row) {
    return row >= 0 && row < items.GetCount() ? items[row] : nullptr;
}

SString ScriptItemList::GetColumnTitle(int column) {
    switch (column) {
    case kTimestamp:
        return SString("Timestamp");
    case kType:
        return SString("Type");
    case kAction:
        return SString("Action");
    case kSequence:
        return SString("Sequence");
    default:
        return SString("??");
    }
}

int ScriptItemList::GetDefaultColumnWidth(int column) {
    return column == kAction ? 200 : 100;
}

SString ScriptItemList::GetCellText(int row, int column) {
    const ScriptItem* item = static_cast<ScriptItem*>(GetItem(row));
    if (item == nullptr)
        return SString("??");
    switch (column) {
    case kTimestamp:
        // A stamp of 653000000 units becomes 6530 hundredths and is shown as "0:01:05.3".
        return ElapsedTimeText(item->GetTimeStamp() / kUnitsPerHundredth);
    case kType:
        // Changes the shown text only: ByType still compares the stored "TEXT", so these rows sort
        // under T and not under G.
        return item->GetType() == SString("TEXT") ? SString("Game Action") : item->GetType();
    case kAction:
        return item->DescribeAction();
    case kSequence:
        return SString("-1");
    default:
        return SString("??");
    }
}
