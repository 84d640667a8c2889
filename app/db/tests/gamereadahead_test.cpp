// The games of a range read ahead on a thread of their own: each game comes in order with the
// source's answer to its load and nothing of the game loaded before it into the same place,
// whatever the range's size beside the ring; a selection comes in its own order; no load runs while
// the reading is paused; an early end loads no more than the ring holds past the games taken.
#include "app/chess/rzgame.h"
#include "app/db/database/database.h"
#include "app/db/database/gameloader.h"
#include "app/db/database/gamereadahead.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

// A source whose game n carries n as its game number and whose loads of the numbers in
// failing answer 7; it counts the loads, those under way and those begun while forbidden, and
// can hold the load of one game until it is let go.
class CountingSource : public Database {
public:
    CountingSource() : Database(SString("Counting games"), 0) {}
    int LoadGame(int n, RZGame* game, int) override {
        ++ownLoads;
        return Load(n, *game);
    }
    // With givesLoaders, loaders for threads of their own that load as LoadGame does, each
    // counted when it ends.
    std::unique_ptr<GameLoader> NewGameLoader() override;
    int Load(int n, RZGame& gameLoaded) {
        RZGame* game = &gameLoaded;
        ++running;
        if (forbidden)
            ++forbiddenLoads;
        if (n == heldGame) {
            std::unique_lock<std::mutex> lock(mutex);
            held = true;
            changed.notify_all();
            changed.wait(lock, [this] { return letGo; });
        }
        game->header.gameNumber = n;
        // The games of numbers divisible by ten bring a tag of their own.
        if (n % 10 == 0)
            game->header.tagTexts.tags.push_back({"Board", std::to_string(n)});
        ++loads;
        --running;
        if (n == throwingGame)
            throw std::runtime_error("unreadable");
        for (const int failing : failures)
            if (n == failing)
                return 7;
        return 0;
    }
    // Waits until the held game's load has begun.
    void WaitUntilHeld() {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [this] { return held; });
    }
    void LetGo() {
        std::lock_guard<std::mutex> guard(mutex);
        letGo = true;
        changed.notify_all();
    }

    int OpenForWriting() override { return 1; }
    int Close() override { return 0; }
    int GetGameCount() override { return 0; }
    int LoadHeader(int, GameHeader*) override { return 1; }
    int WriteHeader(int, GameHeader*) override { return 1; }
    int ReplaceGame(int, RZGame*) override { return 1; }
    int ReadHeader(int, GameHeader*) override { return 1; }
    int LoadGamePart(int, RZGame*, int, int, bool) override { return 1; }
    int LoadGameForSearch(int, GameReplayBuffer*, RZGame*, int) override { return 1; }
    int ImportRange(Database*, int, int*, ImportParameters*) override { return 1; }
    bool StoresGames() override { return false; }
    int SetDeleted(int, bool) override { return 1; }
    int ToggleSecondFlag(int) override { return 1; }
    int ToggleDeleted(int) override { return 1; }
    int RemoveDeleted(int**, int*, DirEntryList*) override { return 1; }
    bool CanSort() override { return false; }
    std::int32_t* GetSortedOrder(int, int*) override { return nullptr; }
    void NoOperation() override {}
    void Search(SearchJob*) override {}
    std::int64_t EstimateBytes(int) override { return 0; }

    std::vector<int> failures;
    bool givesLoaders = false;
    std::atomic<int> loads{0};
    std::atomic<int> ownLoads{0}; // through LoadGame
    int loadersMade = 0;
    int loadersEnded = 0;
    std::thread::id madeOn;      // the thread that made the loaders
    bool endedElsewhere = false; // a loader ended on another thread
    std::atomic<bool> forbidden{false};
    std::atomic<int> forbiddenLoads{0};
    std::atomic<int> running{0}; // loads under way
    int heldGame = -1;
    int throwingGame = -1;

private:
    std::mutex mutex;
    std::condition_variable changed;
    bool held = false;
    bool letGo = false;
};

class CountingLoader : public GameLoader {
public:
    explicit CountingLoader(CountingSource& source) : source(source) {}
    ~CountingLoader() override {
        ++source.loadersEnded;
        source.endedElsewhere |= std::this_thread::get_id() != source.madeOn;
    }
    int LoadGame(int n, RZGame& game) override { return source.Load(n, game); }

private:
    CountingSource& source;
};

std::unique_ptr<GameLoader> CountingSource::NewGameLoader() {
    if (!givesLoaders)
        return nullptr;
    ++loadersMade;
    madeOn = std::this_thread::get_id();
    return std::make_unique<CountingLoader>(*this);
}

constexpr int kSlots = GameReadAhead::kSlots;

struct RangeCase {
    const char* name;
    int first;
    int last;
    int threads = 1; // of a source with loaders for threads of their own
};

class GameReadAheadRange : public ::testing::TestWithParam<RangeCase> {};

TEST_P(GameReadAheadRange, EveryGameComesInOrderWithItsLoadsAnswer) {
    const RangeCase& range = GetParam();
    CountingSource source;
    source.failures = {range.first, range.first + kSlots / 2, range.last};
    source.givesLoaders = range.threads > 1;
    std::vector<int> numbers;
    std::vector<int> failed;
    {
        GameReadAhead ahead(source, range.first, range.last, false, range.threads);
        for (int n = range.first; n <= range.last; ++n) {
            int result = -1;
            RZGame& game = ahead.Take(result);
            numbers.push_back(game.header.gameNumber);
            EXPECT_FALSE(game.body.makeTexts);
            // No tag of a game loaded before into the same place stays.
            EXPECT_EQ(game.header.tagTexts.tags.size(), n % 10 == 0 ? 1u : 0u) << n;
            if (result != 0) {
                EXPECT_EQ(result, 7);
                failed.push_back(n);
            }
            ahead.Release();
        }
    }
    std::vector<int> expected;
    for (int n = range.first; n <= range.last; ++n)
        expected.push_back(n);
    EXPECT_EQ(numbers, expected);
    std::vector<int> expectedFailures;
    for (int n = range.first; n <= range.last; ++n)
        for (const int failing : source.failures)
            if (n == failing) {
                expectedFailures.push_back(n);
                break;
            }
    EXPECT_EQ(failed, expectedFailures);
    EXPECT_EQ(source.loads, range.last - range.first + 1);
    // Loaded on the threads through loaders of their own, never through the source's LoadGame,
    // or, on one thread, through LoadGame alone; a thread per game at most.
    const int threads = std::min(range.threads, range.last - range.first + 1);
    EXPECT_EQ(source.ownLoads, threads > 1 ? 0 : range.last - range.first + 1);
    EXPECT_EQ(source.loadersMade, threads > 1 ? threads : 0);
    EXPECT_EQ(source.loadersEnded, source.loadersMade);
    EXPECT_FALSE(source.endedElsewhere);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, GameReadAheadRange,
    ::testing::Values(RangeCase{"OneGame", 1, 1}, RangeCase{"LessThanTheRing", 3, kSlots - 1},
                      RangeCase{"TheRing", 1, kSlots},
                      RangeCase{"OneMoreThanTheRing", 1, kSlots + 1},
                      RangeCase{"ManyRings", 10, 10 + 5 * kSlots + 2},
                      RangeCase{"OneGameOnThreeThreads", 1, 1, 3},
                      RangeCase{"TwoGamesOnThreeThreads", 4, 5, 3},
                      RangeCase{"TheRingOnTwoThreads", 1, kSlots, 2},
                      RangeCase{"ManyRingsOnThreeThreads", 10, 10 + 5 * kSlots + 2, 3}),
    [](const auto& info) { return std::string(info.param.name); });

// A selection comes in its own order, a game named twice twice, a failing game with its answer:
// the list is longer than the ring, so places are reused.
TEST(GameReadAhead, ASelectionComesInItsOwnOrder) {
    CountingSource source;
    source.failures = {9};
    std::vector<std::int32_t> numbers;
    for (int i = 0; i < 3 * kSlots; ++i)
        numbers.push_back(1 + (i * 7) % (2 * kSlots));
    numbers.push_back(9);
    numbers.push_back(9);
    std::vector<std::int32_t> taken;
    int failed = 0;
    {
        GameReadAhead ahead(source, numbers, true);
        for (std::size_t i = 0; i < numbers.size(); ++i) {
            int result = -1;
            RZGame& game = ahead.Take(result);
            EXPECT_TRUE(game.body.makeTexts);
            taken.push_back(game.header.gameNumber);
            failed += result == 7 ? 1 : 0;
            ahead.Release();
        }
    }
    EXPECT_EQ(taken, numbers);
    EXPECT_EQ(failed, static_cast<int>(std::count(numbers.begin(), numbers.end(), 9)));
}

// Pause returns once the loads under way ended, and no load begins until Resume; on several
// threads, the others load on while one is held, up to the ring.
void ExpectNoLoadWhilePaused(int threads) {
    CountingSource source;
    source.heldGame = 1;
    source.givesLoaders = threads > 1;
    GameReadAhead ahead(source, 1, 4 * kSlots, false, threads);
    source.WaitUntilHeld();
    std::thread letGo([&source] {
        std::this_thread::yield();
        source.LetGo();
    });
    ahead.Pause();
    EXPECT_EQ(source.running, 0);
    source.forbidden = true;
    const int loadsWhenPaused = source.loads;
    // The games loaded before the pause are there to take meanwhile.
    for (int n = 1; n <= loadsWhenPaused; ++n) {
        int result = -1;
        EXPECT_EQ(ahead.Take(result).header.gameNumber, n);
        ahead.Release();
    }
    source.forbidden = false;
    ahead.Resume();
    for (int n = loadsWhenPaused + 1; n <= 4 * kSlots; ++n) {
        int result = -1;
        EXPECT_EQ(ahead.Take(result).header.gameNumber, n);
        ahead.Release();
    }
    letGo.join();
    EXPECT_EQ(source.forbiddenLoads, 0);
    EXPECT_EQ(source.loads, 4 * kSlots);
}

TEST(GameReadAhead, NoLoadRunsWhilePaused) {
    ExpectNoLoadWhilePaused(1);
}

TEST(GameReadAhead, NoLoadRunsWhilePausedOnThreeThreads) {
    ExpectNoLoadWhilePaused(3);
}

// A load that throws throws to the caller when it takes that game, as the load itself would have;
// the games before it come whole.
void ExpectThrowToTheCaller(int threads) {
    CountingSource source;
    source.throwingGame = 5;
    source.givesLoaders = threads > 1;
    GameReadAhead ahead(source, 1, 3 * kSlots, false, threads);
    for (int n = 1; n < 5; ++n) {
        int result = -1;
        EXPECT_EQ(ahead.Take(result).header.gameNumber, n);
        EXPECT_EQ(result, 0);
        ahead.Release();
    }
    int result = -1;
    EXPECT_THROW(ahead.Take(result), std::runtime_error);
}

TEST(GameReadAhead, ALoadThatThrowsThrowsToTheCaller) {
    ExpectThrowToTheCaller(1);
}

TEST(GameReadAhead, ALoadThatThrowsOnOneOfThreeThreadsThrowsToTheCaller) {
    ExpectThrowToTheCaller(3);
}

// A copy that ends early (cancelled, a full disk) stops the reading: no more than a ring of
// games past those taken is loaded.
void ExpectEarlyEndToStopTheReading(int threads) {
    CountingSource source;
    source.givesLoaders = threads > 1;
    constexpr int kTaken = 10;
    {
        GameReadAhead ahead(source, 1, 100 * kSlots, false, threads);
        for (int n = 1; n <= kTaken; ++n) {
            int result = -1;
            ahead.Take(result);
            ahead.Release();
        }
    }
    EXPECT_GE(source.loads, kTaken);
    EXPECT_LE(source.loads, kTaken + kSlots);
}

TEST(GameReadAhead, AnEarlyEndStopsTheReading) {
    ExpectEarlyEndToStopTheReading(1);
}

TEST(GameReadAhead, AnEarlyEndStopsTheReadingOnThreeThreads) {
    ExpectEarlyEndToStopTheReading(3);
}

// A read-ahead that ends while paused (a failure thrown past the progress display) stops its
// threads all the same, and loads no more than the ring held.
void ExpectAnEndWhilePausedToStopTheReading(int threads) {
    CountingSource source;
    source.givesLoaders = threads > 1;
    {
        GameReadAhead ahead(source, 1, 4 * kSlots, false, threads);
        int result = -1;
        ahead.Take(result);
        ahead.Release();
        ahead.Pause();
    }
    EXPECT_GE(source.loads, 1);
    EXPECT_LE(source.loads, 1 + kSlots);
}

TEST(GameReadAhead, AnEndWhilePausedStopsTheReading) {
    ExpectAnEndWhilePausedToStopTheReading(1);
}

TEST(GameReadAhead, AnEndWhilePausedStopsTheReadingOnThreeThreads) {
    ExpectAnEndWhilePausedToStopTheReading(3);
}

} // namespace
