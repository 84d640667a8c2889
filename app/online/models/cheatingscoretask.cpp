/*
 * Runs the scorer on a worker thread and posts the result to Deliver on the user-interface thread.
 * The receiver is shared by the task, the worker and the posted call, so a call that arrives after
 * the task ended still finds it and sees the cancellation. The task must be destroyed on the
 * user-interface thread, as the receiver's fields have no lock.
 */
#include "app/online/models/cheatingscoretask.h"

#include "app/chess/rzgame.h"
#include "app/core/window/asynccaller.h"

CheatingScoreTask::CheatingScoreTask(std::unique_ptr<RZGame> game, int side,
                                     GameReport::CheatingScorer scorer, Done done)
    : receiver_(std::make_shared<Receiver>()) {
    receiver_->done = std::move(done);
    worker_ = std::thread([receiver = receiver_, owned = std::move(game), side, scorer] {
        auto delivery = std::make_unique<Delivery>();
        delivery->receiver = receiver;
        delivery->score = scorer(*owned, side);
        // Ownership passes to the posted call as a bare pointer; without a caller the unique_ptr
        // frees the delivery.
        if (AsyncCaller* caller = GetAsyncCaller())
            caller->PostObjectCall(&CheatingScoreTask::Deliver, delivery.release());
    });
}

CheatingScoreTask::~CheatingScoreTask() {
    receiver_->cancelled = true;
    receiver_->done = nullptr;
    if (worker_.joinable())
        worker_.join();
}

void CheatingScoreTask::Deliver(void* data) {
    const std::unique_ptr<Delivery> delivery(static_cast<Delivery*>(data));
    const std::shared_ptr<Receiver> receiver = delivery->receiver;
    if (receiver->cancelled || !receiver->done)
        return;
    // Moved to a local first, so that the callback may destroy the task without destroying the
    // function that is running.
    const Done done = std::move(receiver->done);
    receiver->done = nullptr;
    done(delivery->score);
}
