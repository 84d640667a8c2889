/*
 * Makes a button's font from a face and a point size, then hands it to the control once the window
 * exists.
 */
#include "app/dialogs/entry/cfontbutton.h"

#include "platform/system/messagequeue.h"

#include <cstring>

namespace {

// Pixels of a point size on a screen of 96 dots per inch, rounded.
int PointsToPixels(int points) {
    // Adding half the divisor rounds to nearest: 11 points give (1056 + 36) / 72 = 15 pixels.
    return (points * 96 + 36) / 72;
}

} // namespace

bool CFontButton::CreatePointFont(const char* face, int points) {
    if (face == nullptr || *face == '\0')
        return false;
    plat::LOGFONT description;
    // A negative height asks for the character height; a positive one would include the internal
    // leading.
    description.lfHeight = -PointsToPixels(points);
    description.lfWeight = plat::FW_NORMAL;
    description.lfCharSet = plat::DEFAULT_CHARSET;
    std::strncpy(description.lfFaceName, face, sizeof description.lfFaceName - 1);
    return font.CreateFontIndirect(&description);
}

bool CFontButton::Attach(plat::HWND control) {
    m_hWnd = control;
    if (control == nullptr)
        return false;
    // The font has to be created before this call; otherwise the control keeps the one it has.
    if (font.GetSafeHandle() != nullptr)
        plat::SendMessage(control, plat::WM_SETFONT,
                          reinterpret_cast<plat::WPARAM>(font.GetSafeHandle()), 1);
    return true;
}
