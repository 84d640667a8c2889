// Classification key files on real files: record layouts, game lists, free list, damage.
#include "app/db/keys/ckoio.h"

#include "app/chess/ecocode.h"
#include "app/db/files/filestatus.h"
#include "app/db/files/sortedlongarr.h"
#include "app/db/tests/keyfiletest.h"
#include "app/db/tests/testfiles.h"
#include "framework/base/container.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

using keytest::MakeEntry;

std::vector<std::uint8_t> Encoded(const KeyRecord& record) {
    std::vector<std::uint8_t> bytes(kKeyRecordSize);
    EncodeKeyRecord(record, bytes.data());
    return bytes;
}

// 80 bytes with the given leading bytes, zeros after them.
std::vector<std::uint8_t> Bytes(std::initializer_list<int> head, std::size_t at = 0) {
    std::vector<std::uint8_t> bytes(kKeyRecordSize, 0);
    std::size_t i = at;
    for (int b : head)
        bytes[i++] = static_cast<std::uint8_t>(b);
    return bytes;
}

std::vector<std::int32_t> Values(CkoIO& key, std::int32_t entry, std::int32_t flags,
                                 std::int32_t depth = 0) {
    std::vector<std::int32_t> values(5000);
    std::int32_t skip = 0;
    std::int32_t count = 0;
    EXPECT_EQ(key.CollectValues(entry, values.data(), 5000, depth, &skip, &count, flags), 0);
    values.resize(static_cast<std::size_t>(count));
    return values;
}

// The types of the entry's list records in chain order; checks the links on the way.
std::vector<int> ChainTypes(CkoIO& key, std::int32_t entry) {
    KeyRecord owner;
    EXPECT_EQ(key.ReadRecord(entry, owner, kKeyRecordAnyA), kKeyRecordOk);
    std::vector<int> types;
    std::int32_t previous = entry;
    std::int32_t last = 0;
    for (std::int32_t r = owner.a; r != 0;) {
        KeyRecord list;
        EXPECT_EQ(key.ReadRecord(r, list, kKeyRecordAnyA), kKeyRecordOk);
        EXPECT_EQ(list.b, previous) << r;
        types.push_back(list.type);
        previous = last = r;
        r = list.a;
    }
    if (entry != 0) {
        EXPECT_EQ(owner.third, last);
    }
    return types;
}

class CkoIOTest : public ::testing::Test {
protected:
    ScratchDir dir;
    SString db = dir.SPath("keys.rzh");
    std::string file = dir.Path("keys.cko");
};

TEST(KeyRecordTest, LayoutsAreBigEndianAndByteExact) {
    KeyRecord root;
    root.type = kKeyRecordRoot;
    root.a = 0x010203;
    root.b = 0x000045;
    root.third = 7;
    root.recordCount = 0x01000001; // beyond 24 bits: the short field saturates
    root.classifiedCount = 300;
    root.words[0] = 0xA1B2C3D4;
    auto expected = Bytes({1, 0, 1, 2, 3, 0, 0, 0x45, 0, 0, 7, 0xFF, 0xFF, 0xFF, 0, 1, 0x2C});
    for (int i = 0; i < 4; ++i)
        expected[47 + i] = std::uint8_t(0xA1 + 0x11 * i);
    const std::uint8_t tail[] = {0x01, 0x00, 0x00, 0x01, 0, 0, 1, 0x2C};
    std::copy(std::begin(tail), std::end(tail), expected.begin() + 63);
    EXPECT_EQ(Encoded(root), expected);

    KeyRecord entry;
    entry.type = kKeyRecordEntry;
    entry.flags = 2;
    entry.a = 0x102;
    entry.b = 3;
    entry.third = 0x104;
    std::strcpy(entry.name, "B12 - Caro");
    auto entryBytes =
        Bytes({2, 2, 0, 1, 2, 0, 0, 3, 0, 1, 4, 'B', '1', '2', ' ', '-', ' ', 'C', 'a', 'r', 'o'});
    EXPECT_EQ(Encoded(entry), entryBytes);

    KeyRecord shortList = KeyRecord::EmptyList(kKeyRecordShortList, 9);
    shortList.a = 12;
    shortList.values[0] = 0x40000007;
    shortList.values[1] = 5;
    shortList.values[2] = 0x7FFFFF;
    EXPECT_EQ(Encoded(shortList),
              Bytes({3, 0, 0, 0, 12, 0, 0, 9, 0x80, 0, 7, 0, 0, 5, 0x7F, 0xFF, 0xFF}));

    KeyRecord longList = KeyRecord::EmptyList(kKeyRecordLongList, 4);
    longList.values[0] = 0x40000009;
    longList.values[1] = 0x800000;
    EXPECT_EQ(Encoded(longList), Bytes({4, 0, 0, 0, 0, 0, 0, 4, 0x40, 0, 0, 9, 0, 0x80, 0, 0}));

    // Decoding gives the values back; the 24-bit counts stand for the 32-bit ones when below
    // the saturation mark.
    for (const KeyRecord& record : {root, entry, shortList, longList}) {
        KeyRecord decoded;
        ASSERT_TRUE(DecodeKeyRecord(Encoded(record).data(), decoded));
        EXPECT_EQ(Encoded(decoded), Encoded(record));
    }
    auto rootBytes = Encoded(root);
    rootBytes[11] = 0;
    rootBytes[12] = 0;
    rootBytes[13] = 5;
    KeyRecord decoded;
    ASSERT_TRUE(DecodeKeyRecord(rootBytes.data(), decoded));
    EXPECT_EQ(decoded.recordCount, 5);
    EXPECT_EQ(decoded.classifiedCount, 300);
    rootBytes[0] = 5;
    EXPECT_FALSE(DecodeKeyRecord(rootBytes.data(), decoded));
}

TEST(KeyRecordTest, FileExtensionsByKind) {
    const std::pair<std::uint64_t, const char*> cases[] = {
        {16, "ckm"},        {32, "ckp"},       {64, "cke"},       {128, "cku"},
        {256, "ckb"},       {0x200000, "ckn"}, {0x400000, "ck1"}, {0x800000, "ck2"},
        {0x1000000, "ck3"}, {4, "cko"},        {0x300000, "cko"}};
    for (const auto& [kind, extension] : cases)
        EXPECT_STREQ(KeyFileExtension(kind).GetStr(), extension) << kind;
}

TEST_F(CkoIOTest, NewFileHoldsRootAndEmptyShortList) {
    {
        FileCko key(db, 4);
        EXPECT_EQ(key.GetStatus(), EC_CREATED);
        std::int32_t value = -5;
        EXPECT_EQ(key.GetEntryCount(&value), 0);
        EXPECT_EQ(value, 1);
        EXPECT_EQ(key.GetRecordCount(&value), 0);
        EXPECT_EQ(value, 2);
    }
    const auto bytes = ReadAll(file);
    ASSERT_EQ(bytes.size(), 160u);
    auto root = Bytes({1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 2, 0, 0, 0});
    root[66] = 2;
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 80), root);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 80, bytes.end()), Bytes({3}));

    FileCko reopened(db, 4);
    EXPECT_EQ(reopened.GetStatus(), EC_OK);
}

TEST_F(CkoIOTest, GamesAreListedAscendingAcrossShortAndLongRecords) {
    FileCko key(db, 4);
    const std::int32_t entry = MakeEntry(key, 0, "C20 - King's pawn");
    std::vector<std::int32_t> games;
    for (int i = 1; i <= 120; ++i)
        games.push_back(i * 3);
    for (int i = 0; i < 30; ++i)
        games.push_back(0x800000 + i * 11);
    std::vector<std::int32_t> shuffled = games;
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(7));
    for (std::int32_t g : shuffled)
        ASSERT_EQ(key.AddEntry(entry, g, CkoIO::AddGame), 0) << g;
    EXPECT_EQ(Values(key, entry, CkoIO::CollectGamesFlag), games);

    // Short records hold the small numbers and all come before the long records.
    const std::vector<int> types = ChainTypes(key, entry);
    ASSERT_FALSE(types.empty());
    EXPECT_TRUE(std::is_sorted(types.begin(), types.end()));
    EXPECT_EQ(types.front(), kKeyRecordShortList);
    EXPECT_EQ(types.back(), kKeyRecordLongList);

    std::int32_t count = 0;
    EXPECT_EQ(key.CountGames(entry, &count, 0), 0);
    EXPECT_EQ(count, 150);

    // Entering a game again changes nothing.
    const auto before = ReadAll(file);
    EXPECT_EQ(key.AddEntry(entry, 30, CkoIO::AddGame), 0);
    EXPECT_EQ(ReadAll(file), before);
}

TEST_F(CkoIOTest, ShortRecordOverflowAndLargeGameNumbers) {
    FileCko key(db, 4);
    const std::int32_t entry = MakeEntry(key, 0, "A00 - Start");
    // A large number in an entry whose only list is short appends a long record.
    ASSERT_EQ(key.AddEntry(entry, 5, CkoIO::AddGame), 0);
    ASSERT_EQ(key.AddEntry(entry, 0x800000, CkoIO::AddGame), 0);
    EXPECT_EQ(ChainTypes(key, entry), (std::vector<int>{kKeyRecordShortList, kKeyRecordLongList}));

    const std::int32_t full = MakeEntry(key, 0, "A01 - Full");
    for (int g = 10; g < 10 + kShortListCapacity * 2; g += 2)
        ASSERT_EQ(key.AddEntry(full, g, CkoIO::AddGame), 0);
    ASSERT_EQ(ChainTypes(key, full), std::vector<int>{kKeyRecordShortList});
    // A smaller number moves the last value into a new short record.
    ASSERT_EQ(key.AddEntry(full, 11, CkoIO::AddGame), 0);
    EXPECT_EQ(ChainTypes(key, full), (std::vector<int>{kKeyRecordShortList, kKeyRecordShortList}));
    KeyRecord owner;
    ASSERT_EQ(key.ReadRecord(full, owner, kKeyRecordEntry), kKeyRecordOk);
    KeyRecord second;
    ASSERT_EQ(key.ReadRecord(owner.third, second, kKeyRecordShortList), kKeyRecordOk);
    EXPECT_EQ(second.values[0], 10 + (kShortListCapacity - 1) * 2);
    EXPECT_EQ(second.values[1], 0);

    const std::int32_t other = MakeEntry(key, 0, "A02 - Other");
    for (int g = 1; g <= kShortListCapacity; ++g)
        ASSERT_EQ(key.AddEntry(other, g, CkoIO::AddGame), 0);
    // A number above all goes straight into a new record.
    ASSERT_EQ(key.AddEntry(other, 1000, CkoIO::AddGame), 0);
    ASSERT_EQ(key.ReadRecord(other, owner, kKeyRecordEntry), kKeyRecordOk);
    ASSERT_EQ(key.ReadRecord(owner.third, second, kKeyRecordShortList), kKeyRecordOk);
    EXPECT_EQ(second.values[0], 1000);
    // A small number before a long record gets a short record of its own.
    const std::int32_t wide = MakeEntry(key, 0, "A03 - Wide");
    ASSERT_EQ(key.AddEntry(wide, 0x900000, CkoIO::AddGame), 0);
    EXPECT_EQ(ChainTypes(key, wide), std::vector<int>{kKeyRecordLongList});
    ASSERT_EQ(key.AddEntry(wide, 4, CkoIO::AddGame), 0);
    EXPECT_EQ(ChainTypes(key, wide), (std::vector<int>{kKeyRecordShortList, kKeyRecordLongList}));
    EXPECT_EQ(Values(key, wide, CkoIO::CollectGamesFlag), (std::vector<std::int32_t>{4, 0x900000}));
}

TEST_F(CkoIOTest, RemovingGamesFreesRecordsForReuse) {
    FileCko key(db, 4);
    const std::int32_t entry = MakeEntry(key, 0, "B00 - Open");
    for (int g = 1; g <= 60; ++g)
        ASSERT_EQ(key.AddEntry(entry, g, CkoIO::AddGame), 0);
    ASSERT_EQ(ChainTypes(key, entry).size(), 3u);

    ASSERT_EQ(key.RemoveGamesAfter(entry, 30, false), 0);
    std::vector<std::int32_t> kept(30);
    for (int g = 1; g <= 30; ++g)
        kept[std::size_t(g - 1)] = g;
    EXPECT_EQ(Values(key, entry, CkoIO::CollectGamesFlag), kept);
    EXPECT_EQ(ChainTypes(key, entry).size(), 2u);

    ASSERT_EQ(key.RemoveGamesAfter(entry, 0, false), 0);
    KeyRecord owner;
    ASSERT_EQ(key.ReadRecord(entry, owner, kKeyRecordEntry), kKeyRecordOk);
    EXPECT_EQ(owner.a, 0);
    EXPECT_EQ(owner.third, 0);
    KeyRecord root;
    ASSERT_EQ(key.ReadRecord(0, root, kKeyRecordRoot), kKeyRecordOk);
    const std::int32_t head = root.b;
    ASSERT_NE(head, 0);
    std::int32_t records = 0;
    ASSERT_EQ(key.GetRecordCount(&records), 0);

    // The most recently freed record is handed out first and the file does not grow.
    std::int32_t n = 0;
    ASSERT_EQ(key.AllocRecord(&n), kKeyRecordOk);
    EXPECT_EQ(n, head);
    std::int32_t after = 0;
    ASSERT_EQ(key.GetRecordCount(&after), 0);
    EXPECT_EQ(after, records);
}

TEST_F(CkoIOTest, SubEntriesCountCollectAndName) {
    FileCko key(db, 4);
    const std::int32_t e = MakeEntry(key, 0, "E60 - King's Indian");
    const std::int32_t child = MakeEntry(key, e, "Classical");
    const std::int32_t grandChild = MakeEntry(key, child, "Main line");
    for (int g : {3, 9})
        ASSERT_EQ(key.AddEntry(e, g, CkoIO::AddGame), 0);
    for (int g : {4, 9, 12})
        ASSERT_EQ(key.AddEntry(child, g, CkoIO::AddGame), 0);
    ASSERT_EQ(key.AddEntry(grandChild, 1, CkoIO::AddGame), 0);

    // References come first in the list, games after them.
    EXPECT_EQ(Values(key, e, CkoIO::CollectGamesFlag | CkoIO::CollectReferencesFlag),
              (std::vector<std::int32_t>{child | kKeyReferenceBit, 3, 9}));
    EXPECT_EQ(Values(key, 0, CkoIO::CollectReferencesFlag),
              std::vector<std::int32_t>{e | kKeyReferenceBit});
    EXPECT_EQ(Values(key, e, CkoIO::CollectGamesFlag, 9),
              (std::vector<std::int32_t>{1, 4, 9, 12, 3, 9}));

    std::int32_t count = 0;
    EXPECT_EQ(key.CountGames(e, &count, 0), 0);
    EXPECT_EQ(count, 2);
    count = 0;
    EXPECT_EQ(key.CountGames(e, &count, 1), 0);
    EXPECT_EQ(count, 5);
    count = 0;
    EXPECT_EQ(key.CountGames(0, &count, 5), 0);
    EXPECT_EQ(count, 6);

    // Skip and maximum.
    std::int32_t values[2] = {};
    std::int32_t skip = 1;
    ASSERT_EQ(key.CollectValues(e, values, 2, 9, &skip, &count, CkoIO::CollectGamesFlag), 0);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(values[0], 4);
    EXPECT_EQ(values[1], 9);

    Container container(std::uint32_t(1));
    skip = 0;
    ASSERT_EQ(key.CollectValuesInto(e, container, 9, &skip, &count, CkoIO::CollectGamesFlag), 0);
    ASSERT_EQ(count, 6);
    EXPECT_GE(container.Count(), 6u);
    EXPECT_EQ(reinterpret_cast<std::intptr_t>(container.GetCntObject(5)), 9);

    SortedLONGArr selection;
    selection.Append(child | kKeyReferenceBit);
    selection.Append(2);
    const auto games = key.GamesOfSelection(selection);
    ASSERT_EQ(games->GetCount(), 5);
    const std::int32_t expected[] = {1, 2, 4, 9, 12};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(*games->At(i), expected[i]);

    EXPECT_STREQ(key.GetKeyNameText(child).GetStr(), "Classical");
    EXPECT_STREQ(key.GetKeyNameText(0).GetStr(), "");
    EXPECT_EQ(key.GetParent(grandChild), child);
    EXPECT_EQ(key.FindEco(grandChild), EcoCodeFromText("E60", false));
    EXPECT_EQ(key.FindEco(0), 0);

    // Removing recursively from the root cuts every entry's games.
    ASSERT_EQ(key.RemoveGamesAfter(0, 4, true), 0);
    EXPECT_EQ(Values(key, e, CkoIO::CollectGamesFlag, 9), (std::vector<std::int32_t>{1, 4, 3}));
}

TEST_F(CkoIOTest, ClassifiedCountSaturatesItsShortField) {
    FileCko key(db, 4);
    ASSERT_EQ(key.SetClassifiedCount(0x1234567), 0);
    std::int32_t count = 0;
    ASSERT_EQ(key.GetClassifiedCount(&count), 0);
    EXPECT_EQ(count, 0x1234567);
    const auto bytes = ReadAll(file);
    EXPECT_EQ(bytes[14], 0xFF);
    EXPECT_EQ(bytes[16], 0xFF);
    EXPECT_EQ(bytes[67], 0x01);
    EXPECT_EQ(bytes[70], 0x67);
    ASSERT_EQ(key.SetClassifiedCount(300), 0);
    EXPECT_EQ(ReadAll(file)[16], 0x2C);
}

TEST_F(CkoIOTest, WriteBackCacheWritesOnFlush) {
    FileCko key(db, 4);
    const std::int32_t entry = MakeEntry(key, 0, "D00 - Queen's pawn");
    const auto before = ReadAll(file);
    key.SetCacheMode(true, false);
    ASSERT_EQ(key.AddEntry(entry, 77, CkoIO::AddGame), 0);
    EXPECT_EQ(ReadAll(file), before);
    key.SetCacheMode(false, false);
    EXPECT_NE(ReadAll(file), before);
    FileCko reopened(db, 4);
    EXPECT_EQ(Values(reopened, entry, CkoIO::CollectGamesFlag), std::vector<std::int32_t>{77});
}

// A bulk run's cache is filled in blocks as records are reached; a key of many records spans
// several of them and must come out byte for byte as written straight through.
TEST_F(CkoIOTest, LargeWriteBackCacheMatchesWriteThroughAcrossManyRecords) {
    constexpr int kEntries = 2100;
    auto build = [](const SString& path, bool writeBack) {
        FileCko key(path, 4);
        if (writeBack)
            key.SetCacheMode(true, true);
        for (int i = 0; i < kEntries; ++i) {
            const std::string name = "E" + std::to_string(i);
            const std::int32_t entry = MakeEntry(key, 0, name.c_str());
            ASSERT_EQ(key.AddEntry(entry, i + 1, CkoIO::AddGame), 0) << i;
        }
        key.SetCacheMode(false, false);
    };
    build(db, false);
    const auto direct = ReadAll(file);
    // Past the first cache block of 4096 records.
    ASSERT_GT(direct.size(), std::size_t(4096) * kKeyRecordSize);
    const SString cachedDb = dir.SPath("cached.rzh");
    build(cachedDb, true);
    EXPECT_EQ(ReadAll(dir.Path("cached.cko")), direct);
}

TEST_F(CkoIOTest, DamagedFilesAreRefusedWithoutReadingPastTheEnd) {
    { FileCko key(db, 4); }
    auto bytes = ReadAll(file);

    // A root shorter than a record: the file is not usable.
    WriteAll(file, std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 40));
    {
        FileCko key(db, 4);
        EXPECT_EQ(key.GetStatus(), EC_BAD_PROLOG);
        std::int32_t count = 5;
        EXPECT_EQ(key.GetEntryCount(&count), -1);
        EXPECT_EQ(count, 0);
    }

    // The header claims more records than the file holds; a cut record is not read.
    auto cut = bytes;
    cut[13] = 6;
    cut[66] = 6;
    cut.resize(80 + 50);
    WriteAll(file, cut);
    {
        FileCko key(db, 4);
        EXPECT_EQ(key.GetStatus(), EC_OK);
        KeyRecord record;
        EXPECT_EQ(key.ReadRecord(1, record, kKeyRecordShortList), -1);
        EXPECT_EQ(key.ReadRecord(4, record, kKeyRecordAnyA), -1);
        EXPECT_EQ(key.ReadRecord(0x1000000, record, kKeyRecordAnyA), -1);
        std::int32_t count = 0;
        EXPECT_EQ(key.CountGames(0, &count, 3), -1);
    }

    // Unknown record types and records of another type than expected are refused.
    auto typed = bytes;
    typed[80] = 9;
    WriteAll(file, typed);
    {
        CkoIO key(db, false, CkoIO::CacheNone, 4);
        KeyRecord record;
        EXPECT_EQ(key.ReadRecord(1, record, kKeyRecordAnyA), -1);
        EXPECT_EQ(key.ReadRecord(0, record, kKeyRecordEntry), -1);
        EXPECT_EQ(key.ReadRecord(0, record, kKeyRecordRoot), kKeyRecordOk);
        EXPECT_EQ(key.AddEntry(0, 5, CkoIO::AddGame), -6);
    }

    // A list chain that loops back on itself ends the walk instead of running forever.
    auto looped = bytes;
    looped[4] = 1; // record 1 names itself as its next record
    looped[80 + 4] = 1;
    looped[80 + 10] = 5; // one game in it
    WriteAll(file, looped);
    {
        FileCko key(db, 4);
        std::int32_t count = 0;
        EXPECT_EQ(key.CountGames(0, &count, 0), -1);
    }

    // A missing file is not created when not asked to.
    std::filesystem::remove(file);
    CkoIO missing(db, false, CkoIO::CacheWriteThrough, 4);
    EXPECT_EQ(missing.GetStatus(), EC_MISSING);
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(CkoIOTest, ReferencesFillSeveralRecordsAndARootWithoutListGetsOne) {
    FileCko key(db, 4);
    KeyRecord root;
    ASSERT_EQ(key.ReadRecord(0, root, kKeyRecordRoot), kKeyRecordOk);
    root.a = 0;
    ASSERT_EQ(key.WriteRecord(0, root), kKeyRecordOk);
    std::vector<std::int32_t> references;
    for (int i = 0; i < 30; ++i)
        references.push_back(MakeEntry(key, 0, "Entry") | kKeyReferenceBit);
    EXPECT_EQ(Values(key, 0, CkoIO::CollectReferencesFlag), references);
    EXPECT_EQ(ChainTypes(key, 0), (std::vector<int>{kKeyRecordShortList, kKeyRecordShortList}));
    // Every record was handed out once: 2 at the start, 30 entries, 2 list records.
    std::int32_t records = 0;
    ASSERT_EQ(key.GetRecordCount(&records), 0);
    EXPECT_EQ(records, 34);
}

// Record numbers are 24-bit: the last one is written and read back; one past it and a negative
// one are refused without touching the file.
TEST_F(CkoIOTest, RecordNumbersBeyondTwentyFourBitsAreRefused) {
    constexpr std::int32_t kLastRecord = 0xFFFFFF;
    { FileCko created(db, 4); }
    CkoIO key(db, false, CkoIO::CacheNone, 4);
    KeyRecord list = KeyRecord::EmptyList(kKeyRecordShortList, 0);
    list.values[0] = 7;
    const auto size = std::filesystem::file_size(file);
    for (const std::int32_t n : {-1, kLastRecord + 1}) {
        EXPECT_EQ(key.WriteRecord(n, list), -1) << n;
        KeyRecord back;
        EXPECT_EQ(key.ReadRecord(n, back, kKeyRecordAnyA), -1) << n;
    }
    EXPECT_EQ(std::filesystem::file_size(file), size);
    ASSERT_EQ(key.WriteRecord(kLastRecord, list), kKeyRecordOk);
    KeyRecord back;
    ASSERT_EQ(key.ReadRecord(kLastRecord, back, kKeyRecordShortList), kKeyRecordOk);
    EXPECT_EQ(back.values[0], 7);
}

// A cut at the first value of a later list record ends the chain at the record before it: the
// games up to the end of the first and of the second record are kept.
TEST_F(CkoIOTest, RemovingTheGamesOfWholeListRecordsEndsTheChainBeforeThem) {
    for (const int last : {24, 48}) {
        FileCko key(dir.SPath(("whole" + std::to_string(last) + ".rzh").c_str()), 4);
        const std::int32_t entry = MakeEntry(key, 0, "B00 - Open");
        for (int g = 1; g <= 60; ++g)
            ASSERT_EQ(key.AddEntry(entry, g, CkoIO::AddGame), 0);
        ASSERT_EQ(key.RemoveGamesAfter(entry, last, false), 0) << last;
        std::vector<std::int32_t> kept(static_cast<std::size_t>(last));
        for (int g = 1; g <= last; ++g)
            kept[std::size_t(g - 1)] = g;
        EXPECT_EQ(Values(key, entry, CkoIO::CollectGamesFlag), kept) << last;
        EXPECT_EQ(ChainTypes(key, entry).size(), std::size_t(last / 24)) << last;
    }
}

// Clearing a node's classification forgets the games above the given one in the node, and in
// its sub-nodes only when they are asked for.
TEST_F(CkoIOTest, ClearingAClassificationTakesTheSubNodesOnlyWhenAsked) {
    for (const bool withSubNodes : {false, true}) {
        FileCko key(dir.SPath(withSubNodes ? "with.rzh" : "without.rzh"), 4);
        const std::int32_t e = MakeEntry(key, 0, "E60 - King's Indian");
        const std::int32_t child = MakeEntry(key, e, "Classical");
        for (int g : {3, 9})
            ASSERT_EQ(key.AddEntry(e, g, CkoIO::AddGame), 0);
        for (int g : {4, 9, 12})
            ASSERT_EQ(key.AddEntry(child, g, CkoIO::AddGame), 0);
        ASSERT_EQ(key.ClearClassification(e, 4, withSubNodes ? FileCko::ClearWithSubNodes : 0), 0);
        EXPECT_EQ(Values(key, e, CkoIO::CollectGamesFlag), std::vector<std::int32_t>{3})
            << withSubNodes;
        const std::vector<std::int32_t> childGames =
            withSubNodes ? std::vector<std::int32_t>{4} : std::vector<std::int32_t>{4, 9, 12};
        EXPECT_EQ(Values(key, child, CkoIO::CollectGamesFlag), childGames) << withSubNodes;
    }
}

} // namespace
