#pragma once
// The one Qt application object of the process, which Qt's fonts, text layout and image
// I/O need. It is made on first demand and lives until the process ends.

namespace plat {

// Makes the application object once when none exists (with the platform Qt chooses, or the
// one in QT_QPA_PLATFORM; "offscreen" when no display is available), gives the C library back
// its point-decimal numbers and plain ASCII cases that Qt's locale set-up takes away, and
// registers the program's own fonts (RegisterProgramFonts); later calls do nothing.
void EnsureGuiApplication();

// Starts, once and ahead of the application object, the work its making waits for: the
// reading of the font configuration and the loading of the X11 platform's libraries, each on a
// thread of its own. A program calls it first thing, before the threads of its own start-up
// work, so that both are done by the time EnsureGuiApplication needs them; EnsureGuiApplication
// starts them itself when nobody did. It takes the C library's locale from the environment, as Qt's
// start would. The calling thread becomes Qt's main thread, so that the program's helpers may use
// Qt (to decode a picture) before the application object exists.
void PrepareGuiApplication();

// Deletes the application object, when one exists, once the process's windows are gone: Qt then
// shuts down what runs beside it, the web browser engine's threads among them, which would
// otherwise still run while the process's exit destroys the libraries' globals. For the end of
// a process; nothing makes the object again.
void EndGuiApplication();

} // namespace plat
