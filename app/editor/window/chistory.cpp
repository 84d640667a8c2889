/*
 * Keeps the shown items in a list with a 1-based current position. Back, Forward and Home only
 * move that position and return an item; the Push that follows when the caller shows it is
 * swallowed through the navigating flag. Any other Push cuts the entries after the position, saves
 * the scroll values in the entry being left and appends a new one.
 */
#include "app/editor/window/chistory.h"

#include "app/editor/rzbasetextitem.h"

HistoryListElm::~HistoryListElm() {
    if (ownsItem)
        delete item;
}

void CHistory::Push(RZBaseTextItem* item, std::int32_t first, std::int32_t second) {
    // The scroll values of this call are dropped too, since position already names the item moved
    // to.
    if (navigating) {
        navigating = false;
        return;
    }
    // At position 2 of 5, entries 3 to 5 go and the new item becomes entry 3.
    if (position < length) {
        // The first entry holding an item owns it, so the items of the cut entries are held
        // by none of the kept ones.
        entries.resize(static_cast<std::size_t>(position));
        length = position;
    }
    // Must run before the append, while position still names the entry being left.
    if (position > 0)
        SetScroll(first, second);
    // A repeated item gets a non-owning entry, so it is deleted only once.
    const bool owns = !HoldsItem(item, entries.size());
    entries.push_back(std::make_unique<HistoryListElm>(item, owns));
    position = length = static_cast<int>(entries.size());
}

RZBaseTextItem* CHistory::Back() {
    return CanGoBack() ? MoveTo(position - 1) : nullptr;
}

RZBaseTextItem* CHistory::Forward() {
    return CanGoForward() ? MoveTo(position + 1) : nullptr;
}

RZBaseTextItem* CHistory::Home() {
    return CanGoBack() ? MoveTo(1) : nullptr;
}

void CHistory::SetScroll(std::int32_t first, std::int32_t second) {
    if (position < 1)
        return;
    HistoryListElm& current = *entries[static_cast<std::size_t>(position - 1)];
    current.first = first;
    current.second = second;
}

const HistoryListElm* CHistory::GetEntry(int at) const {
    if (at < 1 || at > length)
        return nullptr;
    return entries[static_cast<std::size_t>(at - 1)].get();
}

RZBaseTextItem* CHistory::GetCurrentItem() const {
    const HistoryListElm* current = GetEntry(position);
    return current != nullptr ? current->item : nullptr;
}

RZBaseTextItem* CHistory::MoveTo(int at) {
    position = at;
    navigating = true;
    return GetCurrentItem();
}

bool CHistory::HoldsItem(const RZBaseTextItem* item, std::size_t end) const {
    for (std::size_t i = 0; i < end; ++i)
        if (entries[i]->item == item)
            return true;
    return false;
}
