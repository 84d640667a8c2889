#pragma once
// ListFooter: the one-line caption under a list, drawn through the chess fonts like the
// list's lines. A screen reader reads it as a label of the text it shows.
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
    // A label named by the text shown, its figurines read as the letters of the pieces
    // ("n=34    1.e4 e5 2.Nf3").
    bool DescribeAccessible(plat::AccessibleQuery& query) override;

private:
    SString text;
    FigurineFonts fonts;
};
