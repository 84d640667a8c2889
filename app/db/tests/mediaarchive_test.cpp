// The archive writer: header, directory records and block layout byte for byte, the block
// compressor round trip, and listed names that try to leave the base folder.
#include "app/db/members/mediaarchive.h"

#include "app/core/data/blockcodec.h"
#include "app/core/files/direntrylist.h"
#include "app/db/files/filestatus.h"
#include "app/db/members/filerzm.h"
#include "app/db/tests/testfiles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

namespace {

std::uint32_t Le16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8);
}
// The top byte is made unsigned before the shift; as a promoted int, a value of 128 or more would
// run into the sign bit.
std::uint32_t Le32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t(b[at + 3]) << 24);
}

// Directory records of 149 bytes follow the 8-byte header. The name fills the first 128 bytes of a
// record, and strnlen stops at that width in case no terminator is there.
std::string RecordName(const std::vector<std::uint8_t>& archive, int index) {
    const char* name = reinterpret_cast<const char*>(&archive[8 + 149 * std::size_t(index)]);
    return std::string(name, strnlen(name, 128));
}

// The i / 300 term breaks the period of 256 that i * 7 alone would have. Byte 0 is 0 while byte
// 61440, the first of the second block, is 204, so a block copied from the wrong offset shows up.
std::vector<std::uint8_t> Pattern(std::size_t length) {
    std::vector<std::uint8_t> bytes(length);
    for (std::size_t i = 0; i < length; ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 7 + i / 300);
    return bytes;
}

// Packs the entries (tag 1: compressed) from the base folder "media" of the scratch folder.
std::int32_t PackInto(const ScratchDir& dir,
                      const std::vector<std::pair<std::string, std::uint16_t>>& entries,
                      std::int32_t& ratio) {
    DirEntryList list(16);
    for (const auto& [name, tag] : entries)
        list.Add(DirEntry(SString(name.c_str())), tag);
    MediaArchive archive(DirEntry(dir.SPath("out.sav")));
    return archive.Pack(list, DirEntry(SString((dir.Path("media") + "/").c_str())), ratio);
}

} // namespace

TEST(MediaArchive, LayoutOfRawAndCompressedFiles) {
    ScratchDir dir;
    std::filesystem::create_directories(dir.Path("media"));
    // One byte more than a block forces a second block, and one of odd length.
    const std::vector<std::uint8_t> raw = Pattern(MediaArchive::kBlockBytes + 1);
    // A long run of one letter is bound to shrink, and 3000 bytes fit into one block.
    const std::vector<std::uint8_t> text(3000, 'a');
    WriteAll(dir.Path("media/raw.bin"), raw);
    WriteAll(dir.Path("media/page.html"), text);
    std::int32_t ratio = -1;
    ASSERT_EQ(PackInto(dir, {{dir.Path("media/raw.bin"), 0}, {"page.html", 1}}, ratio), EC_OK);

    const std::vector<std::uint8_t> archive = ReadAll(dir.Path("out.sav"));
    ASSERT_GE(archive.size(), 8u + 2 * 149);
    // Four 16-bit numbers, low byte first; the second is the number of files and the third the
    // length of a directory record.
    EXPECT_EQ((std::vector<std::uint8_t>(archive.begin(), archive.begin() + 8)),
              (std::vector<std::uint8_t>{8, 0, 2, 0, 149, 0, 3, 0}));
    // The entry was listed with its full path, but only the file name is recorded.
    EXPECT_EQ(RecordName(archive, 0), "raw.bin");
    EXPECT_EQ(RecordName(archive, 1), "page.html");
    const std::size_t r0 = 8, r1 = 8 + 149;
    // The data starts right behind the two records, at 8 + 298 = 306.
    const std::uint32_t data0 = 8 + 2 * 149;
    EXPECT_EQ(Le32(archive, r0 + 128), data0);
    EXPECT_EQ(Le32(archive, r0 + 132), raw.size() + 2 * 4u); // two blocks with their heads
    EXPECT_EQ(Le32(archive, r0 + 136), raw.size());
    EXPECT_EQ(archive[r0 + 140], 0);
    // First block: 61440 raw bytes; second block: the last byte.
    EXPECT_EQ(Le16(archive, data0), 61440u);
    EXPECT_TRUE(std::equal(raw.begin(), raw.begin() + 61440, archive.begin() + data0 + 4));
    // Blocks follow one another without padding, each behind a 4-byte head holding its length and
    // its sum.
    const std::size_t second = data0 + 4 + 61440;
    EXPECT_EQ(Le16(archive, second), 1u);
    EXPECT_EQ(Le16(archive, second + 2), 0u); // an odd last byte is not summed
    EXPECT_EQ(archive[second + 4], raw.back());

    const std::uint32_t data1 = Le32(archive, r1 + 128);
    EXPECT_EQ(data1, second + 5);
    EXPECT_EQ(archive[r1 + 140], 1);
    EXPECT_EQ(Le32(archive, r1 + 136), text.size());
    // For a compressed file the head gives the packed length, which Expand needs below.
    const std::uint32_t stored = Le16(archive, data1);
    EXPECT_EQ(Le32(archive, r1 + 132), stored + 4);
    EXPECT_LT(stored, text.size());
    // The sum runs over the packed bytes, not the original ones, in 16-bit words cut to 16 bits;
    // an odd last byte is left out.
    std::uint32_t sum = 0;
    for (std::uint32_t i = 0; i + 1 < stored; i += 2)
        sum += Le16(archive, data1 + 4 + i);
    EXPECT_EQ(Le16(archive, data1 + 2), sum & 0xFFFF);
    std::vector<std::uint8_t> restored(BlockCodec::kMaxBlock);
    std::int32_t length = 0;
    BlockCodec codec;
    ASSERT_EQ(codec.Expand(&archive[data1 + 4], std::int32_t(stored), restored.data(), length),
              kCodecOk);
    EXPECT_EQ(std::vector<std::uint8_t>(restored.begin(), restored.begin() + length), text);
    EXPECT_EQ(archive.size(), data1 + 4 + stored);
    // The ratio is a whole percentage, rounded down, of everything behind the directory, block
    // heads included, against the original sizes.
    EXPECT_EQ(ratio, std::int32_t((archive.size() - data0) * 100 / (raw.size() + text.size())));
}

TEST(MediaArchive, NamesAreReducedToPlainNamesInTheBaseFolder) {
    ScratchDir dir;
    std::filesystem::create_directories(dir.Path("media"));
    WriteAll(dir.Path("secret.txt"), {1, 2, 3}); // beside the media folder
    WriteAll(dir.Path("media/inside.txt"), {9, 9});
    std::int32_t ratio = 0;
    // Both slashes and backslashes separate folders, and the part behind the last one is looked up
    // in the base folder. The first three names lead to nothing there; the last two both come down
    // to inside.txt.
    ASSERT_EQ(PackInto(dir,
                       {{"../secret.txt", 0},
                        {dir.Path("secret.txt"), 0},
                        {"..", 0},
                        {"sub\\..\\..\\inside.txt", 0},
                        {"/elsewhere/inside.txt", 0}},
                       ratio),
              EC_OK);
    const std::vector<std::uint8_t> archive = ReadAll(dir.Path("out.sav"));
    // Entries that were skipped keep their directory record, so the count stays at five.
    ASSERT_EQ(Le16(archive, 2), 5u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(RecordName(archive, i), "") << i; // skipped: no such file in the folder
    EXPECT_EQ(RecordName(archive, 3), "inside.txt");
    EXPECT_EQ(RecordName(archive, 4), "inside.txt");
    // The two-byte file is stored twice, once per listed name: 8 + 745 + 12 = 765 bytes.
    EXPECT_EQ(archive.size(), 8u + 5 * 149 + 2 * (4 + 2)); // secret.txt was never read
}

TEST(MediaArchive, EmptyListAndUncreatableArchive) {
    ScratchDir dir;
    std::int32_t ratio = -1;
    ASSERT_EQ(PackInto(dir, {}, ratio), EC_OK);
    EXPECT_EQ(ReadAll(dir.Path("out.sav")), (std::vector<std::uint8_t>{8, 0, 0, 0, 149, 0, 3, 0}));
    // The ratio started at -1, so Pack has set it, without dividing by the zero bytes packed.
    EXPECT_EQ(ratio, 0);
    // The folders on the way to the archive are not created, so Pack reports an error code.
    MediaArchive nowhere(DirEntry(dir.SPath("missing/folder/out.sav")));
    EXPECT_EQ(nowhere.Pack(DirEntryList(1), DirEntry(dir.SPath("")), ratio), 5);
}

TEST(MediaArchive, MediaListStoresThePackedArchive) {
    ScratchDir dir;
    std::filesystem::create_directories(dir.Path("media"));
    WriteAll(dir.Path("media/a.jpg"), Pattern(5000));
    const DirEntry folder(SString((dir.Path("media") + "/").c_str()));
    FileRzm media(dir.SPath("db.rzh"), true);
    std::int32_t position = -1;
    // An empty list is refused before anything is stored: the next call still gets the first
    // position of the file.
    EXPECT_EQ(media.StorePackedMedia(position, {}, folder), EC_BAD_PROLOG);
    ASSERT_EQ(media.StorePackedMedia(position, {DirEntry(SString("../../a.jpg"))}, folder), EC_OK);
    EXPECT_EQ(position, 40);
    EXPECT_TRUE(media.IsPackedMedia(position));
    // No text.sav may stay behind in the media folder once the archive is inside the member file.
    EXPECT_FALSE(std::filesystem::exists(dir.Path("media/text.sav")));
}
