#pragma once
// The one Qt application object of the process, which Qt's fonts, text layout and image
// I/O need. It is made on first demand and lives until the process ends.

namespace plat {

// Makes the application object once when none exists (with the platform Qt chooses, or the
// one in QT_QPA_PLATFORM; "offscreen" when no display is available), gives the C library back
// its point-decimal numbers and plain ASCII cases that Qt's locale set-up takes away, and
// registers the program's own fonts (RegisterProgramFonts); later calls do nothing.
void EnsureGuiApplication();

// Starts loading the libraries of Qt's X11 platform (its xcb library, the some thirty X
// libraries it brings, and the cursor library) on a thread of its own, when the application object
// is going to show on an X display, so that the work is done while the program's start goes on
// before EnsureGuiApplication; that waits for it. Does nothing on other platforms or when called
// again.
void PreloadScreenLibraries();

} // namespace plat
