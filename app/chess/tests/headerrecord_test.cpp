/*
 * Pins down the byte layout of a stored header record by passing buffers through FromRecord and
 * ToRecord and looking at single offsets. Both calls answer 0 on success and 1 on refusal. Byte 0
 * holds the kind, which decides how many of the following bytes survive a round trip. The
 * remaining tests cover the values derived from a record: its count, its sort key and the
 * accessors that depend on the kind.
 */
#include "app/chess/headerrecord.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// The filler i * 7 + 3, cut to a byte, is nonzero at every offset from 1 to 45 (offset 37 gives
// 262, stored as 6), so a byte dropped on the way cannot pass for a kept one.
Bytes Pattern(std::uint8_t kind, std::size_t from, std::size_t to) {
    Bytes bytes(kHeaderRecordBuffer, 0);
    bytes[0] = kind;
    for (std::size_t i = from; i < to; ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 7 + 3);
    return bytes;
}

TEST(HeaderRecord, EveryKindRoundTripsByteExactly) {
    const struct {
        std::uint8_t kind;
        std::size_t end; // bytes after this come back as 0
        std::uint8_t headerLengthLow;
    } cases[] = {{0x81, 46, 0}, {0x03, 30, 0}, {0x83, 30, 0}};
    for (const auto& c : cases) {
        const Bytes stored = Pattern(c.kind, 1, 46);
        HeaderRecord record;
        ASSERT_EQ(record.FromRecord(stored), 0);
        // Filled with 0xEE so that the zeros expected after c.end must come from ToRecord itself.
        Bytes written(kHeaderRecordBuffer, 0xEE);
        ASSERT_EQ(record.ToRecord(written), 0);
        Bytes expected = stored;
        std::fill(expected.begin() + static_cast<long>(c.end), expected.end(), 0);
        EXPECT_EQ(written, expected) << int(c.kind);
    }
    Bytes fileHeader = Pattern(0, 1, 44);
    // Bytes 1 and 2 form one number, high byte first: with 44 here the first 44 bytes return, with
    // 36 in the next test nothing is written from byte 36 on.
    fileHeader[1] = 0;
    fileHeader[2] = 44;
    HeaderRecord record;
    ASSERT_EQ(record.FromRecord(fileHeader), 0);
    EXPECT_EQ(record.FormatVersion(), 2);
    Bytes written(kHeaderRecordBuffer);
    ASSERT_EQ(record.ToRecord(written), 0);
    EXPECT_EQ(written, fileHeader);
}

TEST(HeaderRecord, OlderFileHeaderNeverTouchesTheLongCount) {
    Bytes stored = Pattern(0, 1, 46);
    stored[1] = 0;
    stored[2] = 36;
    stored[7] = stored[8] = stored[9] = 0xFF;
    HeaderRecord record;
    record.recordCount64 = 77;
    ASSERT_EQ(record.FromRecord(stored), 0);
    // FromRecord leaves the earlier 77 standing, so GetRecordCount must answer from bytes 7 to 9
    // alone for so short a header.
    EXPECT_EQ(record.recordCount64, 77);
    EXPECT_EQ(record.GetRecordCount(), 0xFFFFFFu);
    Bytes written(kHeaderRecordBuffer);
    record.ToRecord(written);
    EXPECT_TRUE(
        std::all_of(written.begin() + 36, written.end(), [](std::uint8_t b) { return b == 0; }));
}

TEST(HeaderRecord, RecordCountOverflowsIntoTheLongCount) {
    HeaderRecord record;
    record.InitFileHeader();
    record.SetRecordCount(0x1000000);
    Bytes written(kHeaderRecordBuffer);
    ASSERT_EQ(record.ToRecord(written), 0);
    EXPECT_EQ(written[7], 0xFF);
    EXPECT_EQ(written[9], 0xFF);
    // 0x1000000 is one more than three bytes can hold, so bytes 7 to 9 stay at 0xFF and the long
    // count, high byte first and ending at byte 43, carries its single 1 in byte 40.
    EXPECT_EQ(written[39], 0x00);
    EXPECT_EQ(written[40], 0x01);
    EXPECT_EQ(written[43], 0x00);
    HeaderRecord back;
    back.FromRecord(written);
    EXPECT_EQ(back.GetRecordCount(), 0x1000000u);
    EXPECT_EQ(back.recordLength, 46);
    EXPECT_EQ(back.formatWord, 256);
}

TEST(HeaderRecord, MoveCountIsCappedAndChess960SortsAsNoEco) {
    HeaderRecord record;
    record.InitGame();
    record.moveCount = 300;
    record.eco = 65094;
    Bytes written(kHeaderRecordBuffer);
    ASSERT_EQ(record.ToRecord(written), 0);
    // A cap, not a cut to the low byte, which would turn 300 into 44.
    EXPECT_EQ(written[45], 255);
    EXPECT_EQ(written[35], 65094 >> 8);
    record.moveCount = 65535;
    record.ToRecord(written);
    EXPECT_EQ(written[45], 255);
    HeaderSortKey key;
    record.GetSortKey(key);
    EXPECT_EQ(key.isNotGame, 0);
    // The record keeps 65094 in its bytes, but the sort key replaces it with 0.
    EXPECT_EQ(key.eco, 0);
    record.InitText();
    record.round = 4;
    record.GetSortKey(key);
    EXPECT_EQ(key.isNotGame, 1);
    EXPECT_EQ(key.round, 4);
    EXPECT_EQ(key.subRound, 255);
    EXPECT_EQ(key.whitePlayer, -1);
}

TEST(HeaderRecord, RefusesOtherKindsAndShortBuffers) {
    HeaderRecord record;
    EXPECT_EQ(record.FromRecord(Pattern(2, 1, 46)), 1);
    EXPECT_EQ(record.Kind(), HeaderRecord::KindNone);
    EXPECT_EQ(record.FromRecord(Bytes(45, 1)), 1);
    Bytes written(kHeaderRecordBuffer, 0xAA);
    EXPECT_EQ(record.ToRecord(written), 1);
    // A refused write still clears the buffer, so its earlier content is gone even though the
    // answer is 1.
    EXPECT_TRUE(std::all_of(written.begin(), written.end(), [](std::uint8_t b) { return b == 0; }));
    Bytes tiny(20);
    record.InitGame();
    EXPECT_EQ(record.ToRecord(tiny), 1);
}

TEST(HeaderRecord, KindCheckingAccessors) {
    HeaderRecord record;
    record.InitText();
    record.SetPosition(99);
    record.SetAnnotationPosition(5);
    record.textAux = 3;
    EXPECT_EQ(record.GetPosition(), 99);
    // A text has no annotation position or white player: the value 5 is not kept, and both getters
    // answer 0 instead of failing.
    EXPECT_EQ(record.GetAnnotationPosition(), 0);
    EXPECT_EQ(record.GetWhitePlayerIndex(), 0);
    record.ClearPositions();
    EXPECT_EQ(record.textAux, 0);
    EXPECT_EQ(record.GetPosition(), 0);
    record.Clear();
    EXPECT_EQ(record.GetTournamentIndex(), 0);
    // After Clear the record has no kind, so a position set now reads back as 0.
    record.SetPosition(4);
    EXPECT_EQ(record.GetPosition(), 0);
}

} // namespace
