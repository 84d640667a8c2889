#pragma once
// The words a user reads on the screen, read from a picture by optical character recognition
// (Tesseract, from packages.txt): the texts of menus, labels, buttons, lists and chat lines of
// the windows the online paths walk, so that a path can check what a text says and not only
// that something is drawn.
#include "desktop/harness/screenimage.h"

#include <string>
#include <vector>

namespace desktoptest {

// The text the area of the picture shows, line by line (each line's words separated by one
// blank); empty when the area shows no text or the reader could not run. The area is enlarged
// and read in grey, light text on a dark ground turned dark on light.
std::string ReadScreenText(const desktop::ScreenImage& image, const desktop::Rect& area);
// The same, one entry a line, blank lines left out.
std::vector<std::string> ReadScreenLines(const desktop::ScreenImage& image,
                                         const desktop::Rect& area);
// The lines of the lobby's chat inside its pane: the chat list's dark ground, without the
// scroll bar at its right.
desktop::Rect ChatLines(const desktop::ScreenImage& image, const desktop::Rect& chatPane);
// Whether the text holds the words, compared without regard to case and with runs of blanks
// as one.
bool HoldsWords(const std::string& text, const std::string& words);

} // namespace desktoptest
