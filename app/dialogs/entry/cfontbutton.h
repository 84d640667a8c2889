#pragma once
// CFontButton: a push button that owns one font. Its owner creates the font; when the button is
// attached to its control it sends the font to it (redrawn at once), and the font goes with the
// button.
#include "platform/controls/buttoncontrol.h"
#include "platform/window/font.h"

class CFontButton : public plat::CButton {
public:
    CFontButton() = default;
    CFontButton(const CFontButton&) = delete;
    CFontButton& operator=(const CFontButton&) = delete;

    // The font, for its owner to create.
    plat::CFont& GetOwnFont() { return font; }
    // Makes the font of the face at the point size (at 96 dots per inch); false without a face.
    bool CreatePointFont(const char* face, int points);
    // Takes the control and gives it the font; false without a control.
    bool Attach(plat::HWND control);

private:
    plat::CFont font;
};
