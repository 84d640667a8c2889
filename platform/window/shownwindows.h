#pragma once
// Putting the windows just shown on the screen before a long work on the interface thread: a
// window the window system has not mapped yet shows nothing until the thread takes in the
// system's events again, so a message shown before a long build would stand empty until the
// build ends.
#include <chrono>

namespace plat {

// Paints what waits for painting, then takes in the window system's events (user input stays
// queued) until every shown top-level window the screen does not show yet (minimised ones left
// out) is shown, or the ceiling has passed; each is then drawn on the screen at once, and the
// window system has taken the pictures when the call returns. Whether every such window was
// shown within the ceiling.
bool PutShownWindowsOnScreen(std::chrono::milliseconds ceiling);

} // namespace plat
