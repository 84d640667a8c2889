/*
 * Reads source records by index and answers their names for display in lists.
 */
#include "app/db/libraries/sourcelib.h"

SString SourceLib::GetItemName(std::int32_t index) {
    RZSource item;
    return ReadItem(item, index) == 0 ? item.GetName() : SString("?");
}

SString SourceLib::GetListName(const HeaderLibItem& item) {
    return item.GetName();
}
