#pragma once
// The text form of one script command in a recording's timed text track: the type, a colon
// and the data text. A type never holds a colon, so the first colon splits the two. Neither
// holds "<", ">" or "&": Matroska readers hand subtitle text on as markup, escaping those.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

// A live stream carries each cue text as one KLV packet (SMPTE 336M, which RTP carries as
// is): the program's own 16-byte key, the length in BER form and the text. An empty text is
// the packet a stream opens with before its first command, so that its receivers know the
// stream's kind at once.
constexpr std::size_t kMaxCuePacketText = 65535;
// The packet of the text; false (nothing written) for a text longer than kMaxCuePacketText.
bool PackScriptCuePacket(std::string_view text, std::vector<std::uint8_t>& packet);
// The text of a whole packet; false for another key, a length that is not the packet's rest
// or a text longer than kMaxCuePacketText.
bool UnpackScriptCuePacket(const std::uint8_t* packet, std::size_t size, std::string& text);

} // namespace plat
