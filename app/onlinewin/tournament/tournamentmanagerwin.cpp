/*
 * Runs the pane a tournament host uses to steer a hosted event: it shows one round's games, starts
 * rounds and games, and records results. Menu and tool bar commands meet in RunCommand, which
 * calls a method that changes the tournament through the hosting assistant, starts the save timer
 * and usually ends in Fill to refresh the list and buttons. Shared state is shownRound_, the round
 * on view, and attached_, without which GetAssistant and GetTournament return null. Rebind must
 * set both before tournament commands have an effect. Reported starts and results arrive through
 * OnGameStarted and OnGameResult, and a queue starts a match's next game after a pause.
 */
#include "app/onlinewin/tournament/tournamentmanagerwin.h"

#include "app/core/data/stringlist.h"
#include "app/core/feedback/questions.h"
#include "app/core/system/systeminfo.h"
#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/entry/adjudicatedialog.h"
#include "app/online/connection/socketsmessage.h"
#include "app/online/events/eventlobby.h"
#include "app/online/events/servertournament.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobby/lobbysessionassistant.h"
#include "app/online/lobbybase/lobbyevent.h"
#include "app/online/models/localplayeritem.h"
#include "app/onlinewin/lobbywin/lobbywin.h"
#include "app/settings/rzconfig.h"
#include "app/toolkit/widgets/rzpopupmenu.h"
#include "framework/draw/bitmap.h"
#include "framework/window/commandids.h"
#include "framework/window/toolbar.h"

#include <algorithm>
#include <string>

namespace {

// One asker shared by all panes. As a function-local static it is built on first use, so it does
// not depend on the start-up order of other globals.
std::function<bool(const SString&)>& ManagerAsker() {
    static std::function<bool(const SString&)> asker;
    return asker;
}

// Returns true when the action may go ahead. An installed asker answers in place of the OK/Cancel
// box, so callers must put every other precondition before this call to avoid asking about
// something that cannot be done.
bool AskDirector(const SString& question) {
    return ManagerAsker() ? ManagerAsker()(question) : AskOkCancel(question);
}

// Kept apart from the yes/no asker because reporting a result needs a result code and a reason
// back, not just a confirmation.
TournamentManagerWin::ReportAsker& ManagerReportAsker() {
    static TournamentManagerWin::ReportAsker asker;
    return asker;
}

// A missing manager or a local player not yet known counts as no supervisor, so the report entry
// stays out of the menu in those cases.
bool IsSupervisor(const LobbyManager* manager) {
    const LocalPlayerItem* own = manager ? manager->GetLocalPlayer() : nullptr;
    return own && own->IsEventSupervisor();
}

SString ManagerText(std::int32_t id) {
    return GetPlainMessageText(id);
}

// The text with its first letter in upper case.
SString Capitalised(const SString& text) {
    std::string word = text.GetStr();
    // An empty text is returned unchanged. The cast to unsigned char is needed because toupper is
    // undefined for negative values, which a plain char can hold for letters outside ASCII.
    if (!word.empty())
        word[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(word[0])));
    return SString(word.c_str());
}

// A menu line whose caption is either fixed or taken from the catalog. AppendEntry prefers text
// when it is not null, so an entry meant for the catalog must carry a null text.
struct ManagerMenuEntry {
    unsigned long command;
    const char* text;     // shown as it is
    std::int32_t message; // else the catalog text
};

// The order here is the order in the menu. GetItemMenu watches for the kCmdWhiteForfeitWin entry
// to place separators and the match entries before it, so the forfeit results must stay together
// with that entry first.
constexpr ManagerMenuEntry kResultEntries[] = {
    {TournamentManagerWin::kCmdWhiteWins, "1-0", 0},
    {TournamentManagerWin::kCmdDraw, "1/2", 0},
    {TournamentManagerWin::kCmdBlackWins, "0-1", 0},
    {TournamentManagerWin::kCmdNoResult, "?-?", 0},
    {TournamentManagerWin::kCmdWhiteForfeitWin, "+:-", 0},
    {TournamentManagerWin::kCmdForfeitDraw, "=:=", 0},
    {TournamentManagerWin::kCmdBlackForfeitWin, "-:+", 0},
};

void AppendEntry(RZPopupMenu& menu, const ManagerMenuEntry& entry) {
    menu.AppendItem(static_cast<plat::UINT>(entry.command),
                    entry.text ? SString(entry.text) : ManagerText(entry.message));
}

} // namespace

TournamentListControl::TournamentListControl(Window* parent, TournamentGameItemList& model)
    : ItemListControl(parent, model) {}

// The row argument is not used. The entries act on the list's selection, which the pane reads when
// the command arrives.
std::unique_ptr<RZPopupMenu> TournamentListControl::CreateRowMenu(int) {
    return GetItemMenu();
}

std::unique_ptr<RZPopupMenu> TournamentListControl::CreateBackgroundMenu(int) {
    return GetListMenu();
}

// Builds the menu for the selected game. The parent may be something other than the manager pane,
// so each question put to the pane is guarded: without a pane or tournament the match entries are
// left out and the general ones remain. The choice of entries is a snapshot of the state at
// opening, and the command methods check their own conditions again.
std::unique_ptr<RZPopupMenu> TournamentListControl::GetItemMenu() {
    auto menu = std::make_unique<RZPopupMenu>();
    AppendRoundEntries(*menu);
    auto* pane = dynamic_cast<TournamentManagerWin*>(GetParent());
    const ServerTournament* tournament = pane ? pane->GetTournament() : nullptr;
    const bool match = tournament && tournament->IsMatchKind();
    const bool decided = pane && pane->IsSelectedMatchDecided();
    // Greys the item appended last, so it has to be called directly after the append it concerns.
    // Another item or separator in between would shift the flag to the wrong line.
    const auto greyed = [&menu](bool off) {
        if (off)
            menu->SetItemFlags(menu->GetMenuItemCount() - 1, plat::MF_GRAYED);
    };
    menu->AddSeparator();
    AppendEntry(*menu,
                {TournamentManagerWin::kCmdOpenGame, nullptr, TournamentManagerWin::kMsgOpenGame});
    AppendEntry(*menu, {TournamentManagerWin::kCmdMessagePlayers, nullptr,
                        TournamentManagerWin::kMsgMessagePlayers});
    menu->AddSeparator();
    AppendEntry(*menu, {TournamentManagerWin::kCmdRestartGame, nullptr,
                        TournamentManagerWin::kMsgRestartGame});
    // Adding a game makes sense only in a match that is still open and whose latest game has a
    // result. With a game still running the entry is shown but greyed.
    if (match) {
        AppendEntry(
            *menu, {TournamentManagerWin::kCmdAddGame, nullptr, TournamentManagerWin::kMsgAddGame});
        greyed(decided || !(pane && pane->SelectedGameHasResult()));
    }
    menu->AddSeparator();
    for (const ManagerMenuEntry& entry : kResultEntries) {
        // Reached once, between the played and the forfeited results. For a match the menu then
        // reads 1-0, 1/2, 0-1, ?-?, separator, the two match wins, separator, +:-, =:=, -:+. For
        // other kinds a single separator divides the two groups.
        if (entry.command == TournamentManagerWin::kCmdWhiteForfeitWin) {
            if (match) {
                menu->AddSeparator();
                AppendEntry(*menu, {TournamentManagerWin::kCmdWhiteWinsMatch, nullptr,
                                    TournamentManagerWin::kMsgWhiteWinsMatch});
                greyed(decided);
                AppendEntry(*menu, {TournamentManagerWin::kCmdBlackWinsMatch, nullptr,
                                    TournamentManagerWin::kMsgBlackWinsMatch});
                greyed(decided);
            }
            menu->AddSeparator();
        }
        AppendEntry(*menu, entry);
    }
    menu->AddSeparator();
    if (pane && IsSupervisor(pane->GetLobbyManager()))
        AppendEntry(*menu, {TournamentManagerWin::kCmdReportResult, nullptr,
                            TournamentManagerWin::kMsgReportResult});
    menu->AppendItem(static_cast<plat::UINT>(TournamentManagerWin::kCmdPing), SString("Ping"));
    return menu;
}

// Builds the menu for the empty part of the list: the round commands, then the closed switch for a
// Swiss event or the exchange submenu for one paired by an outside program.
std::unique_ptr<RZPopupMenu> TournamentListControl::GetListMenu() {
    auto menu = std::make_unique<RZPopupMenu>();
    AppendRoundEntries(*menu);
    auto* pane = dynamic_cast<TournamentManagerWin*>(GetParent());
    const ServerTournament* tournament = pane ? pane->GetTournament() : nullptr;
    if (tournament && tournament->kind == KindSwiss) {
        menu->AddSeparator();
        AppendEntry(*menu, {TournamentManagerWin::kCmdToggleClosed, nullptr,
                            TournamentManagerWin::kMsgClosed});
        if (tournament->IsClosed())
            menu->SetItemFlags(menu->GetMenuItemCount() - 1, plat::MF_CHECKED);
    }
    // A tournament was found only through the pane, so pane cannot be null inside this branch.
    if (tournament && tournament->kind == KindOutside) {
        menu->AddSeparator();
        menu->AddSubMenu(pane->BuildOutsideMenu(),
                         SString(TournamentManagerWin::kOutsideProgramText));
    }
    return menu;
}

// Shared by both menus. Without a pane the start and next entries are dropped, since their
// captions depend on the tournament and the shown round, while the entries with catalog captions
// are still added.
void TournamentListControl::AppendRoundEntries(RZPopupMenu& menu) {
    auto* pane = dynamic_cast<TournamentManagerWin*>(GetParent());
    // The round commands are greyed as the tool bar's buttons are.
    const auto greyedUnlessEnabled = [&menu, pane](unsigned long command) {
        if (pane && !pane->IsRoundCommandEnabled(command))
            menu.SetItemFlags(menu.GetMenuItemCount() - 1, plat::MF_GRAYED);
    };
    if (pane) {
        menu.AppendItem(static_cast<plat::UINT>(TournamentManagerWin::kCmdStartRound),
                        pane->GetRoundButtonText());
        greyedUnlessEnabled(TournamentManagerWin::kCmdStartRound);
        menu.AppendItem(static_cast<plat::UINT>(TournamentManagerWin::kCmdNextRound),
                        pane->GetNextButtonText());
        greyedUnlessEnabled(TournamentManagerWin::kCmdNextRound);
    }
    AppendEntry(menu, {TournamentManagerWin::kCmdPreviousRound, nullptr,
                       TournamentManagerWin::kMsgPrevious});
    greyedUnlessEnabled(TournamentManagerWin::kCmdPreviousRound);
    AppendEntry(menu, {TournamentManagerWin::kCmdGong, nullptr, TournamentManagerWin::kMsgGong});
    AppendEntry(menu, {TournamentManagerWin::kCmdAttendance, nullptr,
                       TournamentManagerWin::kMsgAttendance});
}

// The pane gets the command first through commandLink, and the list's own handling sees just what
// the pane declined. An unset link falls straight through to the list.
bool TournamentListControl::ProcessMenuCommand(unsigned long command) {
    if (commandLink && commandLink(command))
        return true;
    return ItemListControl::ProcessMenuCommand(command);
}

// Replaces the confirmation box for all panes at once. Passing an empty function brings the box
// back, because AskDirector tests the stored function at each question.
void TournamentManagerWin::SetAsker(std::function<bool(const SString&)> asker) {
    ManagerAsker() = std::move(asker);
}

// Replaces both prompts of ReportResult, the result choice and the reason. An empty function
// restores them.
void TournamentManagerWin::SetReportAsker(ReportAsker asker) {
    ManagerReportAsker() = std::move(asker);
}

// The queue's callbacks look up the assistant when they run, not when they are made, because the
// tournament can be closed during the pause before a game. The command link and the slots are set
// before Rebind, whose Fill already works on the list.
TournamentManagerWin::TournamentManagerWin(Window* parent, LobbyManager* manager,
                                           const SString& title)
    : ListParentInGridWin(parent, title), manager_(manager), items_(manager),
      list_(std::make_unique<TournamentListControl>(this, items_)),
      queue_({[this](std::int32_t round, std::int32_t board, std::int32_t seconds) {
                  if (HostingAssistant* assistant = GetAssistant())
                      assistant->AnnounceBoardOfPairing(round, board, seconds);
              },
              [this](std::int32_t round, std::int32_t board) {
                  if (HostingAssistant* assistant = GetAssistant())
                      assistant->StartTournamentGame(round, board);
                  Fill();
              }}) {
    list_->Fill();
    list_->commandLink = [this](unsigned long command) { return RunCommand(command); };
    GetListSlot() = list_.get();
    GetItemsSlot() = &items_;
    Rebind();
    ViewReport();
}

// The slots hold plain pointers to members of this class, and members are destroyed before the
// base class part. Clearing the slots first keeps the base from reaching a list that no longer
// exists. After Close has detached the pane, GetAssistant gives null and the closing is not
// reported here.
TournamentManagerWin::~TournamentManagerWin() {
    GetListSlot() = nullptr;
    GetItemsSlot() = nullptr;
    if (HostingAssistant* assistant = GetAssistant())
        assistant->OnWindowClosed(HostingAssistant::EventWindow::Manager);
}

// Ties the pane to the tournament hosted at this moment and jumps to its current round. It can be
// called again when the tournament changes. With none hosted the pane stays detached, shownRound_
// keeps its value, and Fill still runs so that the list and buttons follow the empty state.
void TournamentManagerWin::Rebind() {
    // Only a hosted tournament makes the pane its manager window (the tab may stand empty).
    auto* assistant =
        manager_ ? dynamic_cast<HostingAssistant*>(manager_->GetTournamentAssistant()) : nullptr;
    attached_ = assistant && assistant->GetTournament();
    if (attached_) {
        assistant->AttachWindow(HostingAssistant::EventWindow::Manager, this);
        shownRound_ = assistant->GetTournament()->currentRound;
    }
    Fill();
}

// attached_ becomes true only in Rebind, after manager_ was found to be set, so manager_ needs no
// test here. The cast is repeated at each call: if the manager has since switched to another kind
// of assistant, the result is null and not an old pointer.
HostingAssistant* TournamentManagerWin::GetAssistant() const {
    return attached_ ? dynamic_cast<HostingAssistant*>(manager_->GetTournamentAssistant())
                     : nullptr;
}

// A non-null result implies that GetAssistant is non-null too, since the tournament is reached
// through it. Several methods rely on this and use GetAssistant() without a check once they hold a
// tournament.
ServerTournament* TournamentManagerWin::GetTournament() const {
    HostingAssistant* assistant = GetAssistant();
    return assistant ? assistant->GetTournament() : nullptr;
}

// Lists the round on view, which can lie before the tournament's current one while the director
// looks back.
void TournamentManagerWin::FillItems() {
    items_.Fill(GetTournament(), shownRound_);
}

// The common last step after a change. Captions and enabled states depend on the round's state as
// much as the rows do, so updating the list alone would leave the buttons out of date.
void TournamentManagerWin::Fill() {
    UpdateList();
    UpdateToolBar();
    Invalidate();
}

namespace {

// A tool bar button with its picture and caption. A message of 0 marks a caption that depends on
// the tournament or is a fixed text, and CreateToolBar fills it in.
struct ManagerToolButton {
    unsigned long command;
    unsigned picture;
    std::int32_t message; // 0: the pane gives the text
};

constexpr ManagerToolButton kManagerToolButtons[] = {
    {TournamentManagerWin::kCmdStartRound, 5239, 0},
    {TournamentManagerWin::kCmdPreviousRound, 5218, TournamentManagerWin::kMsgPrevious},
    {TournamentManagerWin::kCmdNextRound, 5219, 0},
    {TournamentManagerWin::kCmdOutsideProgram, 25291, 0},
    {TournamentManagerWin::kCmdGong, 25101, TournamentManagerWin::kMsgGong},
    {TournamentManagerWin::kCmdAttendance, 25045, TournamentManagerWin::kMsgAttendance},
    {TournamentManagerWin::kCmdOpenGame, 5091, TournamentManagerWin::kMsgOpenGame},
};

} // namespace

// Decides which buttons exist at all, as opposed to being greyed. Without a tournament both
// kind-specific buttons are absent. A new kind-dependent button needs its rule here, and
// UpdateToolBar rebuilds the bar when the kind changes.
bool TournamentManagerWin::HasToolButton(unsigned long command) const {
    const ServerTournament* tournament = GetTournament();
    if (command == kCmdOutsideProgram)
        return tournament && tournament->kind == KindOutside;
    if (command == kCmdAttendance)
        return tournament && tournament->kind == KindSwiss;
    return true;
}

// Builds the bar from scratch for the present kind of tournament. The kind is stored first so that
// UpdateToolBar can tell whether the bar still fits, with 0 standing for no tournament. The final
// Resize lays the pane out again around the new bar.
void TournamentManagerWin::CreateToolBar() {
    const ServerTournament* tournament = GetTournament();
    toolBarKind_ = tournament ? tournament->kind : 0;
    RemoveToolBar();
    auto* bar = new ToolBar(this, 0);
    CommandIds ids;
    for (const ManagerToolButton& button : kManagerToolButtons) {
        if (!HasToolButton(button.command))
            continue;
        SString text = button.message != 0 ? ManagerText(button.message) : SString();
        if (button.command == kCmdStartRound)
            text = GetRoundButtonText();
        else if (button.command == kCmdNextRound)
            text = GetNextButtonText();
        else if (button.command == kCmdOutsideProgram)
            text = SString(kOutsideProgramText);
        ids.Add(static_cast<unsigned>(button.command), text, Bitmap(button.picture), SString());
    }
    bar->AddCommandIds(ids);
    SetToolBar(bar);
    Resize();
}

// Rebuilds the bar when the kind differs from the one it was made for, since the set of buttons
// depends on it. Otherwise it changes captions and enabled states in place. The pane may have no
// bar, and then nothing more is done.
void TournamentManagerWin::UpdateToolBar() {
    const ServerTournament* tournament = GetTournament();
    if (toolBarKind_ != (tournament ? tournament->kind : 0))
        CreateToolBar();
    ToolBar* bar = GetToolBar();
    if (!bar)
        return;
    bar->ChangeButtonText(static_cast<unsigned>(kCmdStartRound), GetRoundButtonText());
    bar->ChangeButtonText(static_cast<unsigned>(kCmdNextRound), GetNextButtonText());
    for (const unsigned long command : {kCmdStartRound, kCmdNextRound, kCmdPreviousRound})
        bar->EnableCommand(static_cast<int>(command), IsRoundCommandEnabled(command));
}

// Needs both conditions: the end has been reported and no round is left. An event whose last round
// is still being played is therefore not finished, and its next button still offers to finish it.
bool TournamentManagerWin::IsFinished() const {
    const ServerTournament* tournament = GetTournament();
    return tournament && tournament->endReported != 0 && !tournament->HasMoreRounds();
}

// Gives the tool bar and the menus one rule for the round commands. With currentRound 3 and round
// 2 on view, start is off and next and previous are on. With round 3 on view, start is on until
// the event is finished, and next waits until the round has been started. At round 0 previous is
// off. Commands outside these three count as enabled.
bool TournamentManagerWin::IsRoundCommandEnabled(unsigned long command) const {
    const ServerTournament* tournament = GetTournament();
    const TournamentRound* round = tournament ? tournament->GetRound(shownRound_) : nullptr;
    const bool current = tournament && shownRound_ == tournament->currentRound;
    const bool past = tournament && shownRound_ < tournament->currentRound;
    switch (command) {
    case kCmdStartRound:
        return round && current && !IsFinished();
    case kCmdNextRound:
        return round && (past || (round->started != 0 && !IsFinished()));
    case kCmdPreviousRound:
        return shownRound_ > 0;
    default:
        return true;
    }
}

bool TournamentManagerWin::ProcessMenuCommand(unsigned long command) {
    return RunCommand(command) || ListParentInGridWin::ProcessMenuCommand(command);
}

// Opens the exchange menu at the mouse pointer. The choice comes back as a return value and goes
// through RunCommand, and 0 means that nothing was chosen.
void TournamentManagerWin::ShowOutsideMenu() {
    const ServerTournament* tournament = GetTournament();
    if (!tournament || tournament->kind != KindOutside)
        return;
    plat::POINT pointer{0, 0};
    plat::GetCursorPos(&pointer);
    std::unique_ptr<RZPopupMenu> menu = BuildOutsideMenu();
    if (const plat::UINT chosen = menu->TrackForCommand(GetHWND(), Point(pointer.x, pointer.y)))
        RunCommand(chosen);
}

// Returns whether the command belongs to this pane, not whether it did anything: a refused
// question or a missing selection still gives true. Returning false passes the command on to the
// base class or the list, so a handled command must not fall into the default.
bool TournamentManagerWin::RunCommand(unsigned long command) {
    switch (command) {
    case kCmdClose:
        // The pane may be gone after this call, so no member is touched between it and the return.
        Close();
        return true;
    case kCmdPreviousRound:
        PreviousRound();
        return true;
    case kCmdNextRound:
        NextRound();
        return true;
    case kCmdStartRound:
        StartRound();
        return true;
    case kCmdGong:
        if (HostingAssistant* assistant = GetAssistant())
            assistant->RingGong();
        return true;
    case kCmdAttendance:
        if (HostingAssistant* assistant = GetAssistant())
            assistant->CheckAttendance();
        return true;
    case kCmdOpenGame:
        OpenSelectedGame();
        return true;
    case kCmdOutsideProgram:
        ShowOutsideMenu();
        return true;
    case kCmdRestartGame:
        RestartGame();
        return true;
    case kCmdAddGame:
        AddGameToSelected();
        return true;
    case kCmdWhiteWinsMatch:
        ForfeitMatch(kWhiteWon);
        return true;
    case kCmdBlackWinsMatch:
        ForfeitMatch(kBlackWon);
        return true;
    case kCmdReportResult:
        ReportResult();
        return true;
    case kCmdPing:
        PingPlayers();
        return true;
    case kCmdMessagePlayers:
        MessagePlayers();
        return true;
    case kCmdToggleClosed:
        ToggleClosed();
        return true;
    case kCmdImportPairings:
    case kCmdExportPairings:
    case kCmdImportPlayers:
    case kCmdExportPlayers:
        RunExchange(command);
        return true;
    case kCmdWhiteWins:
    case kCmdDraw:
    case kCmdBlackWins:
    case kCmdNoResult:
        // The result is the distance of the command from kCmdBlackWins, so a black win gives 0.
        // The ids for white win, draw and black win must keep their order and spacing, or the
        // wrong result is stored. No result lies outside this scale and is mapped by hand.
        SetResult(command == kCmdNoResult ? kNotPlayed
                                          : static_cast<std::int32_t>(kCmdBlackWins - command),
                  false);
        return true;
    case kCmdWhiteForfeitWin:
    case kCmdForfeitDraw:
    case kCmdBlackForfeitWin:
        // The same distance rule, counted from kCmdBlackForfeitWin, with the forfeit flag set.
        // These three ids must keep their spacing as well.
        SetResult(static_cast<std::int32_t>(kCmdBlackForfeitWin - command), true);
        return true;
    default:
        return false;
    }
}

// Offers a restart for a round that was already started or that lies before the current one, and a
// start otherwise. For a past round the caption says restart although IsRoundCommandEnabled keeps
// the command off.
SString TournamentManagerWin::GetRoundButtonText() const {
    const ServerTournament* tournament = GetTournament();
    if (!tournament)
        return Capitalised(ManagerText(kMsgRound)) + SString(" ") + ManagerText(kMsgStart);
    const TournamentRound* round = tournament->GetRound(shownRound_);
    const bool again = shownRound_ < tournament->currentRound || (round && round->started != 0);
    return ManagerText(kMsgRound) + SString(" ") + tournament->GetRoundLabel(shownRound_) +
           SString(" ") + ManagerText(again ? kMsgRestart : kMsgStart);
}

// Shows finish or finished only when the last round is on view. While looking back at earlier
// rounds the caption stays at next, because the command then merely moves the view forward.
SString TournamentManagerWin::GetNextButtonText() const {
    const ServerTournament* tournament = GetTournament();
    if (tournament && shownRound_ >= tournament->currentRound && !tournament->HasMoreRounds())
        return ManagerText(IsFinished() ? kMsgFinished : kMsgFinish);
    return Capitalised(ManagerText(kMsgNext));
}

// Starts the shown round, or starts it again after a question. Without a round to show nothing
// happens.
void TournamentManagerWin::StartRound() {
    ServerTournament* tournament = GetTournament();
    TournamentRound* round = tournament ? tournament->GetRound(shownRound_) : nullptr;
    if (!round)
        return;
    // Read before MarkStarted, because it decides on the question and also tells the assistant
    // whether this is a repeat.
    const bool wasStarted = round->started != 0;
    if (wasStarted && !AskDirector(ManagerText(kMsgStartAgainQuestion)))
        return;
    round->MarkStarted();
    GetAssistant()->StartRound(shownRound_, wasStarted);
    // The tournament is looked up again after the assistant's call, so the save timer is started
    // only if the tournament is still there.
    if (ServerTournament* still = GetTournament())
        still->StartSaveTimer();
    Fill();
}

// Does two different jobs. While an earlier round is on view it only moves the view forward by
// one. On the current round it closes that round and takes the tournament itself to the next. With
// currentRound 4 and round 2 on view, two calls bring the view to 4, and a third one advances the
// event.
void TournamentManagerWin::NextRound() {
    ServerTournament* tournament = GetTournament();
    if (!tournament)
        return;
    tournament->StartSaveTimer();
    if (shownRound_ < tournament->currentRound) {
        ++shownRound_;
        if (shownRound_ == tournament->currentRound) {
            GetAssistant()->UpdateRoomText();
            const TournamentRound* current = tournament->GetRound(tournament->currentRound);
            // Coming back to a Swiss round that has not begun pairs it afresh. Presence is
            // refreshed first so that the pairing works with the players who are there now. A
            // started round is left alone, as its games must not be re-paired.
            if (tournament->kind == KindSwiss && current && current->started == 0) {
                GetAssistant()->RefreshPresence();
                tournament->PairSwissRound();
            }
        }
    } else {
        const TournamentRound* current = tournament->GetRound(shownRound_);
        // With an outside program the pairings have to be imported first, so an empty round cannot
        // be passed over.
        if (tournament->kind == KindOutside && (!current || current->GetPairingCount() == 0))
            return;
        if (!tournament->IsRoundFinished(shownRound_) &&
            !AskDirector(ManagerText(kMsgMoveOnQuestion)))
            return;
        // The order matters from here on. The end report and the record are issued while the round
        // just played is still the current one, and standings and missing players follow after the
        // step to the new round.
        GetAssistant()->RefreshPresence();
        if (!tournament->HasMoreRounds())
            GetAssistant()->ReportTournamentEnd();
        GetAssistant()->PublishTournamentRecord();
        GetAssistant()->UpdateRoomText();
        tournament->NextRound();
        tournament->StartSaveTimer();
        // Taken from the tournament, not counted up, so the view matches whatever round the
        // tournament has settled on, also when none was left to move to.
        shownRound_ = tournament->currentRound;
        GetAssistant()->PublishStandings();
        GetAssistant()->ReportMissingPlayers();
    }
    // Rounds are counted from 0 inside and from 1 for the reader, so shownRound_ 2 gives a title
    // ending in 3.
    SetText(ManagerText(kMsgTitleRound) + SString(" ") +
            SString(std::to_string(shownRound_ + 1).c_str()));
    Fill();
}

// Moves only the view. The tournament's current round does not change, and at round 0 the view
// stays where it is.
void TournamentManagerWin::PreviousRound() {
    ServerTournament* tournament = GetTournament();
    if (!tournament)
        return;
    tournament->StartSaveTimer();
    if (shownRound_ > 0)
        --shownRound_;
    Fill();
}

// With several rows selected the first in the selection counts, and with none the result is null.
// The entry comes from items_, so take what is needed from it before Fill renews the list.
const TournamentGameItem* TournamentManagerWin::SelectedItem() {
    const std::vector<std::int32_t>& selection = list_->GetSelection();
    return selection.empty() ? nullptr : items_.GetEntry(selection.front());
}

void TournamentManagerWin::SelectRow(int row) {
    list_->Select(row, true);
}

// Redraws the rows of one pairing without refilling the list, for changes that affect how a row
// looks but not which rows exist.
void TournamentManagerWin::RefreshItem(std::int32_t pairing) {
    for (int row = 0; row < items_.GetCount(); ++row)
        if (items_.GetEntry(row)->pairing == pairing)
            list_->RedrawItem(row);
}

void TournamentManagerWin::OnAppEvent(AppEvent& event) {
    const LobbyEvent* lobby = AsLobbyEvent(event);
    if (lobby && lobby->lobbyKind == LobbySessionAssistant::kEventPlayStarted)
        SelectGameOfUser(static_cast<std::int32_t>(lobby->secondValue));
}

// Follows a player to the row of their game. A row already selected is left as it is, so a
// repeated event does not activate the same game again. A player without a row in the list changes
// nothing.
void TournamentManagerWin::SelectGameOfUser(std::int32_t userId) {
    const int row = items_.FindByPlayer(userId);
    if (row < 0)
        return;
    const std::vector<std::int32_t>& selection = list_->GetSelection();
    if (std::find(selection.begin(), selection.end(), row) != selection.end())
        return;
    SelectRow(row);
    items_.Activate(row);
    list_->EnsureVisible(row);
}

void TournamentManagerWin::OpenSelectedGame() {
    const std::vector<std::int32_t>& selection = list_->GetSelection();
    if (!selection.empty())
        items_.Activate(selection.front());
}

// Takes r as seen from the white player of the pairing's first game and stores it in the latest
// one. A pairing can hold several games, and colours may differ between them.
void TournamentManagerWin::SetResult(std::int32_t r, bool forfeit) {
    ServerTournament* tournament = GetTournament();
    const TournamentGameItem* item = SelectedItem();
    if (!tournament || !item)
        return;
    const TournamentPairing* first = tournament->GetPairing(item->round, item->pairing);
    // The lookup returns a const pointer, but the game belongs to the tournament, which is held
    // here for writing.
    auto* current =
        const_cast<TournamentPairing*>(tournament->GetLatestPairing(item->round, item->pairing));
    if (!first || !current)
        return;
    // Turns the result round when the colours have changed. If A had white in the first game and B
    // has white now, 1-0 means that A won, and kWhiteWon - kWhiteWon stores 0, a black win.
    // kNotPlayed favours neither side and must not be mirrored.
    if (current->white != first->white && r != kNotPlayed)
        r = kWhiteWon - r;
    WriteResult(item->round, item->pairing, *current, r, forfeit);
    Fill();
}

// Stores a result in the colours of the game itself, so the caller has done any mirroring. An
// unchanged result returns early and causes no saving. Taking a result back with kNotPlayed also
// clears the started mark.
void TournamentManagerWin::WriteResult(std::int32_t round, std::int32_t pairing,
                                       TournamentPairing& game, std::int32_t r, bool forfeit) {
    ServerTournament* tournament = GetTournament();
    const std::uint8_t started = r != kNotPlayed ? 1 : 0;
    if (!tournament ||
        (game.result == r && game.started == started && game.forfeit == (forfeit ? 1 : 0)))
        return;
    // Kept from before the write, because only the step from undecided to decided may bring on the
    // next game. Correcting a match game from 1-0 to a draw is saved, but adds no game and writes
    // no board line.
    const bool wasDecided = HasGameResult(game.result);
    game.result = r;
    game.forfeit = forfeit ? 1 : 0;
    game.started = started;
    tournament->StartSaveTimer();
    if (!wasDecided && HasGameResult(r) && tournament->IsMatchKind()) {
        // Must come before AddMatchGame. The line shows the pairing's latest game, which would be
        // the new, unplayed one afterwards.
        WriteBoardLine(pairing);
        // The match's next game is added and starts after the pause.
        if (!tournament->IsPairingFinished(round, pairing)) {
            tournament->AddMatchGame(round, pairing);
            queue_.Schedule(round, pairing, tournament->secondsBeforeNextGame);
        }
    }
}

// Marks a game as running when its start is reported. Only the shown round is searched, and white
// and black must both fit, so the same two players with colours reversed do not count. The save
// timer starts only when the mark really changes, while the list is refreshed for a match either
// way.
void TournamentManagerWin::OnGameStarted(const SString& white, const SString& black) {
    ServerTournament* tournament = GetTournament();
    if (!tournament)
        return;
    const std::int32_t w = tournament->GetPlayers().Find(white);
    const std::int32_t b = tournament->GetPlayers().Find(black);
    for (std::int32_t j = 0; j < tournament->GetPairingCount(shownRound_); ++j) {
        auto* latest = const_cast<TournamentPairing*>(tournament->GetLatestPairing(shownRound_, j));
        if (latest && latest->white == w && latest->black == b) {
            if (latest->started == 0) {
                latest->started = 1;
                tournament->StartSaveTimer();
            }
            Fill();
            return;
        }
    }
}

// Records a reported result. Rounds are searched from the first on, and the first game with these
// colours and no result yet is taken, so a result that is already in is never overwritten from
// here. A name not among the players ends the call.
void TournamentManagerWin::OnGameResult(const SString& white, const SString& black, std::int32_t r,
                                        std::int32_t k, std::int32_t g) {
    ServerTournament* tournament = GetTournament();
    if (!tournament)
        return;
    const std::int32_t w = tournament->GetPlayers().Find(white);
    const std::int32_t b = tournament->GetPlayers().Find(black);
    if (w < 0 || b < 0)
        return;
    const auto roundCount = static_cast<std::int32_t>(tournament->GetRounds().size());
    for (std::int32_t i = 0; i < roundCount; ++i) {
        const TournamentRound* round = tournament->GetRound(i);
        // A 0 on either side leaves the round open. With k 3, rounds whose roundNumber is 3 or 0
        // are searched and one numbered 2 is skipped.
        if (!round || (k != 0 && round->roundNumber != 0 && round->roundNumber != k))
            continue;
        for (std::int32_t j = 0; j < tournament->GetPairingCount(i); ++j) {
            auto* latest = const_cast<TournamentPairing*>(tournament->GetLatestPairing(i, j));
            if (!latest || HasGameResult(latest->result) || latest->white != w ||
                latest->black != b)
                continue;
            // The game number counts only in matches. If both numbers are set and differ there,
            // nothing is written, yet the search still ends at this game and does not go on to a
            // later round.
            if (g == 0 || round->gameNumber == 0 || round->gameNumber == g ||
                !tournament->IsMatchKind())
                WriteResult(i, j, *latest, r, false);
            Fill();
            return;
        }
    }
}

// Sends the state of one board to the room. Boards are counted from 1 for the reader, so pairing 0
// gives a line beginning with Board 1. Without a tournament or such a pairing nothing is sent.
void TournamentManagerWin::WriteBoardLine(std::int32_t pairing) {
    ServerTournament* tournament = GetTournament();
    const TournamentPairing* first =
        tournament ? tournament->GetPairing(shownRound_, pairing) : nullptr;
    const TournamentPairing* latest =
        tournament ? tournament->GetLatestPairing(shownRound_, pairing) : nullptr;
    if (!first || !latest)
        return;
    const SString line = SString("Board ") + SString(std::to_string(pairing + 1).c_str()) +
                         SString(": ") + tournament->GetPlayerName(first->white) + SString("-") +
                         tournament->GetPlayerName(first->black) + SString(" ") +
                         TournamentGameItemList::ResultText(latest->result, latest->forfeit != 0,
                                                            latest->started != 0);
    GetAssistant()->SendRoomLine(line, 400);
}

// Starts the selected pairing's latest game once more. The question comes last in the condition,
// so the director is not asked when no game is selected.
void TournamentManagerWin::RestartGame() {
    ServerTournament* tournament = GetTournament();
    const TournamentGameItem* item = SelectedItem();
    if (!tournament || !item || !AskDirector(ManagerText(kMsgRestartQuestion)))
        return;
    auto* current =
        const_cast<TournamentPairing*>(tournament->GetLatestPairing(item->round, item->pairing));
    if (!current)
        return;
    // Cleared before the new start, so that OnGameStarted can set the mark again and have the
    // change saved.
    current->started = 0;
    GetAssistant()->StartTournamentGame(shownRound_, item->pairing);
    tournament->StartSaveTimer();
    Fill();
}

// Returns false when the director declines, and the pane and tournament then stay as they are.
// Without a hosted tournament no question is asked.
bool TournamentManagerWin::Close() {
    if (HostingAssistant* assistant = GetAssistant()) {
        if (!AskDirector(ManagerText(kMsgCloseQuestion)))
            return false;
        // Detached before the tournament is closed, so calls that come back to the pane meanwhile
        // find no assistant and no tournament. The local pointer is still needed for the call
        // itself. The destructor then sends no closing notice either.
        attached_ = false;
        assistant->CloseTournament();
    }
    // The pane may go with the grid's close now (nothing of it is used afterwards).
    return ListParentInGridWin::Close();
}

// False without a selection and for kinds other than matches, so a caller cannot read false as
// proof that a match is open.
bool TournamentManagerWin::IsSelectedMatchDecided() {
    const ServerTournament* tournament = GetTournament();
    const TournamentGameItem* item = SelectedItem();
    return tournament && item && tournament->IsMatchKind() &&
           tournament->IsPairingFinished(item->round, item->pairing);
}

// Looks at the latest game of the selected pairing, so in a match an earlier result does not count
// once another game has been added.
bool TournamentManagerWin::SelectedGameHasResult() {
    const ServerTournament* tournament = GetTournament();
    const TournamentGameItem* item = SelectedItem();
    const TournamentPairing* current =
        tournament && item ? tournament->GetLatestPairing(item->round, item->pairing) : nullptr;
    return current && HasGameResult(current->result);
}

// Adds a game by hand and starts it at once, without the pause the queue gives after a normal
// result. The conditions match those that grey the menu entry. The round and pairing numbers are
// copied before the tournament is changed.
void TournamentManagerWin::AddGameToSelected() {
    ServerTournament* tournament = GetTournament();
    const TournamentGameItem* item = SelectedItem();
    if (!tournament || !item || !tournament->IsMatchKind() || IsSelectedMatchDecided() ||
        !SelectedGameHasResult())
        return;
    const std::int32_t round = item->round;
    const std::int32_t pairing = item->pairing;
    tournament->AddMatchGame(round, pairing);
    GetAssistant()->StartTournamentGame(round, pairing);
    tournament->StartSaveTimer();
    Fill();
}

// Gives the whole match to one side by filling its remaining games. side is meant in the colours
// of the first game, which also decides the name in the question.
void TournamentManagerWin::ForfeitMatch(std::int32_t side) {
    ServerTournament* tournament = GetTournament();
    const TournamentGameItem* item = SelectedItem();
    if (!tournament || !item || IsSelectedMatchDecided())
        return;
    const std::int32_t round = item->round;
    const std::int32_t pairing = item->pairing;
    const TournamentPairing* first = tournament->GetPairing(round, pairing);
    if (!first)
        return;
    const std::int32_t firstWhite = first->white;
    const SString winner =
        tournament->GetPlayerName(side == kWhiteWon ? first->white : first->black);
    if (!AskDirector(winner + SString(" ") + ManagerText(kMsgWinsMatchQuestion) + SString("?")))
        return;
    // Drops a waiting start for this board, so that a game of a match now being decided does not
    // begin after the pause.
    queue_.Remove(round, pairing);
    // A match of exact games ends once its games are played; every other match once it is won.
    for (int guard = 0; guard < kMostForfeitGames && !tournament->IsPairingFinished(round, pairing);
         ++guard) {
        auto* current =
            const_cast<TournamentPairing*>(tournament->GetLatestPairing(round, pairing));
        if (!current)
            break;
        if (HasGameResult(current->result)) {
            tournament->AddMatchGame(round, pairing);
            continue;
        }
        // Mirrored for games in which the first game's white player has black. With side
        // kWhiteWon, such a game gets 0, so the same person wins every filled game.
        current->result = current->white == firstWhite ? side : kWhiteWon - side;
        current->forfeit = 0;
    }
    if (tournament->IsMatchKind())
        WriteBoardLine(pairing);
    tournament->StartSaveTimer();
    Fill();
}

// Sends the server a result with a reason and then records it here as well. Cancelling either
// prompt leaves everything unchanged.
void TournamentManagerWin::ReportResult() {
    ServerTournament* tournament = GetTournament();
    const TournamentGameItem* item = SelectedItem();
    const TournamentPairing* current =
        tournament && item ? tournament->GetLatestPairing(item->round, item->pairing) : nullptr;
    if (!current || !manager_)
        return;
    std::int32_t result = kNotPlayed;
    SString reason;
    bool confirmed = false;
    if (ManagerReportAsker()) {
        confirmed = ManagerReportAsker()(result, reason);
    } else {
        int code = kNotPlayed;
        // The reason is asked for only after a result was chosen, because the second call runs
        // only if the first one succeeds.
        confirmed = AskAdjudication(&code) && manager_->AskText(SString("Reason:"), reason);
        result = code;
    }
    if (!confirmed)
        return;
    // Applied to both ways of asking, so the message never carries the full length of an overlong
    // reason.
    if (reason.Len() > kMostReasonCharacters)
        reason = SString(std::string(reason.GetStr()).substr(0, kMostReasonCharacters).c_str());
    SocketsMessage message(UserDataMessage::kType, manager_->GetOwnId(), Duelhall::kServerId);
    message.subType = kReportResultType;
    DataBuffer& payload = message.GetStream();
    // The fields have no labels, so their order is part of the message format: white's name,
    // black's name, result, reason.
    payload.WriteString(tournament->GetPlayerName(current->white));
    payload.WriteString(tournament->GetPlayerName(current->black));
    payload.WriteInt(result);
    payload.WriteString(reason);
    manager_->Send(message, 0);
    SetResult(result, false);
}

void TournamentManagerWin::PingPlayers() {
    ServerTournament* tournament = GetTournament();
    const TournamentGameItem* item = SelectedItem();
    const TournamentPairing* current =
        tournament && item ? tournament->GetLatestPairing(item->round, item->pairing) : nullptr;
    if (!current || !manager_)
        return;
    manager_->PingPlayerByName(tournament->GetPlayerName(current->white));
    manager_->PingPlayerByName(tournament->GetPlayerName(current->black));
}

// Without system information there is no folder to put in front, and the entry is the bare file
// name.
DirEntry TournamentManagerWin::GetChatsFile() {
    const SystemInfo* info = GetSystemInfo();
    const SString folder = info ? info->GetAppDataProgramFolder().GetFull(true) : SString();
    return DirEntry(folder + SString(kChatsFileName));
}

// Reads the numbered keys from 0 upwards and stops at the first one that is missing or empty. The
// stored texts must therefore be numbered without gaps, as WriteRecentChats does.
std::vector<SString> TournamentManagerWin::ReadRecentChats(const DirEntry& file) {
    std::vector<SString> texts;
    RZConfig config(file);
    // Without the group in the binary file the reads come from the older text file, if any.
    config.OpenGroup(SString(kChatsGroup));
    for (int index = 0; index < kMostRecentChats; ++index) {
        SString text;
        const std::string key = kChatKey + std::to_string(index);
        if (!config.ReadString(SString(key.c_str()), text) || text.Len() == 0)
            break;
        texts.push_back(text);
    }
    return texts;
}

void TournamentManagerWin::WriteRecentChats(const DirEntry& file,
                                            const std::vector<SString>& texts) {
    RZConfig config(file);
    // The group is reset before writing, so that a shorter list does not leave old higher numbers
    // behind for the reader to pick up.
    config.ResetGroup(SString(kChatsGroup));
    // The list has its newest text first, so cutting at kMostRecentChats drops the oldest ones.
    const int count = std::min<int>(int(texts.size()), kMostRecentChats);
    for (int index = 0; index < count; ++index) {
        const std::string key = kChatKey + std::to_string(index);
        config.WriteString(SString(key.c_str()), texts[std::size_t(index)]);
    }
    config.Flush();
}

// Messages both players of the selected game and offers the recent texts for reuse. The stored
// texts are read afresh each time, so different panes share them.
void TournamentManagerWin::MessagePlayers() {
    ServerTournament* tournament = GetTournament();
    const TournamentGameItem* item = SelectedItem();
    const TournamentPairing* current =
        tournament && item ? tournament->GetLatestPairing(item->round, item->pairing) : nullptr;
    if (!current || !manager_)
        return;
    const DirEntry file = GetChatsFile();
    std::vector<SString> recent = ReadRecentChats(file);
    StringList history;
    for (const SString& text : recent)
        history.Append(new SString(text));
    const std::int32_t before = history.GetCount();
    manager_->MessageTwoPlayers(tournament->GetPlayerName(current->white),
                                tournament->GetPlayerName(current->black), &history);
    // An added entry in the history is the sign that a text was sent. With an unchanged count the
    // file is not written.
    if (history.GetCount() == before)
        return;
    // The text just sent goes to the top of the recent ones, once.
    const SString sent = *history[history.GetCount() - 1];
    // Removing equal texts before inserting keeps each text once. With a, b, c stored and b sent,
    // the list becomes b, a, c.
    recent.erase(std::remove(recent.begin(), recent.end(), sent), recent.end());
    recent.insert(recent.begin(), sent);
    WriteRecentChats(file, recent);
}

// Applies to Swiss events only, like its menu entry. The check mark is read from the tournament
// each time the menu is built, so no refresh is needed.
void TournamentManagerWin::ToggleClosed() {
    ServerTournament* tournament = GetTournament();
    if (!tournament || tournament->kind != KindSwiss)
        return;
    tournament->closed = tournament->IsClosed() ? 0 : 1;
    tournament->StartSaveTimer();
}

// Used both as a submenu of the list menu and as the menu behind the tool bar button. Import is
// greyed for rounds before the current one, and the flag has to be set before the next entry is
// appended, as it goes to the last item.
std::unique_ptr<RZPopupMenu> TournamentManagerWin::BuildOutsideMenu() {
    auto menu = std::make_unique<RZPopupMenu>();
    const ServerTournament* tournament = GetTournament();
    AppendEntry(*menu, {kCmdImportPairings, nullptr, kMsgImportPairings});
    if (!tournament || shownRound_ < tournament->currentRound)
        menu->SetItemFlags(menu->GetMenuItemCount() - 1, plat::MF_GRAYED);
    AppendEntry(*menu, {kCmdExportPairings, nullptr, kMsgExportPairings});
    menu->AddSeparator();
    AppendEntry(*menu, {kCmdExportPlayers, nullptr, kMsgExportPlayers});
    return menu;
}

// Repeats the check for past rounds, since a command need not come from the greyed menu. An import
// refills the list only when it succeeded, and the exports leave the pane's contents alone.
void TournamentManagerWin::RunExchange(unsigned long command) {
    HostingAssistant* assistant = GetAssistant();
    const ServerTournament* tournament = GetTournament();
    if (!assistant || !tournament || tournament->kind != KindOutside)
        return;
    switch (command) {
    case kCmdImportPairings:
        if (shownRound_ >= tournament->currentRound && assistant->ImportPairings())
            Fill();
        break;
    case kCmdExportPairings:
        assistant->ExportPairings();
        break;
    case kCmdImportPlayers:
        if (assistant->ImportPlayers())
            Fill();
        break;
    case kCmdExportPlayers:
        assistant->ExportPlayers();
        break;
    default:
        break;
    }
}

// The caller owns the new pane, while the lobby serves as its parent window and supplies the
// manager.
std::unique_ptr<Window> MakeTournamentManagerPane(LobbyWin& lobby, const SString& title) {
    return std::make_unique<TournamentManagerWin>(&lobby, lobby.GetLobbyManager(), title);
}
