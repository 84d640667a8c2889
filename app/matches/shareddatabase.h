#pragma once
// SharedDatabase: a match's or tournament's database held through the program's database
// manager for one operation. A database window that shows the database holds the same object,
// so the games stored here show there at once; a second object on the same files could not
// write beside it.
#include "framework/base/sstring.h"

class Database;
class DBManager;
class RZFileDatabase;

class SharedDatabase {
public:
    // Opens the database at the path, made when missing; nothing without a database manager.
    explicit SharedDatabase(const SString& path);
    // Gives the reference back.
    ~SharedDatabase();
    SharedDatabase(const SharedDatabase&) = delete;
    SharedDatabase& operator=(const SharedDatabase&) = delete;

    // The database as a file database; null when it did not open as one.
    RZFileDatabase* Get() const;
    // Tells the database windows that the games of the database changed.
    void AnnounceChangedGames() const;

private:
    DBManager* manager = nullptr;
    Database* database = nullptr;
};
