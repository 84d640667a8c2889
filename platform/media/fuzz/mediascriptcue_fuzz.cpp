// Any cue text of a media file's text track: the reader splits it or refuses it, and what it
// splits is written back to the same text.
#include "platform/media/mediascriptcue.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    plat::MediaScriptCue cue;
    if (!plat::ParseScriptCue(text, cue))
        return 0;
    std::string written;
    if (!plat::FormatScriptCue(cue.type, cue.data, written) || written != text)
        std::abort();
    return 0;
}
