#pragma once
// CPromotionDialog: the piece a pawn on the last rank becomes. One picture button per piece
// the variant allows; the king is offered only where the allowed-kinds mask has it (giveaway
// chess), otherwise its button is hidden and the dialog narrower.
#include "app/dialogs/rzdialog.h"
#include "platform/controls/buttoncontrol.h"

#include <array>

class PieceBMPSet;

class CPromotionDialog : public RZDialog {
public:
    // Control numbers of the description.
    static constexpr int kQueen = 1322;
    static constexpr int kKnight = 1323;
    static constexpr int kRook = 1324;
    static constexpr int kBishop = 1325;
    static constexpr int kKing = 1326;
    // The allowed-kinds masks of classical and giveaway chess: bit (1 << kind).
    static constexpr int kClassicalKinds = 0x3C;
    static constexpr int kGiveawayKinds = 0x3E;

    // The dialog over the parent for pieces of the colour (0 white, 1 black) and the kinds of
    // the mask.
    CPromotionDialog(plat::CWnd* parent, int colour, int allowedKinds);
    // Releases the piece set.
    ~CPromotionDialog() override;

    // Title, piece pictures, the king's button hidden (and the dialog narrowed) when the mask
    // lacks it, buttons of kinds the mask lacks disabled.
    plat::BOOL OnInitDialog() override;
    // Each piece button ends the dialog with its end code.
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    // Draws the picture buttons and paints the dialog and its controls on white.
    plat::LRESULT WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;
    plat::HBRUSH OnCtlColor(plat::HDC dc, plat::HWND control, plat::UINT kind) override;

    // The piece kind (1-5) of an end code; 0 for any other code.
    static int KindOfEndCode(plat::LONG_PTR code);

private:
    int colour;
    int allowedKinds;
    PieceBMPSet* pieces = nullptr;
    plat::HBRUSH whiteBrush = nullptr;
    std::array<plat::CBitmapButton, 5> buttons;
};

// Asks for the piece of a promotion; true with the kind (1-5) in the cell when a piece was
// chosen, false (cell unchanged) for Escape or closing.
bool RunPromotionDialog(int* kind, int colour, int allowedKinds);
