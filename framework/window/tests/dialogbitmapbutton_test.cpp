/*
 * Checks an owner-drawn dialog button by calling its handlers directly and reading back what it
 * painted. The fixture creates one 40 x 30 button for each test, and its drawing helper sends that
 * button through DrawItem into a memory picture and returns one pixel. Tests choose the classic or
 * themed look through a program-wide switch before they draw, because the look decides which
 * picture is used and whether a state is recorded. The drawn state changes with drawing, so a test
 * draws before it reads the state.
 */
#include "framework/window/dialogbitmapbutton.h"

#include "controlfixture.h"
#include "framework/window/zwdata.h"
#include "platform/window/syscolor.h"

namespace {

class DialogBitmapButtonTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        parent = std::make_unique<plat::CWnd>(parentWindow->GetHWND());
        // The rectangle from (10, 10) to (50, 40) gives 40 x 30, the size of the picture in
        // DrawAndRead, so positions worked out for one hold for the other.
        ASSERT_TRUE(button.Create("Go", plat::WS_CHILD | plat::WS_VISIBLE | plat::BS_OWNERDRAW,
                                  plat::RECT{10, 10, 50, 40}, parent.get(), 5));
    }
    void TearDown() override {
        // The switch is shared data that outlives the fixture; left on, it would carry the themed
        // look into later tests.
        GetPZWData()->SetVisualStyles(false);
        ControlTest::TearDown();
    }
    // Draws the button into a 40 x 30 memory picture; the colour at (x, y).
    plat::COLORREF DrawAndRead(int x, int y) {
        // Each call paints the whole button again, so reading two pixels means two drawings.
        plat::HDC dc = plat::CreateCompatibleDC(nullptr);
        plat::HBITMAP target = plat::CreateScreenBitmap(40, 30);
        plat::HGDIOBJ old = plat::SelectObject(dc, target);
        plat::DRAWITEMSTRUCT item;
        item.CtlType = plat::ODT_BUTTON;
        item.hDC = dc;
        item.hwndItem = button.GetSafeHwnd();
        item.rcItem = plat::RECT{0, 0, 40, 30};
        button.DrawItem(&item);
        plat::COLORREF color = plat::GetPixel(dc, x, y) & 0xFFFFFF;
        // A bitmap can't be deleted while a device context has it selected, so the old one goes
        // back first.
        plat::SelectObject(dc, old);
        plat::DeleteObject(target);
        plat::DeleteDC(dc);
        return color;
    }
    // A 4 x 4 picture in one colour with a magenta top left pixel, which shows whether that colour
    // is left out when drawn. The caller deletes the bitmap.
    static plat::HBITMAP Square(plat::COLORREF color) {
        plat::HBITMAP image = plat::CreateScreenBitmap(4, 4);
        plat::FillBitmapArea(image, 0, 0, 4, 4, color);
        plat::SetBitmapPixel(image, 0, 0, 0xFF00FF);
        return image;
    }

    // Declared before the button so that it is destroyed after it.
    std::unique_ptr<plat::CWnd> parent;
    RZDialogBitmapButton button;
};

TEST_F(DialogBitmapButtonTest, DialogCodeFollowsDefaultAndEnabled) {
    // 0x2000 is present in all three answers; 0x20 is added while the button is not the default,
    // 0x10 while it is, and neither when it is disabled.
    EXPECT_EQ(button.OnGetDlgCode(), 0x2020u);
    plat::LRESULT result = 0;
    EXPECT_TRUE(button.OnWndMsg(plat::BM_SETSTYLE, plat::BS_DEFPUSHBUTTON, 1, &result));
    EXPECT_TRUE(button.IsDefaultButton());
    EXPECT_EQ(button.OnGetDlgCode(), 0x2010u);
    // The default mark is kept apart from the style: both are values of the same type bits, and
    // storing BS_DEFPUSHBUTTON there would end the owner drawing.
    EXPECT_EQ(button.GetButtonStyle() & plat::BS_TYPEMASK, plat::BS_OWNERDRAW);
    plat::EnableWindow(button.GetSafeHwnd(), 0);
    EXPECT_EQ(button.OnGetDlgCode(), 0x2000u);
    EXPECT_TRUE(button.OnWndMsg(plat::BM_SETSTYLE, plat::BS_PUSHBUTTON, 1, &result));
    EXPECT_FALSE(button.IsDefaultButton());
}

TEST_F(DialogBitmapButtonTest, ClassicLookShowsCentredPlatformImageOnly) {
    GetPZWData()->SetVisualStyles(false);
    plat::HBITMAP image = Square(0x0000FF);
    button.SetBitmap(image);
    // A picture set with SetPngBitmap is not used in the classic look.
    plat::HBITMAP other = Square(0x00FF00);
    button.SetPngBitmap(Bitmap(other));
    // Centred, the square starts at ((40 - 4) / 2, (30 - 4) / 2) = (18, 13), so (19, 14) is inside
    // it and (18, 13) is its magenta pixel, where the button face must show.
    EXPECT_EQ(DrawAndRead(19, 14), 0x0000FFu);
    EXPECT_EQ(DrawAndRead(18, 13), plat::GetSysColor(plat::COLOR_BTNFACE) & 0xFFFFFF);
    EXPECT_EQ(DrawAndRead(4, 4), plat::GetSysColor(plat::COLOR_BTNFACE) & 0xFFFFFF);
    EXPECT_EQ(button.GetDrawnState(), 0);
    plat::DeleteObject(image);
    plat::DeleteObject(other);
}

TEST_F(DialogBitmapButtonTest, ThemedLookRecordsStateAndPlacesPictureLeftOfText) {
    GetPZWData()->SetVisualStyles(true);
    plat::HBITMAP png = Square(0x00FF00);
    button.SetPngBitmap(Bitmap(png));
    // With no text the picture takes the centre, so (19, 14) lies inside it again.
    plat::SetWindowText(button.GetSafeHwnd(), "");
    EXPECT_EQ(DrawAndRead(19, 14), 0x00FF00u);
    // Hot exactly when the pointer happens to be over the button.
    plat::POINT cursor{0, 0};
    plat::RECT area{0, 0, 0, 0};
    plat::GetCursorPos(&cursor);
    plat::GetWindowRect(button.GetSafeHwnd(), &area);
    bool inside = cursor.x >= area.left && cursor.x < area.right && cursor.y >= area.top &&
                  cursor.y < area.bottom;
    EXPECT_EQ(button.GetDrawnState(),
              inside ? RZDialogBitmapButton::StateHot : RZDialogBitmapButton::StateNormal);
    plat::EnableWindow(button.GetSafeHwnd(), 0);
    // Disabling alone is not enough here: this drawing records the new state, and its pixel is
    // ignored.
    DrawAndRead(0, 0);
    EXPECT_EQ(button.GetDrawnState(), RZDialogBitmapButton::StateDisabled);
    plat::DeleteObject(png);
}

TEST_F(DialogBitmapButtonTest, ThemedPictureEndsWhereCentredTextBegins) {
    GetPZWData()->SetVisualStyles(true);
    plat::HBITMAP png = Square(0x00FF00);
    button.SetPngBitmap(Bitmap(png));
    plat::SetWindowText(button.GetSafeHwnd(), "Go");
    // Stays -1 if no column is green, which the first check below catches. Row 14 avoids the
    // magenta pixel in the square's top row.
    int firstGreen = -1;
    for (int x = 0; x < 40 && firstGreen < 0; ++x)
        if (DrawAndRead(x, 14) == 0x00FF00u)
            firstGreen = x;
    EXPECT_GE(firstGreen, 0);
    EXPECT_LT(firstGreen, 16); // left of the centre position (18)
    plat::DeleteObject(png);
}

TEST_F(DialogBitmapButtonTest, FadeLengthsByStateChange) {
    struct Case {
        int to, from, steps;
    };
    using B = RZDialogBitmapButton;
    // The target state comes first, and direction matters: hot to normal takes 20 steps, normal to
    // hot only 2.
    for (Case c :
         {Case{B::StateNormal, B::StateHot, 20}, Case{B::StateNormal, B::StatePressed, 4},
          Case{B::StateHot, B::StatePressed, 4}, Case{B::StateHot, B::StateNormal, 2},
          Case{B::StatePressed, B::StateHot, 2}, Case{B::StateDefaulted, B::StateHot, 20},
          Case{B::StateDefaulted, B::StateNormal, 2}, Case{B::StateDisabled, B::StateHot, 4}})
        EXPECT_EQ(B::FadeSteps(c.to, c.from), c.steps) << c.to << " " << c.from;
}

TEST_F(DialogBitmapButtonTest, FirstDrawingStartsTimerAndDestroyStopsIt) {
    DrawAndRead(0, 0);
    // KillTimer succeeds only if the timer exists, so it proves that drawing started one. It also
    // removes it, so the timer is set again to give OnDestroy something to stop.
    EXPECT_TRUE(plat::KillTimer(button.GetSafeHwnd(), DialogButtonTimer));
    plat::SetTimer(button.GetSafeHwnd(), DialogButtonTimer, 50, nullptr);
    button.OnDestroy();
    EXPECT_FALSE(plat::KillTimer(button.GetSafeHwnd(), DialogButtonTimer));
    plat::LRESULT result = 0;
    EXPECT_TRUE(button.OnWndMsg(plat::WM_ERASEBKGND, 0, 0, &result));
    EXPECT_EQ(result, 1);
}

TEST_F(DialogBitmapButtonTest, AlphaBltClampsOpacity) {
    plat::HDC dest = plat::CreateCompatibleDC(nullptr);
    plat::HBITMAP destBitmap = plat::CreateScreenBitmap(2, 2);
    plat::HGDIOBJ oldDest = plat::SelectObject(dest, destBitmap);
    plat::HDC source = plat::CreateCompatibleDC(nullptr);
    plat::HBITMAP sourceBitmap = plat::CreateScreenBitmap(2, 2);
    plat::FillBitmapArea(sourceBitmap, 0, 0, 2, 2, 0xFFFFFF);
    plat::HGDIOBJ oldSource = plat::SelectObject(source, sourceBitmap);
    plat::RECT all{0, 0, 2, 2};
    // An opacity of 999 must count as full. Cut down to a byte it would be 231, and white blended
    // over black would come out grey.
    EXPECT_TRUE(RZDialogBitmapButton::AlphaBlt(dest, all, source, all, 999));
    EXPECT_EQ(plat::GetPixel(dest, 1, 1) & 0xFFFFFF, 0xFFFFFFu);
    plat::SelectObject(dest, oldDest);
    plat::SelectObject(source, oldSource);
    plat::DeleteObject(destBitmap);
    plat::DeleteObject(sourceBitmap);
    plat::DeleteDC(dest);
    plat::DeleteDC(source);
}

} // namespace
