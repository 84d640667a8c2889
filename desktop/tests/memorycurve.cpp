/*
 * Keeps a time-stamped list of a process's resident memory and reduces it to a few figures. The
 * constructor and Sample append readings from /proc in time order, stamped by the steady clock,
 * and the summaries only read that list. The constructor's own sample keeps the list from being
 * empty, which the summaries rely on when they dereference its last or extreme element.
 */
#include "desktop/tests/memorycurve.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace desktoptest {

MemoryCurve::MemoryCurve(int pid) : pid_(pid), start_(std::chrono::steady_clock::now()) {
    samples_.push_back({0.0, ResidentKilobytes(pid_)});
}

void MemoryCurve::Sample() {
    const std::chrono::duration<double> since = std::chrono::steady_clock::now() - start_;
    samples_.push_back({since.count(), ResidentKilobytes(pid_)});
}

long MemoryCurve::Most() const {
    return std::max_element(
               samples_.begin(), samples_.end(),
               [](const Point& a, const Point& b) { return a.kilobytes < b.kilobytes; })
        ->kilobytes;
}

long MemoryCurve::LeastClimb(std::chrono::milliseconds since,
                             std::chrono::milliseconds part) const {
    const double from = std::chrono::duration<double>(since).count();
    const double length = std::chrono::duration<double>(part).count();
    // Only whole parts: a last part of a few samples would be all noise.
    const int parts = length > 0 ? static_cast<int>((samples_.back().seconds - from) / length) : 0;
    std::vector<long> middles;
    for (int index = 0; index < parts; ++index) {
        // With since 4 s, part 3 s and a last sample at 16.05 s, four parts begin at 4, 7, 10 and
        // 13 s; a sample at exactly 7 s belongs to the second.
        const double begin = from + index * length;
        std::vector<long> inPart;
        for (const Point& point : samples_)
            if (point.seconds >= begin && point.seconds < begin + length)
                inPart.push_back(point.kilobytes);
        // A skipped part leaves no entry, so the next difference spans the gap.
        if (inPart.empty())
            continue;
        // Only the middle element needs its sorted place; of four samples this takes the third
        // smallest.
        std::nth_element(inPart.begin(), inPart.begin() + inPart.size() / 2, inPart.end());
        middles.push_back(inPart[inPart.size() / 2]);
    }
    if (middles.size() < 2)
        return 0;
    // Middles of 100, 500 and 450 give climbs of 400 and -50, so the result is -50.
    long least = middles[1] - middles[0];
    for (std::size_t index = 2; index < middles.size(); ++index)
        least = std::min(least, middles[index] - middles[index - 1]);
    return least;
}

std::string MemoryCurve::EachSecond() const {
    std::string text;
    for (int second = 0; second <= static_cast<int>(samples_.back().seconds); ++second) {
        // On a tie the earlier sample wins.
        const auto nearest = std::min_element(
            samples_.begin(), samples_.end(), [second](const Point& a, const Point& b) {
                return std::abs(a.seconds - second) < std::abs(b.seconds - second);
            });
        text += " " + std::to_string(nearest->kilobytes / 1024);
    }
    return text;
}

long MemoryCurve::ResidentKilobytes(int pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) {
            // Extraction skips the blanks after the six-character label and stops before the unit.
            std::istringstream value(line.substr(6));
            long kilobytes = 0;
            value >> kilobytes;
            return kilobytes;
        }
    return 0;
}

} // namespace desktoptest
