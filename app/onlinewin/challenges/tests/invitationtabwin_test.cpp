// The invitation tab pane in a lobby window: the challenges tab first, whose showing sends
// nothing, and the calendar tab, whose showing refreshes the calendar and asks for its events at
// most every 10 seconds of the lobby's clock.
#include "app/online/lobby/tests/chattestbed.h"
#include "app/online/lobbybase/lobbyclock.h"
#include "app/onlinewin/challenges/directchallengeswin.h"
#include "app/onlinewin/challenges/invitationtabwin.h"
#include "app/onlinewin/lobbywin/lobbywin.h"
#include "app/panegrid/panes/tabwindow.h"
#include "common/testing/pumpmessages.h"
#include "framework/window/zwinit.h"

#include <gtest/gtest.h>

#include <memory>

namespace invitationtabwin {
namespace {

class InvitationTabTest : public ::testing::Test {
protected:
    void SetUp() override {
        ZWInit();
        lobby = std::make_unique<LobbyWin>(nullptr);
        lobby->ChangeOutputSizePixel(Size(700, 300));
        lobby->Show();
        manager = std::make_unique<chattest::CapturingManager>(LogonIdentity("Tester"), nullptr);
        lobby->SetLobbyManager(manager.get());
        InvitationTabWin::SetCalendarMaker([this](Window* parent, LobbyManager* owner) {
            InvitationTabWin::CalendarPage page;
            page.window = std::make_unique<Window>(parent, 0, WinKindChild);
            madeWindow = page.window.get();
            page.refresh = [this] { ++refreshes; };
            page.request = [this] { ++requests; };
            madeFor = owner;
            return page;
        });
        bed.clock.Advance(60000);
        pane = std::make_unique<InvitationTabWin>(lobby.get());
        pane->SetPosSizePixel(Point(0, 0), Size(700, 300));
        pane->Show();
    }
    void TearDown() override {
        InvitationTabWin::SetCalendarMaker(nullptr);
        pane.reset();
        manager.reset();
        lobby.reset();
        ardenix_testing::PumpUntil([] { return false; }, 20);
        ZWExit();
    }
    void ShowTab(int tab) { pane->GetTabWindow()->SetCurSel(tab); }

    LobbyTestBed bed;
    std::unique_ptr<LobbyWin> lobby;
    std::unique_ptr<chattest::CapturingManager> manager;
    std::unique_ptr<InvitationTabWin> pane;
    LobbyManager* madeFor = nullptr;
    Window* madeWindow = nullptr;
    int refreshes = 0;
    int requests = 0;
};

TEST_F(InvitationTabTest, TheChallengesShowFirstAndTheirTabSendsNothing) {
    TabWindow& tabs = *pane->GetTabWindow();
    ASSERT_EQ(tabs.GetTabCount(), 2);
    EXPECT_EQ(tabs.GetCurSel(), InvitationTabWin::kChallengesTab);
    EXPECT_EQ(tabs.GetTabWindow(0), &pane->GetChallenges());
    EXPECT_EQ(madeFor, manager.get());
    EXPECT_EQ(tabs.GetTabWindow(InvitationTabWin::kCalendarTab), madeWindow)
        << "the calendar's own window";
    EXPECT_EQ(pane->GetChallenges().GetLobbyManager(), manager.get())
        << "the challenges find the lobby through the tab pane";
    ShowTab(InvitationTabWin::kCalendarTab);
    manager->sent.clear();
    ShowTab(InvitationTabWin::kChallengesTab);
    EXPECT_TRUE(manager->sent.empty());
}

TEST_F(InvitationTabTest, TheCalendarAsksForItsEventsAtMostEveryTenSeconds) {
    ShowTab(InvitationTabWin::kCalendarTab);
    EXPECT_EQ(requests, 1);
    ShowTab(InvitationTabWin::kChallengesTab);
    bed.clock.Advance(9000);
    ShowTab(InvitationTabWin::kCalendarTab);
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(refreshes, 2);
    ShowTab(InvitationTabWin::kChallengesTab);
    bed.clock.Advance(2000);
    ShowTab(InvitationTabWin::kCalendarTab);
    EXPECT_EQ(requests, 2);
    // The limit itself: ten seconds on ask nothing, a moment more asks.
    ShowTab(InvitationTabWin::kChallengesTab);
    bed.clock.Advance(InvitationTabWin::kCalendarRequestPeriod);
    ShowTab(InvitationTabWin::kCalendarTab);
    EXPECT_EQ(requests, 2);
    ShowTab(InvitationTabWin::kChallengesTab);
    bed.clock.Advance(1);
    ShowTab(InvitationTabWin::kCalendarTab);
    EXPECT_EQ(requests, 3);
}

TEST_F(InvitationTabTest, WithoutACalendarTheTabHoldsAnEmptyPage) {
    InvitationTabWin::SetCalendarMaker(nullptr);
    InvitationTabWin bare(lobby.get());
    TabWindow& tabs = *bare.GetTabWindow();
    ASSERT_EQ(tabs.GetTabCount(), 2);
    EXPECT_NE(tabs.GetTabWindow(InvitationTabWin::kCalendarTab), nullptr);
    tabs.SetCurSel(InvitationTabWin::kCalendarTab);
    EXPECT_EQ(requests, 0);
}

} // namespace
} // namespace invitationtabwin
