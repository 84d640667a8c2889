/*
 * Answers the room tree control's questions about its nodes and keeps the entries behind them.
 * Each callback looks up the node's entry and takes text, picture and folder state from it, or a
 * fallback value when there is none. InsertRoom creates the node and its entry as a pair and links
 * the entry to its parent and siblings. Those links matter later: an entry without a first child
 * asks for its rooms when opened and adds its own count to the total.
 */
#include "app/onlinewin/rooms/grouptreecontroldata.h"

#include "app/online/lobby/lobbymanager.h"

#include <algorithm>
#include <cstdint>
#include <limits>

void GroupTreeControlData::OnItemExpanding(TreeItem node) {
    const GroupTreeItem* item = FindItem(node);
    if (!item || item->room->roomId == 0 || item->firstChild || !lobbyManager)
        return;
    lobbyManager->RequestRoomTree(item->room->roomId);
}

SString GroupTreeControlData::GetText(TreeItem node) {
    const GroupTreeItem* item = FindItem(node);
    if (!item)
        return SString("INCONS");
    SString text = item->GetText();
    const SString count = item->room->GetCountText();
    // Before AttachTree there is no tree to ask, so the count is then shown for folders too.
    if (count.Len() > 0 && !(tree && tree->HasVisibleChild(node))) {
        text += "  ";
        text += count;
    }
    return text;
}

bool GroupTreeControlData::HasChildren(TreeItem node) {
    const GroupTreeItem* item = FindItem(node);
    return item && item->HasChildren();
}

int GroupTreeControlData::GetImageInx(TreeItem node) {
    const GroupTreeItem* item = FindItem(node);
    return item ? item->GetImageInx() : 0;
}

int GroupTreeControlData::GetSelectedImageInx(TreeItem node) {
    const GroupTreeItem* item = FindItem(node);
    return item ? item->GetSelectedImageInx() : 0;
}

GroupTreeItem* GroupTreeControlData::InsertRoom(TreeItem parentNode, GroupTreeItem* parentItem,
                                                const GroupItem& room) {
    const TreeItem node = InsertNode(parentNode, nullptr);
    if (!node)
        return nullptr;
    auto* item = new GroupTreeItem(node, parentItem, room);
    GroupTreeItem* lastSibling = nullptr;
    // The backward search finds the newest sibling, whose nextSibling is still null; linking to an
    // earlier one would cut off the entries between.
    for (std::int32_t index = items.GetCount() - 1; index >= 0 && !lastSibling; --index)
        if (items[index]->parent == parentItem)
            lastSibling = items[index];
    if (lastSibling)
        lastSibling->nextSibling = item;
    else if (parentItem)
        parentItem->firstChild = item;
    items.Append(item);
    return item;
}

void GroupTreeControlData::DeleteAll() {
    // Only top-level nodes are removed here, relying on the tree to drop the nodes below them. The
    // entries go last, because the loop reads their handles.
    if (tree)
        for (std::int32_t index = 0; index < items.GetCount(); ++index)
            if (!items[index]->parent)
                RemoveNode(items[index]->node);
    items.RemoveAll();
}

std::int32_t GroupTreeControlData::GetTotalCount() const {
    // A room's count from the server below 0 counts as none; the sum stops at the largest.
    std::int64_t total = 0;
    // A folder with entries below it is skipped, or its players would count twice.
    for (std::int32_t index = 0; index < items.GetCount(); ++index)
        if (!items[index]->firstChild)
            total += std::max(items[index]->room->userCount, 0);
    return static_cast<std::int32_t>(
        std::min<std::int64_t>(total, std::numeric_limits<std::int32_t>::max()));
}

void GroupTreeControlData::ClearCounts() {
    for (std::int32_t index = 0; index < items.GetCount(); ++index)
        items[index]->room->userCount = 0;
}

GroupTreeItem* GroupTreeControlData::FindItem(TreeItem node) const {
    return items.FindByNode(node);
}

GroupTreeItem* GroupTreeControlData::FindRoomItem(std::int32_t roomId) const {
    for (std::int32_t index = 0; index < items.GetCount(); ++index)
        if (items[index]->room->roomId == roomId)
            return items[index];
    return nullptr;
}
