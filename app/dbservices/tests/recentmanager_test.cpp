// The recent games and databases: order and limits, the stored keys read back, entries of
// deleted or rewritten databases dropped, and paths compared as real paths.
#include "app/dbservices/recentmanager.h"

#include "app/chess/gameheader.h"
#include "app/chess/rzgame.h"
#include "app/core/events/appevent.h"
#include "app/core/events/appeventbus.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/libraries/dbchangeevent.h"
#include "app/db/tests/rzgdatabase_testgames.h"
#include "app/db/tests/testfiles.h"
#include "app/settings/rzconfig.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Counts the manager's notifications by kind.
class NotificationCounter : public AppEventBusDevice {
public:
    void OnAppEvent(AppEvent& event) override {
        // Events of other kinds go uncounted, so the two counts rise only with the manager's own
        // notifications.
        if (event.kind == RecentManager::kGamesChanged)
            ++games;
        if (event.kind == RecentManager::kDatabasesChanged)
            ++databases;
    }
    int games = 0;
    int databases = 0;
};

// The header of a game between the two players.
GameHeader HeaderOf(const char* white, const char* black) {
    // Only the two last names are set. The title built from "White" and "Black" is therefore
    // "White - Black", the text that GetRecentGameText returns later on.
    RZGame game;
    game.header.whitePlayer.SetLastName(SString(white));
    game.header.blackPlayer.SetLastName(SString(black));
    return game.header;
}

// Shared ground of the tests. Each test declares it before its settings and manager, so these are
// destroyed first, while the bus and the folder still exist.
struct RecentFixture {
    ScratchDir dir;
    AppEventBus bus;
    // Makes the file on disk and returns its path. A repeated call with the same name just writes
    // the one byte again, so tests can also use it to name a file they look up.
    DirEntry File(const std::string& name) const {
        std::ofstream(dir.Path(name)) << "x";
        return DirEntry(dir.SPath(name));
    }
    // The path is the same on each call, so a second RZConfig made from it reads what an earlier
    // one stored.
    DirEntry Settings() const { return DirEntry(dir.SPath("settings.rzini")); }
    // The fixture's database "db.rzh" with two games, numbered 1 and 2.
    std::unique_ptr<RzgDatabase> TwoGameDatabase() const {
        auto db = std::make_unique<RzgDatabase>(dir.SPath("db.rzh"), true, false);
        // EXPECT and not ASSERT, because ASSERT returns without a value and would not compile in a
        // function that returns a pointer.
        EXPECT_EQ(db->openError, 0);
        for (unsigned i = 1; i <= 2; ++i) {
            RZGame game = rzgtest::MakeGame(i, 10);
            EXPECT_EQ(db->AppendGame(&game), 0);
        }
        return db;
    }
};

TEST(RecentManager, GamesKeepTheNewestFirstWithinTheLimit) {
    RecentFixture f;
    RZConfig settings(f.Settings());
    RecentManager recent(settings);
    const DirEntry db = f.File("a.rzh");
    // Adds games 1 to 11, each in front of the one before. With a limit of 10 the list then runs
    // from 11 at position 0 down to 2 at position 9, and game 1 has been pushed out.
    for (int n = 1; n <= 11; ++n)
        recent.AddRecentGame(db, HeaderOf("White", "Black"), n, false);
    ASSERT_EQ(recent.GetRecentGameCount(), 10);
    EXPECT_EQ(recent.FindRecentGame(db, 1), -1) << "the oldest went";
    EXPECT_EQ(recent.FindRecentGame(db, 11), 0);
    // Game 5 stands at position 6 here (11 at 0, 10 at 1, and so on). Adding it again moves it to
    // position 0 without making a second entry.
    recent.AddRecentGame(db, HeaderOf("White", "Black"), 5, false);
    EXPECT_EQ(recent.GetRecentGameCount(), 10) << "the same game twice is one entry";
    EXPECT_EQ(recent.FindRecentGame(db, 5), 0);
    // Eleven different games were added; the second visit to game 5 does not make a twelfth.
    EXPECT_EQ(recent.GetRunGameCount(), 11) << "the games of this run have no limit";
    DirEntry path;
    std::int32_t number = 0;
    ASSERT_TRUE(recent.GetRecentGame(0, path, number));
    EXPECT_EQ(number, 5);
    EXPECT_EQ(recent.GetRecentGameText(0), SString("White - Black"));
    // Positions run from 0 to 9, so 10 is the first one past the end. A bad position yields the
    // text "Error" here and false from GetRecentGame, also when it is negative.
    EXPECT_EQ(recent.GetRecentGameText(10), SString("Error"));
    EXPECT_FALSE(recent.GetRecentGame(-1, path, number));
    recent.AddRecentGame(DirEntry(SString("http://host/db.rzh")), HeaderOf("A", "B"), 1, false);
    // A game number of 0 makes no entry, even with a local database that exists.
    recent.AddRecentGame(db, HeaderOf("A", "B"), 0, false);
    EXPECT_EQ(recent.FindRecentGame(db, 0), -1);
}

TEST(RecentManager, DatabasesFrontOrAppendedAndTheLimit) {
    RecentFixture f;
    // Must come after the fixture, which holds the bus, and before the manager, because the
    // notifications sent while the manager is constructed are counted too.
    NotificationCounter counter;
    RZConfig settings(f.Settings());
    RecentManager recent(settings);
    // Constructing the manager announces each list once, before anything is added.
    EXPECT_EQ(counter.databases, 1);
    EXPECT_EQ(counter.games, 1);
    // The flag chooses the end of the list: false puts the path in front, true appends it. The
    // list grows from a to b, a and then to b, a, c, which puts b at 0 and c at 2.
    recent.AddRecentDatabasePath(f.File("a.rzh"), false);
    recent.AddRecentDatabasePath(f.File("b.rzh"), false);
    recent.AddRecentDatabasePath(f.File("c.rzh"), true);
    EXPECT_EQ(recent.FindRecentDatabase(f.File("b.rzh")), 0);
    EXPECT_EQ(recent.FindRecentDatabase(f.File("c.rzh")), 2);
    // One notification from the construction and one for each of the three additions; the look-ups
    // send none.
    EXPECT_EQ(counter.databases, 4);
    // The limit cannot fall below 1, so 0 becomes 1. The list of three is cut to one entry at
    // once, without waiting for the next addition.
    recent.SetMaxDatabases(0);
    EXPECT_EQ(recent.GetMaxDatabases(), 1);
    EXPECT_EQ(recent.GetRecentDatabaseCount(), 1);
    EXPECT_FALSE(recent.HasRoomForDatabase());
    // A full list still takes a new path at the front; the entry that was there gives way and the
    // count stays 1.
    recent.AddRecentDatabasePath(f.File("d.rzh"), false);
    EXPECT_EQ(recent.FindRecentDatabase(f.File("d.rzh")), 0);
    EXPECT_EQ(recent.GetRecentDatabaseCount(), 1);
    EXPECT_EQ(recent.GetRecentDatabaseText(1), SString("Error"));
    // Reset empties the list and also brings the limit back from 1 to 10, which is why there is
    // room again.
    recent.Reset();
    EXPECT_EQ(recent.GetMaxDatabases(), 10);
    EXPECT_EQ(recent.GetRecentDatabaseCount(), 0);
    EXPECT_TRUE(recent.HasRoomForDatabase());
}

// Only local files are remembered: web and file-transfer addresses are refused for games and
// databases alike, as are databases of no kind, online and list databases.
TEST(RecentManager, OnlyLocalDatabasesAreRemembered) {
    RecentFixture f;
    RZConfig settings(f.Settings());
    RecentManager recent(settings);
    for (const char* address : {"http://host/db.rzh", "ftp://host/db.rzh"}) {
        const DirEntry remote{SString(address)};
        recent.AddRecentDatabasePath(remote, false);
        recent.AddRecentGame(remote, HeaderOf("A", "B"), 1, false);
    }
    EXPECT_EQ(recent.GetRecentDatabaseCount(), 0);
    EXPECT_EQ(recent.GetRecentGameCount(), 0);
    // A real database supplies the object and its path. The loop below overwrites just its kind,
    // so the kind alone decides whether it is remembered.
    RzgDatabase db(f.dir.SPath("kinds.rzh"), true, false);
    ASSERT_EQ(db.openError, 0);
    const DirEntry path(db.path);
    // A value for the database's kind and whether a database of that kind should enter the list.
    struct Kind {
        int kind;
        bool remembered;
    };
    for (const Kind k : {Kind{0, false}, Kind{5, false}, Kind{6, false}, Kind{3, true},
                         Kind{kDatabaseKindNative, true}}) {
        // Without this, the path remembered for kind 3 would still be found in the next round and
        // would hide a refusal there.
        recent.Clear();
        db.kind = k.kind;
        recent.AddRecentDatabase(&db, false);
        EXPECT_EQ(recent.FindRecentDatabase(path), k.remembered ? 0 : -1) << k.kind;
    }
    db.kind = kDatabaseKindNative;
    // The list still holds the entry from the last round, so a count of 1 shows that a null
    // database neither adds an entry nor removes one.
    recent.AddRecentDatabase(nullptr, false);
    EXPECT_EQ(recent.GetRecentDatabaseCount(), 1);
}

// The newest game opened again stays one entry at the front.
TEST(RecentManager, TheNewestGameOpenedAgainStaysOneEntry) {
    RecentFixture f;
    RZConfig settings(f.Settings());
    RecentManager recent(settings);
    const DirEntry db = f.File("a.rzh");
    recent.AddRecentGame(db, HeaderOf("White", "Black"), 1, false);
    recent.AddRecentGame(db, HeaderOf("White", "Black"), 2, false);
    // Game 2 is already at position 0 when it is added again. This is the case where the entry to
    // be moved and the place it moves to are the same.
    recent.AddRecentGame(db, HeaderOf("White", "Black"), 2, false);
    EXPECT_EQ(recent.GetRecentGameCount(), 2);
    EXPECT_EQ(recent.FindRecentGame(db, 2), 0);
    EXPECT_EQ(recent.FindRecentGame(db, 1), 1);
}

TEST(RecentManager, PathsAreComparedAsRealPathsWithTheirCase) {
    RecentFixture f;
    RZConfig settings(f.Settings());
    RecentManager recent(settings);
    const DirEntry db = f.File("Games.rzh");
    // Differs from the remembered file only in its first letter. Both must be separate real files,
    // so this test needs a case-sensitive file system.
    f.File("games.rzh");
    // The path "sub/../Games.rzh" passes through this folder, so the folder has to exist for the
    // path to lead to the file.
    fs::create_directories(f.dir.Path("sub"));
    recent.AddRecentDatabasePath(db, false);
    EXPECT_EQ(recent.FindRecentDatabase(DirEntry(f.dir.SPath("sub/../Games.rzh"))), 0);
    EXPECT_EQ(recent.FindRecentDatabase(DirEntry(f.dir.SPath("games.rzh"))), -1)
        << "another file on a case-sensitive file system";
    // The link has a name of its own but leads to the remembered file, so looking it up finds that
    // file's entry.
    fs::create_symlink(f.dir.Path("Games.rzh"), f.dir.Path("link.rzh"));
    EXPECT_EQ(recent.FindRecentDatabase(DirEntry(f.dir.SPath("link.rzh"))), 0);
}

TEST(RecentManager, ListsRoundTripThroughTheSettingsKeys) {
    RecentFixture f;
    // All three files are made first, since entries whose database is gone are dropped when the
    // lists are loaded again.
    const DirEntry a = f.File("a.rzh"), b = f.File("b.rzh"), c = f.File("c.rzh");
    SString shownA;
    {
        // The first settings and manager live in an inner block, so both are gone before a second
        // pair loads the same file.
        RZConfig settings(f.Settings());
        RecentManager recent(settings);
        // Added in the order c, b, a, so a is the newest and becomes Game1, b Game2 and c Game3.
        // The keys count from 1, the positions in the list from 0.
        recent.AddRecentGame(c, HeaderOf("C", "C"), 3, false);
        recent.AddRecentGame(b, HeaderOf("B", "B"), 2, false);
        recent.AddRecentGame(a, HeaderOf("A", "A"), 1, false);
        recent.AddRecentDatabasePath(b, false);
        recent.AddRecentDatabasePath(a, false);
        shownA = recent.GetRecentDatabaseText(0);
        recent.Save();
        std::int32_t number = 0;
        SString display;
        DirEntry path;
        // The Read calls name no group and work on the one opened last, so "Recent Database" has
        // to be opened before its keys are read below.
        ASSERT_TRUE(settings.OpenGroup(SString("Recent Games")));
        EXPECT_TRUE(settings.ReadLong(SString("Game1Number"), number));
        EXPECT_EQ(number, 1);
        EXPECT_TRUE(settings.ReadString(SString("Game2Display"), display));
        EXPECT_EQ(display, SString("B - B"));
        EXPECT_TRUE(settings.ReadDirEntry(SString("Game3DBPath"), path));
        EXPECT_TRUE(RecentManager::SamePath(path, c));
        ASSERT_TRUE(settings.OpenGroup(SString("Recent Database")));
        EXPECT_TRUE(settings.ReadLong(SString("MaxDatabases"), number));
        EXPECT_EQ(number, 10);
        // Path b was added first and a then went in front of it, which makes b number 2.
        EXPECT_TRUE(settings.ReadDirEntry(SString("DB2Path"), path));
        EXPECT_TRUE(RecentManager::SamePath(path, b));
        EXPECT_TRUE(settings.ReadString(SString("DB1Display"), display));
        EXPECT_EQ(display, shownA);
        settings.Save();
    }
    // The stored lists still name b; the file disappears between the two runs.
    fs::remove(f.dir.Path("b.rzh"));
    RZConfig settings(f.Settings());
    RecentManager recent(settings);
    ASSERT_EQ(recent.GetRecentGameCount(), 2) << "the game of the deleted database is dropped";
    EXPECT_EQ(recent.FindRecentGame(a, 1), 0);
    // Game c was stored as number 3 and moves up to position 1 once the entry of b is dropped.
    EXPECT_EQ(recent.FindRecentGame(c, 3), 1);
    EXPECT_EQ(recent.GetRecentDatabaseCount(), 1);
    EXPECT_EQ(recent.GetRecentDatabaseText(0), shownA);
    EXPECT_EQ(recent.GetRunGameCount(), 0) << "the games of a run are not stored";
}

TEST(RecentManager, AMissingKeyEndsTheList) {
    RecentFixture f;
    const DirEntry a = f.File("a.rzh");
    {
        RZConfig settings(f.Settings());
        settings.ResetGroup(SString("Recent Games"));
        // A stored limit of 0 is raised to 1 on loading, just as SetMaxDatabases raises it for
        // databases.
        settings.WriteLong(SString("MaxGames"), 0);
        for (int n = 1; n <= 3; ++n) {
            SString prefix("Game");
            prefix += n;
            settings.WriteLong(prefix + "Number", n);
            // Entries 1 and 3 get all three keys, while entry 2 lacks its Display key.
            if (n != 2)
                settings.WriteString(prefix + "Display", SString("x"));
            settings.WriteDirEntry(prefix + "DBPath", a);
        }
        settings.Save();
    }
    RZConfig settings(f.Settings());
    RecentManager recent(settings);
    EXPECT_EQ(recent.GetMaxGames(), 1) << "raised to 1";
    EXPECT_EQ(recent.GetRecentGameCount(), 1);
}

TEST(RecentManager, DeletedAndRewrittenDatabasesDropTheirEntries) {
    RecentFixture f;
    const DirEntry other = f.File("other.rzh");
    const std::unique_ptr<RzgDatabase> database = f.TwoGameDatabase();
    RzgDatabase& db = *database;
    const DirEntry path(db.path);
    RZConfig settings(f.Settings());
    RecentManager recent(settings);
    GameHeader first;
    // The stored header is loaded so that the entries made with it carry the very title the
    // database holds for game 1.
    ASSERT_EQ(db.LoadHeader(1, &first), 0);
    // Four entries for four outcomes. In a database of two games, number 1 has the right title,
    // number 2 a different one and number 7 does not exist; the fourth belongs to another
    // database. Their order is then other, 7, 2, 1.
    recent.AddRecentGame(path, first, 1, false);
    recent.AddRecentGame(path, HeaderOf("Renamed", "Since"), 2, false);
    recent.AddRecentGame(path, first, 7, false);
    recent.AddRecentGame(other, first, 1, false);
    recent.AddRecentDatabasePath(path, false);
    recent.AddRecentDatabasePath(other, false);

    DBChangeEvent whole(65, &db, nullptr);
    // The manager hears of the change through the bus and compares its entries with the headers of
    // the database in the event. Games 7 and 2 go, so game 1 moves from position 3 to 1, behind
    // the entry of the other database.
    BroadcastAppEvent(whole);
    EXPECT_EQ(recent.FindRecentGame(path, 1), 1) << "unchanged title stays";
    EXPECT_EQ(recent.FindRecentGame(path, 2), -1) << "title differs";
    EXPECT_EQ(recent.FindRecentGame(path, 7), -1) << "beyond the game count";
    // The list of this run is pruned by the same rules and goes from four entries to two.
    EXPECT_EQ(recent.GetRunGameCount(), 2);

    // This event carries only the path. The file is still on disk, so it is the event that makes
    // the entries go and not a missing file.
    DirEntryEvent deleted(path, 73, 0, 0);
    BroadcastAppEvent(deleted);
    EXPECT_EQ(recent.FindRecentDatabase(path), -1);
    EXPECT_EQ(recent.FindRecentDatabase(other), 0);
    EXPECT_EQ(recent.GetRecentGameCount(), 1);
    EXPECT_EQ(recent.GetRunGameCount(), 1);
}

// A rewritten database keeps the recent entry of its last game while its title is unchanged,
// and a deleted database takes its games with it also when the newest is one of them.
TEST(RecentManager, TheLastGameStaysAndTheNewestGoesWithItsDatabase) {
    RecentFixture f;
    const DirEntry other = f.File("other.rzh");
    const std::unique_ptr<RzgDatabase> database = f.TwoGameDatabase();
    RzgDatabase& db = *database;
    const DirEntry path(db.path);
    RZConfig settings(f.Settings());
    RecentManager recent(settings);
    GameHeader last;
    // Game 2 of two: its number equals the game count, the highest number that still counts as
    // existing.
    ASSERT_EQ(db.LoadHeader(2, &last), 0);
    recent.AddRecentGame(other, last, 1, false);
    recent.AddRecentGame(path, last, 2, false);
    DBChangeEvent whole(65, &db, nullptr);
    BroadcastAppEvent(whole);
    EXPECT_EQ(recent.FindRecentGame(path, 2), 0) << "the last game stays";
    // The database's game now stands at position 0 with the other database's game behind it, so
    // removal has to work at the very front and leave the second entry alone.
    DirEntryEvent deleted(path, 73, 0, 0);
    BroadcastAppEvent(deleted);
    EXPECT_EQ(recent.FindRecentGame(path, 2), -1);
    EXPECT_EQ(recent.GetRecentGameCount(), 1);
    EXPECT_EQ(recent.GetRunGameCount(), 1);
}

} // namespace
