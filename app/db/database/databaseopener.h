#pragma once
// How code below the database manager opens a database by its path and lets it go again: through
// the program's manager, which shares one database object among every user of a path. The
// manager installs itself here: the program's manager when it is installed or made on first use,
// else the first manager made, while it lives.
class Database;
class SString;

class DatabaseOpener {
public:
    // The database of the path with one more reference (create 1: created when missing); null
    // when it does not open. Pair every success with CloseDatabase.
    virtual Database* OpenDatabase(const SString& path, int kind = 0, int create = 0) = 0;
    // Releases one reference; answers the references that remain.
    virtual int CloseDatabase(Database* database) = 0;

protected:
    ~DatabaseOpener() = default;
};

// Installs the opener (not owned; null removes it).
void SetDatabaseOpener(DatabaseOpener* opener);
// The installed opener, or null when no database manager is there.
DatabaseOpener* GetDatabaseOpener();
