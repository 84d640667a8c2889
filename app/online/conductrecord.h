#pragma once
// A player's conduct counters as the player records carry them, with the texts the
// information dialogs show.
#include "framework/base/sstring.h"

#include <cstdint>

class DataBuffer;

class ConductRecord {
public:
    static constexpr int kCount = 11;
    // Catalog texts of the behaviour and fairness grades.
    static constexpr std::int32_t kBehaviourGrades[] = {2586, 2587, 2588};
    static constexpr std::int32_t kFairnessGrades[] = {2406, 2407};

    // Eleven 16-bit counters in the order c1, c0, c2, c3, c5, c4, c6, c7, c8, c9, c10, then an
    // empty block.
    void Write(DataBuffer& buffer) const;
    // Reads the same order (signed) and skips the block; false when the payload ends early.
    bool Read(DataBuffer& buffer);

    // With counts "good=c1, bad=c0", else the behaviour grade.
    SString GetBehaviourText(bool counts) const;
    // With counts "fair=c2, unfair=c3", else the fairness grade.
    SString GetFairnessText(bool counts) const;
    // c8 + c9 + c10 as decimal text.
    SString GetApplause() const;

    bool operator==(const ConductRecord&) const = default;

    // c0 bad behaviour (zero or negative), c1 good behaviour, c2 fair, c3 unfair (zero or
    // negative), c7 a fairness modifier, c8..c10 the applause; c4..c6 are carried only.
    std::int16_t counters[kCount] = {};
};
