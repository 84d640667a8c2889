/*
 * Feeds MIDI messages straight into a private FluidSynth synthesiser and pulls its sound out on
 * request, with no player or clock of its own. Messages change the synthesiser's state and are
 * heard in the frames rendered afterwards, so timing comes from how the caller alternates sending
 * and rendering. Until the synthesiser has been opened, messages are dropped and rendering yields
 * silence.
 */
#include "platform/sound/midisynthstream.h"

#include "platform/sound/fluidlibrary.h"

#include <algorithm>

namespace plat {

struct MidiSynthStream::Synth {
    FluidLibrary fluid;
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
    int font = FLUID_FAILED;

    ~Synth() {
        if (synth)
            fluid.delete_fluid_synth(synth);
        if (settings)
            fluid.delete_fluid_settings(settings);
    }
};

// Defined here, where Synth is complete, because unique_ptr must know the whole type to delete it.
MidiSynthStream::MidiSynthStream() = default;
MidiSynthStream::~MidiSynthStream() = default;

bool MidiSynthStream::Open() {
    if (synth_)
        return true;
    // Stays local until everything has loaded, so a failed Open frees the partial set, leaves
    // synth_ null and can be tried again.
    auto made = std::make_unique<Synth>();
    const std::string font = FindMidiSoundFont();
    if (font.empty() || !made->fluid.Load())
        return false;
    made->settings = made->fluid.new_fluid_settings();
    made->fluid.fluid_settings_setnum(made->settings, "synth.sample-rate", kRate);
    made->synth = made->fluid.new_fluid_synth(made->settings);
    if (!made->synth)
        return false;
    made->font = made->fluid.fluid_synth_sfload(made->synth, font.c_str(), 1);
    if (made->font == FLUID_FAILED)
        return false;
    synth_ = std::move(made);
    return true;
}

bool MidiSynthStream::LoadInstrumentFile(const std::string& path, std::string& error) {
    if (!Open()) {
        error = "no synthesiser";
        return false;
    }
    Synth& s = *synth_;
    if (!s.fluid.fluid_is_midifile(path.c_str())) {
        const int loaded = s.fluid.fluid_synth_sfload(s.synth, path.c_str(), 1);
        if (loaded != FLUID_FAILED) {
            // The old font goes only after the new one has loaded, so a refused file leaves the
            // current instruments in place.
            if (s.font != FLUID_FAILED)
                s.fluid.fluid_synth_sfunload(s.synth, s.font, 1);
            s.font = loaded;
            return true;
        }
    }
    error = path + " is no instrument set";
    return false;
}

bool MidiSynthStream::LoadDefaultInstruments() {
    std::string error;
    return LoadInstrumentFile(FindMidiSoundFont(), error);
}

// For example, 0x00643C90 unpacks to status 0x90, channel 0, key 60 and velocity 100: a note-on.
void MidiSynthStream::SendShort(std::uint32_t packed) {
    if (!synth_)
        return;
    Synth& s = *synth_;
    const int status = packed & 0xFF;
    const int channel = status & 0x0F;
    const int data1 = (packed >> 8) & 0x7F;
    const int data2 = (packed >> 16) & 0x7F;
    switch (status & 0xF0) {
    case 0x80:
        s.fluid.fluid_synth_noteoff(s.synth, channel, data1);
        break;
    case 0x90:
        // MIDI defines a note-on with velocity 0 as a note-off.
        if (data2 == 0)
            s.fluid.fluid_synth_noteoff(s.synth, channel, data1);
        else
            s.fluid.fluid_synth_noteon(s.synth, channel, data1, data2);
        break;
    case 0xB0:
        s.fluid.fluid_synth_cc(s.synth, channel, data1, data2);
        break;
    case 0xC0:
        s.fluid.fluid_synth_program_change(s.synth, channel, data1);
        break;
    case 0xE0:
        // A 14-bit value with the low seven bits first: data bytes 0x00 and 0x40 give 8192, the
        // centre.
        s.fluid.fluid_synth_pitch_bend(s.synth, channel, data1 | (data2 << 7));
        break;
    default:
        break;
    }
}

void MidiSynthStream::SelectPreset(int channel, int bank, int preset) {
    if (!synth_)
        return;
    // The bank takes effect only with the program change after it, so the order matters.
    synth_->fluid.fluid_synth_bank_select(synth_->synth, channel, bank);
    synth_->fluid.fluid_synth_program_change(synth_->synth, channel, preset);
}

void MidiSynthStream::SendLong(const std::vector<std::uint8_t>& bytes) {
    if (!synth_ || bytes.empty())
        return;
    auto begin = bytes.begin();
    auto end = bytes.end();
    // fluid_synth_sysex takes the body alone: F0 7E 7F 09 01 F7 is passed on as four bytes. A lone
    // F0 leaves nothing and is not sent.
    if (*begin == 0xF0)
        ++begin;
    if (begin != end && *(end - 1) == 0xF7)
        --end;
    const std::vector<char> data(begin, end);
    if (!data.empty())
        synth_->fluid.fluid_synth_sysex(synth_->synth, data.data(), static_cast<int>(data.size()),
                                        nullptr, nullptr, nullptr, 0);
}

void MidiSynthStream::Render(std::uint32_t frames, PcmSound& sound) {
    sound.channels = 2;
    sound.samplesPerSec = kRate;
    sound.bitsPerSample = 16;
    constexpr std::uint32_t kBlock = 1024;
    std::int16_t block[kBlock * 2];
    while (frames > 0) {
        // 2500 frames are rendered as 1024, 1024 and 452. Silent frames count in frames_ as well,
        // so the position advances even without a synthesiser.
        const std::uint32_t n = std::min(frames, kBlock);
        if (synth_)
            synth_->fluid.fluid_synth_write_s16(synth_->synth, static_cast<int>(n), block, 0, 2,
                                                block, 1, 2);
        else
            std::fill(block, block + 2 * n, std::int16_t{0});
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(block);
        sound.data.insert(sound.data.end(), bytes, bytes + n * 4);
        frames -= n;
        frames_ += n;
    }
}

} // namespace plat
