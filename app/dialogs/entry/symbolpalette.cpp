#include "app/dialogs/entry/symbolpalette.h"

#include "app/chess/evalvalue.h"
#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/entry/dialogcommand.h"
#include "app/dialogs/entry/entryfonts.h"
#include "app/dialogs/entry/minigamekernel.h"
#include "app/dialogs/entry/resourcehandleswitch.h"
#include "app/game/pieces/figurinefonts.h"
#include "app/shell/rzframewinmgr.h"
#include "platform/window/screen.h"

#include <array>
#include <string>

namespace {

enum class Family { Move, Evaluation, Further };

// One symbol button: its control, family, code, whether its caption is the glyph, whether it
// shows the symbol font, and its tooltip text.
struct SymbolButton {
    int id;
    Family family;
    int code;
    bool glyphCaption;
    bool symbolFont;
    int tooltip;
};

constexpr std::array<SymbolButton, 29> kSymbolButtons = {{
    {1860, Family::Move, 1, false, false, 1165},
    {1861, Family::Move, 2, false, false, 1164},
    {1864, Family::Move, 3, false, false, 1168},
    {1865, Family::Move, 4, false, false, 1167},
    {1862, Family::Move, 5, false, false, 1166},
    {1863, Family::Move, 6, false, false, 1178},
    {1867, Family::Move, 8, true, true, 25},
    {1866, Family::Move, 22, true, true, 904},
    {1871, Family::Evaluation, 11, false, true, 1173},
    {1872, Family::Evaluation, 13, true, true, 28},
    {1870, Family::Evaluation, 14, true, true, 1176},
    {1873, Family::Evaluation, 15, true, true, 1171},
    {1869, Family::Evaluation, 16, true, true, 1175},
    {1874, Family::Evaluation, 17, true, true, 1170},
    {1868, Family::Evaluation, 18, true, true, 1177},
    {1877, Family::Evaluation, 19, true, true, 1172},
    {1882, Family::Evaluation, 32, true, true, 24},
    {1880, Family::Evaluation, 36, true, true, 29},
    {1881, Family::Evaluation, 40, true, true, 23},
    {1878, Family::Evaluation, 44, true, true, 27},
    {1879, Family::Evaluation, 132, true, true, 26},
    {1883, Family::Evaluation, 138, true, true, 903},
    {1884, Family::Evaluation, 146, false, true, 316},
    {1891, Family::Further, 140, true, true, 426},
    {1892, Family::Further, 141, true, true, 1169},
    {1888, Family::Further, 142, true, true, 425},
    {1889, Family::Further, 143, true, true, 422},
    {1890, Family::Further, 144, true, true, 423},
    {1887, Family::Further, 145, false, false, 1174},
}};

// The other controls: id, caption and tooltip (0: none; -1: "Annotation").
struct OtherControl {
    int id;
    int caption;
    int tooltip;
};
constexpr std::array<OtherControl, 9> kOtherControls = {{
    {CSymbolPalette::kClear, 3125, 915},
    {CSymbolPalette::kBack, 383, 1133},
    {CSymbolPalette::kPromote, 1161, 509},
    {CSymbolPalette::kDelete, 53, 1139},
    {CSymbolPalette::kLeave, 1140, -1},
    {CSymbolPalette::kTextAfter, 1163, 482},
    {CSymbolPalette::kTextBefore, 1162, 483},
    {1885, 1160, 0},
    {1893, 506, 0},
}};

constexpr int kPaletteTitle = 1159;
// The symbol font's size in tenths of a point.
constexpr int kSymbolFontTenths = 90;
constexpr const char* kAnnotationTip = "Annotation";

} // namespace

SString SymbolGlyphText(int code) {
    return GetAnnotationSymbolText(code);
}

SString CSymbolPalette::ToolTipText(int id) {
    if (id == 0)
        return SString();
    for (const SymbolButton& button : kSymbolButtons)
        if (button.id == id)
            return GetUiMessageText(button.tooltip);
    for (const OtherControl& control : kOtherControls)
        if (control.id == id && control.tooltip > 0)
            return GetUiMessageText(control.tooltip);
    return SString(kAnnotationTip);
}

CSymbolPalette::CSymbolPalette(plat::CWnd* gameWindow, MiniGameKernel& kernel)
    : RZModelessDialog(1606, gameWindow), kernel(kernel) {}

plat::BOOL CSymbolPalette::OnInitDialog() {
    RZModelessDialog::OnInitDialog();
    MakePointFont(symbolFont, GetFigurineFace(), kSymbolFontTenths);
    for (const SymbolButton& button : kSymbolButtons) {
        const plat::HWND window = GetDlgItem(button.id);
        if (button.symbolFont)
            plat::SendMessage(window, plat::WM_SETFONT,
                              reinterpret_cast<plat::WPARAM>(symbolFont.GetSafeHandle()), 1);
        if (button.glyphCaption)
            plat::SetWindowText(window, SymbolGlyphText(button.code).GetStr());
    }
    for (const OtherControl& control : kOtherControls)
        SetDlgItemText(control.id, GetUiMessageText(control.caption).GetStr());
    plat::SetWindowText(m_hWnd, GetUiMessageText(kPaletteTitle, true).GetStr());
    return 1;
}

plat::BOOL CSymbolPalette::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    if (CommandCode(wParam) != plat::BN_CLICKED)
        return RZModelessDialog::OnCommand(wParam, lParam);
    const int id = CommandId(wParam);
    bool handled = true;
    switch (id) {
    case kClear:
        kernel.SetMoveSymbol(0);
        kernel.SetEvalSymbol(0);
        kernel.SetExtraSymbol(0);
        break;
    case kBack:
        kernel.StepBack();
        break;
    case kPromote:
        kernel.PromoteVariation();
        break;
    case kDelete:
        kernel.DeleteVariation();
        break;
    case kLeave:
        kernel.LeaveVariationAndForward();
        break;
    case kTextAfter:
        kernel.EditAnnotationText(2);
        break;
    case kTextBefore:
        kernel.EditAnnotationText(130);
        break;
    default:
        handled = false;
        for (const SymbolButton& button : kSymbolButtons)
            if (button.id == id) {
                handled = true;
                if (button.family == Family::Move)
                    kernel.SetMoveSymbol(button.code);
                else if (button.family == Family::Evaluation)
                    kernel.SetEvalSymbol(button.code);
                else
                    kernel.SetExtraSymbol(button.code);
            }
        break;
    }
    if (!handled)
        return RZModelessDialog::OnCommand(wParam, lParam);
    kernel.FocusGameWindow();
    return 1;
}

plat::HWND OpenSymbolPalette(plat::CWnd* gameWindow, MiniGameKernel& kernel) {
    ResourceHandleSwitch resources;
    auto* palette = new CSymbolPalette(gameWindow, kernel);
    if (!palette->Create(1606, gameWindow)) {
        delete palette;
        return nullptr;
    }
    const plat::HWND window = palette->m_hWnd;
    plat::RECT area;
    const RZFrameWinMgr* frames = GetFrameWinMgr();
    if (frames && frames->GetActiveFrameHandle())
        plat::GetWindowRect(frames->GetActiveFrameHandle(), &area);
    else
        plat::SystemParametersInfo(plat::SPI_GETWORKAREA, 0, &area, 0);
    plat::RECT own;
    plat::GetWindowRect(window, &own);
    plat::SetWindowPos(window, nullptr, area.right - (own.right - own.left),
                       area.bottom - (own.bottom - own.top), 0, 0,
                       plat::SWP_NOSIZE | plat::SWP_NOZORDER | plat::SWP_NOACTIVATE);
    plat::ShowWindow(window, plat::SW_SHOW);
    kernel.FocusGameWindow();
    return window;
}
