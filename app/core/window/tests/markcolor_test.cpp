/*
 * Pins the colours of marks 1 and 8 and expects 0 for 0 and 9.
 */
#include "app/core/window/markcolor.h"

#include <gtest/gtest.h>

namespace {

TEST(MarkColor, ColoursOfTheMarkNumbers) {
    EXPECT_EQ(GetMarkColor(1).GetLong(), 0x00FF00);
    EXPECT_EQ(GetMarkColor(8).GetLong(), 0xFF8000);
    EXPECT_EQ(GetMarkColor(0).GetLong(), 0);
    EXPECT_EQ(GetMarkColor(9).GetLong(), 0);
}

} // namespace
