/*
 * Checks the libraries that keep players, tournaments, annotators, sources and teams as
 * fixed-length records in files beside the database. The tests add items with a game number and
 * look at the slot index, the game count and the first game that each record gathers. Several
 * close a library and open it again, or change its bytes in between, so the inner blocks decide
 * when a file is finished and may be read. The list chooser is set through a static call and
 * outlives a single library, so a test that sets one has to clear it again.
 */
#include "app/db/libraries/annotatorlib.h"
#include "app/db/libraries/playerlib.h"
#include "app/db/libraries/sourcelib.h"
#include "app/db/libraries/teamlib.h"
#include "app/db/libraries/tournamentlib.h"

#include "app/db/tests/testfiles.h"
#include "platform/system/filesizelimit.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A fresh folder per test with a database path "db.rzh" inside.
class LibFolder {
public:
    LibFolder() { dir = MakeScratchFolder("dblib_"); }
    // Objects are destroyed in reverse order of declaration, so a library declared after its
    // folder is gone before the folder is deleted. Keep the folder first in each test.
    ~LibFolder() { fs::remove_all(dir); }
    SString Db() const { return SString((dir / "db.rzh").string().c_str()); }
    fs::path File(const char* ext) const { return dir / (std::string("db.") + ext); }
    // Binary mode keeps the bytes exact. A file that can't be opened gives an empty vector, not an
    // error.
    std::vector<std::uint8_t> Bytes(const char* ext) const {
        std::ifstream in(File(ext), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Truncating matters when the new bytes are fewer than the old ones: without it the old tail
    // would stay and a shortened file would not be short.
    void Write(const char* ext, const std::vector<std::uint8_t>& bytes) const {
        std::ofstream out(File(ext), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    fs::path dir;
};

// Lowest byte first, whatever the machine's own order: 0x499602D2 becomes D2 02 96 49.
void PutLE(std::vector<std::uint8_t>& v, std::uint32_t x) {
    for (int i = 0; i < 4; ++i)
        v.push_back(std::uint8_t(x >> (8 * i)));
}
// Fills a fixed-width text field: "Garry" in 20 bytes is 5 letters and 15 zeros. Text longer than
// the width is cut and gets no closing zero.
void PutText(std::vector<std::uint8_t>& v, const char* text, std::size_t width) {
    std::size_t n = std::strlen(text);
    for (std::size_t i = 0; i < width; ++i)
        v.push_back(i < n ? std::uint8_t(text[i]) : 0);
}

} // namespace

TEST(HeaderLib, FirstPlayerFileIsByteExact) {
    LibFolder folder;
    {
        // The block ends the library before its file is compared, so anything written on closing
        // is included.
        PlayerLib lib(folder.Db(), true);
        ASSERT_EQ(lib.Status, 0);
        RZPlayer a("Kasparov", "Garry");
        RZPlayer b("Kasparov", "Garry");
        std::int32_t index = -1;
        ASSERT_EQ(lib.AddItem(a, index, 7), 0);
        EXPECT_EQ(index, 0);
        // The same name again adds no record: it raises the count to 2 and lowers the first game
        // from 7 to 3, the values at the end of the expected bytes.
        ASSERT_EQ(lib.AddItem(b, index, 3), 0);
        EXPECT_EQ(index, 0);
    }
    std::vector<std::uint8_t> expected;
    // The header is seven 4-byte fields, 28 bytes. Other tests rely on these offsets: the record
    // length starts at byte 12 and the live count at byte 20.
    PutLE(expected, 1);          // N
    PutLE(expected, 0);          // root
    PutLE(expected, 0x499602D2); // magic
    PutLE(expected, 58);         // record length
    PutLE(expected, 0xFFFFFFFF); // no free slot
    PutLE(expected, 1);          // live count
    PutLE(expected, 0);          // no extra area
    // One node follows the header: 9 bytes of links and balance, then the 58-byte record of 30 +
    // 20 bytes of text and two 4-byte counters. The whole file is 28 + 9 + 58 = 95 bytes.
    PutLE(expected, 0xFFFFFFFF); // left
    PutLE(expected, 0xFFFFFFFF); // right
    expected.push_back(0);       // balance
    PutText(expected, "Kasparov", 30);
    PutText(expected, "Garry", 20);
    PutLE(expected, 2); // game count
    PutLE(expected, 3); // first game
    EXPECT_EQ(folder.Bytes("rzp"), expected);
}

// On a full disk a new record fails and the library reopens as it was; known records still
// take more games.
TEST(HeaderLib, NewRecordOnAFullDiskFailsAndKeepsTheFile) {
    LibFolder folder;
    {
        PlayerLib lib(folder.Db(), true);
        RZPlayer a("Karpov", "Anatoly");
        std::int32_t index = -1;
        ASSERT_EQ(lib.AddItem(a, index, 1), 0);
    }
    const std::vector<std::uint8_t> before = folder.Bytes("rzp");
    {
        // A new node needs 67 bytes, so 16 spare bytes leave room to rewrite what is stored but
        // not to add a record. The limit is declared before the library and so still holds while
        // the library closes.
        plat::FileSizeLimit limit(before.size() + 16);
        // Without an active limit the additions below would succeed, and the test would say
        // nothing about a full disk.
        ASSERT_TRUE(limit.IsActive());
        PlayerLib lib(folder.Db(), false);
        RZPlayer b("Smyslov", "Vasily");
        std::int32_t index = -1;
        EXPECT_NE(lib.AddItem(b, index, 2), 0);
        EXPECT_NE(lib.InsertItem(RZPlayer("Spassky", "Boris")), 0);
        RZPlayer again("Karpov", "Anatoly");
        // Karpov already has a record, so counting one more game changes bytes in place and the
        // file need not grow.
        EXPECT_EQ(lib.AddItem(again, index, 3), 0);
        EXPECT_EQ(index, 0);
    }
    const std::vector<std::uint8_t> after = folder.Bytes("rzp");
    ASSERT_EQ(after.size(), before.size());
    // Only the 28 header bytes must be unchanged. The record behind them differs, because its game
    // count went from 1 to 2.
    EXPECT_TRUE(std::equal(before.begin(), before.begin() + 28, after.begin()));
    PlayerLib lib(folder.Db(), false);
    ASSERT_EQ(lib.Status, 0);
    EXPECT_EQ(lib.GetLiveCount(), 1);
    RZPlayer back;
    ASSERT_EQ(lib.ReadItem(back, 0), 0);
    EXPECT_EQ(back.GetLastName(), SString("Karpov"));
    EXPECT_EQ(back.GameCount, 2u);
}

TEST(HeaderLib, WriteItemRefusesChangedKeyAndKeepsRecord) {
    LibFolder folder;
    PlayerLib lib(folder.Db(), true);
    RZPlayer p("Tal", "Mikhail");
    std::int32_t index = -1;
    ASSERT_EQ(lib.AddItem(p, index, 5), 0);
    RZPlayer renamed("Petrosian", "Mikhail");
    // The name is the key that gives a record its place in the tree, so writing another name into
    // the slot is refused with 10. Counters are not part of the key and may change.
    EXPECT_EQ(lib.WriteItem(renamed, index), 10);
    RZPlayer counters("Tal", "Mikhail");
    counters.GameCount = 9;
    counters.FirstGame = 2;
    EXPECT_EQ(lib.WriteItem(counters, index), 0);
    RZPlayer back;
    ASSERT_EQ(lib.ReadItem(back, index), 0);
    EXPECT_EQ(back.GetLastName(), SString("Tal"));
    EXPECT_EQ(back.GameCount, 9u);
    // Only slot 0 exists here, so index 5 is out of range.
    EXPECT_EQ(lib.WriteItem(counters, 5), 5);
}

TEST(HeaderLib, MergeJoinsCountersAndFreedSlotIsReused) {
    LibFolder folder;
    PlayerLib lib(folder.Db(), true);
    RZPlayer a("Alpha", "A"), b("Beta", "B");
    std::int32_t ia = -1, ib = -1;
    ASSERT_EQ(lib.AddItem(a, ia, 5), 0);
    ASSERT_EQ(lib.AddItem(b, ib, 3), 0);
    // The counters are set by hand to make the merge easy to follow: first game 5 with 2 games,
    // and first game 3 with 4 games.
    ASSERT_EQ(lib.SetRefs(ia, 5, 2), 0);
    ASSERT_EQ(lib.SetRefs(ib, 3, 4), 0);
    // The first index is merged into the second: the target keeps the lower first game, 3, and the
    // sum 2 + 4 = 6, while the source slot is freed and then answers -1 as its game count.
    ASSERT_EQ(lib.Merge(ia, ib), 0);
    std::uint32_t first = 0, count = 0;
    ASSERT_EQ(lib.GetRefs(ib, first, count), 0);
    EXPECT_EQ(first, 3u);
    EXPECT_EQ(count, 6u);
    EXPECT_EQ(lib.GetLiveCount(), 1);
    EXPECT_EQ(lib.GetGameCount(ia), -1);
    RZPlayer c("Gamma", "C");
    std::int32_t ic = -1;
    ASSERT_EQ(lib.AddItem(c, ic, 9), 0);
    // The new record takes the freed slot, so the node count stays 2 although three names were
    // added in all.
    EXPECT_EQ(ic, ia);
    EXPECT_EQ(lib.GetNodeCount(), 2);
}

// A name met again is found without the tree while its slot still holds its record; after a
// merge freed that slot and another name took it, the name gets a record of its own again.
TEST(HeaderLib, ANameMetAgainFindsItsRecordAfterItsSlotWasReused) {
    LibFolder folder;
    PlayerLib lib(folder.Db(), true);
    // Builds a new item for each call, so no counters carry over from an earlier one. It uses
    // EXPECT because gtest's ASSERT macros return without a value and can't stand in a function
    // that returns one.
    const auto add = [&lib](const char* last, std::uint32_t game) {
        RZPlayer player(SString(last), SString("X"));
        std::int32_t index = -1;
        EXPECT_EQ(lib.AddItem(player, index, game), 0);
        return index;
    };
    const auto count = [&lib](std::int32_t index) {
        std::uint32_t first = 0, games = 0;
        EXPECT_EQ(lib.GetRefs(index, first, games), 0);
        return games;
    };
    const std::int32_t alpha = add("Alpha", 1);
    EXPECT_EQ(add("Alpha", 2), alpha);
    EXPECT_EQ(count(alpha), 2u);
    const std::int32_t beta = add("Beta", 3);
    // Alpha's two games join Beta's one, which makes the 3 checked below, and Alpha's slot becomes
    // free for Gamma.
    ASSERT_EQ(lib.Merge(alpha, beta), 0);
    const std::int32_t gamma = add("Gamma", 4);
    EXPECT_EQ(gamma, alpha);
    const std::int32_t again = add("Alpha", 5);
    // Alpha's old slot now holds Gamma. Trusting the remembered slot without comparing the name
    // would count game 5 for Gamma and make its count 2 instead of 1.
    EXPECT_NE(again, gamma);
    EXPECT_EQ(count(again), 1u);
    EXPECT_EQ(count(gamma), 1u);
    EXPECT_EQ(count(beta), 3u);
    EXPECT_EQ(add("Gamma", 6), gamma);
    EXPECT_EQ(count(gamma), 2u);
}

// Past the names whose slots it remembers, a library starts remembering again: names met
// before, forgotten or not, still find their own records, and none is added twice.
TEST(HeaderLib, NamesBeyondTheRememberedOnesFindTheirRecords) {
    constexpr std::int32_t kNames = 66000; // past the 65,536 remembered names
    LibFolder folder;
    PlayerLib lib(folder.Db(), true);
    // Deferred writing keeps tens of thousands of additions from each having to reach the file on
    // their own.
    ASSERT_EQ(lib.DeferWrites(true), 0);
    const auto add = [&lib](std::int32_t n, std::uint32_t game) {
        RZPlayer player(SString(("P" + std::to_string(n)).c_str()), SString("X"));
        std::int32_t index = -1;
        EXPECT_EQ(lib.AddItem(player, index, game), 0);
        return index;
    };
    std::vector<std::int32_t> indexes;
    for (std::int32_t n = 0; n < kNames; ++n)
        indexes.push_back(add(n, std::uint32_t(n + 1)));
    // Samples the earliest names, the two on either side of the 65,536 limit and the last one. A
    // count of 2 shows that the second meeting reached the record made by the first.
    for (const std::int32_t n : {0, 1, 65535, 65536, kNames - 1}) {
        EXPECT_EQ(add(n, std::uint32_t(kNames + 1)), indexes[std::size_t(n)]) << n;
        std::uint32_t first = 0, games = 0;
        EXPECT_EQ(lib.GetRefs(indexes[std::size_t(n)], first, games), 0);
        EXPECT_EQ(games, 2u) << n;
    }
    EXPECT_EQ(lib.GetLiveCount(), kNames);
    // The run is still deferred here, so the changes held back are written by this call and its
    // result is checked.
    EXPECT_EQ(lib.WritePending(), 0);
}

// An import (a deferred run) adds a name it has not met in one walk of the tree: a name a
// former run added is found there, counted and kept once, and the item passed in keeps its
// counters.
TEST(HeaderLib, AnImportCountsTheNamesAFormerRunAdded) {
    LibFolder folder;
    std::int32_t first = -1;
    {
        PlayerLib lib(folder.Db(), true);
        RZPlayer tal("Tal", "M");
        ASSERT_EQ(lib.AddItem(tal, first, 5), 0);
        RZPlayer other("Smyslov", "V");
        std::int32_t index = -1;
        ASSERT_EQ(lib.AddItem(other, index, 6), 0);
    }
    {
        PlayerLib lib(folder.Db(), false);
        ASSERT_EQ(lib.Status, 0);
        ASSERT_EQ(lib.DeferWrites(true), 0);
        RZPlayer tal("Tal", "M");
        std::int32_t index = -1;
        // Game 3 is lower than the stored 5, so after reopening the record must show first game 3
        // and 2 games.
        ASSERT_EQ(lib.AddItem(tal, index, 3), 0);
        EXPECT_EQ(index, first);
        // The totals go into the stored record only; the caller's item still has the zeros it was
        // built with.
        EXPECT_EQ(tal.GameCount, 0u);
        EXPECT_EQ(tal.FirstGame, 0u);
        RZPlayer added("Botvinnik", "M");
        std::int32_t addedIndex = -1;
        ASSERT_EQ(lib.AddItem(added, addedIndex, 7), 0);
        EXPECT_NE(addedIndex, first);
        EXPECT_EQ(lib.GetLiveCount(), 3);
        // Ending the deferred run while the library is open lets a failed write show in the
        // result. The library opened next reads the file.
        ASSERT_EQ(lib.DeferWrites(false), 0);
    }
    PlayerLib lib(folder.Db(), false);
    std::uint32_t firstGame = 0, games = 0;
    ASSERT_EQ(lib.GetRefs(first, firstGame, games), 0);
    EXPECT_EQ(firstGame, 3u);
    EXPECT_EQ(games, 2u);
    EXPECT_EQ(lib.GetLiveCount(), 3);
}

TEST(HeaderLib, WrongLiveCountIsRepairedOnOpen) {
    LibFolder folder;
    {
        PlayerLib lib(folder.Db(), true);
        RZPlayer p("Tal", "M");
        std::int32_t index = -1;
        ASSERT_EQ(lib.AddItem(p, index, 1), 0);
    }
    auto bytes = folder.Bytes("rzp");
    // Byte 20 is the low byte of the live count, so the header now claims 7 records where the tree
    // holds 1.
    bytes[20] = 7;
    folder.Write("rzp", bytes);
    {
        PlayerLib lib(folder.Db(), false);
        ASSERT_EQ(lib.Status, 0);
        EXPECT_EQ(lib.GetLiveCount(), 1);
    }
    // The right count must be back in the file as well, not just in the opened library.
    EXPECT_EQ(folder.Bytes("rzp")[20], 1);
}

TEST(HeaderLib, CountRangeOfOneKeyAndForEachInKeyOrder) {
    LibFolder folder;
    AnnotatorLib lib(folder.Db(), true);
    // Added out of alphabetical order, so that the order of the walk can't come from the order of
    // the slots.
    for (const char* name : {"Mueller", "Adams", "Zeller"}) {
        RZAnnotator a{SString(name)};
        std::int32_t index = -1;
        ASSERT_EQ(lib.AddItem(a, index, 1), 0);
    }
    RZAnnotator key{SString("Mueller")};
    std::vector<std::uint8_t> record(RZAnnotator::kRecordSize);
    int length = 0;
    key.ToRecord(record, length);
    const ByteKey k(record.data(), std::uint16_t(length), &AnnotatorLib::CompareKeys);
    // Both ends of the range are included: with the same key at each end, the one matching record
    // is counted.
    EXPECT_EQ(lib.CountRange(k, k), 1);
    std::vector<SString> names;
    // The callback returns 0 for each record and the walk goes on through all three.
    EXPECT_EQ(lib.ForEach([&](std::int32_t slot, const std::uint8_t*) {
        names.push_back(lib.GetItemName(slot));
        return 0;
    }),
              0);
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names[0], SString("Adams"));
    EXPECT_EQ(names[2], SString("Zeller"));
}

TEST(HeaderLib, ReleaseGameRemovesLastReference) {
    LibFolder folder;
    SourceLib lib(folder.Db(), true);
    RZSource s{SString("Informator")};
    std::int32_t index = -1;
    ASSERT_EQ(lib.AddItem(s, index, 4), 0);
    ASSERT_EQ(lib.AddItem(s, index, 8), 0);
    std::int32_t released = -1;
    // Game 4 is released and 8 is passed as the next game of this source, which becomes the
    // record's first game while the count drops from 2 to 1.
    ASSERT_EQ(lib.ReleaseGame(s, released, 4, 8), 0);
    std::uint32_t first = 0, count = 0;
    ASSERT_EQ(lib.GetRefs(index, first, count), 0);
    EXPECT_EQ(first, 8u);
    EXPECT_EQ(count, 1u);
    // This is the last game, so there is no next one to pass. The record goes with it, and its
    // slot then gives "?" as a name.
    ASSERT_EQ(lib.ReleaseGameAt(index, 8, 0), 0);
    EXPECT_EQ(lib.GetLiveCount(), 0);
    EXPECT_EQ(lib.GetItemName(index), SString("?"));
}

TEST(HeaderLib, DamagedFilesAreRefused) {
    LibFolder folder;
    {
        // The file isn't there and may not be created, so opening fails with 10. Calls on such a
        // library must still answer: the node count is -1 and adding returns the same 10.
        PlayerLib lib(folder.Db(), false);
        EXPECT_EQ(lib.Status, 10);
        EXPECT_EQ(lib.GetNodeCount(), -1);
        RZPlayer p("X", "Y");
        std::int32_t index = 0;
        EXPECT_EQ(lib.AddItem(p, index, 1), 10);
    }
    {
        PlayerLib lib(folder.Db(), true);
        RZPlayer p("Tal", "M");
        std::int32_t index = -1;
        ASSERT_EQ(lib.AddItem(p, index, 1), 0);
    }
    const auto good = folder.Bytes("rzp");
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    auto truncated = good;
    // One byte less leaves the only node incomplete.
    truncated.resize(good.size() - 1);
    auto shortHeader = good;
    // Ten bytes can't hold the 28-byte header.
    shortHeader.resize(10);
    auto hugeCount = good;
    // The low two bytes of the node count become 0xFFFF, so the header claims 65,535 nodes in a
    // file that holds one.
    hugeCount[0] = 0xFF;
    hugeCount[1] = 0xFF;
    auto wrongLength = good;
    // Byte 12 is the low byte of the record length, 58 in a player file.
    wrongLength[12] = 59;
    for (const Case& c :
         {Case{"truncated node", truncated}, Case{"short header", shortHeader},
          Case{"count beyond file", hugeCount}, Case{"other record length", wrongLength}}) {
        folder.Write("rzp", c.bytes);
        PlayerLib lib(folder.Db(), false);
        EXPECT_NE(lib.Status, 0) << c.what;
        EXPECT_EQ(lib.GetItemName(0), SString("?")) << c.what;
    }
}

TEST(HeaderLib, RandomlyDamagedFilesNeverCrash) {
    LibFolder folder;
    {
        TournamentLib lib(folder.Db(), true);
        for (int i = 0; i < 6; ++i) {
            RZTournament t(SString(("Event" + std::to_string(i)).c_str()), 1990 + i);
            std::int32_t index = -1;
            ASSERT_EQ(lib.AddItem(t, index, std::uint32_t(i + 1)), 0);
        }
    }
    const auto good = folder.Bytes("rzt");
    // A fixed seed gives the same damage on each run, so a failing round can be repeated.
    std::mt19937 random(20261213);
    for (int round = 0; round < 60; ++round) {
        auto bytes = good;
        const int flips = 1 + int(random() % 6);
        for (int i = 0; i < flips; ++i)
            bytes[random() % bytes.size()] = std::uint8_t(random());
        // About one round in four also cuts the file, possibly down to no bytes at all.
        if (random() % 4 == 0)
            bytes.resize(random() % bytes.size());
        folder.Write("rzt", bytes);
        TournamentLib lib(folder.Db(), false);
        // A library that failed to open can report -1 nodes. Raising that to 0 keeps the loop
        // below running, from one index before the first slot to one past the last.
        const std::int32_t n = std::max(lib.GetNodeCount(), 0);
        for (std::int32_t i = -1; i <= n; ++i) {
            // The answers are ignored on purpose: damaged data may give any result, as long as the
            // calls return.
            lib.GetItemName(i);
            std::uint32_t first = 0, count = 0;
            lib.GetRefs(i, first, count);
        }
        lib.ForEach([](std::int32_t, const std::uint8_t*) { return 0; });
        lib.GetLiveCount();
    }
}

TEST(TypedLibraries, NamesPerKind) {
    LibFolder folder;
    PlayerLib players(folder.Db(), true);
    RZPlayer p("Carlsen", "Magnus");
    std::int32_t index = -1;
    ASSERT_EQ(players.AddItem(p, index, 1), 0);
    EXPECT_EQ(players.GetListName(p), SString("Magnus|Carlsen"));
    EXPECT_EQ(players.GetItemName(index), p.GetShortName());
    EXPECT_EQ(players.GetItemName(99), SString("?"));
    TeamLib teams(folder.Db(), true);
    RZTeam team{SString("Bayern")};
    ASSERT_EQ(teams.AddItem(team, index, 1), 0);
    EXPECT_EQ(teams.GetItemName(index), SString("Bayern"));
    SourceLib sources(folder.Db(), true);
    EXPECT_EQ(sources.ChooseFromList(SString("x"), nullptr), -1);
}

// A player library holding two players whose names both start with "Car".
class TwoCarPlayers : public ::testing::Test {
protected:
    void SetUp() override {
        RZPlayer a("Carlsen", "Magnus"), b("Caruana", "Fabiano");
        ASSERT_EQ(lib.AddItem(a, carlsen, 1), 0);
        ASSERT_EQ(lib.AddItem(b, caruana, 2), 0);
    }
    // Members are built in this order, and the library's initializer needs the folder's path, so
    // the folder must stay above it.
    LibFolder folder;
    PlayerLib lib{folder.Db(), true};
    std::int32_t carlsen = -1;
    std::int32_t caruana = -1;
};

TEST_F(TwoCarPlayers, PlayerChoiceShortensTextAndAnswersSingleMatch) {
    // No name starts with "Carlsenxyz", so letters are dropped from the end until "Carlsen"
    // matches one player, who is returned without a list. No name starts with "Q", so "Qqq" finds
    // nobody.
    EXPECT_EQ(lib.ChooseFromList(SString("Carlsenxyz"), nullptr), carlsen);
    EXPECT_EQ(lib.ChooseFromList(SString("Qqq"), nullptr), -1);
    // Two matches need the list; without a chooser the choice is cancelled.
    EXPECT_EQ(lib.ChooseFromList(SString("Car"), nullptr), -1);
    HeaderLib::SetListChooser([](std::int32_t title, const std::vector<SString>& rows, void*) {
        EXPECT_EQ(title, 67);
        // Picks the last of the two rows, row 1, which is Caruana.
        return std::int32_t(rows.size()) - 1;
    });
    EXPECT_EQ(lib.ChooseFromList(SString("Car"), nullptr), caruana);
    // The chooser is not tied to this library, so leaving it set would change what later tests
    // get.
    HeaderLib::SetListChooser(nullptr);
}

// The library file is the database's path with the library's extension in place of the last
// one of the file name; a dot in a folder's name is not the file's.
TEST(HeaderLib, TheLibraryFileTakesTheDatabasesNameAndItsOwnExtension) {
    struct Case {
        const char* database;
        const char* library;
    };
    for (const Case& c :
         {Case{"db.rzh", "db.rzp"}, Case{"db", "db.rzp"}, Case{"old.games/db", "old.games/db.rzp"},
          Case{"old.games/db.2.rzh", "old.games/db.2.rzp"}}) {
        LibFolder folder;
        // Made for each case, though only two use it, because the library's folder has to exist
        // before its file can be created.
        fs::create_directories(folder.dir / "old.games");
        const fs::path library = folder.dir / c.library;
        {
            PlayerLib lib(SString((folder.dir / c.database).string().c_str()), true);
            ASSERT_TRUE(fs::exists(library)) << c.database;
            // Compared while the library is still open, so the size it reports has to match the
            // disk without closing first.
            EXPECT_EQ(lib.GetFileSize(), std::int64_t(fs::file_size(library))) << c.database;
            EXPECT_GT(lib.GetFileSize(), 0) << c.database;
        }
        std::size_t files = 0;
        // Looks through subfolders too, so a file created under a wrong name or in the wrong
        // folder would raise the count above 1.
        for (const auto& entry : fs::recursive_directory_iterator(folder.dir))
            files += entry.is_regular_file() ? 1 : 0;
        EXPECT_EQ(files, 1u) << c.database;
    }
}

// A chooser's answer outside the list's rows chooses nothing; the first and the last row are
// chosen.
TEST_F(TwoCarPlayers, AChoiceOutsideTheListsRowsChoosesNothing) {
    struct Case {
        int fromLast; // the chooser's row, counted from the list's end: 1 is the last row
        std::int32_t chosen;
    };
    // With two rows, 3 gives row -1 and 0 gives row 2, both outside the list; 2 gives row 0,
    // Carlsen, and 1 gives row 1, Caruana.
    for (const Case& c : {Case{3, -1}, Case{2, carlsen}, Case{1, caruana}, Case{0, -1}}) {
        // The chooser refers to the current case, so it must be replaced for each case and cleared
        // after the loop, when the cases no longer exist.
        HeaderLib::SetListChooser([&c](std::int32_t, const std::vector<SString>& rows, void*) {
            return std::int32_t(rows.size()) - c.fromLast;
        });
        EXPECT_EQ(lib.ChooseFromList(SString("Car"), nullptr), c.chosen) << c.fromLast;
    }
    HeaderLib::SetListChooser(nullptr);
}

namespace {

// Adds first (game 9), then again twice (games 4 and 12: once found through the tree, once
// through the remembered slot) and checks that one record holds all three games, stored as the
// kept item with the count 3 and the first game 4.
template <typename Lib, typename Item>
void ExpectCountedInPlace(const Item& first, const Item& again, const Item& kept) {
    LibFolder folder;
    Lib lib(folder.Db(), true);
    // AddItem takes an item that can be changed, so it gets copies and the caller's constants stay
    // as they are.
    Item a = first, b = again, c = again;
    std::int32_t index = -1, found = -1, known = -1;
    ASSERT_EQ(lib.AddItem(a, index, 9), 0);
    ASSERT_EQ(lib.AddItem(b, found, 4), 0);
    ASSERT_EQ(lib.AddItem(c, known, 12), 0);
    EXPECT_EQ(found, index);
    EXPECT_EQ(known, index);
    Item expected = kept;
    expected.GameCount = 3;
    expected.FirstGame = 4;
    std::vector<std::uint8_t> record(Item::kRecordSize);
    int length = 0;
    expected.ToRecord(record, length);
    // Comparing the whole stored record also catches a change in a field that no getter is asked
    // for here.
    EXPECT_EQ(lib.GetTree()->GetRecord(index), record);
}

} // namespace

// A record met again is counted in its stored bytes: a tournament takes the other fields of
// the newest item, the other kinds keep those first stored.
TEST(TypedLibraries, ARecordMetAgainIsCountedInPlace) {
    ExpectCountedInPlace<PlayerLib>(RZPlayer("Tal", "Mikhail"), RZPlayer("Tal", "Mikhail"),
                                    RZPlayer("Tal", "Mikhail"));
    RZTournament open(SString("Open"), SString("Riga"), 1960 * 512 + 33);
    RZTournament later = open;
    // Only the part of the date below 512 differs, and the country too, yet the tournament is
    // still found as the same entry. The stored record is expected to end up with both new values.
    later.Date = 1960 * 512 + 70;
    later.Country = 5;
    ExpectCountedInPlace<TournamentLib>(open, later, later);
    RZSource book{SString("Informant")};
    // A source of another date is an entry of its own (the SourceDate of its games).
    RZSource reprint = book;
    // The number doesn't separate two sources: the reprint is counted in the book's record, which
    // keeps the number it was first stored with.
    reprint.Number = 3;
    ExpectCountedInPlace<SourceLib>(book, reprint, book);
    ExpectCountedInPlace<AnnotatorLib>(RZAnnotator(SString("Nunn")), RZAnnotator(SString("Nunn")),
                                       RZAnnotator(SString("Nunn")));
    ExpectCountedInPlace<TeamLib>(RZTeam(SString("Bayern"), 4), RZTeam(SString("Bayern"), 4),
                                  RZTeam(SString("Bayern"), 4));
}
