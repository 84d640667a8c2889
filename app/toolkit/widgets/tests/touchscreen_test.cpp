// The touch screen: which item a point chooses (inside an item, the first of overlapping ones,
// a single item anywhere, the bands of two items), a picture button pressed and released or
// left, and a picture of a screen with buttons in screenshots/touch_screen.png.
#include "app/toolkit/widgets/touchscreen.h"

#include "app/toolkit/widgets/tests/displaywidgetstest.h"
#include "framework/draw/virtualdevice.h"

namespace {

class TouchScreenTest : public DisplayWidgetTest {
protected:
    // The screen lies at the host's corner and is 300 high; only the width varies, because the
    // bands are measured along it.
    std::unique_ptr<TouchScreen> MakeScreen(int width = 400) {
        return Place(std::make_unique<TouchScreen>(host.get()), 0, 0, width, 300);
    }
    // A plain picture of the colour, 40 x 20.
    Bitmap Plain(const Color& color) {
        // The colour is drawn on a device in memory, so making a picture leaves the host window
        // untouched.
        VirtualDevice device(*host);
        device.SetOutputSize(Size(40, 20), false);
        device.Erase(color, CRectangle(Point(0, 0), Size(40, 20)));
        return device.GetBitmap(Point(0, 0), Size(40, 20));
    }
    // The tests call the mouse handlers directly with these events, with points counted from the
    // screen's own corner.
    static MouseEvent At(Window* window, int x, int y) { return MouseEvent(window, Point(x, y)); }

    // One counter for each item tells which link was called, and their sum shows that no other
    // was.
    WidgetCallCounter first;
    WidgetCallCounter second;
    WidgetCallCounter third;
};

struct TouchHitCase {
    const char* name;
    int itemCount; // hotspots at (0,0)-(50,50), (300,200)-(350,250), (10,10)-(60,60)
    Point point;
    int chosen;      // index, -1 for none
    int width = 400; // of the screen; 45 and 55 percent of 300 are whole pixels, of 400 only 45
};

TEST_F(TouchScreenTest, PointsChooseTheFirstItemHoldingThemOrByBandsOfTheWidth) {
    // A point inside an item is decided first. Only with exactly two items do the bands follow:
    // left of 45 percent is the first, right of 55 percent the second, and the limits themselves
    // belong to neither. On a width of 400 the limits are 180 and 220, so 179 gives 0, 180 and 220
    // give none, and 221 gives 1.
    const TouchHitCase cases[] = {
        {"inside the second", 2, Point(320, 220), 1},
        {"overlap goes to the first added", 3, Point(20, 20), 0},
        {"inside only the third", 3, Point(55, 55), 2},
        {"one item anywhere", 1, Point(390, 290), 0},
        {"two items at 40 percent", 2, Point(160, 100), 0},
        {"two items at 60 percent", 2, Point(240, 100), 1},
        {"two items at 50 percent", 2, Point(200, 100), -1},
        {"two items at exactly 45 percent", 2, Point(180, 100), -1},
        {"two items just below 45 percent", 2, Point(179, 100), 0},
        {"two items at exactly 55 percent", 2, Point(220, 100), -1},
        {"two items just above 55 percent", 2, Point(221, 100), 1},
        {"three items outside all", 3, Point(200, 100), -1},
        {"300 wide just below 45 percent", 2, Point(134, 100), 0, 300},
        {"300 wide at exactly 45 percent", 2, Point(135, 100), -1, 300},
        {"300 wide at exactly 55 percent", 2, Point(165, 100), -1, 300},
        {"300 wide just above 55 percent", 2, Point(166, 100), 1, 300},
    };
    for (const TouchHitCase& c : cases) {
        // A new screen for each case, so that no items are left over from the one before.
        auto screen = MakeScreen(c.width);
        const CRectangle rects[] = {CRectangle(0, 0, 50, 50), CRectangle(300, 200, 350, 250),
                                    CRectangle(10, 10, 60, 60)};
        // The order of adding decides overlaps: (20, 20) lies in the first and the third rectangle
        // and goes to index 0, while (55, 55) is past the first one's edge at 50 and goes to index
        // 2.
        for (int i = 0; i < c.itemCount; ++i)
            screen->AddHotspot(first.MakeLink(), rects[i]);
        TouchScreenItem* item = screen->ItemAt(c.point);
        if (c.chosen < 0)
            EXPECT_EQ(item, nullptr) << c.name;
        else
            EXPECT_EQ(item, screen->GetItems()[static_cast<std::size_t>(c.chosen)].get()) << c.name;
    }
}

TEST_F(TouchScreenTest, APressedButtonIsChosenOnceOnReleaseAndNotWhenLeft) {
    auto screen = MakeScreen();
    const Color red = WidgetRgb(255, 0, 0);
    const Color green = WidgetRgb(0, 255, 0);
    // The first picture is the normal one, the second the highlighted one. At 40 x 20 the buttons
    // cover y 20 to 39 and y 60 to 79, so (30, 25) is in the first only.
    screen->AddBitmapButton(first.MakeLink(), Plain(red), Plain(green), Point(20, 20), SString());
    screen->AddBitmapButton(second.MakeLink(), Plain(red), Plain(green), Point(20, 60), SString());
    // The third item also keeps the two-item bands out of play, so a point outside all three
    // chooses nothing.
    screen->AddHotspot(third.MakeLink(), CRectangle(300, 200, 350, 250));
    screen->Invalidate();
    Pump();
    // The items are held by their base type; the cast holds because the first one added is a
    // picture button.
    auto* button = static_cast<BMPTouchScreenItem*>(screen->GetItems()[0].get());

    screen->MouseMove(At(screen.get(), 30, 25));
    EXPECT_EQ(button->GetState(), BMPTouchScreenItem::StateHighlighted);
    EXPECT_EQ(PixelOf(*screen, 30, 25), green);
    // Pressed: the highlight goes, the normal picture shows.
    screen->MouseButtonDown(At(screen.get(), 30, 25));
    EXPECT_TRUE(button->IsPressed());
    EXPECT_EQ(PixelOf(*screen, 30, 25), red);
    screen->MouseButtonUp(At(screen.get(), 30, 25));
    // The release over the same button calls its link once, and the highlight returns because the
    // pointer is still there.
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(button->GetState(), BMPTouchScreenItem::StateHighlighted);
    EXPECT_EQ(PixelOf(*screen, 30, 25), green);

    // Pressed, moved off every item and released there: nothing chosen, the button normal.
    screen->MouseButtonDown(At(screen.get(), 30, 25));
    // (200, 150) lies outside all three items, so the press is given up before the release.
    screen->MouseMove(At(screen.get(), 200, 150));
    EXPECT_EQ(button->GetState(), BMPTouchScreenItem::StateNormal);
    EXPECT_EQ(PixelOf(*screen, 30, 25), red);
    screen->MouseButtonUp(At(screen.get(), 200, 150));
    // The one call is that of the first click; the second press added none.
    EXPECT_EQ(first.calls + second.calls + third.calls, 1);
}

TEST_F(TouchScreenTest, TextButtonsAreBlueLightenedWithoutAPicture) {
    auto screen = MakeScreen();
    screen->AddTextButton(first.MakeLink(), SString("Play"), Point(100, 100));
    auto* button = static_cast<BMPTouchScreenItem*>(screen->GetItems()[0].get());
    EXPECT_EQ(button->bitmap.GetSize(), Size(190, 60));
    EXPECT_EQ(button->GetRect(), CRectangle(Point(100, 100), Size(190, 60)));
    // Both expected colours start from the same pure blue and are lightened in place, by 30 for
    // the normal and 50 for the highlighted button.
    Color normal = WidgetRgb(0, 0, 255);
    Color hover = WidgetRgb(0, 0, 255);
    normal.Lighten(30, 1);
    hover.Lighten(50, 1);
    screen->Invalidate();
    Pump();
    EXPECT_EQ(PixelOf(*screen, 102, 102), normal);
    // The button spans x 100 to 289 and y 100 to 159, so this point is inside it.
    screen->MouseMove(At(screen.get(), 150, 130));
    EXPECT_EQ(PixelOf(*screen, 102, 102), hover);
    // If the two colours were equal, the checks above could not tell a highlighted button from a
    // normal one.
    EXPECT_NE(normal, hover);
}

TEST_F(TouchScreenTest, Screenshot) {
    auto screen = MakeScreen();
    screen->SetBackground(Plain(WidgetRgb(30, 60, 90)));
    screen->AddTextButton(first.MakeLink(), SString("Play"), Point(20, 20));
    screen->AddTextButton(second.MakeLink(), SString("Study"), Point(20, 100));
    screen->AddHotspot(third.MakeLink(), CRectangle(300, 200, 350, 250));
    screen->Invalidate();
    Pump();
    // This point is on the second button, so the saved picture shows one button highlighted and
    // one normal.
    screen->MouseMove(At(screen.get(), 50, 120));
    // The picture of 40 x 20 sits in the middle; black around it.
    EXPECT_EQ(PixelOf(*screen, 215, 145), WidgetRgb(30, 60, 90));
    // In a screen of 400 x 300 the picture covers x 180 to 219 and y 140 to 159. The second button
    // reaches x 209 and hides part of it, which is why the check above reads x 215; this point is
    // far outside the picture.
    EXPECT_EQ(PixelOf(*screen, 390, 290), WidgetRgb(0, 0, 0));
    SaveScreenshot(*screen, "touch_screen.png");
}

} // namespace
