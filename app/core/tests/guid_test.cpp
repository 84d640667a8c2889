#include "app/core/data/guid.h"

#include "app/core/data/databuffer.h"

#include <gtest/gtest.h>

namespace {

TEST(Guid, TextFormOfClearedAndSetValues) {
    Guid guid;
    EXPECT_STREQ(guid.ToString().GetStr(), "{00000000-0000-0000-0000-000000000000}");
    guid.Set(0x01234567u, 0x89ABCDEFu, 0x76543210u, 0xFEDCBA98u);
    // The first word is one 32-bit number, the second holds two 16-bit ones, then eight bytes.
    EXPECT_STREQ(guid.ToString().GetStr(), "{01234567-CDEF-89AB-1032-547698BADCFE}");
    EXPECT_EQ(Guid::FromString(guid.ToString()), guid);
    EXPECT_EQ(Guid::FromString("{01234567-cdef-89ab-1032-547698badcfe}"), guid);
    EXPECT_EQ(Guid::FromString("01234567-CDEF-89AB-1032-5476FEDCBA98"), Guid());
}

TEST(Guid, CreatedValuesDifferAndCarryTheRandomVersion) {
    Guid first, second;
    EXPECT_EQ(first.Create(), 0);
    second.Create();
    EXPECT_NE(first, second);
    EXPECT_EQ(first.ToString().GetStr()[15], '4');
}

TEST(Guid, StoredFormIsItsSixteenBytes) {
    Guid guid;
    guid.Set(1, 2, 3, 4);
    DataBuffer buffer;
    guid.Write(buffer);
    ASSERT_EQ(buffer.GetDataLength(), 16);
    EXPECT_EQ(buffer.GetData()[0], 1);
    EXPECT_EQ(buffer.GetData()[12], 4);
    buffer.Rewind();
    Guid read;
    ASSERT_TRUE(read.Read(buffer));
    EXPECT_EQ(read, guid);

    const std::uint8_t ten[10] = {};
    DataBuffer shortBuffer(ten, 10);
    shortBuffer.Rewind();
    EXPECT_FALSE(read.Read(shortBuffer));
    EXPECT_EQ(read, guid);
}

} // namespace
