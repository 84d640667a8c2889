#pragma once
// Interval: number, quality, direction and octaves of the step between two pitches.
#include <cstdint>

namespace MU {

class Pitch;
class PitchPair;

// Up, down or neither; also the placing of a name relative to a pitch.
enum class Direction : std::int32_t { None = 0, Up = 1, Down = 2 };

// Up for Down, Down for Up, None otherwise.
Direction OppositeDirection(Direction direction);

// An interval: number counted from 0 (unison) to 8 (ninth), a quality bit set, a direction and
// whole octaves on top. The cleared interval is a perfect unison without direction.
class Interval {
public:
    // Quality bits; 6 (augmented and major) marks the augmented second and ninth.
    static constexpr std::int32_t kPerfect = 0;
    static constexpr std::int32_t kMinor = 1;
    static constexpr std::int32_t kMajor = 2;
    static constexpr std::int32_t kAugmented = 4;
    static constexpr std::int32_t kDiminished = 8;

    // The cleared interval.
    Interval() = default;

    // The interval of a signed semitone count: whole octaves beyond the simple interval (an
    // exact multiple of 12 keeps one octave in the number), the direction from the sign.
    void SetFromSemitones(std::int32_t semitones);
    // SetFromSemitones, then the given direction unless the count is 0.
    void Set(std::int32_t semitones, Direction towards);
    // The interval from the pair's first pitch to its second, spelled: the augmented fourth
    // and diminished fifth by their letters; an invalid pitch gives the cleared interval.
    void FromPair(const PitchPair& pair);
    // FromPair of the pair (from, to).
    void FromPitches(const Pitch& from, const Pitch& to);

    // The signed semitone count, octaves included.
    std::int32_t GetSignedSemitones() const;
    // The semitones of the simple interval, without direction and octaves.
    std::int32_t GetSimpleSemitones() const;
    // The number, negative when going down, 0 without direction.
    std::int32_t GetSignedNumber() const;
    // One interval goes up and the other down.
    bool IsOppositeTo(const Interval& other) const;

    std::int32_t number = 0;
    std::int32_t quality = kPerfect;
    Direction direction = Direction::None;
    std::int32_t octaves = 0;
};

} // namespace MU
