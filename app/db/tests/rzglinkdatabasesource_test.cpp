// A text's link manager over a real native database: opened for the links through the
// database manager, given up while a rewrite of the database runs and opened again after it,
// and following the program's replacement of the database object.
#include "app/db/manager/rzglinkdatabasesource.h"

#include "app/core/events/appeventbus.h"
#include "app/db/database/databasechangeguard.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/libraries/dbchangeevent.h"
#include "app/db/manager/dbmanager.h"
#include "app/db/tests/testfiles.h"
#include "app/editor/editorlinkmanager.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace {

// The open database object of the path and how many hold it besides the caller.
std::pair<Database*, int> Holders(const SString& path) {
    DatabaseRef probe(path);
    return {probe.Get(), GetDBManager()->GetReferenceCount(probe.Get()) - 1};
}

} // namespace

TEST(RzgLinkDatabaseSource, TheLinksLetTheirDatabaseGoForARewriteAndTakeItBack) {
    ScratchDir dir;
    const SString path = dir.SPath("texts.rzh");
    { RzgDatabase created(path, true, false); }
    SetDBManager(std::make_unique<DBManager>());
    {
        AppEventBus bus;
        EditorLinkManager links;
        links.SetDatabaseSource(std::make_unique<RzgLinkDatabaseSource>());
        links.TakeDatabase(RzgLinkDatabaseSource().Open(path));
        ASSERT_NE(links.GetDatabase(), nullptr);
        EXPECT_EQ(links.GetDatabase()->GetMainFilePath(), DirEntry(path).GetFull());
        const auto [open, holders] = Holders(path);
        ASSERT_NE(open, nullptr);
        EXPECT_EQ(links.GetIdentifier(), static_cast<const void*>(open));
        EXPECT_EQ(holders, 1);
        {
            DatabaseChangeGuard rewrite(path, 0, 0);
            EXPECT_EQ(links.GetDatabase(), nullptr);
            EXPECT_FALSE(GetDBManager()->IsOpen(path)) << "nothing holds the database";
        }
        ASSERT_NE(links.GetDatabase(), nullptr);
        const auto [reopened, holdersAfter] = Holders(path);
        ASSERT_NE(reopened, nullptr);
        EXPECT_EQ(holdersAfter, 1);

        // The program lets the database object go (as when the database is deleted).
        DBChangeEvent released(nullptr, DBChangeEvent::kDatabaseReplaced, reopened, 1);
        released.replaced = reopened;
        EXPECT_TRUE(links.HandleAppEvent(released));
        EXPECT_EQ(links.GetIdentifier(), nullptr);
        EXPECT_EQ(RzgLinkDatabaseSource().Open(dir.SPath("none.rzh")), nullptr);
    }
    EXPECT_FALSE(GetDBManager()->IsOpen(path));
    SetDBManager(nullptr);
}
