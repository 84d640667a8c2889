#include "framework/window/slider.h"

#include "framework/window/messagerouter.h"
#include "framework/window/zwinit.h"
#include "platform/controls/controlwnd.h"
#include "platform/window/gdi.h"
#include "platform/window/window.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

// A slider that records its end-of-track and mouse operations.
class Probe : public Slider {
public:
    using Slider::Slider;
    void OnEndTrack(int position) override { ends.push_back(position); }
    void OnLButtonDown() override { ++downs; }
    void OnLButtonUp() override { ++ups; }
    std::vector<int> ends;
    int downs = 0;
    int ups = 0;
};

class SliderRecorder : public LinkHdl {
public:
    long OnPosition(void* argument) {
        positions.push_back(static_cast<int>(reinterpret_cast<std::intptr_t>(argument)));
        return 0;
    }
    std::vector<int> positions;
};

// The scroll and notify messages the host receives.
std::vector<std::pair<plat::UINT, plat::WPARAM>>& HostMessages() {
    static std::vector<std::pair<plat::UINT, plat::WPARAM>> messages;
    return messages;
}
plat::HWND g_host = nullptr;

// Records the host's scroll messages and the sliders' own notifications (not custom drawing).
int RecordHostMessages(plat::HWND hwnd, unsigned message, unsigned wParam, long lParam) {
    if (hwnd != g_host)
        return 0;
    if (message == plat::WM_HSCROLL)
        HostMessages().emplace_back(message, wParam);
    if (message == plat::WM_NOTIFY && reinterpret_cast<const plat::NMHDR*>(lParam)->code == 4)
        HostMessages().emplace_back(message, wParam);
    return 0;
}

class SliderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ZWInit();
        host = std::make_unique<Window>(static_cast<CWnd*>(nullptr), 0, WinKindTool);
        host->ChangeOutputSizePixel(Size(200, 100));
        host->Show();
        g_host = host->GetHWND();
        HostMessages().clear();
        GlPushWinProcHook(&RecordHostMessages);
    }
    void TearDown() override {
        GlPullWinProcHook(&RecordHostMessages);
        host.reset();
        ZWExit();
    }
    static void Pump() {
        plat::MSG msg;
        while (plat::PeekMessage(&msg, nullptr, 0, 0, plat::PM_REMOVE))
            plat::DispatchMessage(&msg);
    }
    // A 108 x 24 slider of range 0 to 100: channel 8 to 100, thumb 10 wide.
    std::unique_ptr<Probe> Make(bool customDraw) {
        auto slider = std::make_unique<Probe>(host.get(), false, customDraw);
        slider->SetPosSizePixel(Point(0, 0), Size(108, 24));
        slider->SetRange(0, 100, true);
        slider->SetChangePosHdl(
            Link(&recorder, static_cast<Link::Function>(&SliderRecorder::OnPosition)));
        return slider;
    }
    static plat::COLORREF Pixel(Window& window, int x, int y) {
        const plat::HDC dc = plat::GetDC(window.GetHWND());
        const plat::COLORREF color = plat::GetPixel(dc, x, y);
        plat::ReleaseDC(window.GetHWND(), dc);
        return color;
    }
    std::unique_ptr<Window> host;
    SliderRecorder recorder;
};

TEST_F(SliderTest, DragReportsWhileDraggingAndEndsOnRelease) {
    auto slider = Make(false);
    const plat::HWND handle = slider->GetHWND();
    // Pixel 41 of a track of 82: the middle.
    plat::SendMessage(handle, plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, plat::MakePointParam(54, 12));
    EXPECT_EQ(recorder.positions, (std::vector<int>{50}));
    EXPECT_EQ(slider->GetPos(), 50u);
    plat::SendMessage(handle, plat::WM_MOUSEMOVE, plat::MK_LBUTTON, plat::MakePointParam(54, 12));
    EXPECT_EQ(recorder.positions.size(), 1u) << "no change, no report";
    plat::SendMessage(handle, plat::WM_MOUSEMOVE, plat::MK_LBUTTON, plat::MakePointParam(500, 12));
    EXPECT_EQ(recorder.positions.back(), 100) << "clamped to the maximum";
    plat::SendMessage(handle, plat::WM_LBUTTONUP, 0, plat::MakePointParam(54, 12));
    EXPECT_EQ(slider->ends, (std::vector<int>{50}));
    EXPECT_EQ(slider->downs, 1);
    EXPECT_EQ(slider->ups, 1);
    Pump();
    // Thumb tracks for the changes, the thumb position at the end, then the notification.
    const auto& messages = HostMessages();
    ASSERT_GE(messages.size(), 3u);
    EXPECT_EQ(messages[0].first, plat::WM_HSCROLL);
    EXPECT_EQ(messages[0].second, (50u << 16) | 5u);
    EXPECT_EQ(messages[messages.size() - 2].second, (50u << 16) | 4u);
    EXPECT_EQ(messages.back().first, plat::WM_NOTIFY);
}

TEST_F(SliderTest, CalcPosTruncatesTheFraction) {
    auto slider = Make(false);
    RZSliderCtrl& ctrl = *slider->GetPCSliderCtrl();
    plat::CPoint point;
    point.y = 12;
    const std::vector<std::pair<int, int>> cases = {{13, 0}, {14, 1}, {0, 0}, {96, 100}, {55, 51}};
    for (const auto& [x, expected] : cases) {
        point.x = x;
        EXPECT_EQ(ctrl.CalcPos(point), expected) << x;
    }
}

TEST_F(SliderTest, KeysReportThePositionBeforeTheirMove) {
    auto slider = Make(false);
    slider->FeedBack(10);
    EXPECT_TRUE(recorder.positions.empty()) << "feedback calls no link";
    plat::SendMessage(slider->GetHWND(), plat::WM_KEYDOWN, plat::VK_RIGHT, 0);
    EXPECT_EQ(recorder.positions, (std::vector<int>{10}));
    EXPECT_EQ(slider->GetPos(), 11u);
}

TEST_F(SliderTest, NotificationBlocksReachTheLink) {
    auto slider = Make(false);
    slider->FeedBack(33);
    int seen = 0;
    class Pointer : public LinkHdl {
    public:
        explicit Pointer(int* seen) : seen(seen) {}
        long OnPosition(void* argument) {
            *seen = *static_cast<int*>(argument);
            return 0;
        }
        int* seen;
    } pointer(&seen);
    slider->SetChangePosHdl(Link(&pointer, static_cast<Link::Function>(&Pointer::OnPosition)));
    plat::NMHDR block;
    block.hwndFrom = slider->GetHWND();
    block.idFrom = static_cast<plat::UINT_PTR>(slider->GetPCSliderCtrl()->GetDlgCtrlID());
    block.code = 3;
    EXPECT_FALSE(slider->ReflectNotification(plat::WM_NOTIFY, reinterpret_cast<long>(&block)));
    EXPECT_EQ(seen, 33);
    block.code = 8;
    slider->ReflectNotification(plat::WM_NOTIFY, reinterpret_cast<long>(&block));
    EXPECT_EQ(slider->ends, (std::vector<int>{33}));
    // Codes up to the bottom stop (7) report the position, the end of a track (8) ends it, and
    // a later code or another control's block does neither.
    const plat::UINT_PTR id = block.idFrom;
    const struct {
        plat::UINT_PTR from;
        plat::UINT code;
        bool reported;
        bool ended;
    } cases[] = {{id, 0, true, false},  {id, 7, true, false},      {id, 8, false, true},
                 {id, 9, false, false}, {id + 1, 0, false, false}, {id + 1, 8, false, false}};
    for (const auto& c : cases) {
        seen = -1;
        slider->ends.clear();
        block.idFrom = c.from;
        block.code = c.code;
        EXPECT_FALSE(slider->ReflectNotification(plat::WM_NOTIFY, reinterpret_cast<long>(&block)));
        EXPECT_EQ(seen, c.reported ? 33 : -1) << c.code << " from " << c.from;
        EXPECT_EQ(slider->ends, c.ended ? std::vector<int>{33} : std::vector<int>{})
            << c.code << " from " << c.from;
    }
}

TEST_F(SliderTest, RangeIsTheOneSet) {
    auto slider = Make(false);
    slider->SetRange(10, 60, false);
    EXPECT_EQ(slider->GetRangeMin(), 10u);
    EXPECT_EQ(slider->GetRangeMax(), 60u);
    slider->FeedBack(70);
    EXPECT_EQ(slider->GetPos(), 60u) << "clamped to the new maximum";
    slider->FeedBack(5);
    EXPECT_EQ(slider->GetPos(), 10u) << "clamped to the new minimum";
}

// The slider answers the custom drawing of its own track bar only: a block from another window
// or of another kind is left to the default handling.
TEST_F(SliderTest, AnswersOnlyItsOwnCustomDrawing) {
    auto slider = Make(true);
    const plat::HWND handle = slider->GetPCSliderCtrl()->GetSafeHwnd();
    const struct {
        const char* name;
        plat::HWND from;
        plat::UINT code;
        plat::LRESULT answer;
    } cases[] = {{"own", handle, plat::NM_CUSTOMDRAW, plat::LRESULT(plat::CDRF_NOTIFYITEMDRAW)},
                 {"another window's", g_host, plat::NM_CUSTOMDRAW, 0},
                 {"another kind", handle, plat::UINT(plat::NM_CUSTOMDRAW + 1), 0}};
    for (const auto& c : cases) {
        plat::NMCUSTOMDRAW draw;
        draw.hdr.hwndFrom = c.from;
        draw.hdr.idFrom = 0;
        draw.hdr.code = c.code;
        draw.dwDrawStage = plat::CDDS_PREPAINT;
        EXPECT_EQ(
            plat::SendMessage(handle, plat::OCM_NOTIFY, 0, reinterpret_cast<plat::LPARAM>(&draw)),
            c.answer)
            << c.name;
    }
}

// A custom-drawn thumb has a black frame on its right and bottom edges, and its grip line
// crosses the way the thumb moves: down the middle of a horizontal slider's thumb, across the
// middle of a vertical one's.
TEST_F(SliderTest, CustomThumbFrameAndGripFollowTheDirection) {
    const auto grey = [](plat::COLORREF color) { return int(color & 0xFF); };
    for (bool vertical : {false, true}) {
        auto slider = std::make_unique<Probe>(host.get(), vertical, true);
        slider->SetPosSizePixel(Point(0, 0), vertical ? Size(24, 108) : Size(108, 24));
        slider->SetRange(0, 100, true);
        Pump();
        plat::RECT thumb;
        slider->GetThumbRect(&thumb);
        const int right = int(thumb.right) - 1;
        const int bottom = int(thumb.bottom) - 1;
        const int middleX = (int(thumb.left) + right) / 2;
        const int middleY = (int(thumb.top) + bottom) / 2;
        EXPECT_EQ(Pixel(*slider, right, middleY), 0u) << "right edge, vertical " << vertical;
        EXPECT_EQ(Pixel(*slider, middleX, bottom), 0u) << "bottom edge, vertical " << vertical;
        if (!vertical) {
            for (int y = int(thumb.top) + 4; y <= bottom - 4; ++y) {
                const int grip = grey(Pixel(*slider, middleX, y));
                EXPECT_LT(grip + 0x10, grey(Pixel(*slider, middleX - 3, y))) << y;
                EXPECT_LT(grip + 0x10, grey(Pixel(*slider, middleX + 3, y))) << y;
            }
        } else {
            for (int x = int(thumb.left) + 4; x <= right - 4; ++x) {
                const int grip = grey(Pixel(*slider, x, middleY));
                EXPECT_LT(grip + 0x10, grey(Pixel(*slider, x, middleY - 3))) << x;
                EXPECT_LT(grip + 0x10, grey(Pixel(*slider, x, middleY + 3))) << x;
            }
        }
    }
}

TEST_F(SliderTest, CustomDrawingLeavesOutTheTicks) {
    auto plain = Make(false);
    auto custom = Make(true);
    custom->ChangePosPixel(Point(0, 40));
    Pump();
    int plainTicks = 0;
    int customTicks = 0;
    for (int x = 0; x < 108; ++x) {
        plainTicks += Pixel(*plain, x, 22) == 0 ? 1 : 0;
        customTicks += Pixel(*custom, x, 22) == 0 ? 1 : 0;
    }
    EXPECT_GT(plainTicks, 0);
    EXPECT_EQ(customTicks, 0);
    EXPECT_EQ(Pixel(*custom, 60, 12), 0x3C5A3Cu) << "the library's channel colour";
}

} // namespace
