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
// Whether the desktop sets a palette of its own (false before the application object exists).
bool DesktopSetsPalette();

// The family and point size of the desktop's user-interface font; an empty family when the
// desktop sets none.
struct DesktopFont {
    std::string family;
    double pointSize = 0;
};
DesktopFont DesktopInterfaceFont();
// How much larger the desktop's interface font is than Qt's own 9 points (its size over 9; 1
// without a desktop font): the interface texts grow by it, and the places sized for them in
// pixels with them.
double InterfaceTextScale();

// Told of a change of the desktop's look before the windows hear of it: a layer that keeps
// colours or fonts it read from the desktop's reads them again.
class DesktopThemeListener {
public:
    virtual ~DesktopThemeListener() = default;
    virtual void DesktopThemeChanged() = 0;
};
// Adds a listener (borrowed: it stays until removed) or removes it; adding one twice keeps one.
void AddDesktopThemeListener(DesktopThemeListener* listener);
void RemoveDesktopThemeListener(DesktopThemeListener* listener);

// Reads the desktop's palette and font again (as after the desktop changed them); the
// application object calls it itself when Qt tells it of a change. The listeners hear it
// first, then every window of the program hears WM_THEMECHANGED and paints again.
void RefreshDesktopTheme();

// Starts following the desktop's changes: made once with the application object.
void FollowDesktopTheme();

} // namespace plat
