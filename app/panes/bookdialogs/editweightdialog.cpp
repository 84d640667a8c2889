/*
 * Shows a book move's weight and frequency class in a modal dialog and hands the entered values
 * back only on OK. The spin controls and the check of typed text share the same limits, so arrows
 * and keyboard accept the same numbers.
 */
#include "app/panes/bookdialogs/editweightdialog.h"

#include "app/core/texts/messagecatalog.h"
#include "platform/controls/spincontrol.h"

namespace {

constexpr int kWeightCaptionText = 937;
constexpr int kWeightText = 1040;
constexpr int kFrequencyText = 1042;

void SetWeightSpinRange(plat::HWND spin, int low, int high) {
    plat::SendMessage(spin, plat::UDM_SETRANGE32, static_cast<plat::WPARAM>(low),
                      static_cast<plat::LPARAM>(high));
}

} // namespace

CEditWeight::CEditWeight(plat::CWnd* parent, int weight, int frequency)
    : RZDialog(kTemplate, parent), weight(weight), frequency(frequency) {}

plat::BOOL CEditWeight::OnInitDialog() {
    RZDialog::OnInitDialog();
    plat::SetWindowText(m_hWnd, GetPlainMessageText(kWeightCaptionText).GetStr());
    SetDlgItemText(kWeightLabel, GetMessageText(kWeightText).GetStr());
    SetDlgItemText(kFrequencyLabel, GetMessageText(kFrequencyText).GetStr());
    SetWeightSpinRange(GetDlgItem(kWeightSpin), kMinWeight, kMaxWeight);
    SetWeightSpinRange(GetDlgItem(kFrequencySpin), 0, kMaxFrequency);
    // Zero copies the fields into the controls, so the dialog opens with the caller's values.
    UpdateData(0);
    return 1;
}

// Runs in both directions, filling the controls and reading them back. Each range check directly
// follows the transfer of its own field, as MFC needs to return the focus to the control that
// failed.
void CEditWeight::DoDataExchange(plat::CDataExchange* exchange) {
    plat::DDX_Text(exchange, kWeight, weight);
    plat::DDV_MinMaxInt(exchange, weight, kMinWeight, kMaxWeight);
    plat::DDX_Text(exchange, kFrequency, frequency);
    plat::DDV_MinMaxInt(exchange, frequency, 0, kMaxFrequency);
}

bool EditBookMoveWeight(plat::CWnd* parent, int& weight, std::uint8_t& frequencyByte) {
    // Bytes 0 and 1 both open as 0, and OK stores either as 1; byte 7 opens as 6 and returns as 7.
    CEditWeight dialog(parent, weight, frequencyByte == 0 ? 0 : frequencyByte - 1);
    if (dialog.DoModal() != plat::IDOK)
        return false;
    weight = dialog.weight;
    frequencyByte = static_cast<std::uint8_t>(dialog.frequency + 1);
    return true;
}
