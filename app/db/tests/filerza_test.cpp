// The annotation file: its prolog, block prologs and the widening of an older prolog.
#include "app/db/filerza.h"

#include "app/chess/gameheader.h"
#include "app/db/filestatus.h"
#include "app/db/tests/testfiles.h"

#include <gtest/gtest.h>

namespace {
GameHeader Game(std::int32_t number, std::int32_t annotationPosition) {
    GameHeader header;
    header.record.InitGame();
    header.gameNumber = number;
    header.record.annotationPosition = annotationPosition;
    return header;
}
} // namespace

TEST(FileRza, BlockPrologLayout) {
    ScratchDir dir;
    FileRza file(dir.SPath("db.rzh"), "rza", true);
    ASSERT_EQ(file.GetState(), EC_OK);
    ASSERT_EQ(file.WriteProlog(Game(0x010203, 0)), EC_OK);
    file.Close();
    const std::vector<std::uint8_t> bytes = ReadAll(dir.Path("db.rza"));
    ASSERT_EQ(bytes.size(), 26u + 14);
    // Game number 0x010203, type 1, length 14, prolog size 14, count 0, block length 0.
    const std::vector<std::uint8_t> expected = {0x01, 0x02, 0x03, 0x01, 0x00, 0x0E, 0x0E,
                                                0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), bytes.begin() + 26));
    EXPECT_EQ(file.GetEndOfData(), 26); // a provisional prolog does not move the end of data
}

TEST(FileRza, ReadPrologChecksTheGameNumber) {
    ScratchDir dir;
    std::vector<std::uint8_t> bytes = {0x00, 0x1A, 0x00, 0x00, 0x00, 0x2E, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                                       0x00, 0x00, 0x00, 0x00, 0x2E, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    // Block of game 7 at 26: two records, 40 bytes claimed, only 20 lie before the end of data.
    for (std::uint8_t b : {0, 0, 7, 1, 0, 14, 14, 0, 0, 2, 0, 0, 0, 40, 0, 0, 0, 0, 0, 0})
        bytes.push_back(b);
    WriteAll(dir.Path("db.rza"), bytes);
    FileRza file(dir.SPath("db.rzh"), "rza", false);
    ASSERT_EQ(file.GetState(), EC_OK);
    EXPECT_EQ(file.ReadProlog(Game(8, 26)), EC_BAD_PROLOG);
    EXPECT_EQ(file.GetRecordsTotal(), 0);
    EXPECT_EQ(file.ReadProlog(Game(7, 26)), EC_OK);
    EXPECT_EQ(file.GetRecordsTotal(), 2);
    EXPECT_EQ(file.ReadProlog(Game(7, 400)), EC_WRITE_FAILED);
    EXPECT_EQ(file.GetBlockLength(26), 40);
    EXPECT_EQ(file.SetBlockGameNumber(26, 9), EC_OK);
    EXPECT_EQ(file.ReadProlog(Game(9, 26)), EC_OK);
    EXPECT_EQ(file.SetBlockGameNumber(27, 9), EC_BLOCK_IO);
}

TEST(FileRza, WideningMovesEveryBlock) {
    ScratchDir dir;
    std::vector<std::uint8_t> bytes = {0x00, 0x0A, 0x00, 0x00, 0x03, 0xE8, 0x00, 0x00, 0x00, 0x00};
    for (int i = 10; i < 1000; ++i)
        bytes.push_back(static_cast<std::uint8_t>(i));
    WriteAll(dir.Path("db.rza"), bytes);
    FileRza file(dir.SPath("db.rzh"), "rza", false);
    ASSERT_EQ(file.GetPrologLength(), 10);
    EXPECT_FALSE(file.NeedsWidening());
    ASSERT_EQ(file.WidenProlog(), 16);
    EXPECT_EQ(file.GetEndOfData(), 1016);
    file.Close();
    const std::vector<std::uint8_t> after = ReadAll(dir.Path("db.rza"));
    ASSERT_GE(after.size(), 1016u);
    EXPECT_EQ(after[1], 26);
    EXPECT_EQ(after[26], 10);
    EXPECT_EQ(after[1015], static_cast<std::uint8_t>(999));
}
