/*
 * Builds a floating palette whose buttons are described by two constant tables, and turns each
 * click into a call on the game's kernel. OpenSymbolPalette creates the dialog, OnInitDialog gives
 * the controls their fonts, captions and tips from the tables, and OnCommand looks a clicked
 * control up in the same data. Tooltips take a detour: buttons are subclassed to RelayToTip, which
 * feeds mouse messages to the tip window, and the tip then asks for its text through OnNotify. The
 * relay map is shared by all palettes and keyed by button window.
 */
#include "app/dialogs/entry/symbolpalette.h"

#include "app/chess/evalvalue.h"
#include "app/core/texts/messagecatalog.h"
#include "app/core/window/dialoghost.h"
#include "app/dialogs/entry/dialogcommand.h"
#include "app/dialogs/entry/entryfonts.h"
#include "app/dialogs/entry/resourcehandleswitch.h"
#include "app/game/kernel/entry/minigamekernel.h"
#include "app/looks/chessmen/figurinefonts.h"
#include "platform/window/screen.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <unordered_map>

namespace {

// Selects which of the kernel's three symbol setters receives a button's code.
enum class Family { Move, Evaluation, Further };

// One symbol button: its control, family, code, whether its caption is the glyph, whether it
// shows the symbol font, and its tooltip text.
struct SymbolButton {
    int id;
    Family family;
    int code;
    // When false, the button keeps the caption from the dialog description.
    bool glyphCaption;
    bool symbolFont;
    int tooltip;
};

// Control ids must be unique here: OnCommand runs through the whole table without stopping, so a
// repeated id would set two symbols for one click. Caption and font are independent; code 11 keeps
// its described caption but is drawn in the symbol font.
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
// The last two rows only receive captions: their tooltip 0 keeps them from becoming tools, and
// OnCommand passes their clicks to the base class.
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

// The tooltip of each button's palette and the button's own procedure, while the button
// hands its mouse moves to the tip first.
struct TipRelay {
    // Points into the palette object, so the palette must outlive its buttons' entries.
    plat::CToolTipCtrl* tips;
    plat::WNDPROC procedure;
};
// A window procedure receives only a window handle, so the palette's tip and the replaced
// procedure have to be found through a map outside the object.
std::unordered_map<plat::HWND, TipRelay>& TipRelays() {
    static std::unordered_map<plat::HWND, TipRelay> relays;
    return relays;
}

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
    // The test for a positive number keeps -1 from being used as a catalog number: kLeave matches
    // by id, fails here and falls through to the fixed text.
    for (const OtherControl& control : kOtherControls)
        if (control.id == id && control.tooltip > 0)
            return GetUiMessageText(control.tooltip);
    return SString(kAnnotationTip);
}

// The dialog number 1606 is repeated in OpenSymbolPalette's Create call; the two have to stay
// equal.
CSymbolPalette::CSymbolPalette(plat::CWnd* gameWindow, MiniGameKernel& kernel)
    : RZModelessDialog(1606, gameWindow), kernel(kernel) {}

plat::BOOL CSymbolPalette::OnInitDialog() {
    RZModelessDialog::OnInitDialog();
    // The font is a member because WM_SETFONT hands over a handle, not a copy: it must exist as
    // long as the buttons draw with it.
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
    AddToolTips();
    plat::SetWindowText(m_hWnd, GetUiMessageText(kPaletteTitle, true).GetStr());
    return 1;
}

// Every button becomes a tool named by its window, whose text the palette gives when asked;
// the buttons pass their mouse messages to the tip, which shows and hides itself from them.
void CSymbolPalette::AddToolTips() {
    // Without a tip window the buttons are not subclassed, and the palette works without tips.
    if (!tips.Create(this, 0))
        return;
    const auto addTool = [&](int id) {
        const plat::HWND button = GetDlgItem(id);
        if (button == nullptr)
            return;
        plat::TOOLINFOA info;
        // The flag makes uId a window handle instead of a number, which OnNotify relies on when it
        // turns idFrom back into a control id.
        info.uFlags = plat::TTF_IDISHWND;
        info.hwnd = m_hWnd;
        info.uId = reinterpret_cast<plat::UINT_PTR>(button);
        info.lpszText = plat::LPSTR_TEXTCALLBACKA;
        tips.SendMessage(plat::TTM_ADDTOOLA, 0, reinterpret_cast<plat::LPARAM>(&info));
        const auto previous = plat::SetWindowLongPtr(button, plat::GWLP_WNDPROC,
                                                     reinterpret_cast<plat::LONG_PTR>(&RelayToTip));
        TipRelays()[button] = TipRelay{&tips, reinterpret_cast<plat::WNDPROC>(previous)};
    };
    for (const SymbolButton& button : kSymbolButtons)
        addTool(button.id);
    for (const OtherControl& control : kOtherControls)
        if (control.tooltip != 0)
            addTool(control.id);
}

plat::LRESULT CSymbolPalette::RelayToTip(plat::HWND button, plat::UINT message, plat::WPARAM wParam,
                                         plat::LPARAM lParam) {
    const auto found = TipRelays().find(button);
    // A button has no entry once WM_DESTROY has removed it, so messages that come later, such as
    // WM_NCDESTROY, get the default handling.
    if (found == TipRelays().end())
        return plat::DefWindowProc(button, message, wParam, lParam);
    // Copied because the erase below invalidates the iterator, while the old procedure is still
    // needed for the final call.
    const TipRelay relay = found->second;
    // The range covers mouse moves and the left and right button messages, up to the middle
    // button's release; wheel messages lie beyond it.
    if (message >= plat::WM_MOUSEMOVE && message <= plat::WM_MBUTTONUP) {
        plat::MSG relayed;
        relayed.hwnd = button;
        relayed.message = message;
        relayed.wParam = wParam;
        relayed.lParam = lParam;
        if (plat::IsWindow(relay.tips->m_hWnd))
            relay.tips->RelayEvent(&relayed);
    }
    if (message == plat::WM_DESTROY)
        TipRelays().erase(found);
    return plat::CallWindowProc(relay.procedure, button, message, wParam, lParam);
}

plat::BOOL CSymbolPalette::OnNotify(plat::WPARAM wParam, plat::LPARAM lParam,
                                    plat::LRESULT* result) {
    auto* request = reinterpret_cast<plat::NMTTDISPINFOA*>(lParam);
    // The notification code is compared before uFlags is read, since only a tooltip request is
    // known to have this larger structure behind the pointer.
    if (request == nullptr || request->hdr.code != plat::TTN_NEEDTEXTA ||
        (request->uFlags & plat::TTF_IDISHWND) == 0)
        return RZModelessDialog::OnNotify(wParam, lParam, result);
    const int id = plat::GetDlgCtrlID(reinterpret_cast<plat::HWND>(request->hdr.idFrom));
    if (id == 0)
        return 0;
    // The tip's own buffer holds 79 characters and the closing zero.
    const std::string text = ToolTipText(id).GetStr();
    // The text is copied into the request because the local string is gone on return. A text of
    // 100 characters is cut to 79 with the zero at index 79; one of 10 gets its zero at index 10.
    const std::size_t length = std::min(text.size(), sizeof(request->szText) - 1);
    std::memcpy(request->szText, text.data(), length);
    request->szText[length] = 0;
    request->lpszText = request->szText;
    *result = 0;
    return 1;
}

plat::BOOL CSymbolPalette::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    if (CommandCode(wParam) != plat::BN_CLICKED)
        return RZModelessDialog::OnCommand(wParam, lParam);
    const int id = CommandId(wParam);
    bool handled = true;
    switch (id) {
    case kClear:
        // Clearing means handing 0 to each family's setter, as one call reaches only one family.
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
        // Control 1867, for example, is found as a Move button with code 8 and becomes
        // SetMoveSymbol(8). An id missing from the table leaves handled false and goes to the base
        // class, without moving the focus.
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
    // Must be in place before Create, which loads the dialog description, and lasts until the
    // function returns.
    ResourceHandleSwitch resources;
    auto* palette = new CSymbolPalette(gameWindow, kernel);
    // On failure the object is deleted here; on success it stays alive behind its window, and the
    // caller gets only the handle.
    if (!palette->Create(1606, gameWindow)) {
        delete palette;
        return nullptr;
    }
    const plat::HWND window = palette->m_hWnd;
    plat::RECT area;
    if (const plat::HWND frame = GetDialogHost().ActiveFrame())
        plat::GetWindowRect(frame, &area);
    else
        plat::SystemParametersInfo(plat::SPI_GETWORKAREA, 0, &area, 0);
    plat::RECT own;
    plat::GetWindowRect(window, &own);
    // Only the palette's size is taken from its own rectangle. With an area ending at 1200, 800
    // and a palette of 200 by 300, the top-left corner lands at 1000, 500. The flags make the call
    // ignore the null order window and the zero sizes.
    plat::SetWindowPos(window, nullptr, area.right - (own.right - own.left),
                       area.bottom - (own.bottom - own.top), 0, 0,
                       plat::SWP_NOSIZE | plat::SWP_NOZORDER | plat::SWP_NOACTIVATE);
    // Shown only after it has been placed, so it does not appear elsewhere first. SW_SHOW
    // activates the palette, which is why the focus is handed back afterwards.
    plat::ShowWindow(window, plat::SW_SHOW);
    kernel.FocusGameWindow();
    return window;
}
