/*
 * Reads and edits a selection of game numbers; the lookups ask the database for each entry's kind
 * and pass over those that are not games.
 */
#include "app/dbwindow/selectedgamearr.h"

#include "app/chess/headerrecord.h"
#include "app/db/database/database.h"

std::int32_t SelectedGameArr::FirstGameEntry(Database& database) const {
    for (std::int32_t i = 0; i < GetCount(); ++i)
        if (database.GetItemKind(*At(i)) == HeaderRecord::KindGame)
            return *At(i);
    return -1;
}

std::int32_t SelectedGameArr::CountGames(Database& database) const {
    std::int32_t games = 0;
    for (std::int32_t i = 0; i < GetCount(); ++i)
        if (database.GetItemKind(*At(i)) == HeaderRecord::KindGame)
            ++games;
    return games;
}

void SelectedGameArr::RemoveValue(std::int32_t value) {
    SelectedGameArr kept(GetCount());
    bool removed = false;
    for (std::int32_t i = 0; i < GetCount(); ++i) {
        if (!removed && *At(i) == value)
            removed = true;
        else
            kept.Append(*At(i));
    }
    // The copy is taken over only when a match was left out: 5, 7, 5 without 5 becomes 7, 5.
    if (removed)
        *this = kept;
}
