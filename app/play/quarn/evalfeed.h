#pragma once
// EvalFeed: keeps the evaluation watcher of the main engine's output pane in step with the game
// (new game, new position, each new ply), records every evaluation of the main engine into the
// kernel's evaluation history display, and lets others pause or suspend the watcher. It is the
// play kernel's coach monitor: the sparring chooser suspends it while its own searches run.
#include "app/chess/evalscore.h"
#include "app/engines/coachmonitor.h"
#include "app/engines/enginemanagerlistener.h"
#include "app/engines/engineprogresslistener.h"
#include "framework/base/link.h"

class EvalHistoryDisplay;
class EvaluatedVariation;
class GameCursor;
class LocalEngineManager;
struct EvalWatcher;
namespace ChessEngine64 {
class EngineWrapper;
}

// What the feed reads of its play kernel.
class EvalFeedHost {
public:
    virtual ~EvalFeedHost() = default;
    // The engines of the kernel's window; none without a window.
    virtual LocalEngineManager* GetEngineManager() const = 0;
    // The watcher of the current engine's output pane; none without engine or pane.
    virtual EvalWatcher* GetEvalWatcher() const = 0;
    // The kernel's evaluation history display; none without one.
    virtual EvalHistoryDisplay* GetEvalHistory() const = 0;
    // The engine the coach listens to; none without one.
    virtual ChessEngine64::EngineWrapper* GetCoachEngine() const = 0;
    // The engine manager's first output pane exists and is not frozen.
    virtual bool IsFirstPaneLive() const = 0;
    // The coach's threshold in centipawns: a worsening beyond it makes the watcher signal.
    virtual std::int32_t GetCoachThreshold() const = 0;
    // The main line of each evaluation fed, for the board that follows it; nothing by default.
    virtual void ShowEngineLine(const EvaluatedVariation& line) { (void)line; }
};

class EvalFeed : public CoachMonitor,
                 public ChessEngine64::EngineProgressListener,
                 public EngineManagerListener {
public:
    // The depth above which a recorded evaluation restarts the display's redraw timer.
    static constexpr int kRedrawDepth = 6;

    // Links empty, flags clear, reset for a new game; listens to the depth notices of the
    // kernel's engine manager when there is one.
    explicit EvalFeed(EvalFeedHost& host);
    ~EvalFeed() override;
    EvalFeed(const EvalFeed&) = delete;
    EvalFeed& operator=(const EvalFeed&) = delete;

    // Stops listening to the engine manager (the kernel calls it before it goes).
    void Unregister();
    // An engine outside the engine manager (the play window's driver) reports to the feed:
    // the feed is its lines listener, told each new evaluation. Called again after each load,
    // since a loaded engine starts with empty links; LeaveEngine empties the slot again when
    // the feed still holds it.
    void FollowEngine(ChessEngine64::EngineWrapper& engine);
    void LeaveEngine(ChessEngine64::EngineWrapper& engine);
    // Writes the feed's update and reset links into the watcher; answers the watcher (none).
    EvalWatcher* InstallLinks();
    // Ply 600, full reset of the watcher, links installed.
    void ResetForNewGame();
    // Light reset of the watcher, links installed.
    void ResetForNewPosition();
    // The watcher moves to the cursor's ply with the position's side to move.
    void StartPly(const GameCursor& cursor);
    // Pause and resume the watcher (the hint search does while it runs).
    void PauseWatcher();
    void ResumeWatcher();
    // Suspended, no evaluation reaches the history display; the watcher is suspended alike.
    void Suspend() override;
    void Unsuspend();
    // The engine road's name for Unsuspend.
    void Resume() override { Unsuspend(); }
    bool IsSuspended() const override { return suspended; }
    // The watcher's last evaluation change (0 without watcher) and previous evaluation (empty
    // without watcher).
    std::int32_t GetLastChange() const;
    EvalScore GetPreviousEvaluation() const;
    // Records the evaluation at the feed's ply into the history display (nothing while
    // suspended or without a display); a deep one restarts the display's redraw timer.
    void FeedScore(ChessEngine64::EngineWrapper* engine, const EvalScore& evaluation);
    // The watcher judges the main engine's evaluation of the feed's ply (nothing while
    // suspended or without a watcher).
    void WatchScore(const EvalScore& evaluation);
    // The links the coach installs: called by the watcher.
    void SetUpdateLink(const Link& link) { update = link; }
    void SetResetLink(const Link& link) { reset = link; }
    int GetPly() const { return ply; }

    // A followed engine's new lines: fed as the manager's notice is.
    void LinesChanged(ChessEngine64::EngineWrapper& wrapper) override;
    // The engine manager's notice that a wrapper reported a new depth: the main engine's
    // evaluation is fed.
    void OnDepthChanged(ChessEngine64::EngineWrapper& wrapper) override;

private:
    // The coach's engine reported a best move: its score is fed and watched, its main line shown.
    void FeedEngine(ChessEngine64::EngineWrapper& wrapper);

    EvalFeedHost& host;
    LocalEngineManager* manager = nullptr;
    Link update;
    Link reset;
    int ply = 600;
    bool suspended = false;
};
