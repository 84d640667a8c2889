// Dialog bars: the combo bar's list placed for the bar's size, its selection and right-click
// links, the bar's own background texture, and a picture of a combo bar.
#include "app/shell/rzdialogbar.h"

#include "platform/controls/comboboxcontrol.h"
#include "platform/window/gdi.h"
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace {

using namespace plat;

// GetWindowRect answers screen coordinates, so the top left corner is converted to the parent's
// client area and the size is added back unchanged. A list of 450 by 16 at (20, 5) in its bar
// gives {20, 5, 470, 21}.
RECT PlacedIn(HWND window, HWND parent) {
    RECT rectangle;
    GetWindowRect(window, &rectangle);
    POINT corner{rectangle.left, rectangle.top};
    ScreenToClient(parent, &corner);
    return RECT{corner.x, corner.y, corner.x + rectangle.right - rectangle.left,
                corner.y + rectangle.bottom - rectangle.top};
}

// Counts the calls of the bar's links.
class BarRecorder : public LinkHdl {
public:
    long Selected(void* bar) {
        ++selections;
        lastBar = bar;
        return 0;
    }
    long Clicked(void* point) {
        ++clicks;
        // The point is copied while the call runs, so the recorder does not depend on how long the
        // sender keeps it.
        lastPoint = *static_cast<POINT*>(point);
        return 0;
    }
    int selections = 0;
    int clicks = 0;
    void* lastBar = nullptr;
    POINT lastPoint{0, 0};
};

class ComboBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        frame = CreateWindowEx(0, "ComboBarTestFrame", "Frame", WS_OVERLAPPEDWINDOW, 60, 60, 640,
                               200, nullptr, 0);
        frameObject.m_hWnd = frame;
    }
    void TearDown() override { DestroyWindow(frame); }
    HWND frame = nullptr;
    CWnd frameObject;
};

TEST_F(ComboBarTest, ListPlacesForTheBarSize) {
    struct Case {
        int width, height, x, y, listWidth, itemHeight;
    };
    // In the 300 wide bar the wanted 450 does not fit: 15 + 270 + 15 fills the width. In the 600
    // wide bar it fits, and the list keeps 450 from x 20.
    for (const Case test : {Case{300, 20, 15, 0, 270, 15}, Case{600, 30, 20, 5, 450, 16}}) {
        const CComboBar::ListPlace place = CComboBar::PlaceList(test.width, test.height, 450);
        EXPECT_EQ(place.x, test.x) << test.width;
        EXPECT_EQ(place.y, test.y) << test.width;
        EXPECT_EQ(place.width, test.listWidth) << test.width;
        EXPECT_EQ(place.itemHeight, test.itemHeight) << test.width;
    }
    CComboBar bar;
    ASSERT_TRUE(bar.Create(&frameObject, 0, 0, 1100));
    ASSERT_NE(bar.list.m_hWnd, nullptr);
    EXPECT_EQ(bar.list.GetDlgCtrlID(), CComboBar::ListId);
    // Resizing the bar must move its child list too; 600 by 30 repeats the second case above, now
    // on real windows.
    MoveWindow(bar.m_hWnd, 0, 0, 600, 30, 1);
    const RECT placed = PlacedIn(bar.list.m_hWnd, bar.m_hWnd);
    EXPECT_EQ(placed.left, 20);
    EXPECT_EQ(placed.top, 5);
    EXPECT_EQ(placed.right - placed.left, 450);
    EXPECT_EQ(placed.bottom - placed.top, 16);
    // The new width takes effect at once, without another resize, and the left edge stays at 20.
    bar.SetComboWidth(300);
    const RECT narrower = PlacedIn(bar.list.m_hWnd, bar.m_hWnd);
    EXPECT_EQ(narrower.right - narrower.left, 300);
    EXPECT_EQ(narrower.left, 20);
}

TEST_F(ComboBarTest, LinksAndPicture) {
    CComboBar bar;
    BarRecorder recorder;
    // The cast turns a BarRecorder method into the link's function type, which is valid only
    // because the linked object really is a BarRecorder.
    bar.selectionLink = Link(&recorder, static_cast<Link::Function>(&BarRecorder::Selected));
    bar.rightClickLink = Link(&recorder, static_cast<Link::Function>(&BarRecorder::Clicked));
    bar.SetTexture(Texture(Color(0x30 << 8, 0x60 << 8, 0xA0 << 8)));
    ASSERT_TRUE(bar.Create(&frameObject, 0, 0, 1100));
    MoveWindow(bar.m_hWnd, 0, 0, 300, 20, 1);
    for (const char* name : {"Main database", "Openings", "Endgames"})
        bar.list.SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    bar.list.SendMessage(CB_SETCURSEL, 1, 0);
    // CB_SETCURSEL sends no CBN_SELCHANGE by itself, so the notification is sent to the bar by
    // hand.
    SendMessage(bar.m_hWnd, WM_COMMAND, MAKEWPARAM(CComboBar::ListId, CBN_SELCHANGE),
                reinterpret_cast<LPARAM>(bar.list.m_hWnd));
    EXPECT_EQ(recorder.selections, 1);
    EXPECT_EQ(recorder.lastBar, static_cast<void*>(&bar));
    SendMessage(bar.m_hWnd, WM_RBUTTONDOWN, 0, MAKELPARAM(4, 5));
    // The message carries client coordinates, but the link is handed the screen point.
    POINT expected{4, 5};
    ClientToScreen(bar.m_hWnd, &expected);
    EXPECT_EQ(recorder.clicks, 1);
    EXPECT_EQ(recorder.lastPoint.x, expected.x);
    EXPECT_EQ(recorder.lastPoint.y, expected.y);

    InvalidateRect(bar.m_hWnd, nullptr, 1);
    MSG msg;
    // Pending paint messages have to be dispatched before the pixels are read back.
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessage(&msg);
    // The bar's texture beside the list, the list's face drawn.
    const HDC dc = GetDC(bar.m_hWnd);
    // The list covers x 15 to 284 here, so 2 and 295 lie in the margins. COLORREF holds blue in
    // the high byte: 0x30, 0x60, 0xA0 reads back as 0xA06030.
    EXPECT_EQ(GetPixel(dc, 2, 10), 0xA06030u);
    EXPECT_EQ(GetPixel(dc, 295, 10), 0xA06030u);
    ReleaseDC(bar.m_hWnd, dc);
    std::set<COLORREF> colours;
    const HDC listDc = GetDC(bar.list.m_hWnd);
    // One row through the 15 high list is enough: a single colour would mean that nothing but a
    // flat fill was drawn.
    for (int x = 0; x < 270; ++x)
        colours.insert(GetPixel(listDc, x, 7));
    ReleaseDC(bar.list.m_hWnd, listDc);
    EXPECT_GT(colours.size(), 1u);
    const std::filesystem::path shots(ARDENIX_SCREENSHOTS);
    std::filesystem::create_directories(shots);
    EXPECT_TRUE(SaveWindowImage(bar.m_hWnd, (shots / "combobar.png").string()));
}

} // namespace
