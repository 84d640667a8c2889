#pragma once
// TreeItemList: the entries of a tree control in insertion order, owning them, each entry
// holding the node (TreeItem) of the tree that shows it; an entry is found by its node.
#include "common/pointerlist.h"
#include "framework/window/treecontrol.h"

#include <cstdint>

template <typename Entry> class TreeItemList : public PointerList<Entry> {
public:
    TreeItemList() : PointerList<Entry>(kInitialCapacity, true) {}

    // The entry shown by the node; null for no node or a node of no entry.
    Entry* FindByNode(TreeItem node) const {
        if (!node)
            return nullptr;
        for (std::int32_t index = 0; index < this->GetCount(); ++index)
            if ((*this)[index]->node == node)
                return (*this)[index];
        return nullptr;
    }

private:
    static constexpr std::int32_t kInitialCapacity = 16;
};
