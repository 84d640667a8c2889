#pragma once
// LogoWindow: a small pane that shows one picture (an engine's or a program's logo) centred on
// white. The owner may cap the picture's size; a larger picture is shrunk to fit, keeping its
// proportions.
#include "framework/draw/bitmap.h"
#include "framework/draw/geometry.h"
#include "framework/window/window.h"

#include <cstdint>

class LogoWindow : public Window {
public:
    // A child of the parent with a white background and no logo yet.
    explicit LogoWindow(Window* parent);

    // Takes the picture, shrunk into maxWidth x maxHeight when both limits are set and the
    // picture exceeds one of them; otherwise unchanged.
    void SetLogo(const Bitmap& bitmap);
    // The logo's size with two pixels around it; the default size while there is no logo.
    Size GetPreferredSize(const Size& defaultSize) const;
    // The logo as it is drawn.
    const Bitmap& GetLogo() const { return logo; }

    void Paint(const CRectangle& area) override;

    // The largest logo size; a limit applies only when both values are non-zero.
    std::int32_t maxWidth = 0;
    std::int32_t maxHeight = 0;

private:
    Bitmap logo;
};
