#pragma once
// What the main window shares with automatic play: whether the program was asked to close
// (automatic play stops when it sees that) and how many automatic-play loops run (the main
// window refuses to close while one does). User-interface thread only.

// Whether closing the program was requested.
bool IsClosingRequested();
void SetClosingRequested(bool requested);
// The number of running automatic-play loops; a loop counts itself in and out.
int GetAutoPlayLoopCount();
void EnterAutoPlayLoop();
void LeaveAutoPlayLoop();
