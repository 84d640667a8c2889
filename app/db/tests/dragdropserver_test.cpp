// The games clipboard forgets the games of a deleted or rewritten database and keeps those of
// the others.
#include "app/db/collections/dragdropserver.h"

#include "app/core/events/appevent.h"
#include "app/db/libraries/dbchangeevent.h"

#include <gtest/gtest.h>

namespace {

TEST(DragDropServer, DatabaseEventsDropTheirGamesFromTheClipboard) {
    // Declared before the server, so it also outlives it.
    AppEventBus bus;
    DragDropServer server;
    GameCollection& clipboard = server.GetGamesClipboard();
    const DirEntry first(SString("/data/first.rzh"));
    const DirEntry second(SString("/data/second.rzh"));
    clipboard.AddWholeDatabase(first);
    clipboard.AddWholeDatabase(second);
    // The same database is added twice and kept as two entries, so one deletion event has to
    // remove both.
    clipboard.AddWholeDatabase(first);

    // The path matches but the event's number is another one, so a matching path alone must not
    // remove anything.
    DirEntryEvent unrelated(first, 65, 0, 0);
    BroadcastAppEvent(unrelated);
    EXPECT_EQ(clipboard.GetCount(), 3);
    DirEntryEvent deleted(first, DBChangeEvent::kDatabaseDeleted, 0, 0);
    BroadcastAppEvent(deleted);
    ASSERT_EQ(clipboard.GetCount(), 1);
    EXPECT_EQ(clipboard.GetAt(0).GetPath().GetFull(), second.GetFull());

    // This event carries no path, so the remaining entry goes although nothing names its database.
    AppEvent rewritten(DBChangeEvent::kDatabaseRewritten);
    BroadcastAppEvent(rewritten);
    EXPECT_EQ(clipboard.GetCount(), 0);
    // Refilled so that Clear has something to remove.
    clipboard.AddWholeDatabase(second);
    server.Clear();
    EXPECT_EQ(clipboard.GetCount(), 0);
}

} // namespace
