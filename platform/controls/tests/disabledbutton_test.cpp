// A disabled button says so: its text is drawn in the grey of disabled items, never in the
// black of an enabled one, for push buttons, check boxes and radio buttons alike.
#include "platform/controls/buttoncontrol.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace plat;

struct TextPixels {
    int black = 0;
    int grey = 0;
};

// How many pixels of the text's part of the window (right of a check box's box, inside a push
// button's edge) are text black and how many the disabled grey.
TextPixels CountTextPixels(HWND window) {
    RECT client;
    GetClientRect(window, &client);
    const HDC dc = GetDC(window);
    TextPixels pixels;
    for (int y = 3; y < client.bottom - 3; ++y)
        for (int x = 16; x < client.right - 3; ++x) {
            const COLORREF colour = GetPixel(dc, x, y) & 0xFFFFFF;
            pixels.black += colour == GetSysColor(COLOR_BTNTEXT);
            pixels.grey += colour == GetSysColor(COLOR_BTNSHADOW);
        }
    ReleaseDC(window, dc);
    return pixels;
}

struct KindCase {
    const char* name;
    DWORD style;
};

class DisabledButton : public ::testing::TestWithParam<KindCase> {};

TEST_P(DisabledButton, DrawsItsTextGrey) {
    RegisterButtonClass();
    const HWND parent =
        CreateWindowEx(0, "DisabledParent", "", WS_OVERLAPPEDWINDOW, 0, 0, 300, 100, nullptr, 0);
    const DWORD style = WS_CHILD | WS_VISIBLE | GetParam().style;
    const HWND enabled = CreateWindowEx(0, WC_BUTTON, "Com1", style, 0, 0, 120, 30, parent, 1);
    const HWND disabled = CreateWindowEx(0, WC_BUTTON, "Com1", style, 0, 40, 120, 30, parent, 2);
    EnableWindow(disabled, 0);
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessage(&msg);
    const TextPixels on = CountTextPixels(enabled);
    const TextPixels off = CountTextPixels(disabled);
    EXPECT_GT(on.black, 20) << "the enabled text is black";
    EXPECT_EQ(off.black, 0) << "no black is left";
    EXPECT_GT(off.grey, 20) << "the disabled text is grey";
    DestroyWindow(parent);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DisabledButton,
                         ::testing::Values(KindCase{"PushButton", BS_PUSHBUTTON},
                                           KindCase{"CheckBox", BS_AUTOCHECKBOX},
                                           KindCase{"RadioButton", BS_AUTORADIOBUTTON}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
