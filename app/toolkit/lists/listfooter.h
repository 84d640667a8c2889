#pragma once
// ListFooter: the one-line caption under a list, drawn through the chess fonts like the
// list's lines.
#include "app/looks/chessmen/figurinefonts.h"
#include "framework/base/sstring.h"
#include "framework/window/window.h"

class ListFooter : public Window {
public:
    // An empty footer in the system window colour.
    explicit ListFooter(Window* parent);

    // Makes the chess fonts from the font and selects the plain style.
    void SetFooterFont(const Font& font);
    // Shows the text.
    void SetFooterText(const SString& text);
    // Shows nothing but the background.
    void ClearFooterText() { SetFooterText(SString()); }
    const SString& GetFooterText() const { return text; }

    // The text at x = 2, centred vertically.
    void Paint(const CRectangle& area) override;

private:
    SString text;
    FigurineFonts fonts;
};
