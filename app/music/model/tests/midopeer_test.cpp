// The notes a voice renders at the tune's tempo, against python3-mido: the voice's score is
// written as a standard MIDI file (its positions exact in ticks, the tempo as the file's tempo
// event), mido converts the ticks to seconds, and each rendered note must start within 1 ms of
// mido's time, with the same key, velocity and order.
#include "app/music/model/note.h"

#include "app/music/model/durationvector.h"
#include "app/music/model/midinote.h"
#include "app/music/model/performancetiming.h"
#include "app/music/model/rest.h"
#include "app/music/model/tests/musictesthelpers.h"
#include "app/music/model/timeatompvector.h"
#include "common/testing/generouswait.h"
#include "platform/system/process.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using MU::BeatIndex;
using MU::Duration;
using MU::MidiNote;
using MU::Note;
using MU::PerformanceTiming;
using MU::Pitch;
using MU::Timing;
using music_testing::RecordingTrack;

constexpr std::int32_t kTicksPerQuarter = 480;
constexpr const char* kPython = "/usr/bin/python3";

// A note of the score: where it starts (whole notes), its key and its velocity as sent.
struct ScoreNote {
    Duration start;
    std::int32_t key;
    std::int32_t velocity;
};

// Writes a format-0 standard MIDI file: header, one track of a tempo event and the notes.
class MidiFileWriter {
public:
    explicit MidiFileWriter(std::int32_t microsecondsPerQuarter) {
        Meta(0x51, {static_cast<std::uint8_t>(microsecondsPerQuarter >> 16),
                    static_cast<std::uint8_t>(microsecondsPerQuarter >> 8),
                    static_cast<std::uint8_t>(microsecondsPerQuarter)});
    }

    // A note-on at tick, its note-off one tick before the next event (order is all that counts).
    void NoteOn(std::int64_t tick, std::int32_t key, std::int32_t velocity) {
        Event(tick, {0x90, static_cast<std::uint8_t>(key), static_cast<std::uint8_t>(velocity)});
        Event(tick + 1, {0x80, static_cast<std::uint8_t>(key), 0});
    }

    void Save(const std::string& path) {
        Meta(0x2f, {});
        std::vector<std::uint8_t> file = {'M',
                                          'T',
                                          'h',
                                          'd',
                                          0,
                                          0,
                                          0,
                                          6,
                                          0,
                                          0,
                                          0,
                                          1,
                                          static_cast<std::uint8_t>(kTicksPerQuarter >> 8),
                                          static_cast<std::uint8_t>(kTicksPerQuarter)};
        const std::uint32_t size = static_cast<std::uint32_t>(track.size());
        file.insert(file.end(),
                    {'M', 'T', 'r', 'k', static_cast<std::uint8_t>(size >> 24),
                     static_cast<std::uint8_t>(size >> 16), static_cast<std::uint8_t>(size >> 8),
                     static_cast<std::uint8_t>(size)});
        file.insert(file.end(), track.begin(), track.end());
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(file.data()),
                   static_cast<std::streamsize>(file.size()));
    }

private:
    void Delta(std::int64_t tick) {
        std::uint64_t delta = static_cast<std::uint64_t>(tick - now);
        now = tick;
        std::uint8_t bytes[10];
        int n = 0;
        bytes[n++] = delta & 0x7f;
        while (delta >>= 7)
            bytes[n++] = static_cast<std::uint8_t>(0x80 | (delta & 0x7f));
        while (n > 0)
            track.push_back(bytes[--n]);
    }
    void Event(std::int64_t tick, std::initializer_list<std::uint8_t> bytes) {
        Delta(tick);
        track.insert(track.end(), bytes);
    }
    void Meta(std::uint8_t type, std::initializer_list<std::uint8_t> data) {
        Delta(now);
        track.insert(track.end(), {0xff, type, static_cast<std::uint8_t>(data.size())});
        track.insert(track.end(), data);
    }

    std::vector<std::uint8_t> track;
    std::int64_t now = 0;
};

// The tick of a score position in whole notes; the test's lengths make it exact.
std::int64_t Ticks(const Duration& position) {
    const std::int64_t scaled =
        static_cast<std::int64_t>(position.numerator) * 4 * kTicksPerQuarter;
    EXPECT_EQ(scaled % position.denominator, 0) << "a length the ticks cannot hold";
    return scaled / position.denominator;
}

struct PeerNote {
    std::int32_t key;
    std::int32_t velocity;
    double ms;
};

std::vector<PeerNote> ReadWithMido(const std::string& path) {
    std::vector<PeerNote> notes;
    plat::ChildProcess python;
    if (!python.Start(kPython, {std::string(ARDENIX_TEST_DATA) + "/midinotes.py", path}))
        return notes;
    std::string line;
    while (python.ReadLine(line, ardenix_testing::kGenerousWaitMs)) {
        std::istringstream words(line);
        PeerNote note{};
        words >> note.key >> note.velocity >> note.ms;
        notes.push_back(note);
    }
    python.End();
    return notes;
}

TEST(MidoPeer, RenderedNotesStartWhereMidoTimesTheScore) {
    {
        std::string probe;
        plat::ChildProcess python;
        ASSERT_TRUE(python.Start(kPython, {"-c", "import mido; print('ok')"}) &&
                    python.ReadLine(probe, ardenix_testing::kGenerousWaitMs) && probe == "ok")
            << "python3-mido is missing: install the package python3-mido";
        python.End();
    }
    // A voice at the tune's tempo (4/4, 125): eighths to be swung, triplets, a dotted
    // quarter, a grace note, a rest, a velocity above 127; the start offsets alternate +1, -1.
    const PerformanceTiming timing(Timing(), {8, 100});
    MU::TimeAtomPVector voice;
    const std::int32_t keys[] = {60, 62, 64, 65, 67, 69, 71, 72, 74, 76, 77, 79};
    const Duration lengths[] = {{1, 8}, {1, 8}, {1, 12}, {1, 12}, {1, 12}, {3, 8},
                                {1, 8}, {1, 4}, {1, 16}, {1, 16}, {1, 8},  {1, 2}};
    for (std::size_t i = 0; i < std::size(keys); ++i) {
        auto* note =
            new Note(Pitch(keys[i]), lengths[i], i == 4 ? 200 : 40 + 7 * static_cast<int>(i));
        note->timingRecord.timingOffset = i % 2 == 0 ? 1 : -1;
        note->articulation = i % 3 == 0 ? 8 : 3;
        if (i == 7)
            note->ornament = MU::RhythmicAtom::kGraceNote;
        voice.Add(note);
        if (i == 5)
            voice.Add(new MU::Rest({1, 4}));
    }
    // Swing on the played lengths, as a voice gets it before rendering.
    BeatIndex position;
    for (std::int32_t i = 0; i + 1 < voice.GetCount(); ++i) {
        MU::TimeAtom& before = *voice[i];
        MU::TimeAtom& after = *voice[i + 1];
        BeatIndex boundary = position;
        boundary.Advance(before.writtenLength, timing.timing.meter);
        if (timing.IsSwungBoundary(boundary, before.playedLength, after.playedLength))
            timing.ApplySwing(before.playedLength, after.playedLength);
        position.Advance(before.writtenLength, timing.timing.meter);
    }

    RecordingTrack track;
    MidiFileWriter file(60000000 / timing.timing.tempo);
    Duration start(0, 1);
    position = BeatIndex();
    for (std::int32_t i = 0; i < voice.GetCount(); ++i) {
        const MU::TimeAtom* atom = voice[i];
        atom->AddToTrack(track, i + 1 < voice.GetCount() ? voice[i + 1] : nullptr, timing,
                         position);
        if (const auto* note = dynamic_cast<const Note*>(atom)) {
            const Duration grace = note->GetGraceLength();
            if (grace > 0) {
                file.NoteOn(Ticks(start), note->pitch.GetAbsolute() - 1, note->velocity);
                file.NoteOn(Ticks(start + grace), note->pitch.GetAbsolute(), note->velocity);
            } else {
                file.NoteOn(Ticks(start), note->pitch.GetAbsolute(), std::min(note->velocity, 127));
            }
        }
        start += atom->playedLength;
        position.Advance(atom->writtenLength, timing.timing.meter);
    }
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("ardenix-music-" + std::to_string(getpid()) + ".mid"))
                                 .string();
    file.Save(path);
    const std::vector<PeerNote> peer = ReadWithMido(path);
    std::filesystem::remove(path);

    ASSERT_EQ(peer.size(), track.notes.size());
    for (std::size_t i = 0; i < peer.size(); ++i) {
        const MidiNote& ours = track.notes[i];
        EXPECT_EQ(ours.key, peer[i].key) << "note " << i;
        EXPECT_EQ(ours.velocity, peer[i].velocity) << "note " << i;
        EXPECT_LE(std::fabs(ours.start - peer[i].ms), 1.0)
            << "note " << i << ": ours " << ours.start << " ms, mido " << peer[i].ms << " ms";
    }
}

} // namespace
