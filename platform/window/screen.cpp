/*
 * Answers Win32-style questions about the primary screen from Qt, or from two override rectangles
 * held here. The three queries all go through PrimaryScreen, which picks the source and gives
 * nullopt when there is none; each then turns that into its own failure value, 0 or false.
 */
#include "platform/window/screen.h"

#include <QGuiApplication>
#include <QScreen>

#include <optional>

namespace plat {

namespace {

std::optional<RECT> screenOverride;
std::optional<RECT> workAreaOverride;

RECT FromQRect(const QRect& rect) {
    RECT result;
    result.left = rect.left();
    result.top = rect.top();
    // The right and bottom edges are exclusive, unlike QRect::right(), which is one less: left 0
    // and width 1920 give 1920, so right minus left is the width.
    result.right = rect.left() + rect.width();
    result.bottom = rect.top() + rect.height();
    return result;
}

std::optional<RECT> PrimaryScreen(bool workArea) {
    if (workArea && workAreaOverride)
        return workAreaOverride;
    // With only the screen overridden, the work area is that whole screen, never the real
    // desktop's.
    if (screenOverride)
        return screenOverride;
    if (!QGuiApplication::instance())
        return std::nullopt;
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return std::nullopt;
    return FromQRect(workArea ? screen->availableGeometry() : screen->geometry());
}

} // namespace

int GetSystemMetrics(int index) {
    const std::optional<RECT> screen = PrimaryScreen(false);
    if (!screen)
        return 0;
    if (index == SM_CXSCREEN)
        return screen->right - screen->left;
    if (index == SM_CYSCREEN)
        return screen->bottom - screen->top;
    return 0;
}

BOOL SystemParametersInfo(UINT action, UINT, void* value, UINT) {
    if (action != SPI_GETWORKAREA || value == nullptr)
        return 0;
    const std::optional<RECT> area = PrimaryScreen(true);
    if (!area)
        return 0;
    *static_cast<RECT*>(value) = *area;
    return 1;
}

bool MeasurePrimaryScreen(ScreenRect& screen, ScreenRect& workArea) {
    const std::optional<RECT> whole = PrimaryScreen(false);
    const std::optional<RECT> area = PrimaryScreen(true);
    // Both outputs stay untouched unless both rectangles are known.
    if (!whole || !area)
        return false;
    screen = ScreenRect{whole->left, whole->top, whole->right, whole->bottom};
    workArea = ScreenRect{area->left, area->top, area->right, area->bottom};
    return true;
}

void SetScreenOverride(const RECT* screen, const RECT* workArea) {
    // The rectangles are copied, so the caller's need not outlive the call.
    screenOverride = screen ? std::optional<RECT>(*screen) : std::nullopt;
    workAreaOverride = workArea ? std::optional<RECT>(*workArea) : std::nullopt;
}

} // namespace plat
