#pragma once
// The shell's answers to the dialogs (see app/core/window/dialoghost.h): the host asks the
// frame-window manager and the application object that exist at the time of each call.

// Installs the shell's host; the application object and the frame-window manager call it
// when they become the program's own.
void InstallShellDialogHost();
// Takes the shell's host away once neither the application object nor the frame-window
// manager exists; their destructors call it.
void ReleaseShellDialogHost();
