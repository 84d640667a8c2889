/*
 * Collects the entrants of a tournament in a list box, which is the working copy of the names
 * while the window is open. OnInitDialog fills it from the current event; after that, lobby
 * selections and typed names enter through AddName and names leave through RemoveRow, and both
 * notify the assistant at once. StoreList copies the whole list into the event, on OK and before
 * the list goes to the chat. The assistant pointer can be null, so methods test it before use;
 * Conclude clears it before handing over.
 */
#include "app/onlinedialogs/events/playercollectdialog.h"

#include "app/core/feedback/questions.h"
#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/askdialogs.h"
#include "app/online/events/servertournament.h"
#include "app/online/lobby/lobbymanager.h"
#include "platform/controls/buttoncontrol.h"
#include "platform/controls/listboxcontrol.h"
#include "platform/system/messagequeue.h"

#include <string>

namespace {

// One selection source serves all dialogs of this type. As a static inside the function it is made
// at the first call, so it can be set before any dialog exists.
CPlayerCollectDia::LobbySelection& CollectSelection() {
    static CPlayerCollectDia::LobbySelection selection;
    return selection;
}

// The catalog's word for a player without its closing colon.
SString PlayerWord() {
    std::string word = GetUiMessageText(CPlayerCollectDia::kMsgPlayer).GetStr();
    // Callers put their own ending on the word: from "Player:" it becomes "Player", then
    // "Player..." on the button and "Player:" in the prompt.
    while (!word.empty() && word.back() == ':')
        word.pop_back();
    return SString(word.c_str());
}

} // namespace

void CPlayerCollectDia::SetLobbySelection(LobbySelection selection) {
    CollectSelection() = std::move(selection);
}

// Asks the installed source at each call, so the names are those selected at that moment; without
// a source the answer is an empty list.
std::vector<SString> CPlayerCollectDia::LobbySelectionNames() {
    return CollectSelection() ? CollectSelection()() : std::vector<SString>();
}

CPlayerCollectDia::CPlayerCollectDia(HostingAssistant& assistant, plat::CWnd* parent)
    : RZModelessDialog(kTemplate, parent), assistant_(&assistant) {
    const ServerTournament* tournament = assistant.GetTournament();
    // Settled once for the life of the dialog: the choice of visible list in OnInitDialog and the
    // reading of the seeding box in StoreList both depend on it. Without a tournament it is false.
    knockout_ = tournament && tournament->kind == KindKnockout;
}

CPlayerCollectDia::~CPlayerCollectDia() {
    if (assistant_)
        assistant_->OnPlayerCollectDialogClosed();
}

plat::BOOL CPlayerCollectDia::OnInitDialog() {
    RZModelessDialog::OnInitDialog();
    plat::SetWindowText(m_hWnd, GetPlainMessageText(kMsgCaption).GetStr());
    SetDlgItemText(kSeedByRating, GetUiMessageText(kMsgSeedByRating).GetStr());
    SetDlgItemText(kAdd, GetUiMessageText(kMsgAdd).GetStr());
    SetDlgItemText(kRemove, GetUiMessageText(kMsgRemove).GetStr());
    SetDlgItemText(kName, (PlayerWord() + SString("...")).GetStr());
    const ServerTournament* tournament = assistant_ ? assistant_->GetTournament() : nullptr;
    // Typing in a name is offered for a round robin and also when there is no tournament; every
    // other kind hides the button.
    if (tournament && tournament->kind != KindRoundRobin)
        plat::ShowWindow(GetDlgItem(kName), plat::SW_HIDE);
    // The template carries two lists, of which one is used. The other is disabled as well as
    // hidden, so that it takes no input.
    const int hidden = knockout_ ? kList : kKnockoutList;
    plat::EnableWindow(GetDlgItem(hidden), 0);
    plat::ShowWindow(GetDlgItem(hidden), plat::SW_HIDE);
    if (!knockout_) {
        plat::EnableWindow(GetDlgItem(kSeedByRating), 0);
        plat::ShowWindow(GetDlgItem(kSeedByRating), plat::SW_HIDE);
    }
    if (assistant_ && assistant_->GetCurrentEvent()) {
        const PlayerCollector& players = assistant_->GetCurrentEvent()->GetPlayers();
        // Refilling goes through AddName too, so the assistant is notified of names the event
        // already holds, and empty or repeated ones are left out.
        for (std::int32_t i = 0; i < players.GetCount(); ++i)
            AddName(players.GetName(i));
    }
    UpdateRemoveButton();
    return 1;
}

plat::BOOL CPlayerCollectDia::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    // The low word of wParam is the control and the high word its notification: 0x00010005 means
    // control 5 with code 1. The button cases below act without looking at the code.
    const int id = static_cast<int>(wParam & 0xFFFF);
    const int code = static_cast<int>((wParam >> 16) & 0xFFFF);
    switch (id) {
    case kAdd:
        AddLobbySelection();
        return 1;
    case kRemove:
        RemoveSelected();
        return 1;
    case kName:
        AddTypedName();
        return 1;
    case kInvite:
        InvitePlayer();
        return 1;
    case kListToChat:
        ListToChat();
        return 1;
    case kList:
    case kKnockoutList:
        if (code == static_cast<int>(plat::LBN_SELCHANGE))
            UpdateRemoveButton();
        return RZModelessDialog::OnCommand(wParam, lParam);
    default:
        return RZModelessDialog::OnCommand(wParam, lParam);
    }
}

// Sends a message to the list in use, so the other methods need not know which of the two it is.
plat::LRESULT CPlayerCollectDia::ToList(plat::UINT message, plat::WPARAM wParam,
                                        plat::LPARAM lParam) const {
    return plat::SendMessage(GetDlgItem(CurrentList()), message, wParam, lParam);
}

void CPlayerCollectDia::AddName(const SString& name) {
    // The search with -1 covers the whole list and ignores case, so "ANNA" is not added beside
    // "Anna". A refused name causes no notification either, which keeps the assistant's entries in
    // step with the rows.
    if (name.Len() == 0 || ToList(plat::LB_FINDSTRINGEXACT, static_cast<plat::WPARAM>(-1),
                                  reinterpret_cast<plat::LPARAM>(name.GetStr())) != plat::LB_ERR)
        return;
    ToList(plat::LB_ADDSTRING, 0, reinterpret_cast<plat::LPARAM>(name.GetStr()));
    if (assistant_)
        assistant_->NotifyEntry(name, true);
}

void CPlayerCollectDia::AddLobbySelection() {
    for (const SString& name : LobbySelectionNames())
        AddName(name);
    UpdateRemoveButton();
}

void CPlayerCollectDia::AddTypedName() {
    SString name;
    const SString word = PlayerWord();
    // A name that is too long is cut before AddName sees it, so the check for duplicates compares
    // the form that would be listed.
    if (AskForTextTitled(word, word + SString(":"), name) && name.Len() > 0)
        AddName(name.Len() > kLongestName
                    ? SString(std::string(name.GetStr(), kLongestName).c_str())
                    : name);
    UpdateRemoveButton();
}

void CPlayerCollectDia::RemoveSelected() {
    const plat::LRESULT selected = ToList(plat::LB_GETCURSEL);
    if (selected == plat::LB_ERR)
        return;
    RemoveRow(selected);
}

void CPlayerCollectDia::RemoveName(const SString& name) {
    const plat::LRESULT row = ToList(plat::LB_FINDSTRINGEXACT, static_cast<plat::WPARAM>(-1),
                                     reinterpret_cast<plat::LPARAM>(name.GetStr()));
    // A name that is empty or not in the list changes nothing and notifies nobody.
    if (name.Len() > 0 && row != plat::LB_ERR)
        RemoveRow(row);
}

void CPlayerCollectDia::RemoveRow(plat::LRESULT row) {
    // The name must be fetched before the row is deleted, because afterwards the same index means
    // the next row or none. The row has to be a valid index, since it is used here unchecked; both
    // callers rule out LB_ERR first.
    const SString name = GetNames()[static_cast<std::size_t>(row)];
    ToList(plat::LB_DELETESTRING, static_cast<plat::WPARAM>(row));
    if (assistant_)
        assistant_->NotifyEntry(name, false);
    // Deleting the selected row leaves the list without a selection, so Remove turns grey until
    // another name is picked.
    UpdateRemoveButton();
}

void CPlayerCollectDia::InvitePlayer() {
    SString name;
    if (AskForText(GetUiMessageText(kMsgInvitePrompt), name))
        InviteByName(name);
}

void CPlayerCollectDia::InviteByName(const SString& name) {
    // Only an invitation that went counts towards the limit.
    if (name.Len() == 0 || !assistant_ || !assistant_->InvitePlayer(name))
        return;
    ++invitations_;
    // The count belongs to this dialog and starts afresh with a new one; an operator is exempt
    // from the limit.
    if (invitations_ > kInvitationLimit && !(assistant_ && assistant_->IsOperator()))
        plat::EnableWindow(GetDlgItem(kInvite), 0);
}

// Has to run after each change of the rows or the selection, as the list does not report changes
// made by the program.
void CPlayerCollectDia::UpdateRemoveButton() {
    plat::EnableWindow(GetDlgItem(kRemove), ToList(plat::LB_GETCURSEL) != plat::LB_ERR ? 1 : 0);
}

std::vector<SString> CPlayerCollectDia::GetNames() const {
    std::vector<SString> names;
    const plat::LRESULT count = ToList(plat::LB_GETCOUNT);
    for (plat::LRESULT i = 0; i < count; ++i) {
        const plat::LRESULT length = ToList(plat::LB_GETTEXTLEN, static_cast<plat::WPARAM>(i));
        // One character more than the text, for the terminating zero that LB_GETTEXT writes too.
        // An error answer is negative and counts as length 0, which still leaves room for that
        // zero.
        std::string text(static_cast<std::size_t>(length > 0 ? length : 0) + 1, '\0');
        ToList(plat::LB_GETTEXT, static_cast<plat::WPARAM>(i),
               reinterpret_cast<plat::LPARAM>(text.data()));
        names.emplace_back(text.c_str());
    }
    return names;
}

// Rebuilds the event's player list from the rows in their order on screen. It needs the window and
// the assistant, so it must run before Conclude lets go of either; without a current event it does
// nothing.
void CPlayerCollectDia::StoreList() {
    InvitedEvent* event = assistant_ ? assistant_->GetCurrentEvent() : nullptr;
    if (!event)
        return;
    PlayerCollector& players = event->GetPlayers();
    players.Clear();
    for (const SString& name : GetNames())
        players.FindOrAdd(name, 0, 0);
    ServerTournament* tournament = assistant_->GetTournament();
    // The seeding box is shown only for a knockout, so it is read only then.
    if (tournament && knockout_ &&
        plat::SendMessage(GetDlgItem(kSeedByRating), plat::BM_GETCHECK, 0, 0) == plat::BST_CHECKED)
        tournament->seedByRating = 1;
}

void CPlayerCollectDia::ListToChat() {
    // The event takes over the rows first, so that the saved tournament and the listing both start
    // from the names now on screen.
    StoreList();
    if (!assistant_)
        return;
    if (ServerTournament* tournament = assistant_->GetTournament())
        tournament->Save();
    assistant_->ListRegistrations();
}

void CPlayerCollectDia::OnOK() {
    Conclude(true);
}

void CPlayerCollectDia::OnCancel() {
    Conclude(false);
}

void CPlayerCollectDia::Conclude(bool finish) {
    const SString question = GetUiMessageText(finish ? kMsgFinishQuestion : kMsgCancelQuestion);
    // Declining keeps the dialog open with its list untouched.
    if (!AskOkCancel(question))
        return;
    // The assistant may end this dialog itself while it goes on; it is told no more.
    HostingAssistant* assistant = assistant_;
    // StoreList works through assistant_, so it has to come before the pointer is cleared; the
    // calls after that use the local copy.
    if (finish)
        StoreList();
    assistant_ = nullptr;
    if (assistant) {
        assistant->OnPlayerCollectDialogClosed();
        if (finish)
            assistant->FinishRegistration();
        else
            assistant->CancelPlayerCollection();
    }
    EndWindow();
}

void CPlayerCollectDia::EndWindow() {
    if (m_hWnd)
        plat::DestroyWindow(m_hWnd);
}

CPlayerCollectDia* CreatePlayerCollectDialog(HostingAssistant& assistant, plat::CWnd* parent) {
    auto* dialog = new CPlayerCollectDia(assistant, parent);
    if (!dialog->Create(CPlayerCollectDia::kTemplate, parent)) {
        // The destructor still has its assistant and so reports the closing, although the window
        // was never made.
        delete dialog;
        return nullptr;
    }
    return dialog;
}
