/*
 * Converts between sixteen check boxes and one 16-bit medal word. The word is what WriteMask
 * stores and GetMedals returns, so a click on a box first rereads the boxes, then refreshes the
 * medal row, then reports to the owning dialog whether a bit is set. WriteControls goes the other
 * way, from the word to the boxes.
 */
#include "app/dbwindow/search/csearchmedalsdialog.h"

#include "app/db/search/gamesearchmask.h"
#include "app/dbwindow/search/csearchmask.h"
#include "app/dbwindow/search/searchpagecontrols.h"
#include "platform/controls/buttoncontrol.h"

namespace {

// The catalog texts of the boxes in bit order, and of Reset.
constexpr std::array<int, 16> kMedalTexts = {312, 319, 314, 316, 324, 328, 327, 23,
                                             317, 323, 325, 326, 162, 320, 321, 322};
constexpr int kResetText = 915;

} // namespace

CSearchMedalsDialog::CSearchMedalsDialog(CSearchMask& dialog, const GameSearchMask& mask)
    : CMedalsBaseDialog(nullptr, kTemplate), dialog(dialog), medals(mask.annotations.medals) {}

plat::BOOL CSearchMedalsDialog::OnInitDialog() {
    RZDialog::OnInitDialog();
    std::array<searchpage::Label, 17> labels{};
    for (std::size_t bit = 0; bit < kBoxes.size(); ++bit)
        labels[bit] = {kBoxes[bit], kMedalTexts[bit], false};
    labels[16] = {kReset, kResetText, false};
    searchpage::SetLabels(*this, labels);
    ShowMedals(kRowY);
    WriteControls();
    return 1;
}

void CSearchMedalsDialog::WriteControls() {
    if (!m_hWnd)
        return;
    // Clicks handled while the boxes are being set would read a half-written state back into
    // medals; OnCommand ignores them as long as this flag is set.
    updating = true;
    for (std::size_t bit = 0; bit < kBoxes.size(); ++bit)
        searchpage::SetChecked(*this, kBoxes[bit], (medals >> bit) & 1);
    updating = false;
    UpdateMedals();
}

void CSearchMedalsDialog::ReadControls() {
    if (!m_hWnd)
        return;
    // Bit n stands for entry n of kBoxes: with only 1059 and 1060 ticked, entries 0 and 2, the
    // word becomes 1 | 4 = 5.
    std::uint16_t word = 0;
    for (std::size_t bit = 0; bit < kBoxes.size(); ++bit)
        if (searchpage::IsChecked(*this, kBoxes[bit]))
            word = static_cast<std::uint16_t>(word | (1u << bit));
    medals = word;
}

void CSearchMedalsDialog::WriteMask(GameSearchMask& target) const {
    target.annotations.medals = medals;
}

void CSearchMedalsDialog::Reset() {
    // The word is cleared first because WriteControls copies it to the boxes. WriteControls
    // reports nothing to the dialog, hence the explicit call after it.
    medals = 0;
    WriteControls();
    dialog.SetGroupOn(CSearchMask::kCheckMedals, false);
}

plat::BOOL CSearchMedalsDialog::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    const int id = static_cast<int>(wParam & 0xFFFF);
    const int code = static_cast<int>((wParam >> 16) & 0xFFFF);
    if (code == plat::BN_CLICKED && id == kReset) {
        Reset();
        return 1;
    }
    if (code == plat::BN_CLICKED && id != plat::IDOK && id != plat::IDCANCEL) {
        if (!updating) {
            ReadControls();
            UpdateMedals();
            dialog.SetGroupOn(CSearchMask::kCheckMedals, medals != 0);
        }
        return 1;
    }
    return RZDialog::OnCommand(wParam, lParam);
}

void CSearchMedalsDialog::OnOK() {
    dialog.OnOK();
}

void CSearchMedalsDialog::OnCancel() {
    dialog.EndDialog(0);
}
