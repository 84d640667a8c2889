// The observer list of a session: the player-list pane over the session's observers. Its menu
// and commands: the chairman's entries only for the chairman, the focus offer only with one
// selected row and never to the user himself, "Kick Out" only when the session allows it, and
// invitations, dismissals and kicks without the user's own row. Its kernel: the list follows the
// session's arrivals, departures and resets (also through the lobby manager's handlers) and
// ignores other sessions' observers; a click asks the session chat to refresh its receivers;
// the observer panes switch the list to another session.
#include "app/core/events/appeventbus.h"
#include "app/online/lobby/tests/chattestbed.h"
#include "app/online/lobby/tests/lobbytestbed.h"
#include "app/online/lobbybase/lobbyevent.h"
#include "app/online/models/gamesession.h"
#include "app/online/models/rzgamestatuschange.h"
#include "app/online/models/sessionaction.h"
#include "app/online/models/sessionhost.h"
#include "app/online/models/watchsession.h"
#include "app/onlinewin/playerlist/currentplayerlistwin.h"
#include "app/onlinewin/playerlist/playerlistitems.h"
#include "app/playwindow/sessionwin/observerpaneset.h"
#include "app/playwindow/sessionwin/sessionchatwin.h"
#include "app/playwindow/sessionwin/sessionobserverlistkernel.h"
#include "app/playwindow/sessionwin/watchwinplayerlistcontrol.h"
#include "app/shell/command.h"
#include "app/toolkit/widgets/rzpopupmenu.h"
#include "framework/window/window.h"
#include "framework/window/zwinit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// RoomHost gives this id as the user's own, and Open puts it among the observers, so the tests can
// check that commands pass over the user's own row.
constexpr std::int32_t kOwnId = 41;
constexpr std::int32_t kSessionId = 3301;

// The room of the test and the session actions sent.
class RoomHost : public SessionHost {
public:
    // The room knows four players, but Open lists only the user, 52 and 53 as observers. That
    // leaves 54 as a known player who can still arrive.
    RoomHost() {
        for (const std::int32_t id : {kOwnId, 52, 53, 54})
            players[id] = std::make_unique<PlayerItem>(id, SString("p") + SString(int(id)));
    }
    // The message is const, so the session action is read from a copy. What does not read as a
    // session action is not recorded, yet the call still returns 1.
    int Send(const SocketsMessage& message, std::int32_t) override {
        SocketsMessage copy = message;
        SessionAction action;
        if (action.Read(copy))
            actions.push_back({static_cast<int>(action.actionType), action.value3});
        return 1;
    }
    std::int32_t GetOwnId() const override { return kOwnId; }
    SString GetOwnName() const override { return "p41"; }
    std::uint32_t GetOwnStatus() const override { return 0; }
    bool IsSysop() const override { return false; }
    bool IsGuest() const override { return false; }
    bool IsVariantAllowed(int) const override { return true; }
    SString GetUserName(std::int32_t) const override { return SString(); }
    // The entry stays owned by the players map, and an id outside the room gives null.
    const PlayerItem* FindPlayer(std::int32_t id) const override {
        auto found = players.find(id);
        return found == players.end() ? nullptr : found->second.get();
    }
    void RemoveSession(GameSession&) override {}
    void Reconnect() override {}
    bool AskYesNo(const SString&) override { return false; }
    void ShowInfo(const SString&) override {}
    void Broadcast(std::int32_t) override {}
    std::uint32_t Now() const override { return 0; }
    void SetDelayTimer(ActionDelayQueue&, bool) override {}

    struct Sent {
        int type;
        std::int32_t target;
        // Lets a test compare type and target in one step, as with {9, 53} for a focus offer to
        // player 53.
        bool operator==(const Sent& other) const = default;
    };
    std::vector<Sent> actions;
    // The entries are held by pointer and stay open to the tests, which change one in place to see
    // whether a list picks up the new text.
    std::map<std::int32_t, std::unique_ptr<PlayerItem>> players;
};

// Keeps menu order and skips ids of zero or below. The cast to int matters here: an unsigned id
// with all bits set becomes -1 and is skipped, so entries that carry no command do not show in the
// expected lists.
std::vector<int> Ids(RZPopupMenu& menu) {
    std::vector<int> ids;
    for (int k = 0; k < menu.GetMenuItemCount(); ++k)
        if (const int id = static_cast<int>(menu.GetMenuItemID(k)); id > 0)
            ids.push_back(id);
    return ids;
}

// The text is looked up by position and not by command id, so the last entry can be read without
// knowing its id.
std::string MenuText(RZPopupMenu& menu, int position) {
    return menu.GetMenuString(static_cast<plat::UINT>(position), plat::MF_BYPOSITION);
}

// The watch events a click sends.
class WatchListener : public AppEventBusDevice {
public:
    // Every event on the bus may come through here, so the cast drops those of other types before
    // the kind and data are noted.
    void OnAppEvent(AppEvent& appEvent) override {
        const auto* event = dynamic_cast<WatchEvent*>(&appEvent);
        if (event && event->IsLobbyEvent())
            events.push_back({event->lobbyKind, event->data});
    }
    struct Heard {
        std::int32_t kind;
        // Compared by address only, to tell which manager the event is about.
        void* object;
    };
    std::vector<Heard> events;
};

// A window side of the observer panes without a chat pane.
class PanesLink : public ObserverWinLink {
public:
    // Neither the window nor the session is owned, so both must outlive the pane set that holds
    // this link. The session stays the one given here, even after the pane set is switched to
    // another.
    PanesLink(Window& window, GameSession* session) : window_(window), session_(session) {}
    Window* GetWindow() const override { return &window_; }
    int GetChatPaneIndex() const override { return 13; }
    int GetObserverPaneIndex() const override { return 14; }
    GameSession* GetSession() const override { return session_; }
    // With null here the pane set has to work with its observer list alone.
    std::unique_ptr<SessionChatWin> CreateChatPane() override { return nullptr; }

private:
    Window& window_;
    GameSession* session_;
};

class ObserverListTest : public ::testing::Test {
protected:
    // The toolkit must be started before the first window is made. The parent gets a real size
    // because the panes are placed inside it.
    void SetUp() override {
        ZWInit();
        parent = std::make_unique<Window>(static_cast<CWnd*>(nullptr), 0, WinKindTool);
        parent->ChangeOutputSizePixel(Size(400, 300));
    }
    // The order follows who points to whom: the pane goes before the sessions its list shows, and
    // the parent after its child. The resets are explicit because the members would otherwise be
    // destroyed only after ZWExit, with windows still alive.
    void TearDown() override {
        pane.reset();
        other.reset();
        session.reset();
        parent.reset();
        ZWExit();
    }
    // A session with the user and two others as observers, and its observer list.
    void Open(bool chairman, std::uint32_t flags) {
        // A test may call Open twice, so the old pane has to go before the session it shows is
        // replaced.
        pane.reset();
        session = MakeSession(kSessionId, chairman, flags, {kOwnId, 52, 53});
        // This kernel is a local that ends with Open, while the tests go on using the pane's
        // kernel through Kernel(), so the pane must work with one of its own.
        SessionObserverListKernel kernel(session.get());
        pane = std::make_unique<CurrentPlayerListWin>(parent.get(), kernel, SString("Watchers"));
        pane->SetPosSizePixel(Point(0, 0), Size(400, 300));
    }
    // The session sends through the shared host, so its actions end up in host.actions. The
    // observers are added before Open makes the pane, which must therefore fill its list from the
    // session and not from arrivals.
    std::unique_ptr<GameSession> MakeSession(std::int32_t id, bool chairman, std::uint32_t flags,
                                             const std::vector<std::int32_t>& observers) {
        RZStartGameData start;
        start.sessionId = id;
        start.flags = flags;
        auto made = std::make_unique<GameSession>(&host, &start, chairman);
        for (const std::int32_t observer : observers)
            made->AddObserver(observer);
        return made;
    }
    // A cast to a reference throws if the pane made another kind of control, so a wrong type fails
    // the test at once.
    WatchWinPlayerListControl& List() {
        return dynamic_cast<WatchWinPlayerListControl&>(pane->GetListControl());
    }
    SessionObserverListKernel& Kernel() {
        return dynamic_cast<SessionObserverListKernel&>(pane->GetKernel());
    }
    // Gives -1 for an id without a row. Tests that pass the result straight to Select rely on the
    // id being listed.
    int RowOf(std::int32_t id) { return pane->GetItems().GetPlayers().IndexOfId(id); }
    std::int32_t Count() { return pane->GetItems().GetPlayers().GetCount(); }
    // An id without a row gives false too, so a false result alone does not prove that the player
    // is still listed.
    bool IsShownAsGone(std::int32_t id) {
        const PlayerItem* shown = pane->GetItems().GetPlayers().FindById(id);
        return shown && (shown->GetState() & PlayerItem::kLeft) != 0;
    }
    // The session id travels in wordA, apart from the user. That lets the cases pair the user with
    // the right session, another one or none.
    LobbyEvent Event(std::int32_t kind, std::intptr_t user, std::int32_t sessionId) {
        LobbyEvent event(kind, nullptr, user, true);
        event.wordA = sessionId;
        return event;
    }

    // Members are destroyed in reverse order, so the test bed outlives everything below it, and
    // the host outlives the sessions that hold its address.
    LobbyTestBed bed;
    RoomHost host;
    std::unique_ptr<Window> parent;
    std::unique_ptr<GameSession> session;
    std::unique_ptr<GameSession> other;
    std::unique_ptr<CurrentPlayerListWin> pane;
};

TEST_F(ObserverListTest, ANonChairmanGetsOnlyThePlayerEntries) {
    // The session allows kicks here, yet 1020 must not appear: the flag alone is not enough
    // without the chairman's role.
    Open(false, GameSession::kKickAllowedFlag);
    List().Select(RowOf(52), true);
    auto menu = List().BuildMenu();
    EXPECT_EQ(Ids(*menu), (std::vector<int>{1023, 1021, 1142}));
    // The submenu is counted apart because Ids lists only entries with a positive id.
    EXPECT_EQ(menu->subMenuCount, 1) << "the player's submenu";
}

TEST_F(ObserverListTest, TheChairmansEntriesFollowTheSelectionAndTheKickRule) {
    Open(true, 0);
    List().Select(RowOf(52), true);
    EXPECT_EQ(Ids(*List().BuildMenu()), (std::vector<int>{1017, 1018, 1019, 1023, 1021, 1142}));
    // Three rows are now selected, so 1017, the focus offer, drops out, while the invitation 1018
    // and the dismissal 1019 stay.
    List().SelectAll();
    EXPECT_EQ(Ids(*List().BuildMenu()), (std::vector<int>{1018, 1019, 1023, 1021, 1142}))
        << "no focus offer to several rows; no kick without the start data's leave";
    // The flags are part of the start data, so the kick rule is changed by opening a new session.
    // The only difference in the result is 1020.
    Open(true, GameSession::kKickAllowedFlag);
    List().SelectAll();
    EXPECT_EQ(Ids(*List().BuildMenu()), (std::vector<int>{1018, 1019, 1020, 1023, 1021, 1142}));
}

TEST_F(ObserverListTest, TheSubmenuIsTheSharedPlayerMenuAndTheDistributionAsksForMore) {
    Open(false, 0);
    List().Select(RowOf(53), true);
    auto menu = List().BuildMenu();
    ASSERT_EQ(menu->subMenus.size(), 1u);
    // The expected entries come from the control's own player menu for the same row, so the test
    // holds when that menu gains or loses entries.
    const std::vector<int> shared = Ids(*List().BuildPlayerMenu(List().GetSelectedPlayer()));
    EXPECT_EQ(Ids(*menu->subMenus.front()), shared);
    EXPECT_EQ(shared.front(), static_cast<int>(PlayerListControl::kCmdFriend));
    const std::string last = MenuText(*menu, menu->GetMenuItemCount() - 1);
    // A text shorter than three characters makes substr throw, which fails the test as well.
    EXPECT_EQ(last.substr(last.size() - 3), "...");
    EXPECT_EQ(List().GetLobbyManager(), nullptr) << "a session outside a lobby";
}

TEST_F(ObserverListTest, TheCommandsSkipTheUsersOwnRow) {
    Open(true, GameSession::kKickAllowedFlag);
    List().Select(RowOf(kOwnId), true);
    // The command counts as handled although nothing is sent. No action has been cleared before
    // the next check, so opening the session must not have sent any either.
    EXPECT_TRUE(List().OnCommand(WatchWinPlayerListControl::kCmdOfferFocus));
    EXPECT_TRUE(host.actions.empty()) << "no focus offer to oneself";
    List().Select(RowOf(53), true);
    List().OnCommand(WatchWinPlayerListControl::kCmdOfferFocus);
    List().SelectAll();
    // All three rows are selected, but the user's own id is left out of the result, which leaves
    // 52 and 53.
    EXPECT_EQ(List().GetSelectedIds().size(), 2u);
    EXPECT_TRUE(List().OnCommand(WatchWinPlayerListControl::kCmdKick)) << "handled here";
    // One focus offer to 53 and two kicks make three. The order of the two kicks is left open;
    // only their type and that neither goes to the user are checked.
    ASSERT_EQ(host.actions.size(), 3u);
    EXPECT_EQ(host.actions[0], (RoomHost::Sent{9, 53}));
    EXPECT_EQ(host.actions[1].type, 14);
    EXPECT_EQ(host.actions[2].type, 14);
    EXPECT_NE(host.actions[1].target, kOwnId);
    EXPECT_NE(host.actions[2].target, kOwnId);
    // An id the control does not know is reported as not handled, unlike a known command that
    // finds nobody to act on.
    EXPECT_FALSE(List().OnCommand(4000));
}

TEST_F(ObserverListTest, InvitationsAndDismissalsGoToTheOthersAndEveryCommandIsRecorded) {
    Open(true, 0);
    List().SelectAll();
    // Only what the two commands below send is to be counted.
    host.actions.clear();
    EXPECT_TRUE(List().OnCommand(WatchWinPlayerListControl::kCmdInvite));
    EXPECT_EQ(std::string(Command::GetCurrentText().GetStr()), "WatchPlayer_1018");
    EXPECT_TRUE(List().OnCommand(WatchWinPlayerListControl::kCmdDismiss));
    EXPECT_EQ(std::string(Command::GetCurrentText().GetStr()), "WatchPlayer_1019");
    // Recording a command moves the one before it to the previous text, so the invitation is still
    // readable after the dismissal.
    EXPECT_EQ(std::string(Command::GetPreviousText().GetStr()), "WatchPlayer_1018");
    std::vector<RoomHost::Sent> others;
    // Only types 0 and 1 are counted, so other actions sent along with the commands do not disturb
    // the sum: two commands times two other observers gives 4.
    for (const RoomHost::Sent& sent : host.actions)
        if (sent.type == 0 || sent.type == 1)
            others.push_back(sent);
    EXPECT_EQ(others.size(), 4u) << "an invitation and a dismissal to each of the two others";
    for (const RoomHost::Sent& sent : others)
        EXPECT_NE(sent.target, kOwnId);
    // This command belongs to the general player list, yet it is recorded under the same prefix as
    // the observer list's own.
    List().OnCommand(PlayerListControl::kCmdQuery);
    EXPECT_EQ(std::string(Command::GetCurrentText().GetStr()), "WatchPlayer_1023");
}

TEST_F(ObserverListTest, TheListFollowsArrivalsDeparturesAndAReset) {
    Open(true, GameSession::kKickAllowedFlag);
    ASSERT_EQ(Count(), 3);
    session->AddObserver(54);
    EXPECT_GE(RowOf(54), 0) << "an arrival is listed at once";
    EXPECT_EQ(Count(), 4);

    // The selection is made before the departure so that the refresh has to carry it over. It is
    // checked by user id because removing a row may shift the row numbers.
    List().Select(RowOf(52), true);
    // Departure takes two steps: the row is first marked as left and the pane asks for a refresh,
    // then the refresh removes it. The timer is called by hand, so the test does not wait.
    ASSERT_TRUE(session->MarkObserverLeft(53));
    ASSERT_GE(RowOf(53), 0) << "a departed observer stays until the next tick";
    EXPECT_TRUE(IsShownAsGone(53));
    EXPECT_TRUE(pane->NeedsRefresh());
    pane->OnRefreshTimer();
    EXPECT_EQ(RowOf(53), -1);
    EXPECT_EQ(List().GetSelectedUserId(), 52) << "the selection survives the refresh";

    // Unlike a single departure, a reset takes effect without a refresh tick.
    session->ClearObservers();
    EXPECT_EQ(Count(), 0) << "a reset empties the list";
}

TEST_F(ObserverListTest, AnArrivalListedAlreadyReplacesHisRowAndOtherSessionsChangeNothing) {
    Open(false, 0);
    // Only the room's entry changes here. The row can show the new text only if the second arrival
    // fetches that entry again, and the count of 3 shows that no second row was added.
    host.players[52]->SetText(SString("back again"));
    session->AddObserver(52);
    EXPECT_EQ(Count(), 3);
    EXPECT_EQ(std::string(pane->GetItems().GetPlayers().FindById(52)->text.GetStr()), "back again");

    // Player 54 is in the other session only, and 53 is in both. His leaving the other session
    // must therefore not mark his row here, though the id matches.
    other = MakeSession(kSessionId + 1, false, 0, {54, 53});
    EXPECT_EQ(RowOf(54), -1) << "another session's observer";
    ASSERT_TRUE(other->MarkObserverLeft(53));
    EXPECT_FALSE(IsShownAsGone(53));
    EXPECT_FALSE(pane->NeedsRefresh());
}

TEST_F(ObserverListTest, TheKernelAnswersForTheSessionOfTheOwnUser) {
    Open(false, 0);
    SessionObserverListKernel& kernel = Kernel();
    EXPECT_EQ(std::string(kernel.GetName().GetStr()), "SessionObserverList: p41");
    // A kernel without a session must still answer: an empty name here, and null from FindItem
    // below.
    EXPECT_EQ(std::string(SessionObserverListKernel(nullptr).GetName().GetStr()), "");
    std::unique_ptr<ListControlKernel> clone = kernel.Clone();
    ASSERT_NE(dynamic_cast<SessionObserverListKernel*>(clone.get()), nullptr);
    // The clone points to the same session object and does not copy it.
    EXPECT_EQ(dynamic_cast<SessionObserverListKernel&>(*clone).GetSession(), session.get());
    // The text is taken as a user id and looked up among the session's observers, giving the very
    // same entry. Player 54 is known to the room but is no observer, so he gives null.
    EXPECT_EQ(kernel.FindItem(SString("52")), session->GetObservers().FindById(52));
    EXPECT_EQ(kernel.FindItem(SString("54")), nullptr);
    EXPECT_EQ(SessionObserverListKernel(nullptr).FindItem(SString("52")), nullptr);
    EXPECT_EQ(kernel.CreateToolBar(parent.get()), nullptr) << "no tool bar";
    EXPECT_EQ(kernel.CreateListControl(parent.get()), nullptr) << "only for a player-list pane";

    // One event and the answers expected from the kernel's tests for it.
    struct Case {
        std::int32_t kind;
        std::intptr_t user;
        std::int32_t sessionId;
        bool refill, insert, redraw, own;
    };
    const Case cases[] = {
        // The session's observers come from the session, not the bus: emptied, added, left.
        {23, 0, 0, false, false, false, false},
        {25, kOwnId, kSessionId, false, false, false, false},
        {25, kOwnId, kSessionId + 1, false, false, false, false},
        {24, kOwnId, kSessionId, false, false, false, false},
        {24, kOwnId, 0, false, false, false, false},
        {24, 52, kSessionId, false, false, false, false},
        // The lobby's changed and departed players come from its manager, not the bus.
        {10, kOwnId, 0, false, false, false, false},
        {16, kOwnId, 0, false, false, false, false},
        {9, kOwnId, kSessionId, false, false, false, false},
        {8, kOwnId, 0, false, false, false, false},
        {11, kOwnId, 0, false, false, false, false},
    };
    for (const Case& c : cases) {
        const LobbyEvent event = Event(c.kind, c.user, c.sessionId);
        // Names the event in a failure message, since all cases share the same checks.
        SCOPED_TRACE("kind " + std::to_string(c.kind) + ", user " + std::to_string(c.user) +
                     ", session " + std::to_string(c.sessionId));
        EXPECT_EQ(kernel.NeedsRefill(event), c.refill);
        EXPECT_EQ(kernel.NeedsInsert(event), c.insert);
        EXPECT_EQ(kernel.NeedsRedraw(event), c.redraw);
        EXPECT_FALSE(kernel.NeedsUpdate(event)) << "no own-state test";
        EXPECT_EQ(kernel.IsForOwnUser(event), c.own);
        // Asked without a session, the kernel must answer no and not reach for the session's user.
        EXPECT_FALSE(SessionObserverListKernel(nullptr).IsForOwnUser(event));
    }
}

TEST_F(ObserverListTest, TheObserverPanesSwitchTheListToAnotherSession) {
    Open(true, 0);
    // The pane from Open is closed so that only the pane set's list shows the session.
    pane.reset();
    ObserverPaneSet panes(std::make_unique<PanesLink>(*parent, session.get()));
    CurrentPlayerListWin& list = *panes.GetObserverList();
    EXPECT_EQ(list.GetItems().GetPlayers().GetCount(), 3);
    // The reference is taken once and used after both switches, so the pane set must keep the same
    // control and only change its session.
    auto& control = dynamic_cast<WatchWinPlayerListControl&>(list.GetListControl());

    other = MakeSession(kSessionId + 1, false, 0, {54});
    panes.SetSession(other.get());
    EXPECT_EQ(list.GetItems().GetPlayers().CollectIds(), (std::vector<std::int32_t>{54}));
    // The control and the kernel each hold a session, and a switch has to change both: commands go
    // by the control's, the list's content by the kernel's.
    EXPECT_EQ(control.GetSession(), other.get());
    EXPECT_EQ(dynamic_cast<SessionObserverListKernel&>(list.GetKernel()).GetSession(), other.get());

    panes.SetSession(nullptr);
    EXPECT_EQ(list.GetItems().GetPlayers().GetCount(), 0) << "no session, no observers";
    host.actions.clear();
    EXPECT_TRUE(control.OnCommand(WatchWinPlayerListControl::kCmdInvite));
    EXPECT_TRUE(host.actions.empty()) << "nothing without a session";
    // The first session is still alive and gains an observer, but the list was detached from it
    // and must stay empty.
    session->AddObserver(54);
    EXPECT_EQ(list.GetItems().GetPlayers().GetCount(), 0) << "the list left the session";
}

TEST_F(ObserverListTest, AListWhoseSessionIsDestroyedForgetsItAndTakesTheNext) {
    Open(true, 0);
    other = MakeSession(kSessionId + 1, false, 0, {54});
    List().SetSession(other.get());
    // The session is destroyed while the list still shows it, so the control has to drop its
    // pointer by itself; nobody calls SetSession(nullptr) here.
    other.reset();
    EXPECT_EQ(List().GetSession(), nullptr) << "the destroyed session is forgotten";
    host.actions.clear();
    EXPECT_TRUE(List().OnCommand(WatchWinPlayerListControl::kCmdInvite));
    EXPECT_TRUE(host.actions.empty()) << "nothing without a session";

    List().SetSession(session.get());
    EXPECT_EQ(List().GetSession(), session.get());
    // Taking the session again must also restore the link for arrivals, not just the pointer, so
    // 54 has to show up after the three it already had.
    session->AddObserver(54);
    EXPECT_EQ(pane->GetItems().GetPlayers().CollectIds(),
              (std::vector<std::int32_t>{kOwnId, 52, 53, 54}))
        << "the next session's arrivals reach the pane";
}

// The lobby manager's own handlers: the server's observer lists and a kick reach the list, and
// a click goes to the session chat about the session's manager.
class SessionLobby : public chattest::CapturingManager {
public:
    using CapturingManager::CapturingManager;
    using LobbyManager::HandleSessionObservers;
};

// Here the session is joined through a lobby manager and not built on RoomHost, so the list's
// changes come from the manager's handlers.
class ObserverListInTheLobbyTest : public ::testing::Test {
protected:
    static constexpr std::int32_t kSession = 3302;

    void SetUp() override {
        ZWInit();
        parent = std::make_unique<Window>(static_cast<CWnd*>(nullptr), 0, WinKindTool);
        parent->ChangeOutputSizePixel(Size(400, 300));
        manager = std::make_unique<SessionLobby>(LogonIdentity("Tester"), nullptr);
        // The players must be known to the manager before they are listed; their names, such as
        // p54, are what the rows are checked against later.
        for (const std::int32_t id : {52, 53, 54})
            chattest::AddPlayer(*manager, id, ("p" + std::to_string(id)).c_str(), 3);
        session = manager->JoinSession(kSession);
        // A fatal failure here skips the test body, so no test runs with a null session.
        ASSERT_NE(session, nullptr);
        SessionObserverListKernel kernel(session);
        pane = std::make_unique<CurrentPlayerListWin>(parent.get(), kernel, SString("Watchers"));
        pane->SetPosSizePixel(Point(0, 0), Size(400, 300));
    }
    void TearDown() override {
        // The manager provides the session and the test holds only a plain pointer to it, so the
        // pane that shows the session has to close first.
        pane.reset();
        manager.reset();
        parent.reset();
        ZWExit();
    }
    // Builds the server's message by hand, with the session id in aux2 and the observer ids in the
    // stream, and gives it straight to the handler. Each call carries the whole list, so an
    // observer left out of the next one counts as departed.
    void ServerLists(const std::vector<std::int32_t>& observers) {
        UserDataMessage message(36);
        message.aux2 = kSession;
        message.GetStream().WriteIntVector(observers);
        manager->HandleSessionObservers(message);
    }
    // The listed ids, in increasing order.
    std::vector<std::int32_t> Shown() {
        std::vector<std::int32_t> ids = pane->GetItems().GetPlayers().CollectIds();
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    bool IsShownAsGone(std::int32_t id) {
        const PlayerItem* shown = pane->GetItems().GetPlayers().FindById(id);
        return shown && (shown->GetState() & PlayerItem::kLeft) != 0;
    }

    LobbyTestBed bed;
    std::unique_ptr<Window> parent;
    std::unique_ptr<SessionLobby> manager;
    GameSession* session = nullptr;
    std::unique_ptr<CurrentPlayerListWin> pane;
};

TEST_F(ObserverListInTheLobbyTest, TheListFollowsTheServersListsAndAKick) {
    ServerLists({52, 53, 54});
    EXPECT_EQ(Shown(), (std::vector<std::int32_t>{52, 53, 54}));

    // 53 is no longer in the list, which marks him as left. 54 is still in it and goes by the
    // status change 405 below, so both ways of leaving are tested before one refresh removes the
    // two rows.
    ServerLists({52, 54});
    EXPECT_TRUE(IsShownAsGone(53)) << "left, shown as gone";
    EXPECT_TRUE(
        manager->GetGamesHandler().ApplySessionMembership(RZGameStatusChange(405, kSession, 54)));
    EXPECT_TRUE(IsShownAsGone(54)) << "kicked out";
    EXPECT_FALSE(IsShownAsGone(52));
    pane->OnRefreshTimer();
    EXPECT_EQ(Shown(), (std::vector<std::int32_t>{52}));
}

// The observer panes hear the players of the session's lobby manager: a changed record that
// says the player left asks for the refresh, departures show as gone; the lobby's arrivals,
// another manager's news and the bus's player events add or mark nobody; a list that left the
// session, or closed, hears nothing more.
TEST_F(ObserverListInTheLobbyTest, TheObserverPanesHearTheManagersChangedAndDepartedPlayers) {
    pane.reset();
    auto panes = std::make_unique<ObserverPaneSet>(std::make_unique<PanesLink>(*parent, session));
    CurrentPlayerListWin& list = *panes->GetObserverList();
    ServerLists({52, 53});
    // Reads the row through the list reference, so it may be called only while the pane set
    // exists.
    auto gone = [&](std::int32_t id) {
        const PlayerItem* shown = list.GetItems().GetPlayers().FindById(id);
        return shown && (shown->GetState() & PlayerItem::kLeft) != 0;
    };
    ASSERT_FALSE(gone(52));
    ASSERT_FALSE(list.NeedsRefresh());

    // The same ids are reported by a manager that does not hold this session, so a match by id
    // alone would wrongly mark the rows.
    chattest::CapturingManager other(LogonIdentity("Other"), nullptr);
    other.TellPlayersLeft({52, 53});
    // The event carries only the address of this vector, so the vector must live until the
    // broadcast is over.
    std::vector<std::int32_t> onTheBus{52};
    LobbyEvent left(LobbyEvent::kPlayersLeft, &onTheBus, manager->GetOwnId());
    BroadcastAppEvent(left);
    EXPECT_FALSE(gone(52)) << "another manager's, or the bus's";
    EXPECT_FALSE(list.NeedsRefresh());

    // 54 is known to the manager but is not an observer of the session, so news about him must not
    // add a row.
    PlayerItem* newcomer = manager->FindPlayer(54);
    ASSERT_NE(newcomer, nullptr);
    manager->TellPlayerAdded(*newcomer);
    EXPECT_EQ(list.GetItems().GetPlayers().IndexOfId(54), -1) << "the lobby's arrival";

    PlayerItem* changed = manager->FindPlayer(52);
    ASSERT_NE(changed, nullptr);
    // The flag is set in the manager's own record before the news goes out. This asks for a
    // refresh but leaves the row unmarked; only a reported departure, as for 53 below, marks it.
    changed->state |= PlayerItem::kLeft;
    manager->TellPlayerRefreshed(*changed);
    EXPECT_TRUE(list.NeedsRefresh()) << "his record says he left";
    manager->TellPlayersLeft({53});
    EXPECT_TRUE(gone(53));
    EXPECT_FALSE(gone(52)) << "marked by his departure only";

    // The last calls have no expectations: they must simply run through, first with the list
    // detached from the session, then with the panes destroyed, so each stage has to end its
    // listening.
    panes->SetSession(nullptr);
    manager->TellPlayersLeft({52});
    panes.reset();
    manager->TellPlayersLeft({52});
    manager->TellPlayerRefreshed(*changed);
}

// A spectator the server reports joining the session's game (game status 500) shows in its
// observer list with the room's entry; one joining another session's game does not.
TEST_F(ObserverListInTheLobbyTest, ASpectatorJoiningTheSessionsGameShowsInItsObserverList) {
    ServerLists({52});
    // The player is known and the status is the same as below; only the session id differs, so
    // that alone must keep him out.
    manager->HandleGameStatus(RZGameStatusChange(500, kSession + 1, 53));
    EXPECT_EQ(Shown(), (std::vector<std::int32_t>{52})) << "another session's game";
    manager->HandleGameStatus(RZGameStatusChange(500, kSession, 54));
    EXPECT_EQ(Shown(), (std::vector<std::int32_t>{52, 54}));
    // The row is there before this tick, which is called by hand; the name is checked after it.
    pane->OnArrivalsTimer();
    EXPECT_EQ(std::string(pane->GetItems().GetPlayers().FindById(54)->GetName().GetStr()), "p54");
}

TEST_F(ObserverListInTheLobbyTest, AClickAsksTheSessionChatToRefreshItsReceivers) {
    ServerLists({52, 53});
    auto& control = dynamic_cast<WatchWinPlayerListControl&>(pane->GetListControl());
    EXPECT_EQ(control.GetLobbyManager(), manager.get());
    // Made only now, so events from filling the list above cannot be counted among those of the
    // click.
    WatchListener listener;
    // The click takes a row number, so the player's id is turned into one first.
    pane->GetItems().OnClick(pane->GetItems().GetPlayers().IndexOfId(53));
    ASSERT_EQ(listener.events.size(), 1u);
    EXPECT_EQ(listener.events[0].kind, SessionObserverListKernel::kRefreshEvent);
    // The event names the session's manager and not the clicked player, so a chat can tell whether
    // it is meant.
    EXPECT_EQ(listener.events[0].object, manager.get());
}

} // namespace
