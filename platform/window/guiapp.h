#pragma once
// The one Qt application object of the process, which Qt's fonts, text layout and image
// I/O need. It is made on first demand and lives until the process ends.

namespace plat {

// Makes the application object once when none exists (with the platform Qt chooses, or the
// one in QT_QPA_PLATFORM; "offscreen" when no display is available), gives the C library back
// its point-decimal numbers and plain ASCII cases that Qt's locale set-up takes away, and
// registers the program's own fonts (RegisterProgramFonts); later calls do nothing.
void EnsureGuiApplication();

} // namespace plat
