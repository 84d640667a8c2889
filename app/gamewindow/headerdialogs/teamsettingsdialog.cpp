/*
 * Edits one team record in a modal dialog, loading the controls from it on opening and writing
 * them back on OK. The team is held by reference and not copied, so nothing may write to it before
 * OnOK. A country of 0 stands for unknown and is shown as a clear box with no selection.
 */
#include "app/gamewindow/headerdialogs/teamsettingsdialog.h"

#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/entry/dialogcommand.h"
#include "app/dialogs/entry/resourcehandleswitch.h"
#include "app/gamewindow/headerdialogs/recordfields.h"
#include "platform/controls/comboboxcontrol.h"
#include "platform/controls/editcontrol.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

constexpr int kTeamTitle = 1340;
constexpr int kTeamNameLimit = 45;

constexpr std::array<DialogCaption, 5> kTeamCaptions = {{
    {1292, 174, false},
    {1294, 1339, false},
    {1297, 70, false},
    {TeamSettingsDialog::kSeason, 1341, false},
    {TeamSettingsDialog::kCountryKnown, 1323, false},
}};
// These ranges bound the spins' steps; OnOK does not apply them to typed numbers.
constexpr std::array<SpinRange, 2> kTeamSpins = {{{1296, 0, 20}, {1299, 1700, 9999}}};

} // namespace

TeamSettingsDialog::TeamSettingsDialog(plat::CWnd* parent, RZTeam& team)
    : RZDialog(1204, parent), team(team) {}

plat::BOOL TeamSettingsDialog::OnInitDialog() {
    RZDialog::OnInitDialog();
    plat::SetWindowText(m_hWnd, GetUiMessageText(kTeamTitle, true).GetStr());
    SetDialogCaptions(*this, kTeamCaptions);
    SetSpinRanges(*this, kTeamSpins);
    plat::SendMessage(GetDlgItem(kName), plat::EM_LIMITTEXT, kTeamNameLimit, 0);
    NationList::Fill(GetDlgItem(kCountry));
    CheckButton(GetDlgItem(kSeason), team.Season != 0);
    SetDlgItemText(kName, team.Name.GetStr());
    SetDlgItemText(kNumber, std::to_string(team.Number));
    SetDlgItemText(kYear, std::to_string(team.Year));
    // Unknown countries and codes missing from the list both give -1, which leaves the list
    // without a selection.
    const int entry = team.Country != 0 ? NationList::EntryOfNation(team.Country) : -1;
    plat::SendMessage(GetDlgItem(kCountry), plat::CB_SETCURSEL, static_cast<plat::WPARAM>(entry),
                      0);
    // Set after the selection, so the box ends up showing the record. A code missing from the list
    // opens ticked but unselected, and OK then stores 0.
    CheckButton(GetDlgItem(kCountryKnown), team.Country != 0);
    return 1;
}

plat::BOOL TeamSettingsDialog::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    if (CommandId(wParam) == kCountry && CommandCode(wParam) == plat::CBN_SELCHANGE) {
        CheckButton(GetDlgItem(kCountryKnown), true);
        return 1;
    }
    return RZDialog::OnCommand(wParam, lParam);
}

void TeamSettingsDialog::OnOK() {
    // All controls are read into locals before the dialog is ended, so the writes to the team
    // below no longer need its windows.
    const bool season = IsButtonChecked(GetDlgItem(kSeason));
    const int year = NumberOfText(GetDlgItemText(kYear));
    const std::string name = GetDlgItemText(kName);
    const int number = NumberOfText(GetDlgItemText(kNumber));
    const bool countryKnown = IsButtonChecked(GetDlgItem(kCountryKnown));
    const int entry =
        static_cast<int>(plat::SendMessage(GetDlgItem(kCountry), plat::CB_GETCURSEL, 0, 0));
    EndDialog(plat::IDOK);
    team.Season = season ? 1 : 0;
    team.Year = year;
    team.SetName(SString(name.c_str()));
    // The number is unsigned, so a typed -3 is stored as 0 instead of wrapping to 4294967293.
    team.Number = static_cast<std::uint32_t>(std::max(number, 0));
    // Both the box and a real selection are needed: clearing the box stores 0 even while a country
    // is still selected in the list.
    team.Country = static_cast<std::uint8_t>(
        countryKnown && entry >= 0 ? NationList::NationOfEntry(entry) : 0);
}

// The reference must stay valid until the modal loop ends, as OnOK writes straight into the
// caller's team.
bool EditTeam(RZTeam& team) {
    ResourceHandleSwitch resources;
    CurrentFrameParent frame;
    TeamSettingsDialog dialog(frame.Get(), team);
    return dialog.DoModal() == plat::IDOK;
}
