#include "platform/controls/progresscontrol.h"

#include <gtest/gtest.h>

namespace {

using namespace plat;

TEST(ProgressControlTest, RangePositionAndSteps) {
    const HWND parent = CreateWindowEx(0, "ctlbars progress parent", "", WS_OVERLAPPEDWINDOW, 0, 0,
                                       300, 100, nullptr, 0);
    CWnd parentWnd(parent);
    {
        CProgressCtrl progress;
        ASSERT_TRUE(progress.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 200, 20}, &parentWnd, 4));
        progress.SetRange32(0, 200);
        EXPECT_EQ(progress.SetPos(250), 0);
        EXPECT_EQ(progress.GetPos(), 200) << "clamped to the upper bound";
        int low = -1;
        int high = -1;
        progress.GetRange(low, high);
        EXPECT_EQ(low, 0);
        EXPECT_EQ(high, 200);
        progress.SetPos(100);
        EXPECT_EQ(progress.SetStep(30), 10);
        progress.StepIt();
        EXPECT_EQ(progress.GetPos(), 130);
        EXPECT_EQ(SendMessage(progress.GetSafeHwnd(), PBM_DELTAPOS, static_cast<WPARAM>(-30), 0),
                  130);
        EXPECT_EQ(progress.GetPos(), 100);
    }
    DestroyWindow(parent);
}

} // namespace
