/*
 * Turns semitone counts and pitch pairs into a number, quality bits, direction and octaves, and
 * turns those back into semitones. Counting goes through two tables: one maps 0 to 15 semitones to
 * a number and quality, the other gives the base size that the quality bits then adjust. Pitch
 * pairs take the same path unless their letters call for a spelling that the count alone cannot
 * give.
 */
#include "app/music/model/interval.h"

#include "app/music/model/pitch.h"
#include "app/music/model/pitchpair.h"

#include <cstdlib>

namespace MU {

namespace {

// Semitones of the numbers 0 (unison) to 8 (ninth) in their minor or perfect form.
constexpr std::int32_t kBaseSemitones[9] = {0, 1, 3, 5, 7, 8, 10, 12, 13};

struct Simple {
    std::int32_t number;
    std::int32_t quality;
};

// The simple interval of 0 to 15 semitones.
constexpr Simple kSimpleIntervals[16] = {
    {0, 0}, {1, 1}, {1, 2}, {2, 1}, {2, 2}, {3, 0}, {3, 4}, {4, 0},
    {5, 1}, {5, 2}, {6, 1}, {6, 2}, {7, 0}, {8, 1}, {8, 2}, {8, 6},
};

bool IsNumber(std::int32_t number) {
    return number >= 0 && number < 9;
}

} // namespace

Direction OppositeDirection(Direction direction) {
    switch (direction) {
    case Direction::Up:
        return Direction::Down;
    case Direction::Down:
        return Direction::Up;
    default:
        return Direction::None;
    }
}

void Interval::SetFromSemitones(std::int32_t semitones) {
    octaves = 0;
    // Widening to 64 bits first keeps the absolute value of the lowest 32-bit count representable.
    std::int64_t m = std::llabs(static_cast<std::int64_t>(semitones));
    // An exact octave multiple keeps 12 in the number: 24 becomes number 7 with octaves 1, and 12
    // becomes number 7 with octaves 0. Counts of 13 to 15 stay ninths, while 17 becomes number 3
    // with octaves 1. Either way m ends within the table's 0 to 15.
    if (m > 0 && m % 12 == 0) {
        octaves = static_cast<std::int32_t>((m - 12) / 12);
        m = 12;
    } else if (m > 15) {
        octaves = static_cast<std::int32_t>(m / 12);
        m %= 12;
    }
    direction =
        semitones == 0 ? Direction::None : (semitones > 0 ? Direction::Up : Direction::Down);
    number = kSimpleIntervals[m].number;
    quality = kSimpleIntervals[m].quality;
}

void Interval::Set(std::int32_t semitones, Direction towards) {
    SetFromSemitones(semitones);
    direction = semitones != 0 ? towards : Direction::None;
}

void Interval::FromPair(const PitchPair& pair) {
    // The spelled cases below set only number, quality and direction, so octaves left from an
    // earlier value must be cleared here.
    octaves = 0;
    if (!pair.first.IsValid() || !pair.second.IsValid()) {
        FromPair(PitchPair(60, 60));
        return;
    }
    const std::int32_t distance = pair.GetDistance();
    const std::int32_t letters = DiatonicNumber(pair.first.name, pair.second.name);
    // The table would read 3 semitones as a minor third. Both bits together give the second its
    // size: 1 + 1 + 1 = 3.
    if (distance == 3 && letters == 1) {
        number = 1;
        quality = kMajor | kAugmented;
    } else if (distance == 6 && letters == 4) {
        number = 3;
        quality = kAugmented;
    } else if (distance == 6 && letters == 5) {
        // The table has only the augmented fourth for 6 semitones, so a diminished fifth (7 - 1 =
        // 6) can come only from this case.
        number = 4;
        quality = kDiminished;
    } else {
        SetFromSemitones(pair.GetSpan());
        return;
    }
    direction = pair.GetDirection();
}

void Interval::FromPitches(const Pitch& from, const Pitch& to) {
    FromPair(PitchPair(from, to));
}

std::int32_t Interval::GetSignedSemitones() const {
    std::int32_t semitones = IsNumber(number) ? kBaseSemitones[number] : 0;
    if (quality & kMajor)
        ++semitones;
    if (quality & kAugmented)
        ++semitones;
    else if (quality & kDiminished)
        --semitones;
    // Octaves take the sign of the direction: number 3, perfect, one octave, down gives -5 - 12 =
    // -17. An interval without direction counts as upward.
    if (direction == Direction::Down)
        return -semitones - octaves * 12;
    return semitones + octaves * 12;
}

std::int32_t Interval::GetSimpleSemitones() const {
    if (number <= 0 || !IsNumber(number))
        return 0;
    std::int32_t offset;
    if (quality & kDiminished)
        offset = (quality & kMajor) ? 0 : -1;
    else
        offset = ((quality & kMajor) ? 1 : 0) + ((quality & kAugmented) ? 1 : 0);
    return kBaseSemitones[number] + offset;
}

std::int32_t Interval::GetSignedNumber() const {
    switch (direction) {
    case Direction::Up:
        return number;
    case Direction::Down:
        return -number;
    default:
        return 0;
    }
}

bool Interval::IsOppositeTo(const Interval& other) const {
    return (direction == Direction::Up && other.direction == Direction::Down) ||
           (direction == Direction::Down && other.direction == Direction::Up);
}

} // namespace MU
