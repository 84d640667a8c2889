// Every reader of the storage files meets truncated and scrambled files: each must report a
// status or a failed operation, never read past the end or hang.
#include "app/core/data/databuffer.h"
#include "app/db/files/filedatabuffer.h"
#include "app/db/files/filedigest.h"
#include "app/db/files/wholefilereader.h"
#include "app/db/members/filerzi.h"
#include "app/db/members/indexcachefile.h"
#include "app/db/search/filerzgi.h"

#include "app/db/tests/testfiles.h"
#include "framework/base/direntry.h"

#include <gtest/gtest.h>
#include <random>

namespace {

// Takes the bytes by value, so the caller's good copy stays whole for the next trial. One draw
// picks the kind of damage: a cut, scattered bytes, or a hit on the leading words.
std::vector<std::uint8_t> Damage(std::vector<std::uint8_t> bytes, std::mt19937& rng) {
    switch (rng() % 3) {
    case 0:
        // The new length is at most size - 1, so this case always removes something: a file of 160
        // bytes ends up with 0 to 159. The check for empty also avoids a modulo by zero.
        bytes.resize(bytes.empty() ? 0 : rng() % bytes.size());
        break;
    case 1:
        // The four positions are drawn independently and may coincide, so between one and four
        // bytes are overwritten.
        for (int k = 0; k < 4 && !bytes.empty(); ++k)
            bytes[rng() % bytes.size()] = std::uint8_t(rng());
        break;
    default:
        // Counts and links: the first words get large or negative values.
        for (std::size_t at = 0; at + 4 <= bytes.size() && at < 16; at += 4)
            if (rng() % 2)
                bytes[at + rng() % 4] = std::uint8_t(rng());
    }
    return bytes;
}

} // namespace

TEST(FileIO, RandomlyDamagedFilesFailCleanly) {
    ScratchDir dir;
    // A fixed seed gives the same damage in the same order on each run, so a failing trial can be
    // repeated.
    std::mt19937 rng(20240601);

    std::vector<std::uint8_t> rzi, rzgi, mail, cit, cib;
    {
        // The block ends the lifetime of the four writers before ReadAll fetches their files
        // below.
        FileRzi index(dir.SPath("good"), SString("rzi"), true);
        for (std::int32_t i = 1; i < 40; ++i)
            index.Set(i, i * 50);
        // Entry 0 gets 39, the highest number the loop above has set.
        index.Set(0, 39);
        FileRzgi table(dir.SPath("good"), SString("rzgi"), true);
        for (std::int32_t n = 1; n < 30; ++n)
            table.Set(n, std::uint32_t(n * 10));
        FileDatabuffer records(DirEntry(dir.SPath("good.mail")), 12, 1, true, SString("mail"));
        for (int k = 0; k < 5; ++k)
            records.AppendRecord(DataBuffer(static_cast<const void*>("record-bytes"), 12));
        // Games 35 apart share a list: 1 and 36 both go to kind 1, item 1. No good list therefore
        // holds more than two games, and item 7, asked for below, has none.
        IndexCacheFile cache(dir.SPath("good"), true, SString("cib"), SString("cit"));
        for (std::int32_t g = 1; g < 60; ++g)
            cache.InsertGame(g % 5, g % 7, g);
    }
    rzi = ReadAll(dir.Path("good.rzi"));
    rzgi = ReadAll(dir.Path("good.rzgi"));
    mail = ReadAll(dir.Path("good.mail"));
    cit = ReadAll(dir.Path("good.cit"));
    cib = ReadAll(dir.Path("good.cib"));

    // Each trial starts again from the good bytes, since the calls below also write to the damaged
    // files.
    for (int trial = 0; trial < 25; ++trial) {
        WriteAll(dir.Path("bad.rzi"), Damage(rzi, rng));
        WriteAll(dir.Path("bad.rzgi"), Damage(rzgi, rng));
        WriteAll(dir.Path("bad.mail"), Damage(mail, rng));
        WriteAll(dir.Path("bad.cit"), Damage(cit, rng));
        WriteAll(dir.Path("bad.cib"), Damage(cib, rng));
        {
            FileRzi index(dir.SPath("bad"), SString("rzi"), false);
            for (std::int32_t i = 0; i < 45; ++i)
                index.Get(i);
            FileRzi target(dir.SPath("copy"), SString("rzi"), true);
            // The last entry comes from the damaged file, so it is bounded before use: 2000000
            // becomes 5000, and 0 or -3 becomes 1.
            target.AppendRange(index, 1,
                               index.GetLastEntry() > 0 ? std::min(index.GetLastEntry(), 5000) : 1);
            index.AddToRange(1, 60, 3);
        }
        {
            FileRzgi table(dir.SPath("bad"), SString("rzgi"), false);
            std::uint32_t value = 0;
            for (std::int32_t n = 0; n < 35; ++n)
                table.Get(n, value);
        }
        {
            FileDatabuffer records(DirEntry(dir.SPath("bad.mail")), 12, 1, false, SString("mail"));
            DataBuffer record;
            // A damaged count can be huge, so at most 100 records are read; a count of 0 or less
            // reads none.
            for (std::int32_t n = 1; n <= std::min(records.GetCount(), 100); ++n)
                records.ReadRecord(n, record);
            EXPECT_TRUE(records.GetStatus() == 0 || records.GetStatus() == 1 ||
                        records.GetStatus() == 13 || records.GetStatus() == 21);
        }
        {
            // Measured before the cache opens the file and inserts into it. The division drops a
            // partly cut block, which adds nothing to the capacity.
            const std::size_t listCapacity = ReadAll(dir.Path("bad.cib")).size() /
                                             IndexListBlock::kSize * IndexListBlock::kValues;
            IndexCacheFile cache(dir.SPath("bad"), false, SString("cib"), SString("cit"));
            for (std::int32_t item = 0; item < 8; ++item) {
                for (std::int32_t kind = 0; kind < 5; ++kind) {
                    // A list holds no more games than the list blocks present can carry.
                    if (auto games = cache.GetGames(kind, item, 0)) {
                        EXPECT_LE(std::size_t(games->GetCount()), listCapacity);
                    }
                    cache.GetSecondGame(kind, item);
                    cache.GetLastGame(kind, item);
                }
                // In the good cache, game 30 sits under kind 0, item 2 and game 14 under kind 4,
                // item 0. Neither matches a pair used here, so the insert adds a new game and the
                // removal asks for an absent one.
                cache.InsertGame(item % 5, item, 30);
                cache.RemoveGame(item % 5, item, 14);
            }
        }
        std::vector<std::uint8_t> loaded;
        // The cache object is gone by now, so this reads the file as the inserts and removals left
        // it.
        LoadWholeFile(DirEntry(dir.SPath("bad.cib")), 100, loaded);
        std::uint8_t digest[16];
        FileDigest(dir.SPath("bad.mail")).Final(digest);
        // The next trial creates its copy anew instead of meeting this one.
        std::filesystem::remove(dir.Path("copy.rzi"));
    }
}
