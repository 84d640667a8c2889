// A frame's layout kept only in the text layout file, as older program versions wrote it, is
// read from there when the binary layout file has no group for the frame.
#include "app/settings/framelayout.h"
#include "app/settings/tests/settingstesthelpers.h"
#include "framework/base/sstring.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

TEST(FrameLayoutText, AFrameGroupOnlyInTheTextFileIsRead) {
    settingstest::ScratchFolder folder;
    std::ofstream(folder / "Default.lay") << "[MainFrame]\nRect=10,20,610,520\nMaxim=1\n"
                                             "StatBar=1\nComboBar=2\n";
    // Every value differs from the defaults, so each read shows.
    FrameLayout layout(CRectangle(1, 2, 303, 404));
    ASSERT_TRUE(layout.maximized);
    ASSERT_TRUE(layout.statusBarVisible);
    ASSERT_FALSE(layout.comboBarVisible);
    layout.Load(folder.Entry("Default.lay"), SString("Main"));
    EXPECT_EQ(layout.rect, CRectangle(10, 20, 610, 520));
    EXPECT_FALSE(layout.maximized);
    EXPECT_FALSE(layout.statusBarVisible);
    EXPECT_TRUE(layout.comboBarVisible);
}

} // namespace
