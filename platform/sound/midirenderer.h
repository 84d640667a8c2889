#pragma once
// Renders standard MIDI files to PCM with FluidSynth and the General MIDI sound font of the
// system (Debian's fluid-soundfont-gm). The sound font is loaded once, on first use.
#include "platform/sound/pcmsound.h"

#include <string>

namespace plat {

// Longest piece rendered; the rest of a longer file is cut.
constexpr unsigned kMaxMidiSeconds = 600;

// Whether a General MIDI sound font is installed; cheap: nothing is loaded.
bool HasMidiSoundFont();
// Whether the synthesiser and a sound font could be loaded (loads them on first use).
bool IsMidiSynthAvailable();
// Renders the whole file as 44.1 kHz 16-bit stereo; false when the synthesiser is missing or
// the file is no playable MIDI file.
bool RenderMidiFile(const std::string& path, PcmSound& sound);

} // namespace plat
