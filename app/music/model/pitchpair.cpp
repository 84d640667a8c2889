/*
 * Compares two or three pitches by their absolute values, so spelling has no effect on span,
 * direction or range tests.
 */
#include "app/music/model/pitchpair.h"

#include "app/music/model/arithmetic.h"
#include "app/music/model/interval.h"

#include <cstdlib>

namespace MU {

std::int32_t PitchPair::GetSpan() const {
    return WrapSub(second.GetAbsolute(), first.GetAbsolute());
}

std::int32_t PitchPair::GetDistance() const {
    // Widened to 64 bits because the absolute value of the smallest 32-bit number does not fit in
    // 32 bits.
    return static_cast<std::int32_t>(std::llabs(static_cast<std::int64_t>(GetSpan())));
}

Direction PitchPair::GetDirection() const {
    if (first.GetAbsolute() < second.GetAbsolute())
        return Direction::Up;
    if (first.GetAbsolute() > second.GetAbsolute())
        return Direction::Down;
    return Direction::None;
}

bool PitchPair::IsDescending() const {
    return first.GetAbsolute() > second.GetAbsolute();
}

bool PitchPair::Contains(const Pitch& pitch) const {
    // Both ends are included; a descending pair such as 64 to 60 contains nothing.
    return first.GetAbsolute() <= pitch.GetAbsolute() &&
           pitch.GetAbsolute() <= second.GetAbsolute();
}

void PitchPair::SwapPitches(Pitch& a, Pitch& b) {
    const Pitch kept(a);
    a = b;
    b = kept;
}

bool PitchTriple::IsValid() const {
    const auto valid = [](const Pitch& p) {
        return p.name.step >= 0 && p.GetAbsolute() < Pitch::kSilent && p.octave >= 0;
    };
    return valid(first) && valid(second) && valid(third);
}

bool PitchTriple::IsTurn() const {
    // Checked before the intervals are built, so an undefined pitch cannot form a turn. The keys
    // 60, 64, 62 rise and then fall, which is one.
    if (!IsValid())
        return false;
    Interval before;
    before.FromPitches(first, second);
    Interval after;
    after.FromPitches(second, third);
    return before.IsOppositeTo(after);
}

} // namespace MU
