// The database opener that the code below the database manager opens through: the program's
// manager while one is installed, else the first manager made while it lives, never one that is
// gone.
#include "app/db/database/databaseopener.h"
#include "app/db/manager/dbmanager.h"

#include <gtest/gtest.h>

#include <memory>

TEST(DatabaseOpener, IsTheProgramsManagerFromItsInstallingToItsRemoval) {
    SetDBManager(nullptr);
    EXPECT_EQ(GetDatabaseOpener(), nullptr);
    DBManager* madeOnFirstUse = GetDBManager();
    EXPECT_EQ(GetDatabaseOpener(), madeOnFirstUse);
    SetDBManager(std::make_unique<DBManager>());
    EXPECT_EQ(GetDatabaseOpener(), GetDBManager());
    SetDBManager(nullptr);
    EXPECT_EQ(GetDatabaseOpener(), nullptr);
}

TEST(DatabaseOpener, AManagerOfItsOwnOpensOnlyWhileNoneIsInstalledAndItLives) {
    SetDBManager(nullptr);
    {
        DBManager first;
        DBManager second;
        EXPECT_EQ(GetDatabaseOpener(), &first);
    }
    EXPECT_EQ(GetDatabaseOpener(), nullptr);
    SetDBManager(std::make_unique<DBManager>());
    {
        DBManager local;
        EXPECT_EQ(GetDatabaseOpener(), GetDBManager());
    }
    EXPECT_EQ(GetDatabaseOpener(), GetDBManager());
    SetDBManager(nullptr);
}
