/*
 * Appends step lines to a file that the first call chooses for the whole run.
 */
#include "app/shell/startuptrace.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>

void TraceStartupStep(const char* action, const char* name) {
    static std::mutex lock;
    static FILE* file = [] {
        const char* path = std::getenv("ARDENIX_STARTUP_TRACE");
        return path && *path ? std::fopen(path, "a") : nullptr;
    }();
    if (!file)
        return;
    const std::lock_guard guard(lock);
    std::fprintf(file, "%s %s\n", action, name);
    // Flushing each line keeps the steps already written if the program crashes later.
    std::fflush(file);
}
