#pragma once
// DesktopPanel: a panel of the test's own along the screen's bottom edge, as a laptop's desktop
// has its task bar there: a dock window that reserves its rows (_NET_WM_STRUT_PARTIAL), so that
// the window manager leaves them out of the work area it announces and the programs place their
// windows above it. It stands while the object lives.
#include "desktop/harness/screenimage.h"

#include <chrono>
#include <memory>

namespace desktop {

class DesktopPanel {
public:
    // Maps the panel, the height's rows at the bottom of a screen of the width and height, and
    // waits until the window manager's work area (_NET_WORKAREA) leaves them out; Ready() tells
    // whether it did within the wait.
    DesktopPanel(int screenWidth, int screenHeight, int height, std::chrono::milliseconds wait);
    ~DesktopPanel();
    DesktopPanel(const DesktopPanel&) = delete;
    DesktopPanel& operator=(const DesktopPanel&) = delete;

    bool Ready() const { return ready_; }
    // The work area the window manager announced: the screen above the panel once Ready().
    const Rect& WorkArea() const { return workArea_; }

private:
    struct Connection;
    std::unique_ptr<Connection> connection_;
    bool ready_ = false;
    Rect workArea_;
};

} // namespace desktop
