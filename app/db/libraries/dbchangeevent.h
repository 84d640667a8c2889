#pragma once
// The application event that tells the windows that games of a database changed.
#include "app/core/events/appevent.h"
#include "framework/base/sstring.h"

#include <cstdint>

class Database;
class SortedLONGArr;

class DBChangeEvent : public AppEvent {
public:
    // Kinds of the database events: games were added (the value: 1 after one appended game,
    // -1 after a compaction); one stored item changed (value: its number); games' headers were
    // rewritten; windows switch from the replaced database object to the database (both
    // given); a database was deleted (a path event); a database is about to be rewritten (a
    // path event); the files of the database at the path were rewritten.
    static constexpr std::int32_t kGamesAdded = 65;
    static constexpr std::int32_t kItemChanged = 66;
    static constexpr std::int32_t kGamesChanged = 67;
    static constexpr std::int32_t kDatabaseReplaced = 70;
    static constexpr std::int32_t kDatabaseDeleted = 73;
    static constexpr std::int32_t kDatabaseRewritten = 74;
    static constexpr std::int32_t kFilesRewritten = 130;

    // An event of the kind about the listed games of the database (neither owned; no list
    // stands for every game).
    DBChangeEvent(std::int32_t kind, Database* database, const SortedLONGArr* games)
        : AppEvent(kind), database(database), games(games) {}
    // An event of the kind about the database with a value (no game list).
    DBChangeEvent(std::int32_t kind, Database* database, std::int32_t value)
        : AppEvent(kind, 0, value), database(database), games(nullptr) {}

    Database* database;           // the database whose games changed
    const SortedLONGArr* games;   // the changed games, or null for all
    Database* replaced = nullptr; // kind 70: the database object the windows let go of
    SString path;                 // kind 130: the path of the rewritten database
};
