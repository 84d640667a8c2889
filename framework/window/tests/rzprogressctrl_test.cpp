/*
 * Checks the percentage text of a progress bar and what the bar paints, by reading pixels back
 * from real windows. The bars are locals of each test and children of the fixture's host window,
 * so they are gone before TearDown destroys the host and calls ZWExit.
 */
#include "framework/window/rzprogressctrl.h"

#include "framework/draw/texture.h"
#include "framework/window/window.h"
#include "framework/window/zwinit.h"
#include "platform/window/gdi.h"
#include "platform/window/window.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class RZProgressCtrlTest : public ::testing::Test {
protected:
    void SetUp() override {
        ZWInit();
        host = std::make_unique<Window>(static_cast<CWnd*>(nullptr), 0, WinKindTool);
        host->ChangeOutputSizePixel(Size(240, 60));
        host->Show();
    }
    void TearDown() override {
        host.reset();
        ZWExit();
    }
    static void Pump() {
        plat::MSG msg;
        while (plat::PeekMessage(&msg, nullptr, 0, 0, plat::PM_REMOVE))
            plat::DispatchMessage(&msg);
    }
    // A range of 200 gives two positions to each percent, so odd positions show how halves are
    // treated.
    void Create(RZProgressCtrl& progress) {
        ASSERT_TRUE(progress.Create(plat::WS_CHILD | plat::WS_VISIBLE, plat::RECT{0, 0, 200, 24},
                                    host->GetPCWnd(), 5));
        progress.SetRange32(0, 200);
    }
    static plat::COLORREF Pixel(RZProgressCtrl& progress, int x, int y) {
        const plat::HDC dc = plat::GetDC(progress.GetSafeHwnd());
        const plat::COLORREF color = plat::GetPixel(dc, x, y);
        plat::ReleaseDC(progress.GetSafeHwnd(), dc);
        return color;
    }
    std::unique_ptr<Window> host;
};

// Position 199 is 99.5% and must not round up to a finished "100%"; position 1 is 0.5% and shows
// as two digits. The range from 7 to 7 has no width to divide by.
TEST_F(RZProgressCtrlTest, PercentageIsTruncated) {
    RZProgressCtrl progress(true);
    Create(progress);
    const std::pair<int, const char*> cases[] = {
        {1, "00%"}, {199, "99%"}, {200, "100%"}, {100, "50%"}};
    for (const auto& [position, text] : cases) {
        progress.SetPos(position);
        EXPECT_EQ(progress.PercentText(), text) << position;
    }
    progress.SetRange32(7, 7);
    EXPECT_EQ(progress.PercentText(), "100%") << "an empty range counts as done";
}

TEST_F(RZProgressCtrlTest, PaintsThePercentageOnlyWhenAsked) {
    RZProgressCtrl with(true);
    RZProgressCtrl without(false);
    Create(with);
    Create(without);
    // Both bars are created in the same place, so one is moved below the other to keep each one's
    // pixels its own.
    plat::MoveWindow(without.GetSafeHwnd(), 0, 30, 200, 24, 1);
    with.SetPos(100);
    without.SetPos(100);
    Pump();
    int inkWith = 0;
    int inkWithout = 0;
    // The band lies around the middle of the 200 pixel wide bar, where the text is expected.
    for (int x = 80; x < 120; ++x) {
        for (int y = 4; y < 20; ++y) {
            inkWith += Pixel(with, x, y) == 0 ? 1 : 0;
            inkWithout += Pixel(without, x, y) == 0 ? 1 : 0;
        }
    }
    EXPECT_GT(inkWith, 0) << "black text over the bar";
    EXPECT_EQ(inkWithout, 0);
}

TEST_F(RZProgressCtrlTest, ErasesWithTheTexture) {
    RZProgressCtrl progress;
    Create(progress);
    progress.ChangeBackgroundTexture(Texture(Color(0x123456ul)));
    // The last argument asks for the background to be erased, which is what brings the new texture
    // in. The position was never set, so the bar's fill does not cover the point read.
    plat::InvalidateRect(progress.GetSafeHwnd(), nullptr, 1);
    Pump();
    EXPECT_EQ(Pixel(progress, 150, 12), 0x123456u);
}

} // namespace
