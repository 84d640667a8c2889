/*
 * Plays the software synthesiser through a streamed voice on a steady clock. The sound output
 * pulls frames through Produce, while SendBatch waits for each event's due time and then hands
 * over its message. One lock covers rendering; waitLock covers only the woken flag, with which
 * Wake cuts a wait short.
 */
#include "app/music/midi/livesynthmidiport.h"

namespace MU {

LiveSynthMidiPort::LiveSynthMidiPort() = default;

LiveSynthMidiPort::~LiveSynthMidiPort() {
    if (voice)
        plat::AudioOutput::Get().Stop(voice);
}

bool LiveSynthMidiPort::Open() {
    if (!SynthMidiPort::Open())
        return false;
    plat::PcmSound format;
    format.channels = 2;
    format.samplesPerSec = plat::MidiSynthStream::kRate;
    // The callback keeps a bare pointer to this port, which is why the destructor has to stop the
    // voice.
    voice = plat::AudioOutput::Get().PlayStream(
        format,
        [this](std::uint32_t frames, plat::PcmSound& chunk) { return Produce(frames, chunk); });
    opened = std::chrono::steady_clock::now();
    return voice != 0;
}

bool LiveSynthMidiPort::Produce(std::uint32_t frames, plat::PcmSound& chunk) {
    std::lock_guard<std::mutex> guard(lock);
    stream.Render(frames, chunk);
    return true;
}

std::int64_t LiveSynthMidiPort::Now() const {
    const auto elapsed = std::chrono::steady_clock::now() - opened;
    // Nanoseconds to units of 100 ns: one millisecond is 1,000,000 / 100 = 10,000.
    return std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed).count() / 100;
}

bool LiveSynthMidiPort::WaitFor(std::int64_t ms) {
    std::unique_lock<std::mutex> guard(waitLock);
    // The predicate also sees a Wake that came before the wait began. Clearing the flag afterwards
    // makes it end one wait only.
    const bool wasWoken =
        waiting.wait_for(guard, std::chrono::milliseconds(ms), [this] { return woken; });
    woken = false;
    return !wasWoken;
}

void LiveSynthMidiPort::Wake() {
    {
        std::lock_guard<std::mutex> guard(waitLock);
        woken = true;
    }
    waiting.notify_all();
}

void LiveSynthMidiPort::SendBatch(const std::vector<std::shared_ptr<MidiEvent>>& events) {
    for (const auto& event : events) {
        // Whole milliseconds, rounded down: an event 25,000 units ahead waits 2 ms, and a late one
        // is sent at once. A wake drops the rest of the batch.
        const std::int64_t ahead = (event->dueTime - Now()) / kUnitsPerMillisecond;
        if (ahead > 0 && !WaitFor(ahead))
            return;
        SendShort(event->message.Pack());
    }
}

std::unique_ptr<MidiPort> LiveSynthPortSystem::OpenPort(std::size_t index) {
    if (index != 0)
        return nullptr;
    auto port = std::make_unique<LiveSynthMidiPort>();
    if (!port->Open())
        return nullptr;
    return port;
}

} // namespace MU
