/*
 * Steps through the database by game number, loading a game's header and asking the watch list
 * about both players' last names. The starting number is taken untested; the name test begins with
 * the first call of Next().
 */
#include "app/online/watchlist/watchlistgameiterator.h"

#include "app/chess/gameheader.h"
#include "app/db/database/database.h"
#include "app/online/watchlist/watchlist.h"

#include <algorithm>

WatchListGameIterator::WatchListGameIterator(const WatchList& list, Database& database,
                                             std::int32_t first)
    : list_(list), database_(database), first_(first), current_(first) {}

std::int32_t WatchListGameIterator::GameCount() const {
    return database_.GetGameCount();
}

bool WatchListGameIterator::AtEnd() const {
    return GameCount() < current_;
}

bool WatchListGameIterator::IsWatchedGame(std::int32_t number) const {
    GameHeader header;
    // A header that does not load counts as not watched, so Next() passes over that game and goes
    // on.
    if (database_.LoadHeader(number, &header) != 0)
        return false;
    return list_.IsWatchedName(header.whitePlayer.GetLastName()) ||
           list_.IsWatchedName(header.blackPlayer.GetLastName());
}

void WatchListGameIterator::Next() {
    const std::int32_t count = GameCount();
    for (std::int32_t number = current_ + 1; number <= count; ++number) {
        if (IsWatchedGame(number)) {
            current_ = number;
            return;
        }
    }
    // With 10 games and no match after game 7, this sets 11, and AtEnd() sees 10 < 11.
    current_ = count + 1;
}

std::int32_t WatchListGameIterator::Count() const {
    return std::max(GameCount() - first_ + 1, 0);
}
