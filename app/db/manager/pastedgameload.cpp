/*
 * Loads a pasted game in stages: the block yields an archive, the archive unpacks to a database,
 * and the manager opens that database to read game 1. Each stage that fails ends in false.
 */
#include "app/db/manager/pastedgameload.h"

#include "app/db/collections/pastedgame.h"
#include "app/db/database/database.h"
#include "app/db/files/filestatus.h"
#include "app/db/manager/dbmanager.h"

bool LoadPastedGame(const std::uint8_t* data, std::size_t size, RZGame& game) {
    std::vector<std::uint8_t> archive;
    if (!ExtractPastedArchive(data, size, archive))
        return false;
    PastedGameArchive unpacked;
    if (!unpacked.Unpack(archive))
        return false;
    try {
        DBManager* manager = GetDBManager();
        Database* database = manager->OpenDatabase(unpacked.GetDatabasePath().GetFull());
        if (!database)
            return false;
        // The count is tested first, so LoadGame is not called on an empty database.
        const bool loaded =
            database->GetGameCount() >= 1 && database->LoadGame(1, &game, 1) == EC_OK;
        manager->CloseDatabase(database);
        return loaded;
    } catch (...) {
        // A damaged pasted database is a failed paste, nothing more.
        return false;
    }
}
