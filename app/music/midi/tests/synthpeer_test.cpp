// The MIDI path end to end on the software synthesiser: a part system rendered into one sorted
// sequence, played by the scheduler on the synthesiser port into a wave, beside two peers that
// read the same sequence written as a standard MIDI file: python3-mido (message order, keys,
// velocities, pedal events and times) and FluidSynth's own MIDI file player (the wave's length
// and loudness, measured by sox).
#include "app/music/midi/synthmidiport.h"

#include "app/music/midi/midischeduler.h"
#include "app/music/midi/partsystem.h"
#include "app/music/midi/tests/fakemidiport.h"
#include "app/music/midi/tracksystem.h"
#include "app/music/model/note.h"
#include "app/music/model/notevector.h"
#include "app/music/model/performancetiming.h"
#include "common/testing/generouswait.h"
#include "platform/sound/midirenderer.h"
#include "platform/sound/wavefile.h"
#include "platform/system/process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <utility>
#include <vector>

namespace {

constexpr const char* kPython = "/usr/bin/python3";
constexpr const char* kSox = "/usr/bin/sox";

std::string TempPath(const char* name) {
    return (std::filesystem::temp_directory_path() /
            (std::string("ardenix_synthpeer_") + std::to_string(getpid()) + "_" + name))
        .string();
}

// A voice of a broken chord with a sustained note, rendered into a sorted sequence.
std::unique_ptr<MU::MidiSequence> Tune() {
    const MU::PerformanceTiming timing(MU::Timing(), {8, 0});
    MU::PartSystem system;
    for (std::uint8_t channel = 0; channel < 2; ++channel) {
        MU::Part part;
        part.channel = channel;
        MU::NoteVector notes;
        const std::int32_t keys[] = {60, 64, 67, 72, 67, 64, 60, 55};
        for (std::size_t i = 0; i < std::size(keys); ++i) {
            MU::Note note(MU::Pitch(keys[i] - 12 * channel), MU::Duration(1, 4), 70 + 5 * int(i));
            note.timingRecord.timingOffset = 1;
            if (i == 3)
                note.marks = 1; // pedal down
            if (i == 6)
                note.marks = 2; // pedal up
            notes.Add(note);
        }
        part.AppendNotes(notes);
        system.Add(part);
    }
    return system.ToTrackSystem(timing)->ToMidiSequence();
}

// A format-0 file of the sequence's short messages, one tick a millisecond.
void WriteMidiFile(const MU::MidiSequence& sequence, const std::string& path) {
    std::vector<std::uint8_t> track;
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
        const std::int64_t ms = event->time / MU::kUnitsPerMillisecond;
        delta(static_cast<std::uint32_t>(ms - now));
        now = ms;
        track.insert(track.end(), {event->message.status, event->message.data1});
        if ((event->message.status & 0xF0) != 0xC0)
            track.push_back(event->message.data2);
    }
    delta(0);
    track.insert(track.end(), {0xFF, 0x2F, 0});
    std::vector<std::uint8_t> file = {'M', 'T', 'h', 'd',  0,    0,   0,   6,   0,
                                      0,   0,   1,   0x03, 0xE8, 'M', 'T', 'r', 'k'};
    const auto size = static_cast<std::uint32_t>(track.size());
    file.insert(file.end(),
                {static_cast<std::uint8_t>(size >> 24), static_cast<std::uint8_t>(size >> 16),
                 static_cast<std::uint8_t>(size >> 8), static_cast<std::uint8_t>(size)});
    file.insert(file.end(), track.begin(), track.end());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()),
               static_cast<std::streamsize>(file.size()));
}

std::vector<std::string> RunLines(const char* program, const std::vector<std::string>& arguments,
                                  bool errors = false) {
    std::vector<std::string> lines;
    plat::ChildProcess child;
    std::vector<std::string> all = arguments;
    if (errors) {
        // sox prints its statistics on the error stream.
        all = {"-c", std::string(program) + " \"$@\" 2>&1", "sh"};
        all.insert(all.end(), arguments.begin(), arguments.end());
        program = "/bin/sh";
    }
    if (!child.Start(program, all))
        return lines;
    std::string line;
    while (child.ReadLine(line, ardenix_testing::kGenerousWaitMs))
        lines.push_back(line);
    child.End();
    return lines;
}

// "Length (seconds)" and "RMS     amplitude" of sox stat.
std::pair<double, double> SoxLengthAndLoudness(const std::string& wave) {
    double length = -1;
    double rms = -1;
    for (const std::string& line : RunLines(kSox, {wave, "-n", "stat"}, true)) {
        const auto colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        const double value = std::atof(line.c_str() + colon + 1);
        if (line.rfind("Length (seconds)", 0) == 0)
            length = value;
        if (line.rfind("RMS     amplitude", 0) == 0)
            rms = value;
    }
    return {length, rms};
}

// Cuts the trailing frames quieter than a floor, as the file renderer does.
void TrimSilence(plat::PcmSound& sound) {
    const auto* samples = reinterpret_cast<const std::int16_t*>(sound.data.data());
    std::size_t frames = sound.data.size() / 4;
    while (frames > 0 && std::abs(samples[2 * frames - 2]) < 32 &&
           std::abs(samples[2 * frames - 1]) < 32)
        --frames;
    sound.data.resize(frames * 4);
}

class SynthPeer : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(plat::IsMidiSynthAvailable())
            << "FluidSynth or the General MIDI sound font is missing (packages libfluidsynth-dev, "
               "fluid-soundfont-gm)";
    }
};

TEST_F(SynthPeer, MidoReadsTheSequenceAsWritten) {
    const auto sequence = Tune();
    const std::string file = TempPath("tune.mid");
    WriteMidiFile(*sequence, file);
    std::vector<std::string> expected;
    for (const auto& event : sequence->events) {
        if (event->kind != MU::MidiEvent::ShortMessage)
            continue;
        const MU::MidiShortMessage& m = event->message;
        const char* kind = m.IsNoteOn() ? "on" : m.IsNoteOff() ? "off" : "cc";
        std::ostringstream line;
        line << kind << " " << int(m.GetChannel()) << " " << int(m.data1) << " "
             << (m.IsNoteOff() ? 0 : int(m.data2)) << " " << event->time / MU::kUnitsPerMillisecond
             << ".000";
        expected.push_back(line.str());
    }
    const std::vector<std::string> read =
        RunLines(kPython, {std::string(ARDENIX_TEST_DATA) + "/midievents.py", file});
    EXPECT_EQ(read, expected) << "python3-mido is needed (package python3-mido)";
    std::size_t sustain = 0;
    for (const std::string& line : read)
        sustain += line.find("cc 0 64 ") == 0 ? 1 : 0;
    EXPECT_EQ(sustain, 2u);
    std::filesystem::remove(file);
}

TEST_F(SynthPeer, OurPortSoundsLikeFluidSynthsFilePlayer) {
    const auto sequence = Tune();
    MU::SynthMidiPort port;
    ASSERT_TRUE(port.Open());
    {
        MU::MidiScheduler scheduler;
        scheduler.SetPort(&port);
        scheduler.Enqueue(*sequence);
        ASSERT_TRUE(midi_testing::AwaitIdle(scheduler));
    }
    port.RenderMore(1000);
    plat::PcmSound ours = port.GetSound();
    TrimSilence(ours);
    const std::string ourWave = TempPath("ours.wav");
    ASSERT_TRUE(plat::WriteWaveFile(ourWave, ours));

    const std::string file = TempPath("peer.mid");
    WriteMidiFile(*sequence, file);
    plat::PcmSound peer;
    ASSERT_TRUE(plat::RenderMidiFile(file, peer));
    TrimSilence(peer);
    const std::string peerWave = TempPath("peer.wav");
    ASSERT_TRUE(plat::WriteWaveFile(peerWave, peer));

    const auto [ourLength, ourRms] = SoxLengthAndLoudness(ourWave);
    const auto [peerLength, peerRms] = SoxLengthAndLoudness(peerWave);
    std::printf("length %.3f s beside %.3f s, RMS %.5f beside %.5f\n", ourLength, peerLength,
                ourRms, peerRms);
    ASSERT_GT(peerLength, 0) << "sox is needed (package sox)";
    EXPECT_NEAR(ourLength, peerLength, 0.05 * peerLength);
    EXPECT_NEAR(ourRms, peerRms, 0.05 * peerRms);
    for (const std::string& path : {ourWave, peerWave, file})
        std::filesystem::remove(path);
}

TEST_F(SynthPeer, NothingSoundsAfterAStop) {
    // The port renders faster than real time, so the scheduler may render far ahead before the
    // test's stop comes: on a loaded machine a minute of music went by. Ten minutes of notes
    // keep the stop well before the end; only what was rendered up to the stop is kept.
    MU::MidiSequence sequence;
    for (std::int64_t i = 0; i < 6000; ++i) {
        MU::MidiShortMessage on;
        on.NoteOn(static_cast<std::uint8_t>(48 + i % 24), 100, 0);
        sequence.AddEvent(MU::MidiEvent(i * 100 * MU::kUnitsPerMillisecond, on));
    }
    MU::SynthMidiPort port;
    ASSERT_TRUE(port.Open());
    {
        MU::MidiScheduler scheduler;
        scheduler.SetPort(&port);
        scheduler.Enqueue(sequence);
        ASSERT_TRUE(midi_testing::AwaitCondition([&] { return port.Now() >= 10000000; }))
            << "the port's clock did not reach a second";
        scheduler.StopNow();
        ASSERT_TRUE(midi_testing::AwaitIdle(scheduler));
    }
    ASSERT_LT(port.Now(), 599 * 10000000LL) << "the music ended before the stop";
    for (std::uint8_t channel = 0; channel < 16; ++channel) {
        MU::MidiShortMessage off;
        off.AllNotesOff(channel);
        port.SendShort(off.Pack());
    }
    port.RenderMore(3000);
    plat::PcmSound sound = port.GetSound();
    plat::PcmSound tail = sound;
    const std::size_t keep = 44100 / 2 * 4; // the last half second
    tail.data.erase(tail.data.begin(), tail.data.end() - static_cast<std::ptrdiff_t>(keep));
    const std::string wave = TempPath("stopped.wav");
    const std::string tailWave = TempPath("tail.wav");
    ASSERT_TRUE(plat::WriteWaveFile(wave, sound));
    ASSERT_TRUE(plat::WriteWaveFile(tailWave, tail));
    EXPECT_GT(SoxLengthAndLoudness(wave).second, 0.001);
    EXPECT_LT(SoxLengthAndLoudness(tailWave).second, 0.0005);
    std::filesystem::remove(wave);
    std::filesystem::remove(tailWave);
}

// The loudest sample of a 16-bit sound.
int Peak(const plat::PcmSound& sound) {
    int peak = 0;
    for (std::size_t i = 0; i + 1 < sound.data.size(); i += 2) {
        const auto sample = static_cast<std::int16_t>(sound.data[i] | (sound.data[i + 1] << 8));
        peak = std::max(peak, std::abs(static_cast<int>(sample)));
    }
    return peak;
}

// A program change to a downloaded program selects that program's preset; a note whose key
// is the number of a downloaded program is still a note. The port writes its wave when it
// closes.
TEST_F(SynthPeer, ANoteWhoseKeyNamesADownloadedProgramStillSounds) {
    const std::string wave = TempPath("closed.wav");
    {
        MU::SynthMidiPort port(wave);
        ASSERT_TRUE(port.Open());
        port.DownloadInstrument(5, 60);
        EXPECT_TRUE(port.HasPatch(60));
        EXPECT_FALSE(port.HasPatch(61));
        MU::MidiShortMessage program;
        program.ProgramChange(60, 0);
        port.SendShort(program.Pack());
        port.RenderMore(100);
        EXPECT_LT(Peak(port.GetSound()), 50) << "a program change sounds no note";
        MU::MidiShortMessage on;
        on.NoteOn(60, 110, 0);
        port.SendShort(on.Pack());
        port.RenderMore(400);
        EXPECT_GT(Peak(port.GetSound()), 1000);
    }
    plat::PcmSound written;
    ASSERT_TRUE(plat::ReadWaveFile(wave, written));
    EXPECT_GT(Peak(written), 1000);
    std::filesystem::remove(wave);
}

// The sound of a note on channel 0 after a program change, rendered by a fresh port that has
// the downloads given as (instrument, patch) pairs.
std::vector<std::uint8_t> NoteAfterProgram(std::uint8_t program,
                                           const std::vector<std::pair<int, int>>& downloads) {
    MU::SynthMidiPort port;
    EXPECT_TRUE(port.Open());
    for (const auto& [instrument, patch] : downloads)
        port.DownloadInstrument(instrument, static_cast<std::uint32_t>(patch));
    MU::MidiShortMessage change;
    change.ProgramChange(program, 0);
    port.SendShort(change.Pack());
    MU::MidiShortMessage on;
    on.NoteOn(72, 110, 0);
    port.SendShort(on.Pack());
    port.RenderMore(300);
    return port.GetSound().data;
}

// A program change to a downloaded patch plays the General MIDI program of its instrument;
// without the download the patch number is the program itself.
TEST_F(SynthPeer, AProgramChangeToADownloadedPatchPlaysItsInstrument) {
    const std::vector<std::uint8_t> brass = NoteAfterProgram(60, {});
    const std::vector<std::uint8_t> piano = NoteAfterProgram(5, {});
    ASSERT_NE(brass, piano);
    EXPECT_EQ(NoteAfterProgram(60, {{5, 60}}), piano);
    EXPECT_EQ(NoteAfterProgram(60, {{5, 61}}), brass);
}

// The synthesiser is the one port of its system.
TEST_F(SynthPeer, TheSynthesiserIsTheOnlyPort) {
    MU::SynthPortSystem system;
    ASSERT_EQ(system.PortNames().size(), 1u);
    EXPECT_NE(system.OpenPort(0), nullptr);
    EXPECT_EQ(system.OpenPort(1), nullptr);
}

TEST_F(SynthPeer, ADamagedInstrumentSetIsRefusedAndTheCurrentSetStays) {
    MU::SynthMidiPort port;
    ASSERT_TRUE(port.Open());
    const std::string damaged = TempPath("damaged.sf2");
    std::ofstream(damaged, std::ios::binary) << "RIFF\x10\x00\x00\x00sfbkLIST";
    SString error;
    EXPECT_FALSE(port.LoadInstrumentFile(SString(damaged.c_str()), error));
    EXPECT_NE(std::string(error.GetStr()).find("is no instrument set"), std::string::npos);
    // The General MIDI set still plays.
    MU::MidiShortMessage on;
    on.NoteOn(60, 100, 0);
    port.SendShort(on.Pack());
    port.RenderMore(300);
    const plat::PcmSound sound = port.GetSound();
    const auto* samples = reinterpret_cast<const std::int16_t*>(sound.data.data());
    int loudest = 0;
    for (std::size_t i = 0; i < sound.data.size() / 2; ++i)
        loudest = std::max(loudest, std::abs(int(samples[i])));
    EXPECT_GT(loudest, 1000);
    std::filesystem::remove(damaged);
}

TEST(GeneralMidiPreset, DrumsTakeThePercussionBank) {
    EXPECT_EQ(MU::GeneralMidiPreset(0x80000005u, 30), std::make_pair(128, 0));
    EXPECT_EQ(MU::GeneralMidiPreset(5, 226), std::make_pair(128, 0));
    EXPECT_EQ(MU::GeneralMidiPreset(3, 130), std::make_pair(0, 2));
}

} // namespace
