/*
 * Spells pitch classes as letter plus accidental and moves them around the circle of twelve
 * semitones. Arithmetic runs on plain pitch classes: GetPitchClass drops the spelling,
 * ReducedClass wraps the result into 0..11, and Set looks up a new name in kSpellings.
 * MinorThirdAbove is different, since it counts letters first and derives the accidental from
 * them. The value -1 stands for the undefined name, and functions that do arithmetic on it without
 * a test treat it as a number.
 */
#include "app/music/model/pitchname.h"

#include "app/core/data/databuffer.h"
#include "app/music/model/keysignature.h"
#include "app/music/model/scaletype.h"
#include "framework/base/sstring.h"

#include <algorithm>

namespace MU {

namespace {

// One cell of the spelling table; the two fields go straight into the PitchName members of the
// same names.
struct SpelledStep {
    std::int32_t step;
    std::int32_t alteration;
};

// Per pitch class, the (step, alteration) of the Default, Sharps and Flats spellings.
constexpr SpelledStep kSpellings[12][3] = {
    {{0, 0}, {0, 0}, {0, 0}},   {{0, 1}, {0, 1}, {2, -1}},    {{2, 0}, {2, 0}, {2, 0}},
    {{4, -1}, {2, 1}, {4, -1}}, {{4, 0}, {4, 0}, {4, 0}},     {{5, 0}, {5, 0}, {5, 0}},
    {{5, 1}, {5, 1}, {7, -1}},  {{7, 0}, {7, 0}, {7, 0}},     {{7, 1}, {7, 1}, {9, -1}},
    {{9, 0}, {9, 0}, {9, 0}},   {{11, -1}, {9, 1}, {11, -1}}, {{11, 0}, {11, 0}, {11, 0}},
};

// The letter index (C = 0 .. B = 6) of each step 0..11.
constexpr std::int32_t kLetterOfStep[12] = {0, 0, 1, 1, 2, 3, 3, 4, 4, 5, 5, 6};
constexpr const char* kLetters[7] = {"C", "D", "E", "F", "G", "A", "B"};
// The natural step of each letter.
constexpr std::int32_t kStepOfLetter[7] = {0, 2, 4, 5, 7, 9, 11};
// The slash-chord bass table, by pitch class.
constexpr const char* kTableTexts[12] = {"C", "", "D", "", "E", "F", "", "G", "", "A", "Bb", "B"};

bool IsTableStep(std::int32_t step) {
    return step >= 0 && step < 12;
}

// Any value brought into 0..11: a negative value s gives 11 - ((-s - 1) mod 12).
std::int32_t ReducedClass(std::int64_t value) {
    // The negative branch is needed because % keeps the sign in C++: -1 gives 11, -12 gives 0 and
    // -13 gives 11 again. The 64-bit parameter lets callers add two 32-bit values without
    // overflow.
    if (value < 0)
        return static_cast<std::int32_t>(11 - ((-value - 1) % 12));
    return static_cast<std::int32_t>(value % 12);
}

// The class must already lie in 0..11, as it indexes the table unchecked; a spelling outside the
// three columns falls back to Default.
SpelledStep SpelledClass(std::int32_t pitchClass, Spelling spelling) {
    const auto column = static_cast<std::int32_t>(spelling);
    return kSpellings[pitchClass][column >= 0 && column < 3 ? column : 0];
}

// Carries the side of an old accidental over to a new name; a natural has no side and gets the
// mixed Default column.
Spelling SpellingOfAlteration(std::int32_t alteration) {
    if (alteration > 0)
        return Spelling::Sharps;
    if (alteration < 0)
        return Spelling::Flats;
    return Spelling::Default;
}

PitchName NameOf(std::int32_t pitchClass, Spelling spelling) {
    PitchName name;
    name.Set(pitchClass, spelling);
    return name;
}

} // namespace

void PitchName::Set(std::int32_t pitchClass, Spelling spelling) {
    // Tested before the modulo, which would otherwise produce a negative table index.
    if (pitchClass < 0) {
        step = -1;
        alteration = 0;
        return;
    }
    const SpelledStep spelled = SpelledClass(pitchClass % 12, spelling);
    step = spelled.step;
    alteration = spelled.alteration;
}

std::int32_t PitchName::GetPitchClass() const {
    if (step == -1)
        return -1;
    // The sum can leave the octave on either side: Cb is 0 - 1 and wraps to 11, B# is 11 + 1 and
    // wraps to 0.
    return ReducedClass(static_cast<std::int64_t>(step) + alteration);
}

void PitchName::Respell(Spelling spelling) {
    Set(GetPitchClass(), spelling);
}

std::int32_t PitchName::GetLetterIndex() const {
    return IsTableStep(step) ? kLetterOfStep[step] : 0;
}

std::int32_t PitchName::SemitonesUpTo(const PitchName& other) const {
    // Two defined names differ by -11 to 11, so adding 12 once is enough: G up to C is 0 - 7 = -5
    // - 2, that is -7, and becomes 5.
    const std::int32_t d = other.GetPitchClass() - GetPitchClass();
    return d < 0 ? d + 12 : d;
}

std::int32_t PitchName::IntervalClassTo(const PitchName& other) const {
    // C to G is 7 upwards and G to C is 5, so the result is 5 in both directions.
    return std::min(SemitonesUpTo(other), other.SemitonesUpTo(*this));
}

bool PitchName::SamePitchClass(const PitchName& other) const {
    return GetPitchClass() == other.GetPitchClass();
}

std::int32_t PitchName::CompareAlteration(const PitchName& other) const {
    return other.alteration - alteration;
}

void PitchName::TransposeUp(std::int32_t n) {
    // Bb up 3 is 10 + 3 = 13, class 1, and the old flat makes it Db rather than C#.
    Set(ReducedClass(static_cast<std::int64_t>(GetPitchClass()) + n),
        SpellingOfAlteration(alteration));
}

void PitchName::TransposeDown(std::int32_t n) {
    Set(ReducedClass(static_cast<std::int64_t>(GetPitchClass()) - n),
        SpellingOfAlteration(alteration));
}

double PitchName::Consonance(const PitchName& other) const {
    if (other.step < 0)
        return 0;
    // The rating depends on direction: C to G is 7 semitones and gives 0.8, G to C is 5 and gives
    // 0.25. Distances 1, 6 and 11 fall to the default.
    switch (SemitonesUpTo(other)) {
    case 0:
        return 1.0;
    case 7:
        return 0.8;
    case 4:
    case 8:
        return 0.7;
    case 3:
    case 9:
        return 0.65;
    case 5:
        return 0.25;
    case 2:
    case 10:
        return 0.15;
    default:
        return 0;
    }
}

SString PitchName::ToText() const {
    SString text;
    if (step == -1)
        text = "r";
    else if (IsTableStep(step))
        text = kLetters[kLetterOfStep[step]];
    else
        text = "?KEY?";
    if (alteration != 0)
        text += AccidentalText(alteration);
    return text;
}

SString PitchName::ToTableText() const {
    if (!IsTableStep(step)) {
        SString text(step == -1 ? "r" : "?KEY?");
        if (alteration != 0)
            text += AccidentalText(alteration);
        return text;
    }
    if (alteration == 0)
        return SString(kTableTexts[step]);
    // Steps 0 and 5 are absent because no black key lies below them; Cb and Fb take the accidental
    // form further down, and step 0 would index before the table.
    if (alteration == -1 && (step == 2 || step == 4 || step == 7 || step == 9 || step == 11))
        return SString(kTableTexts[step - 1]);
    SString text(kTableTexts[step]);
    text += AccidentalText(alteration);
    return text;
}

// Record: byte 0 the step, byte 1 the alteration, both two's complement.
void PitchName::Write(DataBuffer& buffer) const {
    buffer.WriteByte(static_cast<std::uint8_t>(step));
    buffer.WriteByte(static_cast<std::uint8_t>(alteration));
}

bool PitchName::Read(DataBuffer& buffer) {
    // Both bytes are read before the range test, so a refused record uses up as much of the buffer
    // as an accepted one.
    step = static_cast<std::int8_t>(buffer.ReadByte());
    alteration = static_cast<std::int8_t>(buffer.ReadByte());
    if (step < -1 || step >= 12 || alteration < -5 || alteration > 5) {
        step = -1;
        alteration = 0;
        return false;
    }
    return true;
}

SString AccidentalText(std::int32_t alteration) {
    switch (alteration) {
    case 1:
        return SString("#");
    case 2:
        return SString("##");
    case -1:
        return SString("b");
    case -2:
        return SString("bb");
    // Alterations beyond two semitones either way have no text, so a name carrying one prints as
    // its bare letter.
    default:
        return SString();
    }
}

std::int32_t DiatonicNumber(const PitchName& from, const PitchName& to) {
    const std::int32_t d = to.GetLetterIndex() - from.GetLetterIndex();
    // Letters are compared without octaves: C to G is 4 - 0 + 1 = 5, while B to C is 0 - 6 + 8 =
    // 2. Equal letters give 1, not 8.
    return d >= 0 ? d + 1 : d + 8;
}

std::int32_t NaturalStepAbove(std::int32_t pitchClass) {
    constexpr std::int32_t kAbove[12] = {2, 2, 4, 4, 5, 7, 7, 9, 9, 11, 11, 0};
    return IsTableStep(pitchClass) ? kAbove[pitchClass] : pitchClass;
}

std::int32_t NaturalStepBelow(std::int32_t pitchClass) {
    constexpr std::int32_t kBelow[12] = {11, 0, 0, 2, 2, 4, 5, 5, 7, 7, 9, 9};
    return IsTableStep(pitchClass) ? kBelow[pitchClass] : pitchClass;
}

// Reducing n first makes a downward move an upward one: -3 becomes 9, so C leads to A. The old
// accidental has no influence on the new spelling.
PitchName TransposedName(const PitchName& name, std::int32_t n) {
    return PitchName(
        ReducedClass(static_cast<std::int64_t>(ReducedClass(n)) + name.GetPitchClass()));
}

PitchName MoveByFifths(const PitchName& name, std::int32_t k) {
    // Returning early keeps the spelling, which the lookup below would replace.
    if (k == 0)
        return name;
    // A fifth is 7 semitones; the product is formed in 64 bits so that a large k cannot overflow.
    std::int64_t b = 7 * static_cast<std::int64_t>(k);
    if (b < 0)
        b = ReducedClass(b);
    else if (b >= 13)
        b = ((b - 13) % 12) + 1;
    return NameOf(ReducedClass(b + name.GetPitchClass()),
                  k < 0 ? Spelling::Flats : Spelling::Sharps);
}

PitchName MoveByKeySignature(const PitchName& name, const KeySignature& signature) {
    // Without this test the -1 would enter the sum as a number and come out as a defined name.
    if (name.step == -1)
        return PitchName();
    return MoveByFifths(name, signature.fifths);
}

PitchName MinorThirdAbove(const PitchName& name) {
    const std::int32_t letter = IsTableStep(name.step) ? kLetterOfStep[name.step] : -1;
    // Letter counting needs a natural step and at most one accidental; other names take the
    // Default spelling 3 semitones up.
    if (letter < 0 || kStepOfLetter[letter] != name.step || name.alteration < -1 ||
        name.alteration > 1)
        return TransposedName(name, 3);
    // Two letters up; the natural distance there is 3 or 4 semitones.
    const std::int32_t target = kStepOfLetter[(letter + 2) % 7];
    const std::int32_t distance = ReducedClass(target - name.step);
    PitchName third;
    third.step = target;
    // The accidental makes up the gap to 3 semitones: C to E is 4, so 0 + 3 - 4 = -1 gives Eb; A#
    // to C is 3 by letter, so 1 + 3 - 3 = 1 gives C#.
    third.alteration = name.alteration + 3 - distance;
    return third;
}

Spelling SpellingForKey(const PitchName& name, bool major) {
    // An accidental settles the matter at once; only a natural name needs the signature, where the
    // sign of fifths decides.
    if (name.alteration != 0)
        return SpellingOfAlteration(name.alteration);
    const KeySignature signature(name, major ? ScaleType::Major : ScaleType::NaturalMinor);
    if (signature.fifths < 0)
        return Spelling::Flats;
    if (signature.fifths > 0)
        return Spelling::Sharps;
    return Spelling::Default;
}

} // namespace MU
