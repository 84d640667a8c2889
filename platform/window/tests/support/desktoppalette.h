#pragma once
// Gives the application the palette a desktop's theme sets (as Qt's platform theme does when
// the desktop's settings change), for the tests of the desktop theme on Qt's offscreen
// platform, which has no theme of its own.
namespace desktoppalette {

// Sets the dark palette of KDE's Breeze Dark: windows (35, 38, 41), buttons (49, 54, 59), lists
// and edits (27, 30, 32), texts (239, 240, 241), highlight (61, 174, 233) with white text,
// disabled texts (161, 169, 177), tips (239, 240, 241) on (49, 54, 59).
void SetDarkDesktopPalette();
// Gives back Qt's own palette, as without a desktop theme.
void SetBuiltInPalette();
// Sets the interface font a desktop's theme gives (the family at the point size), as Qt does
// when the desktop's font setting changes.
void SetDesktopFont(const char* family, double pointSize);
// Gives back Qt's own font ("Sans Serif" at 9 points).
void SetBuiltInFont();

} // namespace desktoppalette
