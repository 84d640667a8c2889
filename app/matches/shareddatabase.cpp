/*
 * Opens a database through the program's manager, lends it out as a file database and closes it
 * through the same manager at the end of the scope.
 */
#include "app/matches/shareddatabase.h"

#include "app/core/events/appeventbus.h"
#include "app/db/database/rzfiledatabase.h"
#include "app/db/libraries/dbchangeevent.h"
#include "app/db/manager/dbmanager.h"

SharedDatabase::SharedDatabase(const SString& path) : manager(GetDBManager()) {
    if (manager != nullptr && path.Len() > 0)
        database = manager->OpenDatabase(path, 0, 1);
}

SharedDatabase::~SharedDatabase() {
    // A non-null database implies a manager, so the manager needs no test of its own.
    if (database != nullptr)
        manager->CloseDatabase(database);
}

RZFileDatabase* SharedDatabase::Get() const {
    return database != nullptr ? database->AsFileDatabase() : nullptr;
}

void SharedDatabase::AnnounceChangedGames() const {
    if (database == nullptr)
        return;
    DBChangeEvent event(DBChangeEvent::kGamesChanged, database, nullptr);
    BroadcastAppEvent(event);
}
