/*
 * Shows the autoplayer's values in a dialog and writes them back only on OK. Until then the
 * publishing settings and the chosen openings database live in members of the dialog, so Cancel
 * leaves the player untouched. RunAutoplayerDialog opens the dialog over the active frame and then
 * lets a chosen database overrule the one-game state.
 */
#include "app/playwindow/autoplayerdialogs/cauto232dia.h"

#include "app/autoplayer/autoplayer.h"
#include "app/db/database/rzfiledatabase.h"
#include "app/db/manager/dbmanager.h"
#include "app/dialogs/entry/dialogcommand.h"
#include "app/playwindow/publishingdialogs/cpublishtournamentdia.h"
#include "app/shell/rzframewinmgr.h"
#include "platform/controls/buttoncontrol.h"
#include "platform/controls/spincontrol.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

// The largest first game the number edit takes.
constexpr int kMaxFirstGame = 9999999;

} // namespace

// The publishing settings are copied into a member; the publishing button edits that copy, and
// OnOK hands it to the player.
CAuto232Dia::CAuto232Dia(plat::CWnd* parent, Autoplayer& autoplayer)
    : RZDialog(kTemplate, parent), player(autoplayer), publishing(autoplayer.GetSettings()) {}

plat::BOOL CAuto232Dia::OnInitDialog() {
    RZDialog::OnInitDialog();
    SetDlgItemText(kFirstGame, "1");
    // The spin range is pinned to 1..1 and the first-game controls are disabled until a database
    // gives them a game count.
    plat::SendMessage(GetDlgItem(kFirstGameSpin), plat::UDM_SETRANGE32, 1, 1);
    EnableFirstGame(false);
    SetDlgItemText(kTitle, player.Title.GetStr());
    SetDlgItemText(kOpponent, player.Opponent.GetStr());
    SetDlgItemText(kEngine, player.Engine.GetStr());
    Check(kOppSave, player.OppSave);
    SetOneGameState(player.OneGame);
    Check(kMaster, player.Master);
    return 1;
}

void CAuto232Dia::EnableFirstGame(bool on) {
    for (int id : {kFirstGameLabel, kFirstGame, kFirstGameSpin})
        plat::EnableWindow(GetDlgItem(id), on ? 1 : 0);
}

bool CAuto232Dia::Checked(int id) const {
    return plat::SendMessage(GetDlgItem(id), plat::BM_GETCHECK, 0, 0) == plat::BST_CHECKED;
}

void CAuto232Dia::Check(int id, bool on) {
    plat::SendMessage(GetDlgItem(id), plat::BM_SETCHECK,
                      on ? plat::BST_CHECKED : plat::BST_UNCHECKED, 0);
}

int CAuto232Dia::OneGameState() const {
    return static_cast<int>(plat::SendMessage(GetDlgItem(kOneGame), plat::BM_GETCHECK, 0, 0));
}

// Values outside the three states are pulled to the nearest one, so a stored 7 shows as 2 and -1
// as 0.
void CAuto232Dia::SetOneGameState(int state) {
    plat::SendMessage(GetDlgItem(kOneGame), plat::BM_SETCHECK,
                      static_cast<plat::WPARAM>(std::clamp(state, 0, 2)), 0);
}

// The database is opened only to read its path and game count, and both are taken before it is
// closed. A cancelled choice keeps an earlier one.
void CAuto232Dia::ChooseOpeningsDatabase() {
    DBManager* manager = GetDBManager();
    RZFileDatabase* chosen = manager ? SelectAndOpenDatabase(*manager, m_hWnd, false) : nullptr;
    if (chosen != nullptr) {
        database = chosen->GetMainFilePath();
        databaseChosen = true;
        // An empty database still gives the valid range 1..1.
        const int games = std::max(chosen->GetGameCount(), 1);
        SetDlgItemText(kFirstGame, "1");
        plat::SendMessage(GetDlgItem(kFirstGameSpin), plat::UDM_SETRANGE32, 1, games);
        EnableFirstGame(true);
        manager->CloseDatabase(chosen);
    }
    plat::SetFocus(GetDlgItem(plat::IDOK));
}

plat::BOOL CAuto232Dia::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    if (CommandCode(wParam) != plat::BN_CLICKED)
        return RZDialog::OnCommand(wParam, lParam);
    switch (CommandId(wParam)) {
    case kOneGame:
        // Each click moves the box one state on: 0 to 1, 1 to 2, and 2 back to 0 through (2 + 1) %
        // 3.
        SetOneGameState((OneGameState() + 1) % 3);
        return 1;
    case kOpeningsDb:
        ChooseOpeningsDatabase();
        return 1;
    case kPublishing:
        RunPublishDialog(publishing);
        return 1;
    default:
        return RZDialog::OnCommand(wParam, lParam);
    }
}

void CAuto232Dia::OnOK() {
    const long first =
        std::strtol(plat::GetWindowText(GetDlgItem(kFirstGame)).c_str(), nullptr, 10);
    // Text without a leading number parses as 0 and becomes 1; 12000000 is cut to 9999999.
    player.FirstGame = static_cast<std::int32_t>(std::clamp<long>(first, 1, kMaxFirstGame));
    // Without a choice in this dialog the player's database is reset to an empty entry, so one
    // from an earlier series is not carried over.
    player.Database = databaseChosen ? database : DirEntry();
    player.Title = SString(plat::GetWindowText(GetDlgItem(kTitle)).c_str());
    player.Opponent = SString(plat::GetWindowText(GetDlgItem(kOpponent)).c_str());
    player.Engine = SString(plat::GetWindowText(GetDlgItem(kEngine)).c_str());
    player.OneGame = OneGameState();
    player.OppSave = Checked(kOppSave);
    player.Master = Checked(kMaster);
    player.SetSettings(publishing);
    RZDialog::OnOK();
}

bool RunAutoplayerDialog(Autoplayer& player) {
    plat::CWnd parent;
    if (const RZFrameWinMgr* frames = GetFrameWinMgr())
        parent.m_hWnd = frames->GetActiveFrameHandle();
    CAuto232Dia dialog(parent.m_hWnd ? &parent : nullptr, player);
    if (dialog.DoModal() != plat::IDOK)
        return false;
    // Must follow DoModal, since OnOK has just stored the state of the box, which this overrides.
    if (dialog.HasDatabase())
        player.OneGame = 0;
    return true;
}
