/*
 * Button windows are driven with mouse and platform messages, and their links, window styles and
 * painted pixels are checked. Listener records click and hold calls. ButtonTest replaces the timer
 * clock with its own counter, so PassTime alone moves time on, and hold delays come out the same
 * in every run. Tests of drawing show the button, pump the messages so that it paints, and then
 * read pixels. Visual styles are global state that some tests switch on and that TearDown switches
 * off again.
 */
#include "framework/window/button.h"

#include "framework/window/tests/controlfixture.h"
#include "framework/window/timer.h"
#include "framework/window/zwdata.h"

#include <cstdint>

namespace {

// Counts the calls of the button links.
class Listener : public LinkHdl {
public:
    // Keeps the argument as well as the count, because the click link is expected to pass the
    // address of the button that was pressed.
    long OnClick(void* argument) {
        ++clicks;
        last = argument;
        return 0;
    }
    long OnHold(void*) {
        ++holds;
        return 0;
    }
    // A Link holds a pointer to a LinkHdl member, so the Listener member is cast to that type. The
    // Link refers to this object, which must outlive the button's use of it.
    Link ClickLink() { return Link(this, static_cast<Link::Function>(&Listener::OnClick)); }
    Link HoldLink() { return Link(this, static_cast<Link::Function>(&Listener::OnHold)); }
    int clicks = 0;
    int holds = 0;
    void* last = nullptr;
};

// The links point at the listener in this fixture, while the buttons are locals of the test bodies
// and so are destroyed before it.
class ButtonTest : public ControlTest {
protected:
    // The framework's timers run on a hand-driven clock without the platform timer, so that
    // the test alone decides how long a press lasts, however slow or loaded the machine.
    void SetUp() override {
        ControlTest::SetUp();
        TimerManager& timers = GetPZWData()->GetTimerManager();
        // The clock may be exchanged only while no timer is registered: an entry timed by the
        // former clock would be compared with a counter that starts at 0.
        ASSERT_EQ(timers.GetEntryCount(), 0u);
        // The lambda reads the fixture's counter through this, so it is valid only as long as the
        // fixture lives.
        timers.SetClock([this] { return now; });
        // The first function pretends to start a platform timer and returns the non-zero id 1; the
        // second stops nothing. No tick arrives except those from PassTime.
        timers.SetPlatformTimer(
            {[](std::uint32_t) { return std::uintptr_t{1}; }, [](std::uintptr_t) {}});
    }
    // Lets the time pass in steps of ten milliseconds, ticking the timers and dispatching
    // what they post.
    void PassTime(unsigned milliseconds) {
        // Small steps let a repeating timer fire at each of its due times instead of once for the
        // whole span. Spans are rounded up to ten: 15 would pass 20.
        for (unsigned passed = 0; passed < milliseconds; passed += 10) {
            now += 10;
            GetPZWData()->GetTimerManager().Tick();
            Pump();
        }
    }
    void TearDown() override {
        // The next test expects visual styles off, and the library data has to be changed before
        // the base fixture is torn down.
        GetPZWData()->SetVisualStyles(false);
        ControlTest::TearDown();
    }
    // SendMessage returns after the button has handled the press, so a test may check state at
    // once. The point (5, 5) lies near the top left corner.
    static void Press(plat::HWND hwnd, plat::UINT message = plat::WM_LBUTTONDOWN) {
        plat::SendMessage(hwnd, message, plat::MK_LBUTTON, Pos(5, 5));
    }
    static void Release(plat::HWND hwnd, plat::UINT message = plat::WM_LBUTTONUP) {
        plat::SendMessage(hwnd, message, 0, Pos(5, 5));
    }
    Listener listener;
    std::uint64_t now = 0;
};

TEST_F(ButtonTest, ShortPressClicksOnceAndNeverHolds) {
    PushButton button(parentWindow.get(), 0);
    button.ChangeClickHdl(listener.ClickLink());
    button.ChangeHoldHdl(listener.HoldLink());
    Press(button.GetHWND());
    // 100 ms is well short of the first hold at 400 ms.
    PassTime(100);
    Release(button.GetHWND());
    // Waiting on beyond the hold delay shows that the release stopped the hold timer; otherwise a
    // hold would be counted here.
    PassTime(500);
    EXPECT_EQ(listener.clicks, 1);
    EXPECT_EQ(listener.last, &button);
    EXPECT_EQ(listener.holds, 0);
}

TEST_F(ButtonTest, LongPressWithHoldLinkHoldsRepeatedlyAndDoesNotClick) {
    PushButton button(parentWindow.get(), 0);
    button.ChangeClickHdl(listener.ClickLink());
    button.ChangeHoldHdl(listener.HoldLink());
    Press(button.GetHWND());
    // Just below the first hold at 400 ms, so neither the link nor HeldDown may have reacted.
    PassTime(350);
    EXPECT_EQ(listener.holds, 0);
    EXPECT_FALSE(button.HeldDown());
    PassTime(750); // 1100 ms: 400, 600, 800 and 1000
    EXPECT_EQ(listener.holds, 4);
    EXPECT_TRUE(button.HeldDown());
    // A press that already called the hold link must not end in a click as well, and the release
    // also clears HeldDown.
    Release(button.GetHWND());
    EXPECT_FALSE(button.HeldDown());
    EXPECT_EQ(listener.clicks, 0);
    // Longer than the 200 ms between two holds, so a timer still running would raise the count to
    // 5.
    PassTime(250);
    EXPECT_EQ(listener.holds, 4);
}

TEST_F(ButtonTest, LongPressWithoutHoldLinkClicksOnRelease) {
    PushButton button(parentWindow.get(), 0);
    button.ChangeClickHdl(listener.ClickLink());
    Press(button.GetHWND());
    // The press lasts longer than the hold delay, but with no hold link it never counts as held,
    // and the release is an ordinary click.
    PassTime(600);
    EXPECT_FALSE(button.HeldDown());
    Release(button.GetHWND());
    EXPECT_EQ(listener.clicks, 1);
}

TEST_F(ButtonTest, ForbiddenClicksCallNoLinkButPressAndHoldStillChange) {
    PushButton button(parentWindow.get(), 0);
    button.ChangeClickHdl(listener.ClickLink());
    button.ChangeHoldHdl(listener.HoldLink());
    // Forbidding clicks silences the links and not the state: at 450 ms the hold of 400 ms is due,
    // HeldDown turns true, and the hold count stays 0.
    button.AllowClick(false);
    Press(button.GetHWND());
    PassTime(450);
    EXPECT_TRUE(button.HeldDown());
    Release(button.GetHWND());
    // A second, short press covers the click path, since the first press had become a hold and
    // would not have clicked anyway.
    Press(button.GetHWND());
    Release(button.GetHWND());
    EXPECT_EQ(listener.clicks, 0);
    EXPECT_EQ(listener.holds, 0);
}

TEST_F(ButtonTest, RightAndMiddleButtonsClickToo) {
    PushButton button(parentWindow.get(), 0);
    button.ChangeClickHdl(listener.ClickLink());
    // The default arguments of Press and Release are replaced here; each down message needs its
    // matching up message to make a click.
    Press(button.GetHWND(), plat::WM_RBUTTONDOWN);
    Release(button.GetHWND(), plat::WM_RBUTTONUP);
    Press(button.GetHWND(), plat::WM_MBUTTONDOWN);
    Release(button.GetHWND(), plat::WM_MBUTTONUP);
    EXPECT_EQ(listener.clicks, 2);
}

TEST_F(ButtonTest, PlatformClickNotificationIsIgnoredAndFocusGoesBack) {
    PushButton button(parentWindow.get(), 0);
    button.ChangeClickHdl(listener.ClickLink());
    // BM_CLICK makes the platform simulate a click and notify the parent. The link must stay
    // silent, because clicks are taken from the mouse messages alone.
    plat::SendMessage(button.GetHWND(), plat::BM_CLICK, 0, 0);
    EXPECT_EQ(listener.clicks, 0);
    // The parent must hold the focus before the press, as that is where it is expected to return.
    // The button has it while pressed, and the mouse move after the release gives it back.
    plat::SetFocus(parentWindow->GetHWND());
    Press(button.GetHWND());
    EXPECT_EQ(plat::GetFocus(), button.GetHWND());
    Release(button.GetHWND());
    Pump();
    plat::SendMessage(button.GetHWND(), plat::WM_MOUSEMOVE, 0, Pos(5, 5));
    EXPECT_EQ(plat::GetFocus(), parentWindow->GetHWND());
}

TEST_F(ButtonTest, CheckBoxStoresTheToggledPlatformStateAndClicks) {
    CheckBox box(parentWindow.get(), 0);
    box.ChangeClickHdl(listener.ClickLink());
    EXPECT_FALSE(box.GetCheck());
    // The platform toggles an automatic check box during the click, and the library's stored state
    // has to follow it: both queries turn true.
    Press(box.GetHWND());
    Release(box.GetHWND());
    EXPECT_TRUE(box.GetCheck());
    EXPECT_TRUE(box.IsChecked());
    EXPECT_EQ(listener.clicks, 1);
    // Setting the state from code must update the stored value and the platform's together; a
    // mismatch would show in one of the two queries.
    box.SetCheck(false);
    EXPECT_FALSE(box.IsChecked());
    EXPECT_FALSE(box.GetCheck());
}

TEST_F(ButtonTest, KindsGiveTheirPlatformStyles) {
    // Needed for the expected types: with visual styles off, a push button is owner-drawn instead
    // of having a push button type.
    GetPZWData()->SetVisualStyles(true);
    struct Case {
        std::unique_ptr<Button> button;
        plat::DWORD type;
        int kind;
    };
    // The two push buttons differ in the flag 0x100, which selects the default button type. The
    // flag 0x1 asks for a border.
    Case cases[] = {
        {std::make_unique<PushButton>(parentWindow.get(), 0x101), plat::BS_DEFPUSHBUTTON, 32},
        {std::make_unique<PushButton>(parentWindow.get(), 0x1), plat::BS_PUSHBUTTON, 32},
        {std::make_unique<CheckBox>(parentWindow.get(), 0x1), plat::BS_AUTOCHECKBOX, 256},
        {std::make_unique<RadioButton>(parentWindow.get(), 0), plat::BS_AUTORADIOBUTTON, 512},
        {std::make_unique<GroupBox>(parentWindow.get(), 0), plat::BS_GROUPBOX, 0},
        {std::make_unique<DrawButton>(parentWindow.get(), DrawButton::ArrowLeft),
         plat::BS_OWNERDRAW, 0x40000},
    };
    for (const Case& c : cases) {
        const plat::DWORD style = plat::GetWindowStyle(c.button->GetHWND());
        // Button types are numbers in the low bits and not separate flags, so the style is masked
        // before it is compared for equality.
        EXPECT_EQ(style & plat::BS_TYPEMASK, c.type) << c.kind;
        EXPECT_EQ(c.button->GetWinImpType(), c.kind);
        // Buttons are created hidden; the drawing tests therefore call Show first.
        EXPECT_FALSE(style & plat::WS_VISIBLE);
    }
    // Push buttons ignore the border flag; check boxes honour it.
    EXPECT_FALSE(plat::GetWindowStyle(cases[0].button->GetHWND()) & plat::WS_BORDER);
    EXPECT_FALSE(plat::GetWindowStyle(cases[1].button->GetHWND()) & plat::WS_BORDER);
    EXPECT_TRUE(plat::GetWindowStyle(cases[2].button->GetHWND()) & plat::WS_BORDER);
    // So do radio buttons and group boxes.
    const RadioButton radio(parentWindow.get(), 0x1);
    const GroupBox group(parentWindow.get(), 0x1);
    EXPECT_TRUE(plat::GetWindowStyle(radio.GetHWND()) & plat::WS_BORDER);
    EXPECT_TRUE(plat::GetWindowStyle(group.GetHWND()) & plat::WS_BORDER);
}

TEST_F(ButtonTest, ThemeChangeSwitchesBetweenLibraryAndThemedDrawing) {
    PushButton button(parentWindow.get(), 0);
    // Without visual styles the library draws the button itself, which needs the owner-drawn type.
    EXPECT_EQ(plat::GetWindowStyle(button.GetHWND()) & plat::BS_TYPEMASK, plat::BS_OWNERDRAW);
    GetPZWData()->SetVisualStyles(true);
    // The button takes up the changed setting when this message arrives, and the second switch
    // shows that the change works in both directions.
    plat::SendMessage(button.GetHWND(), plat::WM_THEMECHANGED, 0, 0);
    EXPECT_EQ(plat::GetWindowStyle(button.GetHWND()) & plat::BS_TYPEMASK, plat::BS_PUSHBUTTON);
    GetPZWData()->SetVisualStyles(false);
    plat::SendMessage(button.GetHWND(), plat::WM_THEMECHANGED, 0, 0);
    EXPECT_EQ(plat::GetWindowStyle(button.GetHWND()) & plat::BS_TYPEMASK, plat::BS_OWNERDRAW);
}

TEST_F(ButtonTest, LibraryDrawnButtonShowsPressedAndReleasedFrames) {
    PushButton button(parentWindow.get(), 0);
    // The three channels are equal, so the face colour reads the same in either byte order.
    button.ChangeBackgroundBrush(Brush(Color(0x646464ul)));
    button.SetPosSizePixel(Point(10, 10), Size(70, 20));
    button.Show();
    Pump();
    const plat::HWND hwnd = button.GetHWND();
    const Color face(0x646464ul);
    // The frame colours are computed from the face just as Color does it, on a copy, so face
    // itself remains available for the dark shade.
    const plat::COLORREF light =
        static_cast<plat::COLORREF>(static_cast<unsigned long>(Color(face).Lighten(80, 1)));
    const plat::COLORREF dark =
        static_cast<plat::COLORREF>(static_cast<unsigned long>(Color(face).Darken(50)));
    EXPECT_EQ(Pixel(hwnd, 0, 10), light);
    EXPECT_EQ(Pixel(hwnd, 10, 0), light);
    // The button is 70 wide, so 69 is its last column. Light at the left and top with dark at the
    // right gives the raised look.
    EXPECT_EQ(Pixel(hwnd, 69, 10), dark);
    EXPECT_EQ(Pixel(hwnd, 1, 10), light); // two pixels wide
    // Shows the pressed look without a mouse message, so no link, timer or focus change is
    // involved.
    plat::SendMessage(hwnd, plat::BM_SETSTATE, 1, 0);
    Pump();
    // Pressed, the left edge turns dark and is one pixel wide, so column 1 already shows the face;
    // released, the light edge covered columns 0 and 1.
    EXPECT_EQ(Pixel(hwnd, 0, 10), dark);
    EXPECT_EQ(Pixel(hwnd, 1, 10), plat::COLORREF(0x646464)); // one pixel wide
}

TEST_F(ButtonTest, PressedTextMovesOnePixelRightAndDown) {
    PushButton button(parentWindow.get(), 0);
    button.SetText(SString("I"));
    // A white face makes the text the only dark area inside the frame.
    button.ChangeBackgroundBrush(Brush(Color(0xFFFFFFul)));
    button.SetPosSizePixel(Point(10, 10), Size(70, 20));
    button.Show();
    Pump();
    const plat::HWND hwnd = button.GetHWND();
    // The ink of the text: the first dark column and row inside the frame.
    auto ink = [&](bool columns) {
        // The scan leaves out three pixels at each side of the 70 x 20 button, which keeps the
        // frame from being taken for ink. With columns true it walks x from 3 to 65 and returns
        // the first column holding a dark pixel; otherwise it walks y from 3 to 16.
        for (int i = 3; i < (columns ? 66 : 17); ++i)
            for (int j = 3; j < (columns ? 17 : 66); ++j)
                if ((Pixel(hwnd, columns ? i : j, columns ? j : i) & 0xFF) < 0x80)
                    return i;
        return -1;
    };
    const int x = ink(true);
    const int y = ink(false);
    // Stops when no ink was found: the -1 would make the comparisons after the press meaningless.
    ASSERT_GT(x, 0);
    plat::SendMessage(hwnd, plat::BM_SETSTATE, 1, 0);
    Pump();
    // Both positions are measured again in the pressed state and compared with the released ones,
    // so the test does not depend on the font.
    EXPECT_EQ(ink(true), x + 1);
    EXPECT_EQ(ink(false), y + 1);
}

} // namespace

namespace {

TEST_F(ButtonTest, ResourceBitmapButtonLoadsItsBitmapsAndTakesTheirSize) {
    BitmapButton button(parentWindow.get(), 1000, 0, 0, 0);
    EXPECT_EQ(button.GetWinImpType(), 0x80000);
    // The library button wraps a platform object; its concrete type shows that the bitmap variant
    // was created.
    EXPECT_NE(dynamic_cast<RZBitmapButton*>(button.GetPCButton()), nullptr);
    const Size size = Bitmap(1000u).GetSize();
    EXPECT_EQ(button.GetOutputSizePixel().Width(), size.Width());
    EXPECT_EQ(button.GetOutputSizePixel().Height(), size.Height());
    auto* platform = dynamic_cast<RZBitmapButton*>(button.GetPCButton());
    ASSERT_NE(platform, nullptr);
    // One bitmap is enough, and the other three may be 0. Without the first one loading fails.
    EXPECT_TRUE(platform->LoadBitmaps(1000, 0, 0, 0));
    EXPECT_FALSE(platform->LoadBitmaps(0, 0, 0, 0));
}

TEST_F(ButtonTest, DrawButtonDrawsItsArrowInDarkBlue) {
    DrawButton button(parentWindow.get(), DrawButton::ArrowRight);
    button.ChangeBackgroundBrush(Brush(Color(0xFFFFFFul)));
    button.SetPosSizePixel(Point(0, 0), Size(60, 30));
    button.Show();
    Pump();
    // Row 15 is the middle of the 30-pixel height, where the arrow is crossed. A pixel counts as
    // blue when its blue exceeds its red by more than 0x30, so white and grey do not count; more
    // than 10 of the 40 columns must.
    int blue = 0;
    for (int x = 10; x < 50; ++x) {
        const plat::COLORREF c = Pixel(button.GetHWND(), x, 15);
        blue += plat::GetBValue(c) > plat::GetRValue(c) + 0x30 ? 1 : 0;
    }
    EXPECT_GT(blue, 10);
}

// The bar buttons mirror each other: the bar stands a fifth of the width in from the side the
// arrow points to, from a quarter to three quarters of the height.
TEST_F(ButtonTest, BarArrowsStandTheirBarOnTheSideTheyPointTo) {
    const auto blue = [](plat::HWND hwnd, int x, int y) {
        const plat::COLORREF c = Pixel(hwnd, x, y);
        return plat::GetBValue(c) > plat::GetRValue(c) + 0x30;
    };
    for (const bool right : {false, true}) {
        DrawButton button(parentWindow.get(),
                          right ? DrawButton::ArrowRightBar : DrawButton::ArrowLeftBar);
        button.ChangeBackgroundBrush(Brush(Color(0xFFFFFFul)));
        button.SetPosSizePixel(Point(0, 0), Size(60, 30));
        button.Show();
        Pump();
        const plat::HWND hwnd = button.GetHWND();
        // A fifth of the 60-pixel width is 12, so the bar is looked for at 12 on the left and at
        // 60 - 12 = 48 on the right.
        const int bar = right ? 48 : 12;
        const int other = right ? 12 : 48;
        // A quarter and three quarters of the height 30 are 7.5 and 22.5. Rows 7 and 22 are the
        // ends of the bar, rows 6 and 23 below lie just outside it.
        for (const int y : {7, 22}) {
            EXPECT_TRUE(blue(hwnd, bar, y)) << right << " " << y;
            EXPECT_FALSE(blue(hwnd, other, y)) << right << " " << y;
        }
        EXPECT_FALSE(blue(hwnd, bar, 6)) << right;
        EXPECT_FALSE(blue(hwnd, bar, 23)) << right;
    }
}

TEST_F(ButtonTest, BitmapButtonShowsItsFaceCentred) {
    const plat::HBITMAP image = plat::CreateScreenBitmap(10, 10);
    {
        const plat::HDC dc = plat::CreateCompatibleDC(nullptr);
        const plat::HGDIOBJ old = plat::SelectObject(dc, image);
        const plat::HBRUSH green = plat::CreateSolidBrush(0x00FF00);
        plat::FillRect(dc, plat::RECT{0, 0, 10, 10}, green);
        // The brush was only passed to FillRect and never selected, so it can be deleted at once;
        // the bitmap must be deselected before it is used elsewhere.
        plat::DeleteObject(green);
        plat::SelectObject(dc, old);
        plat::DeleteDC(dc);
    }
    BitmapButton button(parentWindow.get(), Bitmap(image));
    plat::DeleteObject(image); // the button's bitmap is a copy
    button.SetPosSizePixel(Point(0, 0), Size(40, 30));
    button.Show();
    Pump();
    // Centred in 40 x 30, the 10 x 10 image covers x 15 to 24 and y 10 to 19. The point (20, 15)
    // lies inside it and (5, 15) outside.
    EXPECT_EQ(Pixel(button.GetHWND(), 20, 15), plat::COLORREF(0x00FF00));
    EXPECT_NE(Pixel(button.GetHWND(), 5, 15), plat::COLORREF(0x00FF00));
}

} // namespace
