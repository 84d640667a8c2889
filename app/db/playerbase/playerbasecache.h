#pragma once
// The encyclopedia's players in memory: a worker thread (PlayerBaseInitializer) reads the whole
// player tree, looks each player's rating up in the rating file and fills the cache, which it
// then sorts by name. The user-interface thread waits for it before a look-up and stops it
// before the encyclopedia closes.
#include "app/core/threads/eventhandle.h"
#include "app/core/threads/initializerthread.h"
#include "app/db/playerbase/playerbasetree.h"
#include "framework/base/sstring.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

class EloHistoryFile;
class PlayerBaseCache;

// One player of the cache: the record's names and values with the player's rating, and the
// names again as sort keys.
struct PlayerBaseEntry {
    SString lastName;
    SString firstName;
    std::int32_t valueA = 0;
    std::int32_t valueB = 0;
    std::uint16_t titles = 0;
    std::int32_t valueC = 0;
    std::int32_t valueD = 0;
    std::uint8_t valueE = 0;
    std::uint16_t rating = 0;
    std::int32_t ratingNumber = -1;
    std::int32_t valueG = 0;
    std::int32_t ratingNumberAgain = -1;
    std::int32_t valueI = 0;
    SString lastNameKey;
    SString firstNameKey;
};

// The work of loading the cache, on the initializer's worker thread.
class PlayerBaseInitializer : public InitializerThread {
public:
    // Files larger than this are not read into memory; the cache then stays empty.
    static constexpr std::uint64_t kMaxTreeBytes = 1ull << 30;
    // Bytes read in one piece, so that a stop is seen between pieces.
    static constexpr std::size_t kReadPiece = 1u << 22;
    // Places of the failure reports.
    static constexpr std::int32_t kPlaceRatings = 10300;
    static constexpr std::int32_t kPlaceAllocate = 10301;
    static constexpr std::int32_t kPlaceRead = 10302;
    static constexpr std::int32_t kPlaceWalk = 10303;
    static constexpr std::int32_t kPlaceBlock = 10304;
    static constexpr std::int32_t kPlaceWork = 10305;
    static constexpr std::int32_t kPlaceAddEntry = 10309;

    // The work over the cache, tree and rating file (all borrowed; the tree and the rating file
    // may be missing, the work then logs it and ends).
    PlayerBaseInitializer(PlayerBaseCache& cache, PlayerBaseTree* tree, EloHistoryFile* ratings);
    // Waits for the worker to end.
    ~PlayerBaseInitializer() override;

    // Reads the ratings and the tree, fills and sorts the cache. Failures are written to the
    // program log (no message box comes from this thread).
    void Run() override;
    // Asks the work to stop at its next check.
    void RequestStop() { stop_.store(true); }

private:
    std::vector<std::uint16_t> LoadRatings();
    bool ReadTree(std::vector<std::uint8_t>& block);
    void WalkTree(const std::vector<std::uint8_t>& block,
                  const std::vector<std::uint16_t>& ratings);

    PlayerBaseCache& cache_;
    PlayerBaseTree* tree_;
    EloHistoryFile* ratings_;
    std::atomic<bool> stop_{false};
};

class PlayerBaseCache {
public:
    // Milliseconds of one wait for the worker before messages are pumped and progress shown.
    static constexpr std::uint32_t kWaitSliceMs = 50;
    // Longest wait of a look-up for the worker; the look-up then goes on without the cache.
    static constexpr std::uint32_t kMaxLookUpWaitMs = 60000;

    // Sizes the entries to the tree's node count (0 and a log entry without a tree) and starts
    // the initializer at once.
    PlayerBaseCache(PlayerBaseTree* tree, EloHistoryFile* ratings);
    // Stops the initializer and frees the entries.
    virtual ~PlayerBaseCache();
    PlayerBaseCache(const PlayerBaseCache&) = delete;
    PlayerBaseCache& operator=(const PlayerBaseCache&) = delete;

    // Adds the record's player with the rating at the fill position; a last name whose second
    // byte is 0xB4 gets '&' there. False when the entries are full.
    bool AddEntry(const PlayerRecord& record, std::uint16_t rating, std::int32_t ratingNumber,
                  std::int32_t valueG);
    // Orders the filled entries by last-name key, then first-name key.
    void Sort();
    // Sets the abort flag, stops the initializer and waits until its work has ended, pumping
    // messages meanwhile.
    void Stop();
    // Waits until the initializer is done, pumping messages and showing a progress display
    // while it runs, at most kMaxLookUpWaitMs or until the user cancels; answers true.
    bool WaitUntilReady();
    // Whether the initializer's work has ended.
    bool IsReady() { return ready_.Wait(0) == EventHandle::WaitObject0; }

    // The abort flag the worker polls.
    const std::atomic<bool>& GetAbortFlag() const { return abort_; }
    // The filled entries; read them only once the cache is ready.
    std::int32_t GetCount() const { return count_; }
    // The entry at a place of the sort order (0 .. count - 1).
    const PlayerBaseEntry& GetSorted(std::int32_t index) const {
        return entries_[std::size_t(order_[std::size_t(index)])];
    }
    // The node count the entries were sized to.
    std::int32_t GetCapacity() const { return capacity_; }

private:
    friend class PlayerBaseInitializer;
    void WaitForWorker(bool withProgress);

    std::int32_t count_ = 0;
    std::vector<PlayerBaseEntry> entries_;
    std::unique_ptr<PlayerBaseInitializer> initializer_;
    std::vector<std::int32_t> order_;
    std::int32_t capacity_ = 0;
    std::atomic<bool> abort_{false};
    EventHandle ready_;
};
