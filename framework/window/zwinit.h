#pragma once
// Library start and end: ZWInit creates the library globals and the message router, ZWExit
// frees them, SetZWMainFrame completes the globals once the main frame exists. All of it runs
// on the user-interface thread.

class CFrameWnd;

// Creates the library globals and the message router; a second call does nothing.
void ZWInit();
// Frees the globals and the router; windows that still exist are then answered without
// processing. Nothing happens before ZWInit.
void ZWExit();
// Stores the main frame (clipboard owner) and the module image lists load their bitmaps from,
// then makes the brush pattern bitmaps.
void SetZWMainFrame(CFrameWnd* frame, const void* instance);
