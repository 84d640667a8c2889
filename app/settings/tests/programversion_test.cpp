/*
 * Pins the byte layout a ProgramVersion is stored in, its reading back, and its unpacking from one
 * packed number.
 */
#include "app/settings/programversion.h"

#include "app/core/data/databuffer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(ProgramVersion, WireFormIsTwentyBytes) {
    ProgramVersion version;
    version.productCode = 100;
    version.major = 11;
    version.minor = 8;
    version.build = 3;
    version.extra1 = 0x0102;
    version.extra2 = 0xFFFF;
    version.value1 = 0x0A0B0C0D;
    version.value2 = 7;
    DataBuffer buffer;
    version.Write(buffer);
    // Six 16-bit fields, then two 32-bit ones, each low byte first: 6 * 2 + 2 * 4 = 20 bytes, with
    // 0x0102 stored as 2, 1.
    const std::vector<std::uint8_t> expected = {100,  0,    11,   0,    8,    0,    3, 0, 2, 1,
                                                0xFF, 0xFF, 0x0D, 0x0C, 0x0B, 0x0A, 7, 0, 0, 0};
    // Must stop the test on a mismatch, as the next line reads 20 bytes through a raw pointer.
    ASSERT_EQ(buffer.GetDataLength(), 20);
    EXPECT_EQ(std::vector<std::uint8_t>(buffer.GetData(), buffer.GetData() + 20), expected);
    buffer.Rewind();
    ProgramVersion back;
    EXPECT_TRUE(back.Read(buffer));
    EXPECT_EQ(back.extra2, 0xFFFF);
    EXPECT_EQ(back.value1, 0x0A0B0C0Du);
    EXPECT_EQ(back.ToText(), SString("Ardenix 11.8.3"));
    ProgramVersion missing;
    DataBuffer empty;
    // An empty buffer still reads as true, so the result alone does not tell that a version was
    // stored.
    EXPECT_TRUE(missing.Read(empty));
    EXPECT_EQ(missing.major, 0);
}

TEST(ProgramVersion, FromNumberKeepsTwelveBitsOfTheProductCode) {
    // The product code starts at bit 24, above one byte each for major, minor and build. Of 0x1A64
    // the low twelve bits stay, 0xA64. The ull suffix matters: the shifted value does not fit in
    // 32 bits.
    const ProgramVersion version =
        ProgramVersion::FromNumber((0x1A64ull << 24) | (0x0Bu << 16) | (0x08u << 8) | 3u);
    EXPECT_EQ(version.productCode, 0xA64);
    EXPECT_EQ(version.major, 0x0B);
    EXPECT_EQ(version.minor, 0x08);
    EXPECT_EQ(version.build, 0x03);
    EXPECT_EQ(version.value1, 0u);
}

} // namespace
