#include "app/music/harmony/keyspeller.h"

#include <algorithm>

namespace MU {

Spelling KeySpeller::SpellingFor(const PitchName& name) const {
    // The position of each pitch class in the order of sharps (a) and of flats (b).
    static const std::int32_t kSharpPosition[12] = {7, 2, 0, 4, 0, 6, 1, 0, 3, 0, 5, 0};
    static const std::int32_t kFlatPosition[12] = {0, 4, 0, 3, 7, 0, 5, 0, 4, 0, 1, 6};
    const std::int32_t pitchClass = name.GetPitchClass();
    if (pitchClass < 0 || key.type == 0)
        return Spelling::Default;
    const std::int32_t a = kSharpPosition[pitchClass];
    const std::int32_t b = kFlatPosition[pitchClass];
    const std::int32_t f = signature.fifths;
    const std::int32_t sharpDistance = a + std::max(-f, 0);
    const std::int32_t flatDistance = b + std::max(f, 0);
    if (sharpDistance != flatDistance)
        return sharpDistance < flatDistance ? Spelling::Sharps : Spelling::Flats;
    return a < b ? Spelling::Sharps : Spelling::Flats;
}

} // namespace MU
