#pragma once
// ProgressWin: the program's own owner-drawn progress bar. A small child window that shows a
// value against a maximum as a bar running from red to green, with an optional centred text,
// inside a 3D frame. A negative maximum makes it a busy bar (red for -1, yellow below).
#include "framework/base/link.h"
#include "framework/base/sstring.h"
#include "framework/draw/texture.h"
#include "framework/window/window.h"

#include <cstdint>
#include <memory>

class WindowFrame3D;

class ProgressWin : public Window {
public:
    // A borderless child window of the parent with value 0 of maximum 1, a 1-pixel frame and a
    // light grey rest texture.
    explicit ProgressWin(Window* parent);
    // Deletes the frame.
    ~ProgressWin() override;

    // The texture becomes the rest of the bar and the window's background.
    void ChangeBackgroundTexture(const Texture& texture) override;
    // Calls the click link with no argument when the bar is clickable.
    void MouseButtonDown(const MouseEvent& event) override;
    // Paints the whole bar whatever the area; owners call it directly after a change.
    void Paint(const CRectangle& area) override;

    // The owner's fields: value and maximum (above 0 a bar, 0 nothing, -1 a red busy bar,
    // below -1 a yellow one), the frame width and the frame (declared after the width, which
    // the constructor gives it), the texture of the part not yet reached, the centred text,
    // the click link and whether clicks call it.
    std::int32_t value = 0;
    std::int32_t maximum = 1;
    std::int32_t borderWidth = 1;
    std::unique_ptr<WindowFrame3D> frame;
    Texture restTexture;
    SString text;
    Link clickLink;
    bool clickable = true;

private:
    // Fills the rectangle with a vertical gradient 20 lighter to 20 darker than the colour.
    void FillBar(const CRectangle& rect, const Color& color);
    // Writes the text centred in the window when there is one.
    void DrawCentredText();
};
