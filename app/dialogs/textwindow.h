#pragma once
// A framework window that paints its own window text with a figurine font table made for it,
// so that piece symbols in the text show as they will in the panes.
#include "app/looks/chessmen/figurinefonts.h"
#include "framework/window/window.h"

class TextWindow : public Window {
public:
    // A child of the parent window, with a border.
    explicit TextWindow(Window* parent);

    // The window text at (10, 10) in the table's current font.
    void Paint(const CRectangle& area) override;
    // The figurine font table the text is painted with.
    FigurineFonts& GetFigurineFonts() { return figurines; }

private:
    FigurineFonts figurines;
};
