/*
 * Finds a General MIDI sound font and binds the FluidSynth functions by name at run time. One
 * macro list names the functions and is expanded twice in FluidLibrary, first into pointer members
 * and then into the lookups that fill them. Load must answer true before a member is called
 * through.
 */
#pragma once
// FluidSynth, loaded at run time, and the General MIDI sound fonts of the system: what the MIDI
// file renderer and the live synthesiser share.
#include <fluidsynth.h>

#include "platform/sound/libraryloader.h"

#include <filesystem>
#include <string>

namespace plat {

// Debian's General MIDI sound fonts (fluid-soundfont-gm), the first one present is used.
inline const char* const kMidiSoundFonts[] = {"/usr/share/sounds/sf2/default-GM.sf2",
                                              "/usr/share/sounds/sf2/FluidR3_GM.sf2"};

// The first sound font present; empty when none is installed.
inline std::string FindMidiSoundFont() {
    // With an error_code the check does not throw; a path that cannot be examined counts as absent
    // and the next one is tried.
    std::error_code ignored;
    for (const char* font : kMidiSoundFonts)
        if (std::filesystem::is_regular_file(font, ignored))
            return font;
    return std::string();
}

// To use another FluidSynth function, add its name here; the member and its lookup both follow.
// X(fluid_synth_cc) becomes a null pointer member fluid_synth_cc with the type from the header,
// and later a lookup of the string "fluid_synth_cc" stored into that member.
#define ARDENIX_FLUID_FUNCTIONS(X)                                                                 \
    X(new_fluid_settings)                                                                          \
    X(delete_fluid_settings)                                                                       \
    X(fluid_settings_setnum)                                                                       \
    X(fluid_settings_setstr)                                                                       \
    X(new_fluid_synth)                                                                             \
    X(delete_fluid_synth)                                                                          \
    X(fluid_synth_sfload)                                                                          \
    X(fluid_synth_sfunload)                                                                        \
    X(fluid_synth_write_s16)                                                                       \
    X(fluid_synth_all_notes_off)                                                                   \
    X(fluid_synth_system_reset)                                                                    \
    X(fluid_synth_noteon)                                                                          \
    X(fluid_synth_noteoff)                                                                         \
    X(fluid_synth_cc)                                                                              \
    X(fluid_synth_program_change)                                                                  \
    X(fluid_synth_bank_select)                                                                     \
    X(fluid_synth_pitch_bend)                                                                      \
    X(fluid_synth_sysex)                                                                           \
    X(fluid_is_midifile)                                                                           \
    X(new_fluid_player)                                                                            \
    X(delete_fluid_player)                                                                         \
    X(fluid_player_add)                                                                            \
    X(fluid_player_play)                                                                           \
    X(fluid_player_stop)                                                                           \
    X(fluid_player_get_status)

// The functions of FluidSynth.
struct FluidLibrary {
    // decltype only reads the declared types, so these members do not make the program link
    // against the library.
    ARDENIX_FLUID_FUNCTIONS(ARDENIX_DECLARE_FUNCTION)

    // Loads the library and its functions; false when any is missing.
    bool Load() {
        // The names are tried in order. The handle is not stored or closed here, so the library
        // stays loaded and the resolved pointers stay valid.
        void* handle = OpenLibrary({"libfluidsynth.so.3", "libfluidsynth.so"});
        bool complete = handle != nullptr;
        if (complete) {
            // The macro refers to the locals handle and complete by name, so renaming either
            // breaks it. Each lookup stands left of the &&, so it runs even after an earlier miss;
            // after a false answer some members may be set and others null.
            ARDENIX_FLUID_FUNCTIONS(ARDENIX_RESOLVE_FUNCTION)
        }
        return complete;
    }
};

} // namespace plat
