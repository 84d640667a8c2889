#pragma once
// Scale: a scale kind with the semitone offsets of its degrees above the tonic.
#include "app/music/model/scaletype.h"

#include <cstdint>
#include <vector>

class SString;

namespace MU {

// The degrees of a scale kind as ascending semitone offsets, the first 0.
class Scale {
public:
    // Type 0, no steps.
    Scale() = default;
    // The steps of the kind; a code that names no kind builds the major scale (type 16).
    explicit Scale(ScaleType type) { Build(type); }
    Scale(const Scale& other) = default;
    Scale& operator=(const Scale& other) = default;
    virtual ~Scale() = default;

    // Appends 0 and the intervals of the kind, and stores the kind's code.
    void Build(ScaleType type);
    // Appends the last step + interval, or the interval into an empty list.
    void AppendStep(std::int32_t interval);
    // Moves step index by delta: a negative result gains 12, 13 or more is taken modulo 12
    // (12 stays 12). An index outside the degrees does nothing.
    void AlterStep(std::int32_t index, std::int32_t delta);
    // The number of degrees.
    std::int32_t GetDegreeCount() const { return static_cast<std::int32_t>(steps.size()); }
    // "Major" for type 16, "Minor" for every other type.
    virtual SString ToText() const;

    std::int32_t type = 0;
    std::vector<std::int32_t> steps;
};

} // namespace MU
