#include "app/boards/board/threadpriority.h"

namespace UiThreadPriority {

namespace {
// Only the user-interface thread reads and writes it.
int current = kNormal;
} // namespace

int Get() {
    return current;
}

void Set(int priority) {
    current = priority;
}

} // namespace UiThreadPriority
