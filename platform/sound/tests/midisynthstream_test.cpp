// MidiSynthStream on FluidSynth with the system's General MIDI sound font: the rendered format,
// notes started and ended by messages and by system-exclusive resets, controllers, and refused
// instrument files.
#include "platform/sound/midirenderer.h"
#include "platform/sound/midisynthstream.h"
#include "platform/system/tests/scratchfolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Drives a software synthesiser with MIDI messages and judges it by the samples it renders. The
// tests build their own stream, send it messages and pull frames through Peak, so time moves by
// frames asked for and not by the clock. Tests that need a sounding note skip where no sound font
// is installed, and open the stream before the first note. Silence and sound are told apart by two
// thresholds with a wide gap between them.
constexpr std::uint32_t kTenth = plat::MidiSynthStream::kRate / 10;
// A sounding piano note peaks above this; the synthesiser's floor stays far below it.
constexpr int kHeard = 500;
constexpr int kQuiet = 10;

// The largest sample of the frames rendered next.
int Peak(plat::MidiSynthStream& stream, std::uint32_t frames) {
    // Render appends, so a fresh buffer keeps earlier frames out of the measure.
    plat::PcmSound sound;
    stream.Render(frames, sound);
    int peak = 0;
    // Both channels are scanned, low byte first. The cast to 16 bits brings the sign back: bytes
    // 0x18 0xFC make 0xFC18, which is -1000 and counts as 1000. Widening to int before the abs
    // lets -32768 become 32768.
    for (std::size_t i = 0; i + 1 < sound.data.size(); i += 2)
        peak = std::max(peak, std::abs(int(std::int16_t(sound.data[i] | sound.data[i + 1] << 8))));
    return peak;
}

// Status, key and velocity packed as a short message.
std::uint32_t Short(int status, int data1, int data2) {
    // The status lands in the lowest byte: Short(0x90, 60, 100) gives 0x643C90.
    return std::uint32_t(status | data1 << 8 | data2 << 16);
}

TEST(MidiSynthStream, RendersSilentStereoAtItsRateBeforeItOpens) {
    plat::MidiSynthStream stream;
    // Messages sent before Open must neither fail nor leave a trace: the 1500 frames below are
    // 6000 zero bytes.
    stream.SendShort(Short(0x90, 60, 100));
    stream.SendLong({0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7});
    plat::PcmSound sound;
    stream.Render(1500, sound);
    EXPECT_EQ(sound.channels, 2);
    EXPECT_EQ(sound.samplesPerSec, 44100u);
    EXPECT_EQ(sound.bitsPerSample, 16);
    EXPECT_EQ(sound.data, std::vector<std::uint8_t>(1500 * 4, 0));
    stream.Render(10, sound);
    EXPECT_EQ(sound.data.size(), 1510u * 4) << "a render appends";
    EXPECT_EQ(stream.FramesRendered(), 1510u);
}

// One message and whether it ends the note. The name becomes part of the test's name, so it must
// be unique and hold only letters, digits or underscores.
struct EndCase {
    const char* name;
    std::uint32_t shortMessage; // 0: none
    std::vector<std::uint8_t> longMessage;
    bool ends;
};

class MidiSynthNoteEnd : public testing::TestWithParam<EndCase> {};

// Middle C on channel 1 sounds, then the message; half a second later it has faded or sounds on.
TEST_P(MidiSynthNoteEnd, TheNoteFadesOnlyWhenTheMessageEndsIt) {
    plat::MidiSynthStream stream;
    if (!plat::HasMidiSoundFont())
        GTEST_SKIP() << "no sound font";
    ASSERT_TRUE(stream.Open()) << "a sound font is installed";
    const EndCase& c = GetParam();
    EXPECT_LE(Peak(stream, kTenth), kQuiet);
    stream.SendShort(Short(0x90, 60, 100));
    ASSERT_GT(Peak(stream, kTenth), kHeard);
    // A zero short message selects the long one even when that is empty, which is how
    // EmptyExclusive reaches SendLong.
    if (c.shortMessage != 0)
        stream.SendShort(c.shortMessage);
    else
        stream.SendLong(c.longMessage);
    // Rendered only to let half a second of the stream pass, its peak unused. An ended note needs
    // this time to fade before the next tenth is measured.
    Peak(stream, 5 * kTenth);
    if (c.ends)
        EXPECT_LE(Peak(stream, kTenth), kQuiet);
    else
        EXPECT_GT(Peak(stream, kTenth), kHeard);
}

// The status byte's low four bits are the channel, so 0x81 is a note-off on the second channel and
// leaves the note on the first alone. The reset is given with both, one or none of its frame bytes
// 0xF0 and 0xF7.
INSTANTIATE_TEST_SUITE_P(
    Messages, MidiSynthNoteEnd,
    testing::Values(EndCase{"NoteOff", Short(0x80, 60, 64), {}, true},
                    EndCase{"NoteOnWithoutVelocity", Short(0x90, 60, 0), {}, true},
                    EndCase{"NoteOffOfAnotherKey", Short(0x80, 61, 64), {}, false},
                    EndCase{"NoteOffOnAnotherChannel", Short(0x81, 60, 64), {}, false},
                    EndCase{"AnotherNoteOn", Short(0x90, 64, 100), {}, false},
                    EndCase{"GeneralMidiOnFramed", 0, {0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7}, true},
                    EndCase{"GeneralMidiOnBare", 0, {0x7E, 0x7F, 0x09, 0x01}, true},
                    EndCase{"GeneralMidiOnWithItsEndOnly", 0, {0x7E, 0x7F, 0x09, 0x01, 0xF7}, true},
                    EndCase{
                        "GeneralMidiOnWithItsStartOnly", 0, {0xF0, 0x7E, 0x7F, 0x09, 0x01}, true},
                    EndCase{"EmptyExclusive", 0, {}, false},
                    EndCase{"OnlyItsFrame", 0, {0xF0, 0xF7}, false}),
    [](const testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

TEST(MidiSynthStream, TheChannelVolumeControllerSilencesAndRestores) {
    plat::MidiSynthStream stream;
    if (!plat::HasMidiSoundFont())
        GTEST_SKIP() << "no sound font";
    ASSERT_TRUE(stream.Open()) << "a sound font is installed";
    stream.SendShort(Short(0xB0, 7, 0));
    stream.SendShort(Short(0x90, 60, 100));
    EXPECT_LE(Peak(stream, kTenth), kQuiet);
    // No second note is sent: what is heard now is the note started at volume zero and still held.
    stream.SendShort(Short(0xB0, 7, 127));
    EXPECT_GT(Peak(stream, kTenth), kHeard);
}

TEST(MidiSynthStream, RefusesFilesThatHoldNoInstrumentsAndKeepsItsOwn) {
    plat::MidiSynthStream stream;
    if (!plat::HasMidiSoundFont())
        GTEST_SKIP() << "no sound font";
    ASSERT_TRUE(stream.Open()) << "a sound font is installed";
    const ScratchFolder scratch("ardenix-midisynth-");
    const std::string text = (scratch.path / "notes.txt").string();
    // The unnamed stream closes at the end of the statement, so the text is on disk before it is
    // loaded.
    std::ofstream(text) << "no sound font";
    // A MIDI file of one empty track.
    const std::string piece = (scratch.path / "piece.mid").string();
    // The explicit length is needed because the bytes hold zeros; without it the string would end
    // after "MThd". The header chunk takes 14 bytes and the track chunk 12, together 26.
    std::ofstream(piece, std::ios::binary)
        << std::string("MThd\0\0\0\6\0\0\0\1\0\x60MTrk\0\0\0\4\0\xFF\x2F\0", 26);
    for (const std::string& path : {text, piece, (scratch.path / "missing.sf2").string()}) {
        std::string error;
        EXPECT_FALSE(stream.LoadInstrumentFile(path, error));
        EXPECT_EQ(error, path + " is no instrument set");
    }
    // Played without reopening the stream, so it sounds only if the three refusals left the loaded
    // instruments in place.
    stream.SendShort(Short(0x90, 60, 100));
    EXPECT_GT(Peak(stream, kTenth), kHeard) << "the instruments are still there";
    EXPECT_TRUE(stream.LoadDefaultInstruments());
    stream.SendShort(Short(0x90, 64, 100));
    EXPECT_GT(Peak(stream, kTenth), kHeard);
}

} // namespace
