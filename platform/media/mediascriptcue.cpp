#include "platform/media/mediascriptcue.h"

#include <algorithm>

namespace plat {

namespace {

constexpr char kSeparator = ':';

bool HasNoMarkup(std::string_view text) {
    return text.find_first_of("<>&") == std::string_view::npos;
}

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
    const std::size_t colon = text.find(kSeparator);
    if (colon == std::string_view::npos || !IsValidType(text.substr(0, colon)) ||
        !HasNoMarkup(text))
        return false;
    cue.type.assign(text.substr(0, colon));
    cue.data.assign(text.substr(colon + 1));
    return true;
}

} // namespace plat
