/*
 * Computes a key's sharps or flats in two steps: the tonic's place in a table of fifths, then a
 * shift for the scale kind.
 */
#include "app/music/model/keysignature.h"

namespace MU {

namespace {

// The fifths of a tonic by its step, for the alterations -1, 0 and +1; kUnknown otherwise.
std::int32_t TonicFifths(const PitchName& tonic) {
    struct Row {
        std::int32_t step;
        std::int32_t flat, natural, sharp;
    };
    // Steps are semitones above C, and an accidental moves the value by 7: B natural is 5, B flat
    // -2.
    constexpr Row kRows[7] = {{0, -7, 0, 7}, {2, -5, 2, 9},  {4, -3, 4, 11}, {5, -8, -1, 6},
                              {7, -6, 1, 8}, {9, -4, 3, 10}, {11, -2, 5, 12}};
    for (const Row& row : kRows) {
        if (row.step != tonic.step)
            continue;
        switch (tonic.alteration) {
        case -1:
            return row.flat;
        case 0:
            return row.natural;
        case 1:
            return row.sharp;
        default:
            return KeySignature::kUnknown;
        }
    }
    return KeySignature::kUnknown;
}

// The shift leads to the major key with the same notes: D Dorian is 2 - 2 = 0, B flat minor -2 - 3
// = -5.
std::int32_t KindAdjustment(ScaleType kind) {
    switch (kind) {
    case ScaleType::NaturalMinor:
    case ScaleType::HarmonicMinor:
    case ScaleType::MelodicMinor:
    case ScaleType::Blues:
        return -3;
    case ScaleType::Dorian:
        return -2;
    case ScaleType::Phrygian:
        return -4;
    case ScaleType::Lydian:
        return 1;
    case ScaleType::Mixolydian:
        return -1;
    case ScaleType::Locrian:
        return -5;
    default:
        return 0;
    }
}

} // namespace

KeySignature::KeySignature(const PitchName& tonic, ScaleType kind) {
    PitchName name = tonic;
    // The table has columns for one accidental at most, so wider alterations are respelled on a
    // copy first.
    if (name.alteration > 1 || name.alteration < -1)
        name.Respell(Spelling::Default);
    fifths = TonicFifths(name);
    // An unknown tonic is shifted too: in a minor kind it ends as 96, not kUnknown.
    if (kind != ScaleType::Major)
        fifths += KindAdjustment(kind);
}

} // namespace MU
