/*
 * Runs LibManager against real library files in a scratch folder that each test makes for itself.
 * Entries come in through FindOrAddItem, or through RegisterHeaderItems for a whole game header,
 * and go out through the release calls; the tests then compare the counters from GetRefs with the
 * game lists kept in the index cache. Most calls name a library by a kind bit from 1 to 16, while
 * GetLibrary takes an index from 0 to 4. Copying from another database needs BeginCopyFrom before
 * MapItem, and FlushPendingReferences before the counters are complete. Full disks are imitated by
 * capping the file size.
 */
#include "app/db/libraries/libmanager.h"

#include "app/db/tests/testfiles.h"
#include "platform/system/filesizelimit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;

// Owns a scratch folder and deletes it with all its content at the end. Declare it before the
// managers that work in it, so that they are destroyed while the folder still exists.
class ManagerFolder {
public:
    ManagerFolder() { dir = MakeScratchFolder("dblibmgr_"); }
    ~ManagerFolder() { fs::remove_all(dir); }
    // Only forms the path and creates no file. The libraries lie beside it under the same stem,
    // such as db.rzp for players and db.rze for teams.
    SString Db() const { return SString((dir / "db.rzh").string().c_str()); }
    fs::path dir;
};

// The folder's library copying from another database's, which holds Tal as its first player.
struct CopyFromOther {
    // The subfolder lets both databases be called db.rzh without sharing library files.
    static SString OtherPath(const ManagerFolder& folder) {
        fs::create_directories(folder.dir / "a");
        return SString((folder.dir / "a" / "db.rzh").string().c_str());
    }
    static std::int32_t AddTal(LibManager& library) {
        RZPlayer tal("Tal", "M");
        std::int32_t item = -1;
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and does
        // not compile in a function that answers one.
        EXPECT_EQ(library.FindOrAddItem(1, tal, item, 1, true), 0);
        return item;
    }

    // The order of these members matters, since they are initialised from top to bottom: the other
    // library must hold its player before the copy begins. Destruction runs the other way, so both
    // managers are gone before the folder is deleted.
    ManagerFolder folder;
    const SString otherPath = OtherPath(folder);
    LibManager other{otherPath, true, true};
    const std::int32_t otherItem = AddTal(other);
    LibManager manager{folder.Db(), true, true};
    // The result is kept because an initialiser cannot assert; a test has to check it for 0 before
    // it maps anything.
    const std::int32_t begun = manager.BeginCopyFrom(other, otherPath, 3);
};

} // namespace

TEST(LibManager, KindBitsAndIndices) {
    struct Case {
        std::int32_t kind, index;
    };
    // A kind is a single bit and its index is the position of that bit, so 8, which is 1 shifted
    // left by 3, has index 3.
    for (const Case& c : {Case{1, 0}, Case{2, 1}, Case{4, 2}, Case{8, 3}, Case{16, 4}}) {
        EXPECT_EQ(LibManager::KindToIndex(c.kind), c.index);
        EXPECT_EQ(LibManager::IndexToKind(c.index), c.kind);
    }
    EXPECT_EQ(LibManager::KindToIndex(32), -1);
    // The two directions fail differently: an unknown kind answers -1, but an index out of range
    // falls back to kind 1, so the answer alone does not reveal a bad index.
    EXPECT_EQ(LibManager::IndexToKind(7), 1);
}

TEST(LibManager, SamePlayerTwiceInOneGameCountsTwoAndListsTwice) {
    ManagerFolder folder;
    LibManager manager(folder.Db(), true, true);
    ASSERT_EQ(manager.CheckLibraries(), 0);
    ASSERT_NE(manager.GetIndexCache(), nullptr);
    RZPlayer white("Tal", "Mikhail"), black("Tal", "Mikhail");
    std::int32_t w = -1, b = -1;
    ASSERT_EQ(manager.FindOrAddItem(1, white, w, 4, true), 0);
    ASSERT_EQ(manager.FindOrAddItem(1, black, b, 4, true), 0);
    // The second call finds the entry by its name instead of adding another, yet it still counts a
    // reference. Game 4 is therefore counted twice and listed twice.
    EXPECT_EQ(w, b);
    std::uint32_t first = 0, count = 0;
    ASSERT_EQ(manager.GetRefs(1, w, first, count), 0);
    EXPECT_EQ(count, 2u);
    auto games = manager.GetGamesOfItem(1, w);
    ASSERT_TRUE(games);
    EXPECT_EQ(games->GetCount(), 2);
    EXPECT_EQ(*games->At(0), 4);
    EXPECT_EQ(*games->At(1), 4);
    // Each call takes back one of the two references, finding the entry by name. The second leaves
    // the entry without references, so it is no longer live and has no game list at all, rather
    // than an empty one.
    ASSERT_EQ(manager.ReleaseReference(1, RZPlayer("Tal", "Mikhail"), 4), 0);
    ASSERT_EQ(manager.ReleaseReference(1, RZPlayer("Tal", "Mikhail"), 4), 0);
    EXPECT_EQ(manager.GetLiveItemCount(1), 0);
    EXPECT_FALSE(manager.GetGamesOfItem(1, w));
}

TEST(LibManager, ReleasingFirstGameTakesSecondFromCache) {
    ManagerFolder folder;
    LibManager manager(folder.Db(), true, true);
    RZSource source{SString("Informator")};
    std::int32_t item = -1;
    for (std::int32_t game : {3, 8, 12})
        ASSERT_EQ(manager.FindOrAddItem(4, source, item, game, true), 0);
    // Game 3 is the entry's first game, so releasing it needs a new first game from the list: of
    // 3, 8 and 12 there remain 8 and 12, the count falls from 3 to 2 and the last game stays 12.
    ASSERT_EQ(manager.ReleaseReferenceAt(4, item, 3), 0);
    std::uint32_t first = 0, count = 0;
    ASSERT_EQ(manager.GetRefs(4, item, first, count), 0);
    EXPECT_EQ(first, 8u);
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(manager.GetLastGame(4, item), 12);
}

TEST(LibManager, BadKindsAndUnreadableEntries) {
    ManagerFolder folder;
    LibManager manager(folder.Db(), true, true);
    RZPlayer p("A", "B");
    std::int32_t item = -1;
    // The same unknown kind gets a different answer from each method, 23, -1 or 10, so a caller
    // cannot compare them all with one value.
    EXPECT_EQ(manager.FindOrAddItem(32, p, item, 1, true), 23);
    EXPECT_EQ(manager.GetItemCount(32), -1);
    EXPECT_EQ(manager.IsInvalidItem(32, 0), 10);
    RZPlayer read("Some", "One");
    // The count is set beforehand to show that a failed read overwrites the object: it gets a
    // placeholder name and a count of 0 instead of keeping its old values.
    read.GameCount = 5;
    EXPECT_NE(manager.GetItem(1, 40, read), 0);
    EXPECT_EQ(read.GetLastName(), SString("Unreadable"));
    EXPECT_EQ(read.GameCount, 0u);
}

TEST(LibManager, MoveReferencesWithoutCacheChangesNothing) {
    ManagerFolder folder;
    LibManager manager(folder.Db(), true, true);
    RZPlayer a("A", "A"), b("B", "B");
    std::int32_t ia = -1, ib = -1;
    ASSERT_EQ(manager.FindOrAddItem(1, a, ia, 1, true), 0);
    ASSERT_EQ(manager.FindOrAddItem(1, b, ib, 2, true), 0);
    // Only game 1 moves. The target had one reference with first game 2, and afterwards has two
    // with first game 1.
    const std::vector<std::int32_t> games{1};
    EXPECT_TRUE(manager.MoveReferences(1, ia, ib, &games));
    std::uint32_t first = 0, count = 0;
    ASSERT_EQ(manager.GetRefs(1, ib, first, count), 0);
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(first, 1u);
    // From here on there are no game lists, so the move is refused with false and the last game is
    // unknown, which is answered as -1.
    manager.DeleteIndexCache(folder.Db());
    EXPECT_FALSE(manager.MoveReferences(1, ib, ia, &games));
    EXPECT_EQ(manager.GetLastGame(1, ib), -1);
}

TEST(LibManager, GameHeaderRegistersAndReleasesItsEntries) {
    ManagerFolder folder;
    LibManager manager(folder.Db(), true, true);
    GameHeader header;
    header.record.kindWord = HeaderRecord::KindGame;
    header.whitePlayer = RZPlayer("Tal", "Mikhail");
    header.blackPlayer = RZPlayer("Tal", "Mikhail");
    header.tournament = RZTournament(SString("Riga"), 1960);
    header.gameNumber = 6;
    ASSERT_EQ(manager.RegisterHeaderItems(header, 6, true), 0);
    EXPECT_EQ(header.GetWhitePlayerIndex(), header.GetBlackPlayerIndex());
    // The header names no teams, so no team entry is made and both indices stay at -1.
    EXPECT_EQ(header.GetWhiteTeamIndex(), -1);
    EXPECT_EQ(header.GetBlackTeamIndex(), -1);
    EXPECT_EQ(manager.GetLiveItemCount(16), 0);
    std::uint32_t first = 0, count = 0;
    ASSERT_EQ(manager.GetRefs(1, header.GetWhitePlayerIndex(), first, count), 0);
    EXPECT_EQ(count, 2u);
    // Both colours share one player entry with two references, so the release must give it back
    // twice before its live count reaches 0.
    ASSERT_EQ(manager.ReleaseHeaderItems(header), 0);
    EXPECT_EQ(manager.GetLiveItemCount(1), 0);
    EXPECT_EQ(manager.GetLiveItemCount(2), 0);

    // A header with neither the game kind nor any names set is accepted with 0 and leaves no
    // source entry behind.
    GameHeader other;
    EXPECT_EQ(manager.RegisterHeaderItems(other, 7, true), 0);
    EXPECT_EQ(manager.GetLiveItemCount(4), 0);
}

// A game whose second player cannot be added on a full disk leaves the first player's
// counters and game list as they were.
TEST(LibManager, FailedRegistrationReleasesTheEntriesAlreadyCounted) {
    ManagerFolder folder;
    {
        // This manager ends with its block, before the size of the player library is measured for
        // the limit below.
        LibManager manager(folder.Db(), true, true);
        GameHeader header;
        header.record.kindWord = HeaderRecord::KindGame;
        header.whitePlayer = RZPlayer("Tal", "Mikhail");
        header.blackPlayer = RZPlayer("Tal", "Mikhail");
        ASSERT_EQ(manager.RegisterHeaderItems(header, 6, true), 0);
    }
    // The cap lies 16 bytes above the present size, so the existing player record can still be
    // rewritten but a further one does not fit.
    plat::FileSizeLimit limit(fs::file_size(folder.dir / "db.rzp") + 16);
    ASSERT_TRUE(limit.IsActive());
    // The false opens the libraries already in the folder instead of asking for new ones.
    LibManager manager(folder.Db(), false, true);
    GameHeader header;
    header.record.kindWord = HeaderRecord::KindGame;
    header.whitePlayer = RZPlayer("Tal", "Mikhail");
    header.blackPlayer = RZPlayer("Botvinnik", "Mikhail");
    EXPECT_NE(manager.RegisterHeaderItems(header, 7, true), 0);
    // White was found as entry 0 and counted for game 7 before Black failed. That reference must
    // be taken back, leaving the two from game 6 rather than three, and 6 rather than 7 as the
    // last game.
    EXPECT_EQ(manager.GetLiveItemCount(1), 1);
    std::uint32_t first = 0, count = 0;
    ASSERT_EQ(manager.GetRefs(1, 0, first, count), 0);
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(manager.GetLastGame(1, 0), 6);
}

TEST(LibManager, BulkCopyCountsFirstReferenceAndDefersTheRest) {
    CopyFromOther copy;
    ASSERT_EQ(copy.begun, 0);
    LibManager& manager = copy.manager;
    LibManager& other = copy.other;
    const std::int32_t otherItem = copy.otherItem;
    // The first mapping adds the entry and counts game 5 at once. Mapping it again for games 6 and
    // 7 only answers the same number, and their references wait.
    const std::int32_t n = manager.MapItem(1, otherItem, other, 5);
    ASSERT_GE(n, 0);
    EXPECT_EQ(manager.MapItem(1, otherItem, other, 6), n);
    EXPECT_EQ(manager.MapItem(1, otherItem, other, 7), n);
    std::uint32_t first = 0, count = 0;
    ASSERT_EQ(manager.GetRefs(1, n, first, count), 0);
    EXPECT_EQ(count, 1u);
    // Until this call GetRefs answers 1; afterwards it answers 3, and the list holds games 5, 6
    // and 7.
    manager.FlushPendingReferences();
    ASSERT_EQ(manager.GetRefs(1, n, first, count), 0);
    EXPECT_EQ(count, 3u);
    EXPECT_EQ(first, 5u);
    auto games = manager.GetGamesOfItem(1, n);
    ASSERT_TRUE(games);
    ASSERT_EQ(games->GetCount(), 3);
    for (std::int32_t i = 0; i < 3; ++i)
        EXPECT_EQ(*games->At(i), 5 + i);
}

// A database that may hold teams gets a new team library when its own is missing; one that may
// not keeps none, and a library that is there is opened as it is.
TEST(LibManagerTeams, AMissingTeamLibraryIsMadeOnlyWhereTeamsAreAllowed) {
    ManagerFolder folder;
    { LibManager made(folder.Db(), true, true); }
    ASSERT_TRUE(fs::exists(folder.dir / "db.rze"));
    {
        LibManager opened(folder.Db(), false, true);
        // GetLibrary takes the index, so 4 means the teams here, whose kind bit is 16.
        ASSERT_NE(opened.GetLibrary(4), nullptr);
        EXPECT_EQ(opened.GetLibrary(4)->Status, 0);
    }
    fs::remove(folder.dir / "db.rze");
    {
        LibManager withoutTeams(folder.Db(), false, false);
        const HeaderLib* teams = withoutTeams.GetLibrary(4);
        // Either no library object or one with a failed status will do; what counts is that no
        // usable team library exists and that no file was made.
        EXPECT_TRUE(teams == nullptr || teams->Status != 0);
        EXPECT_FALSE(fs::exists(folder.dir / "db.rze"));
    }
    LibManager withTeams(folder.Db(), false, true);
    ASSERT_NE(withTeams.GetLibrary(4), nullptr);
    EXPECT_EQ(withTeams.GetLibrary(4)->Status, 0);
    EXPECT_TRUE(fs::exists(folder.dir / "db.rze"));
    RZTeam team(SString("Hastings"));
    std::int32_t item = -1;
    // Adding a team shows that the new library can take entries, not merely that its file exists.
    EXPECT_EQ(withTeams.FindOrAddItem(16, team, item, 1, true), 0);
}

// Entries held back during an append run reach their files at WritePending, which answers the
// first failure: none with room on the disk, a failure without.
TEST(LibManagerWrites, HeldBackEntriesThatCannotBeWrittenAreReported) {
    for (const bool full : {false, true}) {
        ManagerFolder folder;
        LibManager manager(folder.Db(), true, true);
        // While the run is buffered, adding answers 0 even for entries that have not reached the
        // file, so a lack of room shows only at WritePending.
        manager.BufferAppendRun(true);
        for (int i = 0; i < 40; ++i) {
            std::int32_t item = -1;
            const std::string name = "Player " + std::to_string(i);
            RZPlayer player(name.c_str(), "A");
            ASSERT_EQ(manager.FindOrAddItem(1, player, item, i + 1, true), 0);
        }
        // Measured while entries are still held back, so that 16 more bytes are too few for what
        // is pending.
        const std::uint64_t size = fs::file_size(folder.dir / "db.rzp");
        std::optional<plat::FileSizeLimit> limit;
        if (full) {
            limit.emplace(size + 16);
            ASSERT_TRUE(limit->IsActive());
        }
        EXPECT_EQ(manager.WritePending() != 0, full) << full;
        // The cap is lifted before the run ends, so that ending it and closing the manager do not
        // meet the limit.
        limit.reset();
        manager.BufferAppendRun(false);
    }
}

// An entry number is good from 0 to the last slot of its library, not at the slot count.
TEST(LibManagerWrites, EntryNumbersEndAtTheLibrarysSlotCount) {
    ManagerFolder folder;
    LibManager manager(folder.Db(), true, true);
    for (const char* name : {"Tal", "Petrosian", "Spassky"}) {
        RZPlayer player(name, "M");
        std::int32_t item = -1;
        ASSERT_EQ(manager.FindOrAddItem(1, player, item, 1, true), 0);
    }
    // Index 0 is the player library, the one that kind 1 names below. The slot count is only
    // required to be at least the three entries added.
    const std::int32_t slots = manager.GetLibrary(0)->GetNodeCount();
    ASSERT_GE(slots, 3);
    EXPECT_EQ(manager.CheckItemNumber(1, 0), LibResult::kDone);
    EXPECT_EQ(manager.CheckItemNumber(1, slots - 1), LibResult::kDone);
    EXPECT_EQ(manager.CheckItemNumber(1, slots), LibResult::kBadIndex);
    EXPECT_EQ(manager.CheckItemNumber(1, -1), LibResult::kBadIndex);
    // Number 0 is good for players, so the answer here comes from the kind alone.
    EXPECT_EQ(manager.CheckItemNumber(32, 0), LibResult::kBadKind);
}

// Without its index cache a library still gives references back.
TEST(LibManagerWrites, AReferenceIsReleasedWithoutTheIndexCache) {
    ManagerFolder folder;
    LibManager manager(folder.Db(), true, true);
    RZPlayer player("Tal", "M");
    std::int32_t item = -1;
    for (std::int32_t game : {1, 2})
        ASSERT_EQ(manager.FindOrAddItem(1, player, item, game, true), 0);
    manager.DeleteIndexCache(folder.Db());
    ASSERT_EQ(manager.GetIndexCache(), nullptr);
    EXPECT_EQ(manager.ReleaseReferenceAt(1, item, 1), 0);
    std::uint32_t first = 0, count = 0;
    ASSERT_EQ(manager.GetRefs(1, item, first, count), 0);
    // The count falls from 2 to 1 without any game list to consult.
    EXPECT_EQ(count, 1u);
}

// A game header stored with every kind of entry gives each of them back when it goes, also when
// the header that goes names its teams without their numbers.
TEST(LibManagerWrites, AReleasedHeaderGivesBackEveryKindOfEntry) {
    ManagerFolder folder;
    LibManager manager(folder.Db(), true, true);
    // Builds equal headers that carry names but no entry numbers, so one can be registered and
    // another released in its place.
    const auto made = [] {
        GameHeader header;
        header.record.kindWord = HeaderRecord::KindGame;
        header.whitePlayer = RZPlayer("Tal", "Mikhail");
        header.blackPlayer = RZPlayer("Botvinnik", "Mikhail");
        header.tournament = RZTournament(SString("Moscow"), 1960);
        header.annotator = RZAnnotator(SString("Kasparov"));
        header.source = RZSource(SString("Informator"));
        header.whiteTeam = RZTeam(SString("Latvia"));
        header.blackTeam = RZTeam(SString("Russia"));
        header.gameNumber = 6;
        return header;
    };
    GameHeader stored = made();
    ASSERT_EQ(manager.RegisterHeaderItems(stored, 6, true), 0);
    // Pairs of kind and expected live entries: two different players and two teams, but one each
    // of the other kinds.
    const std::pair<std::int32_t, std::int32_t> live[] = {{1, 2}, {2, 1}, {4, 1}, {8, 1}, {16, 2}};
    for (const auto& [kind, count] : live)
        EXPECT_EQ(manager.GetLiveItemCount(kind), count) << kind;
    // This header was never registered, so its entries can be found only by their names.
    GameHeader leaving = made();
    ASSERT_EQ(leaving.GetWhiteTeamIndex(), -1);
    ASSERT_EQ(manager.ReleaseHeaderItems(leaving), 0);
    for (const auto& [kind, count] : live)
        EXPECT_EQ(manager.GetLiveItemCount(kind), 0) << kind;
}

// A copy maps only the other database's entries of known kinds that it holds.
TEST(LibManagerWrites, ACopyMapsNoEntryOutsideTheOtherLibraries) {
    CopyFromOther copy;
    ASSERT_EQ(copy.begun, 0);
    LibManager& manager = copy.manager;
    LibManager& other = copy.other;
    const std::int32_t otherItem = copy.otherItem;
    // The lower bound of 0 keeps a failed count of -1 from giving 0, which is the number of a real
    // entry.
    const std::int32_t beyond = std::max(other.GetItemCount(1), 0) + 1;
    EXPECT_EQ(manager.MapItem(32, otherItem, other, 5), -1);
    EXPECT_EQ(manager.MapItem(1, -1, other, 5), -1);
    EXPECT_EQ(manager.MapItem(1, beyond, other, 5), -1);
    EXPECT_GE(manager.MapItem(1, otherItem, other, 5), 0);
    // The three refused calls must leave nothing behind; the one live entry comes from the
    // accepted mapping.
    EXPECT_EQ(manager.GetLiveItemCount(1), 1);
}

// Games moved to another entry join that entry's list in the index cache.
TEST(LibManagerWrites, MovedGamesJoinTheListOfTheirNewEntry) {
    ManagerFolder folder;
    LibManager manager(folder.Db(), true, true);
    RZPlayer a("A", "A"), b("B", "B");
    std::int32_t ia = -1, ib = -1;
    ASSERT_EQ(manager.FindOrAddItem(1, a, ia, 1, true), 0);
    ASSERT_EQ(manager.FindOrAddItem(1, b, ib, 2, true), 0);
    const std::vector<std::int32_t> games{1};
    EXPECT_TRUE(manager.MoveReferences(1, ia, ib, &games));
    const auto listed = manager.GetGamesOfItem(1, ib);
    ASSERT_TRUE(listed);
    ASSERT_EQ(listed->GetCount(), 2);
    // Game 1 joined after game 2 but stands before it, as the list is kept in ascending order.
    EXPECT_EQ(*listed->At(0), 1);
    EXPECT_EQ(*listed->At(1), 2);
}
