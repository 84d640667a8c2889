#include "app/db/database/gamereadahead.h"

#include "app/db/database/database.h"
#include "app/db/database/gameloader.h"

#include <algorithm>
#include <utility>

#include <sched.h>

GameReadAhead::GameReadAhead(Database& source, int first, int last, bool withTexts, int threads)
    : source_(source), first_(first), count_(last >= first ? last - first + 1 : 0), slots_(kSlots) {
    for (Slot& slot : slots_)
        slot.game.body.makeTexts = withTexts;
    Start(threads);
}

GameReadAhead::GameReadAhead(Database& source, std::vector<std::int32_t> numbers, bool withTexts,
                             int threads)
    : source_(source), first_(0), numbers_(std::move(numbers)),
      count_(static_cast<int>(numbers_.size())), slots_(kSlots) {
    for (Slot& slot : slots_)
        slot.game.body.makeTexts = withTexts;
    Start(threads);
}

GameReadAhead::~GameReadAhead() {
    {
        std::lock_guard<std::mutex> guard(mutex_);
        stop_ = true;
    }
    loaderWakes_.notify_all();
    for (std::thread& thread : threads_)
        thread.join();
    // What the loaders found goes back to the source here, on the caller's thread.
    loaders_.clear();
}

int GameReadAhead::CopyThreads() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    const int cores = sched_getaffinity(0, sizeof allowed, &allowed) == 0 ? CPU_COUNT(&allowed) : 1;
    return std::clamp(cores, 1, kMostThreads);
}

// More threads than games would find nothing to load. Without a loader for a thread of its own
// the source loads on one thread, through its own LoadGame.
void GameReadAhead::Start(int threads) {
    threads = std::clamp(std::min(threads, count_), 1, kMostThreads);
    if (threads > 1)
        for (int i = 0; i < threads; ++i) {
            std::unique_ptr<GameLoader> loader = source_.NewGameLoader();
            if (!loader)
                break;
            loaders_.push_back(std::move(loader));
        }
    if (loaders_.size() < static_cast<std::size_t>(threads))
        loaders_.clear();
    if (loaders_.empty()) {
        threads_.emplace_back([this] { LoadGames(nullptr); });
        return;
    }
    for (const std::unique_ptr<GameLoader>& loader : loaders_)
        threads_.emplace_back([this, own = loader.get()] { LoadGames(own); });
}

bool GameReadAhead::CanLoad() const {
    return stop_ || next_ >= count_ || (!paused_ && next_ - released_ < kSlots);
}

void GameReadAhead::LoadGames(GameLoader* loader) {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        if (!CanLoad()) {
            ++loadersWaiting_;
            loaderWakes_.wait(lock, [this] { return CanLoad(); });
            --loadersWaiting_;
        }
        if (stop_ || next_ >= count_)
            return;
        const int place = next_++;
        Slot& slot = slots_[static_cast<std::size_t>(place % kSlots)];
        slot.loaded = false;
        ++loading_;
        lock.unlock();
        int result = 0;
        std::exception_ptr failure;
        try {
            slot.game.header.Clear();
            const int n = GameAt(place);
            result = loader != nullptr ? loader->LoadGame(n, slot.game)
                                       : source_.LoadGame(n, &slot.game, 0);
        } catch (...) {
            failure = std::current_exception();
        }
        lock.lock();
        slot.result = result;
        slot.failure = failure;
        slot.loaded = true;
        --loading_;
        // The places claimed before may still load: the caller gets the games in order.
        while (loaded_ < next_ && slots_[static_cast<std::size_t>(loaded_ % kSlots)].loaded)
            ++loaded_;
        if ((takerWaitsFor_ >= 0 && loaded_ > takerWaitsFor_) || (pauseWaits_ && loading_ == 0))
            takerWakes_.notify_one();
    }
}

RZGame& GameReadAhead::Take(int& result) {
    std::unique_lock<std::mutex> lock(mutex_);
    const int place = taken_++;
    if (loaded_ <= place) {
        // Every game before this one is given back, so the threads can load half a ring past it.
        takerWaitsFor_ = std::min(place + kSlots / 2, count_ - 1);
        takerWakes_.wait(lock, [this] { return loaded_ > takerWaitsFor_; });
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
        wake = loadersWaiting_ > 0 && next_ - released_ <= kSlots / 2;
    }
    if (wake)
        loaderWakes_.notify_all();
}

void GameReadAhead::Pause() {
    std::unique_lock<std::mutex> lock(mutex_);
    paused_ = true;
    if (loading_ > 0) {
        pauseWaits_ = true;
        takerWakes_.wait(lock, [this] { return loading_ == 0; });
        pauseWaits_ = false;
    }
}

void GameReadAhead::Resume() {
    {
        std::lock_guard<std::mutex> guard(mutex_);
        paused_ = false;
    }
    loaderWakes_.notify_all();
}
