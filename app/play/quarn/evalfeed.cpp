/*
 * Passes the scores of the coach's engine on to the pane's watcher and to the evaluation history.
 * Notices come from the engine manager or from a followed engine's lines link, and both end in
 * FeedEngine, which filters them and calls FeedScore and WatchScore. Scores are recorded at the
 * ply that StartPly set last, so it has to run before a new ply's scores arrive. The watcher is
 * asked of the host anew each time and may be null.
 */
#include "app/play/quarn/evalfeed.h"

#include "app/chess/gamecursor.h"
#include "app/chess/position.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/localenginemanager.h"
#include "app/play/quarn/evalhistorydisplay.h"
#include "app/play/quarn/evalwatcher.h"
#include "app/tactics/evaluatedvariation.h"

EvalFeed::EvalFeed(EvalFeedHost& host) : host(host), manager(host.GetEngineManager()) {
    ResetForNewGame();
    if (manager != nullptr)
        manager->AddListener(this);
}

EvalFeed::~EvalFeed() {
    Unregister();
}

void EvalFeed::Unregister() {
    if (manager != nullptr)
        manager->RemoveListener(this);
    // Cleared so that a second call, such as the destructor's after the kernel's, does not touch a
    // manager that may be gone.
    manager = nullptr;
}

void EvalFeed::FollowEngine(ChessEngine64::EngineWrapper& engine) {
    engine.SetLinesLink(this);
}

void EvalFeed::LeaveEngine(ChessEngine64::EngineWrapper& engine) {
    // Emptied only while the link is still the feed's, so a listener set in the meantime stays.
    if (engine.GetLinesLink() == this)
        engine.SetLinesLink(nullptr);
}

// Links given to SetUpdateLink or SetResetLink reach the watcher only with the next call of this
// method.
EvalWatcher* EvalFeed::InstallLinks() {
    EvalWatcher* watcher = host.GetEvalWatcher();
    if (watcher != nullptr) {
        watcher->update = update;
        watcher->reset = reset;
    }
    return watcher;
}

void EvalFeed::ResetForNewGame() {
    ply = EvalWatcher::kNoPly;
    if (EvalWatcher* watcher = host.GetEvalWatcher())
        watcher->FullReset();
    InstallLinks();
}

void EvalFeed::ResetForNewPosition() {
    if (EvalWatcher* watcher = host.GetEvalWatcher())
        watcher->LightReset();
    InstallLinks();
}

void EvalFeed::StartPly(const GameCursor& cursor) {
    // The ply moves on even without a watcher, since FeedScore records at it.
    ply = cursor.GetPly();
    if (EvalWatcher* watcher = host.GetEvalWatcher())
        watcher->NewPly(ply, cursor.position != nullptr ? cursor.position->GetSideToMove() : 0);
    InstallLinks();
}

void EvalFeed::PauseWatcher() {
    if (EvalWatcher* watcher = host.GetEvalWatcher())
        watcher->paused = true;
}

void EvalFeed::ResumeWatcher() {
    if (EvalWatcher* watcher = host.GetEvalWatcher())
        watcher->paused = false;
}

void EvalFeed::Suspend() {
    // The feed's own flag keeps FeedEngine quiet even when there is no watcher to mark.
    suspended = true;
    if (EvalWatcher* watcher = host.GetEvalWatcher())
        watcher->suspended = true;
}

void EvalFeed::Unsuspend() {
    suspended = false;
    if (EvalWatcher* watcher = host.GetEvalWatcher())
        watcher->suspended = false;
}

std::int32_t EvalFeed::GetLastChange() const {
    const EvalWatcher* watcher = host.GetEvalWatcher();
    return watcher != nullptr ? watcher->lastChange : 0;
}

EvalScore EvalFeed::GetPreviousEvaluation() const {
    const EvalWatcher* watcher = host.GetEvalWatcher();
    return watcher != nullptr ? watcher->previous : EvalScore();
}

void EvalFeed::FeedScore(ChessEngine64::EngineWrapper*, const EvalScore& evaluation) {
    EvalHistoryDisplay* display = host.GetEvalHistory();
    if (suspended || display == nullptr)
        return;
    // Recording stands first in the condition, so it happens whatever the later checks say; they
    // decide only about the redraw. Depth 7 can start the timer, depth 6 cannot.
    if (display->RecordEvaluation(ply, evaluation) && evaluation.depth > kRedrawDepth &&
        host.IsFirstPaneLive() && display->IsVisible())
        display->StartRedrawTimer();
}

void EvalFeed::WatchScore(const EvalScore& evaluation) {
    if (suspended)
        return;
    if (EvalWatcher* watcher = InstallLinks())
        watcher->Watch(evaluation, host.GetCoachThreshold());
}

void EvalFeed::LinesChanged(ChessEngine64::EngineWrapper& wrapper) {
    FeedEngine(wrapper);
}

void EvalFeed::OnDepthChanged(ChessEngine64::EngineWrapper& wrapper) {
    FeedEngine(wrapper);
}

void EvalFeed::FeedEngine(ChessEngine64::EngineWrapper& wrapper) {
    if (suspended || &wrapper != host.GetCoachEngine() || !wrapper.HasBestMove())
        return;
    EvalScore score;
    if (wrapper.GetScore(score)) {
        FeedScore(&wrapper, score);
        WatchScore(score);
    }
    // The line is asked for separately, so it is shown even when the engine gave no score.
    EvaluatedVariation line;
    if (wrapper.GetMainLine(line))
        host.ShowEngineLine(line);
}
