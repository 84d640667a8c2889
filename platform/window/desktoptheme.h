#pragma once
// The desktop's own look as Qt's platform theme gives it: the palette and the user-interface
// font that the desktop's settings set (KDE's, or GTK's through Qt's GTK theme). The system
// colours and the program's interface faces follow it where the desktop sets one, and change
// when the desktop's change. Without a desktop theme (no desktop, a bare window manager, the
// offscreen platform of the tests) Qt offers only its own built-in palette and font, and the
// program keeps its own light colours and faces.
#include "platform/window/syscolor.h"

#include <optional>
#include <string>

namespace plat {

// The desktop's colour of the user-interface element (a GetSysColor index); empty when the
// desktop sets no palette of its own (or no application object exists yet).
std::optional<COLORREF> DesktopSysColor(int index);

// The family and point size of the desktop's user-interface font; an empty family when the
// desktop sets none.
struct DesktopFont {
    std::string family;
    double pointSize = 0;
};
DesktopFont DesktopInterfaceFont();

// Reads the desktop's palette and font again (as after the desktop changed them); the
// application object calls it itself when Qt tells it of a change, and then every window of
// the program hears WM_THEMECHANGED and paints again.
void RefreshDesktopTheme();

// Starts following the desktop's changes: made once with the application object.
void FollowDesktopTheme();

} // namespace plat
