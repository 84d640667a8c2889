#pragma once
// TacticalTraining: the timed tactical training of the play kernel, in which the user marks
// squares on the board: every capture ("attack", kind 1), every checking square (kind 2) or
// every threatened piece (defence, kind 3) of an exercise position. A run lasts the training's
// minutes on both clocks; an exercise is solved when the marked squares are exactly its
// targets, which scores one point per square and brings the next exercise. When the time is
// up, the unfinished exercise still scores its marked squares if none of them is wrong; the
// board shows the solution, and the result step (posted, so that its dialog never opens
// inside the timer's call) offers another run.
//
// What it needs of the kernel, the window, the exercises and the result dialog comes through
// TacticalTrainingHost; the long operation around a run through the feedback manager.
#include "app/core/data/boardmarks.h"
#include "framework/base/link.h"

#include <cstdint>

class Position;

// What the training needs of the play kernel and its window.
class TacticalTrainingHost {
public:
    virtual ~TacticalTrainingHost() = default;
    // The training settings dialog: the run's minutes; false when cancelled.
    virtual bool AskTrainingSettings(int& minutes) = 0;
    // The next exercise of the kind as the game's position (the host sets the game up, orients
    // the board for the side to move and refreshes) and its target squares (bit i square i);
    // false when there is none.
    virtual bool LoadNextExercise(int kind, std::uint64_t& targets) = 0;
    // A new game in the kernel.
    virtual void NewGame() = 0;
    // The window's display flags and the frame's tool bars.
    virtual void SetDisplayFlags(std::uint32_t flags) = 0;
    virtual void SetToolBarsHidden(bool hidden) = 0;
    // The board's clicks go to the training (on) or back to the kernel, with the kernel quiet
    // while the training runs.
    virtual void BindBoardToTraining(bool on) = 0;
    // Both clocks in hundredths, started; the clock reset.
    virtual void SetClockTimes(std::int64_t white, std::int64_t black) = 0;
    virtual void ResetClock() = 0;
    // The board shows the position with the marks, at once.
    virtual void ShowMarkings(const SquareMap& marks) = 0;
    // The board drops a drag in progress.
    virtual void CancelDrag() = 0;
    // The run's total enters the high scores of the kind.
    virtual void EnterHighScore(int kind, int points, int seconds) = 0;
    // The result dialog of the run; whether the user wants another run.
    virtual bool AskAnotherRun(int kind, int points) = 0;
    // The timer of the run: starts (period in ms, calling the link once) and stops.
    virtual void StartTimer(std::uint32_t periodMs, const Link& timeUp) = 0;
    virtual void StopTimer() = 0;
    // Runs the link later from the message loop.
    virtual void PostLater(const Link& call) = 0;
};

class TacticalTraining : public LinkHdl {
public:
    // The kinds of exercise.
    static constexpr int kNone = 0;
    static constexpr int kCaptures = 1;
    static constexpr int kChecks = 2;
    static constexpr int kDefence = 3;
    // The marks of the board: a marked (or, at the end, correctly marked) square, a target the
    // user missed, a wrong mark.
    static constexpr std::int32_t kMarked = 5;
    static constexpr std::int32_t kMissed = 2;
    static constexpr std::int32_t kWrong = 4;
    // Display flags while a run lasts.
    static constexpr std::uint32_t kRunDisplayFlags = 0x8000001;
    // Operation texts: captures, checks, defence, another run; the failure to start.
    static constexpr std::int32_t kMsgCaptures = 50292;
    static constexpr std::int32_t kMsgChecks = 50293;
    static constexpr std::int32_t kMsgDefence = 50294;
    static constexpr std::int32_t kMsgAgain = 50291;
    static constexpr std::int32_t kMsgCannotStart = 616;

    explicit TacticalTraining(TacticalTrainingHost& host);

    // The settings dialog, then a long operation and the first run of the kind; true (a
    // cancelled dialog or a running operation start nothing, a failure is told).
    bool StartAttackTraining() { return Start(kCaptures); }
    bool StartCheckTraining() { return Start(kChecks); }
    bool StartDefenceTraining() { return Start(kDefence); }
    bool Start(int kind);

    // One timed run of the current kind; false for no kind or without an exercise.
    bool RunTacticalTraining();
    // Sets up the next exercise; without one the run ends as if the time were up (false).
    bool NextTrainingPosition();
    // The board's click during a run: toggles the square's mark; the exact set solves.
    void OnTrainingSquareClicked(int square);
    // The time is up: the unfinished exercise is scored, the run ends, the result step posted.
    long OnTrainingTimeUp(void*);
    // The result dialog; another run starts under a new operation.
    long OnTrainingFinished(void*);
    // Ends a run (also the abort of its operation): timer, drag, operation, clock, board and
    // bars back; the solution shown.
    long StopTacticalTraining(void*);
    // The board's marks: during the run the marked squares; at the end the solution.
    void ShowTrainingMarkings(bool endOfRun);

    int GetKind() const { return kind; }
    int GetPoints() const { return points; }
    int GetMinutes() const { return minutes; }
    std::uint64_t GetTargets() const { return targets; }
    std::uint64_t GetMarked() const { return marked; }
    const SquareMap& GetMarks() const { return marks; }

private:
    // The operation text of the kind.
    static std::int32_t OperationText(int kind);
    // Starts the run under the begun operation; a failure is told and the operation ended.
    void RunUnderOperation();

    TacticalTrainingHost& host;
    int kind = kNone;
    int lastKind = kNone;
    int points = 0;
    int minutes = 5;
    std::uint64_t targets = 0;
    std::uint64_t marked = 0;
    SquareMap marks;
};
