#pragma once
// WaitCeiling: the harness's record of its waits that ended at their ceiling, in the order they
// ended. A wait that meets its ceiling is not yet a failure (a path may wait to see that nothing
// comes), but a failure that follows one is most likely the stall it waited through: the test's
// failure then reports what stood at that moment (the program's windows, its last trace lines
// and where each of its threads stands), so that the next stall names its cause.
#include <chrono>
#include <string>

namespace desktop {

class WaitCeiling {
public:
    // Notes that the wait (what it waited for) ended at its ceiling.
    static void Reached(const std::string& wait, std::chrono::milliseconds ceiling);
    // The waits noted since the last call (or Forget), one line each; empty when none. The
    // record is emptied.
    static std::string TakeReached();
    // Empties the record (a new test starts).
    static void Forget();
};

} // namespace desktop
