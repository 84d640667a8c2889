// The tactical trainer's run with a scripted host: a second click unmarks a square; only the
// exact set of targets solves a position; when the time is up two right marks still count and
// one wrong mark makes the position count nothing; five minutes give both clocks 30000
// hundredths and a run of 300000 ms; a cancelled settings dialog starts nothing; a database
// that does not open starts nothing; an abort ends the run without the result step; the
// solution's marks at the end; the high scores of a run, kept over a new trainer; each kind's
// start, and another run after the results.
#include "app/playwindow/quarnwin/tacticaltrainer.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/playwindow/quarnwin/tests/quarnwintesthelpers.h"
#include "common/testing/testfoldername.h"
#include "platform/system/tests/scratchfolder.h"

#include <deque>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace {

// A host that hands out scripted exercises and records what the training does.
class ScriptedHost : public TacticalTrainingHost {
public:
    bool AskTrainingSettings(int, int& minutes) override {
        ++settingsAsked;
        minutes = wantedMinutes;
        return !cancelSettings;
    }
    bool OpenDatabase() override {
        ++opened;
        return databaseOpens;
    }
    void CloseDatabase() override { ++closed; }
    bool LoadNextExercise(int, SquareSet& targets) override {
        if (exercises.empty())
            return false;
        targets = SquareSet::FromBits(exercises.front());
        exercises.pop_front();
        ++loaded;
        return true;
    }
    void NewGame() override { ++newGames; }
    void SetDisplayFlags(std::uint32_t flags) override { displayFlags = flags; }
    void SetToolBarsHidden(bool hidden) override { barsHidden = hidden; }
    void BindBoardToTraining(bool on) override { boardBound = on; }
    void SetClockTimes(std::int64_t white, std::int64_t black) override {
        whiteClock = white;
        blackClock = black;
    }
    void ResetClock() override { ++clockResets; }
    void ShowMarkings(const SquareMap& marks) override { shown = marks; }
    void CancelDrag() override {}
    bool AskAnotherRun(int, int, const HighScoreEntry& scores) override {
        ++resultsShown;
        shownScores = scores;
        return anotherRun;
    }
    void StartTimer(std::uint32_t periodMs, const Link& timeUp) override {
        timerPeriod = periodMs;
        timer = timeUp;
        timerRunning = true;
    }
    void StopTimer() override { timerRunning = false; }
    void PostLater(const Link& call) override { posted.push_back(call); }
    // Runs the posted steps as the message loop would.
    void RunPosted() {
        std::vector<Link> calls;
        calls.swap(posted);
        for (Link& call : calls)
            call.Call(nullptr);
    }

    int wantedMinutes = 5;
    bool cancelSettings = false;
    bool databaseOpens = true;
    bool anotherRun = false;
    int opened = 0;
    int closed = 0;
    HighScoreEntry shownScores;
    std::deque<std::uint64_t> exercises;
    int settingsAsked = 0;
    int loaded = 0;
    int newGames = 0;
    std::uint32_t displayFlags = 0xFFFFFFFFu;
    bool barsHidden = false;
    bool boardBound = false;
    std::int64_t whiteClock = 0;
    std::int64_t blackClock = 0;
    int clockResets = 0;
    SquareMap shown;
    int resultsShown = 0;
    std::uint32_t timerPeriod = 0;
    Link timer;
    bool timerRunning = false;
    std::vector<Link> posted;
};

// The high-score file of a test, in the test program's folder of them (removed when the
// program ends).
DirEntry HighScoreFile() {
    static const ScratchFolder folder("ardenix-highscores-");
    const std::string name = ardenix_testing::CurrentTestFolderName();
    std::filesystem::path file = folder.path / (name + ".ini");
    std::filesystem::remove(file);
    std::filesystem::remove(folder.path / (name + ".rzini"));
    return DirEntry(SString(file.string().c_str()));
}

class TacticalTrainingTest : public QuarnPaneTest {
protected:
    void StartCaptures(std::initializer_list<std::uint64_t> exercises) {
        host.exercises.assign(exercises.begin(), exercises.end());
        training.StartAttack();
    }
    ScriptedHost host;
    DirEntry file = HighScoreFile();
    TacticalTrainer training{host, file};
};

TEST_F(TacticalTrainingTest, FiveMinutesSetBothClocksAndTheRunsLength) {
    StartCaptures({Bits({12, 20})});
    EXPECT_EQ(training.GetMode(), TacticalTrainer::kAttack);
    EXPECT_EQ(host.whiteClock, 30000);
    EXPECT_EQ(host.blackClock, 30000);
    EXPECT_EQ(host.timerPeriod, 300000u);
    EXPECT_TRUE(host.boardBound);
    EXPECT_TRUE(host.barsHidden);
    EXPECT_EQ(host.displayFlags, TacticalTrainer::kRunDisplayFlags);
    EXPECT_TRUE(feedback.IsOperationRunning());
}

TEST_F(TacticalTrainingTest, ASecondClickUnmarksAndOnlyTheExactSetSolves) {
    StartCaptures({Bits({12, 20}), Bits({7})});
    training.OnTrainingSquareClicked(12);
    training.OnTrainingSquareClicked(12);
    EXPECT_EQ(training.GetSelection().Bits(), 0u);
    EXPECT_EQ(host.shown.At(12), 0);
    training.OnTrainingSquareClicked(33);
    training.OnTrainingSquareClicked(12);
    training.OnTrainingSquareClicked(20);
    // One mark too many: not solved.
    EXPECT_EQ(host.loaded, 1);
    EXPECT_EQ(host.shown.At(33), TacticalTrainer::kMarked);
    training.OnTrainingSquareClicked(33);
    EXPECT_EQ(host.loaded, 2);
    EXPECT_EQ(training.GetPoints(), 2);
    EXPECT_EQ(training.GetTarget().Bits(), Bits({7}));
}

struct TimeUpCase {
    const char* name;
    std::vector<int> clicks;
    int points;
};

std::ostream& operator<<(std::ostream& out, const TimeUpCase& c) {
    return out << c.name;
}

class TimeUp : public TacticalTrainingTest, public testing::WithParamInterface<TimeUpCase> {};

TEST_P(TimeUp, ScoresTheUnfinishedExerciseOnlyWithoutWrongMarks) {
    StartCaptures({Bits({12, 20, 28})});
    for (int square : GetParam().clicks)
        training.OnTrainingSquareClicked(square);
    host.timer.Call(nullptr);
    EXPECT_EQ(training.GetPoints(), GetParam().points);
    // Five minutes: the points per minute, rounded half up.
    EXPECT_EQ(training.GetHighScore(TacticalTrainer::kAttack)->last,
              HighScoreEntry::Rate(GetParam().points, 300));
    EXPECT_EQ(training.GetHighScore(TacticalTrainer::kAttack)->seconds, 300);
    EXPECT_EQ(training.GetMode(), TacticalTrainer::kNone);
    EXPECT_FALSE(feedback.IsOperationRunning());
    // The result step runs later, from the message loop.
    EXPECT_EQ(host.resultsShown, 0);
    host.RunPosted();
    EXPECT_EQ(host.resultsShown, 1);
}

INSTANTIATE_TEST_SUITE_P(Marks, TimeUp,
                         testing::Values(TimeUpCase{"TwoRightMarksCount", {12, 20}, 2},
                                         TimeUpCase{"OneWrongMarkCountsNothing", {12, 20, 5}, 0},
                                         TimeUpCase{"NoMarks", {}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TacticalTrainingTest, TheSolutionShowsRightMissedAndWrongSquares) {
    StartCaptures({Bits({12, 20})});
    training.OnTrainingSquareClicked(12);
    training.OnTrainingSquareClicked(5);
    host.timer.Call(nullptr);
    EXPECT_EQ(host.shown.At(12), TacticalTrainer::kMarked);
    EXPECT_EQ(host.shown.At(20), TacticalTrainer::kMissed);
    EXPECT_EQ(host.shown.At(5), TacticalTrainer::kWrong);
    EXPECT_FALSE(host.boardBound);
    EXPECT_FALSE(host.barsHidden);
    EXPECT_EQ(host.displayFlags, 0xFFFFFFFFu);
    EXPECT_EQ(host.clockResets, 1);
}

TEST_F(TacticalTrainingTest, ACancelledSettingsDialogStartsNothing) {
    host.cancelSettings = true;
    StartCaptures({Bits({12})});
    EXPECT_EQ(host.settingsAsked, 1);
    EXPECT_EQ(training.GetMode(), TacticalTrainer::kNone);
    EXPECT_FALSE(feedback.IsOperationRunning());
    EXPECT_EQ(host.loaded, 0);
}

TEST_F(TacticalTrainingTest, AnAbortEndsTheRunWithoutTheResultStep) {
    StartCaptures({Bits({12})});
    feedback.RequestAbort();
    EXPECT_EQ(training.GetMode(), TacticalTrainer::kNone);
    EXPECT_FALSE(host.timerRunning);
    EXPECT_FALSE(feedback.IsOperationRunning());
    host.RunPosted();
    EXPECT_EQ(host.resultsShown, 0);
}

TEST_F(TacticalTrainingTest, WithoutExercisesTheStartFailsAndEndsItsOperation) {
    StartCaptures({});
    EXPECT_EQ(training.GetMode(), TacticalTrainer::kNone);
    EXPECT_FALSE(feedback.IsOperationRunning());
    ASSERT_FALSE(ui.boxes.empty());
    EXPECT_EQ(ui.boxes.back().text, Message(TacticalTrainer::kMsgCannotStart));
}

TEST_F(TacticalTrainingTest, ADatabaseThatDoesNotOpenStartsNothingAndSaysSo) {
    host.databaseOpens = false;
    StartCaptures({Bits({12})});
    EXPECT_EQ(training.GetMode(), TacticalTrainer::kNone);
    EXPECT_EQ(host.loaded, 0);
    EXPECT_FALSE(feedback.IsOperationRunning());
    ASSERT_FALSE(ui.boxes.empty());
    EXPECT_EQ(ui.boxes.back().text, Message(TacticalTrainer::kMsgCannotStart));
}

TEST_F(TacticalTrainingTest, HighScoresOfARunAreShownAndSurviveANewTrainer) {
    host.wantedMinutes = 1;
    StartCaptures({Bits({12, 20}), Bits({7}), Bits({40})});
    for (int square : {12, 20, 7})
        training.OnTrainingSquareClicked(square);
    host.timer.Call(nullptr);
    host.RunPosted();
    EXPECT_EQ(host.shownScores.last, 3);
    EXPECT_EQ(host.shownScores.highest, 3);
    EXPECT_EQ(host.closed, 1);
    TacticalTrainer restarted(host, file);
    const HighScoreEntry* kept = restarted.GetHighScore(TacticalTrainer::kAttack);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->points, 3);
    EXPECT_EQ(kept->seconds, 60);
    EXPECT_EQ(kept->highest, 3);
    EXPECT_EQ(restarted.GetHighScore(TacticalTrainer::kCheck)->seconds, 0);
}

TEST_F(TacticalTrainingTest, AnotherRunningOperationStartsNothing) {
    ASSERT_TRUE(feedback.BeginOperation(SString("Something else")));
    StartCaptures({Bits({12})});
    EXPECT_EQ(training.GetMode(), TacticalTrainer::kNone);
    EXPECT_EQ(host.loaded, 0);
    feedback.EndOperation();
}

// Each of the three kinds starts its run and opens the training database once; the start
// answers the command as handled, also when the settings are cancelled.
TEST_F(TacticalTrainingTest, EachKindStartsItsRunAndOpensTheDatabaseOnce) {
    struct Case {
        const char* name;
        int mode;
    };
    const Case cases[] = {{"Attack", TacticalTrainer::kAttack},
                          {"Check", TacticalTrainer::kCheck},
                          {"Defence", TacticalTrainer::kDefence}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.exercises.assign({Bits({12})});
        host.opened = 0;
        EXPECT_TRUE(training.Start(c.mode));
        EXPECT_EQ(training.GetMode(), c.mode);
        EXPECT_EQ(host.opened, 1);
        EXPECT_EQ(host.loaded, 1);
        feedback.RequestAbort();
        EXPECT_EQ(training.GetMode(), TacticalTrainer::kNone);
        host.loaded = 0;
    }
    host.cancelSettings = true;
    EXPECT_TRUE(training.StartDefence());
    EXPECT_EQ(training.GetMode(), TacticalTrainer::kNone);
}

// After the result step the user may go on: the next run starts in the same kind with the
// points at zero; without a yes no run starts.
TEST_F(TacticalTrainingTest, AnotherRunAfterTheResultsStartsTheSameKindAgain) {
    for (const bool again : {false, true}) {
        SCOPED_TRACE(again ? "Again" : "Enough");
        host.anotherRun = again;
        host.exercises.assign({Bits({12}), Bits({20}), Bits({28})});
        ASSERT_TRUE(training.StartCheck());
        training.OnTrainingSquareClicked(12);
        EXPECT_EQ(training.GetPoints(), 1);
        host.timer.Call(nullptr);
        host.RunPosted();
        EXPECT_EQ(host.resultsShown, again ? 2 : 1);
        EXPECT_EQ(training.GetMode(), again ? TacticalTrainer::kCheck : TacticalTrainer::kNone);
        EXPECT_EQ(feedback.IsOperationRunning(), again);
        EXPECT_EQ(training.GetPoints(), again ? 0 : 1);
        if (again)
            feedback.RequestAbort();
    }
}

// A mode outside the three kinds, on either side, starts no run and opens no database: the
// start is told that it failed.
TEST_F(TacticalTrainingTest, AModeOutsideTheThreeKindsOpensNoDatabase) {
    for (const int mode : {TacticalTrainer::kAttack - 1, TacticalTrainer::kDefence + 1}) {
        SCOPED_TRACE(mode);
        host.exercises.assign({Bits({12})});
        EXPECT_TRUE(training.Start(mode));
        EXPECT_EQ(training.GetMode(), TacticalTrainer::kNone);
        EXPECT_EQ(host.opened, 0);
        EXPECT_EQ(host.loaded, 0);
        EXPECT_FALSE(feedback.IsOperationRunning());
        ASSERT_FALSE(ui.boxes.empty());
        EXPECT_EQ(ui.boxes.back().text, Message(TacticalTrainer::kMsgCannotStart));
    }
}

} // namespace
