#pragma once
// PlayQuarnWinTraining: the tactical training of the portal's play window: the training's run
// (TacticalTraining) on the exercises of the fixed set, acting on the window's play kernel and
// board. The settings dialog asks the run's minutes; the result step tells the points and
// offers another run.
#include "app/core/window/deferredcall.h"
#include "app/playwindow/quarnwin/tacticalexercises.h"
#include "app/playwindow/quarnwin/tacticaltraining.h"
#include "framework/window/timer.h"

class PlayQuarnGameWin;

class PlayQuarnWinTraining : public TacticalTrainingHost, public LinkHdl {
public:
    // The catalog texts of the settings question and of the result's question.
    static constexpr std::int32_t kMsgMinutes = 50286;
    static constexpr std::int32_t kMsgPoints = 50339;
    // The longest run the settings accept, in minutes.
    static constexpr int kMaxMinutes = 60;

    // The training of the window (not owned; it owns the training).
    explicit PlayQuarnWinTraining(PlayQuarnGameWin& window);
    ~PlayQuarnWinTraining() override;

    TacticalTraining& GetTraining() { return training; }

    // ---- TacticalTrainingHost ----
    bool AskTrainingSettings(int& minutes) override;
    bool LoadNextExercise(int kind, std::uint64_t& targets) override;
    void NewGame() override;
    void SetDisplayFlags(std::uint32_t flags) override;
    void SetToolBarsHidden(bool hidden) override;
    void BindBoardToTraining(bool on) override;
    void SetClockTimes(std::int64_t white, std::int64_t black) override;
    void ResetClock() override;
    void ShowMarkings(const SquareMap& marks) override;
    void CancelDrag() override;
    void EnterHighScore(int kind, int points, int seconds) override;
    bool AskAnotherRun(int kind, int points) override;
    void StartTimer(std::uint32_t periodMs, const Link& timeUp) override;
    void StopTimer() override;
    void PostLater(const Link& call) override;

    // The board's press during a run: the pressed square goes to the training.
    long OnBoardPress(void* board);

private:
    PlayQuarnGameWin& window;
    TacticalExercises exercises;
    TacticalTraining training;
    Timer timer;
    DeferredCall later;
    bool boardBound = false;
};
