// The game session base on a host with a clock the test steps: the delay queue, the order of
// what the session sends, incoming game actions on a session kernel, the session actions of
// the focus, and the observer list.
#include "app/chess/gamecursor.h"
#include "app/chess/rzgame.h"
#include "app/chess/tests/chesstesthelpers.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/game/clock/clockticksource.h"
#include "app/game/gamekernel/mediaplayback.h"
#include "app/game/kernel/gamekernelwinlink.h"
#include "app/online/models/gamesession.h"
#include "app/online/models/sessiongamekernel.h"
#include "app/online/models/sessionhost.h"
#include "app/online/models/sessionobserverlistener.h"
#include "app/online/models/sessionpubpointdata.h"
#include "common/testing/testfolders.h"
#include "platform/system/uiservice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr std::int32_t kOwnId = 41;
constexpr std::int32_t kSessionId = 3101;

// A lobby of the test: what the session sends, the clock and the delay timer, the answers to
// its questions and the players of the room.
class TestHost : public SessionHost {
public:
    // Both lists grow by one at each call, so flags[i] belongs to sent[i] as long as a test does
    // not clear just one of them.
    int Send(const SocketsMessage& message, std::int32_t sendFlag) override {
        sent.push_back(message);
        flags.push_back(sendFlag);
        return 1;
    }
    std::int32_t GetOwnId() const override { return kOwnId; }
    SString GetOwnName() const override { return "Ludo"; }
    std::uint32_t GetOwnStatus() const override { return status; }
    bool IsSysop() const override { return sysop; }
    bool IsGuest() const override { return false; }
    bool IsVariantAllowed(int variant) const override { return variant == 0; }
    SString GetUserName(std::int32_t userId) const override {
        return SString("user") + SString(static_cast<int>(userId));
    }
    // Null for a user who was not added with AddPlayer. The pointer is borrowed: the map keeps the
    // entry.
    const PlayerItem* FindPlayer(std::int32_t userId) const override {
        auto found = players.find(userId);
        return found == players.end() ? nullptr : found->second.get();
    }
    void RemoveSession(GameSession&) override { ++removed; }
    void Reconnect() override { ++reconnects; }
    bool AskYesNo(const SString& question) override {
        questions.push_back(question.GetStr());
        return answerYes;
    }
    void ShowInfo(const SString& text) override { infos.push_back(text.GetStr()); }
    void Broadcast(std::int32_t) override {}
    std::uint32_t Now() const override { return now; }
    // One pointer is the whole timer: set while it runs, null when it is stopped. Tests read it to
    // see whether the queue still waits for ticks.
    void SetDelayTimer(ActionDelayQueue& queue, bool running) override {
        timerQueue = running ? &queue : nullptr;
    }

    // Walks the clock in steps of the timer's period, ticking the queue while its timer runs.
    void Advance(std::uint32_t milliseconds) {
        // Whole periods are walked, so a span that is no multiple of the period is rounded up.
        for (std::uint32_t walked = 0; walked < milliseconds;
             walked += ActionDelayQueue::kTimerPeriod) {
            // The clock moves before the tick, so the queue compares its delays with the new time.
            now += ActionDelayQueue::kTimerPeriod;
            // Checked anew at every step, because OnTimer may empty the queue and have the timer
            // stopped through SetDelayTimer, which clears the pointer.
            if (timerQueue)
                timerQueue->OnTimer();
        }
    }
    void AddPlayer(std::int32_t userId) {
        // Adding an id a second time replaces its entry and ends the pointers FindPlayer gave out
        // for the old one.
        players[userId] = std::make_unique<PlayerItem>(userId, GetUserName(userId));
    }
    // The sub-type of each message sent, with the request code of the session requests.
    std::vector<std::string> Kinds() const {
        std::vector<std::string> kinds;
        // Each message is taken by value, since the readers below need one they may change and the
        // recorded ones have to stay untouched. A queued move gives "200", a session request with
        // code 502 gives "400:502" and a session action of type 9 gives "220:9".
        for (SocketsMessage message : sent) {
            std::string kind = std::to_string(message.subType);
            if (message.subType == GameSession::kSessionRequestSubType) {
                RZGameStatusChange request;
                request.FromMessage(message);
                kind += ":" + std::to_string(request.code);
            }
            if (message.subType == SessionAction::kSubType) {
                SessionAction action;
                action.Read(message);
                kind += ":" + std::to_string(static_cast<int>(action.actionType));
            }
            kinds.push_back(kind);
        }
        return kinds;
    }

    std::vector<SocketsMessage> sent;
    std::vector<std::int32_t> flags;
    // In these tests only Advance moves the clock, so a delay never runs out by itself and the
    // outcome does not depend on the machine's speed.
    std::uint32_t now = 50000;
    ActionDelayQueue* timerQueue = nullptr;
    std::uint32_t status = 0;
    bool sysop = false;
    bool answerYes = true;
    int removed = 0;
    int reconnects = 0;
    std::vector<std::string> questions;
    std::vector<std::string> infos;
    // Owns the entries behind the pointers of FindPlayer.
    std::map<std::int32_t, std::unique_ptr<PlayerItem>> players;
};

// What an observer list heard of its session: emptied, added or left, about which observer.
class ObserverLog : public SessionObserverListener {
public:
    enum class What { kCleared, kAdded, kLeft, kGone };
    // One event as plain values, comparable as a whole, so a test can check the full sequence and
    // not just a count. Events that concern no single observer carry user id 0.
    struct Heard {
        What what;
        std::int32_t userId;
        // Whether the observer's entry is marked as gone.
        bool left;
        bool operator==(const Heard& other) const = default;
    };
    void OnObserversCleared() override { heard.push_back({What::kCleared, 0, false}); }
    void OnObserverAdded(const PlayerItem& player) override { Note(What::kAdded, player); }
    void OnObserverLeft(const PlayerItem& player) override { Note(What::kLeft, player); }
    void OnSessionGone() override { heard.push_back({What::kGone, 0, false}); }
    std::vector<Heard> heard;

private:
    void Note(What what, const PlayerItem& player) {
        // Id and mark are copied at the moment of the call. The player's state may change or the
        // entry may be purged later without altering what was heard.
        heard.push_back({what, player.userId, (player.state & PlayerItem::kLeft) != 0});
    }
};

// A window that keeps its display flags and its focus dialog's state.
class TestWinLink : public GameSessionWinLink {
public:
    // The kernel is borrowed and stays null until the kernel fixture sets it; with null the
    // session works as one that has no board.
    explicit TestWinLink(SessionGameKernel* kernel = nullptr) : kernel(kernel) {}
    void SetDisplayFlags(std::uint32_t value) override { flags = value; }
    std::uint32_t GetDisplayFlags() const override { return flags; }
    SessionGameKernel* GetKernel() const override { return kernel; }
    bool IsFocusDialogOpen() const override { return dialogOpen; }
    // A real toggle: called while the dialog is open, it closes it. A session that wants it open
    // therefore has to ask IsFocusDialogOpen first, and toggles shows how often it went through
    // here.
    void ToggleFocusDialog() override {
        dialogOpen = !dialogOpen;
        ++toggles;
    }
    void OnFocusGranted() override { ++granted; }
    void OnFocusLost() override { ++lost; }
    void ShowFocusNotice(const SString& name) override { notices.push_back(name.GetStr()); }

    SessionGameKernel* kernel;
    std::uint32_t flags = 0;
    bool dialogOpen = false;
    int toggles = 0;
    int granted = 0;
    int lost = 0;
    std::vector<std::string> notices;
};

// Sets just the id and the flags; a test that needs player names fills them in afterwards.
RZStartGameData StartData(std::uint32_t flags = 0) {
    RZStartGameData start;
    start.sessionId = kSessionId;
    start.flags = flags;
    return start;
}

// Builds the incoming message through the action's own writer, so the session has to parse it as
// it would one from the server. The second value is not offered as a parameter; a test that needs
// it fills a SessionAction itself.
SocketsMessage ActionMessage(SessionActionType type, std::int32_t first, std::int32_t third,
                             std::int32_t fifth = 0) {
    SessionAction action;
    action.actionType = type;
    action.value1 = first;
    action.value3 = third;
    action.value5 = fifth;
    SocketsMessage message;
    action.ToMessage(message);
    // The session id travels in the message and not in the action, so it is added by hand.
    message.aux2 = kSessionId;
    return message;
}

// Shared ground of the session tests. The host, the message manager and the UI service are members
// of the fixture, so they outlive the sessions that the tests hold as locals and that call into
// them until they are destroyed.
class SessionBaseTest : public testing::Test {
protected:
    void SetUp() override {
        // The resource folder, the message manager and the UI service are process-wide settings,
        // so each one made here is taken back in TearDown; otherwise it would leak into the next
        // test.
        setenv("ARDENIX_RESOURCES", ardenix_testing::SourcePath("resources"), 1);
        SetProgramMessageManager(&messages);
        previousUi = plat::SetUiService(&ui);
    }
    void TearDown() override {
        // The global pointers are put back while the fixture still exists, because ui and messages
        // are destroyed with it and would leave them dangling.
        plat::SetUiService(previousUi);
        SetProgramMessageManager(nullptr);
        unsetenv("ARDENIX_RESOURCES");
    }
    // A session whose window is the test's link; a chairman starts with the focus.
    std::unique_ptr<GameSession> MakeSession(bool chairman, std::uint32_t startFlags = 0) {
        const RZStartGameData start = StartData(startFlags);
        auto session = std::make_unique<GameSession>(&host, &start, chairman);
        auto owned = std::make_unique<TestWinLink>();
        // The session gets the window and link is only a borrowed view of it. It points to the
        // window made last: after a second MakeSession the checks on link are about the newer
        // session, and link must not be used once that session is gone.
        link = owned.get();
        session->SetWinLink(std::move(owned));
        return session;
    }
    void SendMove(GameSession& session, const char* from, const char* to) {
        // The move is handed straight to the session, with no kernel that plays it on a board, so
        // these tests see the sending path alone.
        session.SendKernelAction(
            GameAction::MakeMove(Move(chesstest::Square(from), chesstest::Square(to), 0),
                                 GameCursor::kModeOverwrite),
            Move(), true);
    }

    ProgramMessageManager messages{0};
    plat::RecordingUiService ui;
    plat::UiService* previousUi = nullptr;
    TestHost host;
    // Valid only after MakeSession and only while the session made last keeps its window.
    TestWinLink* link = nullptr;
};

// ---- the delay queue ----

struct DelayCase {
    // Becomes part of the test's name, so it has to be unique and made of letters, digits or
    // underscores.
    std::string label;
    // In seconds, while the two limits below count milliseconds.
    std::int32_t delay;
    // Milliseconds after queuing at which the action has not left yet, and has.
    std::uint32_t heldUntil;
    std::uint32_t sentBy;
};

class DelayQueueTest : public SessionBaseTest, public testing::WithParamInterface<DelayCase> {};

// With OneSecond the message is still held after 1000 ms and gone after 2000 ms: reaching the
// delay is not enough, it has to be passed, and the next tick then sends it.
TEST_P(DelayQueueTest, AnActionLeavesAtTheFirstTickPastItsDelay) {
    auto session = MakeSession(true);
    session->SetSendDelay(GetParam().delay);
    SendMove(*session, "e2", "e4");
    // Zero never touches the queue, so there is no timer to start and no time to walk.
    if (GetParam().delay == 0) {
        EXPECT_EQ(host.sent.size(), 1u) << "no delay sends at once";
        EXPECT_EQ(host.timerQueue, nullptr);
        return;
    }
    host.Advance(GetParam().heldUntil);
    EXPECT_TRUE(host.sent.empty()) << "held for " << GetParam().heldUntil << " ms";
    // The clock goes on from where the first walk ended, so only the difference is added: 4000 -
    // 3000 = 1000 ms for ThreeSeconds.
    host.Advance(GetParam().sentBy - GetParam().heldUntil);
    // An assertion, because the lines after it read the first element.
    ASSERT_EQ(host.sent.size(), 1u) << "sent by " << GetParam().sentBy << " ms";
    EXPECT_EQ(host.sent[0].subType, SessionGameActionData::kSubType);
    EXPECT_EQ(host.sent[0].aux2, kSessionId);
    EXPECT_EQ(host.sent[0].userId, kOwnId);
    EXPECT_EQ(host.flags[0], kSessionId) << "the lobby tells the session the write result";
    EXPECT_EQ(host.timerQueue, nullptr) << "an empty queue stops its timer";
}

INSTANTIATE_TEST_SUITE_P(Delays, DelayQueueTest,
                         testing::Values(DelayCase{"None", 0, 0, 0},
                                         DelayCase{"OneSecond", 1, 1000, 2000},
                                         DelayCase{"ThreeSeconds", 3, 3000, 4000}),
                         [](const testing::TestParamInfo<DelayCase>& info) {
                             // Replaces the running number at the end of each test name with the
                             // label of the case.
                             return info.param.label;
                         });

TEST_F(SessionBaseTest, NothingSentWithAValueOvertakesTheQueuedActions) {
    auto session = MakeSession(true);
    session->SetSendDelay(5);
    SendMove(*session, "e2", "e4");
    SendMove(*session, "e7", "e5");
    // The offer does not go through the queue, so it must first push out the two moves waiting
    // there; otherwise the receivers would get the offer ahead of moves that were made before it.
    session->OfferFocus(77);
    // The clock was never advanced, so the moves can only have left because of the offer.
    EXPECT_EQ(host.Kinds(), (std::vector<std::string>{"200", "200", "220:9"}));
    EXPECT_EQ(host.sent[2].value, 1);
    SocketsMessage first = host.sent[0];
    SessionGameActionData record;
    ASSERT_TRUE(record.Read(first));
    // Records are numbered from 0 in the order in which they were made.
    EXPECT_EQ(record.index, 0);
    EXPECT_EQ(record.sessionId, kSessionId);
    ASSERT_NE(record.action, nullptr);
    EXPECT_EQ(record.action->GetKind(), GameAction::kMove);
    // Counts the game actions alone: the two moves are in, the offer is not.
    EXPECT_EQ(session->GetSentActions().size(), 2u);
}

TEST_F(SessionBaseTest, ADelayOfZeroFlushesTheQueueAndAnotherDelayLeavesIt) {
    auto session = MakeSession(true);
    session->SetSendDelay(4);
    SendMove(*session, "e2", "e4");
    // Going from 4 to 9 seconds only changes the setting; the waiting move is neither sent nor
    // dropped.
    session->SetSendDelay(9);
    EXPECT_TRUE(host.sent.empty());
    EXPECT_EQ(session->GetDelayQueue()->GetDelay(), 9);
    // Zero means sending at once, so nothing may stay behind in the queue: a later move would go
    // out directly and arrive before the older one.
    session->SetSendDelay(0);
    EXPECT_EQ(host.sent.size(), 1u);
    EXPECT_EQ(session->GetDelayQueue()->GetDelay(), 0);
    // With the delay off this move no longer waits, and the count goes from 1 to 2 without a tick.
    SendMove(*session, "e7", "e5");
    EXPECT_EQ(host.sent.size(), 2u);
}

TEST_F(SessionBaseTest, ClosingSendsTheQueueBeforeTheLeaveRequest) {
    auto session = MakeSession(true);
    session->SetSendDelay(10);
    SendMove(*session, "e2", "e4");
    // Closing does not wait for the ten seconds. The move has to go first, since after the leave
    // request the session no longer has a place to send it from.
    session->Close();
    EXPECT_EQ(host.Kinds(), (std::vector<std::string>{"200", "400:405"}));
    EXPECT_EQ(host.sent[1].value, 1);
    // The leave request goes out with 0 where the game actions carry the session id.
    EXPECT_EQ(host.flags[1], 0);
    EXPECT_EQ(host.removed, 1);
}

TEST_F(SessionBaseTest, TheSessionRequestsNameTheSessionAndTheOwnUser) {
    auto session = MakeSession(false);
    session->RequestObservers();
    session->RequestGame();
    EXPECT_TRUE(session->IsGameRequested());
    EXPECT_EQ(host.Kinds(), (std::vector<std::string>{"400:502", "400:503"}));
    // The request is read back from the second message, the one for the game, to see both ids in
    // it.
    RZGameStatusChange request;
    request.FromMessage(host.sent[1]);
    EXPECT_EQ(request.value, kSessionId);
    EXPECT_EQ(request.userId, kOwnId);
}

TEST_F(SessionBaseTest, AWriteErrorOtherThanWouldBlockAsksToConnectAgain) {
    auto session = MakeSession(false);
    session->ClaimFocus();
    // Sending takes the mark away, and it comes back when the host reports the result of the write
    // through OnSent.
    EXPECT_FALSE(session->IsSentOk());
    // A socket that would block is no error for the session: the mark is set again and the user is
    // not bothered.
    session->OnSent(GameSession::kWouldBlock);
    EXPECT_TRUE(session->IsSentOk());
    session->OnSent(0);
    EXPECT_TRUE(host.questions.empty());
    // Any code but 0 and kWouldBlock leads to the question. The host says yes by default, so a
    // reconnect follows, exactly one.
    session->OnSent(104);
    EXPECT_EQ(host.questions, (std::vector<std::string>{GetMessageText(3020).GetStr()}));
    EXPECT_EQ(host.reconnects, 1);
}

// ---- identity ----

TEST_F(SessionBaseTest, WithoutStartDataTheIdIsMinusOneAndTheFlagsAreClear) {
    GameSession session(&host, nullptr, false);
    EXPECT_EQ(session.GetId(), -1);
    EXPECT_FALSE(session.IsKickAllowed());
    EXPECT_FALSE(session.IsPrivate());
    EXPECT_FALSE(session.MayTalkToPlayers());
    // A finished game opens the talk only for a session that has start data; the next test shows
    // the same call giving the right there.
    session.MarkFinished();
    EXPECT_FALSE(session.MayTalkToPlayers());
    EXPECT_TRUE(MakeSession(false, GameSession::kKickAllowedFlag)->IsKickAllowed());
}

// Each reason is tried alone and the one before is cleared first, so that no check passes thanks
// to another.
TEST_F(SessionBaseTest, TalkingToThePlayersNeedsAnOperatorAFinishedGameOrStatusBit0x100) {
    auto session = MakeSession(false);
    EXPECT_FALSE(session->MayTalkToPlayers());
    host.status = GameSession::kTalkToPlayersStatus;
    EXPECT_TRUE(session->MayTalkToPlayers());
    host.status = 0;
    host.sysop = true;
    EXPECT_TRUE(session->MayTalkToPlayers());
    host.sysop = false;
    session->MarkFinished();
    EXPECT_TRUE(session->MayTalkToPlayers());
}

// ---- focus ----

TEST_F(SessionBaseTest, InvitationAndDismissalAreIgnoredByAChairman) {
    auto chairman = MakeSession(true);
    // The third value names the user who is meant, here the own one, so the chairman's role is the
    // only ground for ignoring it.
    SocketsMessage invite = ActionMessage(SessionActionType::kInvite, 9, kOwnId);
    chairman->HandleSessionAction(invite);
    EXPECT_EQ(link->toggles, 0);
    SocketsMessage dismiss = ActionMessage(SessionActionType::kDismiss, 9, kOwnId);
    chairman->HandleSessionAction(dismiss);
    EXPECT_TRUE(chairman->IsAnalysisOpen()) << "a chairman starts with the analysis open";

    // From here link is the observer's window; the chairman's can no longer be looked at through
    // it.
    auto observer = MakeSession(false);
    EXPECT_FALSE(observer->IsInAnalysis());
    // The same message objects are handled a second time, so handling must leave them readable.
    observer->HandleSessionAction(invite);
    EXPECT_TRUE(link->dialogOpen);
    EXPECT_TRUE(observer->IsInAnalysis());
    observer->HandleSessionAction(dismiss);
    EXPECT_FALSE(link->dialogOpen);
    EXPECT_FALSE(observer->IsAnalysisOpen());
}

TEST_F(SessionBaseTest, LosingTheFocusKeepsEveryBitOutsideTheFocusWord) {
    auto session = MakeSession(false);
    // Bits in the high half and one in the low half, so that a focus change which writes the whole
    // word or the wrong half is noticed.
    const std::uint32_t before = 0xF0320000u | 0x00000400u;
    link->flags = before;
    SocketsMessage granted = ActionMessage(SessionActionType::kFocusGranted, 0, 0);
    session->HandleSessionAction(granted);
    EXPECT_TRUE(session->HasFocus());
    // The grant puts its own flags in place of the whole word. The bits in before are gone from
    // the window, so the session has to remember them for the release.
    EXPECT_EQ(link->flags, GameSession::kFocusFlags);
    EXPECT_EQ(link->granted, 1);
    session->ReleaseFocus();
    EXPECT_FALSE(session->HasFocus());
    // The remembered word comes back with its focus bits cleared and the watch flags set in their
    // place.
    EXPECT_EQ(link->flags, (before & ~GameSession::kFocusFlags) | GameSession::kWatchFlags);
    EXPECT_EQ(link->flags & ~GameSession::kFocusFlags, before & ~GameSession::kFocusFlags);
    EXPECT_EQ(link->lost, 1);
    // Only the release is sent. Without a kernel there is no position to report at the grant,
    // unlike in the kernel tests below.
    EXPECT_EQ(host.Kinds(), (std::vector<std::string>{"220:4"}));
}

struct OfferCase {
    std::string label;
    bool yes;
    // The number of the session action sent back: 11 accepts, 10 declines.
    int answer;
};

class FocusOfferTest : public SessionBaseTest, public testing::WithParamInterface<OfferCase> {};

TEST_P(FocusOfferTest, TheAnswerCarriesTheOffersThirdValue) {
    auto session = MakeSession(false);
    // Decides what AskYesNo returns, which has to be set before the offer is handled because the
    // question is asked during the call.
    host.answerYes = GetParam().yes;
    SocketsMessage offer = ActionMessage(SessionActionType::kFocusOffer, 12, 4455, 1);
    session->HandleSessionAction(offer);
    EXPECT_EQ(host.questions, (std::vector<std::string>{GetMessageText(2152).GetStr()}));
    ASSERT_EQ(host.sent.size(), 1u);
    SocketsMessage answer = host.sent[0];
    SessionAction read;
    ASSERT_TRUE(read.Read(answer));
    EXPECT_EQ(static_cast<int>(read.actionType), GetParam().answer);
    EXPECT_EQ(read.value1, kOwnId);
    // The 4455 of the offer comes back unchanged, both inside the action and as the value of the
    // message, while the first value now names the user who answers.
    EXPECT_EQ(read.value3, 4455);
    EXPECT_EQ(answer.value, 4455);
    // Accepting makes the own session the chairman and gives it the focus flags; declining leaves
    // the window's flags at the 0 they started with.
    EXPECT_EQ(session->IsChairman(), GetParam().yes);
    EXPECT_EQ(link->flags, GetParam().yes ? GameSession::kFocusFlags : 0u);
}

INSTANTIATE_TEST_SUITE_P(Answers, FocusOfferTest,
                         testing::Values(OfferCase{"Yes", true, 11}, OfferCase{"No", false, 10}),
                         [](const testing::TestParamInfo<OfferCase>& info) {
                             return info.param.label;
                         });

TEST_F(SessionBaseTest, AnAcceptedOfferHandsTheChairOver) {
    auto session = MakeSession(true);
    // Opened by hand, so that its closing can be seen at all.
    link->dialogOpen = true;
    SocketsMessage accepted = ActionMessage(SessionActionType::kOfferAccepted, 12, 4455);
    session->HandleSessionAction(accepted);
    EXPECT_FALSE(session->IsChairman());
    EXPECT_FALSE(link->dialogOpen);
    // The text is put together from the name the host gives for the first value, a catalogue text
    // and a full stop.
    EXPECT_EQ(host.infos, (std::vector<std::string>{
                              "user12 " + std::string(GetMessageText(2153).GetStr()) + "."}));
    // The former chairman gives the focus up with the same action that ReleaseFocus sends.
    EXPECT_EQ(host.Kinds(), (std::vector<std::string>{"220:4"}));
}

TEST_F(SessionBaseTest, TheChairmansActionsGoOncePerObserver) {
    auto session = MakeSession(true, GameSession::kKickAllowedFlag);
    // Two ids give two messages of type 0, not one that carries a list.
    session->InviteObservers({5, 6});
    EXPECT_TRUE(link->dialogOpen);
    session->DismissObservers({5});
    session->KickObservers({6});
    EXPECT_EQ(host.Kinds(), (std::vector<std::string>{"220:0", "220:0", "220:1", "220:14"}));
    // Index 3 follows the two invitations and the dismissal. The first value is the sender and the
    // third the one to be removed.
    SocketsMessage kick = host.sent[3];
    SessionAction read;
    read.Read(kick);
    EXPECT_EQ(read.value1, kOwnId);
    EXPECT_EQ(read.value3, 6);
}

// ---- observers ----

TEST_F(SessionBaseTest, AnObserverWhoLeftStaysShownAsGoneUntilTheNextArrival) {
    auto session = MakeSession(false);
    for (const std::int32_t userId : {5, 6, 7})
        host.AddPlayer(userId);
    ObserverLog log;
    session->AddObserverListener(log);
    // Registering the same list twice must not double its events; the exact sequence checked below
    // would show it.
    session->AddObserverListener(log);
    session->AddObserver(5);
    session->AddObserver(6);
    session->AddObserver(99);
    EXPECT_EQ(session->GetObservers().GetCount(), 2) << "a player the room lacks is not added";
    // Marking keeps the entry, so the count stays at 2. A user who is not in the list gives false
    // and no event.
    EXPECT_TRUE(session->MarkObserverLeft(6));
    EXPECT_FALSE(session->MarkObserverLeft(99));
    EXPECT_EQ(session->GetObservers().GetCount(), 2);
    using What = ObserverLog::What;
    EXPECT_EQ(log.heard,
              (std::vector<ObserverLog::Heard>{
                  {What::kAdded, 5, false}, {What::kAdded, 6, false}, {What::kLeft, 6, true}}))
        << "each arrival and the departure are announced about the observer's entry";

    PlayerItemList shown;
    session->FillObserverList(shown);
    // The list made for display leaves the marked observer out, although the session still holds
    // both entries.
    EXPECT_EQ(shown.CollectIds(), (std::vector<std::int32_t>{5}));
    // The arrival is what drops observer 6 for good, so the ids go from {5, 6} to {5, 7}.
    session->AddObserver(7);
    EXPECT_EQ(session->GetObservers().CollectIds(), (std::vector<std::int32_t>{5, 7}));
    EXPECT_TRUE(session->UpdateObserverStatus(7, 0x8));
    // Observer 6 is purged by now, so there is no entry to update.
    EXPECT_FALSE(session->UpdateObserverStatus(6, 0x8));

    session->ClearObservers();
    EXPECT_EQ(session->GetObservers().GetCount(), 0);
    EXPECT_EQ(log.heard.back(), (ObserverLog::Heard{What::kCleared, 0, false}));
    // Over all these steps the server is asked for the observer list exactly once, though the test
    // never calls RequestObservers itself.
    EXPECT_EQ(host.Kinds(), (std::vector<std::string>{"400:502"}));
    // Three events from before, the arrival of 7 and the emptying. The purge of 6 is not
    // announced, as its departure was told when it was marked.
    EXPECT_EQ(log.heard.size(), 5u) << "the arrival of 7 and the emptying, each told once";

    // A room's player the lobby hands over is told as arrived, with the room's entry.
    session->TakeListedPlayer(*host.players[6]);
    EXPECT_EQ(log.heard.back(), (ObserverLog::Heard{What::kAdded, 6, false}));
    EXPECT_EQ(session->GetObservers().GetCount(), 0) << "told, not kept";

    // One removal is enough although the list was registered twice. It also has to happen before
    // log ends, since the session would go on calling it.
    session->RemoveObserverListener(log);
    session->AddObserver(5);
    session->MarkObserverLeft(5);
    session->ClearObservers();
    EXPECT_EQ(log.heard.size(), 6u) << "a list removed hears nothing more";

    ObserverLog stays;
    session->AddObserverListener(stays);
    // Destroyed by hand, because stays was declared after the session and would otherwise end
    // first, leaving the session's farewell call with a dead listener.
    session.reset();
    EXPECT_EQ(stays.heard, (std::vector<ObserverLog::Heard>{{What::kGone, 0, false}}))
        << "a session destroyed tells the lists still listening that it is gone";
    EXPECT_EQ(log.heard.size(), 6u);
}

// ---- the title, the window's dialogs and the stream ----

TEST_F(SessionBaseTest, TheTitleIsTheOneGivenElseThePlayersNames) {
    // The title and its session are temporaries that live until the comparison is done, so the
    // character pointer is valid there and must not be kept.
    EXPECT_STREQ(GameSession(SString("Simul of Walda")).GetTitle().GetStr(), "Simul of Walda");
    RZStartGameData start = StartData();
    start.firstPlayerName = "Walda";
    start.secondPlayerName = "Bertil";
    EXPECT_STREQ(GameSession(start).GetTitle().GetStr(), "Walda - Bertil");
    // Without a title and without names just the separator between the two empty names remains.
    EXPECT_STREQ(GameSession(SString()).GetTitle().GetStr(), " - ") << "an empty title is none";
}

TEST_F(SessionBaseTest, AnInvitationOpensTheFocusDialogOnlyWhileItIsClosed) {
    auto session = MakeSession(true);
    session->InviteObservers({5});
    EXPECT_TRUE(link->dialogOpen);
    session->InviteObservers({6});
    EXPECT_TRUE(link->dialogOpen) << "a second invitation leaves it open";
    // The count tells more than the open state, which an even number of extra toggles would leave
    // the same.
    EXPECT_EQ(link->toggles, 1);
}

// An observer who left is purged at the next arrival wherever he stands in the list: first,
// in the middle or last.
TEST_F(SessionBaseTest, AnObserverWhoLeftIsPurgedFromEveryRowOfTheList) {
    struct Case {
        const char* name;
        // The observer to mark as gone; kept is the list after user 8 has arrived at its end.
        std::int32_t left;
        std::vector<std::int32_t> kept;
    };
    for (const Case& c :
         {Case{"First", 5, {6, 7, 8}}, Case{"Middle", 6, {5, 7, 8}}, Case{"Last", 7, {5, 6, 8}}}) {
        // A new session for each case, so the list starts empty; the host and its players are
        // shared by all cases.
        auto session = MakeSession(false);
        for (const std::int32_t userId : {5, 6, 7, 8})
            host.AddPlayer(userId);
        for (const std::int32_t userId : {5, 6, 7})
            session->AddObserver(userId);
        // For Middle the list {5, 6, 7} keeps all three ids here and becomes {5, 7, 8} with the
        // arrival of 8.
        ASSERT_TRUE(session->MarkObserverLeft(c.left)) << c.name;
        session->AddObserver(8);
        EXPECT_EQ(session->GetObservers().CollectIds(), c.kept) << c.name;
    }
}

// A window whose streaming pane the test shows and whose stream it plays.
class StreamWinLink : public TestWinLink {
public:
    // These calls are the stream side of the window, which TestWinLink leaves to its base class.
    bool IsStreamingPaneVisible() const override { return paneVisible; }
    void ShowStreamingPane() override {
        paneVisible = true;
        ++paneShown;
    }
    void OpenStream(const SessionPubPointData&) override { ++opened; }
    bool IsStreamPlaying() const override { return playing; }

    bool paneVisible = false;
    bool playing = false;
    int paneShown = 0;
    int opened = 0;
};

TEST_F(SessionBaseTest, AStreamOpensInTheStreamingPaneShownOnceAndPlaysAsTheWindowSays) {
    auto session = MakeSession(false);
    auto owned = std::make_unique<StreamWinLink>();
    // Taken before the pointer is moved away; the object stays where it is, so the reference holds
    // while the session keeps the window.
    StreamWinLink& window = *owned;
    // Replaces the window that MakeSession made, so this test looks at window and leaves link
    // alone.
    session->SetWinLink(std::move(owned));
    EXPECT_FALSE(session->IsStreamPlaying());
    SocketsMessage announced;
    const SessionPubPointData point(announced);
    session->OpenStream(point);
    EXPECT_TRUE(window.paneVisible);
    // The pane is visible by now, so the session must ask before showing it. Opening the stream
    // itself is not held back and happens both times.
    session->OpenStream(point);
    EXPECT_EQ(window.paneShown, 1) << "a pane shown is not shown again";
    EXPECT_EQ(window.opened, 2);
    window.playing = true;
    EXPECT_TRUE(session->IsStreamPlaying());
    // A session that never got a window has to answer the question itself instead of asking
    // through a null link.
    GameSession bare(&host, nullptr, false);
    EXPECT_FALSE(bare.IsStreamPlaying()) << "no window, no stream";
}

// ---- incoming game actions on a session kernel ----

class SessionKernelTest : public SessionBaseTest {
protected:
    void SetUp() override {
        SessionBaseTest::SetUp();
        // The session comes first because the kernel takes a pointer to it.
        session = MakeSession(false);
        kernel = std::make_unique<SessionGameKernel>(new RZGame, true, &kernelLink, ticks,
                                                     session.get());
        // Closes the circle: the session finds its kernel through the window, and the kernel sends
        // through the session.
        link->kernel = kernel.get();
    }
    void TearDown() override {
        // The session goes first, while the kernel its window points to still exists. Both end
        // before the base class takes the message manager and the UI service away.
        session.reset();
        kernel.reset();
        SessionBaseTest::TearDown();
    }
    // An incoming record of the action on the reference move.
    SessionGameActionData Incoming(const GameAction& action, const Move& reference = Move()) {
        // The reference move is the one after which the action is to be applied; left out, it is
        // the empty move, which fits the start of the game. The action is copied, so the record
        // owns its own.
        SessionGameActionData record;
        record.sessionId = kSessionId;
        record.referenceMove =
            CompactMove(reference.from, reference.to, reference.special, reference.promotion);
        record.action = std::make_unique<GameAction>(action);
        return record;
    }
    static GameAction MoveAction(const char* from, const char* to) {
        return GameAction::MakeMove(Move(chesstest::Square(from), chesstest::Square(to), 0),
                                    GameCursor::kModeOverwrite);
    }

    FeedBackManager feedback;
    GameKernelWinLink kernelLink;
    ManualClockTickSource ticks;
    std::unique_ptr<GameSession> session;
    std::unique_ptr<SessionGameKernel> kernel;
};

TEST_F(SessionKernelTest, IncomingMovesArePlayedWhereThePreviousActionLeftTheGame) {
    // Goes in through the message entry, while the later ones call ApplyGameAction directly; both
    // lead to a played move.
    EXPECT_TRUE(session->HandleGameMessage(Incoming(MoveAction("e2", "e4"))));
    EXPECT_EQ(kernel->GetCurrentPly(), 1);
    const Move e4(chesstest::Square("e2"), chesstest::Square("e4"), 0);
    EXPECT_TRUE(session->ApplyGameAction(Incoming(MoveAction("e7", "e5"), e4)));
    EXPECT_EQ(kernel->GetCurrentPly(), 2);
    // The session notes where the action left the cursor, which is the place the next one starts
    // from.
    EXPECT_EQ(session->GetTreeIndex(), kernel->GetCursor().GetTreeIndex());
    EXPECT_TRUE(host.sent.empty()) << "an incoming action is not sent back";

    // Acts as a user who browses back between two incoming moves. Played from here the knight move
    // would give ply 1; ply 3 shows that it was put after e5.
    kernel->GetCursor().GotoStart();
    const Move e5(chesstest::Square("e7"), chesstest::Square("e5"), 0);
    EXPECT_TRUE(session->ApplyGameAction(Incoming(MoveAction("g1", "f3"), e5)))
        << "the cursor first returns to where the last action left it";
    EXPECT_EQ(kernel->GetCurrentPly(), 3);
    EXPECT_EQ(session->GetFailedCount(), 0);
}

TEST_F(SessionKernelTest, AnActionOnAnotherPositionCountsAsFailedAndKeepsTheIndex) {
    ASSERT_TRUE(session->ApplyGameAction(Incoming(MoveAction("e2", "e4"))));
    const std::int32_t index = session->GetTreeIndex();
    // This move was never played: the game stands after e4, so the reply d5 belongs to another
    // position and must not be put on the board.
    const Move d4(chesstest::Square("d2"), chesstest::Square("d4"), 0);
    EXPECT_FALSE(session->ApplyGameAction(Incoming(MoveAction("d7", "d5"), d4)));
    EXPECT_EQ(session->GetFailedCount(), 1);
    EXPECT_EQ(kernel->GetCurrentPly(), 1);
    // The index stays on the last action that worked, so a later fitting one can still be applied.
    EXPECT_EQ(session->GetTreeIndex(), index);
}

TEST_F(SessionKernelTest, WhileNotFollowingOrAtTheIndexAlreadyNothingIsAppliedOrCounted) {
    // False here means nothing to do, not a failure, which is why the failed count is still 0 at
    // the end.
    EXPECT_FALSE(session->ApplyGameAction(Incoming(GameAction::MakeGotoIndex(0))))
        << "the cursor already stands at index 0";
    // Taking control stops the following, and an incoming move is then dropped without touching
    // the board.
    session->TakeControl();
    EXPECT_FALSE(session->IsFollowing());
    EXPECT_EQ(link->flags, GameSession::kFocusFlags);
    EXPECT_FALSE(session->ApplyGameAction(Incoming(MoveAction("e2", "e4"))));
    EXPECT_EQ(kernel->GetCurrentPly(), 0);
    EXPECT_EQ(session->GetFailedCount(), 0);
    session->ResumeFollowing();
    EXPECT_TRUE(session->IsFollowing());
    // Moves dropped in the meantime are not kept, so the session asks the server for the whole
    // game to catch up.
    EXPECT_EQ(host.Kinds(), (std::vector<std::string>{"400:503"}));
}

TEST_F(SessionKernelTest, WithTheFocusTheUsersMovesGoToTheServerAndThePositionIsReported) {
    SocketsMessage granted = ActionMessage(SessionActionType::kFocusGranted, 0, 0);
    session->HandleSessionAction(granted);
    EXPECT_TRUE(kernel->HasSessionControl());
    // Unlike in the sessions without a kernel, the grant itself sends a game action, so the others
    // know where the new holder stands.
    ASSERT_EQ(host.Kinds(), (std::vector<std::string>{"200"})) << "the position report";
    // Played on the kernel as a user would do it; having control makes the kernel pass the move on
    // to the session.
    kernel->PlayMove(Move(chesstest::Square("d2"), chesstest::Square("d4"), 0),
                     GameCursor::kModeOverwrite);
    ASSERT_EQ(host.Kinds(), (std::vector<std::string>{"200", "200"}));
    SocketsMessage move = host.sent[1];
    SessionGameActionData record;
    ASSERT_TRUE(record.Read(move));
    // Number 0 went to the position report.
    EXPECT_EQ(record.index, 1);
    EXPECT_EQ(record.action->GetKind(), GameAction::kMove);
    EXPECT_EQ(session->GetTreeIndex(), kernel->GetCursor().GetTreeIndex());

    session->ReleaseFocus();
    EXPECT_FALSE(kernel->HasSessionControl());
    // Still played on the own board, but without the focus nothing goes out: the release stays the
    // last message.
    kernel->PlayMove(Move(chesstest::Square("d7"), chesstest::Square("d5"), 0),
                     GameCursor::kModeOverwrite);
    EXPECT_EQ(host.Kinds(), (std::vector<std::string>{"200", "200", "220:4"}));
}

// The recorder of the session's window as the kernel sees it: the types of the script commands
// it takes while recording.
class RecordingEncoder : public MediaEncoderLink {
public:
    bool IsRecording() const override { return recording; }
    // Notes the type and drops the command's text, so tests can check what kind of entries were
    // made and how many.
    void SendScriptCommand(const SString& type, const SString&) override {
        types.push_back(type.GetStr());
    }
    std::uint32_t GetStartTick() const override { return 0; }
    bool recording = true;
    std::vector<std::string> types;
};

TEST_F(SessionKernelTest, WhileTheWindowRecordsTheUsersActionsGoIntoItsScriptTrackSentOrNot) {
    RecordingEncoder encoder;
    // The kernel borrows the recorder.
    kernel->SetMediaEncoder(&encoder);
    SocketsMessage granted = ActionMessage(SessionActionType::kFocusGranted, 0, 0);
    session->HandleSessionAction(granted);
    ASSERT_EQ(host.Kinds(), (std::vector<std::string>{"200"})) << "the position report";
    kernel->PlayMove(Move(chesstest::Square("d2"), chesstest::Square("d4"), 0),
                     GameCursor::kModeOverwrite);
    // A whole game kept from the server still goes into the recording.
    EXPECT_TRUE(kernel->SendWholeGame(false));
    // Still two messages, the report and the move, so the recording is fed independently of the
    // sending.
    EXPECT_EQ(host.Kinds(), (std::vector<std::string>{"200", "200"}));
    EXPECT_EQ(encoder.types, (std::vector<std::string>{"GA", "GA", "GA"}))
        << "the position report, the move and the whole game";

    encoder.recording = false;
    // The session still has the focus here, so the recorder's own state is all that keeps this
    // move out of the track.
    kernel->PlayMove(Move(chesstest::Square("d7"), chesstest::Square("d5"), 0),
                     GameCursor::kModeOverwrite);
    EXPECT_EQ(encoder.types.size(), 3u) << "a recorder that does not record takes nothing";
    // The encoder ends with this test while the kernel lives until TearDown, so the pointer has to
    // be taken back here.
    kernel->SetMediaEncoder(nullptr);
}

TEST(SessionGameKernelRule, AWholeGameOfFortyThousandMovesGoesOnlyFromAnOperator) {
    // The limit itself is already too much: 39999 passes and 40000 does not, unless the second
    // argument is true.
    EXPECT_TRUE(SessionGameKernel::MayShareWholeGame(39999, false));
    EXPECT_FALSE(SessionGameKernel::MayShareWholeGame(40000, false));
    EXPECT_TRUE(SessionGameKernel::MayShareWholeGame(40000, true));
}

TEST_F(SessionKernelTest, TheWholeGameGoesAsOneSetGameAction) {
    // Played without the focus, so the move sends nothing and the one message checked below is the
    // whole game.
    kernel->PlayMove(Move(chesstest::Square("e2"), chesstest::Square("e4"), 0),
                     GameCursor::kModeOverwrite);
    EXPECT_EQ(kernel->GetGame().body.mainLine.CountNodes(0), 1) << "the count the rule takes";
    ASSERT_TRUE(kernel->SendWholeGame(true));
    ASSERT_EQ(host.Kinds(), (std::vector<std::string>{"200"}));
    SocketsMessage sent = host.sent[0];
    SessionGameActionData record;
    ASSERT_TRUE(record.Read(sent));
    EXPECT_EQ(record.action->GetKind(), GameAction::kSetGame);
    // The reference move is the last one played, which tells the receiver where in the sent game
    // the sender stands.
    EXPECT_EQ(record.referenceMove.from, chesstest::Square("e2"));
}

// The same host again keeps the queued actions waiting; another host takes the session over once
// the queue has left through the old one.
TEST_F(SessionBaseTest, AnotherHostTakesTheSessionOverOnceTheQueueHasLeft) {
    // Declared before the session, so it is destroyed after it; the session ends with this host as
    // its own.
    TestHost other;
    auto session = MakeSession(true);
    session->SetSendDelay(5);
    SendMove(*session, "e2", "e4");
    // Setting the host it already has must not flush: the delay is still running and the move
    // would leave too early.
    session->SetHost(&host);
    EXPECT_TRUE(host.sent.empty()) << "the same host";
    session->SetHost(&other);
    EXPECT_EQ(session->GetHost(), &other);
    // The move was made while the old host was in charge, so it goes out there without waiting for
    // the delay, and the new host starts with nothing sent.
    EXPECT_EQ(host.sent.size(), 1u) << "the queue leaves through the old host";
    EXPECT_TRUE(other.sent.empty());
}

// A focus notice names the user who holds the focus, or nobody.
TEST_F(SessionBaseTest, TheFocusNoticeNamesItsHolderOrNobody) {
    auto observer = MakeSession(false);
    // Id 0 stands for no holder and must not be looked up: the host would turn it into "user0".
    for (const std::int32_t holder : {9, 0}) {
        SocketsMessage notice = ActionMessage(SessionActionType::kFocusNotice, holder, 0);
        observer->HandleSessionAction(notice);
    }
    EXPECT_EQ(link->notices, (std::vector<std::string>{"user9", "Nobody holds the focus"}));
}

// With the automatic request on and the focus window open, a notice that nobody holds the focus,
// given by another user, asks for the focus again; any other notice asks for nothing.
TEST_F(SessionBaseTest, TheAutomaticRequestAsksOnlyWhenAnotherUserLeavesTheFocusFree) {
    struct Case {
        const char* what;
        std::int32_t holder;
        std::int32_t giver;
        bool automatic;
        bool open;
        bool asks;
    };
    // The first case meets all conditions, and each one after it changes a single condition, so a
    // failure points to the rule that broke.
    for (const Case& c : {Case{"freed by another user", 0, 9, true, true, true},
                          Case{"held by a user", 9, 9, true, true, false},
                          Case{"freed by the own user", 0, kOwnId, true, true, false},
                          Case{"without the automatic request", 0, 9, false, true, false},
                          Case{"with the focus window closed", 0, 9, true, false, false}}) {
        auto observer = MakeSession(false);
        observer->SetAutoRequest(c.automatic);
        // Set directly instead of toggled, so every case starts from a known state whatever the
        // session did while being made.
        link->dialogOpen = c.open;
        // The host is shared by the cases; without this the request of the first would be counted
        // in the others.
        host.sent.clear();
        SessionAction action;
        action.actionType = SessionActionType::kFocusNotice;
        action.value1 = c.holder;
        // The giver travels in the second value, which ActionMessage does not set, so the action
        // is built here.
        action.value2 = c.giver;
        SocketsMessage notice;
        action.ToMessage(notice);
        notice.aux2 = kSessionId;
        observer->HandleSessionAction(notice);
        EXPECT_EQ(host.sent.size(), c.asks ? 1u : 0u) << c.what;
    }
}

} // namespace
