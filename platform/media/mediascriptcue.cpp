/*
 * Turns a script command into "type:data" text and back, and wraps such text in a binary packet of
 * key, length and text. The recording writes the text to its file track and sends the same text,
 * packed, to the published stream. Packing checks only the size, so the text rules hold only where
 * the format or parse step runs.
 */
#include "platform/media/mediascriptcue.h"

#include <algorithm>

namespace plat {

namespace {

constexpr char kSeparator = ':';

bool HasNoMarkup(std::string_view text) {
    return text.find_first_of("<>&") == std::string_view::npos;
}

// SMPTE's universal label prefix, then the program's own twelve bytes.
constexpr std::uint8_t kCueKey[16] = {0x06, 0x0E, 0x2B, 0x34, 'A', 'r', 'd',  'e',
                                      'n',  'i',  'x',  'C',  'u', 'e', 0x01, 0x00};
constexpr std::uint8_t kLongLength2 = 0x82;
constexpr std::uint8_t kLongLength1 = 0x81;
constexpr std::uint8_t kShortLengthEnd = 0x80;

// Barring the separator lets the first colon end the type. The cast keeps UTF-8 bytes from 0x80 up
// from counting as negative, and so as control characters, where char is signed.
bool IsValidType(std::string_view type) {
    return !type.empty() && std::none_of(type.begin(), type.end(), [](char c) {
        return c == kSeparator || static_cast<unsigned char>(c) < 0x20;
    });
}

} // namespace

bool FormatScriptCue(std::string_view type, std::string_view data, std::string& text) {
    if (!IsValidType(type) || !HasNoMarkup(type) || !HasNoMarkup(data))
        return false;
    text.assign(type);
    text += kSeparator;
    text.append(data);
    return true;
}

bool ParseScriptCue(std::string_view text, MediaScriptCue& cue) {
    // Data may itself hold colons: "a:b:c" gives type "a" and data "b:c".
    const std::size_t colon = text.find(kSeparator);
    if (colon == std::string_view::npos || !IsValidType(text.substr(0, colon)) ||
        !HasNoMarkup(text))
        return false;
    cue.type.assign(text.substr(0, colon));
    cue.data.assign(text.substr(colon + 1));
    return true;
}

bool PackScriptCuePacket(std::string_view text, std::vector<std::uint8_t>& packet) {
    if (text.size() > kMaxCuePacketText)
        return false;
    packet.assign(std::begin(kCueKey), std::end(kCueKey));
    // Lossless only while kMaxCuePacketText is at most 65535.
    const auto length = static_cast<std::uint16_t>(text.size());
    // The shortest form is used: 100 is written as 64, 200 as 81 C8 and 300 as 82 01 2C (hex).
    if (length < kShortLengthEnd) {
        packet.push_back(static_cast<std::uint8_t>(length));
    } else if (length <= 0xFF) {
        packet.push_back(kLongLength1);
        packet.push_back(static_cast<std::uint8_t>(length));
    } else {
        packet.push_back(kLongLength2);
        packet.push_back(static_cast<std::uint8_t>(length >> 8));
        packet.push_back(static_cast<std::uint8_t>(length & 0xFF));
    }
    packet.insert(packet.end(), text.begin(), text.end());
    return true;
}

bool UnpackScriptCuePacket(const std::uint8_t* packet, std::size_t size, std::string& text) {
    constexpr std::size_t keySize = sizeof(kCueKey);
    // The size test comes first, so the key comparison and the first length byte stay inside the
    // packet.
    if (size <= keySize || !std::equal(std::begin(kCueKey), std::end(kCueKey), packet))
        return false;
    std::size_t at = keySize;
    std::size_t length = packet[at++];
    if (length >= kShortLengthEnd) {
        const std::size_t bytes = length - kShortLengthEnd;
        if (bytes < 1 || bytes > 2 || size - at < bytes)
            return false;
        length = 0;
        for (std::size_t k = 0; k < bytes; ++k)
            length = length << 8 | packet[at++];
    }
    // The length must match the remaining bytes exactly; an empty text passes with 0 on both
    // sides.
    if (length > kMaxCuePacketText || size - at != length)
        return false;
    text.assign(reinterpret_cast<const char*>(packet + at), length);
    return true;
}

} // namespace plat
