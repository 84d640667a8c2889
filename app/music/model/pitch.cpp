/*
 * Converts a spelled pitch to an absolute semitone number and back. The semitone moves compute a
 * target number, choose a spelling for it and hand both to SetAbsolute, which rebuilds name and
 * octave together. Whole-octave moves in Transpose and TransposeInKey bypass that step to keep the
 * spelling.
 */
#include "app/music/model/pitch.h"

#include "app/core/data/databuffer.h"
#include "app/music/model/arithmetic.h"
#include "framework/base/sstring.h"

namespace MU {

namespace {

// The pitch class of an absolute value, wrapped upwards for negative values.
std::int32_t ClassOf(std::int32_t absolute) {
    const std::int32_t r = absolute % 12;
    return r < 0 ? r + 12 : r;
}

// The spelling a major key on the target's Default name gives it.
Spelling KeySpellingOf(std::int32_t absolute) {
    // ClassOf keeps the name defined even for a negative target, whose spelling SetAbsolute then
    // ignores.
    return SpellingForKey(PitchName(ClassOf(absolute)), true);
}

} // namespace

std::int32_t Pitch::GetAbsolute() const {
    return WrapAdd(WrapAdd(WrapMul(octave, 12), name.step), name.alteration);
}

bool Pitch::IsValid() const {
    // The undefined pitch has the absolute value -1, which passes the upper bound, so the step
    // needs its own test.
    return name.step >= 0 && GetAbsolute() <= 125 && octave >= 0;
}

bool Pitch::operator==(const Pitch& other) const {
    return GetPitchClass() == other.GetPitchClass() && octave == other.octave;
}

void Pitch::SetAbsolute(std::int32_t absolute, Spelling spelling) {
    if (absolute < 0) {
        name = PitchName();
        octave = 0;
        return;
    }
    name.Set(absolute % 12, spelling);
    octave = absolute / 12;
}

void Pitch::Transpose(std::int32_t n, Spelling spelling) {
    if (!IsValid())
        return;
    // Going through SetAbsolute for an octave could rename the pitch, as Db4 + 12 would become C#5
    // in Default spelling.
    if (n % 12 == 0)
        octave += n / 12;
    else
        SetAbsolute(WrapAdd(GetAbsolute(), n), spelling);
}

void Pitch::Respell(Spelling spelling) {
    // The octave is rebuilt as well, so the key number holds: B#4 is 60 and becomes C5.
    if (spelling != Spelling::Default && name.alteration != 0)
        SetAbsolute(GetAbsolute(), spelling);
}

void Pitch::TransposeInKey(std::int32_t n) {
    if (!IsValid())
        return;
    if (n % 12 == 0) {
        octave += n / 12;
        return;
    }
    const std::int32_t target = WrapAdd(GetAbsolute(), n);
    // Target 63 has the Default name Eb, hence Flats; 61 has C#, hence Sharps.
    SetAbsolute(target, KeySpellingOf(target));
}

void Pitch::TransposedUp(std::int32_t n) {
    const std::int32_t target = WrapAdd(GetAbsolute(), n);
    SetAbsolute(target, KeySpellingOf(target));
}

void Pitch::TransposedDown(std::int32_t n) {
    const std::int32_t target = WrapSub(GetAbsolute(), n);
    SetAbsolute(target, KeySpellingOf(target));
}

// Compares pitch classes to decide whether the octave changes: from A4, C lies at C5 going up and
// at C4 going down. An equal class moves a whole octave.
Pitch Pitch::PlaceName(const PitchName& placed, Direction direction) const {
    const std::int32_t here = GetPitchClass();
    const std::int32_t there = placed.GetPitchClass();
    const bool up = direction == Direction::Up;
    const bool down = direction == Direction::Down;
    if (!up && !down && direction != Direction::None)
        return *this;
    if (there == here) {
        if (up && octave < 9)
            return Pitch(placed, octave + 1);
        if (down && octave > 1)
            return Pitch(placed, octave - 1);
        // With no room or no direction the pitch keeps its own spelling, not that of the placed
        // name.
        return *this;
    }
    if (there > here)
        return Pitch(placed, down && octave > 1 ? octave - 1 : octave);
    return Pitch(placed, up && octave < 9 ? octave + 1 : octave);
}

SString Pitch::ToText() const {
    SString text = name.ToText();
    text += SString(static_cast<int>(octave), 0);
    return text;
}

// Record: bytes 0-1 the name (step, alteration), byte 2 the octave, two's complement.
void Pitch::Write(DataBuffer& buffer) const {
    name.Write(buffer);
    buffer.WriteByte(static_cast<std::uint8_t>(octave));
}

bool Pitch::Read(DataBuffer& buffer) {
    const bool named = name.Read(buffer);
    // Read even after a refused name, so that a record takes the same three reads either way; the
    // signed cast restores negative octaves.
    octave = static_cast<std::int8_t>(buffer.ReadByte());
    return named;
}

Pitch TransposedCopy(const Pitch& pitch, std::int32_t n) {
    Pitch copy(pitch);
    copy.TransposedUp(n);
    return copy;
}

} // namespace MU
