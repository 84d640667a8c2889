/*
 * Lets a test run the product frame's commands against a window that is really built, while the
 * operations behind them are only noted down. MakeQuarnWindow creates the frame, shows its play
 * window in the base fixture's host, hands a RecordingTarget to the frame and keeps a plain
 * pointer to it in `target`. A command run by the test then reaches that double, which adds a line
 * to `calls` and returns `answer`; the test reads or changes both through `target`. TearDown
 * destroys the frame, which ends the use of that pointer. PlayingApp stands apart: a test that
 * needs the playing settings creates it itself.
 */
#pragma once
// What the product frame tests share: a product play frame whose play window fills the tests'
// host, a target double that records the operations the commands run and answers every
// test with one value, and the product application with its playing settings only.
#include "app/playwindow/quarnframe/playquarncommandtarget.h"
#include "app/playwindow/quarnframe/playquarnframewnd.h"
#include "app/playwindow/window/tests/playwindowtesthelpers.h"
#include "app/settings/playingparams.h"
#include "app/shell/quarnapp.h"
#include "framework/window/tests/pumpandpaint.h"

#include <memory>
#include <string>
#include <vector>

// The product application with its playing settings only.
class PlayingApp : public QuarnApp {
public:
    // `playing_` comes from QuarnApp; filling it here is what allows Playing() to dereference it
    // without a check.
    PlayingApp() { playing_ = std::make_unique<PlayingParams>(); }
    std::unique_ptr<RZMainFrameWnd> CreateMainFrame() override { return nullptr; }
    PlayingParams& Playing() { return *playing_; }
};

// A product play frame that shows its play window in the tests' host.
class TestQuarnFrame : public PlayQuarnFrameWnd {
public:
    // Must run before GetPlayGameWindow() is used: MakeQuarnWindow dereferences that pointer soon
    // after.
    void ShowIn(Window* host) { ReplaceGameWin(std::make_unique<PlayQuarnGameWin>(host, this)); }
};

// Records every operation (with its argument) and answers every test with `answer`.
class RecordingTarget : public PlayQuarnCommandTarget {
public:
    explicit RecordingTarget(bool answer) : answer(answer) {}

    // The overrides come in two kinds. Operations go through Record and leave an entry in `calls`;
    // the const tests return `answer` and leave none, so a test that compares `calls` sees the
    // operations alone, however often the commands asked whether they are enabled.
    bool ToggleEnginePane() override { return Record("ToggleEnginePane"); }
    bool IsEnginePaneVisible() const override { return answer; }
    bool ChangeMainEngine() override { return Record("ChangeMainEngine"); }
    // The argument becomes part of the entry: true gives SetLevelFriend(1), false gives
    // SetLevelFriend(0).
    bool SetLevelFriend(bool newGame) override { return Record("SetLevelFriend" + Arg(newGame)); }
    bool IsFriendMode() const override { return answer; }
    bool SetLevelSparring(bool newGame) override {
        return Record("SetLevelSparring" + Arg(newGame));
    }
    bool IsSparring() const override { return answer; }
    bool SetLevelHandicap(bool newGame) override {
        return Record("SetLevelHandicap" + Arg(newGame));
    }
    bool IsHandicap() const override { return answer; }
    bool SetLevelOptimal() override { return Record("SetLevelOptimal"); }
    bool CanSetLevelOptimal() const override { return answer; }
    bool SetLevelFixedDepth() override { return Record("SetLevelFixedDepth"); }
    bool IsFixedDepth() const override { return answer; }
    bool SetLevelFixedTime() override { return Record("SetLevelFixedTime"); }
    bool IsFixedTimeRunning() const override { return answer; }
    bool ToggleInfiniteAnalysis() override { return Record("ToggleInfiniteAnalysis"); }
    bool IsInfiniteAnalysis() const override { return answer; }
    bool SwitchOffEngine() override { return Record("SwitchOffEngine"); }
    bool IsEngineOffIdle() const override { return answer; }
    bool SetPositionHandicap() override { return Record("SetPositionHandicap"); }
    bool HasLoadedMainEngine() const override { return answer; }
    bool RunTestSuite() override { return Record("RunTestSuite"); }
    bool AnnotateGame() override { return Record("AnnotateGame"); }
    bool CanAnnotateGame() const override { return answer; }
    bool BlunderCheckGame() override { return Record("BlunderCheckGame"); }
    bool CanBlunderCheckGame() const override { return answer; }
    bool AnalyseCorrespondenceGame() override { return Record("AnalyseCorrespondenceGame"); }
    bool ShootOutPosition() override { return Record("ShootOutPosition"); }
    bool CompareEngines() override { return Record("CompareEngines"); }
    bool CanCompareEngines() const override { return answer; }
    bool RunMonteCarlo() override { return Record("RunMonteCarlo"); }
    bool CanRunMonteCarlo() const override { return answer; }
    bool SearchMate() override { return Record("SearchMate"); }
    bool StartBenchmark() override { return Record("StartBenchmark"); }
    bool CanStartBenchmark() const override { return answer; }
    bool NewRatedGame() override { return Record("NewRatedGame"); }
    bool RunEngineTournament(bool newTournament) override {
        return Record("RunEngineTournament" + Arg(newTournament));
    }
    bool NewEngineMatch() override { return Record("NewEngineMatch"); }
    bool NewAuto232Match() override { return Record("NewAuto232Match"); }
    bool NextEngineGame() override { return Record("NextEngineGame"); }
    bool NextHumanGame() override { return Record("NextHumanGame"); }
    bool EditBookSettings() override { return Record("EditBookSettings"); }
    bool CanEditBookSettings() const override { return answer; }
    bool ResetBookLearning() override { return Record("ResetBookLearning"); }
    bool IsBookPaneShown() const override { return answer; }
    bool BookLearnFromGames() override { return Record("BookLearnFromGames"); }
    bool BookAddPriorityAnalysis() override { return Record("BookAddPriorityAnalysis"); }
    bool BookImportOldBook() override { return Record("BookImportOldBook"); }
    bool Hint() override { return Record("Hint"); }
    bool CanHint() const override { return answer; }
    bool Suggestion() override { return Record("Suggestion"); }
    bool CanSuggest() const override { return answer; }
    bool MayEngineMove() const override { return answer; }
    bool ToggleCoachWatching() override { return Record("ToggleCoachWatching"); }
    bool IsCoachWatching() const override { return answer; }
    bool ToggleMoveTutor() override { return Record("ToggleMoveTutor"); }
    bool IsMoveTutorShown() const override { return answer; }
    bool ToggleChatter() override { return Record("ToggleChatter"); }
    bool IsChatterShown() const override { return answer; }
    bool ToggleEngineText() override { return Record("ToggleEngineText"); }
    bool IsEngineTextShown() const override { return answer; }
    bool ToggleEvaluationProfile() override { return Record("ToggleEvaluationProfile"); }
    bool IsEvaluationProfileShown() const override { return answer; }
    bool PrintProfile() override { return Record("PrintProfile"); }
    bool UserDoubles() override { return Record("UserDoubles"); }
    bool CanDouble() const override { return answer; }
    bool Jadoube() override { return Record("Jadoube"); }
    bool CanJadoube() const override { return answer; }
    bool CancelSeriousGame() override { return Record("CancelSeriousGame"); }
    bool CanCancelSeriousGame() const override { return answer; }
    bool Adjudicate() override { return Record("Adjudicate"); }
    bool CanAdjudicate() const override { return answer; }
    bool ShowCrossTable() override { return Record("ShowCrossTable"); }
    bool CanShowCrossTable() const override { return answer; }
    bool ToggleTraining(Training kind) override { return Record("ToggleTraining" + Arg(kind)); }
    // The kind makes no difference: all trainings read as on, or all as off, together.
    bool IsTrainingOn(Training kind) const override {
        (void)kind;
        return answer;
    }
    bool StartAttackTraining() override { return Record("StartAttackTraining"); }
    bool StartCheckTraining() override { return Record("StartCheckTraining"); }
    bool StartDefenceTraining() override { return Record("StartDefenceTraining"); }
    bool GotoTarvex() override { return Record("GotoTarvex"); }
    bool ReplayDatabase() override { return Record("ReplayDatabase"); }
    bool MediaRecording() override { return Record("MediaRecording"); }
    bool OpenManual() override { return Record("OpenManual"); }
    bool UserInfo() override { return Record("UserInfo"); }
    bool LoadDevice() override { return Record("LoadDevice"); }
    bool OpenDefaultDatabase() override { return Record("OpenDefaultDatabase"); }
    // This getter does not follow `answer`; the path stays a default-constructed string until a
    // test sets `defaultDatabase`.
    SString GetDefaultDatabasePath() const override { return defaultDatabase; }

    // Public and changeable, so a test can turn a succeeding target into a failing one between two
    // calls without building the window again.
    bool answer;
    SString defaultDatabase;
    // Entries are in call order and pile up until the test clears them, so comparing the complete
    // vector needs a clear() before the command if others ran earlier.
    std::vector<std::string> calls;

private:
    // The entry is made before the answer is given, so a refused operation is recorded too: with
    // `answer` false, Hint adds "Hint" and returns false.
    bool Record(const std::string& call) {
        calls.push_back(call);
        return answer;
    }
    static std::string Arg(bool flag) { return flag ? "(1)" : "(0)"; }
    // The enumerator's number is written, so reordering Training changes the expected strings.
    static std::string Arg(Training kind) { return "(" + std::to_string(int(kind)) + ")"; }
};

class QuarnFrameTest : public PlayWindowTest {
protected:
    // A product play frame whose play window fills the host, with a recording target.
    PlayGameWin& MakeQuarnWindow(bool answer) {
        // A second call in one test destroys the earlier frame here, after which the window
        // reference from the first call must not be used.
        quarnFrame = std::make_unique<TestQuarnFrame>();
        quarnFrame->ShowIn(host.get());
        auto recording = std::make_unique<RecordingTarget>(answer);
        // Taken before the move, since `recording` is empty after it; from then on this pointer
        // only observes the double.
        target = recording.get();
        quarnFrame->SetCommandTarget(std::move(recording));
        PlayGameWin& window = *quarnFrame->GetPlayGameWindow();
        window.SetPosSizePixel(Point(0, 0), host->GetOutputSizePixel());
        window.Build();
        window.Show();
        ardenix_testing::PumpAndPaint();
        return window;
    }
    void TearDown() override {
        // The frame goes first because its play window was created on `host`, which comes from the
        // base fixture; the base teardown must not find a window still using it. `target` is not
        // valid from here on.
        quarnFrame.reset();
        PlayWindowTest::TearDown();
    }

    std::unique_ptr<TestQuarnFrame> quarnFrame;
    // Not owned: null until MakeQuarnWindow has run, and usable only while that call's frame
    // exists.
    RecordingTarget* target = nullptr;
};
