/*
 * Holds a time-control criterion as flags and texts in values, which stands between the mask and
 * the controls. The constructor fills values before a window exists, and OnInitDialog shows them
 * later. User input goes through ReportUse, which copies the controls back and tells the owning
 * dialog whether a range is ticked. The texts become numbers only in WriteMask.
 */
#include "app/dbwindow/search/ctimecontroldialog.h"

#include "app/db/search/gamesearchmask.h"
#include "app/dbwindow/search/csearchmask.h"
#include "app/dbwindow/search/searchpagecontrols.h"
#include "platform/controls/buttoncontrol.h"
#include "platform/controls/editcontrol.h"

#include <algorithm>
#include <array>

namespace {

// The labels whose catalog texts replace the description's.
constexpr std::array<searchpage::Label, 3> kTimeControlLabels = {{
    {CTimeControlDialog::kBlitz, 1952, false},
    {CTimeControlDialog::kTournament, 68, false},
    {CTimeControlDialog::kReset, 915, false},
}};
// The spinners of the four numbers.
constexpr std::array<int, 4> kSpins = {2636, 2638, 1013, 2639};
// The largest number of minutes or seconds.
constexpr int kLargest = 999;

// A spinner's range does not stop larger numbers from being typed, so the cap is applied here:
// 1500 becomes 999, 90 stays 90.
std::int32_t ReadRange(const std::string& text) {
    return std::min<std::int32_t>(searchpage::ReadNumber(text), kLargest);
}

} // namespace

CTimeControlDialog::CTimeControlDialog(CSearchMask& dialog, GameSearchMask& mask)
    : RZDialog(kTemplate, nullptr), dialog(dialog) {
    ReadCriterion(mask.timeControl);
}

plat::BOOL CTimeControlDialog::OnInitDialog() {
    RZDialog::OnInitDialog();
    searchpage::SetLabels(*this, kTimeControlLabels);
    for (const int spin : kSpins)
        searchpage::SetSpinRange(*this, spin, 0, kLargest);
    WriteControls();
    return 1;
}

// Any kind but 2 is shown as blitz, and WriteMask stores blitz as 1, so a kind of 0 comes back as
// 1.
void CTimeControlDialog::ReadCriterion(const TimeControlCriterion& criterion) {
    values.tournament = criterion.kind == 2;
    values.timeOn = criterion.timeOn != 0;
    values.incrementOn = criterion.incOn != 0;
    values.timeFrom = std::to_string(criterion.timeMin);
    values.timeTo = std::to_string(criterion.timeMax);
    values.incrementFrom = std::to_string(criterion.incMin);
    values.incrementTo = std::to_string(criterion.incMax);
}

// Works from values and not from the controls, so it also works without a window; values must be
// current when it is called. The four numbers are written even while their box is off.
void CTimeControlDialog::WriteMask(GameSearchMask& target) const {
    TimeControlCriterion& criterion = target.timeControl;
    criterion.kind = values.tournament ? 2 : 1;
    criterion.timeMin = ReadRange(values.timeFrom);
    criterion.timeMax = ReadRange(values.timeTo);
    criterion.incMin = ReadRange(values.incrementFrom);
    criterion.incMax = ReadRange(values.incrementTo);
    criterion.timeOn = values.timeOn;
    criterion.incOn = values.incrementOn;
}

void CTimeControlDialog::WriteControls() {
    if (!m_hWnd)
        return;
    // The earlier state is put back instead of false, because Reset calls this with the flag
    // already set and clears it itself.
    const bool wasUpdating = updating;
    updating = true;
    searchpage::SetChecked(*this, kBlitz, !values.tournament);
    searchpage::SetChecked(*this, kTournament, values.tournament);
    searchpage::SetChecked(*this, kTimeOn, values.timeOn);
    searchpage::SetChecked(*this, kIncrementOn, values.incrementOn);
    // Setting an edit's text raises EN_CHANGE. Without the flag, OnCommand would tick the range's
    // box and read the other, still unfilled controls into values.
    SetDlgItemText(kTimeFrom, values.timeFrom);
    SetDlgItemText(kTimeTo, values.timeTo);
    SetDlgItemText(kIncrementFrom, values.incrementFrom);
    SetDlgItemText(kIncrementTo, values.incrementTo);
    updating = wasUpdating;
}

void CTimeControlDialog::ReadControls() {
    if (!m_hWnd)
        return;
    values.tournament = searchpage::IsChecked(*this, kTournament);
    values.timeOn = searchpage::IsChecked(*this, kTimeOn);
    values.incrementOn = searchpage::IsChecked(*this, kIncrementOn);
    values.timeFrom = GetDlgItemText(kTimeFrom);
    values.timeTo = GetDlgItemText(kTimeTo);
    values.incrementFrom = GetDlgItemText(kIncrementFrom);
    values.incrementTo = GetDlgItemText(kIncrementTo);
}

void CTimeControlDialog::ReportUse() {
    if (updating)
        return;
    // IsInUse answers from values, so the controls have to be read first.
    ReadControls();
    dialog.SetGroupOn(CSearchMask::kCheckTimeControl, IsInUse());
}

void CTimeControlDialog::Reset() {
    updating = true;
    // The values are replaced even before the window exists; WriteControls then does nothing and
    // OnInitDialog shows them later.
    ReadCriterion(TimeControlCriterion());
    WriteControls();
    updating = false;
    dialog.SetGroupOn(CSearchMask::kCheckTimeControl, false);
}

plat::BOOL CTimeControlDialog::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    const int id = static_cast<int>(wParam & 0xFFFF);
    const int code = static_cast<int>((wParam >> 16) & 0xFFFF);
    if (code == plat::EN_CHANGE) {
        if (updating)
            return 1;
        // Typing in a range ticks its box before ReportUse reads the controls, so a number alone
        // is enough to put the group in use.
        if (id == kTimeFrom || id == kTimeTo)
            searchpage::SetChecked(*this, kTimeOn, true);
        else if (id == kIncrementFrom || id == kIncrementTo)
            searchpage::SetChecked(*this, kIncrementOn, true);
        ReportUse();
        return 1;
    }
    if (code == plat::BN_CLICKED && id == kReset) {
        Reset();
        return 1;
    }
    // Radio buttons and range boxes share this path. OK and Cancel are kept out of it and go to
    // the base class.
    if (code == plat::BN_CLICKED && id != plat::IDOK && id != plat::IDCANCEL) {
        ReportUse();
        return 1;
    }
    return RZDialog::OnCommand(wParam, lParam);
}

void CTimeControlDialog::OnOK() {
    dialog.OnOK();
}

void CTimeControlDialog::OnCancel() {
    dialog.EndDialog(0);
}
