#include "platform/sound/midirenderer.h"

#include <fluidsynth.h>

#include <filesystem>
#include <mutex>

namespace plat {

namespace {

constexpr int kRate = 44100;
constexpr int kBlockFrames = 1024;
// Sound after the last event, for the notes to fade.
constexpr int kTailBlocks = kRate / kBlockFrames;

const char* const kSoundFonts[] = {"/usr/share/sounds/sf2/default-GM.sf2",
                                   "/usr/share/sounds/sf2/FluidR3_GM.sf2"};

struct MidiSynth {
    std::mutex mutex;
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
    bool tried = false;

    ~MidiSynth() {
        if (synth)
            delete_fluid_synth(synth);
        if (settings)
            delete_fluid_settings(settings);
    }

    // Loads the sound font on first use; false when none loads.
    bool Ready() {
        if (tried)
            return synth != nullptr;
        tried = true;
        for (const char* font : kSoundFonts) {
            std::error_code ignored;
            if (!std::filesystem::is_regular_file(font, ignored))
                continue;
            settings = new_fluid_settings();
            fluid_settings_setnum(settings, "synth.sample-rate", kRate);
            synth = new_fluid_synth(settings);
            if (synth && fluid_synth_sfload(synth, font, 1) != FLUID_FAILED)
                return true;
            if (synth)
                delete_fluid_synth(synth);
            delete_fluid_settings(settings);
            synth = nullptr;
            settings = nullptr;
        }
        return false;
    }
};

MidiSynth& TheMidiSynth() {
    static MidiSynth synth;
    return synth;
}

void AppendBlock(fluid_synth_t* synth, PcmSound& sound) {
    std::int16_t block[kBlockFrames * 2];
    fluid_synth_write_s16(synth, kBlockFrames, block, 0, 2, block, 1, 2);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(block);
    sound.data.insert(sound.data.end(), bytes, bytes + sizeof block);
}

} // namespace

bool IsMidiSynthAvailable() {
    MidiSynth& synth = TheMidiSynth();
    const std::lock_guard lock(synth.mutex);
    return synth.Ready();
}

bool RenderMidiFile(const std::string& path, PcmSound& sound) {
    sound = PcmSound{2, kRate, 16, {}};
    MidiSynth& synth = TheMidiSynth();
    const std::lock_guard lock(synth.mutex);
    if (!synth.Ready() || !fluid_is_midifile(path.c_str()))
        return false;
    fluid_player_t* player = new_fluid_player(synth.synth);
    if (!player)
        return false;
    bool rendered = false;
    if (fluid_player_add(player, path.c_str()) == FLUID_OK &&
        fluid_player_play(player) == FLUID_OK) {
        const int maxBlocks = int(kMaxMidiSeconds) * kRate / kBlockFrames;
        int blocks = 0;
        while (fluid_player_get_status(player) == FLUID_PLAYER_PLAYING && blocks++ < maxBlocks)
            AppendBlock(synth.synth, sound);
        fluid_player_stop(player);
        fluid_synth_all_notes_off(synth.synth, -1);
        for (int tail = 0; tail < kTailBlocks; ++tail)
            AppendBlock(synth.synth, sound);
        rendered = blocks > 0;
    }
    delete_fluid_player(player);
    fluid_synth_system_reset(synth.synth);
    if (!rendered)
        sound.data.clear();
    return rendered;
}

} // namespace plat
