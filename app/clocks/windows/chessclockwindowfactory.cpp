/*
 * The clock type selects the window class, and the caller receives ownership of the finished
 * window with its background already applied.
 */
#include "app/clocks/windows/chessclockwindowfactory.h"

#include "app/clocks/windows/bmpchessclockwindow.h"
#include "app/clocks/windows/digitalchessclockwindow.h"
#include "app/clocks/windows/directxchessclockwindow.h"

namespace {

constexpr int kAnalogueClock = 1;
constexpr int kThreeDClock = 4;

} // namespace

std::unique_ptr<ChessClockWindow> CreateChessClockWindow(Window* parent, int clockType,
                                                         const Texture& background) {
    std::unique_ptr<ChessClockWindow> clock;
    if (clockType == kThreeDClock)
        clock = DirectXChessClockWindow::Create(parent, background, true);
    // The 3D clock was given its background on creation. A null result falls through to the
    // digital clock, since type 4 is not the analogue one.
    if (clock)
        return clock;
    if (clockType == kAnalogueClock)
        clock = std::make_unique<BMPChessClockWindow>(parent);
    else
        clock = std::make_unique<DigitalChessClockWindow>(parent);
    clock->SetBackground(background);
    return clock;
}
