#pragma once
// MemoryCurve: the resident memory of a program sampled while a path floods it, for the flood
// paths' leak check. A list that holds at most its named number of rows fills within the
// flood's first seconds; from then on the memory stands, and a leak shows as a steady climb.
// The curve gives how far the memory grew over its level when the flood began, and how far it
// climbed over each part of the flood's later seconds: the middle sample of one part against
// the middle sample of the part before, so that one sample's noise moves nothing and a single
// step of the allocator (a megabyte or two, seen once a minute) shows in one part only, where a
// leak climbs in every part.
#include <chrono>
#include <string>
#include <vector>

namespace desktoptest {

using namespace std::chrono_literals;

// The flood paths' watch: the memory is sampled this often for this long once the flood
// began, and may grow at most this far over its level before the flood, in kilobytes.
constexpr auto kFloodSample = 100ms;
constexpr auto kFloodWatch = 16s;
constexpr long kFloodMostGrowth = 64 * 1024;
// From this time on the lists are full and the memory stands: in parts of this length it may
// not climb in every part by more than this many kilobytes. A leak of 128 KB a second climbs
// that far in each part: about 10 bytes kept of each room arrival or mail, which the program
// takes at some 13,000 a second; one step of the allocator shows in one part only.
constexpr auto kFloodLevelled = 4s;
constexpr auto kFloodPart = 3s;
constexpr long kFloodMostClimb = 384;

class MemoryCurve {
public:
    // The curve of the process; its first sample, the level before the flood, is taken now.
    explicit MemoryCurve(int pid);
    // Takes one more sample.
    void Sample();
    // The first sample and the highest, in kilobytes.
    long Before() const { return samples_.front().kilobytes; }
    long Most() const;
    // The least climb, in kilobytes, over the whole parts of the given length that follow each
    // other from the time since the first sample up to the last sample: the middle sample of
    // each part less that of the part before. 0 when fewer than two parts hold samples.
    long LeastClimb(std::chrono::milliseconds since, std::chrono::milliseconds part) const;
    // For the closing figures: the sample nearest each whole second, in megabytes.
    std::string EachSecond() const;
    // The process's resident memory now (VmRSS), in kilobytes; 0 when it cannot be read.
    static long ResidentKilobytes(int pid);

private:
    struct Point {
        double seconds; // since the first sample
        long kilobytes;
    };

    int pid_;
    std::chrono::steady_clock::time_point start_;
    std::vector<Point> samples_;
};

} // namespace desktoptest
