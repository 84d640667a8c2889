/*
 * Checks how the extension of a game header is written to bytes and read back in versions 1 to 8,
 * where later versions are longer. Filled supplies one set of values that most tests write as
 * version 8 and then read whole, cut short or damaged. The last test asks which values need room
 * past a given byte.
 */
#include "app/chess/gameheaderext.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

GameHeaderExt Filled() {
    GameHeaderExt ext;
    ext.whiteTeam = 3;
    ext.blackTeam = 70000;
    ext.SetMediaPosition(12);
    ext.SetAnnotationPosition64(0x80000000u, 1);
    ext.SetMaterial({0x1234, 0x0101});
    ext.SetGamePosition64(5, 2);
    ext.item1.value1 = 9;
    ext.item1.code = 4;
    ext.item1.text = "abcdefgh";
    ext.item2.value2 = 8;
    ext.extraWord1 = 1;
    ext.extraWord2 = 2;
    ext.extraLong = 0xDEADBEEF;
    return ext;
}

TEST(GameHeaderExt, VersionEightRoundTripsByteExactly) {
    const GameHeaderExt ext = Filled();
    Bytes bytes(GameHeaderExt::kRecordSize);
    ext.Write(bytes, 8);
    GameHeaderExt back;
    back.Read(bytes, 8);
    Bytes again(GameHeaderExt::kRecordSize);
    back.Write(again, 8);
    EXPECT_EQ(again, bytes);
    EXPECT_EQ(back.mediaPosition, 12);
    EXPECT_STREQ(back.item1.text.GetStr(), "abcdefgh");
    EXPECT_EQ(back.GetMaterial().first, 0x1234u);
    EXPECT_EQ(GameHeaderExt::CurrentRecordSize(), 78u);
}

TEST(GameHeaderExt, EveryVersionReadsItsOwnFields) {
    const GameHeaderExt ext = Filled();
    Bytes bytes(GameHeaderExt::kRecordSize);
    ext.Write(bytes, 8);
    // Version 5 adds bytes 28 and 29; media position, annotation position and material are taken
    // from there on. Index 0 is a filler so that v indexes the table directly.
    const std::size_t sizes[9] = {0, 8, 12, 20, 28, 30, 38, 74, 78};
    for (int v = 1; v <= 8; ++v) {
        GameHeaderExt back;
        back.Read(Bytes(bytes.begin(), bytes.begin() + static_cast<long>(sizes[v])), v);
        EXPECT_EQ(back.whiteTeam, 3) << v;
        EXPECT_EQ(back.mediaPosition, v >= 5 ? 12 : -1) << v;
        EXPECT_EQ(back.annotationPosition64, v >= 5 ? ext.annotationPosition64 : 0) << v;
        EXPECT_EQ(back.materialHigh, v >= 5 ? 0x1234u : 0u) << v;
        EXPECT_EQ(back.gamePosition64, v >= 6 ? ext.gamePosition64 : 0) << v;
        EXPECT_EQ(back.item1.value1, v >= 7 ? 9 : 0) << v;
        EXPECT_EQ(back.extraLong, v >= 8 ? 0xDEADBEEFu : 0u) << v;
        EXPECT_EQ(back.checksum, back.Checksum()) << v;
    }
}

TEST(GameHeaderExt, WrongChecksumClearsUntrustedFields) {
    Bytes bytes(GameHeaderExt::kRecordSize);
    Filled().Write(bytes, 8);
    // Flips one bit in the two bytes that version 5 added. The values that depend on the checksum
    // fall back to their defaults, while teams, game position and extra words stay, and the
    // checksum is computed anew.
    bytes[29] ^= 1;
    GameHeaderExt back;
    back.Read(bytes, 8);
    EXPECT_EQ(back.mediaPosition, -1);
    EXPECT_EQ(back.annotationPosition64, 0);
    EXPECT_EQ(back.materialLow, 0u);
    EXPECT_EQ(back.checksum, back.Checksum());
    EXPECT_EQ(back.blackTeam, 70000);
    EXPECT_EQ(back.gamePosition64, Filled().gamePosition64);
    EXPECT_EQ(back.extraWord2, 2);
}

TEST(GameHeaderExt, ShortBytesReadAsTheLargestVersionThatFits) {
    Bytes bytes(GameHeaderExt::kRecordSize);
    Filled().Write(bytes, 8);
    GameHeaderExt back;
    // Ten bytes hold version 1 (8 bytes) but not version 2 (12).
    back.Read(Bytes(bytes.begin(), bytes.begin() + 10), 8);
    EXPECT_EQ(back.whiteTeam, 3);
    EXPECT_EQ(back.mediaPosition, -1);
    // The fill shows up any byte that Write leaves untouched; a short target gets the leading part
    // of the same form.
    Bytes prefix(30, 0xCC);
    Filled().Write(prefix, 8);
    EXPECT_TRUE(std::equal(prefix.begin(), prefix.end(), bytes.begin()));
}

TEST(GameHeaderExt, NeedsBytesBeyondTestsValuesNotTexts) {
    GameHeaderExt ext;
    EXPECT_FALSE(ext.NeedsBytesBeyond(0));
    ext.item2.text = "x";
    EXPECT_FALSE(ext.NeedsBytesBeyond(38));
    ext.item2.value1 = 3;
    EXPECT_TRUE(ext.NeedsBytesBeyond(38));
    EXPECT_FALSE(ext.NeedsBytesBeyond(55));
    ext.Clear();
    // 0x8000 is -32768 as a signed 16-bit value and does not count as needing room.
    ext.extraWord1 = 0x8000; // negative as signed
    EXPECT_FALSE(ext.NeedsBytesBeyond(70));
    ext.blackTeam = 5;
    EXPECT_TRUE(ext.NeedsBytesBeyond(4));
}

} // namespace
