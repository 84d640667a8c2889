// Disabled text controls look greyed: a static text, an edit field and a drop-down list draw
// their text grey, never black, and the field and the list their background in the face's
// colour instead of the window's white.
#include "platform/controls/comboboxcontrol.h"
#include "platform/controls/editcontrol.h"
#include "platform/controls/menu.h"
#include "platform/controls/staticcontrol.h"
#include "platform/controls/tests/controltesting.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using namespace plat;

struct Case {
    const char* name;
    // Makes the control showing "WWW" in the parent.
    std::function<HWND(CWnd& owner)> make;
    // The colour indices of the background outside the text, enabled and disabled.
    int background;
    int disabledBackground;
};

HWND MakeStatic(CWnd& owner) {
    CStatic text;
    text.Create("WWW", WS_CHILD | WS_VISIBLE, RECT{0, 0, 100, 20}, &owner, 3);
    return text.m_hWnd;
}

HWND MakeEdit(CWnd& owner) {
    CEdit edit;
    edit.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 100, 20}, &owner, 4);
    SetWindowText(edit.m_hWnd, "WWW");
    return edit.m_hWnd;
}

HWND MakeList(CWnd& owner) {
    CComboBox combo;
    combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_HASSTRINGS, RECT{0, 0, 100, 20},
                 &owner, 5);
    combo.AddString("WWW");
    combo.SetCurSel(0);
    return combo.m_hWnd;
}

TEST(DisabledControlsTest, DisabledTextControlsAreDrawnGreyed) {
    RecordingParent recorder{{}, WS_OVERLAPPED, 200, 100};
    CWnd owner(recorder.hwnd);
    const Case cases[] = {{"static text", &MakeStatic, COLOR_BTNFACE, COLOR_BTNFACE},
                          {"edit field", &MakeEdit, COLOR_WINDOW, COLOR_BTNFACE},
                          {"drop-down list", &MakeList, COLOR_WINDOW, COLOR_BTNFACE}};
    const COLORREF grey = GetMenuSysColor(COLOR_GRAYTEXT);
    for (const Case& c : cases) {
        for (const bool enabled : {true, false}) {
            const HWND control = c.make(owner);
            EnableWindow(control, enabled);
            UpdateWindow(control);
            const HDC dc = GetDC(control);
            int black = 0;
            int greyed = 0;
            for (int y = 0; y < 20; ++y)
                for (int x = 0; x < 60; ++x) {
                    const COLORREF pixel = GetPixel(dc, x, y) & 0xFFFFFF;
                    black += pixel == 0 ? 1 : 0;
                    greyed += pixel == grey ? 1 : 0;
                }
            const std::string what = std::string(c.name) + (enabled ? " enabled" : " disabled");
            if (enabled) {
                EXPECT_GT(black, 0) << what;
            } else {
                EXPECT_EQ(black, 0) << what;
                EXPECT_GT(greyed, 0) << what;
            }
            EXPECT_EQ(GetPixel(dc, 1, 1) & 0xFFFFFF,
                      GetSysColor(enabled ? c.background : c.disabledBackground))
                << what;
            ReleaseDC(control, dc);
            DestroyWindow(control);
        }
    }
}

} // namespace
