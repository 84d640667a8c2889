#pragma once
// Drives the screen's view of a top-level window as the window system does, for tests on Qt's
// offscreen platform: reads what the screen shows, moves and sizes the view from outside (as
// a window manager or a user's drag does) and reports keys to it. A view is found by its
// window's title, which a test keeps unique among the shown windows.
#include "platform/window/gdiobject.h"
#include "platform/window/window.h"

#include <optional>

namespace screenview {

// Modifier keys held before a reported key goes down.
constexpr unsigned HeldShift = 1;
constexpr unsigned HeldCtrl = 2;
constexpr unsigned HeldAlt = 4;

// Paints the first picture of the views shown that the screen does not show yet, as the
// interface thread does before it waits for the window system.
void PaintShownViewsAhead();
// Whether the window has a view that the screen currently shows.
bool IsExposed(plat::HWND hwnd);
// The colour the screen shows at a point of the window's client area; none without a shown
// view or outside it.
std::optional<plat::COLORREF> ShownPixel(plat::HWND hwnd, int x, int y);
// The view's place on the screen (the client area); empty without a view.
plat::RECT ViewRect(plat::HWND hwnd);
// Gives the view a new place on the screen from outside; false without a view.
bool PlaceFromOutside(plat::HWND hwnd, const plat::RECT& client);
// Whether the view bypasses the window manager (no decoration, no placement, no activation).
bool BypassesWindowManager(plat::HWND hwnd);
// Whether the view has the dialog's window type and its title bar asks only for closing (no
// minimize or maximize button).
bool ShowsAsDialogWithOnlyClose(plat::HWND hwnd);
// Whether the view tells the window manager that its size is fixed: its least and greatest
// sizes are the size it has.
bool HasFixedSize(plat::HWND hwnd);
// Reports a key (a virtual key: a letter, a digit, F1 to F12, Shift, Ctrl or Alt) pressed or
// released, with the modifiers held before it and the text it types; false without a view or
// for another key.
bool ReportKey(plat::HWND hwnd, bool press, int virtualKey, unsigned held, const char* text);
// Reports a click of the left button (pressed and released) at a point of the window's client
// area, with the modifiers held (as ReportKey); false without a view.
bool ReportClick(plat::HWND hwnd, int x, int y, unsigned held = 0);
// Reports a turn of the mouse wheel or a touchpad's scroll at a point of the window's client
// area: the angle turned up or down (positive away from the user) and sideways, in eighths
// of a degree (120 a notch); false without a view.
bool ReportWheel(plat::HWND hwnd, int x, int y, int vertical, int sideways = 0);
// The key of '/' and '?' (the OEM key code), which has no virtual-key message of its own.
constexpr int kSlashKey = 0xBF;

} // namespace screenview
