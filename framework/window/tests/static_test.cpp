#include "framework/window/static.h"

#include "framework/base/direntry.h"
#include "framework/window/fixedbitmap.h"
#include "framework/window/fixedtext.h"
#include "framework/window/tests/controlfixture.h"
#include "framework/window/zwdata.h"
#include "platform/system/tests/scratchfolder.h"
#include "platform/window/gdi.h"

namespace {

constexpr plat::COLORREF White = 0xFFFFFF;

// Whether any pixel of the rows is darker than mid grey in every channel.
bool HasInk(plat::HWND hwnd, int top, int bottom, int left, int right) {
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if ((ControlTest::Pixel(hwnd, x, y) & 0x808080) == 0)
                return true;
    return false;
}

// A bitmap of the size filled with one colour (platform word).
Bitmap SolidBitmap(int width, int height, plat::COLORREF color) {
    const plat::HDC screen = plat::CreateCompatibleDC(nullptr);
    const plat::HBITMAP bitmap = plat::CreateScreenBitmap(width, height);
    const plat::HGDIOBJ old = plat::SelectObject(screen, bitmap);
    const plat::HBRUSH brush = plat::CreateSolidBrush(color);
    plat::FillRect(screen, plat::RECT{0, 0, width, height}, brush);
    plat::DeleteObject(brush);
    plat::SelectObject(screen, old);
    plat::DeleteDC(screen);
    // The Bitmap takes a copy; the handle stays this function's to free.
    Bitmap copy(bitmap);
    plat::DeleteObject(bitmap);
    return copy;
}

class StaticTest : public ControlTest {
protected:
    void TearDown() override {
        GetPZWData()->SetVisualStyles(false);
        ControlTest::TearDown();
    }
};

TEST_F(StaticTest, StaticIsOwnerDrawnAndFollowsTheThemeSwitch) {
    Static label(parentWindow.get(), 0x10);
    const plat::HWND hwnd = label.GetHWND();
    EXPECT_EQ(plat::GetWindowStyle(hwnd) & plat::SS_TYPEMASK, plat::SS_OWNERDRAW);
    EXPECT_TRUE(plat::GetWindowStyle(hwnd) & 0x10000u);
    EXPECT_EQ(plat::GetClassName(hwnd), "Static");
    GetPZWData()->SetVisualStyles(true);
    plat::SendMessage(hwnd, plat::WM_THEMECHANGED, 0, 0);
    EXPECT_EQ(plat::GetWindowStyle(hwnd) & plat::SS_TYPEMASK, plat::SS_LEFT);
    GetPZWData()->SetVisualStyles(false);
    plat::SendMessage(hwnd, plat::WM_THEMECHANGED, 0, 0);
    EXPECT_EQ(plat::GetWindowStyle(hwnd) & plat::SS_TYPEMASK, plat::SS_OWNERDRAW);
}

TEST_F(StaticTest, StaticDrawsItsTextVerticallyCentredOnItsBackgroundBrush) {
    Static label(parentWindow.get(), 0);
    label.ChangeBackgroundBrush(Brush(Color(0x00FFFFul)));
    label.SetText(SString("Hello"));
    label.SetPosSizePixel(Point(0, 0), Size(80, 30));
    label.Show();
    Pump();
    const plat::HWND hwnd = label.GetHWND();
    EXPECT_EQ(Pixel(hwnd, 78, 2), plat::COLORREF(0x00FFFF));
    EXPECT_TRUE(HasInk(hwnd, 8, 22, 0, 10));
    EXPECT_FALSE(HasInk(hwnd, 0, 5, 0, 80));
    EXPECT_FALSE(HasInk(hwnd, 25, 30, 0, 80));
    EXPECT_FALSE(label.ProcessCommandMsg(0));
}

TEST_F(StaticTest, FixedTextWrapsLongTextAtWordBoundaries) {
    FixedText text(parentWindow.get(), 0);
    text.ChangeBackgroundBrush(Brush(Color(0xFFFFFFul)));
    text.SetPosSizePixel(Point(0, 0), Size(60, 80));
    text.Show();
    text.SetText(SString("aaaa bbbb cccc dddd"));
    Pump();
    const plat::HWND hwnd = text.GetHWND();
    EXPECT_EQ(text.GetWinImpType(), 4);
    // Several lines of ink, nothing past the right edge's last pixels.
    EXPECT_TRUE(HasInk(hwnd, 0, 14, 0, 60));
    EXPECT_TRUE(HasInk(hwnd, 16, 30, 0, 60));
    EXPECT_FALSE(HasInk(hwnd, 0, 80, 57, 60));
}

TEST_F(StaticTest, DrawTextExpandsTabsAndBreaksLines) {
    const plat::HDC dc = plat::CreateCompatibleDC(nullptr);
    const plat::HBITMAP surface = plat::CreateScreenBitmap(200, 100);
    const plat::HGDIOBJ old = plat::SelectObject(dc, surface);
    plat::RECT wide{0, 0, 200, 100};
    plat::TEXTMETRIC metrics;
    plat::GetTextMetrics(dc, &metrics);
    EXPECT_EQ(plat::DrawTextEx(dc, "a b", -1, &wide, plat::DT_WORDBREAK), metrics.tmHeight);
    EXPECT_EQ(plat::DrawTextEx(dc, "a\r\nb\nc", -1, &wide, 0), 3 * metrics.tmHeight);
    plat::SIZE ab;
    plat::GetTextExtentPoint32A(dc, "ab", 2, &ab);
    plat::RECT narrow{0, 0, ab.cx + 1, 100};
    EXPECT_EQ(plat::DrawTextEx(dc, "ab cd", -1, &narrow, plat::DT_WORDBREAK), 2 * metrics.tmHeight);
    // A tab reaches the next stop: "x\ty" is wider than "x y".
    plat::SIZE plain;
    plat::GetTextExtentPoint32A(dc, "x y", 3, &plain);
    const plat::HBRUSH white = plat::CreateSolidBrush(White);
    plat::FillRect(dc, wide, white);
    plat::DrawTextEx(dc, "x\ty", -1, &wide, plat::DT_EXPANDTABS);
    int rightmost = 0;
    for (int x = 0; x < 200; ++x)
        for (int y = 0; y < metrics.tmHeight; ++y)
            if ((plat::GetPixel(dc, x, y) & 0x808080) == 0)
                rightmost = x;
    EXPECT_GT(rightmost, plain.cx);
    plat::DeleteObject(white);
    plat::SelectObject(dc, old);
    plat::DeleteObject(surface);
    plat::DeleteDC(dc);
}

// A link target.
class Target : public LinkHdl {
public:
    long OnLink(void*) { return 0; }
};

TEST_F(StaticTest, FixedLinkTextTurnsDarkBlueAndUnderlinedWithALink) {
    FixedLinkText text(parentWindow.get(), 0);
    text.ChangeBackgroundBrush(Brush(Color(0xFFFFFFul)));
    text.SetPosSizePixel(Point(0, 0), Size(60, 20));
    text.SetText(SString("Link"));
    text.Show();
    Pump();
    // Blue ink: the blue channel well above red.
    auto blueInk = [&] {
        int count = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 60; ++x) {
                const plat::COLORREF c = Pixel(text.GetHWND(), x, y);
                count += plat::GetBValue(c) > plat::GetRValue(c) + 0x40 ? 1 : 0;
            }
        return count;
    };
    EXPECT_EQ(blueInk(), 0);
    Target target;
    text.SetLink(Link(&target, static_cast<Link::Function>(&Target::OnLink)));
    text.Invalidate();
    Pump();
    // The letters and an underline below them.
    EXPECT_GT(blueInk(), 20);
}

// Counts paints.
class CountingBitmap : public FixedBitmap {
public:
    using FixedBitmap::FixedBitmap;
    void Paint(const CRectangle& area) override {
        ++paints;
        FixedBitmap::Paint(area);
    }
    bool IsTransparent() const { return transparent; }
    int paints = 0;
};

// With visual styles the platform draws the static on its parent's background: a background
// brush, which the library's own drawing uses, is left out then.
TEST_F(StaticTest, AThemedStaticLeavesItsBackgroundBrushOut) {
    GetPZWData()->SetVisualStyles(true);
    Static plain(parentWindow.get(), 0);
    Static brushed(parentWindow.get(), 0);
    brushed.ChangeBackgroundBrush(Brush(Color(0x00FFFFul)));
    int left = 0;
    for (Static* label : {&plain, &brushed}) {
        plat::SendMessage(label->GetHWND(), plat::WM_THEMECHANGED, 0, 0);
        label->SetText(SString("Hi"));
        label->SetPosSizePixel(Point(left, 40), Size(80, 30));
        label->Show();
        left += 100;
    }
    Pump();
    const plat::COLORREF back = Pixel(plain.GetHWND(), 78, 2);
    EXPECT_NE(back, plat::COLORREF(0x00FFFF));
    EXPECT_EQ(Pixel(brushed.GetHWND(), 78, 2), back);
}

// A new picture or a new transparent colour shows; the same pair again changes nothing.
TEST_F(StaticTest, ATransparentPictureShowsEachNewPictureAndColour) {
    CountingBitmap picture(parentWindow.get(), 0);
    picture.ChangeBackgroundBrush(Brush(Color(0xFFFFFFul)));
    picture.SetPosSizePixel(Point(0, 0), Size(4, 4));
    picture.Show();
    Pump();
    const Bitmap red = SolidBitmap(4, 4, 0x0000FF);
    const Bitmap blue = SolidBitmap(4, 4, 0xFF0000);
    picture.SetBitmap(red, Color(ColorMagenta), 1, 2);
    Pump();
    EXPECT_EQ(Pixel(picture.GetHWND(), 1, 1), plat::COLORREF(0x0000FF));
    picture.SetBitmap(blue, Color(ColorMagenta), 1, 2);
    Pump();
    EXPECT_EQ(Pixel(picture.GetHWND(), 1, 1), plat::COLORREF(0xFF0000));
    // Blue as the transparent colour: the background shows through.
    picture.SetBitmap(blue, Color(0u, 0u, 255u << 8), 1, 2);
    Pump();
    EXPECT_EQ(Pixel(picture.GetHWND(), 1, 1), plat::COLORREF(0xFFFFFF));
    picture.paints = 0;
    picture.SetBitmap(blue, Color(0u, 0u, 255u << 8), 1, 2);
    Pump();
    EXPECT_EQ(picture.paints, 0);
}

// A picture read from a PNG file, which holds only its high-quality image, shows too.
TEST_F(StaticTest, APngPictureShows) {
    const ScratchFolder folder("static_test_");
    ASSERT_FALSE(folder.path.empty());
    const DirEntry file(SString((folder.path / "red.png").string().c_str()));
    ASSERT_EQ(SolidBitmap(4, 4, 0x0000FF).Save(file), ERR_NONE);
    Bitmap png;
    ASSERT_EQ(png.Load(file), ERR_NONE);
    ASSERT_EQ(png.GetHBitmap(), nullptr);
    FixedBitmap picture(parentWindow.get(), 0);
    picture.SetPosSizePixel(Point(0, 0), Size(4, 4));
    picture.Show();
    picture.SetBitmap(png);
    Pump();
    EXPECT_EQ(Pixel(picture.GetHWND(), 1, 1), plat::COLORREF(0x0000FF));
}

TEST_F(StaticTest, SameBitmapTwiceInvalidatesOnceButSwitchesTransparencyOff) {
    CountingBitmap picture(parentWindow.get(), 0);
    picture.SetPosSizePixel(Point(0, 0), Size(20, 20));
    picture.Show();
    Pump();
    picture.paints = 0;
    const Bitmap red = SolidBitmap(4, 4, 0x0000FF);
    picture.SetBitmap(red, Color(ColorMagenta), 1, 2);
    EXPECT_TRUE(picture.IsTransparent());
    Pump();
    picture.SetBitmap(red);
    EXPECT_FALSE(picture.IsTransparent());
    Pump();
    EXPECT_EQ(picture.paints, 1);
    picture.SetBitmap(red);
    Pump();
    EXPECT_EQ(picture.paints, 1);
}

TEST_F(StaticTest, LargerBitmapIsCentredWithNegativeOffsets) {
    FixedBitmap picture(parentWindow.get(), 0);
    picture.SetPosSizePixel(Point(0, 0), Size(10, 10));
    picture.Show();
    // 30 x 30: a blue middle square (10..19) inside red.
    Bitmap bitmap = SolidBitmap(30, 30, 0x0000FF);
    {
        const plat::HDC dc = plat::CreateCompatibleDC(nullptr);
        const plat::HGDIOBJ old = plat::SelectObject(dc, bitmap.GetHBitmap());
        const plat::HBRUSH blue = plat::CreateSolidBrush(0xFF0000);
        plat::FillRect(dc, plat::RECT{10, 10, 20, 20}, blue);
        plat::DeleteObject(blue);
        plat::SelectObject(dc, old);
        plat::DeleteDC(dc);
    }
    picture.SetBitmap(bitmap);
    Pump();
    EXPECT_EQ(Pixel(picture.GetHWND(), 0, 0), plat::COLORREF(0xFF0000));
    EXPECT_EQ(Pixel(picture.GetHWND(), 9, 9), plat::COLORREF(0xFF0000));
    picture.SetTopAligned(true);
    picture.Invalidate();
    Pump();
    EXPECT_EQ(Pixel(picture.GetHWND(), 0, 0), plat::COLORREF(0x0000FF));
}

TEST_F(StaticTest, StretchedBitmapFillsTheWindow) {
    StretchedBitmap picture(parentWindow.get(), 0);
    picture.SetPosSizePixel(Point(0, 0), Size(40, 30));
    picture.Show();
    picture.SetBitmap(SolidBitmap(2, 2, 0x00FF00));
    Pump();
    EXPECT_EQ(Pixel(picture.GetHWND(), 0, 0), plat::COLORREF(0x00FF00));
    EXPECT_EQ(Pixel(picture.GetHWND(), 39, 29), plat::COLORREF(0x00FF00));
}

} // namespace
