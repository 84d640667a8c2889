/*
 * Answers each tool request from plain fields that a test sets beforehand, and records the effects
 * for checking afterwards. Ordered actions go into one log, which the match controllers made by
 * the host write to as well, so a test can compare the sequence across both. Paired calls push and
 * pop a mode, set and clear a value, or count up and down, and ExpectRestored checks that these
 * pairs balance. One outcome field drives both RunTool and the controller's RunMatch, so the same
 * test can cover success, cancelling and an exception.
 */
#pragma once
// A stand-in for the play window under the tools: a host that records what the tools do and
// keeps the state they set, and an engine-match controller that answers as told.
#include "app/playwindow/quarnframe/playquarntoolhost.h"
#include "app/playwindow/quarnframe/playquarnwintools.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

// How the double's tool and controller answer.
enum class ToolOutcome { Done, Cancelled, Thrown };

class RecordingToolController : public PlayQuarnMatchController {
public:
    using Outcome = ToolOutcome;
    using Run = PlayQuarnMatchController::Run;

    RecordingToolController(Outcome outcome, int answer, std::vector<std::string>& log)
        : outcome(outcome), answer(answer), log(log) {}
    int RunMatch(Run) override {
        // Logged before the outcome is looked at, so a run that throws still leaves its entry.
        log.push_back("RunMatch");
        if (outcome == Outcome::Thrown)
            throw std::runtime_error("controller failed");
        // A cancelled run answers 0 whatever answer holds; with the host's default matchAnswer of
        // 1, Done gives 1 and Cancelled gives 0.
        return outcome == Outcome::Done ? answer : 0;
    }
    bool StartUsersGame() override {
        log.push_back("StartUsersGame");
        return usersGame;
    }
    bool StoreUsersGameResult() override {
        log.push_back("StoreUsersGameResult");
        return true;
    }
    Outcome outcome;
    int answer;
    bool usersGame = true;
    // A reference to the host's log, so the host must outlive each controller it creates.
    std::vector<std::string>& log;
};

// A host that records what the tools do and keeps the state they set.
class RecordingToolHost : public PlayQuarnToolHost {
public:
    using Tool = PlayQuarnToolHost::Tool;
    using Outcome = ToolOutcome;

    void SetDisplayFlags(std::uint32_t value) override {
        flags = value;
        log.push_back("Flags " + std::to_string(value));
    }
    std::uint32_t GetDisplayFlags() const override { return flags; }
    void EnterMode(int mode) override {
        modes.push_back(mode);
        log.push_back("Enter " + std::to_string(mode));
    }
    void LeaveMode(int mode) override {
        // The expectation does not end the test, so the check below is still needed: back() and
        // pop_back() on an empty vector are undefined.
        EXPECT_FALSE(modes.empty());
        if (!modes.empty()) {
            // Modes must be left in reverse order of entry: after entering 3 and then 5, leaving 3
            // first reports a failure and still pops one entry.
            EXPECT_EQ(modes.back(), mode);
            modes.pop_back();
        }
        log.push_back("Leave " + std::to_string(mode));
    }
    // The serious game's operation, logged as "Begin 35 serious".
    bool BeginSeriousGameOperation() override {
        if (!BeginLongOperation(PlayQuarnWinTools::kMsgSeriousGame))
            return false;
        // Extends the entry that BeginLongOperation has just pushed, so nothing may be logged
        // between the two. A refused start returns earlier and leaves the log as it was.
        log.back() += " serious";
        return true;
    }
    bool BeginLongOperation(std::int32_t message) override {
        // Operations do not nest: a second start is refused until EndLongOperation resets the
        // message to 0. A refusal is not logged. Since 0 means that none is running, a message of
        // 0 would not block a later start.
        if (longOperation != 0 || refuseLongOperation)
            return false;
        longOperation = message;
        log.push_back("Begin " + std::to_string(message));
        return true;
    }
    void EndLongOperation() override {
        longOperation = 0;
        log.push_back("End");
    }
    void SetAutomaticPlay(bool on) override {
        automaticPlay = on;
        log.push_back(on ? "Auto on" : "Auto off");
    }
    bool SetNotationOption(bool on) override {
        // The old value goes back to the caller, which needs it to restore the option later.
        const bool old = notation;
        notation = on;
        return old;
    }
    void CloseAllEngines() override { log.push_back("Close"); }
    void ShowMessageBarText(std::int32_t message) override { barMessages.push_back(message); }
    bool ConfirmLeaveGame() override { return leaveGame; }
    bool HasProductKernel() const override { return productKernel; }
    bool HasLoadedMainEngine() const override { return mainEngine; }
    bool MainEngineSupportsVariant() const override { return true; }
    void EnsureEngineForVariant() override {}
    bool StartMainEngine() override {
        log.push_back("StartEngine");
        // The result replaces mainEngine even if that was true before, so HasLoadedMainEngine
        // agrees with the answer given here.
        mainEngine = startableEngine;
        return mainEngine;
    }
    int GetLinePlies() const override { return plies; }
    int GetVariant() const override { return variant; }
    void SuspendForAutomaticPlay() override {
        // A signed count rather than a flag: two suspends with one resume leave 1, and a resume
        // too many leaves -1, so both show up in ExpectRestored.
        ++suspended;
        log.push_back("Suspend");
    }
    void ResumeAfterAutomaticPlay() override {
        --suspended;
        log.push_back("Resume");
    }
    void StopInfiniteAnalysis() override {}
    void SaveEngineState() override { ++savedEngineStates; }
    void RestoreEngineState() override { --savedEngineStates; }
    void HoldBook() override { ++heldBooks; }
    void ReturnBook() override { --heldBooks; }
    int GetCorrespondenceEngines() const override { return correspondenceEngines; }
    bool IsTrainingSet(Tool) const override { return training; }
    bool IsReplaceSet(Tool) const override { return replace; }
    bool ChangeMainEngine() override { return engineChosen; }
    bool OpenGameHere(Database*, std::int32_t number) override {
        log.push_back("Open " + std::to_string(number));
        // The attempt is logged even when it fails. With unopenable at 7, games 6 and 8 open and 7
        // does not; the default of -1 refuses no game with a positive number.
        return number != unopenable;
    }
    bool ReplaceGame() override {
        log.push_back("Replace");
        return true;
    }
    bool AppendGameToDatabase(int) override {
        log.push_back("Append");
        return true;
    }
    bool IsTrainingOn(int kind) const override { return trainingKind == kind; }
    // At most one kind is on: with kind 2 on, toggling 2 gives 0 (none), while toggling 3 switches
    // straight to 3.
    void ToggleTraining(int kind) override { trainingKind = trainingKind == kind ? 0 : kind; }
    void ShowInformation(std::int32_t message) override { information.push_back(message); }
    bool TakeBackInSeriousGame(bool) override {
        log.push_back("TakeBack");
        return true;
    }
    bool AskTool(Tool, bool several) override {
        // Kept before the answer, so a test can read it after a cancelled dialog too.
        severalGames = several;
        return !cancelDialog;
    }
    bool RunTool(Tool) override {
        log.push_back("Run");
        if (outcome == Outcome::Thrown)
            throw std::runtime_error("analysis failed");
        return outcome == Outcome::Done;
    }
    std::unique_ptr<PlayQuarnMatchController> CreateMatchController() override {
        // Outcome and matchAnswer are copied at this moment; changing them on the host later does
        // not affect a controller already created.
        auto controller = std::make_unique<RecordingToolController>(outcome, matchAnswer, log);
        controller->usersGame = usersGame;
        return controller;
    }
    void StartSeriousGame(int) override {
        seriousGame = true;
        log.push_back("StartSerious");
    }
    void StartTournamentSession(SeriousGameEnd& whenEnded,
                                std::function<void()> whenStopped) override {
        session = true;
        // Only the address is kept, so the caller's object must still exist when a test uses it
        // through ended.
        ended = &whenEnded;
        stopped = std::move(whenStopped);
        log.push_back("StartSession");
    }
    bool IsSessionRunning() const override { return session; }
    void CancelSession() override {
        // Clears the flag alone: stopped is not called, and ended and stopped keep their values,
        // so a test that wants the stop to run must call it itself.
        session = false;
        log.push_back("CancelSession");
    }
    void FinishSeriousGame() override {
        seriousGame = false;
        log.push_back("FinishSerious");
    }

    // Every bracketed state is back where it was.
    void ExpectRestored(const std::string& name) const {
        // The name appears in each failure message, which tells apart the cases of a test that
        // loops over tools. Session, seriousGame and notation are not compared here.
        EXPECT_EQ(flags, PlayQuarnWinTools::kAllCommands) << name;
        EXPECT_TRUE(modes.empty()) << name;
        EXPECT_EQ(longOperation, 0) << name;
        EXPECT_FALSE(automaticPlay) << name;
        EXPECT_EQ(suspended, 0) << name;
        EXPECT_EQ(savedEngineStates, 0) << name;
        EXPECT_EQ(heldBooks, 0) << name;
    }

    Outcome outcome = Outcome::Done;
    bool productKernel = true;
    bool mainEngine = true;
    // What StartMainEngine finds: whether the default engine loads.
    bool startableEngine = false;
    bool leaveGame = true;
    bool cancelDialog = false;
    bool refuseLongOperation = false;
    bool training = false;
    bool notation = true;
    bool usersGame = true;
    bool seriousGame = false;
    // The kernel's session and the window's ends of its game.
    bool session = false;
    SeriousGameEnd* ended = nullptr;
    std::function<void()> stopped;
    bool replace = false;
    bool engineChosen = true;
    bool severalGames = false;
    std::int32_t unopenable = -1;
    int trainingKind = 0;
    std::vector<std::int32_t> information;
    int plies = 10;
    int variant = 0;
    int correspondenceEngines = 2;
    int matchAnswer = 1;
    std::uint32_t flags = PlayQuarnWinTools::kAllCommands;
    std::vector<int> modes;
    std::int32_t longOperation = 0;
    bool automaticPlay = false;
    int suspended = 0;
    int savedEngineStates = 0;
    int heldBooks = 0;
    std::vector<std::int32_t> barMessages;
    std::vector<std::string> log;
};
