#include "app/db/database/databaseopener.h"

namespace {

DatabaseOpener*& InstalledOpener() {
    static DatabaseOpener* opener = nullptr;
    return opener;
}

} // namespace

void SetDatabaseOpener(DatabaseOpener* opener) {
    InstalledOpener() = opener;
}

DatabaseOpener* GetDatabaseOpener() {
    return InstalledOpener();
}
