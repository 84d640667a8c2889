// The kernel's training questions and its automatic replay of a line.
#include "app/chess/gamecursor.h"
#include "app/chess/movelist.h"
#include "app/chess/movenode.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/chess/trainingitem.h"
#include "app/core/events/pumpingwait.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/db/database/database.h"
#include "app/db/database/rzfiledatabase.h"
#include "app/db/manager/dbmanager.h"
#include "app/db/search/gamesearchmask.h"
#include "app/game/kernel/cursorannotations.h"
#include "app/game/kernel/gamekernelwinlink.h"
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
// The special flag of a promotion.
constexpr std::uint8_t kPromotionFlag = 0x40;

// Whether two moves are the same answer: the squares, and the piece of a promotion.
bool SameAnswer(const Move& answer, const MoveNode& move) {
    if (answer.from != move.from || answer.to != move.to)
        return false;
    return (answer.special & kPromotionFlag) == 0 || answer.promotion == move.promotion;
}

// The points available and achieved over the questions of the line's moves.
void SumPoints(const MoveLine& line, int& available, int& achieved) {
    for (int ply = 0; ply < line.count; ++ply)
        if (const TrainingItem* item = GetTrainingItem(line.nodes[ply])) {
            available += item->maxPoints;
            achieved += item->scoredPoints;
        }
}

// Whether the move asks a question the kernel opens.
bool AsksQuestion(const MoveNode& move) {
    const TrainingItem* item = GetTrainingItem(move);
    return item != nullptr && !item->answered && (item->GetKind() == 1 || item->GetKind() == 2);
}

} // namespace

bool MiniGameKernel::SetTrainingEnabled(bool on) {
    const bool previous = trainingEnabled;
    if (previous == on)
        return previous;
    trainingEnabled = on;
    settings.enableTraining = on;
    link->SetNotationOption(on);
    if (on)
        GotoFirstTrainingQuestion(false);
    const bool wasModified = modified;
    RefreshAll(on, true);
    modified = wasModified;
    return previous;
}

void MiniGameKernel::ReloadTrainingSetting() {
    SetTrainingEnabled(settings.enableTraining);
}

int MiniGameKernel::GotoFirstTrainingQuestion(bool stepIn) {
    GameSearchMask mask;
    mask.annotations.SetTrainingSearch();
    mask.annotations.UpdateActive();
    const int found = mask.annotations.MatchGame(*game);
    if (found == kNoQuestion) {
        cursor->GotoTreeIndex(0, false);
    } else {
        link->SelectNotationTab();
        cursor->GotoTreeIndex(found, false);
        if (stepIn)
            Forward();
    }
    Refresh(false, true);
    return found;
}

void MiniGameKernel::StartTrainingQuestion(TrainingItem& item) {
    const int kind = item.GetKind();
    if (kind != 1 && kind != 2)
        return;
    endedDialog.reset();
    const bool wasFlipped = link->IsBoardFlipped();
    link->SetBoardFlipped(IsBlackToMove());
    locked = true;
    questionBlocksInput = kind == 2;
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->SetReady(false);
    int available = 0;
    int achieved = 0;
    SumPoints(game->body.mainLine, available, achieved);
    DatabaseRef database(databasePath.GetFull());
    RzgDatabase* native = database.Get() == nullptr ? nullptr : database.Get()->AsRzgDatabase();
    trainingDialog =
        createTrainingDialog
            ? createTrainingDialog(*this, native, item, IsBlackToMove(), available, achieved)
            : CTrainingInput::OpenTrainingQuestion(*this, native, item, IsBlackToMove(), available,
                                                   achieved);
    if (trainingDialog)
        trainingDialog->SetBoardOrientation(wasFlipped);
}

void MiniGameKernel::TrainingAnswer(int from, int to) {
    if (from == to || cursor->GetPly() >= cursor->GetLineLength())
        return;
    const int ply = cursor->GetPly();
    if (GetMoveInputItem(cursor->GetMove(ply)) == nullptr) {
        if (FeedBackManager* feedback = GetFeedBackManager())
            feedback->ShowError(SString("Error in training data"));
        return;
    }
    Move answer(from, to, 0);
    if (CompleteLegalMove(answer) && (answer.special & kPromotionFlag) != 0) {
        const int piece = entryQuestions ? entryQuestions->AskPromotion() : 0;
        answer = Move(from, to, piece == 0 ? 2 : piece);
        answer.special = kPromotionFlag;
    } else {
        answer = Move(from, to, 0);
    }
    // Cleared before the answer goes out, so a dialog that asks for a retry at once is heard.
    retryRequested = false;
    if (trainingDialog)
        trainingDialog->AnswerMove(answer);
    if (board != nullptr)
        board->SetWaitingForInput(true);
    // A program told to end stops waiting for the verdict: the question stays where it is,
    // and the windows close without it.
    const auto ending = [] { return FeedBackManager::IsTerminationRequested(); };
    while (trainingDialog && !retryRequested && !ending())
        WaitForMessage();
    if (board != nullptr)
        board->SetWaitingForInput(false);
    endedDialog.reset();
    if (retryRequested || ending())
        return;
    if (!SameAnswer(answer, cursor->GetMove(ply))) {
        const int lines = cursor->GetVariationCount(ply);
        for (int v = 0; v < lines; ++v) {
            cursor->EnterVariation(v);
            if (SameAnswer(answer, cursor->GetMove(cursor->GetPly())))
                break;
            cursor->LeaveVariation();
        }
    }
    ForwardWithoutQuestion();
    if (cursor->GetLineLength() - cursor->GetPly() < 2)
        return;
    const MoveNode& reply = cursor->GetMove(cursor->GetPly());
    if (GetTrainingItem(reply) != nullptr) {
        Forward();
        return;
    }
    if (cursor->GetVariationCount(cursor->GetPly()) > 0)
        return;
    // The reply is played at once; a question on the move after it opens next.
    ForwardWithoutQuestion();
    if (cursor->GetPly() < cursor->GetLineLength() &&
        AsksQuestion(cursor->GetMove(cursor->GetPly())))
        Forward();
}

bool MiniGameKernel::EndTrainingQuestion() {
    if (!trainingDialog)
        return false;
    std::int32_t first = 0;
    std::int32_t second = 0;
    trainingDialog->GetResults(first, second);
    {
        DatabaseRef database(databasePath.GetFull());
        if (database.Get() != nullptr)
            if (RZFileDatabase* file = database.Get()->AsFileDatabase())
                file->AddTrainingResults(first, second);
    }
    endedDialog = std::move(trainingDialog);
    locked = false;
    questionBlocksInput = false;
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->SetReady(true);
    link->SetNotationOption(true);
    link->RefreshNotation(false);
    return true;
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
