/*
 * Appends one record per call to a file opened on the first call and then kept open; the
 * environment is not read again after that. Without a file each call returns before it formats
 * anything.
 */
#include "app/engines/ucitrace.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <mutex>

namespace ChessEngineUCI {

void TraceEngineLine(int processId, char direction, std::string_view line) {
    static std::mutex lock;
    static FILE* file = [] {
        const char* path = std::getenv("ARDENIX_ENGINE_TRACE");
        return path && *path ? std::fopen(path, "a") : nullptr;
    }();
    if (!file)
        return;
    // The format below adds the line feed itself, so one record stays one line.
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.remove_suffix(1);
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto milliseconds =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() %
        1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    const std::lock_guard guard(lock);
    std::fprintf(file, "%02d:%02d:%02d.%03d %d %c %.*s\n", local.tm_hour, local.tm_min,
                 local.tm_sec, static_cast<int>(milliseconds), processId, direction,
                 static_cast<int>(line.size()), line.data());
    // Flushed at once, so the records survive if the program is killed.
    std::fflush(file);
}

} // namespace ChessEngineUCI
