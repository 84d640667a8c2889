#include "app/engines/enginemessagefilter.h"

#include "app/core/data/databuffer.h"
#include "platform/system/message.h"

namespace ChessEngine64 {

EngineMessageFilter& EngineMessageFilter::Get() {
    static EngineMessageFilter filter;
    return filter;
}

EngineMessageFilter::EngineMessageFilter()
    : message(plat::RegisterWindowMessage("TARVXFRAMEWORK_WINDOW_MSG")),
      window(plat::CreateMessageWindow(&EngineMessageFilter::WindowProc)) {}

int EngineMessageFilter::RegisterThreadCallback(const Link& link) {
    std::lock_guard<std::mutex> hold(lock);
    for (int i = 0; i < kMaxCallbacks; ++i)
        if (!entries[static_cast<std::size_t>(i)].IsSet()) {
            entries[static_cast<std::size_t>(i)] = link;
            return i;
        }
    return -1;
}

bool EngineMessageFilter::UnregisterThreadCallback(const Link& link) {
    std::lock_guard<std::mutex> hold(lock);
    for (Link& entry : entries)
        if (entry.IsSet() && entry == link) {
            entry = Link();
            return true;
        }
    return false;
}

bool EngineMessageFilter::Post(std::int32_t index, DataBuffer* batch) {
    if (index < 0 || index >= kMaxCallbacks || !window ||
        !plat::PostMessage(window, message, static_cast<plat::WPARAM>(index),
                           reinterpret_cast<plat::LPARAM>(batch))) {
        delete batch;
        return false;
    }
    return true;
}

void EngineMessageFilter::DispatchThreadCallback(std::uintptr_t index, DataBuffer* batch) {
    Link target;
    if (index < kMaxCallbacks) {
        std::lock_guard<std::mutex> hold(lock);
        target = entries[index];
    }
    if (target.IsSet())
        target.Call(batch);
    else
        delete batch;
}

plat::LRESULT EngineMessageFilter::WindowProc(plat::HWND, plat::UINT message, plat::WPARAM wParam,
                                              plat::LPARAM lParam) {
    EngineMessageFilter& filter = Get();
    if (message != filter.message)
        return 0;
    filter.DispatchThreadCallback(wParam, reinterpret_cast<DataBuffer*>(lParam));
    return 1;
}

} // namespace ChessEngine64
