#pragma once
// Reads the script commands of a recording's text track back with their times.
#include "platform/media/mediascriptcue.h"

#include <cstdint>
#include <string>
#include <vector>

namespace plat {

struct TimedScriptCue {
    // Nanoseconds from the start of the media.
    std::int64_t time = 0;
    MediaScriptCue cue;
};

// The commands of the file's first text track in time order; false with the reason in error
// when the file cannot be read, has no text track or does not end within a generous ceiling.
// Cues whose text is not a script command are left out.
bool ReadMediaScript(const std::string& path, std::vector<TimedScriptCue>& cues,
                     std::string& error);

} // namespace plat
