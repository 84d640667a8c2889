/*
 * Implements what report models share: sorting by column, column menus, name lookup and cell
 * measuring. Items stay in the container a concrete model returns from GetItems, and a null
 * container counts as an empty model. Each column has its comparators and a remembered direction,
 * which Sort combines with the file-wide currentLess to order the container. Layout lives apart in
 * columnStates, which copying between models does not transfer.
 */
#include "app/toolkit/lists/itemlist.h"

#include "app/core/lists/listitem.h"
#include "app/core/texts/messagecatalog.h"
#include "app/toolkit/widgets/rzpopupmenu.h"
#include "common/rzlistbase.h"
#include "framework/draw/color.h"
#include "framework/draw/geometry.h"
#include "framework/draw/outputdevice.h"

#include <algorithm>

namespace {

// The ascending predicate of the sort that runs; one for the whole process (sorts run on the
// user-interface thread only).
ItemLess currentLess = nullptr;

// A quicksort that always runs to the end.
class NeverStop : public SortStopTest {
public:
    int Check(const RZListBase&) override { return 0; }
};

// Space between a cell's text and the next column; column 0 also has its icon.
constexpr const char* kSpacer = "   ";
constexpr const char* kFirstColumnSpacer = "    ";
constexpr int kIconWidth = 16;
constexpr int kWidthWithoutDevice = 40;

// The low word is read as signed, so 0xFFFF becomes -1 and sorts before 0.
std::int16_t FlagsOf(const MinListItem* item) {
    return static_cast<std::int16_t>(item->GetImageIndex() & 0xFFFF);
}

} // namespace

bool CompareItemNames(const MinListItem* a, const MinListItem* b) {
    // Names that differ only in case compare as equal, so neither sorts before the other.
    return a->GetName().Upper().Compare(b->GetName().Upper()) == CompareLess;
}

bool CompareItemNamesReversed(const MinListItem* a, const MinListItem* b) {
    // Swapping the arguments, rather than negating the result, keeps equal items equal, as a sort
    // predicate must.
    return CompareItemNames(b, a);
}

bool CompareItemFlags(const MinListItem* a, const MinListItem* b) {
    const std::int16_t first = FlagsOf(a);
    const std::int16_t second = FlagsOf(b);
    if (first != second)
        return first < second;
    return CompareItemNames(a, b);
}

bool CompareItemFlagsReversed(const MinListItem* a, const MinListItem* b) {
    return CompareItemFlags(b, a);
}

bool CompareReversed(const MinListItem* a, const MinListItem* b) {
    // Valid only once Sort has set currentLess; before that the pointer is null.
    return currentLess(b, a);
}

ItemList::ItemList(int count) : name("ItemList"), columnCount(std::max(count, 1)) {
    columnStates.Init(count);
    // Columns start without comparators; those from column 2 on stay unsortable until a derived
    // model calls SetComparators.
    ascending.assign(static_cast<std::size_t>(columnCount), nullptr);
    descending.assign(static_cast<std::size_t>(columnCount), nullptr);
    sortDescending.assign(static_cast<std::size_t>(columnCount), false);
    SetComparators(0, &CompareItemNames, &CompareItemNamesReversed);
    if (columnCount >= 2)
        SetComparators(1, &CompareItemFlags, &CompareItemFlagsReversed);
}

ItemList::ItemList(const ItemList& other) : columnCount(other.columnCount) {
    CopyFrom(other);
    columnStates.Init(columnCount);
}

ItemList& ItemList::operator=(const ItemList& other) {
    // Assigning a model to itself would otherwise clear the arrays before they are copied.
    if (this != &other) {
        FreeArrays();
        CopyFrom(other);
    }
    return *this;
}

ItemList::~ItemList() {
    FreeArrays();
}

// Leaves out columnStates and activationLink: a copy-constructed model starts without a link, an
// assigned one keeps its own.
void ItemList::CopyFrom(const ItemList& other) {
    columnCount = other.columnCount;
    name = other.name;
    ascending = other.ascending;
    descending = other.descending;
    sortDescending = other.sortDescending;
}

void ItemList::FreeArrays() {
    ascending.clear();
    descending.clear();
    sortDescending.clear();
}

void ItemList::SetComparators(int column, ItemLess up, ItemLess down) {
    if (column < 0 || column >= columnCount)
        return;
    ascending[column] = up;
    descending[column] = down;
}

void ItemList::ClearItems() {
    if (RZListBase* items = GetItems())
        items->RemoveAll();
}

void ItemList::OnActivate(int row) {
    // The link is tested because calling an empty std::function throws.
    if (row >= 0 && activationLink)
        activationLink(*this);
}

void ItemList::DeleteItems() {
    if (RZListBase* items = GetItems())
        items->DeleteItemsPlain();
}

bool ItemList::DrawCell(plat::HDC__*, int, int, const CRectangle&, const Color&) {
    return false;
}

SString ItemList::GetToolTipText(int, int row, int column) {
    return GetCellText(row, column);
}

std::unique_ptr<RZPopupMenu> ItemList::CreateColumnMenu() {
    auto menu = std::make_unique<RZPopupMenu>();
    // The command number carries the model column, not the menu position, so a handler subtracts
    // kColumnCommand to get the column.
    for (int column = 0; column < columnCount; ++column)
        menu->AppendItem(static_cast<plat::UINT>(kColumnCommand + column), GetColumnTitle(column));
    return menu;
}

std::unique_ptr<RZPopupMenu> ItemList::CreateHiddenColumnsMenu() {
    auto menu = std::make_unique<RZPopupMenu>();
    // Commands keep the model column here too: if only columns 2 and 5 are hidden, the two items
    // are 10002 and 10005.
    for (int column = 0; column < columnCount; ++column)
        if (!columnStates.IsVisible(column) && IsColumnAvailable(column))
            menu->AppendItem(static_cast<plat::UINT>(kColumnCommand + column),
                             GetMessageText(kShowColumnMessage) + SString(" '") +
                                 GetColumnTitle(column) + SString("'"));
    return menu;
}

bool ItemList::Sort(int column, bool toggle) {
    RZListBase* items = GetItems();
    if (column < 0 || column >= columnCount || !items)
        return false;
    // Directions start as ascending, so the first toggling sort of an untouched column runs
    // descending. The flip comes before the comparator check, so a column without one still
    // remembers its new direction.
    if (toggle)
        sortDescending[column] = !sortDescending[column];
    // Reports success although the order of the items is unchanged.
    if (!ascending[column])
        return true;
    // Has to be set before the sort starts, since CompareReversed is a plain function and can
    // reach the column's comparator only through this variable.
    currentLess = ascending[column];
    const ItemLess less = sortDescending[column] ? &CompareReversed : ascending[column];
    // The casts from void* adjust nothing, so the container's pointers must have been stored as
    // MinListItem pointers.
    const RZListBase::Less untyped = [less](void* a, void* b) {
        return less(static_cast<const MinListItem*>(a), static_cast<const MinListItem*>(b));
    };
    // 499 items still sort stably, so an earlier sort by another column survives among equal
    // items; at 500 that order may be lost.
    if (items->GetCount() >= kStableSortLimit) {
        NeverStop neverStop;
        items->Sort(untyped, neverStop);
    } else {
        items->SortStable(untyped);
    }
    return true;
}

bool ItemList::IsSortDescending(int column) const {
    // The range test must come first, as it keeps the vector from being indexed outside its
    // bounds; an unknown column counts as ascending.
    return column >= 0 && column < columnCount && sortDescending[column];
}

void ItemList::SetSortDescending(int column, bool descendingOrder) {
    if (column >= 0 && column < columnCount)
        sortDescending[column] = descendingOrder;
}

int ItemList::GetItemCount() {
    RZListBase* items = GetItems();
    return items ? items->GetCount() : 0;
}

int ItemList::FindRowByName(const SString& text) {
    const int count = GetItemCount();
    // The match is case-sensitive, unlike the name sort. Null items and items of other types fail
    // the cast and are skipped, and among duplicates the lowest row wins.
    for (int row = 0; row < count; ++row)
        if (auto* item = dynamic_cast<ListItem*>(GetItem(row)); item && item->GetName() == text)
            return row;
    return -1;
}

int ItemList::MeasureCellWidth(OutputDevice& device, int row, int column) {
    const SString text = GetCellText(row, column);
    const SString spacer(column == 0 ? kFirstColumnSpacer : kSpacer);
    const int icon = column == 0 ? kIconWidth : 0;
    MinListItem* item = GetItem(row);
    // PrepareCell gets the device context with a dummy 10 by 10 rectangle before any text is
    // measured.
    const bool prepared =
        item && item->PrepareCell(device.GethDC(), column, CRectangle(0, 0, 10, 10), Color(0ul));
    // Only an unprepared cell without a device context takes the fixed width of 40; a prepared one
    // is still measured.
    if (!prepared && device.GethDC() == nullptr)
        return kWidthWithoutDevice;
    // In column 0, a text of 50 pixels and a spacer of 12 give 50 + 12 + 16 = 78; other columns
    // add no icon.
    return device.GetTextSize(text, 0, text.Len()).Width() +
           device.GetTextSize(spacer, 0, spacer.Len()).Width() + icon;
}
