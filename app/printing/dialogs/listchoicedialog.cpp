/*
 * Shows a list of texts and gives back the index of the row the user picked. RunListChoice copies
 * its rows into the dialog before running it, and OnOK writes the index through a pointer to the
 * caller's variable.
 */
#include "app/printing/dialogs/listchoicedialog.h"

#include "app/core/texts/messagecatalog.h"
#include "platform/controls/listboxcontrol.h"

#include <algorithm>

namespace {

// Catalog texts of the buttons.
constexpr int kCancelText = 1;
constexpr int kOkText = 3;

} // namespace

CListChoiceDialog::CListChoiceDialog(plat::CWnd* parent, const SString& caption,
                                     std::int32_t expectedCount, std::int32_t* result)
    : RZChessDialog(TemplateId, parent), caption(caption), result(result) {
    // A negative count is clamped to 0 first, because cast to size_t it would ask for an enormous
    // reservation.
    entries.reserve(static_cast<std::size_t>(std::max(0, expectedCount)));
}

plat::BOOL CListChoiceDialog::OnInitDialog() {
    RZChessDialog::OnInitDialog();
    SetDlgItemText(plat::IDCANCEL, GetUiMessageText(kCancelText, true).GetStr());
    SetDlgItemText(plat::IDOK, GetUiMessageText(kOkText, true).GetStr());
    plat::SetWindowText(m_hWnd, caption.GetStr());
    const plat::HWND list = GetDlgItem(kList);
    for (const SString& entry : entries)
        plat::SendMessage(list, plat::LB_ADDSTRING, 0,
                          reinterpret_cast<plat::LPARAM>(entry.GetStr()));
    if (!entries.empty())
        plat::SendMessage(list, plat::LB_SETCURSEL, 0, 0);
    return 1;
}

void CListChoiceDialog::OnOK() {
    // The selection is read before the base OnOK ends the dialog.
    const auto selected = plat::SendMessage(GetDlgItem(kList), plat::LB_GETCURSEL, 0, 0);
    RZChessDialog::OnOK();
    if (result != nullptr)
        *result = static_cast<std::int32_t>(selected);
}

int RunListChoice(const SString& caption, const std::vector<SString>& rows) {
    std::int32_t chosen = -1;
    CListChoiceDialog dialog(nullptr, caption, static_cast<std::int32_t>(rows.size()), &chosen);
    for (const SString& row : rows)
        dialog.AddEntry(row);
    // A cancelled dialog answers -1, and OK with no row selected does too, since LB_GETCURSEL then
    // gives -1.
    return dialog.DoModal() == plat::IDOK ? chosen : -1;
}
