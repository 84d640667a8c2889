/*
 * Shows a player's names, rating and team in a modal dialog and writes them back on OK.
 * OnInitDialog fills the controls from the caller's records, OnCommand keeps the tick boxes and a
 * private copy of the team in step with the fields, and OnOK carries the result to the caller.
 * Text set by code raises the same change notices as typing, so the order of writes matters at the
 * start and in the team choice.
 */
#include "app/gamewindow/headerdialogs/editplayerdialog.h"

#include "app/core/texts/messagecatalog.h"
#include "app/db/libraries/teamlib.h"
#include "app/dialogs/entry/dialogcommand.h"
#include "app/dialogs/entry/resourcehandleswitch.h"
#include "app/gamewindow/headerdialogs/recordfields.h"
#include "platform/controls/editcontrol.h"

#include <array>
#include <string>

namespace {

constexpr int kPlayerHelp = 507;
constexpr int kPlayerTitle = 1359;
constexpr int kFirstNameLimit = 20;
constexpr int kLastNameLimit = 30;
constexpr int kRatingLimit = 4;
constexpr int kPlayerTeamNameLimit = 45;
constexpr const char* kTeamCaption = "Team Name";

constexpr std::array<DialogCaption, 1> kPlayerCaptions = {{
    {CEditPlayerDialog::kRatingKnown, 1358, false},
}};
constexpr std::array<SpinRange, 1> kPlayerSpins = {{{1058, 0, 4000}}};

} // namespace

// The team is copied, so typing and choosing touch only ownTeam until OK. Without a team the copy
// starts as a default record.
CEditPlayerDialog::CEditPlayerDialog(plat::CWnd* parent, RZPlayer& player, int& rating,
                                     RZTeam* team, TeamLib* teams)
    : RZDialog(590, parent), player(player), rating(rating), team(team), teams(teams),
      ownTeam(team ? *team : RZTeam()) {
    SetHelpContext(kPlayerHelp);
}

plat::BOOL CEditPlayerDialog::OnInitDialog() {
    RZDialog::OnInitDialog();
    SetDlgItemText(kFirstName, player.GetFirstName().GetStr());
    SetDlgItemText(kLastName, player.GetLastName().GetStr());
    // The field, its spin button and its box are disabled together; OnOK tests for the same value
    // before it writes a rating.
    if (rating == kNoRating) {
        for (int id : {kRating, 1058, kRatingKnown})
            plat::EnableWindow(GetDlgItem(id), 0);
    } else {
        SetDlgItemText(kRating, std::to_string(rating));
        // A rating of 0 counts as unknown: the field shows 0 and the box stays unticked.
        CheckButton(GetDlgItem(kRatingKnown), rating > 0);
    }
    if (team) {
        SetDlgItemText(kTeamName, team->Name.GetStr());
        CheckButton(GetDlgItem(kTeamKnown), team->Name.Len() > 0);
    } else {
        for (int id : {kTeamName, kTeamKnown, kChooseTeam})
            plat::EnableWindow(GetDlgItem(id), 0);
    }
    SetSpinRanges(*this, kPlayerSpins);
    // These limits bind typing only; a longer stored name set above is not cut.
    plat::SendMessage(GetDlgItem(kFirstName), plat::EM_LIMITTEXT, kFirstNameLimit, 0);
    plat::SendMessage(GetDlgItem(kLastName), plat::EM_LIMITTEXT, kLastNameLimit, 0);
    plat::SendMessage(GetDlgItem(kRating), plat::EM_LIMITTEXT, kRatingLimit, 0);
    plat::SendMessage(GetDlgItem(kTeamName), plat::EM_LIMITTEXT, kPlayerTeamNameLimit, 0);
    plat::SetFocus(GetDlgItem(kLastName));
    plat::SetWindowText(m_hWnd, GetUiMessageText(kPlayerTitle, true).GetStr());
    SetDialogCaptions(*this, kPlayerCaptions);
    SetDlgItemText(kTeamKnown, kTeamCaption);
    // From here on a change of the rating field may move its box.
    initialising = false;
    // False tells the dialog manager that the focus was set here; on true it would choose the
    // control itself.
    return 0;
}

plat::BOOL CEditPlayerDialog::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    const int id = CommandId(wParam);
    const unsigned code = CommandCode(wParam);
    if (code == plat::EN_CHANGE && id == kRating && !initialising) {
        // Works both ways: typing 2400 ticks the box, typing 0 clears it.
        CheckButton(GetDlgItem(kRatingKnown), NumberOfText(GetDlgItemText(kRating)) > 0);
        return 1;
    }
    if (code == plat::EN_CHANGE && id == kTeamName) {
        const std::string name = GetDlgItemText(kTeamName);
        // Only the copy's name changes; its other fields stay those of the team it came from.
        // Emptying the field leaves the box as it is.
        ownTeam.SetName(SString(name.c_str()));
        if (!name.empty())
            CheckButton(GetDlgItem(kTeamKnown), true);
        return 1;
    }
    if (code == plat::BN_CLICKED && id == kLookUp) {
        LookUpName();
        return 1;
    }
    if (code == plat::BN_CLICKED && id == kChooseTeam) {
        ChooseTeam();
        return 1;
    }
    return RZDialog::OnCommand(wParam, lParam);
}

void CEditPlayerDialog::LookUpName() {
    const std::string last = GetDlgItemText(kLastName);
    // The length is counted in bytes: "Tal" is looked up, "Li" is not.
    if (last.size() < kShortestLookUp)
        return;
    if (!PlayerBase::IsOpen())
        PlayerBase::Open(false);
    PlayerBase* base = PlayerBase::GetOpen();
    // The base may still be missing after the attempt to open it; the fields then stay as typed.
    if (base == nullptr)
        return;
    SString chosenFirst;
    SString chosenLast;
    const std::string first = GetDlgItemText(kFirstName);
    // The chosen names are taken over only on a false result.
    if (base->ChoosePlayer(m_hWnd, SString(first.c_str()), SString(last.c_str()), chosenFirst,
                           chosenLast))
        return;
    SetDlgItemText(kLastName, chosenLast.GetStr());
    SetDlgItemText(kFirstName, chosenFirst.GetStr());
    plat::SetFocus(GetDlgItem(plat::IDOK));
}

void CEditPlayerDialog::ChooseTeam() {
    if (teams == nullptr)
        return;
    const std::string text = GetDlgItemText(kTeamName);
    const std::int32_t index = teams->ChooseFromList(SString(text.c_str()), m_hWnd);
    RZTeam chosen;
    if (index < 0 || teams->ReadItem(chosen, index) != 0)
        return;
    // Setting the text runs the team-name branch of OnCommand, which puts the new name into the
    // old copy. The assignment after it replaces the whole record, so the name and the other
    // fields belong to one team.
    SetDlgItemText(kTeamName, chosen.Name.GetStr());
    ownTeam = chosen;
    // Needed for a chosen team with an empty name: the team-name branch can tick the box but not
    // clear it.
    CheckButton(GetDlgItem(kTeamKnown), ownTeam.Name.Len() > 0);
}

// All controls are read into locals before the dialog ends. The names are stored in any case; an
// unticked box leaves the caller's rating or team as it was.
void CEditPlayerDialog::OnOK() {
    const std::string first = GetDlgItemText(kFirstName);
    const std::string last = GetDlgItemText(kLastName);
    const bool ratingKnown = IsButtonChecked(GetDlgItem(kRatingKnown));
    const int typedRating = NumberOfText(GetDlgItemText(kRating));
    const bool teamKnown = IsButtonChecked(GetDlgItem(kTeamKnown));
    EndDialog(plat::IDOK);
    player.SetFirstName(SString(first.c_str()));
    player.SetLastName(SString(last.c_str()));
    if (ratingKnown && rating != kNoRating)
        rating = typedRating;
    if (teamKnown && team)
        *team = ownTeam;
}

bool EditPlayer(RZPlayer& player, int& rating, RZTeam* team, TeamLib* teams) {
    // Both helpers are declared before the dialog and so outlive it.
    ResourceHandleSwitch resources;
    CurrentFrameParent frame;
    CEditPlayerDialog dialog(frame.Get(), player, rating, team, teams);
    return dialog.DoModal() == plat::IDOK;
}
