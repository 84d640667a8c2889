// The answer buttons' font: a button that owns its font gives it to the control it is attached
// to, and the control paints with that face at the size.
#include "app/dialogs/entry/cfontbutton.h"

#include "platform/system/messagequeue.h"
#include "platform/window/guiapp.h"

#include <gtest/gtest.h>

#include <string>

namespace {

plat::HFONT ControlFont(plat::HWND control) {
    return reinterpret_cast<plat::HFONT>(plat::SendMessage(control, plat::WM_GETFONT, 0, 0));
}

class CFontButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        plat::EnsureGuiApplication();
        ASSERT_TRUE(control.Create("A - e4", plat::WS_VISIBLE | plat::BS_PUSHBUTTON,
                                   plat::RECT{0, 0, 120, 20}, nullptr, 5320));
    }
    void TearDown() override { plat::DestroyWindow(control.GetSafeHwnd()); }

    plat::CButton control;
};

TEST_F(CFontButtonTest, AttachingGivesTheControlTheOwnedFontOfTheFaceAtThePointSize) {
    CFontButton button;
    ASSERT_TRUE(button.CreatePointFont("Ardenix Figurine", 9));
    ASSERT_TRUE(button.Attach(control.GetSafeHwnd()));
    EXPECT_EQ(button.GetSafeHwnd(), control.GetSafeHwnd());
    const plat::HFONT font = ControlFont(control.GetSafeHwnd());
    ASSERT_EQ(font, button.GetOwnFont().GetSafeHandle());
    plat::LOGFONT description;
    ASSERT_TRUE(plat::GetObject(font, &description));
    EXPECT_EQ(std::string(description.lfFaceName), "Ardenix Figurine");
    // 9 points at 96 dots per inch are 12 pixels.
    EXPECT_EQ(description.lfHeight, -12);
}

TEST_F(CFontButtonTest, WithoutAFaceTheControlKeepsItsFont) {
    const plat::HFONT before = ControlFont(control.GetSafeHwnd());
    CFontButton button;
    EXPECT_FALSE(button.CreatePointFont("", 9));
    EXPECT_TRUE(button.Attach(control.GetSafeHwnd()));
    EXPECT_EQ(ControlFont(control.GetSafeHwnd()), before);
    EXPECT_FALSE(button.Attach(nullptr));
}

} // namespace
