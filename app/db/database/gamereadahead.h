#pragma once
// GameReadAhead: the games of a range or a selection of a source database loaded in order on
// threads of their own, ahead of the caller, who stores or writes each one while the next are
// read. A copy from a PGN file spends most of its time reading and parsing the text, the
// rest storing the games; the two then overlap, and where the source has loaders for threads of
// their own (Database::NewGameLoader), several threads parse at once. The loads go into a ring
// of games, each thread taking the next place in the order; the caller takes the games in the
// order and gives each back before a thread reuses its place. Each game is loaded into a
// cleared header, so nothing of the game loaded before into the same place stays with it.
// While the caller lets the window's messages run (a progress display), whose handlers may
// read the same source, it pauses the threads, so that no load runs beside them. Each side that
// waits for the other is woken once half the ring is ready for it, not for each game: a wake
// per game would cost more than the load it waits for.
#include "app/chess/rzgame.h"

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class Database;
class GameLoader;

class GameReadAhead {
public:
    // Starts loading the games first..last of the source (none when last < first) on the
    // threads, or on one where the source has no loaders for threads of their own; the loaded
    // games keep no move texts when withTexts is false.
    GameReadAhead(Database& source, int first, int last, bool withTexts, int threads = 1);
    // Starts loading the source's games of the numbers, in their order (a selection).
    GameReadAhead(Database& source, std::vector<std::int32_t> numbers, bool withTexts,
                  int threads = 1);
    // Stops the threads (the loads under way end first); the source's loaders end then, on
    // this thread.
    ~GameReadAhead();
    GameReadAhead(const GameReadAhead&) = delete;
    GameReadAhead& operator=(const GameReadAhead&) = delete;

    // The next game in order (the first at the start), once loaded; result takes the source's
    // answer to its load (0 when loaded). It stays the caller's until Release. Only as many games
    // as there are to load are taken. What the load threw is thrown here, as the load would
    // have thrown to the caller.
    RZGame& Take(int& result);
    // Gives the game taken last back to the threads.
    void Release();
    // Keeps the threads from starting a load until Resume; returns once no load runs.
    void Pause();
    void Resume();

    // Games loaded ahead at most: enough for the reading to go on while the caller commits what
    // it stored, which takes as long as reading some hundreds of games.
    static constexpr int kSlots = 512;
    // Loading threads at most: beyond them the caller's storing of the games is the slower side.
    static constexpr int kMostThreads = 3;
    // The loading threads a copy runs: one for each core this process may run on, at most
    // kMostThreads.
    static int CopyThreads();

private:
    void Start(int threads);
    // The loads of one thread, through the loader (null: the source's own LoadGame).
    void LoadGames(GameLoader* loader);
    // The number of the game at the place in the order.
    int GameAt(int place) const { return numbers_.empty() ? first_ + place : numbers_[place]; }
    // Whether a thread may load the next game, or is to end.
    bool CanLoad() const;

    struct Slot {
        RZGame game;
        int result = 0;
        std::exception_ptr failure; // what the load threw, thrown again to the caller
        bool loaded = false;        // the load of the place's game ended
    };

    Database& source_;
    const int first_;
    const std::vector<std::int32_t> numbers_;          // empty for a range
    const int count_;                                  // the games to load
    std::vector<Slot> slots_;                          // kSlots places
    std::vector<std::unique_ptr<GameLoader>> loaders_; // one per thread; none: one thread

    std::mutex mutex_;
    std::condition_variable loaderWakes_; // the threads wait on it for room or for Resume
    std::condition_variable takerWakes_;  // the caller waits on it for games or for Pause
    int next_ = 0;                        // the place in the order a thread loads next
    int loaded_ = 0;                      // the places before this one are all loaded
    int taken_ = 0;                       // the place the caller takes next
    int released_ = 0;                    // the places before this one the caller gave back
    bool paused_ = false;                 // no load starts while set
    int loading_ = 0;                     // the loads under way
    bool stop_ = false;                   // the threads end
    int loadersWaiting_ = 0;              // threads that wait for room in the ring
    int takerWaitsFor_ = -1;  // the caller waits until this place is loaded (-1: it does not)
    bool pauseWaits_ = false; // Pause waits for the loads under way
    std::vector<std::thread> threads_;
};
