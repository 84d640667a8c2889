/*
 * Collects the two teams of a tournament in two list boxes, which are the working copy until
 * StoreTeams writes them into the event's player list. Buttons arrive through OnCommand; adding
 * and removing change a list box, tell the player through the assistant and refresh the remove
 * buttons. OK and Cancel both go through Conclude, which asks first and then hands control back to
 * the assistant. The assistant pointer may become null while the window lives, so it is tested
 * before use.
 */
#include "app/onlinedialogs/events/teamcollectdialog.h"

#include "app/core/feedback/questions.h"
#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/askdialogs.h"
#include "app/online/events/servertournament.h"
#include "app/onlinedialogs/events/playercollectdialog.h"
#include "platform/controls/listboxcontrol.h"
#include "platform/system/messagequeue.h"

#include <string>

namespace {

std::string LowerText(const SString& text) {
    std::string lower = text.GetStr();
    // std::tolower is undefined for negative values, which a plain char above 127 can be, hence
    // the cast to unsigned char first.
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

} // namespace

CTeamCollectDia::CTeamCollectDia(HostingAssistant& assistant, plat::CWnd* parent)
    : RZModelessDialog(kTemplate, parent), assistant_(&assistant) {}

CTeamCollectDia::~CTeamCollectDia() {
    // Conclude clears assistant_ after reporting the close itself, so this report is left for
    // dialogs that end in another way.
    if (assistant_)
        assistant_->OnTeamCollectDialogClosed();
}

plat::BOOL CTeamCollectDia::OnInitDialog() {
    RZModelessDialog::OnInitDialog();
    plat::SetWindowText(m_hWnd, GetPlainMessageText(kMsgCaption).GetStr());
    const SString team = GetUiMessageText(kMsgTeam);
    SetDlgItemText(kTeamOneHeading, (team + SString(" 1")).GetStr());
    SetDlgItemText(kTeamTwoHeading, (team + SString(" 2")).GetStr());
    for (int id : {kAddOne, kAddTwo})
        SetDlgItemText(id, GetUiMessageText(kMsgAdd).GetStr());
    for (int id : {kRemoveOne, kRemoveTwo})
        SetDlgItemText(id, GetUiMessageText(kMsgRemove).GetStr());
    // Nothing is selected yet, so this starts both remove buttons disabled.
    UpdateRemoveButtons();
    return 1;
}

plat::BOOL CTeamCollectDia::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    const int id = static_cast<int>(wParam & 0xFFFF);
    const int code = static_cast<int>((wParam >> 16) & 0xFFFF);
    switch (id) {
    case kAddOne:
    case kAddTwo:
        AddLobbySelection(id == kAddOne ? 1 : 2);
        return 1;
    case kRemoveOne:
    case kRemoveTwo:
        RemoveSelected(id == kRemoveOne ? 1 : 2);
        return 1;
    case kInviteOne:
    case kInviteTwo:
        InvitePlayer();
        return 1;
    case kListOne:
    case kListTwo:
        // The teams are stored first so that the event holds what the two lists show when the
        // assistant lists the registrations. This fills the event's player list before OK is
        // pressed.
        StoreTeams();
        if (assistant_)
            assistant_->ListRegistrations();
        return 1;
    case kTeamOneList:
    case kTeamTwoList:
        if (code == static_cast<int>(plat::LBN_SELCHANGE))
            UpdateRemoveButtons();
        return RZModelessDialog::OnCommand(wParam, lParam);
    default:
        return RZModelessDialog::OnCommand(wParam, lParam);
    }
}

std::vector<SString> CTeamCollectDia::GetNames(int team) const {
    std::vector<SString> names;
    const plat::HWND list = GetDlgItem(ListOf(team));
    const plat::LRESULT count = plat::SendMessage(list, plat::LB_GETCOUNT, 0, 0);
    for (plat::LRESULT i = 0; i < count; ++i) {
        const plat::LRESULT length =
            plat::SendMessage(list, plat::LB_GETTEXTLEN, static_cast<plat::WPARAM>(i), 0);
        // LB_GETTEXTLEN does not count the terminator, so "Anna" reports 4 and needs 5 bytes. An
        // error result is negative and is taken as length 0.
        std::string text(static_cast<std::size_t>(length > 0 ? length : 0) + 1, '\0');
        plat::SendMessage(list, plat::LB_GETTEXT, static_cast<plat::WPARAM>(i),
                          reinterpret_cast<plat::LPARAM>(text.data()));
        names.emplace_back(text.c_str());
    }
    return names;
}

// Compares the lowered text with the beginning of each lowered entry. With the entry "Anna", the
// text "ann" gives its row, while "Annabel" gives -1 because the entry is shorter. An empty text
// would match the first entry, so AddToTeam turns empty names away beforehand.
int CTeamCollectDia::FindPrefix(int team, const SString& text) const {
    const std::string prefix = LowerText(text);
    const std::vector<SString> names = GetNames(team);
    for (std::size_t i = 0; i < names.size(); ++i)
        if (LowerText(names[i]).compare(0, prefix.size(), prefix) == 0)
            return static_cast<int>(i);
    return -1;
}

void CTeamCollectDia::AddToTeam(int team, const SString& name) {
    if (name.Len() == 0)
        return;
    const int other = team == 1 ? 2 : 1;
    // The other team is handled first so that the player hears the out before the in. Moving Boris
    // from team 2 to team 1: other is 2, his row there is deleted and the out for team 2 sent,
    // then he is added and the in for team 1 sent.
    const int leaving = FindPrefix(other, name);
    if (leaving >= 0) {
        plat::SendMessage(GetDlgItem(ListOf(other)), plat::LB_DELETESTRING,
                          static_cast<plat::WPARAM>(leaving), 0);
        if (assistant_)
            assistant_->NotifyTeamEntry(name, other, false);
    }
    if (FindPrefix(team, name) < 0) {
        plat::SendMessage(GetDlgItem(ListOf(team)), plat::LB_ADDSTRING, 0,
                          reinterpret_cast<plat::LPARAM>(name.GetStr()));
        if (assistant_)
            assistant_->NotifyTeamEntry(name, team, true);
    }
    // Deleting a row can take the selection with it, so the buttons are recomputed here.
    UpdateRemoveButtons();
}

void CTeamCollectDia::AddLobbySelection(int team) {
    for (const SString& name : CPlayerCollectDia::LobbySelectionNames())
        AddToTeam(team, name);
}

void CTeamCollectDia::RemoveSelected(int team) {
    const plat::HWND list = GetDlgItem(ListOf(team));
    const plat::LRESULT selected = plat::SendMessage(list, plat::LB_GETCURSEL, 0, 0);
    if (selected == plat::LB_ERR)
        return;
    // The name has to be read before the row is deleted; afterwards the same index means the next
    // entry or none.
    const SString name = GetNames(team)[static_cast<std::size_t>(selected)];
    plat::SendMessage(list, plat::LB_DELETESTRING, static_cast<plat::WPARAM>(selected), 0);
    if (assistant_)
        assistant_->NotifyTeamEntry(name, team, false);
    UpdateRemoveButtons();
}

void CTeamCollectDia::InvitePlayer() {
    SString name;
    if (!AskForText(GetUiMessageText(kMsgInvitePrompt), name) || name.Len() == 0)
        return;
    if (assistant_ && assistant_->GetCurrentEvent())
        assistant_->GetCurrentEvent()->SendAnnouncement(assistant_->GetCurrentEvent()->title);
    ++invitations_;
    // The counter is raised first, so with a limit of 2 the third invitation disables both
    // buttons. Without an assistant the user counts as no operator.
    if (invitations_ > kInvitationLimit && !(assistant_ && assistant_->IsOperator()))
        for (int id : {kInviteOne, kInviteTwo})
            plat::EnableWindow(GetDlgItem(id), 0);
}

void CTeamCollectDia::UpdateRemoveButtons() {
    for (int team : {1, 2}) {
        const bool selected =
            plat::SendMessage(GetDlgItem(ListOf(team)), plat::LB_GETCURSEL, 0, 0) != plat::LB_ERR;
        plat::EnableWindow(GetDlgItem(team == 1 ? kRemoveOne : kRemoveTwo), selected ? 1 : 0);
    }
}

void CTeamCollectDia::StoreTeams() {
    InvitedEvent* event = assistant_ ? assistant_->GetCurrentEvent() : nullptr;
    if (!event)
        return;
    PlayerCollector& players = event->GetPlayers();
    // Clearing first lets StoreTeams run repeatedly, from the list buttons and again from OK,
    // without keeping players who were removed in between.
    players.Clear();
    for (int team : {1, 2})
        for (const SString& name : GetNames(team))
            players.FindOrAdd(name, 0, team);
}

void CTeamCollectDia::OnOK() {
    Conclude(true);
}

void CTeamCollectDia::OnCancel() {
    Conclude(false);
}

void CTeamCollectDia::Conclude(bool finish) {
    // Declining the question leaves the dialog open and the event as it was.
    if (!AskOkCancel(GetUiMessageText(finish ? kMsgFinishQuestion : kMsgCancelQuestion)))
        return;
    HostingAssistant* assistant = assistant_;
    // StoreTeams reaches the event through assistant_, so it must run before the pointer is
    // cleared. The local copy then carries the remaining calls, and the destructor finds null and
    // does not report the close a second time.
    if (finish)
        StoreTeams();
    assistant_ = nullptr;
    if (assistant) {
        assistant->OnTeamCollectDialogClosed();
        if (finish)
            assistant->FinishRegistration();
        else
            assistant->CancelTournamentSetup();
    }
    EndWindow();
}

void CTeamCollectDia::EndWindow() {
    if (m_hWnd)
        plat::DestroyWindow(m_hWnd);
}

CTeamCollectDia* CreateTeamCollectDialog(HostingAssistant& assistant, plat::CWnd* parent) {
    auto* dialog = new CTeamCollectDia(assistant, parent);
    if (!dialog->Create(CTeamCollectDia::kTemplate, parent)) {
        // The destructor runs with the assistant still set, so a failed creation also reports the
        // dialog as closed.
        delete dialog;
        return nullptr;
    }
    return dialog;
}
