/*
 * Answers name requests from annotator records, with "?" standing for a record that cannot be
 * read.
 */
#include "app/db/libraries/annotatorlib.h"

SString AnnotatorLib::GetItemName(std::int32_t index) {
    RZAnnotator item;
    return ReadItem(item, index) == 0 ? item.GetName() : SString("?");
}

SString AnnotatorLib::GetListName(const HeaderLibItem& item) {
    return item.GetName();
}
