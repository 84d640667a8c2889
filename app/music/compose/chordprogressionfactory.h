#pragma once
// ChordProgressionFactory: the four-bar chord progressions of the name tunes, 40 templates in
// the key of C chosen by a number, and the template number of a name's first letter.
#include "app/music/harmony/chordsequence.h"
#include "app/music/model/meter.h"

#include <cstdint>
#include <memory>

namespace MU {

// The template of a letter (case ignored); 0 for anything that is not an ASCII letter.
std::int32_t TemplateNumberForLetter(char letter);

class ChordProgressionFactory {
public:
    // The number of templates; numbers wrap modulo this, negative ones give template 0.
    static constexpr std::int32_t kTemplates = 40;

    // The four-bar progression of the template; for any other number of bars the error
    // "Not implemented yet" is shown and nothing is made.
    static std::unique_ptr<ChordSequence> CreateProgression(const Meter& meter, std::int32_t bars,
                                                            std::int32_t templateNumber);
    // The template's chords in the meter: whole bars and the bar's two parts.
    static std::unique_ptr<ChordSequence> CreateFourBarProgression(const Meter& meter,
                                                                   std::int32_t templateNumber);
};

} // namespace MU
