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
    // The ECO codes of the database were rewritten (value -1); a container is about to let its
    // database go (value -1); a new database was created and shown (value -1).
    static constexpr std::int32_t kEcoCodesChanged = 68;
    static constexpr std::int32_t kDatabaseReleased = 69;
    static constexpr std::int32_t kDatabaseCreated = 92;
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
    // An event of the code about the database with a second datum (another database or the
    // sending list window, by code; not owned) and a value.
    DBChangeEvent(Database* database, std::int32_t code, void* datum, std::int32_t value)
        : AppEvent(code, 0, value), database(database), games(nullptr), datum(datum) {}

    // The database concerned (null when the datum names it).
    Database* GetDatabase() const { return database; }
    // The second datum: as it was given, and read as a database (kind 70 of a deletion).
    void* GetDatum() const { return datum; }
    Database* GetDatumDatabase() const { return static_cast<Database*>(datum); }
    // The value: a count, a game number, or 1 or -1 by code.
    std::int32_t GetValue() const { return value; }
    // Whether the value is not 0.
    bool HasValue() const { return value != 0; }

    Database* database;           // the database whose games changed
    const SortedLONGArr* games;   // the changed games, or null for all
    Database* replaced = nullptr; // kind 70: the database object the windows let go of
    SString path;                 // kind 130: the path of the rewritten database
    void* datum = nullptr;        // another database or the sending list window, by code
};
