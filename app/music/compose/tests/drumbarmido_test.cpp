// Drum bars from rhythmic grids rendered through the part and track systems: written as a
// standard MIDI file and read back with python3-mido, every stroke is a note on channel 10
// (channel 9 counted from 0) with the kit's key and its velocity, rests sounding nothing.
#include "app/music/midi/midievent.h"
#include "app/music/midi/part.h"
#include "app/music/midi/partsystem.h"
#include "app/music/midi/tracksystem.h"
#include "app/music/model/performancetiming.h"
#include "app/music/rhythm/drum.h"
#include "app/music/rhythm/rhythmicgrid.h"
#include "common/testing/generouswait.h"
#include "platform/system/process.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Takes two drum grids through bars, parts and tracks to a MIDI sequence, then has a separate
// reader confirm what was produced. WriteMidiFile encodes the sequence by hand and MidoLines
// returns what a Python script prints about that file, so the test compares text lines and not its
// own data structures. The steps depend on their order: the file must be complete before the child
// process opens it, and it can be deleted only once the lines are collected.
constexpr const char* kPython = "/usr/bin/python3";
constexpr std::uint8_t kDrumChannel = 9;

// A format-0 file of the sequence's short messages, one tick a millisecond.
void WriteMidiFile(const MU::MidiSequence& sequence, const std::string& path) {
    // The track bytes are gathered first because the chunk header in front of them has to state
    // their length.
    std::vector<std::uint8_t> track;
    // Writes a variable-length quantity: seven bits a byte, highest group first, with 0x80 set on
    // all but the last byte. The groups come out lowest first, hence the buffer emptied backwards.
    // For 200 it holds 0x48, 0x81 and writes 81 48. Five bytes are enough for 32 bits.
    auto delta = [&track](std::uint32_t value) {
        std::uint8_t bytes[5];
        int n = 0;
        bytes[n++] = value & 0x7F;
        while ((value >>= 7) != 0)
            bytes[n++] = static_cast<std::uint8_t>(0x80 | (value & 0x7F));
        while (n > 0)
            track.push_back(bytes[--n]);
    };
    delta(0);
    track.insert(track.end(), {0xFF, 0x51, 3, 0x0F, 0x42, 0x40}); // 1,000,000 us a quarter
    std::int64_t now = 0;
    for (const auto& event : sequence.events) {
        if (event->kind != MU::MidiEvent::ShortMessage)
            continue;
        // Deltas are differences of truncated absolute times, so rounding never adds up over the
        // file. Events must come in time order, since a negative difference would wrap to a huge
        // delta in the unsigned cast. Skipped events leave now alone, and the next delta still
        // covers their time.
        const std::int64_t ms = event->time / MU::kUnitsPerMillisecond;
        delta(static_cast<std::uint32_t>(ms - now));
        now = ms;
        track.insert(track.end(), {event->message.status, event->message.data1});
        if ((event->message.status & 0xF0) != 0xC0)
            track.push_back(event->message.data2);
    }
    delta(0);
    track.insert(track.end(), {0xFF, 0x2F, 0});
    // Header length 6, format 0, one track, and 0x03E8 = 1000 ticks a quarter. With the quarter
    // set to one second, a tick is one millisecond, which is why the deltas need no scaling.
    std::vector<std::uint8_t> file = {'M', 'T', 'h', 'd',  0,    0,   0,   6,   0,
                                      0,   0,   1,   0x03, 0xE8, 'M', 'T', 'r', 'k'};
    const auto size = static_cast<std::uint32_t>(track.size());
    // The length is big-endian and counts the end-of-track event too, but not these four bytes or
    // the chunk name.
    file.insert(file.end(),
                {static_cast<std::uint8_t>(size >> 24), static_cast<std::uint8_t>(size >> 16),
                 static_cast<std::uint8_t>(size >> 8), static_cast<std::uint8_t>(size)});
    file.insert(file.end(), track.begin(), track.end());
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // another process reads the path.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()),
               static_cast<std::streamsize>(file.size()));
}

std::vector<std::string> MidoLines(const std::string& file) {
    std::vector<std::string> lines;
    plat::ChildProcess child;
    // A child that cannot start gives the same empty list as one that prints nothing; the caller's
    // assertion covers both.
    if (!child.Start(kPython, {std::string(ARDENIX_TEST_DATA) + "/midievents.py", file}))
        return lines;
    std::string line;
    while (child.ReadLine(line, ardenix_testing::kGenerousWaitMs))
        lines.push_back(line);
    child.End();
    return lines;
}

// The bar of a grid as a part on the drum channel.
MU::Part DrumPart(const MU::RhythmicGrid& grid, const MU::Drum& drum) {
    MU::Part part;
    part.channel = kDrumChannel;
    part.AppendAtoms(grid.ToBar(drum).atoms);
    return part;
}

TEST(DrumBarMido, StrokesAreDrumChannelNotesWithTheKitsKeys) {
    const MU::Meter meter;
    const MU::Drum kick({36, 40}, MU::VelocityProfile());
    const MU::Drum hats({42, 42, 46}, MU::VelocityProfile());
    MU::RhythmicGrid low(meter);
    // Each entry is a position, a velocity and a variant, the index into the drum's keys: variant
    // 1 of the kick is key 40. The entry on beat 2 has velocity 0 and must leave neither a note-on
    // nor a note-off.
    low.Append(MU::RhythmicGridIndex(MU::BeatIndex(0, MU::Duration(0, 1)), 100, 0));
    low.Append(MU::RhythmicGridIndex(MU::BeatIndex(1, MU::Duration(0, 1)), 80, 1));
    low.Append(MU::RhythmicGridIndex(MU::BeatIndex(2, MU::Duration(0, 1)), 0, 0));
    low.Append(MU::RhythmicGridIndex(MU::BeatIndex(3, MU::Duration(0, 1)), 90, 1));
    MU::RhythmicGrid high(meter);
    // Eight strokes half a beat apart: i = 5 gives beat 2 plus 1/2. Only the last takes variant 2,
    // key 46.
    for (std::int32_t i = 0; i < 8; ++i)
        high.Append(MU::RhythmicGridIndex(MU::BeatIndex(i / 2, MU::Duration(i % 2, 2)), 60,
                                          i == 7 ? 2 : 0));
    MU::PartSystem system;
    system.Add(DrumPart(low, kick));
    system.Add(DrumPart(high, hats));
    const MU::PerformanceTiming timing(MU::Timing(), {8, 0});
    const auto sequence = system.ToTrackSystem(timing)->ToMidiSequence();

    // The process id keeps test processes running at the same time from overwriting each other's
    // file.
    const std::string file = (std::filesystem::temp_directory_path() /
                              ("ardenix_drumbar_" + std::to_string(getpid()) + ".mid"))
                                 .string();
    WriteMidiFile(*sequence, file);
    const std::vector<std::string> lines = MidoLines(file);
    // Removed before the assertion, because a failing ASSERT leaves the test at once and the file
    // would stay behind.
    std::filesystem::remove(file);
    ASSERT_FALSE(lines.empty()) << "python3-mido is needed (package python3-mido)";

    // A multiset ignores the order of simultaneous strokes but still counts repeats, so all seven
    // 42/60 must arrive.
    std::multiset<std::string> strokes;
    std::size_t offs = 0;
    for (const std::string& line : lines) {
        std::istringstream fields(line);
        std::string kind;
        int channel = -1, key = -1, velocity = -1;
        fields >> kind >> channel >> key >> velocity;
        if (kind == "cc")
            continue;
        EXPECT_EQ(channel, kDrumChannel) << line;
        if (kind == "on")
            strokes.insert(std::to_string(key) + "/" + std::to_string(velocity));
        else
            ++offs;
    }
    const std::multiset<std::string> expected = {"36/100", "40/80", "40/90", "42/60",
                                                 "42/60",  "42/60", "42/60", "42/60",
                                                 "42/60",  "42/60", "46/60"};
    EXPECT_EQ(strokes, expected);
    // Three sounding kick strokes and eight hi-hat strokes need eleven note-offs. Any line that is
    // neither cc nor on is counted as one.
    EXPECT_EQ(offs, expected.size());
}

} // namespace
