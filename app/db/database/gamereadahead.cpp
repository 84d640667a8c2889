#include "app/db/database/gamereadahead.h"

#include "app/db/database/database.h"

#include <algorithm>

GameReadAhead::GameReadAhead(Database& source, int first, int last, bool withTexts)
    : source_(source), last_(last), next_(first), released_(first) {
    for (Slot& slot : slots_)
        slot.game.body.makeTexts = withTexts;
    thread_ = std::thread([this] { LoadGames(); });
}

GameReadAhead::~GameReadAhead() {
    {
        std::lock_guard<std::mutex> guard(mutex_);
        stop_ = true;
    }
    loaderWakes_.notify_one();
    thread_.join();
}

bool GameReadAhead::CanLoad() const {
    return stop_ || next_ > last_ || (!paused_ && next_ - released_ < kSlots);
}

void GameReadAhead::LoadGames() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        if (!CanLoad()) {
            loaderWaits_ = true;
            loaderWakes_.wait(lock, [this] { return CanLoad(); });
            loaderWaits_ = false;
        }
        if (stop_ || next_ > last_)
            return;
        const int n = next_;
        Slot& slot = slots_[static_cast<std::size_t>(n % kSlots)];
        loading_ = true;
        lock.unlock();
        const int result = source_.LoadGame(n, &slot.game, 0);
        lock.lock();
        slot.result = result;
        loading_ = false;
        ++next_;
        if ((takerWaitsFor_ != 0 && next_ > takerWaitsFor_) || pauseWaits_)
            takerWakes_.notify_one();
    }
}

RZGame& GameReadAhead::Take(int n, int& result) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (next_ <= n) {
        // Every game before n is given back, so the thread can load half a ring past it.
        takerWaitsFor_ = std::min(n + kSlots / 2, last_);
        takerWakes_.wait(lock, [this] { return next_ > takerWaitsFor_; });
        takerWaitsFor_ = 0;
    }
    Slot& slot = slots_[static_cast<std::size_t>(n % kSlots)];
    result = slot.result;
    return slot.game;
}

void GameReadAhead::Release() {
    bool wake = false;
    {
        std::lock_guard<std::mutex> guard(mutex_);
        ++released_;
        wake = loaderWaits_ && next_ - released_ <= kSlots / 2;
    }
    if (wake)
        loaderWakes_.notify_one();
}

void GameReadAhead::Pause() {
    std::unique_lock<std::mutex> lock(mutex_);
    paused_ = true;
    if (loading_) {
        pauseWaits_ = true;
        takerWakes_.wait(lock, [this] { return !loading_; });
        pauseWaits_ = false;
    }
}

void GameReadAhead::Resume() {
    {
        std::lock_guard<std::mutex> guard(mutex_);
        paused_ = false;
    }
    loaderWakes_.notify_one();
}
