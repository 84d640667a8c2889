/*
 * Edits an engine tournament and lets the caller tell OK, start and cancel apart. Participants,
 * type, cycles and time control enter the tournament as they change, while the title, move limit
 * and two check boxes wait for WriteBack on OK or start. Edits that affect the number of games end
 * in Recount, which reads type and cycles from the controls. The changed flag records edits since
 * opening, greys the cross table and goes to the caller.
 */
#include "app/playwindow/matchdialogs/engtourndialog.h"

#include "app/dialogs/entry/dialogcommand.h"
#include "app/dialogs/entry/resourcehandleswitch.h"
#include "app/engines/configuredengine.h"
#include "app/engines/engineratingfile.h"
#include "app/matches/enginematch.h"
#include "app/matches/enginetournament.h"
#include "app/playwindow/matchdialogs/engengdialog.h"
#include "app/playwindow/matchdialogs/inviteenginedialog.h"
#include "app/playwindow/publishingdialogs/cpublishtournamentdia.h"
#include "app/publishing/tournamentpublisher.h"
#include "app/settings/chessparams.h"
#include "app/settings/settingssets.h"
#include "platform/controls/editcontrol.h"
#include "platform/controls/listboxcontrol.h"
#include "platform/controls/spincontrol.h"
#include "platform/window/window.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

constexpr const char* kTournamentCaption = "Engine Tournament";
// The Swiss rounds are at most this many.
constexpr int kMostSwissRounds = 7;

int FieldNumber(const std::string& text) {
    return std::atoi(text.c_str());
}

} // namespace

CEngTournDialog::CEngTournDialog(plat::CWnd* parent, EngineTournament& tournament)
    : RZDialog(438, parent), tournament(tournament) {
    invite = [this](ChessEngine64::EngineSpec& engine, const std::vector<SString>& present) {
        return RunInviteEngineDialog(this, engine, &present, 0, true, false);
    };
    editTimeControl = [this](TimeControlPeriod* periods, int count) {
        return RunClockDialog(this, periods, count);
    };
}

// A knockout total is shown as a lower bound: 15 games read ">= 15 games" there, otherwise "15
// games".
SString CEngTournDialog::GamesText(int type, int games) {
    const std::string text = std::string(type == EngineTournament::Knockout ? ">= " : "") +
                             std::to_string(games) + " games";
    return SString(text.c_str());
}

plat::BOOL CEngTournDialog::OnInitDialog() {
    RZDialog::OnInitDialog();
    plat::SetWindowText(m_hWnd, kTournamentCaption);
    SetDlgItemText(kTitle, tournament.title.GetStr());
    ShowParticipants();
    // The type indexes kTypes, so a stored value outside 0 to 3 is pulled to the nearer end: 7
    // checks the last radio. Recount then reads that back.
    const int type = std::clamp<int>(tournament.type, 0, 3);
    CheckButton(GetDlgItem(kTypes[type]), true);
    SetDlgItemText(kMoves, std::to_string(tournament.maximumMoves));
    SetDlgItemText(kCycles, std::to_string(tournament.cycles));
    plat::SendMessage(GetDlgItem(kCyclesSpin), plat::UDM_SETRANGE32, 1, kMaxCycles);
    plat::SendMessage(GetDlgItem(kMovesSpin), plat::UDM_SETRANGE32, 1, kMaxMoves);
    CheckButton(GetDlgItem(kPermanentBrain), tournament.permanentBrain);
    CheckButton(GetDlgItem(kBookLearning), tournament.bookLearning);
    const bool blitz = tournament.controlKind == 0 || tournament.controlKind == 3;
    CheckButton(GetDlgItem(blitz ? kBlitz : kTournamentControl), true);
    ShowControlText();
    plat::EnableWindow(GetDlgItem(kNextHumanButton), 0);
    Recount();
    // Cleared after the controls are filled, so nothing noted during the filling counts as an
    // edit. The button is then set again, because Recount judged it by the earlier flag.
    changed = false;
    EnableCrossTable();
    // Without a publisher (none installed) the tournament cannot be published.
    plat::EnableWindow(GetDlgItem(kPublish), tournament.GetPublisher() ? 1 : 0);
    return 1;
}

// The settings are edited as a copy and reach the publisher only after OK. They then apply at
// once, whichever button later closes the tournament dialog, and do not set changed.
void CEngTournDialog::EditPublishing() {
    auto* publisher = dynamic_cast<TournamentPublisher*>(tournament.GetPublisher());
    if (!publisher)
        return;
    PublishSettings settings = publisher->GetSettings();
    CPublishTournamentDia dialog(this, settings);
    if (dialog.DoModal() != plat::IDOK)
        return;
    dialog.StoreSettings();
    publisher->SetSettings(settings);
}

// Recount calls this, so an edit has to set changed before Recount for the button to be greyed.
void CEngTournDialog::EnableCrossTable() {
    plat::EnableWindow(GetDlgItem(kCrossTable), tournament.created && !changed ? 1 : 0);
}

// A list that cannot be loaded leaves everything as it is. Otherwise the box shows ratings, as in
// "Ardenix (2600)", omitting a rating of 0, until ShowParticipants next refills it with titles
// alone.
void CEngTournDialog::LinkEloList() {
    EngineRatingFile list;
    if (!list.LoadFromFile(eloListFolder))
        return;
    tournament.LinkEloList(list);
    const plat::HWND box = GetDlgItem(kParticipants);
    plat::SendMessage(box, plat::LB_RESETCONTENT, 0, 0);
    for (int i = 0; i < tournament.GetParticipantCount(); ++i) {
        const ChessEngine64::EngineSpec& participant = tournament.GetParticipant(i);
        std::string line = participant.Title.GetStr();
        if (participant.Elo != 0)
            line += " (" + std::to_string(participant.Elo) + ")";
        plat::SendMessage(box, plat::LB_ADDSTRING, 0, reinterpret_cast<plat::LPARAM>(line.c_str()));
    }
}

// DeleteSelected uses the box index as the participant index, so the entries must stay in
// participant order. The refill also drops the selection.
void CEngTournDialog::ShowParticipants() {
    const plat::HWND list = GetDlgItem(kParticipants);
    plat::SendMessage(list, plat::LB_RESETCONTENT, 0, 0);
    for (int i = 0; i < tournament.GetParticipantCount(); ++i)
        plat::SendMessage(
            list, plat::LB_ADDSTRING, 0,
            reinterpret_cast<plat::LPARAM>(tournament.GetParticipant(i).Title.GetStr()));
}

// Times are in hundredths of a second: a first period with spare 40 and time 540000 reads "40
// moves in 90 min".
void CEngTournDialog::ShowControlText() {
    std::string text;
    if (tournament.UsesBlitzControl()) {
        const TimeControlRecord& blitz = tournament.blitz[0];
        text = std::to_string(blitz.time / 6000) + " min";
        if (blitz.perMove > 0)
            text += " + " + std::to_string(blitz.perMove / 100) + " s";
    } else {
        const TimeControlRecord& first = tournament.periods[0];
        text =
            std::to_string(first.spare) + " moves in " + std::to_string(first.time / 6000) + " min";
    }
    SetDlgItemText(kControlText, text);
}

// With no type radio checked the answer is round robin, so the radios must be restored with
// ShowRadios before this runs after a click.
int CEngTournDialog::CheckedType() const {
    for (int type = 0; type < 4; ++type)
        if (IsButtonChecked(GetDlgItem(kTypes[type])))
            return type;
    return EngineTournament::RoundRobin;
}

// An empty cycles field counts as 1 here, but the field itself is not rewritten, so typing can go
// on undisturbed.
void CEngTournDialog::ReadBack() {
    tournament.type = CheckedType();
    tournament.cycles = std::clamp(FieldNumber(GetDlgItemText(kCycles)), 1, kMaxCycles);
}

void CEngTournDialog::Recount() {
    EnableCrossTable();
    ReadBack();
    SetDlgItemText(kGames, GamesText(tournament.type, tournament.GamesTotal()).GetStr());
}

// Proposes the Swiss rounds and limits the spin to one less than the participants, 1 to 5 for six
// of them. It must precede Recount, which reads the field.
void CEngTournDialog::ApplySwissCycles() {
    if (CheckedType() != EngineTournament::Swiss)
        return;
    // The game total of a single cycle serves as the number of pairs. Below 9 the rounds are one
    // fewer, so 5 pairs give 4 and 8 give 7; from 9 on they stay 7.
    const int pairs = EngineTournament::GamesTotal(EngineTournament::Swiss,
                                                   tournament.GetParticipantCount(), 1, 0);
    // At least one round: a Swiss of two or three participants still plays.
    const int rounds = pairs < 9 ? std::max(pairs - 1, 1) : kMostSwissRounds;
    SetDlgItemText(kCycles, std::to_string(rounds));
    plat::SendMessage(GetDlgItem(kCyclesSpin), plat::UDM_SETRANGE32, 1,
                      std::max(tournament.GetParticipantCount() - 1, 1));
}

void CEngTournDialog::InviteEngine() {
    std::vector<SString> present;
    for (int i = 0; i < tournament.GetParticipantCount(); ++i)
        present.push_back(tournament.GetParticipant(i).Title);
    ChessEngine64::EngineSpec engine;
    engine.Book = tournament.defaultBook;
    if (!invite(engine, present))
        return;
    changed = true;
    // An engine without path or title is not added, and AddParticipant can refuse one as well.
    if (engine.Path.Len() > 0 && engine.Title.Len() > 0 && tournament.AddParticipant(engine))
        ShowParticipants();
    ApplySwissCycles();
    Recount();
}

// A human is a participant whose path and name hold kHumanPath. A refused entry returns before
// changed is set.
void CEngTournDialog::InviteHuman() {
    ChessEngine64::EngineSpec human;
    human.Path = SString(ChessEngine64::EngineSpec::kHumanPath);
    human.Name = SString(ChessEngine64::EngineSpec::kHumanPath);
    human.Title = humanTitle;
    if (!tournament.AddParticipant(human))
        return;
    changed = true;
    ShowParticipants();
    ApplySwissCycles();
    Recount();
}

void CEngTournDialog::DeleteSelected() {
    const plat::HWND list = GetDlgItem(kParticipants);
    // LB_GETCURSEL gives -1 without a selection, which the range check below turns away.
    const int selected = static_cast<int>(plat::SendMessage(list, plat::LB_GETCURSEL, 0, 0));
    if (selected >= 0 && selected < tournament.GetParticipantCount()) {
        tournament.RemoveParticipant(selected);
        changed = true;
        ShowParticipants();
        if (tournament.GetParticipantCount() > 0)
            plat::SendMessage(list, plat::LB_SETCURSEL, 0, 0);
    }
    Recount();
}

void CEngTournDialog::ChooseTimeControl(int id) {
    const bool blitz = id == kBlitz;
    const bool confirmed = blitz ? EditTimeControlRecords(tournament.blitz, 2, editTimeControl)
                                 : EditTimeControlRecords(tournament.periods, 3, editTimeControl);
    if (confirmed) {
        // A blitz takes its kind from the edited first record, or 0 when the tournament does not
        // count that kind as blitz.
        tournament.controlKind = blitz ? tournament.blitz[0].type : 1;
        if (blitz && !tournament.UsesBlitzControl())
            tournament.controlKind = 0;
        changed = true;
    }
    // This is needed after a cancel too: the click may have cleared the type radio, and the next
    // ReadBack would then store round robin.
    ShowRadios();
    ShowControlText();
}

void CEngTournDialog::ShowRadios() {
    // The platform's auto radio buttons of a dialog form one group: each click clears the
    // other group's choice, which is shown again from the tournament.
    CheckButton(GetDlgItem(kBlitz), tournament.UsesBlitzControl());
    CheckButton(GetDlgItem(kTournamentControl), !tournament.UsesBlitzControl());
    for (int type = 0; type < 4; ++type)
        CheckButton(GetDlgItem(kTypes[type]), type == tournament.type);
}

plat::BOOL CEngTournDialog::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    const int id = CommandId(wParam);
    // A cycles change counts as an edit only once the dialog is initialised, since filling the
    // field can send the same notification. Recount does not write this field, so it cannot
    // trigger itself.
    if (id == kCycles && CommandCode(wParam) == plat::EN_CHANGE && IsInitialised()) {
        changed = true;
        Recount();
        return 1;
    }
    if (CommandCode(wParam) != plat::BN_CLICKED)
        return RZDialog::OnCommand(wParam, lParam);
    switch (id) {
    case kInviteEngine:
        InviteEngine();
        return 1;
    case kInviteHuman:
        InviteHuman();
        return 1;
    case kDelete:
        DeleteSelected();
        return 1;
    case kBlitz:
    case kTournamentControl:
        ChooseTimeControl(id);
        return 1;
    case kCrossTable:
        tournament.ShowTournamentDatabase();
        EnableCrossTable();
        return 1;
    case kLinkEloList:
        LinkEloList();
        return 1;
    case kPublish:
        EditPublishing();
        return 1;
    case kStartButton:
        // The controls must be stored before the dialog ends; kStart distinguishes a start from a
        // plain OK.
        WriteBack();
        EndDialog(kStart);
        return 1;
    default:
        break;
    }
    for (int type = 0; type < 4; ++type)
        if (id == kTypes[type]) {
            changed = true;
            // Stored before ShowRadios, which sets the radios from the tournament;
            // ApplySwissCycles and Recount then read those radios.
            tournament.type = type;
            ShowRadios();
            ApplySwissCycles();
            Recount();
            return 1;
        }
    return RZDialog::OnCommand(wParam, lParam);
}

void CEngTournDialog::OnOK() {
    WriteBack();
    EndDialog(plat::IDOK);
}

void CEngTournDialog::WriteBack() {
    ReadBack();
    tournament.title = SString(GetDlgItemText(kTitle).c_str());
    tournament.maximumMoves = std::clamp(FieldNumber(GetDlgItemText(kMoves)), 1, kMaxMoves);
    tournament.permanentBrain = IsButtonChecked(GetDlgItem(kPermanentBrain));
    tournament.bookLearning = IsButtonChecked(GetDlgItem(kBookLearning));
}

int RunEngineTournamentDialog(EngineTournament& tournament, bool& changed) {
    ResourceHandleSwitch resources;
    CurrentFrameParent frame;
    CEngTournDialog dialog(frame.Get(), tournament);
    if (const ChessParams* chess = GetChessSettings())
        dialog.SetEloListFolder(chess->EloList.GetFull());
    const int result = static_cast<int>(dialog.DoModal());
    // Read for every result, so a cancel still reports edits that have already reached the
    // tournament.
    changed = dialog.IsChanged();
    return result;
}
