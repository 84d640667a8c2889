#pragma once
// The priority of the user-interface thread while a board follows a press or rebuilds itself.
// Linux lets ordinary programs lower but not raise a thread's priority, so the value is only
// kept: boards raise it and put the old value back, and tests read what they asked for.
namespace UiThreadPriority {

inline constexpr int kNormal = 0;
inline constexpr int kAboveNormal = 1;
inline constexpr int kHighest = 2;

// The priority last set; kNormal at start.
int Get();
// Records the priority (not applied to the thread).
void Set(int priority);

} // namespace UiThreadPriority
