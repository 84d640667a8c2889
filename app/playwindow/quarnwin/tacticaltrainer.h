#pragma once
// TacticalTrainer: the timed tactical training of the play kernel, in which the user marks
// squares on the board, by mode: every square a side can capture on (Attack, 1), every square
// from which a piece gives check (Check, 2) or every piece its own side does not defend
// (Defence, 3), found in the games of the training database. A run lasts the settings'
// minutes on both clocks, which count down while it lasts; a position is solved when the marked
// squares are exactly its targets, which scores one point per square and brings the next position.
// When the time is up, the unfinished position still scores its marked squares if none of them is
// wrong; the run's points per minute enter the mode's high scores, the board shows the solution,
// and the result step (posted, so that its dialog never opens inside the timer's call) shows the
// scores and offers another run.
//
// What it needs of the kernel, the window, the database and the dialogs comes through
// TacticalTrainingHost; the long operation around a run through the feedback manager.
#include "app/core/data/boardmarks.h"
#include "app/play/tacticaltargets.h"
#include "app/playwindow/quarnwin/tacticalhighscores.h"
#include "framework/base/link.h"
#include "framework/window/timer.h"

#include <chrono>
#include <cstdint>

// What the training needs of the play kernel and its window.
class TacticalTrainingHost {
public:
    virtual ~TacticalTrainingHost() = default;
    // The training settings dialog for the mode: the run's minutes; false when cancelled.
    virtual bool AskTrainingSettings(int mode, int& minutes) = 0;
    // Opens the training database; false when it cannot be opened or holds no game.
    virtual bool OpenDatabase() = 0;
    // Remembers where the search stands and releases the database.
    virtual void CloseDatabase() = 0;
    // The next position of the mode as the game's position (the host sets the game up, orients
    // the board for the side to move and refreshes) and its target squares; false when there
    // is none.
    virtual bool LoadNextExercise(int mode, SquareSet& targets) = 0;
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
    // The result dialog of the run with the mode's high scores; whether the user wants
    // another run.
    virtual bool AskAnotherRun(int mode, int points, const HighScoreEntry& scores) = 0;
    // The timer of the run: starts (period in ms, calling the link once) and stops.
    virtual void StartTimer(std::uint32_t periodMs, const Link& timeUp) = 0;
    virtual void StopTimer() = 0;
    // Runs the link later from the message loop.
    virtual void PostLater(const Link& call) = 0;
};

class TacticalTrainer : public LinkHdl {
public:
    // The modes.
    static constexpr int kNone = 0;
    static constexpr int kAttack = TacticalTargets::kAttack;
    static constexpr int kCheck = TacticalTargets::kCheck;
    static constexpr int kDefence = TacticalTargets::kDefence;
    // The marks of the board: a marked (or, at the end, correctly marked) square, a target the
    // user missed, a wrong mark.
    static constexpr std::int32_t kMarked = 5;
    static constexpr std::int32_t kMissed = 2;
    static constexpr std::int32_t kWrong = 4;
    // Display flags while a run lasts.
    static constexpr std::uint32_t kRunDisplayFlags = 0x8000001;
    // Operation texts: attack, check, defence, another run; the failure to start.
    static constexpr std::int32_t kMsgAttack = 50292;
    static constexpr std::int32_t kMsgCheck = 50293;
    static constexpr std::int32_t kMsgDefence = 50294;
    static constexpr std::int32_t kMsgAgain = 50291;
    static constexpr std::int32_t kMsgCannotStart = 616;
    // How often the clocks show the run's time left.
    static constexpr unsigned long kClockTickMs = 250;

    // A trainer whose high scores live in the file (read now, written after every run and
    // when the trainer goes).
    TacticalTrainer(TacticalTrainingHost& host, const DirEntry& highScoreFile);
    ~TacticalTrainer();
    TacticalTrainer(const TacticalTrainer&) = delete;
    TacticalTrainer& operator=(const TacticalTrainer&) = delete;

    // The settings dialog, then a long operation and the first run of the mode; true (a
    // cancelled dialog or a running operation start nothing, a failure is told).
    bool StartAttack() { return Start(kAttack); }
    bool StartCheck() { return Start(kCheck); }
    bool StartDefence() { return Start(kDefence); }
    bool Start(int mode);

    // One timed run of the current mode; false (nothing started) for no mode, without a
    // database or when no game of it yields a first position.
    bool RunTacticalTraining();
    // Sets up the next position during a run; without one the run ends as if the time were
    // up (false).
    bool FindNextPosition();
    // The board's click during a run: toggles the square's mark; the exact set solves.
    void OnTrainingSquareClicked(int square);
    // Toggles the square in the selection.
    void ToggleSquare(int square) { selection.Toggle(square); }
    // The selection equals the target.
    bool IsSolved() const { return selection == target; }
    // When solved, the selection's squares are added to the run's points; the selection is
    // cleared in any case.
    void ScoreSolved();
    // The end of a run: a selection inside the target still scores; the run enters the mode's
    // high scores.
    void EndRun();
    // The run's length in seconds.
    int RunSeconds() const { return minutes * 60; }
    // The time is up: the run ends, the result step is posted.
    long OnTrainingTimeUp(void*);
    // The result dialog; another run starts under a new operation.
    long OnTrainingFinished(void*);
    // Ends a run (also the abort of its operation): timer, drag, operation, clock, board and
    // bars back; the solution shown.
    long StopTacticalTraining(void*);
    // The clocks show the run's time left (both count down together while the run lasts).
    long OnClockTick(void*);
    // The run's time left in hundredths of a second, 0 once it is up.
    std::int64_t HundredthsLeft() const;
    // The board's marks: during the run the marked squares; at the end the solution.
    void ShowTrainingMarkings(bool endOfRun);

    // The high scores from and into the file.
    void LoadHighScores() { highScores.Load(highScoreFile); }
    void SaveHighScores() const { highScores.Save(highScoreFile); }

    int GetMode() const { return mode; }
    int GetPoints() const { return points; }
    int GetMinutes() const { return minutes; }
    const SquareSet& GetTarget() const { return target; }
    const SquareSet& GetSelection() const { return selection; }
    const SquareMap& GetMarks() const { return marks; }
    // The high scores of a mode (1 to 3); null for another number.
    const HighScoreEntry* GetHighScore(int forMode) { return highScores.GetEntry(forMode); }

private:
    // The operation text of the mode.
    static std::int32_t OperationText(int mode);
    // Starts the run under the begun operation; a failure is told and the operation ended.
    void RunUnderOperation();

    TacticalTrainingHost& host;
    DirEntry highScoreFile;
    TacticalHighScores highScores;
    int mode = kNone;
    int lastMode = kNone;
    int points = 0;
    int minutes = 1;
    SquareSet target;
    SquareSet selection;
    SquareMap marks;
    std::chrono::steady_clock::time_point runEnds;
    AutoTimer clockTick;
};
