#pragma once
// PlayQuarnWinTraining: the tactical training of the portal's play window: the trainer's run
// (TacticalTrainer) on the positions of the training database named in the tactical-training
// settings, acting on the window's play kernel and board. The settings dialog asks the run's
// minutes under the mode's text; the result step shows the round's points and the mode's
// high scores and offers another run.
#include "app/core/window/deferredcall.h"
#include "app/game/kernel/boardview.h"
#include "app/play/tacticalpositionfinder.h"
#include "app/playwindow/quarnwin/tacticaltrainer.h"
#include "framework/window/timer.h"

#include <chrono>
#include <memory>

class Database;
class PlayQuarnGameWin;
class TacticalTrainingVariables;

class PlayQuarnWinTraining : public TacticalTrainingHost,
                             public LinkHdl,
                             private BoardSquareListener {
public:
    // The catalog text of the round's points in the result.
    static constexpr std::int32_t kMsgPoints = 50339;

    // The training of the window (not owned; it owns the training), its high scores in the
    // file.
    PlayQuarnWinTraining(PlayQuarnGameWin& window,
                         const DirEntry& highScoreFile = TacticalHighScores::DefaultFile());
    ~PlayQuarnWinTraining() override;

    TacticalTrainer& GetTraining() { return training; }
    // The open training database; null between runs.
    Database* GetDatabase() const { return database; }

    // ---- TacticalTrainingHost ----
    bool AskTrainingSettings(int mode, int& minutes) override;
    bool OpenDatabase() override;
    void CloseDatabase() override;
    bool LoadNextExercise(int mode, SquareSet& targets) override;
    void NewGame() override;
    void SetDisplayFlags(std::uint32_t flags) override;
    void SetToolBarsHidden(bool hidden) override;
    void BindBoardToTraining(bool on) override;
    void SetClockTimes(std::int64_t white, std::int64_t black) override;
    void ResetClock() override;
    void ShowMarkings(const SquareMap& marks) override;
    void CancelDrag() override;
    bool AskAnotherRun(int mode, int points, const HighScoreEntry& scores) override;
    void StartTimer(std::uint32_t periodMs, const Link& timeUp) override;
    void StopTimer() override;
    void PostLater(const Link& call) override;

    // The board's press during a run: the pressed square goes to the training.
    void OnBoardSquarePressed(BoardView& board, int square) override;
    // The text of the result step.
    static SString ResultText(int points, const HighScoreEntry& scores);

private:
    // The kernel's clock counts the run's time down from the hundredths for both sides.
    void ShowRunClock(std::int64_t white, std::int64_t black);
    // A new game or position resets the kernel's clock to its level: during a run the clock
    // shows the run's remaining time again.
    void KeepRunClock();

    PlayQuarnGameWin& window;
    Database* database = nullptr;
    std::unique_ptr<TacticalPositionFinder> finder;
    int nextGame = 1;
    TacticalTrainer training;
    Timer timer;
    DeferredCall later;
    bool boardBound = false;
    // The run's clock counts down to this moment; off outside a run.
    std::chrono::steady_clock::time_point runEnds;
    bool runClock = false;
};
