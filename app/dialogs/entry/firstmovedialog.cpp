/*
 * Asks for a move number and a side and converts between them and a ply counted from 0.
 * AskFirstMove splits the ply for display, runs the dialog and joins the answer again; OnOK
 * carries the input over in the dialog's members.
 */
#include "app/dialogs/entry/firstmovedialog.h"

#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/entry/dialogcommand.h"
#include "app/dialogs/entry/resourcehandleswitch.h"
#include "platform/controls/spincontrol.h"

#include <cstdlib>
#include <string>

namespace {

// Catalog texts of the dialog.
constexpr int kFirstMoveTitle = 60;
constexpr int kFirstMoveWhite = 1100;
constexpr int kFirstMoveBlack = 1101;

} // namespace

CFirstMoveDialog::CFirstMoveDialog(plat::CWnd* parent, int moveNumber, bool white,
                                   int highestMoveNumber)
    : RZDialog(842, parent), moveNumber(moveNumber), white(white),
      highestMoveNumber(highestMoveNumber) {}

plat::BOOL CFirstMoveDialog::OnInitDialog() {
    RZDialog::OnInitDialog();
    plat::SendMessage(GetDlgItem(kSpin), plat::UDM_SETRANGE32, 1,
                      static_cast<plat::LPARAM>(highestMoveNumber));
    // Only the chosen side's button is checked; the other is left as the description creates it.
    CheckButton(GetDlgItem(white ? kWhite : kBlack), true);
    SetDlgItemText(kMoveNumber, std::to_string(moveNumber));
    SetDlgItemText(kWhite, GetUiMessageText(kFirstMoveWhite).GetStr());
    SetDlgItemText(kBlack, GetUiMessageText(kFirstMoveBlack).GetStr());
    plat::SetWindowText(m_hWnd, GetUiMessageText(kFirstMoveTitle, true).GetStr());
    return 1;
}

void CFirstMoveDialog::OnOK() {
    // The controls are read before EndDialog, since AskFirstMove asks for the values after the
    // window has closed.
    moveNumber = std::atoi(GetDlgItemText(kMoveNumber).c_str());
    white = IsButtonChecked(GetDlgItem(kWhite));
    EndDialog(plat::IDOK);
}

bool AskFirstMove(int* ply, int highestPly) {
    ResourceHandleSwitch resources;
    CurrentFrameParent frame;
    // Even plies are White's: ply 4 shows as move 3 for White, ply 5 as move 3 for Black. The way
    // back gives 2 * 3 - 1 - 1 = 4 and 2 * 3 - 1 = 5.
    CFirstMoveDialog dialog(frame.Get(), *ply / 2 + 1, *ply % 2 == 0, highestPly / 2 + 1);
    if (dialog.DoModal() != plat::IDOK)
        return false;
    // A move number left empty or 0 would give a ply before the game's start; it answers the
    // first move instead.
    const int moveNumber = dialog.GetMoveNumber();
    *ply = moveNumber < 1 ? 0 : 2 * moveNumber - 1 - (dialog.IsWhite() ? 1 : 0);
    return true;
}
