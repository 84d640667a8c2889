/*
 * Keeps a pane of player copies in step with a lobby through listener calls, application events
 * and two timers. An event that calls for a refill reloads the list at once. Single changes are
 * cheaper: a new player is stored immediately but gets a row only when the arrivals timer fires, a
 * changed one is redrawn in place, and one who left is just marked until the refresh timer
 * reloads. Since reloading and sorting move rows, the selection is carried over by user id. The
 * constructor registers the pane with the lobby's manager and the destructor takes it off again,
 * so that manager must outlive the pane.
 */
#include "app/onlinewin/playerlist/currentplayerlistwin.h"

#include "app/core/events/appevent.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/online/groupitem.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobbybase/lobbyevent.h"
#include "app/online/lobbybase/lobbyinquiry.h"
#include "app/onlinewin/lobbywin/lobbywin.h"
#include "app/onlinewin/playerlist/lobbyplayerlistcontrol.h"
#include "app/onlinewin/playerlist/playerlistitems.h"
#include "app/toolkit/lists/listcontrolkernel.h"
#include "framework/base/link.h"

#include <exception>
#include <new>
#include <vector>

namespace {

// The rating columns and the titles they take by the room.
constexpr int kRatingColumns[] = {1, 2, 9};
// This table and the two below run parallel to kRatingColumns: entry k is the message number for
// the title of column kRatingColumns[k]. In a rated room column 1 takes 1952, column 2 takes 1953
// and column 9 takes 1951.
constexpr std::int32_t kRatedRoomTitles[] = {1952, 1953, 1951};
constexpr std::int32_t kOtherKindTitles[] = {1952, 1951, 1953};
constexpr std::int32_t kKindTitles[] = {738, 1952, 1951};
constexpr std::uint32_t kRatedRoomFlag = 0x100;

} // namespace

// A parent that is not a LobbyWin leaves lobbyWindow null; the pane then has no manager and
// registers no listeners here.
CurrentPlayerListWin::CurrentPlayerListWin(Window* parent, ListControlKernel& kernel,
                                           const SString& name, int)
    : ListParentInGridWin(parent, name), lobbyWindow(dynamic_cast<LobbyWin*>(parent)) {
    SetToolBar(kernel.CreateToolBar(this));
    items_ = std::make_unique<PlayerListItems>(&kernel);
    // The kernel may supply its own control, but just a PlayerListControl can be used. Anything
    // else is destroyed with the local pointer, and a plain control takes its place.
    std::unique_ptr<ListControl> made(kernel.CreateListControl(this));
    if (auto* control = dynamic_cast<PlayerListControl*>(made.get())) {
        // Ownership passes from one smart pointer to the other; without the release both would
        // delete the control.
        made.release();
        listControl_.reset(control);
    } else {
        listControl_ = std::make_unique<PlayerListControl>(*this);
    }
    // The slots hold borrowed pointers while listControl_ and items_ stay the owners. They are set
    // before the first UpdateList below.
    GetListSlot() = listControl_.get();
    GetItemsSlot() = items_.get();
    listControl_->ViewReport();
    listControl_->SetShowSelAlways(true);
    listControl_->SetSortColumn(kStartColumn);
    refreshTimer.Start(
        Link(this, static_cast<Link::Function>(&CurrentPlayerListWin::OnRefreshTimer)),
        kRefreshPeriod);
    UpdateList();
    // Remembered because the lobby window may have another manager, or none, by the time the
    // destructor has to take the pane off the lists it was added to.
    listenedManager_ = GetLobbyManager();
    if (listenedManager_) {
        listenedManager_->AddPlayerListener(*this);
        listenedManager_->GetMediaHandler().AddPhotoListener(*this);
    }
}

// First silences whatever could call back into the pane, the listeners and both timers, then
// clears the borrowed slots, and only then frees the control and the items.
CurrentPlayerListWin::~CurrentPlayerListWin() {
    if (listenedManager_) {
        listenedManager_->GetMediaHandler().RemovePhotoListener(*this);
        listenedManager_->RemovePlayerListener(*this);
    }
    FollowSessionManager(nullptr);
    refreshTimer.Stop();
    arrivalsTimer_.Stop();
    GetListSlot() = nullptr;
    GetItemsSlot() = nullptr;
    listControl_.reset();
    items_.reset();
}

// Moves the pane's second registration, the one for a session, to another manager; null just ends
// it. The old manager is left before the new one is joined, so at most one session is followed at
// a time.
void CurrentPlayerListWin::FollowSessionManager(LobbyManager* manager) {
    // Without this a repeated call would remove and add the pane again for nothing.
    if (manager == sessionManager_)
        return;
    if (sessionManager_)
        sessionManager_->RemovePlayerListener(*this);
    sessionManager_ = manager;
    if (sessionManager_)
        sessionManager_->AddPlayerListener(*this);
}

void CurrentPlayerListWin::ChangeBackgroundTexture(const Texture& texture) {
    ListParentInGridWin::ChangeBackgroundTexture(texture);
    Invalidate();
}

bool CurrentPlayerListWin::KeyInput(const KeyEvent& event) {
    return listControl_->KeyInput(event);
}

bool CurrentPlayerListWin::OnCommand(unsigned long command) {
    // The list has the first say; the base class sees a command only if the list did not take it.
    return listControl_->OnCommand(command) || ListParentInGridWin::ProcessMenuCommand(command);
}

ListControlKernel& CurrentPlayerListWin::GetKernel() const {
    return items_->GetKernel();
}

LobbyManager* CurrentPlayerListWin::GetLobbyManager() const {
    // Asked anew on each call, so a manager set later on the lobby window is found.
    return lobbyWindow ? lobbyWindow->GetLobbyManager() : nullptr;
}

void CurrentPlayerListWin::Reload() {
    items_->Refill();
    // A full refill covers whatever change was pending, so the flag is dropped and the refresh
    // timer started afresh.
    needsRefresh = false;
    refreshTimer.Start();
}

bool CurrentPlayerListWin::RefreshKeepingSelection() {
    // The user id is kept instead of the row, because the refill may put the same player on
    // another row or drop him.
    const std::int32_t selected = listControl_->GetSelectedUserId();
    UpdateList();
    return listControl_->SelectUserId(selected);
}

void CurrentPlayerListWin::OnAppEvent(AppEvent& appEvent) {
    auto* event = dynamic_cast<LobbyEvent*>(&appEvent);
    // A LobbyEvent that says it is not a lobby event is treated like any other application event
    // from here on.
    if (event && !event->IsLobbyEvent())
        event = nullptr;
    ListControlKernel& kernel = GetKernel();
    // Asked with the raw event, so events other than lobby events can also cause a refill. The
    // reload makes the finer steps below needless, hence the early return.
    if (items_->NeedsRefill(appEvent)) {
        RefreshKeepingSelection();
        return;
    }
    const bool own = kernel.IsForOwnUser(appEvent);
    // The players come and change through the pane's listeners: the lobby's own pane hears its
    // manager, a session's observer list its session.
    if (!event) {
        ListParentInGridWin::OnAppEvent(appEvent);
        return;
    }
    // One event may match several of the blocks below, so they are not exclusive; the base class
    // gets it only if none of them did.
    bool handled = false;
    if (items_->NeedsUpdate(appEvent)) {
        handled = true;
        // The challenge button exists only on the lobby's control and depends on the own user, so
        // other controls and other users' events skip it.
        if (auto* lobbyList = dynamic_cast<LobbyPlayerListControl*>(listControl_.get());
            own && lobbyList)
            lobbyList->RefreshChallengeButton();
    }
    if (event->lobbyKind == kShowUserEvent) {
        handled = true;
        listControl_->ShowUserId(event->value);
    }
    if (event->lobbyKind == kSelectUserEvent) {
        handled = true;
        listControl_->SelectUserId(event->value);
    }
    if (!handled)
        ListParentInGridWin::OnAppEvent(appEvent);
}

void CurrentPlayerListWin::OnPhotoSettled() {
    listControl_->UpdatePhotoTooltip();
}

const PlayerItem* CurrentPlayerListWin::FindCurrentRecord(std::int32_t userId) const {
    // The kernel looks its items up by text, so the id is passed as a string. An item of another
    // type gives null, as if none had been found.
    return dynamic_cast<const PlayerItem*>(GetKernel().FindItem(SString(static_cast<int>(userId))));
}

void CurrentPlayerListWin::ApplyAddedPlayer(const PlayerItem* player) {
    PlayerItemList& players = items_->GetPlayers();
    // A player who is already listed is updated instead of added twice. The kernel's current
    // record is preferred over the one passed in, which is used only if the kernel has none.
    if (PlayerItem* listed = players.FindById(player->userId)) {
        if (const PlayerItem* current = FindCurrentRecord(player->userId))
            players.RefreshFromKernel(player->userId, current);
        else
            *listed = *player;
        listControl_->SetItemCount(items_->GetItemCount());
        return;
    }
    // Stored at once, before it has a row, so that a second report of the same player is found
    // above and a change to him is not lost.
    players.Append(std::make_unique<PlayerItem>(*player));
    // A running timer is not started again. With 50 arrivals in one period the first starts it and
    // all 50 get their rows in one rebuild; restarting it each time would let a steady stream put
    // the rebuild off.
    if (!arrivalsTimer_.IsActive())
        arrivalsTimer_.Start(
            Link(this, static_cast<Link::Function>(&CurrentPlayerListWin::OnArrivalsTimer)),
            kArrivalsPeriod);
}

long CurrentPlayerListWin::OnArrivalsTimer(void*) {
    // Makes the timer fire once per batch and lets the next arrival start it again.
    arrivalsTimer_.Stop();
    items_->RebuildRows();
    listControl_->SetItemCount(items_->GetItemCount());
    return 0;
}

void CurrentPlayerListWin::ApplyChangedPlayer(const PlayerItem* player) {
    if (!player)
        return;
    // Exceptions end here and are reported, so that a failure in one pane does not travel back
    // into the manager that called its listener.
    try {
        PlayerItemList& players = items_->GetPlayers();
        const PlayerItem* current = FindCurrentRecord(player->userId);
        const std::int32_t row = current ? players.RefreshFromKernel(player->userId, current)
                                         : players.IndexOfId(player->userId);
        // A player who left keeps his row for now; the flag leaves his removal to the refresh
        // timer. Joining it with the old value keeps a request that is already pending.
        needsRefresh = needsRefresh || (player->GetState() & PlayerItem::kLeft) != 0;
        // A negative row means the player is not in this list, so there is nothing to redraw.
        if (row >= 0)
            listControl_->RedrawItem(row);
    } catch (const std::bad_alloc&) {
        // bad_alloc is caught ahead of std::exception, its base class, so that running out of
        // memory is reported as a memory problem and not as a general failure.
        if (FeedBackManager* feedback = GetFeedBackManager())
            feedback->ReportRuntimeError(FeedBackManager::MemoryProblem, kChangeFailure);
    } catch (const std::exception& error) {
        ReportChangeFailure(SString(error.what()));
    } catch (...) {
        ReportChangeFailure(SString());
    }
}

void CurrentPlayerListWin::ReportChangeFailure(const SString& detail) {
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->ReportRuntimeError(kChangeFailure, detail);
}

// Only sets the mark on the listed copies; the rows stay until the refresh timer reloads. Ids that
// are not listed are skipped, but a list that is not empty still asks for the refresh.
void CurrentPlayerListWin::MarkLeftPlayers(const std::vector<std::int32_t>& ids) {
    for (const std::int32_t id : ids)
        if (PlayerItem* player = items_->GetPlayers().FindById(id))
            player->state |= PlayerItem::kLeft;
    needsRefresh = needsRefresh || !ids.empty();
}

long CurrentPlayerListWin::OnRefreshTimer(void*) {
    if (needsRefresh) {
        // RefreshKeepingSelection carries a single user over, so the whole selection is saved here
        // and restored after it.
        std::vector<std::unique_ptr<ListItem>> selection;
        listControl_->SaveSelection(selection);
        const int current = listControl_->GetSelected();
        // Taken before the reload, since afterwards the row may have moved.
        const bool visible = current >= 0 && listControl_->IsItemVisible(current);
        RefreshKeepingSelection();
        needsRefresh = false;
        listControl_->RestoreSelection(selection);
        if (auto* lobbyList = dynamic_cast<LobbyPlayerListControl*>(listControl_.get()))
            lobbyList->AnnounceSelection();
        // Scrolls back to the selected player only if he was in view before, so a user who has
        // scrolled elsewhere is not pulled away every period.
        if (visible && listControl_->GetSelected() >= 0)
            listControl_->EnsureVisible(listControl_->GetSelected());
    }
    // Started again on each pass, also when nothing was pending.
    refreshTimer.Start();
    return 0;
}

void CurrentPlayerListWin::OnRoomChanged(const GroupItem& room) {
    // The flag is tested before the kind. An unflagged room of kind 2 keeps this table, so column
    // 1 takes 738, column 2 takes 1952 and column 9 takes 1951; kinds below 1 or above 4 take
    // kOtherKindTitles.
    const std::int32_t* titles = kKindTitles;
    if ((room.flags & kRatedRoomFlag) != 0)
        titles = kRatedRoomTitles;
    else if (room.kind < 1 || room.kind > 4)
        titles = kOtherKindTitles;
    ColumnStateList& states = items_->GetColumnStates();
    for (int k = 0; k < 3; ++k) {
        const int column = kRatingColumns[k];
        if (!states.IsVisible(column))
            continue;
        // The control numbers only the columns it shows, so the model's column number has to be
        // turned into its place among the visible ones.
        const int shown = states.RankAmongVisible(column);
        if (shown >= 0)
            listControl_->SetColumnText(shown, GetPlainMessageText(titles[k]));
    }
    if (auto* lobbyList = dynamic_cast<LobbyPlayerListControl*>(listControl_.get()))
        lobbyList->OnRoomChanged(room);
}

// Players who have left are not copied, but the result counts the selected rows: with three
// selected and one of them gone, target gains two and 3 is returned.
std::int32_t CurrentPlayerListWin::CopySelectedPlayers(PlayerItemList& target) {
    const std::vector<std::int32_t>& rows = listControl_->GetSelection();
    for (const std::int32_t row : rows) {
        const PlayerItem* player = items_->GetPlayer(row);
        if (player && (player->GetState() & PlayerItem::kLeft) == 0)
            target.Append(std::make_unique<PlayerItem>(*player));
    }
    return static_cast<std::int32_t>(rows.size());
}

// Unlike the copy of the selection, this one includes players marked as left.
std::int32_t CurrentPlayerListWin::CopyAllPlayers(PlayerItemList& target) const {
    const PlayerItemList& players = items_->GetPlayers();
    for (std::int32_t row = 0; row < players.GetCount(); ++row)
        target.Append(std::make_unique<PlayerItem>(*players.GetItem(row)));
    return players.GetCount();
}

std::int32_t CurrentPlayerListWin::CopyPlayersOfRank(PlayerItemList& target,
                                                     const RankFilter& filter) const {
    const PlayerItemList& players = items_->GetPlayers();
    for (std::int32_t row = 0; row < players.GetCount(); ++row) {
        const PlayerItem* player = players.GetItem(row);
        // An empty filter matches nobody. The result is the number of players looked through, not
        // of those copied.
        if (filter && filter(player->data.rank))
            target.Append(std::make_unique<PlayerItem>(*player));
    }
    return players.GetCount();
}

// Players who have left do not count, so two selected rows with one of them gone still make a
// single player. The result is the manager's own record and not the pane's copy; it is null for no
// player, for several or without a manager.
PlayerItem* CurrentPlayerListWin::GetSingleSelectedPlayer() {
    const PlayerItem* single = nullptr;
    int count = 0;
    for (const std::int32_t row : listControl_->GetSelection()) {
        const PlayerItem* player = items_->GetPlayer(row);
        if (player && (player->GetState() & PlayerItem::kLeft) == 0) {
            single = player;
            ++count;
        }
    }
    LobbyManager* manager = listControl_->GetLobbyManager();
    return count == 1 && manager ? manager->FindPlayer(single->userId) : nullptr;
}

std::int32_t CurrentPlayerListWin::AnswerInquiry(void* query) {
    // The cast is unchecked: the caller must pass a GlobalInquiry or null. Answers are written
    // into the same object, and its fields count only when FinalAnswer is returned.
    auto* inquiry = static_cast<GlobalInquiry*>(query);
    if (!inquiry)
        return NoAnswer;
    const PlayerItemList& players = items_->GetPlayers();
    switch (inquiry->kind) {
    case kInquiryCountry: {
        bool found = false;
        for (std::int32_t row = 0; row < players.GetCount(); ++row) {
            const PlayerItem* player = players.GetItem(row);
            // The search goes on after a match, so if two players had the same name the last one's
            // nation would be the answer.
            if (player->GetName() == inquiry->firstText) {
                inquiry->value = player->data.geoPosition.nation;
                found = true;
            }
        }
        return found ? FinalAnswer : NoAnswer;
    }
    case kInquiryRowName:
        // Here value is input, the index of the player asked for, and the name comes back in
        // firstText.
        if (const PlayerItem* player = players.GetItem(inquiry->value)) {
            inquiry->firstText = player->GetName();
            return FinalAnswer;
        }
        return NoAnswer;
    case kInquirySelectedName:
        // Gives no answer unless exactly one present player is selected, as
        // GetSingleSelectedPlayer decides.
        if (const PlayerItem* player = GetSingleSelectedPlayer()) {
            inquiry->firstText = player->GetName();
            return FinalAnswer;
        }
        return NoAnswer;
    default:
        return NoAnswer;
    }
}
