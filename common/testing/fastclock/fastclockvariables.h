#pragma once
// The environment that starts a process on a fast clock (libfaketime, package faketime): a
// clock from the start's date, the given number of times as fast, its timers and sleeps
// shortened alike. libfaketime alone leaves a timed wait on a condition variable on the
// machine's own steady clock, which lags the faked one by decades: such a wait ends only by its
// event. The walks' clock adds the preload library of this folder, on which it ends by its time.
// The library is named without its folder and found through LD_LIBRARY_PATH, since LD_PRELOAD
// splits its list at blanks and the build folder's path may hold one.
#ifndef ARDENIX_FAST_CLOCK_WAITS
#error "the test program names the wait library through ardenix_use_fast_clock"
#endif

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace ardenix_testing {

// The clock library of libfaketime.
inline constexpr const char* kFastClockLibrary =
    "/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1";

// How a timed wait ends on the fast clock.
enum class TimedWaits {
    EndByTheirTime,      // the walks' clock, with this folder's library
    EndOnlyByTheirEvent, // libfaketime alone
};

// The variables (name, value) that put a process started from this one on the clock.
inline std::vector<std::pair<std::string, std::string>> FastClockVariables(int times,
                                                                           TimedWaits waits) {
    std::vector<std::pair<std::string, std::string>> variables{
        {"FAKETIME", "+0 x" + std::to_string(times)}};
    if (waits == TimedWaits::EndOnlyByTheirEvent) {
        variables.emplace_back("LD_PRELOAD", kFastClockLibrary);
        return variables;
    }
    const std::filesystem::path waitLibrary = ARDENIX_FAST_CLOCK_WAITS;
    variables.emplace_back("LD_PRELOAD",
                           std::string(kFastClockLibrary) + ":" + waitLibrary.filename().string());
    const std::string folder = waitLibrary.parent_path().string();
    const char* libraryPath = std::getenv("LD_LIBRARY_PATH");
    variables.emplace_back("LD_LIBRARY_PATH",
                           libraryPath && *libraryPath ? folder + ":" + libraryPath : folder);
    return variables;
}

} // namespace ardenix_testing
