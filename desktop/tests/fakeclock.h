#pragma once
// A faster clock for the programs a desktop path starts (libfaketime, package faketime, with
// the harness's wait library: common/testing/fastclock): while a FastClock lives, every process
// started from the test runs on a clock that starts at its own start and runs the given number
// of times as fast, its timers, sleeps and timed waits shortened alike. A path that waits for
// time to pass (a run of minutes, the Sun to rise) passes it in a fraction.
#include "common/testing/fastclock/fastclockvariables.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace desktoptest {

class FastClock {
public:
    explicit FastClock(int times) {
        for (const auto& [name, value] : ardenix_testing::FastClockVariables(
                 times, ardenix_testing::TimedWaits::EndByTheirTime)) {
            const char* before = std::getenv(name.c_str());
            saved_.emplace_back(name, before ? std::optional<std::string>(before) : std::nullopt);
            setenv(name.c_str(), value.c_str(), 1);
        }
    }
    // The variables as they were before.
    ~FastClock() {
        for (const auto& [name, before] : saved_) {
            if (before)
                setenv(name.c_str(), before->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }
    FastClock(const FastClock&) = delete;
    FastClock& operator=(const FastClock&) = delete;

    // Whether libfaketime is installed (a path checks it first, with a message naming it).
    static bool Installed() { return std::filesystem::exists(ardenix_testing::kFastClockLibrary); }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

} // namespace desktoptest
