#include "framework/window/splitter.h"

#include "framework/window/zwinit.h"
#include "platform/controls/scrollbarcontrol.h"
#include "platform/window/gdi.h"
#include "platform/window/window.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class SplitterRecorder : public LinkHdl {
public:
    long OnSplit(void* argument) {
        positions.push_back(static_cast<Splitter*>(argument)->GetSplitPosPixel());
        return 0;
    }
    std::vector<short> positions;
};

class SplitterTest : public ::testing::Test {
protected:
    void SetUp() override {
        ZWInit();
        host = std::make_unique<Window>(static_cast<CWnd*>(nullptr), 0, WinKindTool);
        host->ChangeOutputSizePixel(Size(300, 120));
        host->Show();
        Pump();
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
    plat::COLORREF HostPixel(int x, int y) {
        const plat::HDC dc = plat::GetDC(host->GetHWND());
        const plat::COLORREF color = plat::GetPixel(dc, x, y);
        plat::ReleaseDC(host->GetHWND(), dc);
        return color;
    }
    std::unique_ptr<Window> host;
    SplitterRecorder recorder;
};

TEST_F(SplitterTest, SizesFollowTheScrollBars) {
    Splitter across(host.get(), 0x1000);
    EXPECT_TRUE(across.MovesHorizontally());
    EXPECT_EQ(across.GetSizePixel().Width(), 13);
    EXPECT_EQ(across.GetSizePixel().Height(), plat::ScrollBarThickness);
    Splitter down(host.get(), 0);
    EXPECT_FALSE(down.MovesHorizontally());
    EXPECT_EQ(down.GetSizePixel().Width(), plat::ScrollBarThickness);
    EXPECT_EQ(down.GetSizePixel().Height(), 8);
}

TEST_F(SplitterTest, ChangeSplitPosClampsAndReports) {
    Splitter splitter(host.get(), 0x1000);
    splitter.ChangeSplitHdl(
        Link(&recorder, static_cast<Link::Function>(&SplitterRecorder::OnSplit)));
    EXPECT_EQ(splitter.ChangeSplitPosPixel(0), 0);
    EXPECT_TRUE(recorder.positions.empty()) << "unchanged: no split";
    const CRectangle previous = splitter.ChangeDragRectPixel(CRectangle(10, 0, 150, 99), nullptr);
    EXPECT_TRUE(previous.IsEmpty());
    EXPECT_EQ(splitter.ChangeSplitPosPixel(400), 0);
    EXPECT_EQ(splitter.ChangeSplitPosPixel(5), 150);
    EXPECT_EQ(recorder.positions, (std::vector<short>{150, 10}));
    // An empty rectangle gives its left.
    splitter.ChangeDragRectPixel(CRectangle(), nullptr);
    splitter.ChangeSplitPosPixel(77);
    EXPECT_EQ(splitter.GetSplitPosPixel(), 0);
}

// The host lies away from the screen's corner, so that screen and window points differ.
TEST_F(SplitterTest, DragShowsALineAndDropsClamped) {
    host->ChangePosPixel(Point(37, 23));
    Splitter splitter(host.get(), 0x1000);
    splitter.ChangePosPixel(Point(50, 0));
    splitter.Show();
    splitter.ChangeSplitHdl(
        Link(&recorder, static_cast<Link::Function>(&SplitterRecorder::OnSplit)));
    splitter.ChangeDragRectPixel(CRectangle(10, 0, 150, 99), nullptr);
    Pump();
    const plat::COLORREF before = HostPixel(56, 40);
    plat::SendMessage(splitter.GetHWND(), plat::WM_LBUTTONDOWN, plat::MK_LBUTTON,
                      plat::MakePointParam(6, 5));
    EXPECT_TRUE(splitter.IsDragging());
    EXPECT_EQ(HostPixel(56, 40), (~before) & 0xFFFFFFu) << "the inverted line at the drag point";
    EXPECT_EQ(HostPixel(55, 40), (~before) & 0xFFFFFFu) << "and the pixel before it";
    EXPECT_EQ(HostPixel(54, 40), before) << "the line is 2 pixels wide";
    EXPECT_EQ(HostPixel(57, 40), before) << "the line is 2 pixels wide";
    EXPECT_EQ(HostPixel(56, 98), (~before) & 0xFFFFFFu) << "down to the rectangle's bottom";
    plat::SendMessage(splitter.GetHWND(), plat::WM_MOUSEMOVE, plat::MK_LBUTTON,
                      plat::MakePointParam(200, 5));
    EXPECT_EQ(HostPixel(56, 40), before) << "the old line is gone";
    EXPECT_EQ(HostPixel(150, 40), (~before) & 0xFFFFFFu) << "the line stops at the right edge";
    plat::SendMessage(splitter.GetHWND(), plat::WM_LBUTTONUP, 0, plat::MakePointParam(200, 5));
    EXPECT_FALSE(splitter.IsDragging());
    EXPECT_EQ(HostPixel(150, 40), before) << "the line is erased at the end";
    EXPECT_EQ(recorder.positions, (std::vector<short>{150}));
}

// The mirror of the drag above, for a splitter that moves up and down.
TEST_F(SplitterTest, DragDownShowsALineAndDropsClamped) {
    host->ChangePosPixel(Point(37, 23));
    Splitter splitter(host.get(), 0);
    splitter.ChangePosPixel(Point(0, 50));
    splitter.Show();
    splitter.ChangeSplitHdl(
        Link(&recorder, static_cast<Link::Function>(&SplitterRecorder::OnSplit)));
    splitter.ChangeDragRectPixel(CRectangle(0, 10, 250, 100), nullptr);
    Pump();
    const plat::COLORREF before = HostPixel(40, 54);
    plat::SendMessage(splitter.GetHWND(), plat::WM_LBUTTONDOWN, plat::MK_LBUTTON,
                      plat::MakePointParam(5, 4));
    EXPECT_TRUE(splitter.IsDragging());
    EXPECT_EQ(HostPixel(40, 54), (~before) & 0xFFFFFFu) << "the inverted line at the drag point";
    EXPECT_EQ(HostPixel(40, 53), (~before) & 0xFFFFFFu) << "and the pixel above it";
    EXPECT_EQ(HostPixel(40, 52), before) << "the line is 2 pixels high";
    EXPECT_EQ(HostPixel(40, 55), before) << "the line is 2 pixels high";
    EXPECT_EQ(HostPixel(248, 54), (~before) & 0xFFFFFFu) << "across to the rectangle's right";
    plat::SendMessage(splitter.GetHWND(), plat::WM_MOUSEMOVE, plat::MK_LBUTTON,
                      plat::MakePointParam(5, 200));
    EXPECT_EQ(HostPixel(40, 54), before) << "the old line is gone";
    EXPECT_EQ(HostPixel(40, 100), (~before) & 0xFFFFFFu) << "the line stops at the bottom edge";
    plat::SendMessage(splitter.GetHWND(), plat::WM_LBUTTONUP, 0, plat::MakePointParam(5, 200));
    EXPECT_FALSE(splitter.IsDragging());
    EXPECT_EQ(HostPixel(40, 100), before) << "the line is erased at the end";
    EXPECT_EQ(recorder.positions, (std::vector<short>{100}));
}

} // namespace
