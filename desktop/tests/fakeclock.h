#pragma once
// A faster clock for the programs a desktop path starts (libfaketime, package faketime): while
// a FastClock lives, every process started from the test runs on a clock that starts at its own
// start and runs the given number of times as fast, its timers and sleeps shortened alike. A
// path that waits for time to pass (a run of minutes, the Sun to rise) passes it in a fraction.
#include <cstdlib>
#include <filesystem>
#include <string>

namespace desktoptest {

class FastClock {
public:
    // The clock library of libfaketime.
    static constexpr const char* kLibrary = "/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1";

    explicit FastClock(int times) {
        setenv("LD_PRELOAD", kLibrary, 1);
        setenv("FAKETIME", ("+0 x" + std::to_string(times)).c_str(), 1);
    }
    ~FastClock() {
        unsetenv("LD_PRELOAD");
        unsetenv("FAKETIME");
    }
    FastClock(const FastClock&) = delete;
    FastClock& operator=(const FastClock&) = delete;

    // Whether the library is installed (a path checks it first, with a message naming it).
    static bool Installed() { return std::filesystem::exists(kLibrary); }
};

} // namespace desktoptest
