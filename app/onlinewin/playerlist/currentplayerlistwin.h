#pragma once
// CurrentPlayerListWin: the pane that shows players of the lobby: one player list control over
// its own PlayerListItems, with the tool bar its kernel makes. In a lobby window it listens to
// the lobby manager's players (an added or changed player updates his row, players who left stay
// marked until the next refresh, at most every 30 seconds); a list reset from the bus refills
// it. Without a lobby window (a session's observers) its list control hears the session's
// observers and hands them to it. It answers other windows' inquiries about its players and lends
// the selected players to chat windows.
#include "app/core/events/inquirylist.h"
#include "app/online/lobby/lobbyphotolistener.h"
#include "app/online/lobby/lobbyplayerlistener.h"
#include "app/panegrid/panes/listparentingridwin.h"
#include "framework/window/timer.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class GroupItem;
class ListControlKernel;
class LobbyManager;
class LobbyWin;
struct MemberRank;
class PlayerItem;
class PlayerItemList;
class PlayerListControl;
class PlayerListItems;

class CurrentPlayerListWin : public ListParentInGridWin,
                             public InquiryResponder,
                             public LobbyPlayerListener,
                             public LobbyPhotoListener {
public:
    // The period of the refresh after players left.
    static constexpr unsigned long kRefreshPeriod = 30000;
    // Players who arrive within this time are shown together: a flood of arrivals lays the
    // list's rows out anew once a period, not once a player.
    static constexpr unsigned long kArrivalsPeriod = 250;
    // The column the list is sorted by at first: friends first, then by rating, foes last.
    static constexpr int kStartColumn = 8;
    // Lobby events the pane follows beside the kernel's tests.
    static constexpr std::int32_t kShowUserEvent = 13;
    static constexpr std::int32_t kSelectUserEvent = 14;
    // Failure number of the runtime-error reports while applying a player's change.
    static constexpr std::int32_t kChangeFailure = 10700;
    // Inquiry codes: a name's country, a row's name, the single selected player's name.
    static constexpr std::int32_t kInquiryCountry = 2;
    static constexpr std::int32_t kInquiryRowName = 3;
    static constexpr std::int32_t kInquirySelectedName = 6;

    // Which member ranks CopyPlayersOfRank takes.
    using RankFilter = std::function<bool(const MemberRank&)>;

    // The pane titled with the name; the tool bar and the list control come from the kernel
    // (a plain PlayerListControl when it makes none), the item list keeps a clone of it. The
    // list shows in report view, keeps its selection visible without the focus, and is sorted
    // friends first; the refresh timer runs.
    CurrentPlayerListWin(Window* parent, ListControlKernel& kernel, const SString& name,
                         int style = 0);
    ~CurrentPlayerListWin() override;

    // ---- The pane's operations ----
    // The base's texture, then a redraw.
    void ChangeBackgroundTexture(const Texture& texture) override;
    // Keys go to the list control.
    bool KeyInput(const KeyEvent& event) override;
    // The lobby manager's players: an arrival joins the list (his row shows with the next
    // arrivals' tick), a changed record redraws his row, departures are marked until the
    // refresh tick.
    void OnPlayerAdded(const PlayerItem& player) override {
        if (!sessionManager_)
            ApplyAddedPlayer(&player);
    }
    void OnPlayerRefreshed(const PlayerItem& player) override { ApplyChangedPlayer(&player); }
    void OnPlayersLeft(const std::vector<std::int32_t>& userIds) override {
        MarkLeftPlayers(userIds);
    }
    // A player came: a listed one takes the kernel's record (or the copy), another one's row
    // shows with the next arrivals' tick.
    void ApplyAddedPlayer(const PlayerItem* player);
    // A player's record changed: his row takes the kernel's record and is redrawn; one who left
    // asks for the refresh tick. Nothing for none.
    void ApplyChangedPlayer(const PlayerItem* player);
    // A session's observer pane hears the players of the session's lobby manager (none: no
    // longer any): a changed record redraws an observer's row and departures are marked, as in
    // the lobby's own pane; who comes to watch is the session's news, not the lobby's arrivals.
    void FollowSessionManager(LobbyManager* manager);
    // The photo the list's tip asked for is settled: the tip shows it, or that there is none.
    void OnPhotoSettled() override;
    // The list control's commands, then the pane's.
    bool ProcessMenuCommand(unsigned long command) override { return OnCommand(command); }
    bool OnCommand(unsigned long command);
    // The kernel fills the item list anew; nothing waits for a refresh; the timer restarts.
    virtual void Reload();
    // Refreshes the list display and selects the player selected before again; true when the
    // selection moved.
    virtual bool RefreshKeepingSelection();
    void FillItems() override { Reload(); }
    // The lobby's player events (see the class comment) and the photo's arrival.
    void OnAppEvent(AppEvent& event) override;
    // Codes 2 (a name's country index into value), 3 (the name of the row in value into the
    // first text) and 6 (the single selected player's name); 2 when answered, else 0.
    std::int32_t Answer(void* query) override { return AnswerInquiry(query); }
    std::int32_t AnswerInquiry(void* query);
    // The refresh tick: players who left disappear, the selection and its visibility stay.
    long OnRefreshTimer(void* = nullptr);
    // The rating columns' titles by the room's kind and flags, then the control's room change.
    void OnRoomChanged(const GroupItem& room);

    // ---- What other windows ask ----
    // The enclosing lobby window's manager; none without a lobby window.
    LobbyManager* GetLobbyManager() const;
    LobbyWin* GetLobbyWindow() const { return lobbyWindow; }
    ListControlKernel& GetKernel() const;
    PlayerListControl& GetListControl() const { return *listControl_; }
    PlayerListItems& GetItems() const { return *items_; }
    // Appends copies of the selected players who did not leave; the number of selected rows.
    std::int32_t CopySelectedPlayers(PlayerItemList& target);
    // Appends copies of every player; their count.
    std::int32_t CopyAllPlayers(PlayerItemList& target) const;
    // Appends copies of the players whose rank passes the filter; the rows looked at.
    std::int32_t CopyPlayersOfRank(PlayerItemList& target, const RankFilter& filter) const;
    // The manager's player of the one selected row whose player did not leave; else null.
    PlayerItem* GetSingleSelectedPlayer();
    bool NeedsRefresh() const { return needsRefresh; }
    bool IsRefreshTimerRunning() const { return refreshTimer.IsActive(); }
    // Whether arrived players wait for their rows.
    bool HasWaitingArrivals() const { return arrivalsTimer_.IsActive(); }
    // The arrivals' tick: the rows of the players who arrived since the last one show.
    long OnArrivalsTimer(void* = nullptr);

private:
    // The record of the id that the kernel keeps (the lobby manager's entry, a session's
    // observer); null when it keeps none.
    const PlayerItem* FindCurrentRecord(std::int32_t userId) const;
    void MarkLeftPlayers(const std::vector<std::int32_t>& ids);
    void ReportChangeFailure(const SString& detail);

    std::unique_ptr<PlayerListItems> items_;
    std::unique_ptr<PlayerListControl> listControl_;
    Timer refreshTimer;
    Timer arrivalsTimer_;
    bool needsRefresh = false;
    LobbyWin* lobbyWindow = nullptr;
    // The manager the pane listens to (the lobby window's at the pane's start; it outlives the
    // pane); null for a pane outside a lobby window.
    LobbyManager* listenedManager_ = nullptr;
    // The lobby manager of a session's observer pane, whose players it hears; none else.
    LobbyManager* sessionManager_ = nullptr;
};
