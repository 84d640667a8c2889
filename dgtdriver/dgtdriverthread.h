#pragma once
// The thread of the DGT driver: opens the board's serial line at 9600 baud, asks the board for
// its pieces and for updates, reads its replies and hands each event to the sink, on this
// thread. Stopping joins the thread; no event is handed out after Stop returns.
#include "dgtdriver/protocol/dgtboardtracker.h"
#include "platform/serial/serialport.h"

#include <atomic>
#include <functional>
#include <string>
#include <thread>

class DgtDriverThread {
public:
    using Sink = std::function<void(const dgt::Event& event)>;

    explicit DgtDriverThread(Sink sink) : sink(std::move(sink)) {}
    DgtDriverThread(const DgtDriverThread&) = delete;
    DgtDriverThread& operator=(const DgtDriverThread&) = delete;
    ~DgtDriverThread() { Stop(); }

    // Starts reading the device; false when the line cannot be opened or a thread runs. A
    // thread that ended by itself (the board was unplugged) is joined first.
    bool Start(const std::string& devicePath);
    void Stop();
    // Whether the thread reads the board: false once it ended by itself.
    bool IsRunning() const { return running; }

private:
    void Run();

    Sink sink;
    plat::SerialPort port;
    std::atomic<bool> stopRequested{false};
    std::atomic<bool> running{false};
    std::thread worker;
};
