#include "app/dialogs/entry/symbolpalette.h"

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

// One range of codes and its glyph.
struct GlyphRange {
    int first;
    int last;
    const char* glyph;
};

constexpr std::array<GlyphRange, 54> kGlyphs = {{
    {1, 1, "!"},
    {7, 7, "!"},
    {2, 2, "?"},
    {3, 3, "!!"},
    {4, 4, "??"},
    {5, 5, "!?"},
    {6, 6, "?!"},
    {8, 8, "\x99"},
    {10, 12, "="},
    {144, 144, "="},
    {13, 13, "\xF7"},
    {14, 14, "\xB2"},
    {15, 15, "\xB3"},
    {16, 16, "\xB1"},
    {17, 17, "\xB5"},
    {18, 18, "+-"},
    {20, 20, "+-"},
    {19, 19, "-+"},
    {21, 21, "-+"},
    {22, 23, "\x87"},
    {24, 29, "\x86"},
    {30, 35, "\x89"},
    {36, 39, "\x83"},
    {40, 41, "\x82"},
    {42, 43, "\xBA\xA9"},
    {44, 47, "\xA9"},
    {48, 53, "\x94"},
    {54, 59, "\xBB"},
    {60, 65, "\xAB"},
    {66, 66,
     "\xD7\x91"
     "1"},
    {67, 67,
     "\xD7\x91"
     "8"},
    {70, 71, "\xD7\xA2"},
    {74, 75, "\xD7\xA2"},
    {78, 81, "\xD7\xA7"},
    {86, 87, "\xD7\xA4"},
    {90, 91, "\xD7\xA5"},
    {94, 95, "\xD7\xA6"},
    {98, 99, "\xD7\xA3"},
    {122, 125, "\xD7\xAC"},
    {130, 135, "\x84"},
    {136, 139, "\x93"},
    {140, 140, "\x85"},
    {141, 141, "\x81"},
    {142, 142, "\xB9"},
    {143, 143, "\x8B"},
    {145, 145, "RR"},
    {146, 146, "N"},
    {147, 147, "\xD7"},
    {148, 148, "\xAC"},
    {149, 149, "\x91"},
    {150, 150, "\x92"},
    {151, 152, "\xAD"},
    {153, 153, "\xAE"},
    {154, 154, "\xAF"},
}};

constexpr std::array<GlyphRange, 4> kLateGlyphs = {{
    {155, 156, "\x95\x95"},
    {157, 158, "\x95..\x95"},
    {159, 160, "\xDE"},
    {161, 162, "\xFE"},
}};

const char* FindGlyph(int code) {
    for (const GlyphRange& range : kGlyphs)
        if (code >= range.first && code <= range.last)
            return range.glyph;
    for (const GlyphRange& range : kLateGlyphs)
        if (code >= range.first && code <= range.last)
            return range.glyph;
    if (code == 163 || code == 164)
        return ">";
    return "";
}

} // namespace

SString SymbolGlyphText(int code) {
    return SString(FindGlyph(code));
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
