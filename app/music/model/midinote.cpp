/*
 * Formats a rendered note as short text, splitting the key by 12 into name and octave, so key 60
 * reads C5 and the silent key 126 reads F#10.
 */
#include "app/music/model/midinote.h"

#include "framework/base/sstring.h"

namespace MU {

namespace {

constexpr const char* kKeyNames[12] = {"C",  "C#", "D",  "D#", "E",  "F",
                                       "F#", "G",  "G#", "A",  "A#", "B"};

} // namespace

SString MidiNote::ToText() const {
    SString text(kKeyNames[key % 12]);
    text += SString(static_cast<int>(key / 12), 0);
    text += "/";
    text += SString(static_cast<int>(velocity), 0);
    text += "/";
    text += SString(static_cast<unsigned int>(length));
    // Pedal values 0 and 4 add no sign.
    if (pedal == 1)
        text += "+p";
    else if (pedal == 2)
        text += "-+p";
    else if (pedal == 3)
        text += "-p";
    return text;
}

} // namespace MU
