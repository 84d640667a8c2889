#pragma once
// The application event that announces a change of a header library item of a database.
#include "app/core/events/appevent.h"

#include <cstdint>

class Database;

class DBLibChangeEvent : public AppEvent {
public:
    // An event with the code (84 games changed, 85 gone, 86 new, 88 library changed), the
    // library kind bit, the item index (-1 for none) and the database as data.
    DBLibChangeEvent(std::int32_t code, std::int32_t libraryKind, std::int32_t itemIndex,
                     Database* database)
        : AppEvent(code), libraryKind(libraryKind), itemIndex(itemIndex), database(database) {}

    // The item index.
    std::int32_t GetIndex() const override { return itemIndex; }

    std::int32_t libraryKind; // 1 players, 2 tournaments, 4 sources, 8 annotators, 16 teams
    std::int32_t itemIndex;   // the item concerned, -1 for the whole library
    Database* database;       // the database whose library changed (not owned)
};
