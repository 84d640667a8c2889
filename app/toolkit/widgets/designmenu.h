#pragma once
// DesignMenu: the popup menu of window designs (the colour and texture scheme of all
// windows); ChessDesignMenu adds the two board-design entries of windows with a chess board.
// The frame window handles the commands.
#include "app/toolkit/widgets/rzpopupmenu.h"

class DesignMenu : public RZPopupMenu {
public:
    // Commands of the design entries.
    static constexpr unsigned kVisualStyleDesign = 40450;
    static constexpr unsigned kDefaultDesign = 40006;
    static constexpr unsigned kElegantDesign = 40010;
    static constexpr unsigned kWoodDesign = 40008;
    static constexpr unsigned kMarbleDesign = 40009;
    static constexpr unsigned kDesignChoice = 40251;

    // The visual-style entry and a separator (only when the edition offers that design and
    // the desktop's visual styles are active), then the default, elegant, wood, marble and
    // choice entries.
    DesignMenu();
    ~DesignMenu() override;
};

class ChessDesignMenu : public DesignMenu {
public:
    // Commands of the board-design entries.
    static constexpr unsigned k2DBoard = 32919;
    static constexpr unsigned k3DBoard = 40386;

    // The design entries, a separator, "2D" and "3D".
    ChessDesignMenu();
    ~ChessDesignMenu() override;
};
