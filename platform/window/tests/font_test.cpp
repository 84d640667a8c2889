// The font object owns one handle at a time; the sanitizer build catches a handle leaked by
// replacement or destruction.
#include "platform/window/font.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace plat {
namespace {

LOGFONT FontTestDescription(const char* face, int height, int weight) {
    LOGFONT description;
    description.lfHeight = height;
    description.lfWeight = weight;
    std::strncpy(description.lfFaceName, face, LF_FACESIZE - 1);
    return description;
}

TEST(FontTest, HoldsTheLatestDescriptionUntilDeleted) {
    CFont font;
    EXPECT_EQ(font.GetSafeHandle(), nullptr);
    EXPECT_FALSE(font.DeleteObject());

    const LOGFONT first = FontTestDescription("DejaVu Sans", -13, FW_NORMAL);
    ASSERT_TRUE(font.CreateFontIndirect(&first));
    LOGFONT read;
    ASSERT_TRUE(GetObject(font.GetSafeHandle(), &read));
    EXPECT_EQ(read.lfHeight, -13);
    EXPECT_EQ(std::string(read.lfFaceName), "DejaVu Sans");

    // A second description replaces the first font.
    const LOGFONT second = FontTestDescription("Arial", -15, FW_BOLD);
    ASSERT_TRUE(font.CreateFontIndirect(&second));
    ASSERT_TRUE(GetObject(font.GetSafeHandle(), &read));
    EXPECT_EQ(read.lfHeight, -15);
    EXPECT_EQ(read.lfWeight, FW_BOLD);
    EXPECT_EQ(std::string(read.lfFaceName), "Arial");

    EXPECT_TRUE(font.DeleteObject());
    EXPECT_EQ(font.GetSafeHandle(), nullptr);
    EXPECT_FALSE(font.DeleteObject());

    // No description leaves no font, and the destructor deletes the one made last.
    EXPECT_FALSE(font.CreateFontIndirect(nullptr));
    EXPECT_EQ(font.GetSafeHandle(), nullptr);
    ASSERT_TRUE(font.CreateFontIndirect(&first));
}

} // namespace
} // namespace plat
