#pragma once
// The model behind the lobby's room tree: one GroupTreeItem per node, the texts with the
// player counts, the pictures, and the sub-rooms asked from the server when an unloaded folder
// opens.
#include "app/onlinewin/rooms/grouptreeitem.h"
#include "framework/window/treecontrol.h"

#include <cstdint>

class LobbyManager;

class GroupTreeControlData : public TreeControlData {
public:
    explicit GroupTreeControlData(LobbyManager* lobbyManager) : lobbyManager(lobbyManager) {}
    ~GroupTreeControlData() override = default;

    void AttachTree(RZTreeCtrl* platformTree) override { tree = platformTree; }
    void OnExpanding(TreeItem node) override { OnItemExpanding(node); }
    void OnCollapsing(TreeItem) override {}
    // An unloaded folder (room id not 0, no entry below it) asks the server for its rooms
    // (type 110; the lobby manager does not ask twice in a row for the same folder).
    void OnItemExpanding(TreeItem node);
    // The name; for a node that shows no child, two blanks and the count text when there is
    // one; "INCONS" for a node without an entry.
    SString GetText(TreeItem node) override;
    bool HasChildren(TreeItem node) override;
    int GetImageInx(TreeItem node) override;
    int GetSelectedImageInx(TreeItem node) override;

    // A node for the room as the last child of the parent node (top level for none); nothing
    // when the tree refuses the node. Answers the new entry or null.
    GroupTreeItem* InsertRoom(TreeItem parentNode, GroupTreeItem* parentItem,
                              const GroupItem& room);
    // Every node and every entry goes.
    void DeleteAll();
    // The players of all entries without an entry below them.
    std::int32_t GetTotalCount() const;
    // Every entry's player count becomes 0.
    void ClearCounts();
    // The entry of the node or of the room id; null when none.
    GroupTreeItem* FindItem(TreeItem node) const;
    GroupTreeItem* FindRoomItem(std::int32_t roomId) const;
    const GroupTreeItemList& GetItems() const { return items; }
    RZTreeCtrl* GetTree() const { return tree; }

    GroupTreeItemList items;
    LobbyManager* lobbyManager = nullptr;
};
