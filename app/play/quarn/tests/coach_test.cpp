// The evaluation feed and the coach on a hand-driven clock: the watcher's signal warns or opens
// the coach dialog by the engine's thinking time, the coach speaks once per arming, and a
// suspended feed records nothing. The coach's hints on real positions: which coach situation
// is spoken and what is marked on the board.
#include "app/chess/gamecursor.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/chess/tests/chesstesthelpers.h"
#include "app/engines/enginewrapper.h"
#include "app/game/clock/clockticksource.h"
#include "app/play/quarn/ccoachdia.h"
#include "app/play/quarn/chatter.h"
#include "app/play/quarn/chintdia.h"
#include "app/play/quarn/coach.h"
#include "app/play/quarn/evalfeed.h"
#include "app/play/quarn/evalhistorydisplay.h"
#include "app/play/quarn/evalwatcher.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using chesstest::Square;
using chesstest::SquareName;

// The move of a coordinate text such as "e2e4" or "e7e8q".
Move CoordinateMove(const std::string& text) {
    // The position of the letter in the text is the piece number: q is 2, n is 3, b is 4 and r is
    // 5. The blank in front keeps 0 free for a move without promotion.
    const int promotion =
        text.size() > 4 ? static_cast<int>(std::string(" kqnbrp").find(text[4])) : 0;
    // The first call passes the whole text, so it relies on Square reading just the two leading
    // characters. For "e2e4" the second call starts at "e4".
    return Move(Square(text), Square(text.substr(2)), promotion);
}

// The moves of a text of coordinate moves.
std::vector<Move> CoordinateMoves(const std::string& text) {
    std::vector<Move> moves;
    std::istringstream words(text);
    for (std::string word; words >> word;)
        moves.push_back(CoordinateMove(word));
    return moves;
}

// A history display that records what it is given.
class RecordingHistory : public EvalHistoryDisplay {
public:
    // The entry is kept even when accept is false, so a test can see what was offered as well as
    // what was taken.
    bool RecordEvaluation(int ply, const EvalScore& score) override {
        recorded.push_back({ply, score.value});
        return accept;
    }
    bool IsVisible() const override { return true; }
    void StartRedrawTimer() override { ++timerStarts; }
    void Clear() override { recorded.clear(); }
    void SetPerspective(bool) override {}
    void RebuildFromGame(GameCursor&, bool) override {}

    struct Entry {
        int ply;
        int value;
    };
    std::vector<Entry> recorded;
    bool accept = true;
    int timerStarts = 0;
};

// The kernel as the feed and the coach see it, on a hand-driven clock.
class FakeKernel : public EvalFeedHost, public CoachHost {
public:
    LocalEngineManager* GetEngineManager() const override { return nullptr; }
    // The null pointer stands for a kernel without an output pane, so whoever asks has to check
    // the result. The watcher is mutable because this const getter hands out a pointer that can
    // change it.
    EvalWatcher* GetEvalWatcher() const override { return withPane ? &watcher : nullptr; }
    EvalHistoryDisplay* GetEvalHistory() const override { return &history; }
    ChessEngine64::EngineWrapper* GetCoachEngine() const override { return nullptr; }
    bool IsFirstPaneLive() const override { return true; }
    // The coach warns only about losses above this value. The watch cases further down are built
    // around it.
    std::int32_t GetCoachThreshold() const override { return 80; }

    bool IsCoachBlocked() const override { return blocked; }
    bool IsFixedHandicapLevel() const override { return fixedHandicap; }
    bool IsSparringLevel() const override { return false; }
    bool IsTutorOn() const override { return tutor; }
    void SetTutor(bool on) override { tutor = on; }
    bool IsLongOperation() const override { return false; }
    bool EngineHasResult() const override { return true; }
    std::int32_t GetTurnElapsed() const override {
        // Time passes only when a test advances the ticks. The result is in hundredths of a
        // second, so 800 means eight seconds.
        return static_cast<std::int32_t>(ticks.NowHundredths() - turnStart);
    }
    // The operations write their names into one common list, which lets a test check their order
    // as well as their presence.
    void HoldClock() override { calls.push_back("hold"); }
    void ReleaseClockHold() override { calls.push_back("release"); }
    void RefreshBoard() override { calls.push_back("refresh"); }
    bool IsCoachSoundOn() const override { return sound; }
    void PlayCoachSound() override { calls.push_back("Coach.wav"); }
    int GetSideToMove() const override { return 1; }
    void SuspendEngineWindows() override { calls.push_back("suspend panes"); }
    void ResumeEngineWindows() override { calls.push_back("resume panes"); }
    void TakeBackUserMove() override { calls.push_back("take back"); }
    void PlayHeldReply() override { calls.push_back("held reply"); }

    const ChessPosition* GetHintPosition() const override { return position.get(); }
    Move GetHintLastMove() const override { return lastMove; }
    bool GetEngineMainLine(ChessEngine64::EngineWrapper&, EvaluatedVariation& line) override {
        line.moves = mainLine;
        // An empty list stands for an engine that has no main line yet.
        return !mainLine.empty();
    }
    std::vector<EvaluatedVariation> SearchHintLines(ChessEngine64::EngineWrapper&, int lines,
                                                    int seconds) override {
        // The requested number of lines and seconds goes into the log, and the prepared lines come
        // back at once, so no test waits for a search.
        calls.push_back("search " + std::to_string(lines) + " lines " + std::to_string(seconds) +
                        " s");
        return searched;
    }
    void MarkHintSquare(int square, int value) override {
        calls.push_back("mark " + SquareName(square) + " " + std::to_string(value));
    }
    void ShowHintMove(const Move& move, int value) override {
        calls.push_back("show " + SquareName(move.from) + SquareName(move.to) + " " +
                        std::to_string(value));
    }

    // The position after the user's move (FEN) and that move, completed against the position
    // before it.
    void SetPosition(const std::string& fen, const std::string& move) {
        // The position must be set before the move is completed, since the piece is read from its
        // board. The move has been made already, so the piece stands on the target square.
        position = chesstest::PositionFromFen(Variant::kClassical, fen, " KQNBRP  kqnbrp ",
                                              chesstest::ChessRights);
        lastMove = CoordinateMove(move);
        lastMove.piece = position->board[lastMove.to];
    }

    // The engine starts its turn now.
    void StartTurn() { turnStart = ticks.NowHundredths(); }

    ManualClockTickSource ticks;
    std::int64_t turnStart = 0;
    mutable EvalWatcher watcher;
    mutable RecordingHistory history;
    bool withPane = true;
    bool blocked = false;
    bool fixedHandicap = false;
    bool tutor = true;
    bool sound = false;
    std::vector<std::string> calls;
    std::unique_ptr<ChessPosition> position;
    Move lastMove;
    std::vector<Move> mainLine;
    std::vector<EvaluatedVariation> searched;
};

class CoachTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The answerer is static and captures this fixture. It takes the place of the user: it
        // counts the dialog, fills in the two answers and returns without opening a window.
        // TearDown must remove it, or a later dialog would call into a destroyed object.
        CCoachDia::SetAnswerer([this](CCoachDia& dialog) {
            ++dialogs;
            dialog.coachOn = keepCoach;
            dialog.takeBack = takeBack;
            return true;
        });
        // The coach speaks once per arming, so each test starts with one dialog available.
        coach.Arm();
    }
    void TearDown() override {
        CCoachDia::SetAnswerer(nullptr);
        CHintDia::SetAnswerer(nullptr);
    }
    // The watcher signals after the engine thought for the hundredths.
    void SignalAfter(std::int64_t hundredths) {
        // Restarting the turn makes each call measure from zero. The update link is called
        // directly, without any evaluation, so the links have to be installed by the time SetUp is
        // over.
        kernel.StartTurn();
        kernel.ticks.Advance(hundredths);
        kernel.watcher.update.Call(nullptr);
    }

    // The order of these three matters: the feed holds a reference to the kernel, and the coach
    // holds one to each of the others.
    FakeKernel kernel;
    EvalFeed feed{kernel};
    Coach coach{kernel, feed};
    int dialogs = 0;
    bool keepCoach = true;
    bool takeBack = false;
};

struct SignalCase {
    const char* name;
    std::int64_t after;
    bool warns;
    int dialogs;
};
void PrintTo(const SignalCase& c, std::ostream* os) {
    *os << c.name;
}

class CoachSignal : public CoachTest, public ::testing::WithParamInterface<SignalCase> {};

// A warning also holds back the engine's reply, so both flags are expected to agree. At eight
// seconds the dialog has already been shown and answered, and neither flag remains.
TEST_P(CoachSignal, TheEnginesThinkingTimeDecides) {
    SignalAfter(GetParam().after);
    EXPECT_EQ(coach.IsWarning(), GetParam().warns);
    EXPECT_EQ(coach.IsHolding(), GetParam().warns);
    EXPECT_EQ(dialogs, GetParam().dialogs);
}

// The limits lie between the rows: 0.5 seconds is still too short, 1 to 7 seconds warn, and 8
// seconds open the dialog in place of the warning.
INSTANTIATE_TEST_SUITE_P(Times, CoachSignal,
                         ::testing::Values(SignalCase{"PointFourSeconds", 40, false, 0},
                                           SignalCase{"HalfASecond", 50, false, 0},
                                           SignalCase{"OneSecond", 100, true, 0},
                                           SignalCase{"SevenSeconds", 700, true, 0},
                                           SignalCase{"EightSeconds", 800, false, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each signal starts a new turn, so the times don't add up: the second one counts as 200 and not
// 300. Exactly 200 does nothing yet, and 300 opens the dialog.
TEST_F(CoachTest, AFixedHandicapLevelOpensTheDialogFromTwoSecondsAndNeverWarns) {
    kernel.fixedHandicap = true;
    SignalAfter(100);
    EXPECT_FALSE(coach.IsWarning()) << "a fixed handicap level is never warned";
    SignalAfter(200);
    EXPECT_EQ(dialogs, 0) << "two seconds are not yet beyond the limit";
    EXPECT_FALSE(coach.IsWarning());
    SignalAfter(300);
    EXPECT_EQ(dialogs, 1);
}

TEST_F(CoachTest, TheCoachSpeaksOncePerArming) {
    kernel.sound = true;
    SignalAfter(800);
    // The first signal has disarmed the coach, so this one must leave neither a dialog nor a
    // further entry in the call list compared below.
    SignalAfter(800);
    EXPECT_EQ(dialogs, 1);
    EXPECT_FALSE(coach.IsArmed());
    EXPECT_TRUE(coach.IsDialogDone());
    EXPECT_FALSE(coach.IsHolding());
    // A reply that came while the dialog was open was held back: it is played after it.
    EXPECT_EQ(kernel.calls,
              (std::vector<std::string>{"Coach.wav", "hold", "refresh", "release", "held reply"}));
    // Arming again is all it takes for the next signal to open a second dialog.
    coach.Arm();
    SignalAfter(800);
    EXPECT_EQ(dialogs, 2);
}

TEST_F(CoachTest, TheDialogsSwitchSetsTheTutorSettingAndTheCoach) {
    // The dialog is answered with the coach switched off. The answer must reach the kernel's
    // setting as well as the coach's own flag, because arming alone doesn't bring the coach back.
    keepCoach = false;
    coach.OpenCoachDialog();
    EXPECT_FALSE(kernel.tutor);
    EXPECT_FALSE(coach.coachOn);
    coach.Arm();
    SignalAfter(800);
    EXPECT_EQ(dialogs, 1) << "a coach switched off stays silent";
}

TEST_F(CoachTest, TakingTheMoveBackInTheDialogTakesItBackWithTheClockPaused) {
    // The move is taken back after the clock is held and before the board is refreshed, so the
    // refresh shows the new position and the clock doesn't run meanwhile. Opened directly and not
    // by a signal, the dialog is followed by no held reply.
    for (const bool back : {false, true}) {
        kernel.calls.clear();
        takeBack = back;
        coach.OpenCoachDialog();
        const std::vector<std::string> expected =
            back ? std::vector<std::string>{"hold", "take back", "refresh", "release"}
                 : std::vector<std::string>{"hold", "refresh", "release"};
        EXPECT_EQ(kernel.calls, expected) << back;
    }
}

TEST_F(CoachTest, ABlockedKernelOrTheTutorOffSilenceTheCoach) {
    // The two obstacles are tried one after the other. While blocked, the coach ignores both the
    // signal and the direct request for its dialog. With the block gone, the missing tutor setting
    // alone is enough to silence it.
    kernel.blocked = true;
    SignalAfter(800);
    coach.OpenCoachDialog();
    kernel.blocked = false;
    kernel.tutor = false;
    SignalAfter(800);
    EXPECT_EQ(dialogs, 0);
    EXPECT_FALSE(coach.IsWarning());
}

TEST_F(CoachTest, TheWatchersResetClearsTheWarning) {
    // One second of thinking produces a warning first, since otherwise the reset would have
    // nothing to clear.
    SignalAfter(100);
    ASSERT_TRUE(coach.IsWarning());
    kernel.watcher.reset.Call(nullptr);
    EXPECT_FALSE(coach.IsWarning());
    EXPECT_FALSE(coach.IsHolding());
}

TEST_F(CoachTest, TheHintDialogGetsTheSidesWithTheClockPausedAndThePanesSuspended) {
    int side = -1, other = -1;
    // The answerer writes into local variables by reference, so it may only run during this test.
    // The kernel reports side 1 to move, which makes 0 the other side.
    CHintDia::SetAnswerer([&](CHintDia& dialog) {
        side = dialog.side;
        other = dialog.otherSide;
        return true;
    });
    ChessEngine64::EvaluatedVariationVector lines;
    coach.OpenHintDialog(lines);
    EXPECT_EQ(side, 1);
    EXPECT_EQ(other, 0);
    // The steps are nested: what is held or suspended first is released last, with the board
    // refreshed while the clock still stands.
    EXPECT_EQ(kernel.calls, (std::vector<std::string>{"hold", "suspend panes", "resume panes",
                                                      "refresh", "release"}));
}

TEST_F(CoachTest, ASuspendedFeedRecordsNothing) {
    EvalScore score;
    // A kind of 0 marks a real score here, while -1 elsewhere in these tests means that there is
    // none.
    score.kind = 0;
    score.value = 35;
    score.depth = 9;
    // Suspending reaches the watcher too, so neither the history nor the coach gets anything until
    // Unsuspend.
    feed.Suspend();
    EXPECT_TRUE(kernel.watcher.suspended);
    feed.FeedScore(nullptr, score);
    EXPECT_TRUE(kernel.history.recorded.empty());
    feed.Unsuspend();
    feed.FeedScore(nullptr, score);
    ASSERT_EQ(kernel.history.recorded.size(), 1u);
    EXPECT_EQ(kernel.history.recorded[0].value, 35);
    EXPECT_EQ(kernel.history.timerStarts, 1);
    // Depth 9 has started the redraw timer once. An evaluation of depth 6 must leave that count at
    // 1.
    score.depth = 6;
    feed.FeedScore(nullptr, score);
    EXPECT_EQ(kernel.history.timerStarts, 1) << "a shallow evaluation starts no redraw";
    // The engine road's Resume is Unsuspend.
    CoachMonitor& monitor = feed;
    monitor.Suspend();
    EXPECT_TRUE(monitor.IsSuspended());
    monitor.Resume();
    EXPECT_FALSE(feed.IsSuspended());
}

TEST_F(CoachTest, TheFeedMovesTheWatcherFromPlyToPly) {
    RZGame game;
    GameCursor cursor(&game);
    // A score is put in place before the first ply. It must not turn into the previous evaluation,
    // because nothing comes directly before ply 0.
    kernel.watcher.current.kind = 0;
    kernel.watcher.current.value = 20;
    feed.StartPly(cursor);
    EXPECT_EQ(feed.GetPly(), 0);
    EXPECT_FALSE(kernel.watcher.consecutive) << "ply 0 does not follow the reset ply 600";
    EXPECT_EQ(feed.GetPreviousEvaluation().kind, -1);
    ASSERT_EQ(cursor.AddMove(12, 28, 0, GameCursor::kModeOverwrite), 0);
    // The move makes the next StartPly a direct successor. The watcher's current value of 20 is
    // then expected to return as the previous evaluation.
    kernel.watcher.current.kind = 0;
    kernel.watcher.current.value = 20;
    feed.StartPly(cursor);
    EXPECT_TRUE(kernel.watcher.consecutive);
    EXPECT_EQ(kernel.watcher.sideToMove, 1);
    EXPECT_EQ(feed.GetPreviousEvaluation().value, 20);
    EXPECT_TRUE(kernel.watcher.update.IsSet()) << "the coach's links are installed again";
    kernel.watcher.lastChange = -150;
    EXPECT_EQ(feed.GetLastChange(), -150);
    // The reset puts the watcher back to its ply without a number but has to leave the links in
    // place, or the coach would hear nothing in the next game.
    feed.ResetForNewGame();
    EXPECT_EQ(kernel.watcher.ply, EvalWatcher::kNoPly);
    EXPECT_TRUE(kernel.watcher.update.IsSet());
}

// The engine's evaluations (White's view) before and after the user's move, which colour the
// user plays, and whether the watcher tells the coach: the loss must pass the threshold (80) and
// 0.4 of the previous evaluation.
struct WatchCase {
    const char* name;
    const char* moves;
    // Both values are from White's point of view, while change is from the mover's. For Black, 20
    // to 200 is a loss and gives -180.
    int before;
    int after;
    bool paused;
    // This is the state of the warning at the end and not whether a signal came. In the paused
    // case it is true only because the test set it beforehand.
    bool warns;
    int change;
};
void PrintTo(const WatchCase& c, std::ostream* os) {
    *os << c.name << ": " << c.before << " to " << c.after;
}

class CoachWatch : public CoachTest, public ::testing::WithParamInterface<WatchCase> {};

TEST_P(CoachWatch, TheEnginesEvaluationAfterTheUsersMoveTellsTheCoach) {
    const WatchCase& c = GetParam();
    RZGame game;
    GameCursor cursor(&game);
    for (const Move& move : CoordinateMoves(c.moves))
        ASSERT_EQ(cursor.AddMove(move.from, move.to, 0, GameCursor::kModeOverwrite), 0);
    // The engine's evaluation of the ply before the user's move, then the user's move.
    GameCursor before(cursor);
    // The copy steps back one ply, so the feed first sees the position before the user's move.
    // Starting the two plies in this order makes the watcher treat the second as following the
    // first.
    before.Back(false);
    feed.StartPly(before);
    EvalScore score;
    score.kind = 0;
    score.value = static_cast<std::int16_t>(c.before);
    feed.WatchScore(score);
    feed.StartPly(cursor);
    // The warning is switched on by hand so that both outcomes can be seen: a loss that is large
    // enough leaves it on, while a harmless evaluation has to clear it through the reset link.
    coach.SetWarning(true);
    if (c.paused)
        feed.PauseWatcher();
    // The engine has thought for a second on its reply.
    kernel.StartTurn();
    // One second lies within the span in which a signal warns. A longer time such as eight seconds
    // would open the dialog and leave no warning to check.
    kernel.ticks.Advance(100);
    score.value = static_cast<std::int16_t>(c.after);
    feed.WatchScore(score);
    EXPECT_EQ(coach.IsWarning(), c.warns);
    EXPECT_EQ(feed.GetLastChange(), c.change);
}

// From 20 to -150 the loss is 170, above both 80 and 0.4 times 20, which is 8. A loss of 60 stays
// under 80. From 500 to 350 the loss of 150 passes 80 but not 0.4 times 500, which is 200, so a
// large lead may shrink without a warning.
INSTANTIATE_TEST_SUITE_P(
    Evaluations, CoachWatch,
    ::testing::Values(WatchCase{"WhiteBlunders", "e2e4", 20, -150, false, true, -170},
                      WatchCase{"WhiteLosesLittle", "e2e4", 20, -40, false, false, -60},
                      WatchCase{"WhiteGains", "e2e4", 20, 200, false, false, 180},
                      WatchCase{"AWinningLeadShrinks", "e2e4", 500, 350, false, false, -150},
                      WatchCase{"BlackBlunders", "e2e4 e7e5", 20, 200, false, true, -180},
                      WatchCase{"BlackGains", "e2e4 e7e5", 20, -200, false, false, 220},
                      WatchCase{"APausedWatcherIgnoresIt", "e2e4", 20, -150, true, true, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CoachTest, AfterAJumpInTheGameTheWatcherHasNothingToCompare) {
    RZGame game;
    GameCursor cursor(&game);
    for (const Move& move : CoordinateMoves("e2e4 e7e5"))
        ASSERT_EQ(cursor.AddMove(move.from, move.to, 0, GameCursor::kModeOverwrite), 0);
    // The feed goes straight to ply 2 without having seen ply 1. The bad score of -900 is still
    // stored as current, but neither link is called, so the warning set by hand survives.
    feed.StartPly(cursor);
    coach.SetWarning(true);
    EvalScore score;
    score.kind = 0;
    score.value = -900;
    feed.WatchScore(score);
    EXPECT_TRUE(coach.IsWarning()) << "ply 2 does not follow the reset ply: no signal";
    EXPECT_EQ(kernel.watcher.current.value, -900);
}

// Counts the calls of the watcher's two links.
struct LinkCounter : LinkHdl {
    // The signature has to match the link's function type, because StartPly casts the member
    // function to it.
    long OnUpdate(void*) {
        ++updates;
        return 0;
    }
    long OnReset(void*) {
        ++resets;
        return 0;
    }
    int updates = 0;
    int resets = 0;
};

// What stops the watcher before the engine's evaluation of White's blunder arrives.
enum class Hold { Nothing, Paused, Suspended, NoScore };

class WatcherHold : public ::testing::TestWithParam<Hold> {
protected:
    // Moves the watcher to the ply and installs the counter's links, as the feed does.
    void StartPly(int ply, int side) {
        // The links are set after NewPly, which is why each change of ply goes through this helper
        // and not through the watcher alone.
        watcher.NewPly(ply, side);
        watcher.update = Link(&counter, static_cast<Link::Function>(&LinkCounter::OnUpdate));
        watcher.reset = Link(&counter, static_cast<Link::Function>(&LinkCounter::OnReset));
    }

    // The counter is declared first and therefore outlives the watcher whose links point to it.
    LinkCounter counter;
    EvalWatcher watcher;
};

std::string HoldName(const ::testing::TestParamInfo<Hold>& info) {
    // The switch has no default, so a compiler that checks enum switches can point out a new value
    // without a name. The return below it covers values outside the enum.
    switch (info.param) {
    case Hold::Nothing:
        return "Nothing";
    case Hold::Paused:
        return "Paused";
    case Hold::Suspended:
        return "Suspended";
    case Hold::NoScore:
        return "NoScore";
    }
    return "Unknown";
}

// White's 1. e4 falls from +0.20 to -1.50: the watcher calls its update link. Paused, suspended
// or given an evaluation without a score it takes nothing and calls neither link.
TEST_P(WatcherHold, AHeldWatcherTakesNothingAndCallsNoLink) {
    EvalScore score;
    score.kind = 0;
    score.value = 20;
    // The first ply is never held, so each case starts from a stored 20 with White's move still to
    // come. The hold is applied only after the second StartPly.
    StartPly(0, 0);
    watcher.Watch(score, 80);
    StartPly(1, 1);
    score.value = -150;
    switch (GetParam()) {
    case Hold::Nothing:
        break;
    case Hold::Paused:
        watcher.paused = true;
        break;
    case Hold::Suspended:
        watcher.suspended = true;
        break;
    case Hold::NoScore:
        score.kind = -1;
        break;
    }
    watcher.Watch(score, 80);
    // From 20 to -150 is a change of -170, which calls the update link once. When held, the change
    // stays 0 and current still shows the 20 of the ply before, because moving to a new ply leaves
    // that value in place.
    const bool held = GetParam() != Hold::Nothing;
    EXPECT_EQ(counter.updates, held ? 0 : 1);
    EXPECT_EQ(counter.resets, 0);
    EXPECT_EQ(watcher.lastChange, held ? 0 : -170);
    EXPECT_EQ(watcher.current.value, held ? 20 : -150);
    EXPECT_EQ(watcher.current.kind, 0);
}

INSTANTIATE_TEST_SUITE_P(Holds, WatcherHold,
                         ::testing::Values(Hold::Nothing, Hold::Paused, Hold::Suspended,
                                           Hold::NoScore),
                         HoldName);

TEST_F(CoachTest, WithoutAnOutputPaneEveryFeedOperationStillSucceeds) {
    // With the pane gone the feed gets a null watcher. The calls must then return neutral values:
    // a change of 0, an evaluation of kind -1 and no links. The suspended state and the ply still
    // work, so they can't depend on the watcher.
    kernel.withPane = false;
    RZGame game;
    GameCursor cursor(&game);
    feed.ResetForNewGame();
    feed.ResetForNewPosition();
    feed.StartPly(cursor);
    feed.PauseWatcher();
    feed.ResumeWatcher();
    feed.Suspend();
    EXPECT_TRUE(feed.IsSuspended());
    feed.Unsuspend();
    EXPECT_EQ(feed.GetLastChange(), 0);
    EXPECT_EQ(feed.GetPreviousEvaluation().kind, -1);
    EXPECT_EQ(feed.InstallLinks(), nullptr);
    EXPECT_EQ(feed.GetPly(), 0);
}

// ---- the coach's hints ----

const std::filesystem::path kChatterFolder =
    std::filesystem::path(ARDENIX_SOURCE_DIR) / "resources" / "Chatter";

// Positions after the user's move (White's), with Black, the engine's side, to move.
// The queen went to h5, where the knight on f6 takes it.
constexpr const char* kQueenLost =
    "rnbqkb1r/pppp1ppp/5n2/4p2Q/4P3/8/PPPP1PPP/RNB1KBNR b KQkq - 1 3";
// The knight went back from f3 to g1 and no longer guards e5.
constexpr const char* kKnightBack = "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 2 3";
// The knight left e4 for g5 and opened the e-file to the rook on e8, the queen on e2 behind.
constexpr const char* kFileOpened = "4r1k1/5ppp/8/6N1/8/8/4QPPP/6K1 b - - 1 1";
// The same without the queen: e3, e2 and e1 are newly attacked, none holds a piece.
constexpr const char* kFileEmpty = "4r1k1/5ppp/8/6N1/8/8/5PPP/6K1 b - - 1 1";
// After 1. e4: nothing of Black's changed.
constexpr const char* kAfterE4 = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1";

struct HintCase {
    const char* name;
    const char* fen;
    const char* userMove;
    // The engine's reply and what follows it, in coordinate form. The hint takes its square from
    // here, so this field decides which finding a case tests.
    const char* mainLine;
    // The move is only input for the hint and needn't be playable in the position. In kAfterE4,
    // for example, b7b8q serves just to have a promotion.
    const char* record; // the dialog's move, "" for the coach dialog's empty record
    std::uint8_t recordFlags;
    // A broad hint also marks or shows something on the board, while a subtle one only speaks. The
    // same position therefore often appears twice with different numbers.
    bool broad;
    std::vector<std::string> expected; // spoken situations and board marks, in order
};

std::ostream& operator<<(std::ostream& out, const HintCase& c) {
    return out << c.name;
}

class CoachHintTest : public CoachTest {
protected:
    // These tests read the program's own phrase files directly, so the hint's sentences have real
    // texts. Only the situation numbers are compared, which keeps the cases independent of the
    // wording.
    void SetUp() override {
        CoachTest::SetUp();
        ChatterSetup setup;
        setup.chatterFolder = kChatterFolder.string();
        chatter = std::make_unique<Chatter>(setup);
    }
    // The spoken situations, then the board calls, each in order.
    std::vector<std::string> Said() const {
        // Two separate logs are joined here, so the order between a sentence and a mark is not
        // tested. The rfind calls with position 0 check how an entry begins, and entries such as
        // "hold" or "refresh" are dropped.
        std::vector<std::string> said = chatter->GetCalls();
        for (const std::string& call : kernel.calls)
            if (call.rfind("mark", 0) == 0 || call.rfind("show", 0) == 0)
                said.push_back(call);
        return said;
    }

    ChessEngine64::EngineWrapper engine;
    std::unique_ptr<Chatter> chatter;
};

class CoachHint : public CoachHintTest, public ::testing::WithParamInterface<HintCase> {
protected:
    Move Record(const HintCase& c) const {
        // An empty text stands for the default move that the coach dialog passes. The flags are
        // added afterwards, because a coordinate text can't say that a move captures.
        Move record = std::string(c.record).empty() ? Move() : CoordinateMove(c.record);
        record.special |= c.recordFlags;
        return record;
    }
};

TEST_P(CoachHint, SpeaksTheSituationAndMarksTheBoard) {
    const HintCase& c = GetParam();
    // Position and main line have to be ready before GiveHint, which fetches both from the kernel
    // during the call.
    kernel.SetPosition(c.fen, c.userMove);
    kernel.mainLine = CoordinateMoves(c.mainLine);
    coach.GiveHint(&engine, *chatter, Record(c), c.broad, nullptr);
    EXPECT_EQ(Said(), c.expected);
    if (!c.expected.empty())
        EXPECT_FALSE(chatter->GetText().empty()) << "the sentence is the current text";
}

// The engine's f6h5 takes the queen that just moved, which gives 4, or 2 with a mark on h5. After
// the knight leaves e4, the rook on e8 reaches e3, e2 and e1. With the queen on e2 the capture
// there gives 7. Without her the line e8e3, h2h3, e3e2 touches two of the squares, and the lower
// one, e2, is marked. For e1 the record matters: 10 with the empty one, 9 with b3c4. The capturing
// record brings two sentences, 7 and 3, and its move is shown.
INSTANTIATE_TEST_SUITE_P(
    Hints, CoachHint,
    ::testing::Values(
        HintCase{"CapturedPieceSubtle",
                 kQueenLost,
                 "d1h5",
                 "f6h5",
                 "",
                 0,
                 false,
                 {"SayCoachSituation 4"}},
        HintCase{"CapturedPieceBroad",
                 kQueenLost,
                 "d1h5",
                 "f6h5 b1c3",
                 "",
                 0,
                 true,
                 {"SayCoachSituation 2", "mark h5 3"}},
        HintCase{"ReleasedSquareSubtle",
                 kKnightBack,
                 "f3g1",
                 "b8c6",
                 "d4e5",
                 0,
                 false,
                 {"SayCoachSituation 12"}},
        HintCase{"ReleasedSquareBroad",
                 kKnightBack,
                 "f3g1",
                 "b8c6",
                 "d4e5",
                 0,
                 true,
                 {"SayCoachSituation 11", "mark e5 2"}},
        HintCase{"CaptureOnANewlyAttackedSquare",
                 kFileOpened,
                 "e4g5",
                 "e8e2 g1h1",
                 "",
                 0,
                 true,
                 {"SayCoachSituation 7", "mark e2 3"}},
        HintCase{"LowestNewlyAttackedSquareBroad",
                 kFileEmpty,
                 "e4g5",
                 "e8e3 h2h3 e3e2",
                 "",
                 0,
                 true,
                 {"SayCoachSituation 8", "mark e2 2"}},
        HintCase{"NewlyAttackedSquareOnTheRecordsRank",
                 kFileEmpty,
                 "e4g5",
                 "e8e1",
                 "",
                 0,
                 false,
                 {"SayCoachSituation 10"}},
        HintCase{"NewlyAttackedSquareOffTheRecordsLines",
                 kFileEmpty,
                 "e4g5",
                 "e8e1",
                 "b3c4",
                 0,
                 false,
                 {"SayCoachSituation 9"}},
        HintCase{"EmptyRecordAndNoFindingSaysNothing", kAfterE4, "e2e4", "e7e5", "", 0, true, {}},
        // 1. e4 newly attacks d5, where the engine's line goes: a square only the user newly
        // attacks is no finding.
        HintCase{
            "ASquareOnlyTheUserNewlyAttacksIsNoFinding", kAfterE4, "e2e4", "d7d5", "", 0, true, {}},
        HintCase{"CapturingRecord",
                 kAfterE4,
                 "e2e4",
                 "e7e5",
                 "e4d5",
                 MoveFlag::kCapture,
                 true,
                 {"SayCoachSituation 7", "SayCoachSituation 3", "show e4d5 3"}},
        HintCase{"PromotingRecord",
                 kAfterE4,
                 "e2e4",
                 "e7e5",
                 "b7b8q",
                 0,
                 false,
                 {"SayCoachSituation 8"}}),
    [](const ::testing::TestParamInfo<HintCase>& info) { return std::string(info.param.name); });

TEST_F(CoachHintTest, WithoutAnEngineNothingIsSaidAndTheTextStays) {
    // Position and main line would be enough for a hint, as the subtle and broad queen cases show.
    // The missing engine alone is what stops it here.
    kernel.SetPosition(kQueenLost, "d1h5");
    kernel.mainLine = CoordinateMoves("f6h5");
    SString shown("unchanged");
    // The callback must not run at all: the text keeps its old value, and the kernel sees no call,
    // not even one that holds the clock.
    coach.GiveHint(nullptr, *chatter, Move(), true, [&](const SString& text) { shown = text; });
    EXPECT_TRUE(chatter->GetCalls().empty());
    EXPECT_EQ(shown, SString("unchanged"));
    EXPECT_TRUE(kernel.calls.empty());
}

// After a coach dialog, with no square standing out, the hint waits for a quick search and
// judges the dialog's move by its best line.
struct SearchedHintCase {
    const char* name;
    // The first line scores 100, so this value sets the gap between the two best moves: 19 makes
    // it 81 and 20 makes it 80.
    int secondScore; // the second line's score; 0 for one line only
    bool broad;
    std::vector<std::string> expected;
};

std::ostream& operator<<(std::ostream& out, const SearchedHintCase& c) {
    return out << c.name;
}

class CoachSearchedHint : public CoachHintTest,
                          public ::testing::WithParamInterface<SearchedHintCase> {};

// The score goes through FromScore, so the line carries it in the same form as a searched one.
EvaluatedVariation LineOf(const std::string& moves, int score) {
    EvaluatedVariation line;
    line.moves = CoordinateMoves(moves);
    line.score.FromScore(score);
    return line;
}

TEST_P(CoachSearchedHint, TheQuickSearchDecides) {
    const SearchedHintCase& c = GetParam();
    // Eight seconds open the dialog and mark it as done. Without that the hint would not turn to
    // the quick search. Clearing the calls afterwards leaves just those of the hint.
    SignalAfter(800); // the coach dialog was shown and closed
    ASSERT_TRUE(coach.IsDialogDone());
    kernel.calls.clear();
    kernel.SetPosition(kAfterE4, "e2e4");
    // With this line the position offers no finding of its own, as the plain table showed for an
    // empty record. The hint therefore has to search.
    kernel.mainLine = CoordinateMoves("e7e5");
    // The best line begins with d7d5, the same move that is passed to GiveHint as the dialog's
    // move.
    kernel.searched = {LineOf("d7d5 e4d5", 100)};
    if (c.secondScore != 0)
        kernel.searched.push_back(LineOf("e7e5", c.secondScore));
    std::vector<std::string> shown;
    coach.GiveHint(&engine, *chatter, CoordinateMove("d7d5"), c.broad,
                   [&](const SString& text) { shown.push_back(text.GetStr()); });
    // The spoken situations come first and the kernel's calls after them, so the expected lists
    // don't say whether a sentence came before or after the search.
    std::vector<std::string> calls = chatter->GetCalls();
    calls.insert(calls.end(), kernel.calls.begin(), kernel.calls.end());
    EXPECT_EQ(calls, c.expected);
    // Two situations are spoken, but the callback runs only once, with the sentence that fills the
    // wait. The rest of the hint must not call it again.
    ASSERT_EQ(shown.size(), 1u) << "the waiting sentence shows at once";
    EXPECT_FALSE(shown[0].empty());
}

// A gap of 81 counts as clear and one of 80 doesn't, so the limit itself belongs to the unclear
// side. A single line has no rival and is clear as well. Clear moves give 3 or 1 and unclear ones
// 6 or 5, for broad and subtle. Only the broad hints show the move, with 3 when clear and 2 when
// not. The panes are suspended around the search in each row.
INSTANTIATE_TEST_SUITE_P(
    Searched, CoachSearchedHint,
    ::testing::Values(
        SearchedHintCase{"ClearBestMoveBroad",
                         0,
                         true,
                         {"SayCoachSituation 13", "SayCoachSituation 3", "suspend panes",
                          "search 2 lines 5 s", "resume panes", "show d7d5 3"}},
        SearchedHintCase{"ClearBestMoveSubtle",
                         0,
                         false,
                         {"SayCoachSituation 13", "SayCoachSituation 1", "suspend panes",
                          "search 2 lines 5 s", "resume panes"}},
        SearchedHintCase{"ClearByMoreThan80",
                         19,
                         true,
                         {"SayCoachSituation 13", "SayCoachSituation 3", "suspend panes",
                          "search 2 lines 5 s", "resume panes", "show d7d5 3"}},
        SearchedHintCase{"UnclearWithin80Broad",
                         20,
                         true,
                         {"SayCoachSituation 13", "SayCoachSituation 6", "suspend panes",
                          "search 2 lines 5 s", "resume panes", "show d7d5 2"}},
        SearchedHintCase{"UnclearWithin80Subtle",
                         20,
                         false,
                         {"SayCoachSituation 13", "SayCoachSituation 5", "suspend panes",
                          "search 2 lines 5 s", "resume panes"}}),
    [](const ::testing::TestParamInfo<SearchedHintCase>& info) {
        return std::string(info.param.name);
    });

} // namespace
