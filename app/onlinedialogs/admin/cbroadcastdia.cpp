/*
 * Fills the start record of a broadcast from a modal dialog and plugs that dialog into the lobby.
 * OnInitDialog copies the record into the members and pushes them to the controls, DoDataExchange
 * moves them both ways, and OnOK writes them to the record only after a successful exchange, so a
 * cancelled dialog leaves it alone. RunBroadcastDialog wraps this in one call, which
 * InstallLobbyDialogs registers with the lobby's command.
 */
#include "app/onlinedialogs/admin/cbroadcastdia.h"

#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/entry/resourcehandleswitch.h"
#include "app/online/models/startgamedata.h"
#include "app/onlinedialogs/admin/cplayerwatchlistdia.h"
#include "app/onlinedialogs/admin/gameitemeditor.h"
#include "app/onlinewin/gamelist/gamelistcontrol.h"
#include "app/onlinewin/lobbywin/quarnlobbywin.h"
#include "app/shell/frames/lobbyframes.h"
#include "platform/controls/buttoncontrol.h"
#include "platform/controls/spincontrol.h"

namespace {

constexpr int kMsgBroadcastTitle = 1883;
constexpr int kMsgOption = 2581;
// The labels and their catalog texts: each rating is named with its side ("Elo white", "Elo
// black"), where two labels "Rating" left the user to guess which is whose.
constexpr struct {
    int id;
    int message;
} kBroadcastLabels[] = {{CBroadcastDia::kFirstNameLabel, 62},
                        {CBroadcastDia::kSecondNameLabel, 63},
                        {CBroadcastDia::kTournamentLabel, 68},
                        {CBroadcastDia::kFirstRatingLabel, 118},
                        {CBroadcastDia::kSecondRatingLabel, 119}};
constexpr int kMsgRound = 433;

} // namespace

CBroadcastDia::CBroadcastDia(plat::CWnd* parent, RZStartBroadcastData& start, bool optionEnabled)
    : RZDialog(kTemplate, parent), start(start), optionEnabled(optionEnabled) {}

plat::BOOL CBroadcastDia::OnInitDialog() {
    RZDialog::OnInitDialog();
    plat::SetWindowText(m_hWnd, GetPlainMessageText(kMsgBroadcastTitle).GetStr());
    for (const auto& label : kBroadcastLabels)
        SetDlgItemText(label.id, GetUiMessageText(label.message).GetStr());
    SetDlgItemText(kRoundLabel, (GetUiMessageText(kMsgRound) + ":").GetStr());
    firstName = start.firstPlayerName.GetStr();
    secondName = start.secondPlayerName.GetStr();
    tournament = start.broadcastText.GetStr();
    firstRating = start.broadcastValueA;
    secondRating = start.broadcastValueB;
    round = start.broadcastValueC;
    // DDX_Check works on an int, so the flag bit is reduced to 0 or 1: flags of 0x401 give 1,
    // flags of 0x001 give 0.
    option = (start.flags & kOptionFlag) != 0 ? 1 : 0;
    plat::SendMessage(GetDlgItem(kFirstRatingSpin), plat::UDM_SETRANGE32, 0, kHighestRating);
    plat::SendMessage(GetDlgItem(kSecondRatingSpin), plat::UDM_SETRANGE32, 0, kHighestRating);
    // The range binds the spin arrows only. DoDataExchange has no range check for the round, so a
    // typed 120 is accepted although the arrows stop at 99.
    plat::SendMessage(GetDlgItem(kRoundSpin), plat::UDM_SETRANGE32, 0, kHighestSpunRound);
    SetDlgItemText(kOption, GetUiMessageText(kMsgOption).GetStr());
    // A disabled box still takes part in the data exchange, so OnOK writes the option's bit back
    // just as it was loaded.
    plat::EnableWindow(GetDlgItem(kOption), optionEnabled);
    // The members were filled after the base OnInitDialog, so they need this push of their own to
    // reach the controls.
    UpdateData(false);
    return 1;
}

void CBroadcastDia::DoDataExchange(plat::CDataExchange* exchange) {
    plat::DDX_Text(exchange, kFirstName, firstName);
    plat::DDX_Text(exchange, kSecondName, secondName);
    plat::DDX_Text(exchange, kTournament, tournament);
    plat::DDX_Text(exchange, kFirstRating, firstRating);
    plat::DDV_MinMaxInt(exchange, firstRating, 0, kHighestRating);
    plat::DDX_Text(exchange, kSecondRating, secondRating);
    plat::DDV_MinMaxInt(exchange, secondRating, 0, kHighestRating);
    plat::DDX_Text(exchange, kRound, round);
    plat::DDX_Check(exchange, kOption, option);
}

void CBroadcastDia::OnOK() {
    if (!UpdateData(true))
        return;
    start.firstPlayerName = SString(firstName.c_str());
    start.secondPlayerName = SString(secondName.c_str());
    start.broadcastText = SString(tournament.c_str());
    start.broadcastValueA = firstRating;
    start.broadcastValueB = secondRating;
    start.broadcastValueC = round;
    // Only the option's bit changes: flags of 0x401 with the box cleared become 0x001.
    if (option != 0)
        start.flags |= kOptionFlag;
    else
        start.flags &= ~kOptionFlag;
    EndDialog(plat::IDOK);
}

bool RunBroadcastDialog(RZStartBroadcastData& start, bool optionEnabled) {
    CurrentFrameParent parent;
    ResourceHandleSwitch resources;
    CBroadcastDia dialog(parent.Get(), start, optionEnabled);
    return dialog.DoModal() == plat::IDOK;
}

void InstallLobbyDialogs() {
    NewBroadcastCmd::SetDialog(&RunBroadcastDialog);
    QuarnLobbyWin::SetWatchListOpener(&OpenPlayerWatchList);
    // The lambda captures nothing and makes a new GameItemEditor for each call, so no editor state
    // passes from one header edit to the next.
    GameListControl::SetHeaderEditor([](const ClientGameItem& game, GameHeaderUpdate& update) {
        return GameItemEditor().Run(game, update);
    });
}
