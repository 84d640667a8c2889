// A tactics run's session over a host that records what it sends and a board that records what
// it is told: starting, tasks, answers, time-outs, giving up and the server's results.
#include "app/chess/rzgame.h"
#include "app/core/data/databuffer.h"
#include "app/online/models/playeritem.h"
#include "app/online/models/sessionlist.h"
#include "app/online/models/tacticgamesession.h"
#include "app/online/models/tests/recordingsessionhost.h"
#include "app/online/ratings/tacticsrating.h"
#include "app/online/tactics/tests/taskgames.h"
#include "app/online/tests/recordbytes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using onlinetest::ByteWriter;
using tacticstest::MoveOf;
using tacticstest::Square;
using tacticstest::TaskGame;

namespace {

constexpr std::int32_t kRunnerId = 4711;

class RecordingHost : public RecordingSessionHost {
public:
    RecordingHost() : RecordingSessionHost(kRunnerId, SString("Ludo")) {}

    // The subtypes in the order of sending let a test check the kind, number and order of the
    // messages in a single comparison.
    std::vector<std::uint16_t> SubTypes() const {
        std::vector<std::uint16_t> types;
        for (const SocketsMessage& message : sent)
            types.push_back(message.subType);
        return types;
    }
};

// The calls are kept as text in the order in which they come, so a test can compare a whole
// sequence. Hints go into a list of their own and do not disturb that sequence. The side to move
// is fixed to White, which suits the white task used in these tests.
class RecordingBoard : public TacticTaskBoard {
public:
    void StartTask() override { calls.push_back("StartTask"); }
    void BuildTaskGame(const RZGame&, std::int32_t number) override {
        calls.push_back("BuildTaskGame " + std::to_string(number));
    }
    void StartTaskClock() override { calls.push_back("StartTaskClock"); }
    void Stop() override { calls.push_back("Stop"); }
    bool IsBlackToMove() const override { return false; }
    void MarkHint(const CompactMove& move) override { hints.push_back(move); }

    std::vector<std::string> calls;
    std::vector<CompactMove> hints;
};

// The answer of an 803 message, read field by field: the session game action's five words and
// reference move, the action's kind and value, then the server-move record.
struct SentAnswer {
    // The fields start with values other than those the tests expect, such as -1 where an empty
    // answer has 0 and 0 where the evaluation is -1, so a field that was not read does not pass by
    // chance.
    std::int32_t kind = 0;
    std::int32_t sessionNumber = -1;
    int from = -1;
    int to = -1;
    int promotion = -1;
    std::int32_t clockTime = -1;
    std::int16_t moveIndex = -1;
    std::int16_t flags = -1;
    std::int32_t engineEval = 0;
};

SentAnswer ReadAnswer(SocketsMessage message) {
    DataBuffer& payload = message.GetReadStream();
    SentAnswer answer;
    // The sum is 51 bytes: five words and the reference move make 24, the kind and the value 8,
    // and the server-move record 19. Checking it first shows a field too many or too few before
    // the single reads become hard to interpret.
    EXPECT_EQ(payload.GetDataLength(), 5 * 4 + 4 + 2 * 4 + 4 + 3 + 4 + 2 + 2 + 4);
    // The reference move stands between the third and the fourth of the five words, so three words
    // are read before it and two after it.
    for (int word = 0; word < 3; ++word)
        EXPECT_EQ(payload.ReadInt(), 0) << "index, fourth and session id";
    EXPECT_EQ(payload.ReadInt(), 0) << "the reference move's four bytes";
    EXPECT_EQ(payload.ReadInt(), 0);
    EXPECT_EQ(payload.ReadInt(), 0);
    answer.kind = payload.ReadInt();
    EXPECT_EQ(payload.ReadInt(), 0) << "the action's value";
    // The server-move record begins here. The reads have to keep this order and these widths,
    // because each one starts where the last one ended.
    answer.sessionNumber = payload.ReadInt();
    answer.from = payload.ReadByte();
    answer.to = payload.ReadByte();
    answer.promotion = payload.ReadByte();
    answer.clockTime = payload.ReadInt();
    answer.moveIndex = payload.ReadShort();
    answer.flags = payload.ReadShort();
    answer.engineEval = payload.ReadInt();
    return answer;
}

class TacticRun : public ::testing::Test {
protected:
    // The session keeps the addresses of the host and the board. Both are declared before it, so
    // they exist when it is made and outlive it. The parameters give the run 300 seconds and each
    // task 60, while the clocks count hundredths of a second, 30000 and 6000.
    TacticRun() : session(&host, TacticParams{300, 60, 0}) { session.BindBoard(&board); }

    // The ready board makes the session ask for a task, so message 802 is always the first one
    // sent and a test finds the answer at index 1. The task has the main move d1-d8 and the
    // variation d1-d7.
    void StartWithTask() {
        session.OnBoardReady(true);
        session.LoadTask(TaskGame(tacticstest::kWhiteTask, {"d1", "d8"}, {{"d1", "d7"}}));
    }

    RecordingHost host;
    RecordingBoard board;
    TacticGameSession session;
};

} // namespace

TEST_F(TacticRun, TheShownBoardAsksOnceForTheFirstTask) {
    session.OnBoardReady(true);
    // The ready board has already started the task, so a second start is refused and adds neither
    // a message nor a call to the board.
    EXPECT_FALSE(session.StartTask());
    EXPECT_EQ(host.SubTypes(), std::vector<std::uint16_t>{802});
    EXPECT_EQ(host.sent[0].userId, kRunnerId);
    EXPECT_EQ(host.sent[0].value, 1);
    EXPECT_EQ(board.calls, std::vector<std::string>{"StartTask"});
}

TEST_F(TacticRun, ATaskReachesTheBoardWithItsNumberAndClock) {
    StartWithTask();
    EXPECT_EQ(board.calls,
              (std::vector<std::string>{"StartTask", "BuildTaskGame 1", "StartTaskClock"}));
    // Both the main move and the variation count as solutions, which is why either of them can
    // solve the task.
    EXPECT_EQ(session.GetSolutions().moves.size(), 2u);
    EXPECT_FALSE(session.IsAnswered());
}

TEST_F(TacticRun, TheAnswerGoesOutFieldByFieldAndASecondOneIsIgnored) {
    StartWithTask();
    // The move played is the variation, not the main move, and still solves the task. The
    // execution flag 0x80 given here goes out as 2.
    ASSERT_TRUE(session.SubmitMove(MoveOf("d1", "d7"), 0, 1234, 1234, 0x80));
    // This move would be a solution as well, but the task is already answered. No second 803 goes
    // out, and the solved count stays at 1.
    session.SubmitMove(MoveOf("d1", "d8"), 0, 1300, 1300, 0);
    ASSERT_EQ(host.SubTypes(), (std::vector<std::uint16_t>{802, 803}));
    const SentAnswer answer = ReadAnswer(host.sent[1]);
    EXPECT_EQ(answer.kind, 5);
    EXPECT_EQ(answer.from, Square("d1"));
    EXPECT_EQ(answer.to, Square("d7"));
    EXPECT_EQ(answer.clockTime, 1234);
    EXPECT_EQ(answer.moveIndex, 0);
    EXPECT_EQ(answer.flags, 2) << "the marked execution flag";
    EXPECT_EQ(answer.sessionNumber, 0);
    EXPECT_EQ(answer.engineEval, -1);
    EXPECT_EQ(session.GetResults().solved, 1);
    EXPECT_EQ(session.GetResults().failed, 0);
}

// The thinking time is in hundredths of a second, so a task of 60 seconds ends at 6000.
struct TimedAnswerCase {
    std::string name;
    int thinkingTime;
    bool solved;
};

class TacticTimedAnswer : public ::testing::TestWithParam<TimedAnswerCase> {};

TEST_P(TacticTimedAnswer, CountsOnlyWithinTheTaskTime) {
    // No board is bound here, so this also covers a session that loads a task and takes an answer
    // without one.
    RecordingHost host;
    TacticGameSession session(&host, TacticParams{300, 60, 0});
    session.OnBoardReady(true);
    session.LoadTask(TaskGame(tacticstest::kWhiteTask, {"d1", "d8"}));
    session.SubmitMove(MoveOf("d1", "d8"), 0, GetParam().thinkingTime, 0, 0);
    EXPECT_EQ(session.GetResults().solved, GetParam().solved ? 1 : 0);
    // The time booked is capped at the task's time: a move at 6001 fails, although it is the right
    // one, and uses 6000 of the run's budget, while a move at 150 uses just 150.
    EXPECT_EQ(session.GetResults().usedTime, std::min(GetParam().thinkingTime, 6000));
}

INSTANTIATE_TEST_SUITE_P(Times, TacticTimedAnswer,
                         ::testing::Values(TimedAnswerCase{"ExactlyTheTaskTime", 6000, true},
                                           TimedAnswerCase{"OneHundredthLate", 6001, false},
                                           TimedAnswerCase{"Quick", 150, true}),
                         [](const auto& info) { return info.param.name; });

TEST_F(TacticRun, ATimeOutAnswersEmptyOnceAndFailsWithTheWholeTaskTime) {
    StartWithTask();
    EXPECT_TRUE(session.OnTimeout());
    // A repeated time-out still returns true, because the run goes on, but it sends no second
    // answer and does not count the task as failed again.
    EXPECT_TRUE(session.OnTimeout());
    ASSERT_EQ(host.SubTypes(), (std::vector<std::uint16_t>{802, 803}));
    const SentAnswer answer = ReadAnswer(host.sent[1]);
    // An empty answer has 0 for both squares, so it has the form of a normal answer and differs
    // only in its content. Its clock shows the full task time.
    EXPECT_EQ(answer.from, 0);
    EXPECT_EQ(answer.to, 0);
    EXPECT_EQ(answer.clockTime, 6000);
    EXPECT_EQ(session.GetResults().failed, 1);
    EXPECT_EQ(session.GetResults().usedTime, 6000);
}

TEST_F(TacticRun, TheHintMarksTheFirstSolutionOnceAndNeverWithoutSolutions) {
    StartWithTask();
    // The hint has not come by 3600 and is there by 3700, of the task's 6000. The later tick at
    // 5000 adds none, because a task gets one hint.
    session.OnClockTick(3600);
    EXPECT_TRUE(board.hints.empty());
    session.OnClockTick(3700);
    session.OnClockTick(5000);
    ASSERT_EQ(board.hints.size(), 1u);
    // The hint shows the main move d1-d8. The variation d1-d7 would also solve the task but is not
    // marked.
    EXPECT_EQ(board.hints[0].from, Square("d1"));
    EXPECT_EQ(board.hints[0].to, Square("d8"));

    session.SubmitMove(MoveOf("d1", "d8"), 0, 100, 100, 0);
    // An empty game has no solutions. Loading it resets the mark of a shown hint, and although
    // 5900 is well past the time of the first hint, there is no move to show.
    session.LoadTask(RZGame());
    EXPECT_FALSE(session.IsHintShown());
    session.OnClockTick(5900);
    EXPECT_EQ(board.hints.size(), 1u);
}

TEST_F(TacticRun, TheLastTaskClockNeverExceedsTheRunsBudget) {
    StartWithTask();
    TacticTaskClock clock;
    session.SetupClock(clock);
    // With enough budget left the period is one hundredth longer than the task's 6000.
    EXPECT_EQ(clock.period.time, 6001);
    // Each time-out books a full 6000, so four of them use 24000 of the 30000 and the fifth task
    // is open after the loop.
    for (int task = 0; task < 4; ++task) {
        session.OnTimeout();
        session.LoadTask(TaskGame(tacticstest::kWhiteTask, {"d1", "d8"}));
    }
    session.SetupClock(clock);
    EXPECT_EQ(clock.budgetUsed, 24000);
    EXPECT_EQ(clock.budgetTotal, 30000);
    // What is left, 30000 less 24000, is 6000 and thus below the usual 6001, so the rest of the
    // budget sets the period.
    EXPECT_EQ(clock.period.time, 6000);
    session.SubmitMove(MoveOf("d1", "d8"), 0, 2000, 0, 0);
    session.SetupClock(clock);
    // The answer took 2000, which brings the used time to 26000 and leaves 4000.
    EXPECT_EQ(clock.period.time, 4000);
}

TEST_F(TacticRun, ResultsDuringAnOpenTaskFailItFirstAndOnlyTheServersCountIsKept) {
    StartWithTask();
    TacticResults server(TacticParams{300, 60, 0});
    // The server counts one failed task. The session counts one as well when the open task is
    // closed, so a sum of both would give two tried tasks in the rating below.
    server.AddFailed(6000);
    server.firstServerValue = 1502;
    TacticsRating rating;
    session.OnResults(server, &rating);

    // The answer has to go out before the report, because the open task belongs to the run that
    // the report closes.
    ASSERT_EQ(host.SubTypes(), (std::vector<std::uint16_t>{802, 803, 19}))
        << "the open task's answer, then the run's report";
    EXPECT_EQ(ReadAnswer(host.sent[1]).from, 0) << "the open task is answered empty";
    EXPECT_EQ(session.GetReportsSent(), 1);
    EXPECT_EQ(host.sent[2].value, 1) << "the report goes to the server";
    EXPECT_TRUE(session.IsFinished());
    EXPECT_EQ(rating.sampleCount, 1) << "the server's rating value of the run";
    EXPECT_EQ(rating.triedCount, 1);
    EXPECT_EQ(rating.solvedCount, 0);
    ASSERT_EQ(session.GetShownResults().size(), 1u);
    EXPECT_EQ(session.GetShownResults()[0].firstServerValue, 1502);

    // The run is finished by now, so the same results sent again cause no second report.
    session.OnResults(server, &rating);
    EXPECT_EQ(session.GetReportsSent(), 1) << "one report a run";
}

TEST_F(TacticRun, GivingUpSendsTheGiveUpAndNoAnswer) {
    StartWithTask();
    session.GiveUp();
    // Giving up sends 801 where a time-out would send the empty answer 803, and the report 19
    // still follows.
    EXPECT_EQ(host.SubTypes(), (std::vector<std::uint16_t>{802, 801, 19}));
    EXPECT_FALSE(session.IsTaskRunning());
    EXPECT_EQ(session.GetReportsSent(), 1);
    // No task is running any more, so a late time-out is turned down. After an answered task it
    // would still return true.
    EXPECT_FALSE(session.OnTimeout());
}

TEST(TacticRoute, TheGrantOpensARunOnlyWithAFrameAndAServerStartThenAsksForATask) {
    RecordingHost host;
    SessionList sessions;
    sessions.SetHost(&host);
    TacticsRating rating;

    UserDataMessage grant(800);
    TacticParams{200, 20, 0}.Write(grant.GetStream());
    // True means that the message was handled, not that a run was opened. Whether there is a run
    // has to be asked of the session list.
    ASSERT_TRUE(TacticGameSession::Route(sessions, grant, true, rating));
    EXPECT_EQ(TacticGameSession::FindIn(sessions), nullptr) << "no frame, no run";

    int framesOpened = 0;
    // The opener is one shared object, reached by reference, and stays installed until it is
    // replaced. This one refers to the local counter, so it has to be taken out before the test
    // ends.
    TacticGameSession::InstalledFrameOpener() = [&](TacticGameSession&) {
        ++framesOpened;
        return true;
    };
    ASSERT_TRUE(TacticGameSession::Route(sessions, grant, true, rating));
    TacticGameSession* run = TacticGameSession::FindIn(sessions);
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(framesOpened, 1);
    EXPECT_EQ(run->GetParams(), (TacticParams{200, 20, 0}));
    EXPECT_EQ(run->GetId(), -1);
    EXPECT_EQ(host.events, std::vector<std::int32_t>{3});

    // The start carries the default parameters, not those of the grant. It finds the run that is
    // already open, so no second frame is opened, and by then one request for a task has been
    // sent.
    UserDataMessage start(806);
    TacticParams().Write(start.GetStream());
    ASSERT_TRUE(TacticGameSession::Route(sessions, start, true, rating));
    EXPECT_EQ(framesOpened, 1);
    EXPECT_EQ(host.SubTypes(), std::vector<std::uint16_t>{802});

    // A single number is not a readable game. With a run open this is reported as false, while the
    // same bytes without a run are dropped and give true.
    UserDataMessage damaged(804);
    damaged.GetStream().WriteInt(3);
    EXPECT_FALSE(TacticGameSession::Route(sessions, damaged, true, rating));
    TacticGameSession::InstalledFrameOpener() = nullptr;
}

TEST(TacticRoute, TheRunRequestCarriesTheDefaultParameters) {
    SocketsMessage request = TacticGameSession::MakeRunRequest(kRunnerId);
    EXPECT_EQ(request.type, 1000);
    EXPECT_EQ(request.subType, 800);
    EXPECT_EQ(request.userId, kRunnerId);
    EXPECT_EQ(request.value, 1);
    // The three parameters go out as one block, so the expected bytes include the block's own
    // frame as well as 300, 60 and 0.
    ByteWriter params;
    params.I32(300).I32(60).I32(0);
    EXPECT_EQ(onlinetest::BytesOf(request.GetStream()), params.AsBlock());
}

TEST(TacticRoute, ARunIsMadeOnlyWhenItsFrameOpens) {
    RecordingHost host;
    // This expects that no opener is installed, which is why each test that installs one sets it
    // back to nullptr.
    EXPECT_EQ(TacticGameSession::Create(&host, TacticParams{200, 20, 0}), nullptr)
        << "no frame opener";
    TacticGameSession::InstalledFrameOpener() = [](TacticGameSession&) { return false; };
    EXPECT_EQ(TacticGameSession::Create(&host, TacticParams{200, 20, 0}), nullptr)
        << "the frame refused";
    TacticGameSession::InstalledFrameOpener() = [](TacticGameSession&) { return true; };
    const std::unique_ptr<TacticGameSession> run =
        TacticGameSession::Create(&host, TacticParams{200, 20, 0});
    // The opener is taken out before the next check, because a failing ASSERT leaves the test at
    // once and would skip a reset placed behind it.
    TacticGameSession::InstalledFrameOpener() = nullptr;
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->GetParams(), (TacticParams{200, 20, 0}));
}

// A task or a result for a run that is not open is dropped, never reported as a damaged game.
TEST(TacticRoute, ATaskOrAResultWithoutAnOpenRunIsDroppedAsSound) {
    RecordingHost host;
    SessionList sessions;
    sessions.SetHost(&host);
    TacticsRating rating;
    // Both messages carry a lone number, too little for a game or for results. True is still
    // returned, because without a run the content does not matter.
    for (const std::uint16_t subType : {std::uint16_t{804}, std::uint16_t{805}}) {
        UserDataMessage message(subType);
        message.GetStream().WriteInt(3);
        EXPECT_TRUE(TacticGameSession::Route(sessions, message, true, rating)) << subType;
    }
    EXPECT_EQ(TacticGameSession::FindIn(sessions), nullptr);
    EXPECT_TRUE(host.sent.empty());
}

// The run's game header names the user as White, "Me" when the host knows no name.
TEST(TacticRoute, TheHeaderNamesTheUserOrMe) {
    // The single letter shows that even the shortest name is used as it is. Only the empty one is
    // replaced.
    for (const char* name : {"Ludo", "L", ""}) {
        RecordingSessionHost host(kRunnerId, SString(name));
        TacticGameSession run(&host, TacticParams{});
        SString white;
        EXPECT_TRUE(run.FillHeader(white));
        EXPECT_EQ(std::string(white.GetStr()), *name != '\0' ? name : "Me") << name;
    }
}

// A sound task for the open run reaches its board and is no damaged game.
TEST(TacticRoute, ATaskForTheOpenRunReachesItsBoard) {
    RecordingHost host;
    SessionList sessions;
    sessions.SetHost(&host);
    TacticsRating rating;
    RecordingBoard board;
    // The list takes ownership and returns a pointer to the base type. The cast holds because the
    // object added here is a tactics session. Adding it directly needs no frame opener.
    auto* run = static_cast<TacticGameSession*>(
        sessions.Add(std::make_unique<TacticGameSession>(&host, TacticParams{300, 60, 0})));
    // The board has to be bound and ready before the task arrives, so that the loaded task has
    // somewhere to go.
    run->BindBoard(&board);
    run->OnBoardReady(true);
    UserDataMessage message(804);
    TaskGame(tacticstest::kWhiteTask, {"d1", "d8"}, {{"d1", "d7"}}).Write(message.GetStream());
    EXPECT_TRUE(TacticGameSession::Route(sessions, message, true, rating));
    // The clock's start is the last step of showing a task, so finding it at the end means that
    // the game was built before it.
    EXPECT_EQ(board.calls.back(), "StartTaskClock");
}

// A run is live from its making until it is gone.
TEST(TacticRoute, ARunIsLiveUntilItIsGone) {
    const TacticGameSession* gone = nullptr;
    {
        RecordingHost host;
        const TacticGameSession run(&host, TacticParams{});
        EXPECT_TRUE(TacticGameSession::IsLive(&run));
        // The address is kept beyond the run's life on purpose. IsLive has to decide by comparing
        // addresses, because reading through this pointer after the scope would be undefined.
        gone = &run;
    }
    EXPECT_FALSE(TacticGameSession::IsLive(gone));
    // A null pointer is simply not live, so a caller need not test for it first.
    EXPECT_FALSE(TacticGameSession::IsLive(nullptr));
}
