/*
 * Finds a threat by letting the side to move pass and searching the opponent's replies on a worker
 * thread. Start copies the position and launches Search; OnWorkerDone later runs from the starting
 * thread's message queue and tells the listener. GetThreatMove then reads the first line left
 * behind.
 */
#include "app/play/threatsearch.h"

#include "app/chess/position.h"
#include "app/core/threads/rzthread.h"
#include "app/tactics/plainchess.h"
#include "app/tactics/tacticssearch.h"
#include "platform/system/messagequeue.h"

ThreatSearch::ThreatSearch() = default;

ThreatSearch::~ThreatSearch() {
    StopAndWait();
}

void ThreatSearch::StopAndWait() {
    if (!worker)
        return;
    RequestStop();
    if (worker->Wait(plat::INFINITE) != plat::WAIT_OBJECT_0)
        return;
    worker.reset(); // drops a completion that has not run yet
}

bool ThreatSearch::Prepare(const ChessPosition& position) {
    if (!lines)
        lines = std::make_unique<std::vector<EvaluatedVariation>>();
    if (!search)
        search = std::make_unique<TacticsSearch>();
    copy.reset(position.CloneChess());
    if (lines)
        lines->clear();
    return lines && search && copy;
}

void ThreatSearch::Start(const ChessPosition& position, ThreatSearchListener& startedBy) {
    // Must come before the flag is cleared and the copy replaced, since an earlier worker may
    // still be reading both.
    StopAndWait();
    stop = false;
    searched = false;
    listener = &startedBy;
    if (!IsPlainChessPosition(position) || position.IsInCheck() || !Prepare(position)) {
        if (lines)
            lines->clear();
        startedBy.ThreatSearchFinished(*this);
        return;
    }
    copy->DoNullMove();
    worker = std::make_unique<RZThread>(
        Link(this, static_cast<Link::Function>(&ThreatSearch::Search)), nullptr,
        Link(this, static_cast<Link::Function>(&ThreatSearch::OnWorkerDone)));
    worker->Start(0);
}

long ThreatSearch::Search(void*) {
    // Read once, before searching: a later stop does not cut SearchLines short, it only makes
    // OnWorkerDone leave out ThreatFound.
    if (stop)
        return 0;
    lines->clear();
    search->SearchLines(*copy, 0, kSearchMs, kLines, *lines);
    searched = true;
    return 0;
}

long ThreatSearch::OnWorkerDone(void*) {
    // The worker has finished its work: the copy and the lines are this thread's again.
    worker->Wait(plat::INFINITE);
    // Released before the callbacks, so IsRunning is already false in them and a Start made there
    // has no worker to wait for.
    worker.reset();
    // ThreatFound may start the next search, which sets its own listener.
    ThreatSearchListener& told = *listener;
    if (searched && !stop)
        told.ThreatFound(*this);
    told.ThreatSearchFinished(*this);
    return 0;
}

bool ThreatSearch::GetThreatMove(Move& move) const {
    move = Move();
    if (!copy || !lines || lines->empty() || lines->front().moves.empty())
        return false;
    move = lines->front().moves.front();
    // The move belongs to the position after the pass, so it is completed against the copy, not
    // the caller's position.
    ChessPosition::CompleteMove(*copy, move);
    return true;
}
