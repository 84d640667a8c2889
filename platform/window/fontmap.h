#pragma once
// The one table that maps the face names the program asks for (Windows faces) to the free
// faces installed here (Liberation, DejaVu).
#include <string>

namespace plat {

// The installed family that stands for a face name, compared without regard to letter case;
// a name the table does not know is returned unchanged (fontconfig then picks its own match).
std::string MapFontFamily(const std::string& faceName);

// Whether the face is one of the interface faces the program's controls, menus and dialogs
// ask for ("MS Sans Serif", "Microsoft Sans Serif", "MS Shell Dlg", "MS Shell Dlg 2", "Segoe
// UI", "Tahoma", and the generic "Sans Serif" of the menu bar), compared without regard to
// letter case; content faces (Arial, the figurine faces) are not.
bool IsInterfaceFace(const std::string& faceName);

// Qt's own interface font size, against which the desktop's size scales the interface texts.
inline constexpr double kQtDefaultPointSize = 9.0;
// The pixel height of an interface text of the height where the desktop's interface font has
// the point size: scaled by it against Qt's own 9 points and rounded, at least 1; the height
// itself for a size of zero or less.
int InterfaceTextHeight(int pixelHeight, double desktopPointSize);

} // namespace plat
