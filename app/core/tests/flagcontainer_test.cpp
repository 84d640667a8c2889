#include "app/core/files/flagcontainer.h"

#include "app/core/data/byteorder.h"
#include "framework/base/direntry.h"
#include "platform/system/filesizelimit.h"
#include "platform/system/tests/scratchfolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

namespace {

// A scratch file in a folder of its own, which no test run in parallel shares, removed with
// the folder at the end of the test.
class ScratchFile {
public:
    ScratchFile() : path_(folder_.path / "games.flags") {}
    DirEntry Entry() const { return DirEntry(SString(path_.string().c_str())); }
    void Write(const std::vector<std::uint32_t>& words) const {
        std::ofstream out(path_, std::ios::binary);
        for (std::uint32_t word : words) {
            std::uint8_t bytes[4];
            byteorder::PutLE32(bytes, word);
            out.write(reinterpret_cast<const char*>(bytes), 4);
        }
    }
    std::uintmax_t Size() const { return std::filesystem::file_size(path_); }
    bool Exists() const { return std::filesystem::exists(path_); }

private:
    ScratchFolder folder_{"flags_"};
    std::filesystem::path path_;
};

TEST(FlagContainer, EmptySetAnswersFalseAndFirstSetGrowsSixteenWords) {
    FlagContainer flags(2);
    EXPECT_FALSE(flags.TestBit(0, 0));
    EXPECT_FALSE(flags.TestBit(100000, 1));
    flags.SetBit(0, 0, true);
    EXPECT_EQ(flags.GetWordCount(), 16u);
    flags.SetBit(20, 1, true); // bit 41: word 1, bit 9
    EXPECT_EQ(flags.GetWords()[1], 1u << 9);
    EXPECT_TRUE(flags.TestBit(20, 1));
    flags.SetBit(20, 1, false);
    EXPECT_FALSE(flags.TestBit(20, 1));
    flags.SetBit(300, 0, true); // bit 600: word 18
    EXPECT_EQ(flags.GetWordCount(), 32u);
}

TEST(FlagContainer, SaveAndLoadRoundTripInCurrentForm) {
    ScratchFile file;
    FlagContainer flags(3);
    flags.SetBit(7, 2, true);
    ASSERT_EQ(flags.Save(file.Entry()), 0);
    EXPECT_EQ(file.Size(), 12u + 16u * 4u);
    FlagContainer loaded(1);
    EXPECT_EQ(loaded.Load(file.Entry()), 0);
    EXPECT_TRUE(loaded.IsLoaded());
    EXPECT_EQ(loaded.GetBitsPerRecord(), 3u);
    EXPECT_TRUE(loaded.TestBit(7, 2));
    EXPECT_EQ(loaded.GetWords(), flags.GetWords());
}

TEST(FlagContainer, SaveOnAFullDiskAnswersOne) {
    ScratchFile file;
    FlagContainer flags(3);
    flags.SetBit(7, 2, true);
    const plat::FileSizeLimit cap(16);
    ASSERT_TRUE(cap.IsActive());
    EXPECT_EQ(flags.Save(file.Entry()), 1);
}

TEST(FlagContainer, OlderFormLoadsWithOneBitPerRecord) {
    ScratchFile file;
    file.Write({FlagContainer::kTagOlder, 1, 0x21});
    FlagContainer flags(2);
    EXPECT_EQ(flags.Load(file.Entry()), 0);
    EXPECT_EQ(flags.GetBitsPerRecord(), 1u);
    EXPECT_TRUE(flags.TestBit(5, 0));
    EXPECT_FALSE(flags.TestBit(4, 0));
}

TEST(FlagContainer, DamagedFilesAreBoundedOrIgnored) {
    ScratchFile file;
    FlagContainer flags(2);
    EXPECT_EQ(flags.Load(file.Entry()), 1); // missing
    EXPECT_FALSE(flags.IsLoaded());
    file.Write({FlagContainer::kTagCurrent, 0x40000000, 2, 0xFFFF});
    EXPECT_EQ(flags.Load(file.Entry()), 0);
    EXPECT_EQ(flags.GetWordCount(), 1u); // the count is cut to what the file holds
    EXPECT_EQ(flags.GetWords()[0], 0xFFFFu);
    // An unknown tag leaves the set unchanged: its word of zeros would clear the bit that is
    // set, and its form would make one bit per record.
    file.Write({0x12345678, 1, 0});
    FlagContainer other(2);
    other.SetBit(0, 0, true);
    EXPECT_EQ(other.Load(file.Entry()), 0);
    EXPECT_TRUE(other.TestBit(0, 0));
    EXPECT_EQ(other.GetBitsPerRecord(), 2u);
    EXPECT_EQ(other.GetWordCount(), 16u);
}

// A file of either form that counts no words empties the set; a file too short for its count
// leaves the set as it was.
TEST(FlagContainer, AFileOfNoWordsEmptiesTheSet) {
    ScratchFile file;
    for (const std::uint32_t tag : {FlagContainer::kTagCurrent, FlagContainer::kTagOlder}) {
        SCOPED_TRACE(tag);
        FlagContainer flags(2);
        flags.SetBit(3, 1, true);
        file.Write({tag, 0});
        EXPECT_EQ(flags.Load(file.Entry()), 0);
        EXPECT_EQ(flags.GetWordCount(), 0u);
        EXPECT_FALSE(flags.TestBit(3, 1));

        FlagContainer kept(2);
        kept.SetBit(3, 1, true);
        file.Write({tag});
        EXPECT_EQ(kept.Load(file.Entry()), 0);
        EXPECT_EQ(kept.GetWordCount(), 16u);
        EXPECT_TRUE(kept.TestBit(3, 1));
    }
}

// A damaged bits-per-record value once made a later SetBit ask for 204 GB; values above 32
// leave the set as it was, values up to 32 load.
TEST(FlagContainer, BitsPerRecordIsBoundedByOneWord) {
    const struct {
        std::uint32_t bits;
        std::uint32_t loadedBits;
    } cases[] = {{32, 32}, {33, 2}, {0x80000000u, 2}, {0xFFFFFFFFu, 2}};
    ScratchFile file;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bits);
        file.Write({FlagContainer::kTagCurrent, 1, c.bits, 0x5});
        FlagContainer flags(2);
        flags.SetBit(1, 1, true);
        EXPECT_EQ(flags.Load(file.Entry()), 0);
        EXPECT_TRUE(flags.IsLoaded());
        EXPECT_EQ(flags.GetBitsPerRecord(), c.loadedBits);
        flags.SetBit(40, 1, true);
        EXPECT_LE(flags.GetWordCount(), 64u);
        EXPECT_EQ(flags.TestBit(1, 1), c.loadedBits == 2); // the set before the load stays
    }
}

} // namespace
