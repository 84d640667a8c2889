// The answer buttons' font: a button that owns its font gives it to the control it is attached
// to, and the control paints with that face at the size.
#include "app/dialogs/entry/cfontbutton.h"

#include "app/dialogs/entry/entryfonts.h"
#include "app/settings/frameparams.h"
#include "app/settings/settingssets.h"

#include "platform/system/messagequeue.h"
#include "platform/window/guiapp.h"

#include <gtest/gtest.h>

#include <cstring>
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

// A face name longer than the description holds is cut to its 31 characters and ended.
TEST_F(CFontButtonTest, LongFaceNamesAreCutAndEnded) {
    const std::string longName(40, 'F');
    CFontButton button;
    ASSERT_TRUE(button.CreatePointFont(longName.c_str(), 9));
    plat::LOGFONT description;
    ASSERT_TRUE(plat::GetObject(button.GetOwnFont().GetSafeHandle(), &description));
    EXPECT_EQ(std::string(description.lfFaceName, strnlen(description.lfFaceName, 32)),
              longName.substr(0, 31));
    plat::CFont font;
    ASSERT_TRUE(MakePointFont(font, SString(longName.c_str()), 90));
    ASSERT_TRUE(plat::GetObject(font.GetSafeHandle(), &description));
    EXPECT_EQ(std::string(description.lfFaceName, strnlen(description.lfFaceName, 32)),
              longName.substr(0, 31));
    EXPECT_EQ(description.lfHeight, -12);
}

// The plain face is the frame settings' own one when set, else Arial.
TEST_F(CFontButtonTest, ThePlainFaceComesFromTheFrameSettingsOrIsArial) {
    EXPECT_EQ(std::string(GetArialFace().GetStr()), "Arial") << "no frame settings";
    FrameParams frame;
    BindFrameSettings(&frame);
    frame.arialFace = SString("");
    EXPECT_EQ(std::string(GetArialFace().GetStr()), "Arial");
    frame.arialFace = SString("Liberation Sans");
    EXPECT_EQ(std::string(GetArialFace().GetStr()), "Liberation Sans");
    BindFrameSettings(nullptr);
}

} // namespace
