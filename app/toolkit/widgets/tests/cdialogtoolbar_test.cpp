// The dialog tool bar: numbered by the frames' counter, its thickness following the tool bar,
// the tool bar centred on every resize, the background texture, right clicks swallowed and
// the idle update of the buttons from the frame's commands; pictured in
// screenshots/dialogtoolbar.png.
#include "app/toolkit/widgets/cdialogtoolbar.h"

#include "app/toolkit/widgets/framecontrolids.h"
#include "framework/window/commandids.h"
#include "framework/window/tests/controlfixture.h"
#include "platform/system/messagequeue.h"
#include "platform/window/gdi.h"
#include "platform/window/imagecodec.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// The frame's command target: command 201 has a handler, 202 none.
class FrameCommands : public plat::CCmdTarget {
public:
    // Claims no update for itself, so the outcome rests on HasCommandHandler: in the idle update
    // test 201 stays enabled and 202 is disabled.
    plat::BOOL OnUpdateCommand(plat::UINT, plat::CCmdUI*) override { return 0; }
    plat::BOOL HasCommandHandler(plat::UINT id) override { return id == 201; }
};

FrameCommands frameCommands;
// Kept outside the fixture because FrameTargetOf is a free function and cannot reach its members;
// set only between SetUp and TearDown.
plat::HWND frameWindow = nullptr;

// Only the frame's own window has a command target.
plat::CCmdTarget* FrameTargetOf(plat::HWND window) {
    // The bar's own handle yields null, so a target is found only when the frame's handle is asked
    // about.
    return window == frameWindow ? &frameCommands : nullptr;
}

class DialogToolBarTest : public HostWindowTest {
protected:
    DialogToolBarTest() : HostWindowTest(Size(360, 80), true) {}
    void SetUp() override {
        HostWindowTest::SetUp();
        // The wrapper borrows the handle of the host, which exists only after the base SetUp; bars
        // created with &parent are thereby placed under the host window.
        parent.m_hWnd = host->GetHWND();
        frameWindow = host->GetHWND();
        CDialogToolBar::SetCommandTargetSource(&FrameTargetOf);
    }
    void TearDown() override {
        // The source is static and outlives a single bar, so it is taken away here, or the next
        // test would start with it still set.
        CDialogToolBar::SetCommandTargetSource(nullptr);
        frameWindow = nullptr;
        HostWindowTest::TearDown();
    }
    // Puts a tool bar of commands 201 and 202 into the bar.
    static void FillToolBar(CDialogToolBar& bar) {
        // The bar is the tool bar's parent window and, after the move below, also receives its
        // ownership; tests reach it again through GetToolBar.
        auto toolBar = std::make_unique<ToolBar>(&bar, 0);
        CommandIds ids;
        ids.Add(201, SString("Open"), Bitmap(), SString());
        ids.Add(202, SString("Save"), Bitmap(), SString());
        toolBar->AddCommandIds(ids);
        toolBar->Show();
        bar.SetToolBar(std::move(toolBar));
    }
    static void Resize(CDialogToolBar& bar, int width, int height) {
        // The flags make the call ignore the null order handle and the 0, 0 position, so only the
        // size changes.
        plat::SetWindowPos(bar.m_hWnd, nullptr, 0, 0, width, height,
                           plat::SWP_NOMOVE | plat::SWP_NOZORDER);
        Pump();
    }
    plat::CWnd parent;
};

TEST_F(DialogToolBarTest, BarsTakeConsecutiveNumbersOfTheFramesCounter) {
    const auto first = CreateDialogToolBar(&parent);
    const auto second = CreateDialogToolBar(&parent);
    ASSERT_NE(first->m_hWnd, nullptr) << "made from its description";
    plat::RECT area;
    plat::GetWindowRect(first->m_hWnd, &area);
    EXPECT_EQ(first->GetDefaultSize().cx, area.right - area.left) << "the description's size";
    EXPECT_EQ(first->GetDefaultSize().cy, area.bottom - area.top);
    EXPECT_GE(static_cast<int>(first->GetBarId()), kFirstFrameControlId);
    EXPECT_EQ(second->GetBarId(), first->GetBarId() + 1);
    // Taking a number uses it up, so this check comes last: with bars n and n + 1 the counter
    // hands out n + 2.
    EXPECT_EQ(TakeFrameControlId(), static_cast<int>(second->GetBarId()) + 1);
}

TEST_F(DialogToolBarTest, ThicknessFollowsTheToolBar) {
    const auto bar = CreateDialogToolBar(&parent);
    bar->SetDefaultSize(plat::SIZE{300, 40});
    // The second argument picks the direction: 1 takes the length 300 from the default width and
    // puts the thickness in cy, 0 takes 40 from the default height and puts the thickness in cx.
    const plat::SIZE across = bar->CalcFixedLayout(0, 1);
    const plat::SIZE along = bar->CalcFixedLayout(0, 0);
    EXPECT_EQ(across.cx, 300);
    EXPECT_EQ(across.cy, CDialogToolBar::kEmptyThickness);
    EXPECT_EQ(along.cx, CDialogToolBar::kEmptyThickness);
    EXPECT_EQ(along.cy, 40);

    FillToolBar(*bar);
    const int height = bar->GetToolBar()->GetMaxSize().Height();
    ASSERT_GT(height, 0);
    EXPECT_EQ(bar->CalcFixedLayout(0, 1).cy, height);
    EXPECT_EQ(bar->CalcFixedLayout(0, 0).cx, height);
}

TEST_F(DialogToolBarTest, ResizingCentresTheToolBarAcrossTheBar) {
    const auto bar = CreateDialogToolBar(&parent);
    FillToolBar(*bar);
    const int height = bar->GetToolBar()->GetMaxSize().Height();
    // The 20 spare pixels are split evenly above and below, which gives the y of 10, while the
    // width is filled completely.
    Resize(*bar, 320, height + 20);
    const Point place = bar->GetToolBar()->GetPosPixel();
    EXPECT_EQ(place.X(), 0);
    EXPECT_EQ(place.Y(), 10);
    EXPECT_EQ(bar->GetToolBar()->GetSizePixel().Width(), 320);
}

TEST_F(DialogToolBarTest, AToolBarPutIntoACreatedBarIsCentredAtOnce) {
    const auto bar = CreateDialogToolBar(&parent);
    // A throwaway tool bar supplies the height, so the bar can get its final size while it is
    // still empty.
    auto probe = std::make_unique<ToolBar>(bar.get(), 0);
    CommandIds ids;
    ids.Add(201, SString("Open"), Bitmap(), SString());
    probe->AddCommandIds(ids);
    const int height = probe->GetMaxSize().Height();
    probe.reset();
    Resize(*bar, 320, height + 20);
    FillToolBar(*bar);
    // The probe had one button and this tool bar has two; the expected y of 10 holds only if both
    // are equally high.
    ASSERT_EQ(bar->GetToolBar()->GetMaxSize().Height(), height);
    // No resize follows FillToolBar, so this position must come from putting the tool bar in.
    EXPECT_EQ(bar->GetToolBar()->GetPosPixel(), Point(0, 10));
    EXPECT_EQ(bar->GetToolBar()->GetSizePixel().Width(), 320);
}

TEST_F(DialogToolBarTest, IdleUpdateAsksTheFrameAroundTheBar) {
    const auto bar = CreateDialogToolBar(&parent);
    FillToolBar(*bar);
    RZToolBarCtrl& buttons = *bar->GetToolBar()->GetPCToolBarCtrl();
    plat::ShowWindow(bar->m_hWnd, plat::SW_HIDE);
    // The 1 asks for buttons without a handler to be disabled. Button 202 is the telling one,
    // since 201 would stay enabled either way.
    plat::SendMessage(bar->m_hWnd, plat::WM_IDLEUPDATECMDUI, 1, 0);
    EXPECT_TRUE(buttons.IsButtonEnabled(202)) << "a hidden bar is not updated";

    plat::ShowWindow(bar->m_hWnd, plat::SW_SHOW);
    EXPECT_EQ(plat::SendMessage(bar->m_hWnd, plat::WM_IDLEUPDATECMDUI, 1, 0), 0);
    EXPECT_TRUE(buttons.IsButtonEnabled(201));
    EXPECT_FALSE(buttons.IsButtonEnabled(202)) << "no handler in the frame";
}

TEST_F(DialogToolBarTest, WithoutACommandSourceTheIdleUpdateLeavesTheButtons) {
    const auto bar = CreateDialogToolBar(&parent);
    FillToolBar(*bar);
    // Removed after the bar was filled, so the update itself must cope with having no source; 202
    // then stays enabled even though the bar is shown.
    CDialogToolBar::SetCommandTargetSource(nullptr);
    plat::ShowWindow(bar->m_hWnd, plat::SW_SHOW);
    plat::SendMessage(bar->m_hWnd, plat::WM_IDLEUPDATECMDUI, 1, 0);
    EXPECT_TRUE(bar->GetToolBar()->GetPCToolBarCtrl()->IsButtonEnabled(202));
}

TEST_F(DialogToolBarTest, BackgroundIsTheTextureAndRightClicksAreSwallowed) {
    const auto bar = CreateDialogToolBar(&parent);
    // The red and blue bytes are equal, so the value reads the same in either byte order.
    const Color green(static_cast<unsigned long>(0x40A040));
    bar->texture = Texture(green);
    FillToolBar(*bar);
    // The extra 20 pixels leave a 10 pixel strip above the tool bar, so the pixel at (300, 2)
    // shows the bar's background and not a button.
    Resize(*bar, 320, bar->GetToolBar()->GetMaxSize().Height() + 20);
    plat::InvalidateRect(bar->m_hWnd, nullptr, 1);
    plat::UpdateWindow(bar->m_hWnd);
    Pump();
    EXPECT_EQ(Pixel(bar->m_hWnd, 300, 2), static_cast<plat::COLORREF>(0x40A040));
    EXPECT_EQ(plat::SendMessage(bar->m_hWnd, plat::WM_RBUTTONDOWN, 0, plat::MAKELPARAM(5, 5)), 0);

    std::filesystem::create_directories(ARDENIX_SCREENSHOTS);
    const std::string path = std::string(ARDENIX_SCREENSHOTS) + "/dialogtoolbar.png";
    ASSERT_TRUE(plat::SaveWindowImage(bar->m_hWnd, path));
}

} // namespace
