/*
 * Pairs each reference taken through the database manager with one close, skips null, and on a
 * change takes the new reference before releasing the old one.
 */
#include "app/shell/frames/databaseuser.h"

#include "app/db/manager/dbmanager.h"

DatabaseUser::DatabaseUser(Database* database) : database_(database) {
    if (database_)
        GetDBManager()->AddReference(database_);
}

DatabaseUser::~DatabaseUser() {
    if (database_)
        GetDBManager()->CloseDatabase(database_);
}

void DatabaseUser::SetDatabase(Database* database) {
    Database* const held = database_;
    if (database)
        GetDBManager()->AddReference(database);
    database_ = database;
    if (held)
        GetDBManager()->CloseDatabase(held);
}
