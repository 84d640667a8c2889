#pragma once
// A recording MIDI port for the tests of the MIDI layer: a clock that moves only by the waits
// made on it (or follows the real clock), and every message sent with its time.
#include "app/music/midi/midiport.h"
#include "app/music/midi/midischeduler.h"
#include "common/testing/generouswait.h"

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace midi_testing {

struct SentMessage {
    std::int64_t time;    // the port's clock when sent (100-ns units)
    std::int64_t dueTime; // the stamp of a batched message, else the same as time
    std::uint32_t packed;
};

class FakeMidiPort : public MU::MidiPort {
public:
    explicit FakeMidiPort(bool dls, bool realClock = false) : dls(dls), realClock(realClock) {}

    SString GetName() const override { return SString("Test synthesiser"); }
    bool IsDls() const override { return dls; }
    std::int64_t Now() const override {
        if (realClock)
            return std::chrono::duration_cast<std::chrono::nanoseconds>(
                       std::chrono::steady_clock::now().time_since_epoch())
                       .count() /
                   100;
        std::lock_guard<std::mutex> guard(lock);
        return now;
    }
    bool WaitFor(std::int64_t ms) override {
        std::unique_lock<std::mutex> guard(lock);
        waits.push_back(ms);
        if (realClock) {
            const bool timedOut =
                !changed.wait_for(guard, std::chrono::milliseconds(ms), [this] { return woken; });
            woken = false;
            return timedOut;
        }
        changed.wait(guard, [this] { return open; });
        now += ms * MU::kUnitsPerMillisecond;
        guard.unlock();
        if (onWait)
            onWait();
        return true;
    }
    void Wake() override {
        std::lock_guard<std::mutex> guard(lock);
        woken = true;
        changed.notify_all();
    }
    void SendShort(std::uint32_t packed) override {
        const std::int64_t time = Now();
        std::lock_guard<std::mutex> guard(lock);
        sent.push_back({time, time, packed});
    }
    void SendBatch(const std::vector<std::shared_ptr<MU::MidiEvent>>& events) override {
        const std::int64_t time = Now();
        std::lock_guard<std::mutex> guard(lock);
        for (const auto& event : events)
            sent.push_back({time, event->dueTime, event->message.Pack()});
    }
    void SendLong(const std::vector<std::uint8_t>& bytes) override {
        longMessages.push_back(bytes);
    }
    bool LoadInstrumentFile(const SString& path, SString& error) override {
        if (std::string(path.GetStr()).find("damaged") != std::string::npos) {
            error = "not an instrument set";
            return false;
        }
        loadedSet = path.GetStr();
        return true;
    }
    void LoadDefaultInstruments() override { loadedSet = "default"; }
    SString InstrumentName(std::int32_t index) const override {
        return index < 1000 ? SString(("Instrument " + std::to_string(index)).c_str()) : SString();
    }
    void DownloadInstrument(std::int32_t index, std::uint32_t patch) override {
        patches[patch] = index;
        ++downloads;
    }
    bool HasPatch(std::uint32_t patch) const override { return patches.count(patch) > 0; }
    void UnloadInstruments() override { patches.clear(); }

    // Lets the waits of a fake clock pass (they block until then).
    void Open() {
        std::lock_guard<std::mutex> guard(lock);
        open = true;
        changed.notify_all();
    }
    std::vector<SentMessage> Sent() const {
        std::lock_guard<std::mutex> guard(lock);
        return sent;
    }
    std::vector<std::int64_t> Waits() const {
        std::lock_guard<std::mutex> guard(lock);
        return waits;
    }
    // Waits, up to the shared generous ceiling, until at least count messages were sent.
    bool AwaitSent(std::size_t count) const {
        const auto end = std::chrono::steady_clock::now() + ardenix_testing::kGenerousWait;
        while (std::chrono::steady_clock::now() < end) {
            if (SentCount() >= count)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }
    std::size_t SentCount() const {
        std::lock_guard<std::mutex> guard(lock);
        return sent.size();
    }

    std::function<void()> onWait;
    std::string loadedSet;
    std::map<std::uint32_t, std::int32_t> patches;
    int downloads = 0;
    std::vector<std::vector<std::uint8_t>> longMessages;

private:
    const bool dls;
    const bool realClock;
    mutable std::mutex lock;
    std::condition_variable changed;
    std::int64_t now = 0;
    bool open = false;
    bool woken = false;
    std::vector<SentMessage> sent;
    std::vector<std::int64_t> waits;
};

// Waits, up to the shared generous ceiling, until the condition holds; answers it.
template <typename Condition> bool AwaitCondition(Condition condition) {
    const auto end = std::chrono::steady_clock::now() + ardenix_testing::kGenerousWait;
    while (!condition() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return condition();
}

// Waits, up to the shared generous ceiling, until the scheduler has nothing queued.
inline bool AwaitIdle(const MU::MidiScheduler& scheduler) {
    return AwaitCondition([&] { return scheduler.IsIdle(); });
}

} // namespace midi_testing
