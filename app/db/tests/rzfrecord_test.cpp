// The record head of the older single-file format, byte by byte, and its scrambler.
#include "app/db/legacy/rzfrecord.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

// The head bytes before scrambling, as the file holds them once unscrambled.
std::array<std::uint8_t, RzfRecordHead::kSize> Plain(const RzfRecordHead& head) {
    // Encode answers scrambled bytes. The scrambler is its own inverse, so a second pass gives the
    // plain ones.
    std::array<std::uint8_t, RzfRecordHead::kSize> bytes = head.Encode();
    ScrambleRzfHead(bytes);
    return bytes;
}

TEST(RzfRecordHead, FieldsLieAtTheirBytes) {
    RzfRecordHead head;
    head.yearCode = 0x55;
    head.resultCode = 0x02;
    // The two halves of each 16-bit length differ, so a swapped byte order would show.
    head.movesLength = 0x1234;
    head.namesLength = 0x0A;
    head.eventLength = 0x0B;
    head.commentsLength = 0xFEDC;
    head.whiteEloCode = 80;
    head.blackEloCode = 81;
    head.flagsByte = 0xC0;
    head.extraByte = 0x40;
    head.moveCount = 0x21;
    const auto bytes = Plain(head);
    EXPECT_EQ(bytes[0], 0x55);
    EXPECT_EQ(bytes[1], 0x02);
    EXPECT_EQ(bytes[2], 0x12); // big-endian
    EXPECT_EQ(bytes[3], 0x34);
    EXPECT_EQ(bytes[4], 0x0A);
    EXPECT_EQ(bytes[5], 0x0B);
    EXPECT_EQ(bytes[6], 0xFE);
    EXPECT_EQ(bytes[7], 0xDC);
    EXPECT_EQ(bytes[8], 80);
    EXPECT_EQ(bytes[9], 81);
    EXPECT_EQ(bytes[10], 0xC0);
    // Byte 11 carries the text-length mask on top of its value.
    EXPECT_NE(bytes[11], 0x40);
    EXPECT_EQ(bytes[12], 0x21);
    EXPECT_EQ(bytes[13], head.ComputeCheckByte());
    // The stored form differs from the plain one, and decoding restores every field.
    EXPECT_NE(head.Encode(), bytes);
    RzfRecordHead back;
    // Decode also validates, so the values above must be acceptable ones: 0xFEDC is 65244, below
    // the refused 65529, and 0x21 is 33 moves, well within twice the 4660 bytes of move data.
    ASSERT_TRUE(back.Decode(head.Encode()));
    EXPECT_EQ(back.yearCode, head.yearCode);
    EXPECT_EQ(back.movesLength, head.movesLength);
    EXPECT_EQ(back.commentsLength, head.commentsLength);
    EXPECT_EQ(back.extraByte, 0x40);
    EXPECT_EQ(back.flagsByte, 0xC0);
    EXPECT_EQ(back.moveCount, 0x21);
}

TEST(RzfRecordHead, ExtraByteMaskFollowsTheTextLengths) {
    RzfRecordHead a;
    a.extraByte = 0x40;
    RzfRecordHead b = a;
    // Only this length differs between the two heads, so a different byte 11 can come only from
    // the mask.
    b.namesLength = 12;
    EXPECT_NE(Plain(a)[11], Plain(b)[11]);
    // ECO bits in the length bytes do not change the mask.
    RzfRecordHead c = b;
    // The length byte goes from 12 to 204, but its low six bits are still 12. The mask must be
    // computed from those bits alone, or setting an ECO code would change how byte 11 reads.
    c.namesLength |= 0xC0;
    EXPECT_EQ(Plain(b)[11], Plain(c)[11]);
}

struct YearCase {
    int year;
    std::uint8_t code;
    int readBack;
};

// The code is the year's distance from 1900 as a signed byte: 2000 gives 100, and 1899 gives -1,
// stored as 255. SetYear keeps 1782 to 2026; the years outside that range tried here, and 0,
// become 127, which reads back as 0.
TEST(RzfRecordHead, YearCodes) {
    const YearCase cases[] = {{1899, 255, 1899}, {2000, 100, 2000}, {1781, 127, 0},
                              {2027, 127, 0},    {1900, 0, 1900},   {2026, 126, 2026},
                              {1782, 138, 1782}, {0, 127, 0}};
    for (const YearCase& c : cases) {
        RzfRecordHead head;
        head.SetYear(c.year);
        EXPECT_EQ(head.yearCode, c.code) << c.year;
        EXPECT_EQ(head.GetYear(), c.readBack) << c.year;
    }
    RzfRecordHead oldest;
    // Reading reaches further back than SetYear writes: 128 is -128 as a signed byte, so the year
    // is 1900 - 128 = 1772.
    oldest.yearCode = 128;
    EXPECT_EQ(oldest.GetYear(), 1772);
}

TEST(RzfRecordHead, RatingCodes) {
    // The code counts steps of five points above 1600, rounded down: 2003 gives 403 / 5 = 80,
    // which reads back as 2000. 2875 is the last that fits, at 255; 2880 would need 256 and gives
    // 0. Code 0 reads as no rating, so 1600 is not told apart from none.
    const std::pair<int, std::uint8_t> cases[] = {{2000, 80}, {1600, 0}, {1605, 1}, {2875, 255},
                                                  {2880, 0},  {1609, 1}, {0, 0},    {2003, 80}};
    for (const auto& [rating, code] : cases)
        EXPECT_EQ(RzfRecordHead::CodeOfElo(rating), code) << rating;
    EXPECT_EQ(RzfRecordHead::EloOfCode(80), 2000);
    EXPECT_EQ(RzfRecordHead::EloOfCode(0), 0);
}

TEST(RzfRecordHead, RefusedHeads) {
    struct Case {
        const char* what;
        void (*change)(RzfRecordHead&);
        bool accepted;
    };
    // In the result byte, bits 0-1 hold the result and bits 2-5 the evaluation index. Only an open
    // game, result 3, may carry an index.
    const Case cases[] = {
        {"plain", [](RzfRecordHead&) {}, true},
        {"decided game with evaluation bits", [](RzfRecordHead& h) { h.resultCode = 2 | 4; },
         false},
        {"open game with evaluation bits", [](RzfRecordHead& h) { h.resultCode = 3 | 4; }, true},
        {"bits 6-7 of the result are ignored", [](RzfRecordHead& h) { h.resultCode = 1 | 0xC0; },
         true},
        {"move data too long", [](RzfRecordHead& h) { h.movesLength = 65529; }, false},
        {"move data at the limit", [](RzfRecordHead& h) { h.movesLength = 65528; }, true},
        {"comments too long", [](RzfRecordHead& h) { h.commentsLength = 65529; }, false},
        {"no move data length", [](RzfRecordHead& h) { h.movesLength = 0; }, false},
        {"more moves than data",
         [](RzfRecordHead& h) {
             // Ten bytes of move data allow at most 20 moves, so 21 is the first count refused.
             h.movesLength = 10;
             h.moveCount = 21;
         },
         false},
        {"moves up to twice the data",
         [](RzfRecordHead& h) {
             h.movesLength = 10;
             h.moveCount = 20;
         },
         true},
    };
    for (const Case& c : cases) {
        RzfRecordHead head;
        // The "plain" case shows that this head is accepted as it stands, so a refusal in another
        // case comes from its change alone.
        head.movesLength = 100;
        c.change(head);
        RzfRecordHead back;
        EXPECT_EQ(back.Decode(head.Encode()), c.accepted) << c.what;
    }
}

TEST(RzfRecordHead, EcoWordSpreadsOverFourBytes) {
    for (std::uint16_t word :
         {std::uint16_t(0), std::uint16_t(1), std::uint16_t(0x7F), std::uint16_t(0x0F80),
          std::uint16_t(0xF000), std::uint16_t(64127), std::uint16_t(0xFFFF)}) {
        RzfRecordHead head;
        // The ECO word shares its bytes with the two text lengths and the flags set here. Each
        // word, even 0xFFFF, must come back whole without disturbing these neighbours.
        head.namesLength = 5;
        head.eventLength = 9;
        head.extraByte = RzfRecordHead::kNewerFormFlag;
        head.flagsByte = RzfRecordHead::kDeletedFlag;
        head.SetEcoWord(word);
        RzfRecordHead back;
        ASSERT_TRUE(back.Decode(head.Encode()));
        EXPECT_EQ(back.GetEcoWord(), word) << word;
        EXPECT_EQ(back.NamesTextLength(), 5);
        EXPECT_EQ(back.EventTextLength(), 9);
        EXPECT_EQ(back.extraByte & RzfRecordHead::kNewerFormFlag, RzfRecordHead::kNewerFormFlag);
        EXPECT_EQ(back.flagsByte & RzfRecordHead::kDeletedFlag, RzfRecordHead::kDeletedFlag);
    }
    RzfRecordHead setup;
    setup.flagsByte = RzfRecordHead::kSetupFlag | RzfRecordHead::kBlackToMoveFlag;
    // With the setup flag set, the ECO word has no place in the head: SetEcoWord leaves the flags
    // byte untouched and GetEcoWord answers 0.
    setup.SetEcoWord(0xFFFF);
    EXPECT_EQ(setup.GetEcoWord(), 0);
    EXPECT_EQ(setup.flagsByte, RzfRecordHead::kSetupFlag | RzfRecordHead::kBlackToMoveFlag);
}

TEST(RzfRecordHead, ResultAndLineEvaluation) {
    // The head stores an evaluation's index in this table, not its value. The value 13 has index
    // 5, so with result 3 the byte is 3 | 5 << 2 = 23.
    const int table[16] = {0, 18, 16, 14, 11, 13, 15, 17, 19, 146, 44, 132, 36, 40, 138, 8};
    for (int index = 0; index < 16; ++index) {
        RzfRecordHead head;
        head.SetResult(3, table[index]);
        EXPECT_EQ(head.resultCode, 3 | (index << 2)) << index;
        EXPECT_EQ(head.GetLineEvaluation(), table[index]);
    }
    RzfRecordHead decided;
    // A decided game drops its evaluation. Keeping index 1 would make the byte 6, a combination
    // that Decode refuses.
    decided.SetResult(2, 18);
    EXPECT_EQ(decided.resultCode, 2);
    RzfRecordHead unknownCode;
    // 99 is not in the table, so it is stored as index 0 and only the result remains.
    unknownCode.SetResult(3, 99);
    EXPECT_EQ(unknownCode.resultCode, 3);
}

TEST(RzfScrambler, RoundTripsAndKeepsTheFirstMoveByte) {
    std::vector<std::uint8_t> data(300);
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<std::uint8_t>(i * 7);
    // Applying each scrambler twice must restore the data. The check after the first pass rules
    // out one that does nothing.
    for (auto scramble : {ScrambleRzfHead, ScrambleRzfTexts, ScrambleRzfMoves}) {
        std::vector<std::uint8_t> copy = data;
        scramble(copy);
        EXPECT_NE(copy, data);
        scramble(copy);
        EXPECT_EQ(copy, data);
    }
    std::vector<std::uint8_t> moves = data;
    ScrambleRzfMoves(moves);
    EXPECT_EQ(moves[0], data[0]);
    // A single byte is the shortest move data, and since the first byte is exempt it must come
    // through unchanged.
    std::vector<std::uint8_t> one = {0x42};
    ScrambleRzfMoves(one);
    EXPECT_EQ(one[0], 0x42);
}

} // namespace
