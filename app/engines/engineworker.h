#pragma once
// The command thread of an engine library and of a UCI engine: the engine's operations queue
// command codes (with their arguments) from the main thread, and the worker carries them out
// in order on its own thread, waiting where a command may not interrupt a running search. A
// search request is double-buffered, so a newer request replaces an unsent one.
#include "app/core/data/databuffer.h"
#include "app/core/threads/eventhandle.h"
#include "app/core/threads/periodicworker.h"
#include "app/engines/enginerecords.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>

namespace ChessEngine64 {

// What the worker needs of its engine. Called on the worker thread, except OnNoResult, which
// is called on the thread that dropped a request.
class EngineWorkerHost {
public:
    virtual ~EngineWorkerHost() = default;
    virtual bool IsLoaded() const = 0;
    virtual bool IsSearching() const = 0;
    virtual bool IsReady() const = 0;
    virtual bool QuitAcknowledged() const = 0;
    // The completion link, called with no data: no result will come for a request.
    virtual void OnNoResult() = 0;
    // Hands the serialised search request over (the engine marks itself searching); false
    // when the engine is not loaded.
    virtual bool HandOverRecord(const DataBuffer& record) = 0;
    // Clears the searching flags and calls the completion link with no data.
    virtual void ReportIdle() = 0;
    // Sends a command without arguments (5, 6, 7, 8, 10, 11, 15, 17).
    virtual void SendCommand(std::int32_t code) = 0;
    virtual void SendResize(std::int32_t sizeKB, std::int32_t mode) = 0;
    virtual void SendGameResult(std::int32_t result) = 0;
    virtual void SendRandomizer(const RandomizerSettings& settings) = 0;
    virtual void SendStrength(std::int32_t elo) = 0;
};

class EngineWorker : public PeriodicWorker {
public:
    // Most codes the ring holds at once.
    static constexpr int kRingSize = 1024;
    // How often a search that does not end is stopped again.
    static constexpr std::uint32_t kStopRepeatMs = 250;
    // The longest wait for a search to end when the worker stops.
    static constexpr std::uint32_t kStopWaitMs = 10000;

    // The clock in milliseconds and the wait on the idle event (true when it was signalled);
    // tests inject their own.
    using Clock = std::function<std::uint64_t()>;
    using IdleWait = std::function<bool(std::uint32_t ms)>;

    // The worker of the engine (not owned); starts paused.
    explicit EngineWorker(EngineWorkerHost& host, Clock clock = {}, IdleWait idleWait = {});
    ~EngineWorker() override;

    // Queues a code without arguments; a stop right behind a stop is not queued again. False
    // when nothing was queued: stopped, repeated stop, or the ring is full (reported in the log).
    bool Post(std::int32_t code);
    // Queues a search request, dropping an unsent one (whose engine hears "no result" once).
    void PostRecord(const EngineCommand& record);
    // Coalescing posts: the earlier queued code of the kind goes, the newest arguments win.
    void PostResize(std::int32_t sizeKB, std::int32_t mode);
    void PostGameResult(std::int32_t result);
    void PostRandomizer(const RandomizerSettings& settings);
    void PostStrength(std::int32_t elo);
    // Drops an unsent search request (the engine hears "no result" once); no wake.
    void DiscardPendingRecord();
    // The engine's search-finished notice: no request is in flight any more.
    void SetIdle() { idle.Set(); }
    // Drops the pending request, waits up to 10 s for the search to end, ends the thread.
    void Stop() override;
    // The same with a wait of at most limitMs (0: the search's end is not waited for).
    void StopWithin(std::uint32_t limitMs);
    void Work() override;
    // Codes waiting in the ring (for tests and diagnostics).
    int PendingCount() const;
    // Whether the worker has taken a search request that it has not yet handed to the engine
    // or dropped: until then the engine may not show itself searching yet.
    bool IsHandingOver() const;

private:
    bool Enqueue(std::int32_t code);
    void Cancel(std::int32_t code);
    bool IsQueued(std::int32_t code) const;
    bool PostWithArguments(std::int32_t code, const std::function<void()>& store);
    void WaitWhileSearching(std::uint64_t limitMs);
    void RunRecord();
    bool SendPendingRecord();
    // The arguments of the coalescing codes, copied under the lock when a code is taken.
    struct Arguments {
        std::int32_t resizeSize = 0;
        std::int32_t resizeMode = 0;
        std::int32_t gameResult = 0;
        std::int32_t strength = 0;
        RandomizerSettings randomizer;
    };
    void Carry(std::int32_t code, const Arguments& arguments);

    EngineWorkerHost& engine;
    Clock clock;
    IdleWait idleWait;
    mutable std::mutex lock;
    EventHandle idle;
    std::atomic<bool> running{true};
    DataBuffer pending{192};
    DataBuffer sending{192};
    Arguments arguments;
    std::array<std::int32_t, kRingSize> ring{};
    int readIndex = 0;
    int writeIndex = 0;
    bool handingOver = false;
};

} // namespace ChessEngine64
