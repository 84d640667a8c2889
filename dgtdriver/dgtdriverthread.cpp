#include "dgtdriver/dgtdriverthread.h"

#include <cstdint>
#include <vector>

namespace {

// How long one read waits before the thread looks at its stop request again.
constexpr int kReadSliceMs = 50;
constexpr int kBaud = 9600;

} // namespace

bool DgtDriverThread::Start(const std::string& devicePath) {
    if (running)
        return false;
    // The thread of an unplugged board has ended; its line is closed before a new one opens.
    Stop();
    if (!port.Open(devicePath, kBaud))
        return false;
    // A reset, then the whole board, then every later change and clock time unasked.
    const std::uint8_t hello[] = {dgt::kSendReset, dgt::kSendBoard, dgt::kSendUpdateBoard};
    if (!port.Write(hello, sizeof hello)) {
        port.Close();
        return false;
    }
    stopRequested = false;
    running = true;
    worker = std::thread([this] { Run(); });
    return true;
}

void DgtDriverThread::Stop() {
    stopRequested = true;
    if (worker.joinable())
        worker.join();
    port.Close();
}

void DgtDriverThread::Run() {
    dgt::MessageReader reader;
    dgt::BoardTracker tracker;
    std::vector<dgt::Message> messages;
    std::vector<dgt::Event> events;
    std::uint8_t bytes[256];
    while (!stopRequested) {
        const long count = port.Read(bytes, sizeof bytes, kReadSliceMs);
        if (count < 0)
            break; // the board was unplugged
        if (count == 0)
            continue;
        messages.clear();
        reader.Feed(bytes, static_cast<std::size_t>(count), messages);
        for (const dgt::Message& message : messages) {
            events.clear();
            tracker.Apply(message, events);
            for (const dgt::Event& event : events)
                sink(event);
        }
    }
    running = false;
}
