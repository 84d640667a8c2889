/*
 * Checks that windows are white with black text, the highlight is more blue than red, and colours
 * split into channels.
 */
#include "platform/window/syscolor.h"

#include <gtest/gtest.h>

TEST(SysColor, LightPaletteWithDarkTexts) {
    EXPECT_EQ(plat::GetSysColor(plat::COLOR_WINDOW), 0xFFFFFFu);
    EXPECT_EQ(plat::GetSysColor(plat::COLOR_WINDOWTEXT), 0u);
    const plat::COLORREF highlight = plat::GetSysColor(plat::COLOR_HIGHLIGHT);
    EXPECT_GT(plat::GetBValue(highlight), plat::GetRValue(highlight));
    // Red is the lowest byte; three distinct values expose swapped getters.
    EXPECT_EQ(plat::GetRValue(0x00332211), 0x11);
    EXPECT_EQ(plat::GetGValue(0x00332211), 0x22);
    EXPECT_EQ(plat::GetBValue(0x00332211), 0x33);
}
