/*
 * Sets up the weed dialog and carries its three numbers between members, edit fields and caller.
 * OnInitDialog sets texts, ranges and limits before it fills the fields from the members, and
 * AskWeedParameters copies the members out only after OK.
 */
#include "app/panes/bookdialogs/weedtreedialog.h"

#include "app/core/texts/messagecatalog.h"
#include "platform/controls/editcontrol.h"
#include "platform/controls/spincontrol.h"

namespace {

constexpr int kWeedCaptionText = 618;
constexpr int kDepthText = 133;
constexpr int kGamesText = 534;
constexpr int kDecreaseText = 939;

void SetWeedSpinRange(plat::HWND spin, int low, int high) {
    plat::SendMessage(spin, plat::UDM_SETRANGE32, static_cast<plat::WPARAM>(low),
                      static_cast<plat::LPARAM>(high));
}

} // namespace

CWeedTreeDia::CWeedTreeDia(plat::CWnd* parent) : RZDialog(kTemplate, parent) {}

plat::BOOL CWeedTreeDia::OnInitDialog() {
    RZDialog::OnInitDialog();
    plat::SetWindowText(m_hWnd, GetPlainMessageText(kWeedCaptionText).GetStr());
    const SString colon(":");
    SetDlgItemText(kDepthLabel, (GetMessageText(kDepthText) + colon).GetStr());
    SetDlgItemText(kGamesLabel, (GetMessageText(kGamesText) + colon).GetStr());
    SetDlgItemText(kDecreaseLabel, (GetMessageText(kDecreaseText) + colon).GetStr());
    SetWeedSpinRange(GetDlgItem(kDepthSpin), 0, 99);
    SetWeedSpinRange(GetDlgItem(kGamesSpin), 0, 999);
    SetWeedSpinRange(GetDlgItem(kDecreaseSpin), 0, 999);
    // The limits match the spin ranges: two characters for 0 to 99, three for 0 to 999.
    plat::SendMessage(GetDlgItem(kDepth), plat::EM_LIMITTEXT, 2, 0);
    plat::SendMessage(GetDlgItem(kGames), plat::EM_LIMITTEXT, 3, 0);
    plat::SendMessage(GetDlgItem(kDecrease), plat::EM_LIMITTEXT, 3, 0);
    UpdateData(0);
    return 1;
}

void CWeedTreeDia::DoDataExchange(plat::CDataExchange* exchange) {
    plat::DDX_Text(exchange, kDepth, depth);
    // A DDV_ check applies to the field exchanged last, so each one has to follow its own DDX_
    // line directly.
    plat::DDV_MinMaxInt(exchange, depth, 0, 100);
    plat::DDX_Text(exchange, kGames, games);
    plat::DDV_MinMaxInt(exchange, games, 0, 1000);
    plat::DDX_Text(exchange, kDecrease, decrease);
    plat::DDV_MinMaxInt(exchange, decrease, 0, 1000);
}

bool AskWeedParameters(plat::CWnd* parent, int& depth, int& games, int& decrease) {
    // A new dialog object for every call is what brings back the starting values; nothing is
    // remembered from the previous call.
    CWeedTreeDia dialog(parent);
    if (dialog.DoModal() != plat::IDOK)
        return false;
    depth = dialog.depth;
    games = dialog.games;
    decrease = dialog.decrease;
    return true;
}
