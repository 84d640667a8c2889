/*
 * Chooses an entry's picture from its kind, with one mapping for folders and another for rooms:
 * kind 11 gives 10 or 0 as a folder, but 4 as a room.
 */
#include "app/onlinewin/rooms/grouptreeitem.h"

int GroupTreeItem::GetImageInx() const {
    const std::int32_t kind = room->kind;
    if (HasChildren()) {
        if (kind == 11)
            return IsRestricted() ? 0 : 10;
        return kind == 12 ? 11 : 0;
    }
    switch (kind) {
    case 1:
        return 1;
    case 2:
        return 2;
    case 3:
    case 4:
        return 3;
    case 5:
    case 11:
        return 4;
    case 6:
        return 5;
    case 8:
        return 7;
    case 9:
        return 8;
    case 10:
        return 9;
    default:
        return 0;
    }
}
