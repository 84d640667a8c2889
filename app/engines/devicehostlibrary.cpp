/*
 * Loads the device host library into one process-wide record and forwards calls through the three
 * function pointers found in it. Load fills the record under a lock; the other functions read the
 * pointers without it and fall back to a fixed value while a pointer is still null.
 */
#include "app/engines/devicehostlibrary.h"

#include "platform/system/sharedlibrary.h"

#include <atomic>
#include <mutex>

namespace ChessEngine64 {

namespace {

using IndexFunction = std::int32_t (*)(std::uint32_t);
using MessageFunction = std::uint32_t (*)(std::int32_t);
using StartFunction = std::uintptr_t (*)(void*);

// The lock serialises loading alone; the pointers are atomic so that callers on other threads can
// read them during a load.
struct LoadedDeviceHost {
    std::mutex lock;
    plat::SharedLibrary library;
    std::atomic<IndexFunction> index{nullptr};
    std::atomic<MessageFunction> message{nullptr};
    std::atomic<StartFunction> start{nullptr};
};

// Never unloaded: device threads may still be ending inside the library when the process
// exits.
LoadedDeviceHost& DeviceHost() {
    static LoadedDeviceHost* const host = new LoadedDeviceHost;
    return *host;
}

} // namespace

bool DeviceHostLibrary::Load(const std::string& path) {
    LoadedDeviceHost& host = DeviceHost();
    std::lock_guard<std::mutex> hold(host.lock);
    if (host.library.IsLoaded())
        return host.start.load() != nullptr;
    // The drivers the device threads load call the library's Ser23.
    if (!host.library.Load(path, true))
        return false;
    const auto index = reinterpret_cast<IndexFunction>(host.library.Find("Ser21"));
    const auto message = reinterpret_cast<MessageFunction>(host.library.Find("Ser22"));
    const auto start = reinterpret_cast<StartFunction>(host.library.Find("Ser24"));
    // All three exports or none: a partial library is unloaded before any pointer is published, so
    // the wrappers keep giving their fallback values.
    if (!index || !message || !start) {
        host.library.Unload();
        return false;
    }
    // The start pointer is stored last because IsLoaded tests it: whoever sees it set also finds
    // the index and message pointers set.
    host.index = index;
    host.message = message;
    host.start = start;
    return true;
}

bool DeviceHostLibrary::IsLoaded() {
    return DeviceHost().start.load() != nullptr;
}

std::int32_t DeviceHostLibrary::Index(std::uint32_t message) {
    const IndexFunction function = DeviceHost().index.load();
    return function ? function(message) : 0;
}

std::uint32_t DeviceHostLibrary::Message(std::int32_t index) {
    const MessageFunction function = DeviceHost().message.load();
    return function ? function(index) : 0;
}

std::uintptr_t DeviceHostLibrary::StartDevice(void* parameterBlock) {
    const StartFunction function = DeviceHost().start.load();
    return function ? function(parameterBlock) : ~std::uintptr_t{0};
}

} // namespace ChessEngine64
