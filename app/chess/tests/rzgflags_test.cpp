/*
 * Writes small flag files word by word in little-endian order and checks what loading makes of
 * them. An older file gets a second bit per record and is saved in the current form, a current one
 * stays as it is on disk, and a missing one is reported but not created.
 */
#include "app/chess/rzgflags.h"

#include "app/core/data/byteorder.h"
#include "framework/base/direntry.h"
#include "platform/system/tests/scratchfolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

namespace {

// A flag file in a folder of its own, which no test run in parallel shares, removed with the
// folder at the end of the test.
class FlagFile {
public:
    FlagFile() : path_(folder_.path / "games.flags") {}
    DirEntry Entry() const { return DirEntry(SString(path_.string().c_str())); }
    void Write(const std::vector<std::uint32_t>& words) const {
        std::ofstream out(path_, std::ios::binary);
        for (std::uint32_t word : words) {
            std::uint8_t bytes[4];
            byteorder::PutLE32(bytes, word);
            out.write(reinterpret_cast<const char*>(bytes), 4);
        }
    }
    std::vector<std::uint32_t> Read() const {
        std::ifstream in(path_, std::ios::binary);
        std::vector<std::uint32_t> words;
        std::uint8_t bytes[4];
        // A rest of fewer than four bytes fails the read and is dropped.
        while (in.read(reinterpret_cast<char*>(bytes), 4))
            words.push_back(byteorder::GetLE32(bytes));
        return words;
    }
    bool Exists() const { return std::filesystem::exists(path_); }

private:
    // Must stay ahead of path_: members are initialised in the order of declaration, and path_ is
    // built from this folder.
    ScratchFolder folder_{"rzgflags_"};
    std::filesystem::path path_;
};

TEST(RzgFlags, OlderFormIsConvertedAndRewritten) {
    FlagFile file;
    // One data word at one bit per record covers 32 records; 0 and 5 are set.
    file.Write({FlagContainer::kTagOlder, 1, (1u << 0) | (1u << 5)});
    RzgFlags flags;
    EXPECT_EQ(flags.Load(file.Entry()), 0);
    EXPECT_EQ(flags.GetBitsPerRecord(), 2u);
    for (std::uint32_t item = 0; item < 32; ++item) {
        EXPECT_EQ(flags.TestBit(item, 0), item == 0 || item == 5) << item;
        // The added second bit is set for all 32 records, whatever their first bit was.
        EXPECT_TRUE(flags.TestBit(item, 1)) << item;
    }
    const std::vector<std::uint32_t> saved = file.Read();
    ASSERT_GE(saved.size(), 3u);
    EXPECT_EQ(saved[0], FlagContainer::kTagCurrent);
    EXPECT_EQ(saved[2], 2u);
}

TEST(RzgFlags, CurrentFormLoadsUnchangedAndMissingFileWritesNothing) {
    FlagFile file;
    file.Write({FlagContainer::kTagCurrent, 1, 2, 0x6});
    RzgFlags flags;
    EXPECT_EQ(flags.Load(file.Entry()), 0);
    EXPECT_EQ(file.Read().size(), 4u); // not rewritten (a rewrite pads to 16 words)
    // With two bits per record, 0x6 is binary 01 10: record 0 has just bit 1 set, record 1 just
    // bit 0.
    EXPECT_TRUE(flags.TestBit(0, 1));
    EXPECT_TRUE(flags.TestBit(1, 0));

    FlagFile missing;
    RzgFlags empty;
    EXPECT_EQ(empty.Load(missing.Entry()), 1);
    EXPECT_FALSE(missing.Exists());
    EXPECT_EQ(empty.GetBitsPerRecord(), 2u);
}

} // namespace
