#include "app/db/database/gamereadahead.h"

#include "app/db/database/database.h"

#include <algorithm>
#include <utility>

GameReadAhead::GameReadAhead(Database& source, int first, int last, bool withTexts)
    : source_(source), first_(first), count_(last >= first ? last - first + 1 : 0), slots_(kSlots) {
    for (Slot& slot : slots_)
        slot.game.body.makeTexts = withTexts;
    thread_ = std::thread([this] { LoadGames(); });
}

GameReadAhead::GameReadAhead(Database& source, std::vector<std::int32_t> numbers, bool withTexts)
    : source_(source), first_(0), numbers_(std::move(numbers)),
      count_(static_cast<int>(numbers_.size())), slots_(kSlots) {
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
    return stop_ || next_ >= count_ || (!paused_ && next_ - released_ < kSlots);
}

void GameReadAhead::LoadGames() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        if (!CanLoad()) {
            loaderWaits_ = true;
            loaderWakes_.wait(lock, [this] { return CanLoad(); });
            loaderWaits_ = false;
        }
        if (stop_ || next_ >= count_)
            return;
        const int place = next_;
        Slot& slot = slots_[static_cast<std::size_t>(place % kSlots)];
        loading_ = true;
        lock.unlock();
        int result = 0;
        std::exception_ptr failure;
        try {
            slot.game.header.Clear();
            result = source_.LoadGame(GameAt(place), &slot.game, 0);
        } catch (...) {
            failure = std::current_exception();
        }
        lock.lock();
        slot.result = result;
        slot.failure = failure;
        loading_ = false;
        ++next_;
        if ((takerWaitsFor_ >= 0 && next_ > takerWaitsFor_) || pauseWaits_)
            takerWakes_.notify_one();
    }
}

RZGame& GameReadAhead::Take(int& result) {
    std::unique_lock<std::mutex> lock(mutex_);
    const int place = taken_++;
    if (next_ <= place) {
        // Every game before this one is given back, so the thread can load half a ring past it.
        takerWaitsFor_ = std::min(place + kSlots / 2, count_ - 1);
        takerWakes_.wait(lock, [this] { return next_ > takerWaitsFor_; });
        takerWaitsFor_ = -1;
    }
    Slot& slot = slots_[static_cast<std::size_t>(place % kSlots)];
    if (slot.failure) {
        // The place is given back before the failure goes to the caller.
        ++released_;
        std::rethrow_exception(std::exchange(slot.failure, nullptr));
    }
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
