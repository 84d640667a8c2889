#pragma once
// Where the running clocks read the time: a monotonic count of hundredths of a second. The
// program reads the steady clock; tests move a hand-driven source forward themselves.
#include <cstdint>

class ClockTickSource {
public:
    virtual ~ClockTickSource() = default;
    // Hundredths of a second since some fixed instant; never goes backwards.
    virtual std::int64_t NowHundredths() const = 0;
};

// The steady clock of the system.
class SteadyClockTickSource : public ClockTickSource {
public:
    std::int64_t NowHundredths() const override;
};

// A source that stands still until moved on by hand.
class ManualClockTickSource : public ClockTickSource {
public:
    std::int64_t NowHundredths() const override { return now; }
    // Moves the time on; negative steps are ignored, so the source stays monotonic.
    void Advance(std::int64_t hundredths) {
        if (hundredths > 0)
            now += hundredths;
    }

private:
    std::int64_t now = 0;
};
