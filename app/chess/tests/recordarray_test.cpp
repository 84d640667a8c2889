/*
 * Checks that records are addressed by number inside one contiguous block, and that an array which
 * was freed or could not be allocated reports a count of 0 and gives null for record 0.
 */
#include "app/chess/recordarray.h"

#include <gtest/gtest.h>

#include <limits>

TEST(RecordArray, AddressesRecordsByNumberWithinTheCount) {
    RecordArray records(3, 34);
    ASSERT_EQ(records.GetCount(), 3);
    ASSERT_NE(records.At(0), nullptr);
    // Two records of 34 bytes lie before it: 2 * 34 = 68.
    EXPECT_EQ(records.At(2), records.At(0) + 68);
    EXPECT_EQ(records.At(3), nullptr);
    EXPECT_EQ(records.At(-1), nullptr);
}

TEST(RecordArray, FreeAndFailedAllocationLeaveAnEmptyArray) {
    RecordArray records(2, 8);
    records.Free();
    EXPECT_EQ(records.GetCount(), 0);
    EXPECT_EQ(records.At(0), nullptr);

    RecordArray negative(-5, 8);
    EXPECT_EQ(negative.GetCount(), 0);
    EXPECT_EQ(negative.At(0), nullptr);

    // Far more than any machine holds: the allocation fails quietly.
    RecordArray huge(std::numeric_limits<std::int32_t>::max(), 0xFFFF);
    EXPECT_EQ(huge.GetCount(), 0);
    EXPECT_EQ(huge.At(0), nullptr);
}
