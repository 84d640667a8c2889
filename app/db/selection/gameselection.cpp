/*
 * Walks a range or a list with one cursor that counts from 0.
 */
#include "app/db/selection/gameselection.h"

#include "app/db/files/sortedlongarr.h"

GameSelection::GameSelection(SortedLONGArr* list, SortedLONGArr* marked)
    : list(list), marked(marked) {}

GameSelection::~GameSelection() {
    if (owns) {
        delete list;
        delete marked;
    }
}

void GameSelection::SetRange(std::int32_t firstGame, std::int32_t lastGame) {
    first = firstGame;
    last = lastGame;
}

std::int32_t GameSelection::First() {
    cursor = 0;
    // An empty list answers its fallback value here, so HasMore must be asked before the number is
    // used.
    return list ? *list->At(0) : first;
}

std::int32_t GameSelection::Next() {
    ++cursor;
    // A range has no end value: after 12 in 10..12 comes 13.
    if (!list)
        return first + cursor;
    return cursor < list->GetCount() ? *list->At(cursor) : 0;
}

bool GameSelection::HasMore() const {
    return cursor < Count();
}

std::int32_t GameSelection::Count() const {
    return list ? list->GetCount() : last - first + 1;
}

bool GameSelection::IsMarked(std::int32_t game) const {
    return marked && marked->Contains(game);
}
