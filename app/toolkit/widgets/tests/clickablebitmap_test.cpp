// The clickable bitmap: a release of the mouse button over it calls its link with the bitmap, a
// release outside it (the press moved away) does not; its picture is drawn with the
// transparent colour left out.
#include "app/toolkit/widgets/clickablebitmap.h"

#include "app/toolkit/widgets/tests/displaywidgetstest.h"

namespace {

// Remembers the window its link was called with.
class ClickedWith : public LinkHdl {
public:
    long OnCall(void* argument) {
        caller = argument;
        ++calls;
        return 0;
    }
    void* caller = nullptr;
    int calls = 0;
};

using ClickableBitmapTest = DisplayWidgetTest;

void Release(plat::HWND hwnd, int x, int y, bool pressedInside) {
    if (pressedInside)
        plat::SendMessage(hwnd, plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, plat::MAKELPARAM(5, 5));
    plat::SendMessage(hwnd, plat::WM_LBUTTONUP, 0, plat::MAKELPARAM(x, y));
}

} // namespace

TEST_F(ClickableBitmapTest, AReleaseOverItCallsTheLinkWithItselfAndOneOutsideDoesNot) {
    auto button = Place(std::make_unique<ClickableBitmap>(host.get(), 0), 10, 10, 40, 24);
    ClickedWith target;
    button->ChangeClickHdl(Link(&target, static_cast<Link::Function>(&ClickedWith::OnCall)));
    const struct {
        const char* where;
        int x;
        int y;
        int callsAfter;
    } cases[] = {{"inside", 20, 12, 1},
                 {"past the right edge", 40, 12, 1},
                 {"below", 20, 30, 1},
                 {"top left corner", 0, 0, 2},
                 {"bottom right corner", 39, 23, 3},
                 {"the row below the bottom edge", 20, 24, 3}};
    for (const auto& c : cases) {
        Release(button->GetHWND(), c.x, c.y, true);
        Pump();
        EXPECT_EQ(target.calls, c.callsAfter) << c.where;
    }
    EXPECT_EQ(target.caller, static_cast<void*>(button.get()));
}

TEST_F(ClickableBitmapTest, WithoutALinkAReleaseDoesNothing) {
    auto button = Place(std::make_unique<ClickableBitmap>(host.get(), 0), 10, 10, 40, 24);
    button->SetBitmap(Bitmap(5107u), Color(ColorMagenta), 0, 0);
    Pump();
    const Color speaker = PixelOf(*button, 3, 10);
    ClickedWith former;
    button->ChangeClickHdl(Link(&former, static_cast<Link::Function>(&ClickedWith::OnCall)));
    button->ChangeClickHdl(Link());
    Release(button->GetHWND(), 20, 12, true);
    Pump();
    EXPECT_EQ(former.calls, 0) << "the link taken away is not called";
    EXPECT_EQ(PixelOf(*button, 3, 10), speaker) << "the picture stays";
}

TEST_F(ClickableBitmapTest, ThePictureIsDrawnWithoutItsTransparentColour) {
    auto button = Place(std::make_unique<ClickableBitmap>(host.get(), 0), 10, 10, 20, 20);
    const Color before = PixelOf(*button, 0, 0);
    // The mute button's picture: a dark speaker on magenta.
    button->SetBitmap(Bitmap(5107u), Color(ColorMagenta), 0, 0);
    Pump();
    EXPECT_EQ(PixelOf(*button, 3, 10), WidgetRgb(40, 40, 40)) << "the speaker";
    EXPECT_EQ(PixelOf(*button, 0, 0), before) << "the magenta corner is left out";
    EXPECT_NE(PixelOf(*button, 0, 0), Color(ColorMagenta));
}
