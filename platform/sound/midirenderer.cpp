/*
 * Turns a whole MIDI file into PCM in memory, with a FluidSynth player driving one synthesiser
 * shared by the process. The synthesiser is made on first use and kept, so its state has to be
 * reset between pieces. Rendering and the availability check hold its mutex throughout. Blocks are
 * pulled while the player runs, a short tail follows, and trailing silence is cut last.
 */
#include "platform/sound/midirenderer.h"

#include "platform/sound/fluidlibrary.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <mutex>

namespace plat {

namespace {

constexpr int kRate = 44100;
constexpr int kBlockFrames = 1024;
// Sound after the last event, for the notes to fade.
constexpr int kTailBlocks = kRate / kBlockFrames / 3;

struct MidiSynth {
    std::mutex mutex;
    FluidLibrary fluid;
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
    bool tried = false;

    // The body runs before the members are destroyed, so the library is still there for these
    // calls. The synthesiser goes first because it refers to its settings.
    ~MidiSynth() {
        if (synth)
            fluid.delete_fluid_synth(synth);
        if (settings)
            fluid.delete_fluid_settings(settings);
    }

    // Loads the sound font on first use; false when none loads.
    bool Ready() {
        if (tried)
            return synth != nullptr;
        // Set before the attempt, so a failure is remembered too: a font installed later is not
        // noticed by this process.
        tried = true;
        if (!fluid.Load())
            return false;
        for (const char* font : kMidiSoundFonts) {
            std::error_code ignored;
            if (!std::filesystem::is_regular_file(font, ignored))
                continue;
            settings = fluid.new_fluid_settings();
            fluid.fluid_settings_setnum(settings, "synth.sample-rate", kRate);
            // The player follows the rendered samples, not the wall clock, so that rendering
            // faster than real time keeps the piece's timing.
            fluid.fluid_settings_setstr(settings, "player.timing-source", "sample");
            synth = fluid.new_fluid_synth(settings);
            if (synth && fluid.fluid_synth_sfload(synth, font, 1) != FLUID_FAILED)
                return true;
            // Both objects are freed and nulled, so the next font starts afresh and the destructor
            // frees nothing twice.
            if (synth)
                fluid.delete_fluid_synth(synth);
            fluid.delete_fluid_settings(settings);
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

void AppendBlock(MidiSynth& synth, PcmSound& sound) {
    std::int16_t block[kBlockFrames * 2];
    // Left samples go to offsets 0, 2, 4 and right ones to 1, 3, 5, which interleaves them.
    // Writing is also what moves the sample-timed player forward.
    synth.fluid.fluid_synth_write_s16(synth.synth, kBlockFrames, block, 0, 2, block, 1, 2);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(block);
    sound.data.insert(sound.data.end(), bytes, bytes + sizeof block);
}

// Cuts the silence the player renders after the last note has faded, keeping a short pause.
void TrimTrailingSilence(PcmSound& sound) {
    constexpr int kFloor = 32;
    constexpr std::size_t kKeptFrames = kRate / 10;
    const auto* samples = reinterpret_cast<const std::int16_t*>(sound.data.data());
    std::size_t frames = sound.data.size() / 4;
    while (frames > 0 && std::abs(samples[2 * frames - 2]) < kFloor &&
           std::abs(samples[2 * frames - 1]) < kFloor)
        --frames;
    // With 114336 frames, the last loud one being the 100000th, 104410 remain. The minimum keeps
    // resize from padding a shorter tail.
    sound.data.resize(std::min(sound.data.size(), (frames + kKeptFrames) * 4));
}

} // namespace

bool HasMidiSoundFont() {
    return !FindMidiSoundFont().empty();
}

bool IsMidiSynthAvailable() {
    MidiSynth& synth = TheMidiSynth();
    const std::lock_guard lock(synth.mutex);
    return synth.Ready();
}

bool RenderMidiFile(const std::string& path, PcmSound& sound) {
    sound = PcmSound{2, kRate, 16, {}};
    MidiSynth& synth = TheMidiSynth();
    const std::lock_guard lock(synth.mutex);
    if (!synth.Ready() || !synth.fluid.fluid_is_midifile(path.c_str()))
        return false;
    fluid_player_t* player = synth.fluid.new_fluid_player(synth.synth);
    if (!player)
        return false;
    bool rendered = false;
    if (synth.fluid.fluid_player_add(player, path.c_str()) == FLUID_OK &&
        synth.fluid.fluid_player_play(player) == FLUID_OK) {
        // 600 * 44100 / 1024 gives 25839 blocks. The status is tested first, so blocks stays 0
        // when the player never ran, and the result is false.
        const int maxBlocks = int(kMaxMidiSeconds) * kRate / kBlockFrames;
        int blocks = 0;
        while (synth.fluid.fluid_player_get_status(player) == FLUID_PLAYER_PLAYING &&
               blocks++ < maxBlocks)
            AppendBlock(synth, sound);
        // At the length limit the player is still running; unless stopped, it would start new
        // notes during the 14 tail blocks.
        synth.fluid.fluid_player_stop(player);
        synth.fluid.fluid_synth_all_notes_off(synth.synth, -1);
        for (int tail = 0; tail < kTailBlocks; ++tail)
            AppendBlock(synth, sound);
        rendered = blocks > 0;
    }
    synth.fluid.delete_fluid_player(player);
    // Programs and controllers set by this piece would otherwise carry over into the next.
    synth.fluid.fluid_synth_system_reset(synth.synth);
    if (!rendered)
        sound.data.clear();
    TrimTrailingSilence(sound);
    return rendered;
}

} // namespace plat
