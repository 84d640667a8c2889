#pragma once
// The path of an engine's info batches to the user-interface thread: the table of thread
// callbacks (at most 100 links reached by index) and the engine-message filter, a
// message-only window of the user-interface thread that takes the registered message
// "TARVXFRAMEWORK_WINDOW_MSG" posted from any thread and calls the callback of the index in
// the first message argument with the buffer in the second. Batches posted from one thread
// arrive in the order they were posted.
#include "framework/base/link.h"
#include "platform/system/messagequeue.h"

#include <array>
#include <cstdint>
#include <mutex>

class DataBuffer;

namespace ChessEngine64 {

class EngineMessageFilter {
public:
    static constexpr int kMaxCallbacks = 100;

    // The filter of the process; the first call makes its window on the calling thread, which
    // must be the user-interface thread.
    static EngineMessageFilter& Get();

    // Enters the link in the first free entry; answers its index, -1 when all 100 are taken.
    int RegisterThreadCallback(const Link& link);
    // Empties the entry holding an equal link; false when none does.
    bool UnregisterThreadCallback(const Link& link);
    // Posts the buffer (ownership passes) for the callback of the index; from any thread.
    // False, with the buffer freed, when the index is out of range or the window is gone.
    bool Post(std::int32_t index, DataBuffer* batch);
    // The registered message number.
    std::uint32_t Message() const { return message; }
    // Calls the callback of the index with the buffer, which the callback then owns; a buffer
    // for an empty entry is freed here. User-interface thread.
    void DispatchThreadCallback(std::uintptr_t index, DataBuffer* batch);

private:
    EngineMessageFilter();
    static plat::LRESULT WindowProc(plat::HWND window, plat::UINT message, plat::WPARAM wParam,
                                    plat::LPARAM lParam);

    std::mutex lock;
    std::array<Link, kMaxCallbacks> entries{};
    std::uint32_t message = 0;
    plat::HWND window = nullptr;
};

} // namespace ChessEngine64
