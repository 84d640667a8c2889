/*
 * Hands out growing engine numbers from a counter in named shared memory, guarded by a spin word
 * in the same block. Open must succeed before Next gives anything but 0, and Close ends that
 * again.
 */
#include "app/engines/engineidcounter.h"

#include "app/engines/engine.h"
#include "platform/system/clock.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace {

// A spin word held longer than this belongs to a copy of the program that died holding it.
constexpr auto kStaleLockTime = std::chrono::seconds(1);

std::string& CounterName() {
    static std::string name = EngineIdCounter::kDefaultName;
    return name;
}

} // namespace

// Takes effect at the next Open; memory already mapped stays in use.
void EngineIdCounter::SetName(const std::string& name) {
    CounterName() = name;
}

std::string EngineIdCounter::Name() {
    return CounterName();
}

std::int32_t EngineIdCounter::Open() {
    if (!idMapping.Open(CounterName(), kBytes))
        return kEngineNoIdMemory;
    if (!idMapping.Map()) {
        idMapping.Close();
        return kEngineIdMapFailed;
    }
    idView = reinterpret_cast<std::uint32_t*>(idMapping.Data());
    return kEngineLoaded;
}

void EngineIdCounter::Close() {
    idView = nullptr;
    idMapping.Close();
}

std::int32_t EngineIdCounter::Next() {
    if (!idView)
        return 0;
    std::atomic_ref<std::uint32_t> lock(idView[0]);
    const auto giveUp = std::chrono::steady_clock::now() + kStaleLockTime;
    // The exchange returns the former value, so 0 means that the word was free and now belongs to
    // this caller.
    while (lock.exchange(1) != 0 && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::yield();
    std::atomic_ref<std::uint32_t> counter(idView[1]);
    // With the counter at 100 and a tick count of 37, the step is 5 + 1 and the number 106. The
    // added 1 keeps the step from being 0.
    const std::uint32_t id = counter.load() + (plat::GetTickCount() & 15) + 1;
    counter.store(id);
    lock.store(0);
    return static_cast<std::int32_t>(id);
}
