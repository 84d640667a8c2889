/*
 * Passes command codes from the posting threads to one worker thread through a ring guarded by a
 * mutex. A post stores its code and any arguments under the lock, then wakes the worker; Work
 * takes one code at a time with a copy of the arguments and gives it to Carry after releasing the
 * lock. A search request lies outside the ring in a buffer that Work swaps with a second one, so a
 * new request can be written while the older is being sent.
 */
#include "app/engines/engineworker.h"

#include "app/core/log/programlog.h"

#include <chrono>

namespace ChessEngine64 {

namespace {

std::uint64_t SteadyMilliseconds() {
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                          std::chrono::steady_clock::now().time_since_epoch())
                                          .count());
}

// Normal thread priority of the worker.
constexpr int kEngineWorkerPriority = 0;

} // namespace

EngineWorker::EngineWorker(EngineWorkerHost& host, Clock workerClock, IdleWait workerIdleWait)
    : PeriodicWorker(EventHandle::Infinite, kEngineWorkerPriority), engine(host),
      clock(workerClock ? std::move(workerClock) : Clock(SteadyMilliseconds)),
      idleWait(std::move(workerIdleWait)) {
    idle.Create(true, true);
    if (!idleWait)
        idleWait = [this](std::uint32_t ms) { return idle.Wait(ms) == EventHandle::WaitObject0; };
}

EngineWorker::~EngineWorker() {
    // Clearing the flag first lets the loops in Work and WaitWhileSearching end. The qualified
    // call goes past StopWithin, so the search is not waited for and no request is discarded here.
    running = false;
    PeriodicWorker::Stop();
}

// The caller holds the lock. One slot stays free, because equal indexes mean an empty ring: 1024
// slots take 1023 codes, and with readIndex 0 and writeIndex 1023 the next index is 0 and the code
// is refused.
bool EngineWorker::Enqueue(std::int32_t code) {
    const int next = (writeIndex + 1) % kRingSize;
    if (next == readIndex) {
        // A full ring would wrap over codes not yet carried out: the code is refused.
        LogAdd(SString("Engine command refused, the command ring is full: ") + SString(code));
        return false;
    }
    ring[static_cast<std::size_t>(writeIndex)] = code;
    writeIndex = next;
    return true;
}

// The caller holds the lock. A match at the head is removed, one further back is only blanked to 0
// so that the others keep their places: cancelling A in A, B, A leaves B, 0, which PendingCount
// still counts as two.
void EngineWorker::Cancel(std::int32_t code) {
    for (int i = readIndex; i != writeIndex; i = (i + 1) % kRingSize) {
        if (ring[static_cast<std::size_t>(i)] != code)
            continue;
        ring[static_cast<std::size_t>(i)] = 0;
        if (i == readIndex)
            readIndex = (readIndex + 1) % kRingSize;
    }
}

bool EngineWorker::IsQueued(std::int32_t code) const {
    for (int i = readIndex; i != writeIndex; i = (i + 1) % kRingSize)
        if (ring[static_cast<std::size_t>(i)] == code)
            return true;
    return false;
}

int EngineWorker::PendingCount() const {
    std::lock_guard<std::mutex> hold(lock);
    return (writeIndex - readIndex + kRingSize) % kRingSize;
}

bool EngineWorker::IsHandingOver() const {
    std::lock_guard<std::mutex> hold(lock);
    return handingOver;
}

bool EngineWorker::Post(std::int32_t code) {
    if (!running)
        return false;
    bool queued = false;
    {
        std::lock_guard<std::mutex> hold(lock);
        // The slot before writeIndex, 1023 when that is 0. The test for an empty ring matters
        // because a taken code stays in its slot: an old stop there would otherwise swallow a new
        // one.
        const int last = (writeIndex - 1 + kRingSize) % kRingSize;
        if (!(code == kCmdStop && readIndex != writeIndex &&
              ring[static_cast<std::size_t>(last)] == kCmdStop))
            queued = Enqueue(code);
    }
    if (queued)
        Wake();
    return queued;
}

bool EngineWorker::PostWithArguments(std::int32_t code, const std::function<void()>& store) {
    if (!running)
        return false;
    bool queued;
    {
        std::lock_guard<std::mutex> hold(lock);
        Cancel(code);
        queued = Enqueue(code);
        // Stored under the same lock under which Work copies the arguments, so a new size is never
        // taken with an old mode.
        if (queued)
            store();
    }
    if (queued)
        Wake();
    return queued;
}

void EngineWorker::PostResize(std::int32_t sizeKB, std::int32_t mode) {
    PostWithArguments(kCmdResize, [&] {
        arguments.resizeSize = sizeKB;
        arguments.resizeMode = mode;
    });
}

void EngineWorker::PostGameResult(std::int32_t result) {
    PostWithArguments(kCmdResult, [&] { arguments.gameResult = result; });
}

void EngineWorker::PostRandomizer(const RandomizerSettings& settings) {
    PostWithArguments(kCmdRandomizer, [&] { arguments.randomizer = settings; });
}

void EngineWorker::PostStrength(std::int32_t elo) {
    PostWithArguments(kCmdElo, [&] { arguments.strength = elo; });
}

void EngineWorker::PostRecord(const EngineCommand& record) {
    if (!running)
        return;
    bool dropped = false;
    bool queued;
    {
        std::lock_guard<std::mutex> hold(lock);
        if (pending.GetDataLength() > 0) {
            pending.Clear();
            dropped = true;
        }
        Cancel(kCmdAnalyse);
        queued = Enqueue(kCmdAnalyse);
        if (queued)
            record.Write(pending);
    }
    // Called after the lock is released, as the mutex is not recursive and a listener that posts
    // again would block on it. A dropped request and a refused new one each get their own notice.
    if (dropped)
        engine.OnNoResult();
    if (!queued)
        engine.OnNoResult();
    Wake();
}

void EngineWorker::DiscardPendingRecord() {
    bool dropped = false;
    {
        std::lock_guard<std::mutex> hold(lock);
        if (pending.GetDataLength() > 0) {
            pending.Clear();
            dropped = true;
        }
        Cancel(kCmdAnalyse);
    }
    if (dropped)
        engine.OnNoResult();
}

void EngineWorker::Stop() {
    StopWithin(kStopWaitMs);
}

void EngineWorker::StopWithin(std::uint32_t limitMs) {
    DiscardPendingRecord();
    // Comes before running is cleared, since the wait returns at once when that is false. With a
    // limit of 0 it returns in its first pass, before a stop is sent.
    WaitWhileSearching(limitMs);
    running = false;
    PeriodicWorker::Stop();
}

void EngineWorker::Work() {
    while (running) {
        std::int32_t code;
        Arguments taken;
        {
            std::lock_guard<std::mutex> hold(lock);
            if (readIndex == writeIndex)
                return;
            code = ring[static_cast<std::size_t>(readIndex)];
            readIndex = (readIndex + 1) % kRingSize;
            if (code == kCmdAnalyse) {
                std::swap(pending, sending);
                handingOver = true;
            }
            taken = arguments;
        }
        Carry(code, taken);
    }
}

void EngineWorker::Carry(std::int32_t code, const Arguments& taken) {
    const auto waitForEver = std::uint64_t{EventHandle::Infinite};
    switch (code) {
    case kCmdResize:
        WaitWhileSearching(waitForEver);
        engine.SendResize(taken.resizeSize, taken.resizeMode);
        break;
    case kCmdAnalyse: {
        RunRecord();
        std::lock_guard<std::mutex> hold(lock);
        handingOver = false;
        break;
    }
    case kCmdStart:
    case kCmdStop:
    case kCmdPonderHit:
    case kCmdExcludeBest:
    case kCmdParams:
        engine.SendCommand(code);
        break;
    case kCmdResult:
        engine.SendGameResult(taken.gameResult);
        break;
    case kCmdClearHash:
    case kCmdRandomizerOff:
    case kCmdEloOff:
        WaitWhileSearching(waitForEver);
        engine.SendCommand(code);
        break;
    case kCmdRandomizer:
        WaitWhileSearching(waitForEver);
        engine.SendRandomizer(taken.randomizer);
        break;
    case kCmdElo:
        WaitWhileSearching(waitForEver);
        engine.SendStrength(taken.strength);
        break;
    default:
        break;
    }
}

void EngineWorker::WaitWhileSearching(std::uint64_t limitMs) {
    if (!running || !engine.IsSearching())
        return;
    const std::uint64_t start = clock();
    while (running) {
        if (!engine.IsSearching() || !engine.IsReady() || engine.QuitAcknowledged() ||
            !engine.IsLoaded() || clock() - start >= limitMs)
            return;
        // While the idle event stays silent, each round lasts 250 ms and then repeats the stop if
        // the search is still on, so a limit of 10000 ms allows about 40 rounds.
        idleWait(kStopRepeatMs);
        if (engine.IsSearching())
            engine.SendCommand(kCmdStop);
    }
}

void EngineWorker::RunRecord() {
    WaitWhileSearching(EventHandle::Infinite);
    // Reset before the request goes out: a search that ends quickly could otherwise signal idle
    // first and have that signal wiped.
    idle.Reset();
    if (SendPendingRecord())
        engine.SendCommand(kCmdStart);
    else
        idle.Set();
}

bool EngineWorker::SendPendingRecord() {
    if (!running)
        return false;
    bool handed = false;
    if (sending.GetDataLength() > 0) {
        bool stopQueued;
        {
            std::lock_guard<std::mutex> hold(lock);
            // Codes are taken in order, so a stop still in the ring was posted after this request
            // and cancels it; ReportIdle below then tells the engine.
            stopQueued = IsQueued(kCmdStop);
        }
        if (!stopQueued)
            handed = engine.HandOverRecord(sending);
        sending.Clear();
    }
    if (!handed)
        engine.ReportIdle();
    return handed;
}

} // namespace ChessEngine64
