#pragma once
// The application event that tells the windows that games of a database changed.
#include "app/core/events/appevent.h"

#include <cstdint>

class Database;
class SortedLONGArr;

class DBChangeEvent : public AppEvent {
public:
    // Kinds of the database events: games were added; games' headers were rewritten; a
    // database was deleted (a path event); a database is about to be rewritten (a path event).
    static constexpr std::int32_t kGamesAdded = 65;
    static constexpr std::int32_t kGamesChanged = 67;
    static constexpr std::int32_t kDatabaseDeleted = 73;
    static constexpr std::int32_t kDatabaseRewritten = 74;

    // An event of the kind about the listed games of the database (neither owned; no list
    // stands for every game).
    DBChangeEvent(std::int32_t kind, Database* database, const SortedLONGArr* games)
        : AppEvent(kind), database(database), games(games) {}

    Database* database;         // the database whose games changed
    const SortedLONGArr* games; // the changed games, or null for all
};
