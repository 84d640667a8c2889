/*
 * Copies each accepted game into memory the list owns and refuses further games once the number of
 * entries reaches the capacity.
 */
#include "app/chess/boundedgamelist.h"

#include "app/chess/rzgame.h"

BoundedGameList::BoundedGameList(std::int32_t capacity) : capacity(capacity) {}

BoundedGameList::~BoundedGameList() = default;

bool BoundedGameList::Add(const RZGame& game, std::int32_t value) {
    if (static_cast<std::int64_t>(entries.size()) >= capacity)
        return false;
    entries.push_back(Entry{std::make_unique<RZGame>(game), 0, value});
    return true;
}
