// The lobby's challenge pane over a lobby manager that keeps what it sends, in a lobby window:
// what the user may do with another's and his own seek and with challenges to him by their
// state (the row menu and the commands), the tool tips with and without photos, the one photo
// request per challenger, the long description with the rating changes, the refill that keeps
// the selection, the check box's lobby event, and the pane's screenshot
// (screenshots/challengelist.png).
#include "app/core/events/appeventbus.h"
#include "app/online/lobby/tests/chattestbed.h"
#include "app/online/lobbybase/lobbyevent.h"
#include "app/online/models/challengeitem.h"
#include "app/online/models/challengeitemlist.h"
#include "app/online/models/localplayeritem.h"
#include "app/onlinewin/challenges/challengelistcontrol.h"
#include "app/onlinewin/challenges/challengelistitems.h"
#include "app/onlinewin/challenges/directchallengeswin.h"
#include "app/onlinewin/lobbywin/lobbywin.h"
#include "app/toolkit/widgets/rzpopupmenu.h"
#include "common/testing/pumpmessages.h"
#include "framework/window/button.h"
#include "framework/window/toolbar.h"
#include "framework/window/tooltip.h"
#include "framework/window/zwinit.h"
#include "platform/controls/popupmenu.h"
#include "platform/window/imagecodec.h"
#include "platform/window/window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// The user's id is 0, a valid challenger id, so code in these tests that needs a value for nobody
// uses -1.
constexpr std::int32_t kOwnId = 0;
constexpr std::int32_t kOrlanda = 7002;
constexpr std::int32_t kGrimbald = 7003;
constexpr std::int32_t kServer = ChallengeItem::kServerId;

// Sets just the fields that decide what the user may do. Ratings and flags keep their defaults,
// and a test that needs them sets them itself. With kServer as the target the challenge is an open
// seek.
ChallengeItem Challenge(std::int32_t challenger, std::int32_t target, std::int16_t state,
                        const char* name) {
    ChallengeItem challenge;
    challenge.challengerId = challenger;
    challenge.targetId = target;
    challenge.SetState(state);
    challenge.SetName(SString(name));
    return challenge;
}

// Hears the lobby events on the application's event bus; the test only constructs it and registers
// nothing by hand. The check state starts at 99, which is neither 0 nor 1, so an event that never
// came can't pass for a state.
class EventCounter : public AppEventBusDevice {
public:
    void OnAppEvent(AppEvent& appEvent) override {
        if (const LobbyEvent* event = AsLobbyEvent(appEvent))
            kinds.push_back(event->lobbyKind);
        if (const LobbyEvent* event = AsLobbyEvent(appEvent); event && event->lobbyKind == 36)
            lastCheck = reinterpret_cast<std::uintptr_t>(event->data);
    }
    std::vector<std::int32_t> kinds;
    std::uintptr_t lastCheck = 99;
};

// Holds a pane in a lobby window over a manager that keeps outgoing messages in its sent list, so
// that a test can tell whether a command reached the server side. Beeps and recorded actions are
// collected through the list control's hooks.
class ChallengePaneTest : public ::testing::Test {
protected:
    void SetUp() override {
        ZWInit();
        lobby = std::make_unique<LobbyWin>(nullptr);
        lobby->ChangeOutputSizePixel(Size(760, 260));
        lobby->Show();
        manager = std::make_unique<chattest::CapturingManager>(LogonIdentity("Tester"), nullptr);
        // The own id and rank are in place before the pane exists, and the lobby knows its manager
        // by then, since the pane looks the manager up through the lobby window.
        manager->GetLocalPlayer()->userId = kOwnId;
        chattest::SetMemberRank(*manager->GetLocalPlayer(), 3);
        lobby->SetLobbyManager(manager.get());
        // The challengers have to be in the lobby's player list, because the lag text is looked up
        // there and is empty for somebody who is not listed.
        chattest::AddPlayer(*manager, kOrlanda, "Orlanda", 5).connection = 0x0A10;
        chattest::AddPlayer(*manager, kGrimbald, "Grimbald", 4).connection = 0x2840;
        // These hooks are static and capture the fixture, so they outlast it unless TearDown takes
        // them away again.
        ChallengeListControl::SetBeeper([this] { ++beeps; });
        ChallengeListControl::SetActionRecorder(
            [this](const SString& text) { trail.emplace_back(text.GetStr()); });
        pane = std::make_unique<DirectChallengesWin>(lobby.get());
        pane->SetPosSizePixel(Point(0, 0), Size(760, 260));
        pane->Show();
    }
    void TearDown() override {
        ChallengeListControl::SetBeeper(nullptr);
        ChallengeListControl::SetActionRecorder(nullptr);
        // Cleared for every test, though only some set it, so that no test inherits the photo
        // setting of another.
        ChallengeListControl::SetSettingTest(nullptr);
        // The pane goes before the manager it listens to.
        pane.reset();
        manager.reset();
        lobby.reset();
        // The condition is never true, so this simply runs the message loop up to its limit and
        // lets the closed windows' messages be handled before ZWExit.
        ardenix_testing::PumpUntil([] { return false; }, 20);
        ZWExit();
    }
    // Replaces the lobby's challenges and then announces the change. The pane works on a copy that
    // it renews on this event, so without the broadcast it would go on showing the old rows.
    void List(const std::vector<ChallengeItem>& challenges) {
        manager->GetChallengeList()->Clear();
        for (const ChallengeItem& challenge : challenges)
            manager->GetChallengeList()->Append(challenge);
        LobbyEvent changed(LobbyEvent::kChallengesChanged, kOwnId);
        manager->Broadcast(changed);
    }
    ChallengeListControl& Control() { return pane->GetListControl(); }
    // Leaves the selection as it was when the challenger has no row, so a test should list him
    // first.
    void SelectChallenger(std::int32_t id) {
        for (int row = 0; row < pane->GetItems().GetItemCount(); ++row)
            if (pane->GetItems().GetChallenge(row)->challengerId == id)
                Control().Select(row, true);
    }
    // The menu's entries: the command, "-" for a greyed one, 0 for a separator.
    std::vector<int> Menu() {
        const std::unique_ptr<RZPopupMenu> menu = Control().CreateRowMenu(0);
        std::vector<int> ids;
        for (int k = 0; k < menu->GetMenuItemCount(); ++k) {
            const int id = menu->GetMenuItemID(k);
            // Separators have the id 0 and are not asked for a state. A greyed entry comes back
            // negated, so a greyed 1009 reads as -1009 in the expected menus.
            const bool greyed = id > 0 && (menu->GetMenuState(static_cast<plat::UINT>(id), 0) &
                                           plat::MF_GRAYED) != 0;
            ids.push_back(greyed ? -id : id);
        }
        return ids;
    }

    LobbyTestBed bed;
    std::unique_ptr<LobbyWin> lobby;
    std::unique_ptr<chattest::CapturingManager> manager;
    std::unique_ptr<DirectChallengesWin> pane;
    std::vector<std::string> trail;
    int beeps = 0;
};

// Checks the three rules without a pane, as they need only a challenge and the user's id.
// Accepting depends on the target and the challenger: a challenge to the user stays acceptable in
// the states 0, 3, 4 and 5. Countering also looks at the state and is allowed for 0 and 5 only,
// and never for an open seek.
TEST(ChallengeTests, AcceptCounterAndOwnByTargetChallengerAndState) {
    struct Case {
        const char* name;
        ChallengeItem challenge;
        bool accept;
        bool counter;
        bool own;
    };
    const std::vector<Case> cases = {
        {"another's open seek", Challenge(kOrlanda, kServer, 0, "seek"), true, false, false},
        {"own open seek", Challenge(kOwnId, kServer, 0, "seek"), false, false, true},
        {"to the user, waiting", Challenge(kOrlanda, kOwnId, 0, "c"), true, true, false},
        {"to the user, a reply", Challenge(kOrlanda, kOwnId, 5, "c"), true, true, false},
        {"to the user, declined", Challenge(kOrlanda, kOwnId, 3, "c"), true, false, false},
        {"to the user, withdrawn", Challenge(kOrlanda, kOwnId, 4, "c"), true, false, false},
        {"own to another", Challenge(kOwnId, kOrlanda, 0, "c"), false, false, true},
        {"between two others", Challenge(kOrlanda, kGrimbald, 0, "c"), false, false, false},
    };
    for (const Case& one : cases) {
        EXPECT_EQ(ChallengeListControl::CanAccept(&one.challenge, kOwnId), one.accept) << one.name;
        EXPECT_EQ(ChallengeListControl::CanCounter(&one.challenge, kOwnId), one.counter)
            << one.name;
        EXPECT_EQ(ChallengeListControl::IsOwn(&one.challenge, kOwnId), one.own) << one.name;
    }
    // Null stands for no challenge at all and is answered with no instead of being dereferenced.
    EXPECT_FALSE(ChallengeListControl::CanAccept(nullptr, kOwnId));
}

// The names of the list's rows, top to bottom.
std::vector<std::string> RowNames(ChallengeListItems& items) {
    std::vector<std::string> names;
    for (int row = 0; row < items.GetItems()->GetCount(); ++row)
        names.emplace_back(static_cast<ChallengeItem*>(items.GetItem(row))->GetName().GetStr());
    return names;
}

TEST(ChallengeListItemsTest, SortingTakesTheEightColumnsAndAToggleTurnsTheOrder) {
    ChallengeListItems items;
    items.GetChallenges().Append(Challenge(kOrlanda, kOwnId, 3, "Carl"));
    items.GetChallenges().Append(Challenge(kGrimbald, kOwnId, 0, "anna"));
    items.GetChallenges().Append(Challenge(kOwnId, kServer, 5, "Bert"));
    // Appending fills only the challenge list; the rows are built from it by this call.
    items.RebuildRows();
    const std::vector<std::string> listed = {"Carl", "anna", "Bert"};
    EXPECT_EQ(RowNames(items), listed);
    // Valid columns run from 0 to kColumns - 1. The values just outside are refused, and the rows
    // keep the order in which they were appended.
    EXPECT_FALSE(items.Sort(-1, false));
    EXPECT_FALSE(items.Sort(ChallengeItemList::kColumns, false));
    EXPECT_EQ(RowNames(items), listed) << "no column, no change";

    // Names are compared without regard to case. By character codes "anna" would come last, after
    // "Bert" and "Carl".
    EXPECT_TRUE(items.Sort(0, false));
    EXPECT_EQ(RowNames(items), (std::vector<std::string>{"anna", "Bert", "Carl"}));
    // The second argument turns the present direction round; it does not ask for a fixed one. That
    // is why the following call with false keeps the descending order.
    EXPECT_TRUE(items.Sort(0, true));
    EXPECT_EQ(RowNames(items), (std::vector<std::string>{"Carl", "Bert", "anna"}));
    EXPECT_TRUE(items.Sort(0, false));
    EXPECT_EQ(RowNames(items), (std::vector<std::string>{"Carl", "Bert", "anna"}))
        << "without a toggle the order stays";
    // The last column orders by state: 0 for anna, 3 for Carl, 5 for Bert. It starts ascending, so
    // the descending order reached on the first column does not carry over.
    EXPECT_TRUE(items.Sort(ChallengeItemList::kColumns - 1, false));
    EXPECT_EQ(RowNames(items), (std::vector<std::string>{"anna", "Carl", "Bert"})) << "by state";

    // With three rows the valid indexes are 0 to 2, and one step outside at either end gives null.
    EXPECT_EQ(items.GetChallenge(-1), nullptr);
    EXPECT_EQ(items.GetChallenge(3), nullptr);
    ASSERT_NE(items.GetChallenge(2), nullptr);
    EXPECT_EQ(items.GetChallenge(2)->GetName(), SString("Bert"));
}

TEST(ChallengeListItemsTest, ClicksReachThePanesCallbacksOnlyOnARow) {
    ChallengeListItems items;
    items.GetChallenges().Append(Challenge(kOrlanda, kOwnId, 0, "c"));
    items.RebuildRows();
    // The callbacks are optional, and a click before they are set has to be passed over quietly.
    EXPECT_NO_THROW(items.OnDoubleClick(0)) << "no callbacks yet";
    EXPECT_NO_THROW(items.OnClick(0));
    std::vector<std::string> calls;
    items.onActivate = [&calls](int row) { calls.push_back("activate " + std::to_string(row)); };
    items.onDescribe = [&calls](int row) { calls.push_back("describe " + std::to_string(row)); };
    // The list has a single row, so 1 lies just past the end and -1 before the start. Neither may
    // reach a callback, which would otherwise look up a challenge that is not there.
    items.OnDoubleClick(1);
    items.OnClick(-1);
    items.OnClick(1);
    EXPECT_TRUE(calls.empty()) << "beside the rows";
    items.OnDoubleClick(0);
    items.OnClick(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"activate 0", "describe 0"}));
}

// In the expected menus 0 is a separator and a negative id a greyed command. Counter, 1009, is
// greyed for seeks and for declined or withdrawn challenges, but is absent from the menu of the
// own seek. The last group is left out altogether for the declined and withdrawn states.
TEST_F(ChallengePaneTest, TheRowMenuFollowsWhatTheUserMayDo) {
    struct Case {
        const char* name;
        ChallengeItem challenge;
        std::vector<int> menu;
    };
    const std::vector<Case> cases = {
        {"a reply to the user offers counter",
         Challenge(kOrlanda, kOwnId, 5, "c"),
         {1012, 1011, 1009, 0, 1023, 1021, 1022}},
        {"declined offers accept and decline only",
         Challenge(kOrlanda, kOwnId, 3, "c"),
         {1012, 1011, -1009}},
        {"withdrawn offers accept and decline only",
         Challenge(kOrlanda, kOwnId, 4, "c"),
         {1012, 1011, -1009}},
        {"another's seek cannot be countered",
         Challenge(kOrlanda, kServer, 0, "seek"),
         {1012, 1011, -1009, 0, 1023, 1021, 1022}},
        {"the own seek is only withdrawn",
         Challenge(kOwnId, kServer, 0, "seek"),
         {1010, 0, 1023, 1021, 1022}},
    };
    for (const Case& one : cases) {
        // Each case lists one challenge, so row 0, which Menu asks for, is the one under test.
        List({one.challenge});
        Control().Select(0, true);
        EXPECT_EQ(Menu(), one.menu) << one.name;
    }
}

TEST_F(ChallengePaneTest, DecliningTheOwnSeekWithdrawsItAndCounteringASeekBeeps) {
    List({Challenge(kOwnId, kServer, 0, "seek"), Challenge(kOrlanda, kServer, 0, "seek")});
    // A seek is addressed to the server and not to the user, so countering it is refused with a
    // beep.
    SelectChallenger(kOrlanda);
    pane->ProcessMenuCommand(ChallengeListControl::kCmdCounter);
    EXPECT_EQ(beeps, 1);
    SelectChallenger(kOwnId);
    // On the own seek the decline command works as a withdrawal and takes the seek out of the
    // manager's list.
    pane->ProcessMenuCommand(ChallengeListControl::kCmdDecline);
    ASSERT_EQ(manager->GetChallengeList()->GetCount(), 1);
    EXPECT_EQ(manager->GetChallengeList()->GetItem(0)->challengerId, kOrlanda);
    // The test broadcasts nothing after the command, so the pane has followed the withdrawal by
    // itself.
    EXPECT_EQ(pane->GetItems().GetItemCount(), 1);
    // The action is recorded for the refused counter as well, so the trail tells what was asked
    // for and not what succeeded.
    EXPECT_EQ(trail, (std::vector<std::string>{"Challenges_1009", "Challenges_1011"}));
}

// Each case a fresh list with nothing selected at first (a refill keeps the selection).
TEST_F(ChallengePaneTest, AcceptTakesTheOnlyWaitingChallengeUnselectedAndNothingTheUserMayNot) {
    // With nothing selected, accept falls back on the only challenge, and only while it waits in
    // state 0. A lone reply in state 5 beeps until it is selected, after which it is sent. With
    // two challenges and no selection the choice is open, so nothing is sent and there is no beep.
    struct Case {
        const char* name;
        std::vector<ChallengeItem> listed;
        std::int32_t selected; // the challenger selected, or -1 for none
        bool sent;
        int beeps;
    };
    const std::vector<Case> cases = {
        {"two challenges, none selected",
         {Challenge(kOrlanda, kOwnId, 0, "c"), Challenge(kGrimbald, kOwnId, 0, "d")},
         -1,
         false,
         0},
        {"the only challenge, waiting, unselected",
         {Challenge(kOrlanda, kOwnId, 0, "c")},
         -1,
         true,
         0},
        {"the only challenge, a reply, unselected",
         {Challenge(kGrimbald, kOwnId, 5, "c")},
         -1,
         false,
         1},
        {"the only challenge, a reply, selected",
         {Challenge(kGrimbald, kOwnId, 5, "c")},
         kGrimbald,
         true,
         0},
        {"the own seek, selected", {Challenge(kOwnId, kServer, 0, "seek")}, kOwnId, false, 1},
    };
    for (const Case& one : cases) {
        // Emptying the list first drops the selection of the previous case, which a direct refill
        // could carry over to the same challenge.
        List({});
        List(one.listed);
        // The test is for 0 and above because the user's own id is 0; a test for above 0 would
        // skip the own seek.
        if (one.selected >= 0)
            SelectChallenger(one.selected);
        // Messages and beeps of earlier cases are dropped, so the counts below belong to this
        // command alone.
        manager->sent.clear();
        beeps = 0;
        // The command counts as handled even where it is refused or finds nothing to accept.
        EXPECT_TRUE(pane->ProcessMenuCommand(ChallengeListControl::kCmdAccept)) << one.name;
        EXPECT_EQ(!manager->sent.empty(), one.sent) << one.name;
        EXPECT_EQ(beeps, one.beeps) << one.name;
    }
}

// Activating tries to accept and turns to countering otherwise. The own seek allows neither, so
// the first call ends in the counter's beep with nothing sent. Another's seek takes the accept
// branch, and the beep count stays at 1.
TEST_F(ChallengePaneTest, ActivatingAcceptsWhatTheUserMayAcceptAndCountersTheRest) {
    List({Challenge(kOwnId, kServer, 0, "seek"), Challenge(kOrlanda, kServer, 0, "seek")});
    SelectChallenger(kOwnId);
    manager->sent.clear();
    pane->ActivateChallenge();
    EXPECT_TRUE(manager->sent.empty()) << "the own seek is not accepted";
    EXPECT_EQ(beeps, 1) << "nor countered";
    SelectChallenger(kOrlanda);
    pane->ActivateChallenge();
    EXPECT_FALSE(manager->sent.empty()) << "another's seek is accepted";
    EXPECT_EQ(beeps, 1);
}

// Runs the commands that need a selected challenge while none is selected. They still answer true,
// because they belong to the pane, but they send nothing, do not beep and leave both challenges in
// the list.
TEST_F(ChallengePaneTest, CommandsWithoutASelectionDoNothingAndAnswerAsHandled) {
    List({Challenge(kOrlanda, kOwnId, 0, "c"), Challenge(kGrimbald, kOwnId, 0, "d")});
    manager->sent.clear();
    for (const unsigned long command :
         {ChallengeListControl::kCmdNothing, ChallengeListControl::kCmdDecline,
          ChallengeListControl::kCmdWithdraw, ChallengeListControl::kCmdCounter,
          ChallengeListControl::kCmdRatings, ChallengeListControl::kCmdDescribe,
          ChallengeListControl::kCmdPlayer})
        EXPECT_TRUE(pane->ProcessMenuCommand(command)) << command;
    EXPECT_TRUE(manager->sent.empty());
    EXPECT_EQ(beeps, 0);
    EXPECT_EQ(manager->GetChallengeList()->GetCount(), 2);
    // A command the pane does not know is answered with false, which tells the caller that it was
    // not handled here.
    EXPECT_FALSE(pane->ProcessMenuCommand(ChallengeListControl::kCmdNothing + 100))
        << "a command of nobody's";
}

TEST_F(ChallengePaneTest, TipsAreTheLagTextWithoutPhotosAndOnePhotoRequestPerChallenger) {
    List({Challenge(kOrlanda, kOwnId, 0, "c"), Challenge(kGrimbald, kOwnId, 0, "d")});
    ChallengeListControl::SetSettingTest([](const char*) { return false; });
    const std::string lag = pane->GetShortText(*pane->GetItems().GetChallenge(0)).GetStr();
    EXPECT_EQ(lag.rfind("[Lag ", 0), 0u);
    EXPECT_EQ(std::string(Control().GetCellToolTip(0, 0).GetStr()), lag);
    EXPECT_EQ(std::string(Control().GetCellToolTip(0, 3).GetStr()), lag);
    // As long as no photo has been asked for, the remembered challenger is -1.
    EXPECT_EQ(Control().GetLastRequestedPhoto(), -1);

    ChallengeListControl::SetSettingTest([](const char*) { return true; });
    // The count is taken before the tip is asked for, because fetching the tip's text is itself
    // what sends the request.
    const std::size_t before = manager->sent.size();
    const std::string block = Control().GetCellToolTip(0, 0).GetStr();
    EXPECT_EQ(manager->sent.size(), before + 1) << "the challenger's photo is asked for";
    EXPECT_EQ(block.substr(0, 15), "@..............");
    const std::int32_t first = pane->GetItems().GetChallenge(0)->challengerId;
    EXPECT_EQ(Control().GetLastRequestedPhoto(), first);
    const std::size_t requests = manager->sent.size();
    // The control remembers the challenger it asked for last, so a second tip on the same row
    // sends nothing.
    Control().GetCellToolTip(0, 0);
    EXPECT_EQ(manager->sent.size(), requests) << "the same challenger is not asked for twice";
    // A tip on the other row replaces the remembered challenger.
    Control().GetCellToolTip(1, 0);
    EXPECT_NE(Control().GetLastRequestedPhoto(), first);
}

// The server's answer to a challenger's photo reaches the tip: here he has none, and the tip
// takes the answer instead of waiting on.
TEST_F(ChallengePaneTest, TheAnswerToAChallengersPhotoReachesTheTip) {
    List({Challenge(kOrlanda, kOwnId, 0, "c")});
    ChallengeListControl::SetSettingTest([](const char*) { return true; });
    // The answer matters only after a request, so a tip is fetched first to make Orlanda the
    // challenger waited for.
    Control().GetCellToolTip(0, 0);
    ASSERT_EQ(Control().GetLastRequestedPhoto(), kOrlanda);
    EXPECT_FALSE(Control().IsPhotoReady());

    // The answer is put together by hand and given to the manager's Dispatch, so no connection is
    // needed. The fields are read back in the order they are written, so the name has to come
    // before the two numbers.
    SocketsMessage answer(1000, 1, 0);
    answer.subType = 703;
    answer.GetStream().WriteString(SString("Orlanda"));
    answer.GetStream().WriteInt(2);
    answer.GetStream().WriteInt(0);
    manager->Dispatch(answer);
    // The manager has told the pane as its photo listener, and the pane has passed the news on to
    // the list control.
    EXPECT_TRUE(Control().IsPhotoReady());
    const std::size_t requests = manager->sent.size();
    // Fetching the tip again uses up the ready mark, and the settled answer is not requested a
    // second time.
    Control().GetCellToolTip(0, 0);
    EXPECT_FALSE(Control().IsPhotoReady()) << "the tip took the answer";
    EXPECT_EQ(manager->sent.size(), requests);

    // A tip that shows text only draws the answer's picture once it comes.
    Control().GetCellToolTip(0, 3);
    // The tip window is checked to be without a picture beforehand, so that the picture found
    // after the second answer must have come with it.
    ToolTip* tip = Control().GetPToolTip();
    ASSERT_NE(tip, nullptr);
    ASSERT_NE(tip->GetPCToolTipCtrl(), nullptr);
    ASSERT_FALSE(tip->GetPCToolTipCtrl()->IsDrawBitmap());
    manager->Dispatch(answer);
    EXPECT_TRUE(tip->GetPCToolTipCtrl()->IsDrawBitmap()) << "the no-photo picture shows";
}

// Both ratings are 1800, so the expected score is 0.5 and, with the factor 1 at 30 games, a win
// brings 34 x 0.5 = 17. That gives 1817, 1800 and 1783 for win, draw and loss, in this order and
// followed by the lag text.
TEST_F(ChallengePaneTest, TheLongDescriptionGivesTheRatingChanges) {
    manager->GetLocalPlayer()->data.ratings.Set(2, 1800);
    ChallengeItem rated = Challenge(kOrlanda, kOwnId, 0, "c");
    rated.challengeFlags = ChallengeItem::kRated | ChallengeItem::kTimed;
    // The rating category has to be the one in which both ratings are set, as the description
    // reads the user's and the challenger's rating by it.
    rated.ratingFlags = 2;
    rated.ratings.Set(2, 1800);
    const std::string text = pane->GetLongDescription(rated).GetStr();
    EXPECT_NE(text.find("Orlanda => "), std::string::npos) << text;
    EXPECT_NE(text.find(" = 1817 (+17), "), std::string::npos) << text;
    EXPECT_NE(text.find(" = 1800 (0), "), std::string::npos) << text;
    EXPECT_NE(text.find(" = 1783 (-17)   [Lag "), std::string::npos) << text;

    ChallengeItem unrated = rated;
    // The ratings stay in place and only the rated flag goes, so it is the flag that decides
    // between the long and the short text.
    unrated.challengeFlags = ChallengeItem::kTimed;
    EXPECT_EQ(pane->GetLongDescription(unrated), pane->GetShortText(unrated));
    // An own rating of 0 counts as none, and then even the lag text is left out.
    manager->GetLocalPlayer()->data.ratings.Set(2, 0);
    EXPECT_EQ(pane->GetLongDescription(rated).Len(), 0u);
}

// Grimbald's challenge moves from row 1 to row 2 when another is put in front. Keeping the row
// number would leave Orlanda selected, so the selection has to follow the challenge itself.
TEST_F(ChallengePaneTest, ARefillKeepsTheSelectionOnTheSameChallenge) {
    List({Challenge(kOrlanda, kOwnId, 0, "b"), Challenge(kGrimbald, kOwnId, 0, "c")});
    SelectChallenger(kGrimbald);
    List({Challenge(kOwnId, kServer, 0, "a"), Challenge(kOrlanda, kOwnId, 0, "b"),
          Challenge(kGrimbald, kOwnId, 0, "c")});
    ASSERT_NE(Control().GetSelectedChallenge(), nullptr);
    EXPECT_EQ(Control().GetSelectedChallenge()->challengerId, kGrimbald);
}

TEST_F(ChallengePaneTest, TheCheckBoxBroadcastsItsStateAndMirrorsTheLobbys) {
    EventCounter listener;
    ASSERT_NE(pane->GetCheckBox(), nullptr);
    // Setting the box in code stands for the user's change, and the handler is then called
    // directly as the click would do.
    pane->GetCheckBox()->SetCheck(true);
    pane->OnCheckBoxClicked();
    EXPECT_EQ(listener.lastCheck, 1u);
    // An event for the user's own id sets the box to the state it carries, here 0 for unchecked.
    LobbyEvent off(36, reinterpret_cast<void*>(std::uintptr_t{0}), kOwnId);
    manager->Broadcast(off);
    EXPECT_FALSE(pane->GetCheckBox()->GetCheck());
    pane->OnCheckBoxClicked();
    EXPECT_EQ(listener.lastCheck, 0u) << "unchecked";
    // This event would check the box, but it carries another player's id and has to be passed
    // over.
    LobbyEvent otherUser(36, reinterpret_cast<void*>(std::uintptr_t{1}), kOrlanda);
    manager->Broadcast(otherUser);
    EXPECT_FALSE(pane->GetCheckBox()->GetCheck()) << "another user's box";
    LobbyEvent on(36, reinterpret_cast<void*>(std::uintptr_t{1}), kOwnId);
    manager->Broadcast(on);
    EXPECT_TRUE(pane->GetCheckBox()->GetCheck());
}

// The right edge of the tool bar's last button, in the pane's coordinates.
int LastButtonRight(DirectChallengesWin& pane) {
    // The button's place is given in the tool bar's coordinates, so it goes through screen
    // coordinates to reach the pane's. The result is -1 when the bar has no button or does not
    // give its place.
    ToolBar* bar = pane.GetToolBar();
    plat::RECT rect{};
    const int count = bar->GetPCToolBarCtrl()->GetButtonCount();
    if (count <= 0 || !bar->GetPCToolBarCtrl()->GetItemRect(count - 1, &rect))
        return -1;
    Point corner(rect.right, 0);
    corner = pane.ScreenToOutputPixel(bar->OutputToScreenPixel(corner));
    return corner.X();
}

TEST_F(ChallengePaneTest, TheFormulaButtonShowsWholeInTheLobbysTab) {
    // The challenges tab of a fresh lobby: the button keeps its width when the formula's state
    // changes, and the tool row follows the bar.
    pane->SetPosSizePixel(Point(0, 0), Size(510, 160));
    // Lets the messages that follow the resize be handled before anything is measured.
    ardenix_testing::PumpUntil([] { return false; }, 20);
    const int before = LastButtonRight(*pane);
    // Rules out the helper's -1, which would otherwise make the comparison before and after the
    // event pass with nothing measured.
    ASSERT_GT(before, 0);
    LobbyEvent formula(DirectChallengesWin::kFormulaChanged, kOwnId);
    manager->Broadcast(formula);
    ardenix_testing::PumpUntil([] { return false; }, 20);
    EXPECT_EQ(LastButtonRight(*pane), before);
    // The bar's position and width give its right edge in the pane, so the last button may not
    // reach beyond the bar.
    EXPECT_LE(LastButtonRight(*pane), pane->GetToolBar()->GetOutputSizePixel().Width() +
                                          pane->GetToolBar()->GetPosPixel().X());
    std::filesystem::create_directories(ARDENIX_SCREENSHOTS);
    const std::string path = std::string(ARDENIX_SCREENSHOTS) + "/challengelist-lobbytab.png";
    ASSERT_TRUE(plat::SaveWindowImage(pane->GetHWND(), path));
}

// The x of a point of the tool bar, in the pane's coordinates.
int InPane(DirectChallengesWin& pane, int barX) {
    // Both windows have an origin of their own, so the way between them leads through the screen.
    ToolBar* bar = pane.GetToolBar();
    return pane.ScreenToOutputPixel(bar->OutputToScreenPixel(Point(barX, 0))).X();
}

TEST_F(ChallengePaneTest, InANarrowPaneTheCoveredButtonsGoBehindAChevronWhoseMenuRunsThem) {
    // At a width of 400 the buttons do not all fit, which is what brings up the chevron.
    pane->SetPosSizePixel(Point(0, 0), Size(400, 200));
    ardenix_testing::PumpUntil([] { return false; }, 20);
    RZToolBarCtrl& buttons = *pane->GetToolBar()->GetPCToolBarCtrl();
    plat::RECT chevron{};
    ASSERT_TRUE(buttons.GetChevronRect(&chevron));
    EXPECT_LE(InPane(*pane, chevron.right), 400) << "the chevron shows inside the pane";
    // Collects the commands of the hidden buttons in tool bar order, to be compared with the
    // chevron's menu below. A button that is not hidden has to end at or before the chevron's left
    // edge.
    std::vector<int> clipped;
    for (int index = 0; index < buttons.GetButtonCount(); ++index) {
        plat::TBBUTTON button;
        ASSERT_TRUE(buttons.GetButton(index, &button));
        plat::RECT place{};
        ASSERT_TRUE(buttons.GetItemRect(index, &place));
        if (buttons.IsButtonClipped(index))
            clipped.push_back(button.idCommand);
        else
            EXPECT_LE(place.right, chevron.left) << "button " << button.idCommand << " shows whole";
    }
    ASSERT_FALSE(clipped.empty());
    // The formula button is the last of the bar, so it is hidden as soon as any room is missing.
    EXPECT_EQ(clipped.back(), static_cast<int>(ChallengeListControl::kCmdFormula));

    std::filesystem::create_directories(ARDENIX_SCREENSHOTS);
    ASSERT_TRUE(plat::SaveWindowImage(pane->GetHWND(), std::string(ARDENIX_SCREENSHOTS) +
                                                           "/challengelist-narrow.png"));

    // The chevron's menu names the hidden buttons by their texts; the chosen one runs.
    std::vector<int> offered;
    std::vector<std::string> texts;
    // The tracker takes the place of the popup menu, so no user is needed. It notes the ids and
    // texts offered and returns the formula command as the user's choice.
    plat::SetMenuTracker([&](plat::HMENU menu, int, int) -> plat::UINT_PTR {
        for (int k = 0; k < plat::GetMenuItemCount(menu); ++k) {
            offered.push_back(plat::GetMenuItemID(menu, k));
            char text[80] = {};
            plat::GetMenuString(menu, static_cast<plat::UINT>(k), text, sizeof text,
                                plat::MF_BYPOSITION);
            texts.emplace_back(text);
        }
        return static_cast<plat::UINT_PTR>(ChallengeListControl::kCmdFormula);
    });
    // The chevron's rectangle is in the tool bar's coordinates, as the mouse messages to the bar
    // expect, so its centre needs no conversion.
    const plat::LPARAM at = plat::MakePointParam((chevron.left + chevron.right) / 2,
                                                 (chevron.top + chevron.bottom) / 2);
    plat::SendMessage(buttons.GetSafeHwnd(), plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, at);
    plat::SendMessage(buttons.GetSafeHwnd(), plat::WM_LBUTTONUP, 0, at);
    // The messages are sent, not posted, so they have been handled by now. The tracker refers to
    // local variables and must not stay installed after the test.
    plat::SetMenuTracker(nullptr);
    // The menu has to offer exactly the hidden buttons, in the same order as in the bar.
    EXPECT_EQ(offered, clipped);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back(), GetPlainMessageText(2074).GetStr());
    // The recorded action shows that the choice from the menu ran the command as the button would.
    EXPECT_NE(std::find(trail.begin(), trail.end(),
                        "Challenges_" + std::to_string(ChallengeListControl::kCmdFormula)),
              trail.end());

    // Wide again: every button shows, the chevron goes.
    pane->SetPosSizePixel(Point(0, 0), Size(760, 200));
    // The bar is laid out anew while the messages of the resize are handled, so the check for the
    // missing chevron waits for them.
    ardenix_testing::PumpUntil([] { return false; }, 20);
    EXPECT_FALSE(buttons.GetChevronRect(&chevron));
    for (int index = 0; index < buttons.GetButtonCount(); ++index)
        EXPECT_FALSE(buttons.IsButtonClipped(index));
}

// Shows a challenge to the user, another's seek and the own seek together. Only the row count and
// the saving are checked; the picture's look is compared with nothing.
TEST_F(ChallengePaneTest, Screenshot) {
    manager->GetLocalPlayer()->data.ratings.Set(2, 1800);
    List({Challenge(kOrlanda, kOwnId, 0, "Orlanda"), Challenge(kGrimbald, kServer, 0, "Grimbald"),
          Challenge(kOwnId, kServer, 0, "Seek")});
    Control().Select(0, true);
    // Gives the window time to paint the rows and the selection before its picture is taken.
    ardenix_testing::PumpUntil([] { return false; }, 50);
    EXPECT_EQ(pane->GetItems().GetItemCount(), 3);
    std::filesystem::create_directories(ARDENIX_SCREENSHOTS);
    const std::string path = std::string(ARDENIX_SCREENSHOTS) + "/challengelist.png";
    ASSERT_TRUE(plat::SaveWindowImage(pane->GetHWND(), path));
}

} // namespace
