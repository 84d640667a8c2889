#pragma once
// What the message queue needs of the real windows, shared by the platform's implementation
// files only (messagequeue.cpp, window.cpp).
#include "platform/window.h"

namespace plat {

// How long a wait of the message loop lasts at most while real windows exist, so that the
// screen's events are taken in.
constexpr int PumpSliceMs = 10;

// Makes WM_PAINT for the first window of the thread (or the filter window) that needs
// painting; false when none does.
bool TakePaintMessage(DWORD threadId, HWND filter, MSG* msg);
// Sends WM_DESTROY, destroys the children and frees what the window holds; the caller then
// removes it from the queue's registry.
void DestroyRealWindowParts(HWND hwnd);
// Takes in the screen's pending events on the thread of the application object.
void PumpPlatformEvents();
// Whether any real window exists.
bool HasRealWindows();

} // namespace plat
