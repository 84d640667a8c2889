#include "app/db/files/blocfile.h"
#include "app/db/members/indexcachefile.h"

#include "app/db/files/filestatus.h"
#include "app/db/tests/testfiles.h"
#include "platform/system/filesizelimit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <utility>
#include <vector>

namespace {

std::vector<std::int32_t> List(IndexCacheFile& cache, std::int32_t kind, std::int32_t item) {
    std::vector<std::int32_t> values;
    if (auto games = cache.GetGames(kind, item, 16))
        for (std::int32_t i = 0; i < games->GetCount(); ++i)
            values.push_back(*games->At(i));
    return values;
}

SortedLONGArr Arr(const std::vector<std::int32_t>& values) {
    SortedLONGArr games;
    for (const std::int32_t game : values)
        games.Append(game);
    return games;
}

std::vector<std::uint8_t> Le32(std::initializer_list<std::int32_t> words) {
    std::vector<std::uint8_t> bytes;
    for (std::int32_t w : words)
        for (int i = 0; i < 4; ++i)
            bytes.push_back(std::uint8_t(std::uint32_t(w) >> (8 * i)));
    return bytes;
}

} // namespace

TEST(BlocFile, NewFileIsItsHeaderAndFreeListWorks) {
    ScratchDir dir;
    {
        BlocFile file(dir.SPath("db"), SString("cib"), true, 64);
        EXPECT_EQ(file.GetStatus(), 0);
        EXPECT_EQ(ReadAll(dir.Path("db.cib")), Le32({64, 0, 0}));
        EXPECT_EQ(file.AllocateBlock(), 0);
        EXPECT_EQ(file.AllocateBlock(), 1);
        EXPECT_EQ(file.AllocateBlock(), 2);
        EXPECT_EQ(file.GetBlockCount(), 3);
        EXPECT_EQ(file.GetBlockOffset(2), 140u);
        ASSERT_EQ(file.FreeBlock(2), 0);
        ASSERT_EQ(file.FreeBlock(0), 0); // block 0 links to 2 but head 0 ends the list
        EXPECT_EQ(file.GetFreeHead(), 0);
        EXPECT_EQ(file.AllocateBlock(), 3);
    }
    auto bytes = ReadAll(dir.Path("db.cib"));
    ASSERT_EQ(bytes.size(), 12u + 4 * 64);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 12), Le32({64, 4, 0}));
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 12, bytes.begin() + 16), Le32({2}));
    BlocFile reopened(dir.SPath("db"), SString("cib"), false, 40); // the stored size wins
    EXPECT_EQ(reopened.GetBlockSize(), 64);
    std::uint8_t block[64];
    EXPECT_EQ(reopened.ReadBlock(4, block), EC_BLOCK_IO);
}

TEST(BlocFile, CacheDefersHeaderAndDestructionFlushes) {
    ScratchDir dir;
    {
        BlocFile file(dir.SPath("db"), SString("cib"), true, 64);
        file.SetCache(true, true, 10);
        EXPECT_EQ(file.GetCachedCount(), 11);
        EXPECT_EQ(file.AllocateBlock(), 0);
        std::uint8_t block[64];
        std::fill(block, block + 64, 0x5A);
        ASSERT_EQ(file.WriteBlock(0, block), 0);
        EXPECT_EQ(ReadAll(dir.Path("db.cib")), Le32({64, 0, 0})); // only in memory
    }
    auto bytes = ReadAll(dir.Path("db.cib"));
    ASSERT_EQ(bytes.size(), 12u + 64);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 12), Le32({64, 1, 0}));
    EXPECT_EQ(bytes[12 + 63], 0x5A);
}

// A run that outgrows the cache keeps its blocks in memory: blocks of the file beyond the
// cached ones are loaded when the cache widens, and nothing reaches the file before the flush,
// which writes the dirty blocks and leaves the clean ones between them as they were.
TEST(BlocFile, CacheWidensForBlocksBeyondIt) {
    ScratchDir dir;
    {
        BlocFile file(dir.SPath("db"), SString("cib"), true, 64);
        for (int n = 0; n < 6; ++n) {
            ASSERT_EQ(file.AllocateBlock(), n);
            std::uint8_t block[64];
            std::fill(block, block + 64, std::uint8_t(0x10 + n));
            ASSERT_EQ(file.WriteBlock(n, block), 0);
        }
    }
    const auto before = ReadAll(dir.Path("db.cib"));
    BlocFile file(dir.SPath("db"), SString("cib"), false, 64);
    file.SetCache(true, true, 0);
    ASSERT_EQ(file.GetCachedCount(), 7);
    std::uint8_t block[64];
    ASSERT_EQ(file.ReadBlock(5, block), 0);
    EXPECT_EQ(block[0], 0x15);
    std::fill(block, block + 64, 0x61);
    ASSERT_EQ(file.WriteBlock(0, block), 0);
    ASSERT_EQ(file.WriteBlock(3, block), 0);
    for (int n = 0; n < 40; ++n)
        ASSERT_EQ(file.AllocateBlock(), 6 + n);
    EXPECT_GE(file.GetCachedCount(), 46);
    ASSERT_EQ(file.WriteBlock(45, block), 0);
    EXPECT_EQ(ReadAll(dir.Path("db.cib")), before); // only in memory
    ASSERT_EQ(file.WriteCache(), EC_OK);
    const auto after = ReadAll(dir.Path("db.cib"));
    ASSERT_EQ(after.size(), 12u + 46 * 64);
    EXPECT_EQ(std::vector<std::uint8_t>(after.begin(), after.begin() + 12), Le32({64, 46, 0}));
    const std::uint8_t firstBytes[] = {0x61, 0x11, 0x12, 0x61, 0x14, 0x15, 0};
    for (int n = 0; n < 7; ++n)
        EXPECT_EQ(after[12 + std::size_t(n) * 64 + 63], firstBytes[n]) << "block " << n;
    EXPECT_EQ(after[12 + 45 * 64], 0x61);
}

TEST(BlocFile, DamagedHeaderIsRefused) {
    ScratchDir dir;
    WriteAll(dir.Path("a.cib"), {64, 0, 0});
    EXPECT_EQ(BlocFile(dir.SPath("a"), SString("cib"), false, 64).GetStatus(), EC_BLOCK_IO);
    WriteAll(dir.Path("b.cib"), Le32({0, 5, 0}));
    BlocFile zero(dir.SPath("b"), SString("cib"), false, 64);
    EXPECT_EQ(zero.GetStatus(), EC_BAD_PROLOG);
    std::uint8_t block[64];
    EXPECT_EQ(zero.ReadBlock(0, block), EC_BLOCK_IO);
    EXPECT_EQ(zero.AllocateBlock(), -1);
    WriteAll(dir.Path("c.cib"), Le32({64, 2, 7}));
    EXPECT_EQ(BlocFile(dir.SPath("c"), SString("cib"), false, 64).GetStatus(), EC_BAD_PROLOG);
}

namespace {

// A file of the header words and that many zero blocks.
std::vector<std::uint8_t> BlocFileBytes(std::int32_t size, std::int32_t count, std::int32_t head,
                                        std::int32_t storedBlocks) {
    std::vector<std::uint8_t> bytes = Le32({size, count, head});
    bytes.resize(bytes.size() + std::size_t(std::max(storedBlocks, 0)) * std::size_t(size), 0);
    return bytes;
}

} // namespace

// Each header field on both sides of its limit: block sizes 1 to 1 MiB, counts from 0 and no
// more than the file holds, a free head of 0 or below the count.
TEST(BlocFile, HeadersAreCheckedOnBothSidesOfEachLimit) {
    ScratchDir dir;
    const struct {
        const char* name;
        std::int32_t size, count, head, stored;
        std::int32_t status;
    } cases[] = {
        {"SizeOne", 1, 0, 0, 0, 0},
        {"SizeNegative", -1, 0, 0, 0, EC_BAD_PROLOG},
        {"LargestSize", 1 << 20, 0, 0, 0, 0},
        {"SizeTooLarge", (1 << 20) + 1, 0, 0, 0, EC_BAD_PROLOG},
        {"CountNegative", 64, -1, 0, 0, EC_BAD_PROLOG},
        {"HeadNegative", 64, 3, -1, 3, EC_BAD_PROLOG},
        {"HeadLastBlock", 64, 3, 2, 3, 0},
        {"HeadAtCount", 64, 3, 3, 3, EC_BAD_PROLOG},
        {"CountTheFileHolds", 64, 3, 0, 3, 0},
        {"CountBeyondTheFile", 64, 3, 0, 2, EC_BAD_PROLOG},
    };
    for (const auto& c : cases) {
        WriteAll(dir.Path("h.cib"), BlocFileBytes(c.size, c.count, c.head, c.stored));
        BlocFile file(dir.SPath("h"), SString("cib"), false, 64);
        EXPECT_EQ(file.GetStatus(), c.status) << c.name;
        if (c.status == 0)
            EXPECT_EQ(file.GetBlockCount(), c.count) << c.name;
    }
}

// A free block's link is taken as the next free head only when it names another allocated
// block; a link to itself, to 0, a negative one or one at the count ends the list.
TEST(BlocFile, ADamagedFreeLinkEndsTheFreeList) {
    ScratchDir dir;
    for (const auto& [link, head] :
         {std::pair{1, 1}, std::pair{2, 0}, std::pair{3, 0}, std::pair{-1, 0}, std::pair{0, 0}}) {
        std::vector<std::uint8_t> bytes = BlocFileBytes(64, 3, 2, 3);
        const std::vector<std::uint8_t> word = Le32({link});
        std::copy(word.begin(), word.end(), bytes.begin() + 12 + 2 * 64);
        WriteAll(dir.Path("f.cib"), bytes);
        BlocFile file(dir.SPath("f"), SString("cib"), false, 64);
        ASSERT_EQ(file.GetStatus(), 0) << link;
        EXPECT_EQ(file.AllocateBlock(), 2) << link;
        EXPECT_EQ(file.GetFreeHead(), head) << link;
    }
}

// Only an allocated block is freed: -1 and the count are refused and leave the header.
TEST(BlocFile, OnlyAllocatedBlocksAreFreed) {
    ScratchDir dir;
    WriteAll(dir.Path("g.cib"), BlocFileBytes(64, 3, 0, 3));
    {
        BlocFile file(dir.SPath("g"), SString("cib"), false, 64);
        EXPECT_EQ(file.FreeBlock(-1), EC_BLOCK_IO);
        EXPECT_EQ(file.FreeBlock(3), EC_BLOCK_IO);
        EXPECT_EQ(file.GetFreeHead(), 0);
    }
    const std::vector<std::uint8_t> after = ReadAll(dir.Path("g.cib"));
    ASSERT_GE(after.size(), 12u);
    EXPECT_EQ(std::vector<std::uint8_t>(after.begin(), after.begin() + 12), Le32({64, 3, 0}));
    BlocFile file(dir.SPath("g"), SString("cib"), false, 64);
    EXPECT_EQ(file.FreeBlock(2), 0);
    EXPECT_EQ(file.GetFreeHead(), 2);
}

// The cache answers for the blocks it covers (the file's, one more and the extra asked for)
// and for no block outside them.
TEST(BlocFile, TheCacheAnswersOnlyForTheBlocksItCovers) {
    ScratchDir dir;
    WriteAll(dir.Path("c.cib"), BlocFileBytes(64, 2, 0, 2));
    BlocFile file(dir.SPath("c"), SString("cib"), false, 64);
    file.SetCache(true, true, 0); // covers blocks 0 to 2
    EXPECT_EQ(file.ChangeCachedBlock(-1), nullptr);
    EXPECT_NE(file.ChangeCachedBlock(0), nullptr);
    EXPECT_NE(file.ChangeCachedBlock(2), nullptr);
    EXPECT_EQ(file.ChangeCachedBlock(3), nullptr);
    EXPECT_EQ(file.PeekCachedBlock(-1), nullptr);
    EXPECT_EQ(file.PeekCachedBlock(3), nullptr);
}

TEST(IndexCacheFile, RecordAndListBlockLayouts) {
    ScratchDir dir;
    {
        IndexCacheFile cache(dir.SPath("db"), true, SString("cib"), SString("cit"));
        cache.InsertGame(4, 2, 77); // team list of item 2
    }
    auto records = ReadAll(dir.Path("db.cit"));
    ASSERT_EQ(records.size(), 12u + 3 * 40);
    auto expected = Le32({40, 0, 0});
    for (int item = 0; item < 2; ++item) {
        auto empty = Le32({-1, -1, -1, -1, -1, -1, -1, -1, -1, -1});
        expected.insert(expected.end(), empty.begin(), empty.end());
    }
    auto item2 = Le32({-1, -1, -1, -1, 0, 0, -1, -1, -1, -1}); // teams are words 4 and 5
    expected.insert(expected.end(), item2.begin(), item2.end());
    EXPECT_EQ(records, expected);
    auto lists = ReadAll(dir.Path("db.cib"));
    auto block = Le32({64, 1, 0, -1, 0, 1, 77, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(lists, block);
}

TEST(IndexCacheFile, InsertRipplesAndRemoveShrinks) {
    ScratchDir dir;
    IndexCacheFile cache(dir.SPath("db"), true, SString("cib"), SString("cit"));
    for (std::int32_t g = 10; g <= 140; g += 10)
        cache.AppendGame(0, 3, g);
    IndexCacheRecord record;
    ASSERT_EQ(cache.ReadIndexRecord(3, record), 0);
    EXPECT_EQ(record.First(0), 0);
    EXPECT_EQ(record.Last(0), 1);
    cache.InsertGame(0, 3, 5); // 130 ripples into the second block
    std::vector<std::int32_t> expected = {5,  10, 20,  30,  40,  50,  60, 70,
                                          80, 90, 100, 110, 120, 130, 140};
    EXPECT_EQ(List(cache, 0, 3), expected);
    IndexListBlock second;
    ASSERT_EQ(cache.ReadListBlock(1, second), 0);
    EXPECT_EQ(second.count, 2);
    EXPECT_EQ(second.values[0], 130);
    EXPECT_EQ(cache.GetSecondGame(0, 3), 10);
    EXPECT_EQ(cache.GetLastGame(0, 3), 140);
    cache.RemoveGame(0, 3, 20);  // 130 moves up; the second block keeps 140 alone
    cache.RemoveGame(0, 3, 999); // absent: nothing changes
    ASSERT_EQ(cache.ReadIndexRecord(3, record), 0);
    EXPECT_EQ(record.Last(0), 1);
    ASSERT_EQ(cache.ReadListBlock(1, second), 0);
    EXPECT_EQ(second.count, 1);
    cache.RemoveGame(0, 3, 5); // 140 moves up: the second block is freed
    ASSERT_EQ(cache.ReadIndexRecord(3, record), 0);
    EXPECT_EQ(record.Last(0), 0);
    EXPECT_EQ(List(cache, 0, 3),
              (std::vector<std::int32_t>{10, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120, 130, 140}));
    EXPECT_EQ(cache.GetListFile().GetFreeHead(), 1);
    cache.AppendGame(1, 9, 4);
    EXPECT_EQ(cache.GetSecondGame(1, 9), 0);
    cache.RemoveGame(1, 9, 4);
    ASSERT_EQ(cache.ReadIndexRecord(9, record), 0);
    EXPECT_EQ(record.First(1), -1);
    EXPECT_EQ(record.Last(1), -1);
    EXPECT_EQ(cache.GetLastGame(2, 9), 0);
    EXPECT_EQ(cache.GetGameList(2, 9, 0), nullptr);
    cache.AppendGame(0, -1, 5); // ignored
}

TEST(IndexCacheFile, MergeClearAndAppendGames) {
    ScratchDir dir;
    IndexCacheFile cache(dir.SPath("db"), true, SString("cib"), SString("cit"));
    std::vector<std::int32_t> many;
    for (std::int32_t g = 1; g <= 30; ++g)
        many.push_back(g * 2);
    cache.AppendGames(3, 1, Arr(many));
    EXPECT_EQ(List(cache, 3, 1), many);
    cache.MergeLists(3, 1, 4); // target without a list takes the source's list
    EXPECT_EQ(List(cache, 3, 4), many);
    EXPECT_EQ(cache.GetGameList(3, 1, 0), nullptr);
    cache.AppendGames(3, 5, Arr({3, 61}));
    cache.MergeLists(3, 5, 4);
    std::vector<std::int32_t> merged = many;
    merged.insert(merged.end(), {3, 61});
    std::sort(merged.begin(), merged.end());
    EXPECT_EQ(List(cache, 3, 4), merged);
    cache.ClearList(3, 4);
    EXPECT_EQ(cache.GetGameList(3, 4, 0), nullptr);
    const std::int32_t allocated = cache.GetListFile().GetAllocatedCount();
    EXPECT_LT(cache.GetListFile().AllocateBlock(), allocated); // a freed block is reused
}

TEST(IndexCacheFile, CachedRecordsReachTheFileAtShutdown) {
    ScratchDir dir;
    {
        IndexCacheFile cache(dir.SPath("db"), true, SString("cib"), SString("cit"));
        cache.EnableRecordCache(100, 1000);
        cache.SetCacheBoth(true, true);
        for (std::int32_t item = 0; item < 150; ++item)
            cache.InsertGame(item % 5, item, item + 1);
        EXPECT_EQ(ReadAll(dir.Path("db.cit")).size(), 12u);
    }
    IndexCacheFile cache(dir.SPath("db"), false, SString("cib"), SString("cit"));
    for (std::int32_t item = 0; item < 150; ++item)
        EXPECT_EQ(List(cache, item % 5, item), std::vector<std::int32_t>{item + 1}) << item;
}

TEST(IndexCacheFile, GetGamesAndTableCapacity) {
    ScratchDir dir;
    {
        IndexCacheFile cache(dir.SPath("db"), true, SString("cib"), SString("cit"));
        cache.SetTableCapacity(10, 100000);
        for (std::int32_t g = 1; g <= 14; ++g)
            cache.AppendGame(1, 7, g);
        const auto games = cache.GetGames(1, 7, 14);
        ASSERT_NE(games, nullptr);
        ASSERT_EQ(games->GetCount(), 14);
        EXPECT_EQ(*games->At(0), 1);
        EXPECT_EQ(*games->At(13), 14);
        EXPECT_EQ(*games->At(14), 0); // past the end: the fallback slot
        EXPECT_EQ(cache.GetGames(1, 8, 0), nullptr);
        EXPECT_EQ(cache.GetGames(9, 7, 0), nullptr);        // unknown kind
        EXPECT_EQ(ReadAll(dir.Path("db.cit")).size(), 12u); // item 7 still in memory
    }
    // Shutdown wrote the in-memory entry: blocs 0 to 7 of 40 bytes behind the header.
    EXPECT_EQ(ReadAll(dir.Path("db.cit")).size(), 12u + 8 * 40);
    IndexCacheFile cache(dir.SPath("db"), false, SString("cib"), SString("cit"));
    EXPECT_EQ(List(cache, 1, 7).size(), 14u);
    for (std::int32_t item = 0; item < 7; ++item) {
        IndexCacheRecord record;
        ASSERT_EQ(cache.ReadIndexRecord(item, record), 0);
        for (const std::int32_t word : record.words)
            EXPECT_EQ(word, -1) << item; // skipped items are empty, not zero-filled
    }
}

// A database whose game count is an exact multiple of the build batch ends with a batch that
// yields no entry: reopening the cache, caching it and shutting it down again must keep
// every list the earlier batch wrote.
TEST(IndexCacheFile, EmptyLaterBatchKeepsTheCache) {
    ScratchDir dir;
    {
        IndexCacheFile first(dir.SPath("db"), true, SString("cib"), SString("cit"));
        ASSERT_TRUE(first.GetStatus() == EC_OK || first.GetStatus() == EC_CREATED);
        first.EnableRecordCache(50, 100000);
        first.AppendGames(0, 3, Arr({1, 2, 3}));
        first.AppendGames(4, 49, Arr({2}));
        first.Shutdown();
    }
    const auto cit = ReadAll(dir.Path("db.cit"));
    const auto cib = ReadAll(dir.Path("db.cib"));
    {
        IndexCacheFile second(dir.SPath("db"), true, SString("cib"), SString("cit"));
        EXPECT_EQ(second.GetStatus(), EC_OK);
        second.EnableRecordCache(50, 100000);
        second.AppendGames(0, 3, SortedLONGArr()); // an empty group changes nothing
        second.Shutdown();
    }
    EXPECT_EQ(ReadAll(dir.Path("db.cit")), cit);
    EXPECT_EQ(ReadAll(dir.Path("db.cib")), cib);
    IndexCacheFile cache(dir.SPath("db"), false, SString("cib"), SString("cit"));
    EXPECT_EQ(List(cache, 0, 3), (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(List(cache, 4, 49), (std::vector<std::int32_t>{2}));
}

// Appends through the block caches, where a game above its list joins the last block in
// place, write the same files as appends without them: games in rising order over several
// items and kinds, full blocks, games not above the last one, and the item table in memory.
TEST(IndexCacheFile, CachedAppendsWriteTheFilesOfUncachedOnes) {
    struct Append {
        std::int32_t kind, item, game;
    };
    std::vector<Append> appends;
    for (std::int32_t game = 1; game <= 60; ++game)
        appends.push_back({game % 3, game % 4, 3 * game});
    appends.insert(appends.end(), {{0, 0, 7}, {1, 1, 181}, {1, 1, 181}, {2, 2, 1}});
    for (std::int32_t game = 61; game <= 90; ++game)
        appends.push_back({4, 6, 3 * game});
    ScratchDir dir;
    const auto run = [&](const std::string& name, bool blocks, bool table,
                         std::int64_t budget = BlocFile::kCacheBudget) {
        {
            IndexCacheFile cache(dir.SPath(name), true, SString("cib"), SString("cit"));
            cache.SetCacheBudget(budget);
            cache.GetListFile().SetCacheBudget(budget);
            if (table)
                cache.EnableRecordCache(4, 100);
            if (blocks)
                cache.SetCacheBoth(true, true);
            for (const Append& append : appends)
                cache.AppendGame(append.kind, append.item, append.game);
        }
        return std::make_pair(ReadAll(dir.Path(name + ".cit")), ReadAll(dir.Path(name + ".cib")));
    };
    const auto plain = run("plain", false, false);
    EXPECT_EQ(run("blocks", true, false), plain);
    EXPECT_EQ(run("table", true, true), plain);
    // Caches of one page write back and drop their pages again and again.
    EXPECT_EQ(run("onepage", true, false, BlocFile::kPageBlocks * 64), plain);
    IndexCacheFile cache(dir.SPath("plain"), false, SString("cib"), SString("cit"));
    EXPECT_EQ(List(cache, 1, 1).size(), 7u);
    EXPECT_EQ(List(cache, 4, 6).size(), 30u);
}

// A cache past its budget writes back the least recently used pages and drops them: its memory
// stays within the budget, every block reads back as last written, and the file comes out as
// one written without a cache.
TEST(BlocFile, CachePastItsBudgetWritesBackAndDropsPages) {
    constexpr std::int32_t kBlocks = 400;
    constexpr std::int64_t kBudget = 4 * BlocFile::kPageBlocks * 64;
    // Blocks visited in a scattered order, each written several times.
    std::vector<std::int32_t> order;
    for (std::int32_t round = 0; round < 3; ++round)
        for (std::int32_t i = 0; i < kBlocks; ++i)
            order.push_back((i * 37 + round * 11) % kBlocks);
    ScratchDir dir;
    const auto run = [&](const std::string& name, bool cached) {
        BlocFile file(dir.SPath(name), SString("cib"), true, 64);
        file.SetCacheBudget(kBudget);
        if (cached)
            file.SetCache(true, true, 0);
        for (std::int32_t n = 0; n < kBlocks; ++n)
            EXPECT_EQ(file.AllocateBlock(), n);
        std::uint8_t block[64];
        for (std::size_t i = 0; i < order.size(); ++i) {
            std::fill(block, block + 64, std::uint8_t(i));
            EXPECT_EQ(file.WriteBlock(order[i], block), 0);
            EXPECT_LE(file.GetCachedBytes(), kBudget);
        }
        for (std::int32_t n = 0; n < kBlocks; ++n) {
            const auto last = std::find(order.rbegin(), order.rend(), n);
            EXPECT_EQ(file.ReadBlock(n, block), 0);
            EXPECT_EQ(block[63], std::uint8_t(order.size() - 1 - (last - order.rbegin())))
                << "block " << n;
        }
        file.Shutdown();
        return ReadAll(dir.Path(name + ".cib"));
    };
    const auto plain = run("plain", false);
    ASSERT_EQ(plain.size(), 12u + kBlocks * 64);
    EXPECT_EQ(run("cached", true), plain);
}

// On a full disk a new block is neither counted nor handed out, and the file reopens intact.
TEST(BlocFile, AllocationOnAFullDiskFailsAndKeepsTheHeader) {
    ScratchDir dir;
    {
        BlocFile file(dir.SPath("db"), SString("cib"), true, 64);
        ASSERT_EQ(file.AllocateBlock(), 0);
        ASSERT_EQ(file.AllocateBlock(), 1);
    }
    const std::vector<std::uint8_t> before = ReadAll(dir.Path("db.cib"));
    {
        plat::FileSizeLimit limit(before.size() + 16);
        ASSERT_TRUE(limit.IsActive());
        BlocFile file(dir.SPath("db"), SString("cib"), false, 64);
        EXPECT_EQ(file.AllocateBlock(), -1);
        EXPECT_EQ(file.GetAllocatedCount(), 2);
    }
    const std::vector<std::uint8_t> after = ReadAll(dir.Path("db.cib"));
    ASSERT_GE(after.size(), before.size());
    EXPECT_TRUE(std::equal(before.begin(), before.end(), after.begin()));
    BlocFile reopened(dir.SPath("db"), SString("cib"), false, 64);
    EXPECT_EQ(reopened.GetStatus(), 0);
    EXPECT_EQ(reopened.GetAllocatedCount(), 2);
    EXPECT_EQ(reopened.AllocateBlock(), 2);
}

// Cached blocks that cannot reach a full disk are not counted by the header written on close.
TEST(BlocFile, CachedBlocksThatCannotBeWrittenStayUncounted) {
    ScratchDir dir;
    {
        BlocFile file(dir.SPath("db"), SString("cib"), true, 64);
        ASSERT_EQ(file.AllocateBlock(), 0);
    }
    {
        plat::FileSizeLimit limit(std::filesystem::file_size(dir.Path("db.cib")) + 16);
        ASSERT_TRUE(limit.IsActive());
        BlocFile file(dir.SPath("db"), SString("cib"), false, 64);
        file.SetCache(true, true, 4);
        EXPECT_EQ(file.AllocateBlock(), 1);
        EXPECT_EQ(file.AllocateBlock(), 2);
    }
    BlocFile reopened(dir.SPath("db"), SString("cib"), false, 64);
    EXPECT_EQ(reopened.GetStatus(), 0);
    EXPECT_EQ(reopened.GetAllocatedCount(), 1);
}

// A list block counts 0 to 13 values; a stored count outside that is a damaged block.
TEST(IndexCacheFile, AListBlockCountsNoneToThirteenValues) {
    struct Case {
        std::int32_t count;
        bool sound;
    };
    for (const Case& c : {Case{-1, false}, Case{0, true}, Case{13, true}, Case{14, false}}) {
        auto bytes = Le32({-1, 0, c.count, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17});
        IndexListBlock block;
        EXPECT_EQ(block.FromBytes(bytes.data()), c.sound) << c.count;
        EXPECT_EQ(block.count, c.count);
        EXPECT_EQ(block.values[0], 5);
        EXPECT_EQ(block.values[12], 17);
    }
}

// A record cache over a file that holds records gives them back, as the file without the cache
// does.
TEST(IndexCacheFile, ARecordCacheOverAnExistingFileGivesItsRecords) {
    ScratchDir dir;
    {
        IndexCacheFile cache(dir.SPath("db"), true, SString("cib"), SString("cit"));
        for (std::int32_t item = 0; item < 5; ++item)
            cache.InsertGame(item, item, item + 1);
    }
    IndexCacheFile cache(dir.SPath("db"), false, SString("cib"), SString("cit"));
    cache.EnableRecordCache(100, 1000);
    for (std::int32_t item = 0; item < 5; ++item)
        EXPECT_EQ(List(cache, item, item), std::vector<std::int32_t>{item + 1}) << item;
}

// Writing the cached records answers whether they reached the files: EC_OK when they did, also
// when asked again, and EC_BLOCK_IO when the records could not be written although the lists
// and the headers could.
TEST(IndexCacheFile, WritingTheCachedRecordsAnswersWhetherTheyReachedTheFiles) {
    {
        ScratchDir dir;
        IndexCacheFile cache(dir.SPath("db"), true, SString("cib"), SString("cit"));
        cache.EnableRecordCache(300, 1000);
        cache.SetCacheBoth(true, true);
        cache.InsertGame(0, 2, 7);
        EXPECT_EQ(cache.WriteCached(), EC_OK);
        EXPECT_EQ(ReadAll(dir.Path("db.cit")).size(), 12u + 3 * 40);
        EXPECT_EQ(cache.WriteCached(), EC_OK);
    }
    ScratchDir dir;
    IndexCacheFile cache(dir.SPath("db"), true, SString("cib"), SString("cit"));
    cache.EnableRecordCache(300, 1000);
    cache.SetCacheBoth(true, true);
    cache.InsertGame(0, 250, 7); // its record lies beyond 1000 bytes, its list block within
    plat::FileSizeLimit limit(1000);
    ASSERT_TRUE(limit.IsActive());
    EXPECT_EQ(cache.WriteCached(), EC_BLOCK_IO);
}
