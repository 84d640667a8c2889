/*
 * Frames each job as a fixed sequence of host calls, with the host doing the actual work.
 * RunAnalysis depends on the feedback manager granting an operation, while RunPlayouts depends on
 * the user confirming the job's settings. Both go through SwitchEngineOn, but only the play-out
 * hands its answer to RestoreEngine.
 */
#include "app/playwindow/quarnwin/gamejobs.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"

std::int32_t GameJobs::OperationText(GameJobHost::Analysis analysis) {
    switch (analysis) {
    case GameJobHost::Analysis::kAnnotation:
        return kMsgAnnotation;
    case GameJobHost::Analysis::kBlunderCheck:
        return kMsgBlunderCheck;
    case GameJobHost::Analysis::kCorrespondence:
        return kMsgCorrespondence;
    default:
        return kMsgEngineComparison;
    }
}

bool GameJobs::SwitchEngineOn() {
    const bool wasOff = host.IsEngineOff();
    if (wasOff)
        host.SetEngineOff(false);
    return wasOff;
}

void GameJobs::RestoreEngine(bool wasOff) {
    if (host.IsEngineOff() != wasOff)
        host.SetEngineOff(wasOff);
}

bool GameJobs::RunAnalysis(GameJobHost::Analysis analysis) {
    FeedBackManager* feedback = GetFeedBackManager();
    // Without a granted operation nothing has been started, so only the views are refreshed and
    // the engine switch stays untouched.
    if (!feedback || !feedback->BeginOperation(GetMessageText(OperationText(analysis)))) {
        host.RefreshViews();
        return false;
    }
    SwitchEngineOn();
    const SString opening =
        analysis == GameJobHost::Analysis::kAnnotation ? host.GameOpeningName() : SString();
    host.RunAnalysis(analysis, opening);
    // The abort request is read while the operation is still open.
    const bool aborted = feedback->IsAbortRequested();
    host.StopClock();
    feedback->EndOperation();
    host.RefreshViews();
    return !aborted;
}

bool GameJobs::RunPlayouts(int kind, bool withDatabase) {
    std::unique_ptr<PlayoutJob> job = host.MakePlayout(kind);
    if (!job || !job->AskSettings())
        return false;
    host.ShowWaitCursor(true);
    host.StopClock();
    // -1 covers both no database wanted and one that failed to open; 0 is an open, empty database
    // and must still be closed.
    std::int64_t gamesBefore = -1;
    if (withDatabase)
        gamesBefore = host.OpenPlayoutDatabase();
    host.StopMainEngine();
    host.SetMainEngineBookAside(true);
    const bool wasOff = SwitchEngineOn();
    job->Run(withDatabase && gamesBefore >= 0);
    host.StopMainEngine();
    host.SetMainEngineBookAside(false);
    if (gamesBefore >= 0) {
        // The old count is the index of the first new game: with 120 before and 125 now, showing
        // starts at 120.
        if (host.PlayoutDatabaseGameCount() > gamesBefore)
            host.ShowPlayoutGames(gamesBefore);
        host.ClosePlayoutDatabase();
    }
    host.StopClock();
    RestoreEngine(wasOff);
    host.ShowWaitCursor(false);
    job.reset();
    host.RefreshViews();
    return false;
}
