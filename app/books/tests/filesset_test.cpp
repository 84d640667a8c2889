/*
 * Tests the three files of a position book, "rtg" for positions, "rto" for the index and "rtb" for
 * bitmasks, at the level of their bytes. The tests let a PositionTree create the files, close it,
 * read or patch the bytes, and open the book again. Damage in the headers or the layout is refused
 * on opening and leaves the book unusable, while damage inside a page or an index entry shows
 * itself when a position is looked up and not found. The numbers in the files are big-endian,
 * which is why BE reads them.
 */
#include "app/books/positiontree.h"
#include "app/books/tests/booktesthelpers.h"
#include "app/books/treestatus.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using booktest::BE;

TEST(BookFileSetTest, NewBookHasTheGoldenHeadersAndOneEmptyPage) {
    booktest::ScratchFolder folder;
    // The file does not exist yet, so constructing the tree creates the book. The inner block
    // closes it before the bytes are read.
    const std::string path = folder.File("fresh.rtg");
    {
        PositionTree tree{SString(path.c_str())};
        ASSERT_EQ(tree.GetOpenError(), 0);
    }
    const auto rtg = booktest::ReadBytes(path);
    // The header area takes 4096 bytes and the one page another 4096.
    ASSERT_EQ(rtg.size(), 8192u);
    // Word 1, at byte 2, is where page 0 begins, and word 5, at byte 10, is the page size. The
    // count of pages follows as four bytes at 16.
    const std::uint32_t header[] = {32, 4096, 1, 1, 0, 4096, 0x7FFF, 0x7FFF};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(BE(rtg, 2 * i, 2), header[i]) << "word " << i;
    EXPECT_EQ(BE(rtg, 16, 4), 1u);
    EXPECT_EQ(BE(rtg, 20, 4), 0xFFFFFFFFu);
    EXPECT_EQ(BE(rtg, 24, 4), 0u);
    EXPECT_EQ(BE(rtg, 28, 4), 0u);
    // The second word counts the items, and a pair of words follows for each: 2 + 5 * 2 = 12
    // words. The damage cases further down patch single words of this block; byte 1038, for
    // instance, is word 7, the 30.
    const std::uint32_t layout[] = {1, 5, 1, 0x7FFF, 3, 0x7FFF, 5, 30, 6, 2, 7, 1};
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(BE(rtg, 1024 + 2 * i, 2), layout[i]) << "layout word " << i;
    EXPECT_EQ(BE(rtg, 2048, 4), 12u);
    EXPECT_EQ(BE(rtg, 2052, 4), 256u);
    EXPECT_EQ(BE(rtg, 2056, 4), 0u);
    EXPECT_EQ(BE(rtg, 4096, 2), 0u);
    // The bytes used include the page's own four-byte head, so an empty page says 4, not 0.
    EXPECT_EQ(BE(rtg, 4098, 2), 4u);

    const auto rto = booktest::ReadBytes(folder.File("fresh.rto"));
    // A header of 16 bytes and one node of four. The node at byte 16 names page 0, where every
    // lookup in a new book ends.
    ASSERT_EQ(rto.size(), 20u);
    EXPECT_EQ(BE(rto, 0, 2), 16u);
    EXPECT_EQ(BE(rto, 2, 2), 1u);
    EXPECT_EQ(BE(rto, 4, 4), 1u);
    EXPECT_EQ(BE(rto, 8, 4), 0u);
    EXPECT_EQ(BE(rto, 12, 4), 0u);
    EXPECT_EQ(BE(rto, 16, 4), 0u);

    const auto rtb = booktest::ReadBytes(folder.File("fresh.rtb"));
    // The bitmask file starts with nothing but its 12-byte header.
    ASSERT_EQ(rtb.size(), 12u);
    EXPECT_EQ(BE(rtb, 0, 2), 12u);
    EXPECT_EQ(BE(rtb, 2, 2), 1u);
    EXPECT_EQ(BE(rtb, 4, 4), 0u);
    EXPECT_EQ(BE(rtb, 8, 4), 0u);
}

TEST(BookFileSetTest, VariantSuffixesFollowTheExtension) {
    EXPECT_EQ(PositionTree::VariantOfPath(SString("/x/b.rtg-960")), 2);
    // The suffix is matched whatever its case.
    EXPECT_EQ(PositionTree::VariantOfPath(SString("/x/b.RTG-G")), 1);
    EXPECT_EQ(PositionTree::VariantOfPath(SString("/x/b.rtg-ouk")), 3);
    EXPECT_EQ(PositionTree::VariantOfPath(SString("/x/b.rtg-t")), 4);
    EXPECT_EQ(PositionTree::VariantOfPath(SString("/x/b.rtg")), 0);
    // An extension that is no book's falls back to variant 0, so 0 does not prove that the path
    // names a book.
    EXPECT_EQ(PositionTree::VariantOfPath(SString("/x/b.pgn")), 0);
}

TEST(BookFileSetTest, MissingIndexMakesTheBookUnusable) {
    booktest::ScratchFolder folder;
    const std::string path = folder.File("noindex.rtg");
    { PositionTree tree{SString(path.c_str())}; }
    std::filesystem::remove(folder.File("noindex.rto"));
    PositionTree tree{SString(path.c_str())};
    // The lost index is made anew, but an empty index cannot lead to the positions already stored.
    // The tree therefore reports kCreated and refuses lookups and additions, although all three
    // files exist again.
    EXPECT_EQ(tree.GetOpenError(), TreeStatus::kCreated);
    EXPECT_TRUE(std::filesystem::exists(folder.File("noindex.rto")));
    EXPECT_FALSE(tree.Lookup(*booktest::StartPosition()));
    EXPECT_EQ(tree.AddPosition(*booktest::StartPosition()), TreeStatus::kNotApplicable);
}

// Damaged files: each one opens as unusable with the damaged code, never crashes.
struct DamageCase {
    const char* name;
    const char* extension;
    std::size_t offset;
    std::vector<std::uint8_t> bytes;
};

void PrintTo(const DamageCase& c, std::ostream* out) {
    *out << c.name;
}

class BookDamageTest : public ::testing::TestWithParam<DamageCase> {};

TEST_P(BookDamageTest, OpensUnusableWithAPlainMessage) {
    booktest::ScratchFolder folder;
    const std::string path = folder.File("damaged.rtg");
    {
        PositionTree tree{SString(path.c_str())};
        // The start position is stored while the book is intact; otherwise the failed lookup below
        // could simply come from an empty book.
        ASSERT_EQ(tree.AddPosition(*booktest::StartPosition()), 0);
    }
    const std::string target = folder.File(std::string("damaged.") + GetParam().extension);
    auto bytes = booktest::ReadBytes(target);
    // This has to be settled before the offset is used as an index. In the other branch, at()
    // throws if a patch would reach past the file's end.
    if (GetParam().offset == SIZE_MAX) {
        bytes.resize(bytes.size() / 2);
    } else {
        for (std::size_t i = 0; i < GetParam().bytes.size(); ++i)
            bytes.at(GetParam().offset + i) = GetParam().bytes[i];
    }
    booktest::WriteBytes(target, bytes);
    PositionTree tree{SString(path.c_str())};
    EXPECT_EQ(tree.GetOpenError(), TreeStatus::kDamaged);
    EXPECT_FALSE(tree.Lookup(*booktest::StartPosition()));
    EXPECT_STREQ(TreeStatus::DescribeOpenError(tree.GetOpenError()),
                 "The book's files are damaged or are not book files.");
}

// The patches keep the files readable but break a bound or an agreement between fields. PageSize
// becomes 0x2000 = 8192, PageCountPastTheEnd claims 0x100000 = 1048576 pages, and
// LayoutItemsOneBeyondTheBlock names 32 items where 31 fit. BitmaskPrefixNotByteAligned sets 3,
// which is no multiple of 8.
INSTANTIATE_TEST_SUITE_P(
    Files, BookDamageTest,
    ::testing::Values(DamageCase{"PageSize", "rtg", 10, {0x20, 0x00}},
                      DamageCase{"HeaderSize", "rtg", 0, {0x00, 0x10}},
                      DamageCase{"PageZeroOffset", "rtg", 2, {0x00, 0x40}},
                      DamageCase{"PageCountPastTheEnd", "rtg", 16, {0x00, 0x10, 0x00, 0x00}},
                      DamageCase{"LayoutItems", "rtg", 1026, {0x00, 0x50}},
                      DamageCase{"LayoutItemsOneBeyondTheBlock", "rtg", 1026, {0x00, 0x20}},
                      DamageCase{"LayoutFixedPartOfOtherSize", "rtg", 1038, {0x00, 0x1F}},
                      DamageCase{"LayoutWithoutEvaluation", "rtg", 1044, {0x00, 0x08}},
                      DamageCase{"LayoutWithoutKey", "rtg", 1028, {0x00, 0x02}},
                      DamageCase{"IndexEndPastTheFile", "rto", 4, {0x00, 0x00, 0x10, 0x00}},
                      DamageCase{"IndexBaseNode", "rto", 8, {0x00, 0x00, 0x00, 0x01}},
                      DamageCase{"BitmaskTotalPastTheFile", "rtb", 8, {0x00, 0x00, 0x10, 0x00}},
                      DamageCase{"BitmaskPrefixNotByteAligned", "rtb", 4, {0x00, 0x00, 0x00, 0x03}},
                      DamageCase{"TruncatedPositions", "rtg", SIZE_MAX, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A layout block holds at most 31 items: a book whose layout names 31 (the standard five,
// then empty items) opens and reads as before.
TEST(BookFileSetTest, ALayoutOfAsManyItemsAsTheBlockHoldsOpens) {
    booktest::ScratchFolder folder;
    const std::string path = folder.File("full.rtg");
    {
        PositionTree tree{SString(path.c_str())};
        ASSERT_EQ(tree.AddPosition(*booktest::StartPosition()), 0);
    }
    auto bytes = booktest::ReadBytes(path);
    ASSERT_EQ(BE(bytes, 1026, 2), 5u);
    // Changing the low byte is enough: the high byte of the count is 0, as the check above shows
    // with the value 5.
    bytes.at(1027) = 31;
    booktest::WriteBytes(path, bytes);
    PositionTree tree{SString(path.c_str())};
    ASSERT_EQ(tree.GetOpenError(), 0);
    EXPECT_TRUE(tree.Lookup(*booktest::StartPosition()));
}

TEST(BookFileSetTest, DamagedPageRecordsAreNeverReadOutsideThePage) {
    booktest::ScratchFolder folder;
    const std::string path = folder.File("badpage.rtg");
    {
        PositionTree tree{SString(path.c_str())};
        ASSERT_EQ(tree.AddPosition(*booktest::StartPosition()), 0);
    }
    auto bytes = booktest::ReadBytes(path);
    // This is the high byte of the used count, which becomes at least 0x7F00 = 32512 in a page of
    // 4096 bytes.
    bytes.at(4096 + 2) = 0x7F; // bytes used far beyond the page
    booktest::WriteBytes(path, bytes);
    PositionTree tree{SString(path.c_str())};
    // Opening does not look into the pages, so the damage is first met by the lookup, which must
    // answer false.
    ASSERT_EQ(tree.GetOpenError(), 0);
    EXPECT_FALSE(tree.Lookup(*booktest::StartPosition()));
    // The used count becomes 0x0010 = 16, a plausible value, so that the lookup gets as far as the
    // record itself.
    bytes.at(4096 + 2) = 0x00;
    bytes.at(4096 + 3) = 0x10;
    // The low five bits of 0x5F are 11111, or 31. A key of that length starting behind the
    // four-byte page head cannot end within 16 used bytes.
    bytes.at(4096 + 4) = 0x5F; // key length 31 running past the used bytes
    booktest::WriteBytes(path, bytes);
    PositionTree again{SString(path.c_str())};
    EXPECT_FALSE(again.Lookup(*booktest::StartPosition()));
}

// An index entry naming a page past the positions file's last one: the book opens (the headers
// agree), and the position on that entry's page is not found rather than read from elsewhere.
TEST(BookFileSetTest, AnIndexEntryPastTheLastPageFindsNothing) {
    booktest::ScratchFolder folder;
    const std::string path = folder.File("farpage.rtg");
    {
        PositionTree tree{SString(path.c_str())};
        ASSERT_EQ(tree.AddPosition(*booktest::StartPosition()), 0);
        // Shows that the position is found before the index is changed, so the failure at the end
        // comes from the patched entry.
        ASSERT_TRUE(tree.Lookup(*booktest::StartPosition()));
    }
    const std::string index = folder.File("farpage.rto");
    auto bytes = booktest::ReadBytes(index);
    ASSERT_EQ(booktest::BE(bytes, 16, 4), 0u) << "node 0 names page 0";
    // The entry takes the bytes 16 to 19, high byte first, so this one alone turns 0 into 7. Page
    // 7 would begin at 4096 + 7 * 4096 = 32768, beyond the file's end.
    bytes.at(19) = 0x07; // node 0 now names page 7 of a one-page file
    booktest::WriteBytes(index, bytes);
    PositionTree tree{SString(path.c_str())};
    ASSERT_EQ(tree.GetOpenError(), 0);
    StatisticItem statistics;
    EXPECT_FALSE(tree.Lookup(*booktest::StartPosition(), &statistics));
}

} // namespace
