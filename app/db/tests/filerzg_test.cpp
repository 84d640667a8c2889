// The game file's prolog in both forms and the record heads it answers.
#include "app/db/filerzg.h"

#include "app/chess/gameheader.h"
#include "app/db/filestatus.h"
#include "app/db/tests/testfiles.h"

#include <gtest/gtest.h>

namespace {
// A new prolog: length 26, end of data 26, no wasted bytes, both 64-bit fields.
const std::vector<std::uint8_t> kNewProlog = {0x00, 0x1A, 0x00, 0x00, 0x00, 0x1A, 0x00, 0x00, 0x00,
                                              0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x1A,
                                              0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
} // namespace

TEST(DataFileProlog, WideValuesUseTheMarker) {
    DataFileProlog prolog;
    prolog.SetEndOfData(0x123456789);
    std::vector<std::uint8_t> bytes(26);
    ASSERT_TRUE(prolog.Encode(bytes));
    const std::vector<std::uint8_t> expected = {0x00, 0x1A, 0x7F, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00,
                                                0x00, 0x00, 0x00, 0x00, 0x01, 0x23, 0x45, 0x67, 0x89,
                                                0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    EXPECT_EQ(bytes, expected);
    DataFileProlog read;
    ASSERT_TRUE(read.Decode(bytes));
    EXPECT_EQ(read.EndOfData(), 0x123456789);
    EXPECT_FALSE(read.Decode(std::span<const std::uint8_t>(bytes.data(), 9)));
}

TEST(FileRzg, NewFileAndEndOfData) {
    ScratchDir dir;
    FileRzg file(dir.SPath("db.rzh"), "rzg", true);
    ASSERT_EQ(file.GetState(), EC_OK);
    EXPECT_EQ(file.GetEndOfData(), 26);
    EXPECT_EQ(ReadAll(dir.Path("db.rzg")), kNewProlog);
    ASSERT_EQ(file.SetEndOfData(10), EC_OK); // raised to 26
    EXPECT_EQ(file.GetEndOfData(), 26);
    ASSERT_EQ(file.SetWastedBytes(5), EC_OK);
    EXPECT_EQ(file.GetWastedBytes(), 5);
}

TEST(FileRzg, OlderPrologKeepsItsLength) {
    ScratchDir dir;
    WriteAll(dir.Path("db.rzg"), {0x00, 0x0A, 0x00, 0x00, 0x00, 0x0A, 0x00, 0x00, 0x00, 0x00});
    FileRzg file(dir.SPath("db.rzh"), "rzg", false);
    ASSERT_EQ(file.GetState(), EC_OK);
    EXPECT_EQ(file.GetPrologLength(), 10);
    ASSERT_EQ(file.SetEndOfData(40), EC_OK);
    EXPECT_EQ(ReadAll(dir.Path("db.rzg")),
              (std::vector<std::uint8_t>{0x00, 0x0A, 0x00, 0x00, 0x00, 0x28, 0x00, 0x00, 0x00, 0x00}));
}

TEST(FileRzg, DamagedProlog) {
    ScratchDir dir;
    std::vector<std::uint8_t> tooLong = kNewProlog;
    tooLong[1] = 27;
    WriteAll(dir.Path("db.rzg"), tooLong);
    EXPECT_EQ(FileRzg(dir.SPath("db.rzh"), "rzg", false).GetState(), EC_BAD_PROLOG);
    WriteAll(dir.Path("db.rzg"), {0x00, 0x1A, 0x00});
    EXPECT_EQ(FileRzg(dir.SPath("db.rzh"), "rzg", false).GetState(), EC_BAD_PROLOG);
    EXPECT_EQ(FileRzg(dir.SPath("none.rzh"), "rzg", false).GetState(), EC_MISSING);
}

TEST(FileRzg, RecordHeadsStayInsideTheData) {
    ScratchDir dir;
    std::vector<std::uint8_t> bytes = kNewProlog;
    bytes[5] = 36; // end of data 36
    bytes[17] = 36;
    // A Chess960 game record (kind 10) of length 4, then an HTML text record head.
    for (std::uint8_t b : {0x0A, 0x00, 0x00, 0x04, 0x80, 0x00, 0x00, 0x06, 0x03, 0x00})
        bytes.push_back(b);
    WriteAll(dir.Path("db.rzg"), bytes);
    FileRzg file(dir.SPath("db.rzh"), "rzg", false);
    EXPECT_EQ(file.ReadRecordLength(26), 4);
    EXPECT_EQ(file.ReadRecordLength(34), -1); // head would pass the end of data
    GameHeader game;
    game.record.InitGame();
    game.record.gamePosition = 26;
    game.record.contentFlags = 0x8000000;
    EXPECT_EQ(file.GetStoredVariant(game), 2);
    GameHeader text;
    text.record.InitText();
    text.record.textPosition = 30;
    EXPECT_TRUE(file.IsHtmlText(text));
}
