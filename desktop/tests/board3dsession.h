#pragma once
// What the 3D board's paths share: a game of the test data opened with File > Open in the play
// frame and its board shown in 3-D with View > Board DirectX.
#include "desktop/tests/desktoptest.h"

namespace desktoptest {
namespace board3dsession {

// The device window's background and the light squares of the board it shows first.
constexpr desktop::Rgb kBackground{0x20, 0x30, 0x40};
constexpr desktop::Rgb kLightSquare{0xE8, 0xD8, 0xB0};

// How many of the area's points differ between the two pictures, every fourth point each way.
int ChangedPoints(const ScreenImage& a, const ScreenImage& b, const Rect& area);

class Board3DSessionTest : public DesktopTest {
protected:
    // Opens the Fischer - Kampars game with File > Open and shows its board in 3-D: the device
    // window's area, empty when it did not show.
    Rect OpenGameIn3D(WindowId& portal, WindowId& frame);
};

} // namespace board3dsession
} // namespace desktoptest
