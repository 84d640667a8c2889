/*
 * Passes a text to the program log the first time only; the lock guards the set and is released
 * before logging.
 */
#include "app/boards/board3d/drawinglog.h"

#include "app/core/log/programlog.h"

#include <mutex>
#include <set>
#include <string>

void LogDrawingProblemOnce(const SString& text) {
    static std::mutex guard;
    static std::set<std::string> written;
    {
        const std::lock_guard lock(guard);
        if (!written.insert(std::string(text.GetStr())).second)
            return;
    }
    LogAdd(text);
}
