/*
 * Runs a modal choice among five piece buttons and hands back the chosen piece kind. One table
 * ties each control to its kind and end code, and the index into it also addresses the button
 * objects, so set-up, drawing and clicks share the same order. A click ends the dialog with the
 * code from the table, and RunPromotionDialog turns that code back into a kind, taking an unknown
 * code as no choice.
 */
#include "app/dialogs/entry/promotiondialog.h"

#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/entry/dialogcommand.h"
#include "app/dialogs/entry/resourcehandleswitch.h"
#include "app/looks/chessmen/chessmensetcache.h"
#include "platform/controls/controlwnd.h"
#include "platform/window/gdi.h"

namespace {

constexpr int kPromotionTitle = 948;
// The cached bitmap piece set the buttons show.
constexpr int kBitmapSet = 5;

// One button: its control, the kind of its piece and the code the dialog ends with.
struct PieceButton {
    int id;
    int kind;
    int endCode;
};
// The end codes do not follow the kinds: 28675 stands for kind 5 and 28677 for kind 3, so a kind
// cannot be had by subtracting a base and has to be looked up here.
constexpr std::array<PieceButton, 5> kButtons = {{
    {CPromotionDialog::kQueen, 2, 28674},
    {CPromotionDialog::kKnight, 3, 28677},
    {CPromotionDialog::kBishop, 4, 28676},
    {CPromotionDialog::kRook, 5, 28675},
    {CPromotionDialog::kKing, 1, 28673},
}};

} // namespace

CPromotionDialog::CPromotionDialog(plat::CWnd* parent, int colour, int allowedKinds)
    : RZDialog(422, parent), colour(colour), allowedKinds(allowedKinds) {}

CPromotionDialog::~CPromotionDialog() {
    PieceSetCache::Release(pieces);
    // The brush is made in OnInitDialog, so a dialog that was never shown has none to delete.
    if (whiteBrush)
        plat::DeleteObject(whiteBrush);
}

int CPromotionDialog::KindOfEndCode(plat::LONG_PTR code) {
    for (const PieceButton& button : kButtons)
        if (button.endCode == code)
            return button.kind;
    return 0;
}

plat::BOOL CPromotionDialog::OnInitDialog() {
    RZDialog::OnInitDialog();
    plat::SetWindowText(m_hWnd, GetUiMessageText(kPromotionTitle, true).GetStr());
    pieces = PieceSetCache::AcquireBitmapSet(kBitmapSet);
    for (std::size_t index = 0; index < kButtons.size(); ++index) {
        plat::CBitmapButton& button = buttons[index];
        button.m_hWnd = GetDlgItem(kButtons[index].id);
        button.LoadBitmaps(pieces->GetPieceBitmap(kButtons[index].kind, colour, 0).GetHBitmap(),
                           nullptr, nullptr, nullptr);
        // The bit of the kind decides: with mask 0x3C, kind 3 tests 0x08 and is enabled, while
        // kind 1 tests 0x02 and is disabled.
        plat::EnableWindow(button.m_hWnd, (allowedKinds & (1 << kButtons[index].kind)) ? 1 : 0);
    }
    if (!(allowedKinds & (1 << 1))) {
        // The king's button is the last of the row: the dialog loses the distance from the
        // button before it to the king's.
        const plat::HWND king = GetDlgItem(kKing);
        plat::ShowWindow(king, plat::SW_HIDE);
        plat::RECT kingRect;
        plat::RECT knightRect;
        plat::GetWindowRect(king, &kingRect);
        plat::GetWindowRect(GetDlgItem(kKnight), &knightRect);
        plat::RECT client;
        plat::GetClientRect(m_hWnd, &client);
        // Both rectangles are in screen coordinates, so only their difference counts: with the
        // king at 500, the knight at 440 and a client width of 300, the new width is 240.
        PlaceWindowNearActiveFrame(
            m_hWnd, Size(client.right - (kingRect.left - knightRect.left), client.bottom));
    }
    whiteBrush = plat::CreateSolidBrush(0xFFFFFF);
    return 1;
}

plat::BOOL CPromotionDialog::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    if (CommandCode(wParam) == plat::BN_CLICKED)
        for (const PieceButton& button : kButtons)
            if (button.id == CommandId(wParam)) {
                EndDialog(button.endCode);
                return 1;
            }
    return RZDialog::OnCommand(wParam, lParam);
}

plat::LRESULT CPromotionDialog::WindowProc(plat::UINT message, plat::WPARAM wParam,
                                           plat::LPARAM lParam) {
    if (message == plat::WM_DRAWITEM && lParam) {
        const auto* item = reinterpret_cast<const plat::DRAWITEMSTRUCT*>(lParam);
        // The matching index finds the button object that OnInitDialog attached to this control; a
        // draw request for any other control goes on to the base class.
        for (std::size_t index = 0; index < kButtons.size(); ++index)
            if (kButtons[index].id == static_cast<int>(item->CtlID)) {
                plat::LRESULT answer = 0;
                buttons[index].OnChildNotify(message, wParam, lParam, &answer);
                return 1;
            }
    }
    return RZDialog::WindowProc(message, wParam, lParam);
}

plat::HBRUSH CPromotionDialog::OnCtlColor(plat::HDC, plat::HWND, plat::UINT) {
    return whiteBrush;
}

bool RunPromotionDialog(int* kind, int colour, int allowedKinds) {
    ResourceHandleSwitch resources;
    CurrentFrameParent frame;
    CPromotionDialog dialog(frame.Get(), colour, allowedKinds);
    const int chosen = CPromotionDialog::KindOfEndCode(dialog.DoModal());
    if (chosen == 0)
        return false;
    *kind = chosen;
    return true;
}
