#pragma once
// The screen's size and its work area (the screen without the desktop's panels), from the
// primary screen of the window system. Tests fix both to known values.
#include "platform/system/messagequeue.h"
#include "platform/system/sysinfo.h"
#include "platform/window/gdiobject.h"

namespace plat {

// GetSystemMetrics indexes.
constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
// SystemParametersInfo actions.
constexpr UINT SPI_GETWORKAREA = 0x0030;

// The width (SM_CXSCREEN) or height (SM_CYSCREEN) of the primary screen in pixels; 0 for
// other indexes or without a screen.
int GetSystemMetrics(int index);
// SPI_GETWORKAREA writes the work area into the RECT at `value`; false for other actions (the
// menu settings of menu.h included), a null pointer or without a screen.
BOOL SystemParametersInfo(UINT action, UINT param, void* value, UINT winIni);
// Fixes the screen and the work area that the two calls above answer (tests); null pointers
// go back to the window system's values.
void SetScreenOverride(const RECT* screen, const RECT* workArea);
// The same two as the system layer's screen measure (SetScreenMeasure): false without a
// screen.
bool MeasurePrimaryScreen(ScreenRect& screen, ScreenRect& workArea);

} // namespace plat
