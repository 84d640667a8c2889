#pragma once
// The text form of one script command in a recording's timed text track: the type, a colon
// and the data text. A type never holds a colon, so the first colon splits the two. Neither
// holds "<", ">" or "&": Matroska readers hand subtitle text on as markup, escaping those.
#include <string>
#include <string_view>

namespace plat {

struct MediaScriptCue {
    std::string type;
    std::string data;
};

// The cue text of a command; false (and nothing written) for an empty type, a type that holds
// a colon or a control character, which the reader could not split back, or a markup sign.
bool FormatScriptCue(std::string_view type, std::string_view data, std::string& text);
// Splits a cue text; false when it is not one that FormatScriptCue writes.
bool ParseScriptCue(std::string_view text, MediaScriptCue& cue);

} // namespace plat
