#pragma once
// CUrlButton: an owner-drawn button that looks like a link: its text in blue, underlined.
// The dialog that holds it handles the click.
#include "platform/controls/buttoncontrol.h"
#include "platform/window/window.h"

class CUrlButton : public plat::CButton {
public:
    // The colour of the link text and its underline (blue).
    static constexpr plat::COLORREF kLinkColour = 0xFF0000u;

    // Draws the window text in blue, centred vertically on one line, and a blue line 3 pixels
    // below the text's extent.
    virtual void DrawItem(const plat::DRAWITEMSTRUCT& item);
};
