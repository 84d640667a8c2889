// Design colours from packed words and 16-bit components.
#include "app/settings/designcolor.h"

#include <gtest/gtest.h>

namespace {

// In a packed word red is the lowest byte: 0x00C86432 gives red 0x32, green 0x64 and blue 0xC8. A
// 16-bit component keeps its high byte without rounding, so 65279 gives 254 and 255 gives 0. A
// component above 65535, such as 70000, is held at 255.
TEST(DesignColorTest, PackedWordsAndSixteenBitComponents) {
    struct Case {
        const char* name;
        Color colour;
        unsigned red, green, blue;
    };
    const Case cases[] = {
        {"packed word", ColorFromRGB(0x00C86432u), 0x32, 0x64, 0xC8},
        {"packed word, high byte ignored", ColorFromRGB(0xFF0000FFu), 0xFF, 0, 0},
        {"components, high bytes", ColorFrom16BitComponents(0x1234, 0x80FF, 0), 0x12, 0x80, 0},
        {"components at 65280 and above", ColorFrom16BitComponents(65280, 65535, 70000), 255, 255,
         255},
        {"component just below 65280", ColorFrom16BitComponents(65279, 255, 256), 254, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.colour.Get8BitRed(), c.red);
        EXPECT_EQ(c.colour.Get8BitGreen(), c.green);
        EXPECT_EQ(c.colour.Get8BitBlue(), c.blue);
    }
}

} // namespace
