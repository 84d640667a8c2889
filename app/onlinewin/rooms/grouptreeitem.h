#pragma once
// An entry of the lobby's room tree: a copy of the server's room (GroupItem) with its place in
// the tree (node, parent, first child, next sibling), and the list of all entries in insertion
// order.
#include "app/online/groupitem.h"
#include "common/pointerlist.h"
#include "framework/base/sstring.h"
#include "framework/window/treecontrol.h"
#include "framework/window/treeitemlist.h"

#include <cstdint>
#include <memory>

class GroupTreeItem {
public:
    GroupTreeItem(TreeItem node, GroupTreeItem* parent, const GroupItem& room)
        : node(node), parent(parent), room(std::make_unique<GroupItem>(room)) {}
    virtual ~GroupTreeItem() = default;

    // A folder: the room's folder word is not 0.
    virtual bool HasChildren() const { return room->IsFolder(); }
    // The room's name.
    virtual SString GetText() const { return room->name; }
    // The picture of the entry's kind (see the table in the source).
    virtual int GetImageInx() const;
    virtual int GetSelectedImageInx() const { return GetImageInx(); }
    // The access word (GroupItem's word 2) is not 1.
    virtual bool IsRestricted() const { return room->GetWord2() != 1; }

    TreeItem node = nullptr;
    GroupTreeItem* nextSibling = nullptr;
    GroupTreeItem* firstChild = nullptr;
    GroupTreeItem* parent = nullptr;
    std::unique_ptr<GroupItem> room;
};

// The entries of the room tree in insertion order (owning).
class GroupTreeItemList : public TreeItemList<GroupTreeItem> {};
