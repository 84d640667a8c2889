#pragma once
// KeyScale: a scale on a tonic, with the tables the searches consult: degree names, degrees of
// pitch classes, scale steps from a pitch and resolutions of tones.
#include "app/music/harmony/scale.h"
#include "app/music/model/pitch.h"
#include "app/music/model/pitchname.h"

#include <cstdint>
#include <vector>

class SString;

namespace MU {

class AbstractChord;
class KeySpeller;
class PitchPair;
class PitchVector;

// A scale placed on a tonic. The caches (degree names, the degree of each pitch class and the
// set of the degrees' names) are empty after construction, copy and assignment and are built
// by the readers that find them empty.
class KeyScale : public Scale {
public:
    // An empty scale of type 0 on C.
    KeyScale() : tonic(0) {}
    // The scale of the kind on the tonic.
    KeyScale(const PitchName& tonic, ScaleType type) : Scale(type), tonic(tonic) {}
    // Copies type, steps and tonic; the caches start empty.
    KeyScale(const KeyScale& other) : Scale(other), tonic(other.tonic) {}
    KeyScale& operator=(const KeyScale& other);

    // Empties the three caches.
    void ClearCaches();
    // The name of degree i, i taken modulo the degree count; the tonic without steps, the
    // undefined name when the tonic is undefined.
    PitchName GetDegree(std::int32_t i) const;
    // The degree of the name's pitch class, -1 outside the scale; 1 for the undefined name.
    std::int32_t DegreeOf(const PitchName& name) const;
    // Some degree has the name's pitch class.
    bool ContainsPitchClass(const PitchName& name) const;
    // Some degree is spelled exactly as the name.
    bool ContainsSpelling(const PitchName& name) const;
    // Flats or Sharps when that spelling of the name's pitch class is a degree's spelling.
    Spelling PreferredAlteration(const PitchName& name) const;
    // The base moved up by the offset of degree d (d of 0 or more, octaves beyond the count).
    Pitch PitchOfDegree(const Pitch& base, std::int32_t degree) const;
    // The pitch n scale steps above (n > 0) or below (n < 0) the start; a start outside the
    // scale first snaps to the nearest degree against the direction of the step.
    Pitch StepFrom(const Pitch& start, std::int32_t n, const KeySpeller& speller) const;
    // Appends StepFrom (start, s) for s = -below .. above.
    void StepsAround(PitchVector& out, const Pitch& start, std::int32_t below, std::int32_t above,
                     const KeySpeller& speller) const;
    // One scale step above and below.
    Pitch NextAbove(const Pitch& pitch, const KeySpeller& speller) const;
    Pitch NextBelow(const Pitch& pitch, const KeySpeller& speller) const;
    // Degree 6 when it lies a semitone below the tonic; undefined otherwise.
    PitchName LeadingTone() const;
    // The tone the name tends to resolve to in this key.
    PitchName ResolutionOf(const PitchName& name) const;
    // Alters degrees a semitone so that the chord's tones belong to the scale.
    void FitToChord(const AbstractChord& chord);
    // The lowest pitch of the key strictly between the pair's pitches, respelled for the key.
    bool FirstScaleToneInside(Pitch& out, const PitchPair& range) const;
    // The degree names joined with "-", then " (", the scale's text and ") ".
    SString ToText() const override;

    PitchName tonic;

private:
    void BuildDegreeTables() const;
    void BuildPitchClassSet() const;
    void EnsureDegreeTables() const;

    mutable std::vector<PitchName> degreeNames;
    mutable std::vector<std::int32_t> degreeOfPitchClass;
    mutable PitchNameSet pitchClassSet;
};

// The spelling of a key's black keys: the tonic moved to its relative major, then a table by
// pitch class; Default for an undefined tonic.
Spelling KeyAccidentalDirection(const PitchName& tonic, std::int32_t type);
// The key direction of the chord's root, minor (32) for a minor chord, else major (16).
Spelling ChordKeyDirection(const AbstractChord& chord);

} // namespace MU
