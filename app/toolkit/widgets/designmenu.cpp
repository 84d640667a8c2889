/*
 * Fills the design menus while they are constructed, from a table of commands and catalog texts.
 * The chess variant relies on the base constructor having run, so its board entries follow the
 * designs.
 */
#include "app/toolkit/widgets/designmenu.h"

#include "app/core/texts/messagecatalog.h"
#include "app/settings/layoutparams.h"
#include "framework/window/visualstylist.h"

namespace {

// Catalog texts of the design entries.
constexpr int kVisualStyleDesignText = 3062;

// The design entries after the visual-style one: command and catalog text.
struct DesignMenuEntry {
    unsigned command;
    int text;
};
// The order of this table is the order in the menu.
constexpr DesignMenuEntry kDesignMenuEntries[] = {
    {DesignMenu::kDefaultDesign, 1197}, {DesignMenu::kElegantDesign, 1205},
    {DesignMenu::kWoodDesign, 1203},    {DesignMenu::kMarbleDesign, 1201},
    {DesignMenu::kDesignChoice, 1199},
};

} // namespace

DesignMenu::DesignMenu() {
    // Checked once, at construction: a later change of the desktop's theme does not alter a menu
    // already made.
    if (LayoutParams::GetEditionValues().allowsVisualStyles && UXThemeLib().IsThemeActive()) {
        AppendItem(kVisualStyleDesign, GetUiMessageText(kVisualStyleDesignText));
        AddSeparator();
    }
    for (const DesignMenuEntry& entry : kDesignMenuEntries)
        AppendItem(entry.command, GetUiMessageText(entry.text));
}

DesignMenu::~DesignMenu() = default;

ChessDesignMenu::ChessDesignMenu() {
    AddSeparator();
    AppendItem(k2DBoard, SString("2D"));
    AppendItem(k3DBoard, SString("3D"));
}

ChessDesignMenu::~ChessDesignMenu() = default;
