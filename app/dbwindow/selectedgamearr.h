#pragma once
// SelectedGameArr: the game numbers of a list's selected rows, in the order of the selection,
// as the list operations take them.
#include "app/db/files/sortedlongarr.h"

class Database;

class SelectedGameArr : public SortedLONGArr {
public:
    SelectedGameArr() = default;
    // Room for count numbers (none held yet).
    explicit SelectedGameArr(std::int32_t count) : SortedLONGArr(count) {}

    // The first entry, in selection order, that is a game of the database (not a text); -1
    // when there is none.
    std::int32_t FirstGameEntry(Database& database) const;
    // How many entries are games of the database.
    std::int32_t CountGames(Database& database) const;
    // Removes the first entry equal to the value (the later ones move up); nothing when the
    // value is absent.
    void RemoveValue(std::int32_t value);
};
