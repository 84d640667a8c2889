#pragma once
// Holds Qt's listing of the system's fonts at its first font, for the tests of what happens
// while the listing runs. Qt reports each font the listing adds (category qt.text.font.db,
// switched on by QT_LOGGING_RULES="qt.text.font.db.debug=true" before the application object
// is made); the first such report from a thread other than the main one stops that thread
// until the test lets it go on.
#include <chrono>

namespace fontlistinghold {

// Takes over Qt's messages: the reports of added fonts hold the listing as above, every other
// message goes to stderr. Called on the main thread before the application object is made.
void HoldFontListingAtItsFirstFont();
// Waits until the listing is held at its first font, for at most the ceiling; whether it is.
bool WaitUntilFontListingIsHeld(std::chrono::milliseconds ceiling);
// Lets the held listing go on; a listing not held yet is then never held.
void LetFontListingGoOn();

} // namespace fontlistinghold
