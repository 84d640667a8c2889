#pragma once
// CSymbolPalette: a compact modeless tool window next to a game window. It has a button for
// each annotation symbol (move and position assessments, other commentary signs) plus buttons
// to clear symbols, edit the comments around the move and navigate or edit variations. Each
// click is applied to the game immediately via the game window's kernel, and keyboard focus
// stays with the game window.
//
// SymbolGlyphText gives the text that stands for an annotation symbol code (0-164) in the
// symbol font (the notation's figurine face): plain signs such as "!?" or "+-", or single
// bytes above 127 that the font draws as chess signs.
#include "app/dialogs/rzdialog.h"
#include "framework/base/sstring.h"
#include "platform/controls/tooltipcontrol.h"
#include "platform/window/font.h"

class MiniGameKernel;

// The glyph text of a symbol code 0-164; empty for codes without a glyph or outside 0-164.
SString SymbolGlyphText(int code);

class CSymbolPalette : public RZModelessDialog {
public:
    // Control numbers of the buttons that are not symbols.
    static constexpr int kClear = 1728;
    static constexpr int kBack = 1729;
    static constexpr int kPromote = 1730;
    static constexpr int kDelete = 1731;
    static constexpr int kLeave = 1732;
    static constexpr int kTextAfter = 1894;
    static constexpr int kTextBefore = 1886;

    // The palette of the game window's kernel (not owned) over the game window.
    CSymbolPalette(plat::CWnd* gameWindow, MiniGameKernel& kernel);

    // The symbol font on its buttons, the glyph captions, the other captions, the tooltips of
    // its buttons and the title.
    plat::BOOL OnInitDialog() override;
    // Answers the tooltip's question for the text of a button's tip.
    plat::BOOL OnNotify(plat::WPARAM wParam, plat::LPARAM lParam, plat::LRESULT* result) override;
    // A symbol button sets its code in its family; the others call the kernel. The game
    // window takes the focus back afterwards.
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;

    // The tooltip of a control: its catalog text, "Annotation" for any other control; empty
    // for control 0.
    static SString ToolTipText(int id);

private:
    void AddToolTips();
    static plat::LRESULT RelayToTip(plat::HWND button, plat::UINT message, plat::WPARAM wParam,
                                    plat::LPARAM lParam);

    MiniGameKernel& kernel;
    plat::CFont symbolFont;
    plat::CToolTipCtrl tips;
};

// Creates and shows the palette for the game window's kernel, its bottom-right corner on the
// current frame's (or the work area's), and gives the focus back to the game window; the
// palette's window, null when it could not be made.
plat::HWND OpenSymbolPalette(plat::CWnd* gameWindow, MiniGameKernel& kernel);
