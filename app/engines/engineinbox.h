#pragma once
// An inbox for the info batches of engines whose owner runs on a thread of its own (a Monte
// Carlo worker): the engine-message filter routes a reader's batches here instead of to the
// user-interface thread, and the owning thread takes and delivers them itself. A batch asks
// to wake the owner only when it ends something the owner waits for (a finished search, an
// error, a ready engine): the search output in between is kept until then, so that an engine
// writing a line at a time does not wake the owner at every line.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <utility>
#include <vector>

class DataBuffer;

namespace ChessEngine64 {

class EngineInbox {
public:
    EngineInbox() = default;
    // Frees the batches never delivered.
    ~EngineInbox();
    EngineInbox(const EngineInbox&) = delete;
    EngineInbox& operator=(const EngineInbox&) = delete;

    // Keeps the batch (ownership passes) for the reader of the callback index; wakes the
    // owner when wake is true. Any thread.
    void Put(std::int32_t index, DataBuffer* batch, bool wake);
    // Wakes the owner without a batch (its wait is over for another reason). Any thread.
    void Wake();
    // Waits until woken or the time has passed; true when woken. The owner's thread.
    bool Wait(std::chrono::milliseconds most);
    // Hands every kept batch, in the order it came, to its reader's thread callback (each
    // callback frees its batch). The owner's thread, holding what guards the engine handles.
    void Deliver();
    // Batches kept now (for tests and diagnostics).
    std::size_t Size() const;

private:
    using Entry = std::pair<std::int32_t, DataBuffer*>;

    mutable std::mutex lock;
    std::condition_variable woken;
    std::vector<Entry> batches;
    bool wakePending = false;
};

} // namespace ChessEngine64
