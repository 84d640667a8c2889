/*
 * Takes the priority found at construction and hands it back once, by whichever of Restore or the
 * destructor runs first.
 */
#include "app/boards/area/threadpriorityscope.h"

#include "app/boards/board/threadpriority.h"

ThreadPriorityScope::ThreadPriorityScope(int raised) : saved(UiThreadPriority::Get()) {
    UiThreadPriority::Set(raised);
}

ThreadPriorityScope::~ThreadPriorityScope() {
    Restore();
}

void ThreadPriorityScope::Restore() {
    if (restored)
        return;
    restored = true;
    UiThreadPriority::Set(saved);
}
