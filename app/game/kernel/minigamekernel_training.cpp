// The kernel's faces of its training questions (TrainingQuestions) and its automatic replay
// of a line.
#include "app/chess/gamecursor.h"
#include "app/core/events/pumpingwait.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/game/kernel/minigamekernel.h"
#include "platform/system/messagequeue.h"

namespace GameDocument {

namespace {

// The replay step unit in milliseconds.
constexpr int kReplayUnit = 200;
// Replay delays that stop and pause the replay.
constexpr int kReplayStop = -1;
constexpr int kReplayPause = -2;
// How long one wait for a message lasts before the waiting loop looks at its flags again.
constexpr plat::DWORD kMessageWaitMs = 100;

} // namespace

bool MiniGameKernel::SetTrainingEnabled(bool on) {
    return training.SetEnabled(on);
}

void MiniGameKernel::ReloadTrainingSetting() {
    training.SetEnabled(settings.enableTraining);
}

int MiniGameKernel::GotoFirstTrainingQuestion(bool stepIn) {
    return training.GotoFirstQuestion(stepIn);
}

void MiniGameKernel::StartTrainingQuestion(TrainingItem& item) {
    training.Open(item);
}

void MiniGameKernel::TrainingAnswer(int from, int to) {
    training.Answer(from, to);
}

bool MiniGameKernel::EndTrainingQuestion() {
    return training.End();
}

bool MiniGameKernel::ReplayLine() {
    Refresh(false, true);
    replayDelay = settings.replaySpeed < 0 ? 1 : settings.replaySpeed;
    bool stopped = false;
    while (!stopped && cursor->GetPly() < cursor->GetLineLength()) {
        // A pause holds the replay until another speed comes; a program told to end stops it,
        // as a stop does.
        while (replayDelay == kReplayPause && !FeedBackManager::IsTerminationRequested())
            WaitForMessage();
        if (FeedBackManager::IsTerminationRequested())
            return true;
        ForwardWithoutQuestion();
        FeedBackManager* feedback = GetFeedBackManager();
        stopped =
            (feedback != nullptr && feedback->TestAndClearAbort()) || replayDelay == kReplayStop;
        if (replayDelay > 0)
            WaitReplayStep(replayDelay * kReplayUnit);
    }
    return stopped;
}

void MiniGameKernel::WaitReplayStep(int milliseconds) {
    WaitPumpingMessages(static_cast<std::uint32_t>(milliseconds), false);
}

void MiniGameKernel::WaitForMessage() {
    plat::MsgWaitForMultipleObjects(0, nullptr, 0, kMessageWaitMs, plat::QS_ALLINPUT);
    if (FeedBackManager* feedback = GetFeedBackManager())
        while (feedback->HasPendingMessage())
            feedback->PumpMessage();
}

} // namespace GameDocument
