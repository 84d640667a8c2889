#pragma once
// KeySpeller: chooses sharps or flats when a pitch is respelled inside a key.
#include "app/music/harmony/keyscale.h"
#include "app/music/model/keysignature.h"
#include "app/music/model/pitchspeller.h"

namespace MU {

// A key scale and its signature, which decide the spelling of each black key.
class KeySpeller : public PitchSpeller {
public:
    explicit KeySpeller(const KeyScale& key)
        : key(key), signature(key.tonic, static_cast<ScaleType>(key.type)) {}

    // Default for an undefined name or a key of type 0; else sharps or flats by how far the
    // pitch class lies from the key's signature on either side.
    Spelling SpellingFor(const PitchName& name) const;
    // Respells the pitch (only altered pitches change).
    void RespellPitch(Pitch& pitch) const { pitch.Respell(SpellingFor(pitch.name)); }
    // Spells the name's pitch class anew for the key.
    void RespellName(PitchName& name) const override { name.Respell(SpellingFor(name)); }

    KeyScale key;
    KeySignature signature;
};

} // namespace MU
