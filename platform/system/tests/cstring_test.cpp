/*
 * Checks that plat::CString keeps its own copy of a text and that a counted text may hold zero
 * bytes.
 */
#include "platform/system/cstring.h"

#include <gtest/gtest.h>

#include <string>

TEST(CStringTest, HoldsACopyOfTheText) {
    char text[] = "copied";
    const plat::CString s(text);
    text[0] = 'X';
    EXPECT_STREQ(s.GetString(), "copied");
    EXPECT_EQ(s.GetLength(), 6);
    EXPECT_FALSE(s.IsEmpty());
    EXPECT_STREQ(static_cast<const char*>(s), "copied");
}

TEST(CStringTest, NullAndCountedTexts) {
    EXPECT_TRUE(plat::CString(nullptr).IsEmpty());
    EXPECT_TRUE(plat::CString().IsEmpty());
    const plat::CString counted("ab\0cd", 5);
    EXPECT_EQ(counted.GetLength(), 5);
    EXPECT_EQ(std::string(counted.GetString(), 5), std::string("ab\0cd", 5));
    // A count of -1 gives an empty string; it does not mean "up to the terminator".
    EXPECT_TRUE(plat::CString("abc", -1).IsEmpty());
}
