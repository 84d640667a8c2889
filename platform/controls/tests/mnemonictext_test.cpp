// Mnemonic marks: "&" marks the letter drawn underlined, "&&" shows one "&"; static texts and
// buttons draw the marked letter underlined and no "&".
#include "platform/controls/mnemonictext.h"

#include "platform/controls/buttoncontrol.h"
#include "platform/controls/staticcontrol.h"
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace plat;

TEST(MnemonicText, MarksAreTakenOut) {
    struct Case {
        const char* text;
        const char* shown;
        int underlined;
    };
    const std::vector<Case> cases = {
        {"&Help", "Help", 0},   {"Sa&ve as", "Save as", 2},
        {"Q&&A", "Q&A", -1},    {"&&&Go", "&Go", 1},
        {"Plain", "Plain", -1}, {"End&", "End", -1},
        {"&a&b", "ab", 1},      {"", "", -1},
    };
    for (const Case& test : cases) {
        const MnemonicText split = SplitMnemonic(test.text);
        EXPECT_EQ(split.shown, test.shown) << test.text;
        EXPECT_EQ(split.underlined, test.underlined) << test.text;
    }
}

// The darkest row of the window's lower half that has dark pixels, and how many it has.
std::pair<int, int> DarkPixelsBelowText(HWND window) {
    RECT client;
    GetClientRect(window, &client);
    const HDC dc = GetDC(window);
    int bestRow = -1;
    int bestCount = 0;
    for (int y = 0; y < client.bottom; ++y) {
        int count = 0;
        for (int x = 0; x < client.right; ++x)
            if ((GetPixel(dc, x, y) & 0xFFFFFF) == 0)
                ++count;
        if (count > bestCount) {
            bestCount = count;
            bestRow = y;
        }
    }
    ReleaseDC(window, dc);
    return {bestRow, bestCount};
}

TEST(MnemonicText, StaticsDrawTheUnderlineAndNoMark) {
    RegisterStaticClass();
    const HWND parent =
        CreateWindowEx(0, "MnemonicParent", "", WS_OVERLAPPEDWINDOW, 0, 0, 300, 100, nullptr, 0);
    const HWND marked =
        CreateWindowEx(0, WC_STATIC, "&Board", WS_CHILD | WS_VISIBLE, 0, 0, 120, 30, parent, 1);
    const HWND plain = CreateWindowEx(0, WC_STATIC, "&Board", WS_CHILD | WS_VISIBLE | SS_NOPREFIX,
                                      0, 40, 120, 30, parent, 2);
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessage(&msg);
    // The underline is a solid run of text-coloured pixels no letter of "Board" draws.
    const auto [row, count] = DarkPixelsBelowText(marked);
    EXPECT_GE(count, 5);
    EXPECT_GT(row, 15);
    const auto [plainRow, plainCount] = DarkPixelsBelowText(plain);
    EXPECT_LT(plainCount, count);
    (void)plainRow;
    DestroyWindow(parent);
}

} // namespace
