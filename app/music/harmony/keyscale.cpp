/*
 * Turns a tonic and semitone offsets into spelled degree names, and answers membership, stepping
 * and resolution queries from them. The const readers fill mutable caches on first use, so even a
 * read can write to the object. The pitch-class set is built through GetDegree, which reads the
 * degree tables, which come from steps, type and tonic alone. Code that changes one of those three
 * must call ClearCaches afterwards, as FitToChord does, or the searches go on answering for the
 * former scale.
 */
#include "app/music/harmony/keyscale.h"

#include "app/music/harmony/abstractchord.h"
#include "app/music/harmony/keyspeller.h"
#include "app/music/model/keysignature.h"
#include "app/music/model/pitchpair.h"
#include "app/music/model/pitchvector.h"
#include "framework/base/sstring.h"

#include <cstdlib>

namespace MU {

namespace {

constexpr std::int32_t kMajor = static_cast<std::int32_t>(ScaleType::Major);
constexpr std::int32_t kNaturalMinor = static_cast<std::int32_t>(ScaleType::NaturalMinor);
constexpr std::int32_t kHarmonicMinor = static_cast<std::int32_t>(ScaleType::HarmonicMinor);
constexpr std::int32_t kMelodicMinor = static_cast<std::int32_t>(ScaleType::MelodicMinor);

// C++ % keeps the sign of the dividend, so 12 is added before the second modulo: -5 gives 7, a
// valid index into a table of twelve.
std::int32_t ClassOf(std::int32_t n) {
    return ((n % 12) + 12) % 12;
}

// The semitones from a tonic of the kind up to the tonic of its relative major.
std::int32_t RelativeMajorShift(std::int32_t type) {
    // The first bit that matches decides, and a type with none of them, such as major, shifts by
    // 0. A tonic D with bit 0x200 gives 2 - 2 = 0, so it is spelled like C major.
    if (type & (0x20 | 0x40000))
        return 3;
    if (type & 0x200)
        return -2;
    if (type & 0x400)
        return -4;
    if (type & 0x800)
        return -5;
    if (type & 0x1000)
        return 5;
    if (type & 0x2000)
        return 1;
    return 0;
}

// A pitch class of the "frame" (a major key on C, a minor key on A) mapped to its resolution.
struct Resolution {
    std::int32_t from;
    std::int32_t to;
};

// A tone missing from its list resolves to itself. Types without a case share the empty list, so
// the caller can loop over the result without a check.
const std::vector<Resolution>& ResolutionTable(std::int32_t type) {
    static const std::vector<Resolution> major = {{2, 0}, {11, 0}, {5, 4}, {9, 7}, {7, 7}};
    static const std::vector<Resolution> natural = {{2, 4}, {5, 4}, {7, 9}, {11, 0}};
    static const std::vector<Resolution> harmonic = {{2, 4}, {5, 4}, {8, 9}, {11, 0}};
    static const std::vector<Resolution> melodic = {{2, 4}, {6, 8}, {8, 9}, {11, 0}};
    static const std::vector<Resolution> none;
    switch (type) {
    case kMajor:
        return major;
    case kNaturalMinor:
        return natural;
    case kHarmonicMinor:
        return harmonic;
    case kMelodicMinor:
        return melodic;
    default:
        return none;
    }
}

// The resolution of an altered name that no table maps: a sharp rises, a flat falls.
PitchName ResolveByAlteration(const PitchName& name) {
    PitchName result = name;
    // F sharp becomes G and B flat becomes A, while a double alteration loses only one sign: F
    // double sharp gives F sharp. A natural name comes back unchanged.
    if (name.alteration == 1) {
        result.step = NaturalStepAbove(name.step);
        result.alteration = 0;
    } else if (name.alteration >= 2) {
        result.alteration -= 1;
    } else if (name.alteration == -1) {
        result.step = NaturalStepBelow(name.step);
        result.alteration = 0;
    } else if (name.alteration <= -2) {
        result.alteration += 1;
    }
    return result;
}

} // namespace

KeyScale& KeyScale::operator=(const KeyScale& other) {
    if (this != &other) {
        Scale::operator=(other);
        tonic = other.tonic;
    }
    // Caches are not copied, since they can be derived again from the assigned fields.
    // Self-assignment empties them too, at the cost of a rebuild.
    ClearCaches();
    return *this;
}

void KeyScale::ClearCaches() {
    pitchClassSet.clear();
    degreeNames.clear();
    degreeOfPitchClass.clear();
}

void KeyScale::BuildDegreeTables() const {
    degreeNames.clear();
    // The twelve entries also mark the tables as built. EnsureDegreeTables tests this vector
    // because degreeNames stays empty for a scale without steps.
    degreeOfPitchClass.assign(12, -1);
    const Pitch base(tonic, 5);
    for (std::int32_t i = 0; i < GetDegreeCount(); ++i) {
        const PitchName name = PitchOfDegree(base, i).name;
        if (name.step < 0)
            continue;
        degreeNames.push_back(name);
        // If two degrees share a pitch class, the later one is recorded.
        degreeOfPitchClass[static_cast<std::size_t>(name.GetPitchClass())] = i;
    }
}

void KeyScale::EnsureDegreeTables() const {
    if (degreeOfPitchClass.empty())
        BuildDegreeTables();
}

void KeyScale::BuildPitchClassSet() const {
    // The degree tables are dropped as well, so the first GetDegree below rebuilds them from the
    // present steps. Without a defined degree the set stays empty, and the next membership query
    // builds it again.
    pitchClassSet.clear();
    degreeNames.clear();
    degreeOfPitchClass.clear();
    for (std::int32_t i = 0; i < GetDegreeCount(); ++i) {
        const PitchName name = GetDegree(i);
        if (name.step >= 0)
            pitchClassSet.insert(name);
    }
}

PitchName KeyScale::GetDegree(std::int32_t i) const {
    const std::int32_t count = GetDegreeCount();
    // Has to precede the modulo, which would otherwise divide by zero.
    if (count == 0)
        return tonic;
    EnsureDegreeTables();
    // With seven degrees, 9 becomes 2, and -1 stays -1 until the count is added, giving 6.
    i %= count;
    if (i < 0)
        i += count;
    if (i >= static_cast<std::int32_t>(degreeNames.size()))
        return PitchName();
    return degreeNames[static_cast<std::size_t>(i)];
}

std::int32_t KeyScale::DegreeOf(const PitchName& name) const {
    const std::int32_t pitchClass = name.GetPitchClass();
    if (pitchClass < 0)
        return 1;
    EnsureDegreeTables();
    return degreeOfPitchClass[static_cast<std::size_t>(pitchClass)];
}

bool KeyScale::ContainsPitchClass(const PitchName& name) const {
    if (pitchClassSet.empty())
        BuildPitchClassSet();
    return name.GetPitchClass() >= 0 && pitchClassSet.count(name) > 0;
}

bool KeyScale::ContainsSpelling(const PitchName& name) const {
    if (pitchClassSet.empty())
        BuildPitchClassSet();
    for (const PitchName& entry : pitchClassSet)
        if (entry.step == name.step && entry.alteration == name.alteration)
            return true;
    return false;
}

Spelling KeyScale::PreferredAlteration(const PitchName& name) const {
    // Flats are tried first and therefore win if both spellings occur among the degrees.
    PitchName flat;
    flat.Set(name.GetPitchClass(), Spelling::Flats);
    if (ContainsSpelling(flat))
        return Spelling::Flats;
    PitchName sharp;
    sharp.Set(name.GetPitchClass(), Spelling::Sharps);
    if (ContainsSpelling(sharp))
        return Spelling::Sharps;
    return Spelling::Default;
}

Pitch KeyScale::PitchOfDegree(const Pitch& base, std::int32_t degree) const {
    const std::int32_t count = GetDegreeCount();
    if (degree <= 0 || count == 0)
        return base;
    // Degree 9 of a major scale: 9 % 7 = 2 selects step 4, and 9 / 7 = 1 adds 12, so the base
    // rises 16 semitones.
    const std::int32_t offset =
        steps[static_cast<std::size_t>(degree % count)] + 12 * (degree / count);
    Pitch result = base;
    result.Transpose(offset, KeyAccidentalDirection(base.name, type));
    return result;
}

Pitch KeyScale::StepFrom(const Pitch& start, std::int32_t n, const KeySpeller& speller) const {
    PitchName p = start.name;
    // Snapping against the direction makes the first step land on the neighbouring degree. In C
    // major, C sharp going up snaps to C and one step gives D; going down it snaps to D and gives
    // C. An n of 0 snaps downward. The query also fills degreeNames, which is read further down.
    if (!ContainsPitchClass(p)) {
        for (std::int32_t i = 1; i <= 6; ++i) {
            PitchName q = p;
            if (n < 0)
                q.TransposeUp(i);
            else
                q.TransposeDown(i);
            q.Respell(PreferredAlteration(q));
            if (ContainsPitchClass(q)) {
                p = q;
                break;
            }
        }
    }
    const std::int32_t b = DegreeOf(p);
    if (b < 0)
        return start;
    const std::int32_t count = GetDegreeCount();
    // The loops below move by count and would never end if it were 0.
    if (count == 0)
        return start;
    std::int32_t octave = start.octave;
    std::int32_t a = n + b;
    while (a < 0) {
        a += count;
        octave -= 1;
    }
    while (a >= count) {
        a -= count;
        octave += 1;
    }
    if (a >= static_cast<std::int32_t>(degreeNames.size()))
        return start;
    const PitchName target = degreeNames[static_cast<std::size_t>(a)];
    // Degrees wrap at the tonic, but octave numbers change at C, so pitch classes correct the
    // octave. In G major, B5 up one goes from degree 2 to 3 without wrapping, yet C has class 0,
    // below 11, so the result is C6.
    if (b < a && target.GetPitchClass() < p.GetPitchClass())
        octave += 1;
    // The opposite case: in G major, F sharp 5 up one wraps from degree 6 to 0 and gains an
    // octave, but class 6 is below 7, so the octave is taken back and the result is G5.
    if (a < b && p.GetPitchClass() < target.GetPitchClass())
        octave -= 1;
    Pitch result(target, octave);
    speller.RespellPitch(result);
    return result;
}

void KeyScale::StepsAround(PitchVector& out, const Pitch& start, std::int32_t below,
                           std::int32_t above, const KeySpeller& speller) const {
    EnsureDegreeTables();
    for (std::int32_t s = -below; s <= above; ++s)
        out.Add(StepFrom(start, s, speller));
}

Pitch KeyScale::NextAbove(const Pitch& pitch, const KeySpeller& speller) const {
    PitchVector around;
    StepsAround(around, pitch, 0, 1, speller);
    // The vector holds steps 0 and 1 in that order, so the last entry is the upper neighbour.
    // NextBelow collects steps -1 and 0 and takes the first.
    return around.Back();
}

Pitch KeyScale::NextBelow(const Pitch& pitch, const KeySpeller& speller) const {
    PitchVector around;
    StepsAround(around, pitch, 1, 0, speller);
    return around.Front();
}

PitchName KeyScale::LeadingTone() const {
    // Harmonic minor has 11 here, natural minor 10. The count is tested first because shorter
    // scales have no steps[6].
    if (GetDegreeCount() >= 7 && steps[6] == 11)
        return GetDegree(6);
    return PitchName();
}

PitchName KeyScale::ResolutionOf(const PitchName& name) const {
    const KeySignature signature(tonic, static_cast<ScaleType>(type));
    // The tables describe keys without accidentals, so the name is moved there by fifths and its
    // resolution moved back. F sharp in G major: r = -1 makes it B, the table maps 11 to 0, and C
    // moved by +1 is G.
    std::int32_t r = -signature.fifths;
    if (r < -7)
        r += 12;
    if (r > 7)
        r -= 12;
    if (!ContainsPitchClass(name) || !(type == kMajor || (type & 0x20)))
        return ResolveByAlteration(name);
    const PitchName framed = MoveByFifths(name, r);
    PitchName mapped = framed;
    for (const Resolution& entry : ResolutionTable(type)) {
        if (entry.from == framed.GetPitchClass()) {
            mapped = PitchName(entry.to);
            break;
        }
    }
    return MoveByFifths(mapped, -r);
}

void KeyScale::FitToChord(const AbstractChord& chord) {
    ClearCaches();
    std::vector<PitchName> degrees;
    for (std::int32_t i = 0; i < GetDegreeCount(); ++i)
        degrees.push_back(GetDegree(i));
    std::vector<PitchName> foreign;
    for (std::int32_t j = 0; j < chord.GetToneCount(); ++j) {
        const PitchName tone = chord.GetToneName(j);
        bool inScale = false;
        for (const PitchName& degree : degrees)
            inScale = inScale || degree.SamePitchClass(tone);
        if (!inScale)
            foreign.push_back(tone);
    }
    // Tones are matched against the names collected before any change, so altering one degree does
    // not affect the search for the next tone.
    for (const PitchName& tone : foreign) {
        for (std::size_t k = 0; k < degrees.size(); ++k) {
            // In C major a chord's F sharp finds the degree F, same letter and a semitone away,
            // and raises its step from 5 to 6. A tone without such a degree leaves the scale as it
            // is.
            if (degrees[k].step == tone.step && degrees[k].IntervalClassTo(tone) == 1) {
                AlterStep(static_cast<std::int32_t>(k), tone.alteration - degrees[k].alteration);
                break;
            }
        }
    }
    // The tables were built from the steps before the change.
    ClearCaches();
}

bool KeyScale::FirstScaleToneInside(Pitch& out, const PitchPair& range) const {
    Pitch low = range.GetFirst();
    Pitch high = range.GetSecond();
    if (high.GetAbsolute() < low.GetAbsolute())
        std::swap(low, high);
    // Equal or adjacent pitches leave nothing to try, and out is untouched on false. In C major,
    // 60 and 64 reject 61 and take 62.
    for (std::int32_t i = low.GetAbsolute() + 1; i < high.GetAbsolute(); ++i) {
        const Pitch candidate(i);
        if (ContainsPitchClass(candidate.name)) {
            out = candidate;
            KeySpeller(*this).RespellPitch(out);
            return true;
        }
    }
    return false;
}

SString KeyScale::ToText() const {
    SString text;
    for (std::int32_t i = 0; i < GetDegreeCount(); ++i)
        text.AddSeparated(GetDegree(i).ToText(), '-');
    text += " (";
    text += Scale::ToText();
    text += ") ";
    return text;
}

Spelling KeyAccidentalDirection(const PitchName& tonic, std::int32_t type) {
    static const Spelling kDirections[12] = {Spelling::Default, Spelling::Flats,  Spelling::Sharps,
                                             Spelling::Flats,   Spelling::Sharps, Spelling::Flats,
                                             Spelling::Sharps,  Spelling::Sharps, Spelling::Flats,
                                             Spelling::Sharps,  Spelling::Flats,  Spelling::Sharps};
    const std::int32_t pitchClass = tonic.GetPitchClass();
    if (pitchClass < 0)
        return Spelling::Default;
    // D natural minor gives 2 + 3 = 5, the entry of F major, hence flats. ClassOf is needed
    // because the shift can be negative or pass 11.
    return kDirections[ClassOf(pitchClass + RelativeMajorShift(type))];
}

Spelling ChordKeyDirection(const AbstractChord& chord) {
    return KeyAccidentalDirection(chord.root, chord.IsMinor() ? kNaturalMinor : kMajor);
}

} // namespace MU
