/*
 * Counts the sides that use one shared window: Acquire makes it on demand, Release closes it with
 * the last user, and the queries answer from the same pointer and flags.
 */
#include "app/game/gamekernel/clockinputholder.h"

#include "app/game/gamekernel/mediaplayback.h"

bool ClockInputHolder::Acquire(const void* kernel, int position,
                               const std::function<ClockInputWindow*()>& make) {
    if (!IsPosition(position))
        return false;
    if (window == nullptr) {
        window = make ? make() : nullptr;
        if (window == nullptr)
            return false;
        owner = kernel;
    }
    // A repeated Acquire counts a side only once, so one Release undoes it.
    if (!used[position]) {
        used[position] = true;
        ++users;
    }
    return IsOpenFor(position);
}

void ClockInputHolder::Release(int position) {
    if (!IsPosition(position) || !used[position])
        return;
    used[position] = false;
    if (--users > 0)
        return;
    CloseAndReset();
}

bool ClockInputHolder::IsOpenFor(int position) const {
    return window != nullptr && IsPosition(position) && used[position];
}

ClockInputWindow* ClockInputHolder::Get(int position) const {
    return IsOpenFor(position) ? window : nullptr;
}

bool ClockInputHolder::IsForKernel(const void* kernel) const {
    return window != nullptr && owner == kernel;
}

void ClockInputHolder::Reset() {
    window = nullptr;
    owner = nullptr;
    users = 0;
    used[0] = used[1] = false;
}

void ClockInputHolder::CloseAndReset() {
    ClockInputWindow* closing = window;
    // The fields are cleared before Close runs, so a call back into this holder during closing
    // finds no window and closes nothing twice.
    Reset();
    if (closing != nullptr)
        closing->Close();
}
