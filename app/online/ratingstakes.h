#pragma once
// The stakes of a challenge: two rating amounts whose sums are the outcomes of a win, a draw
// and a loss, with the owner's user id.
#include "framework/base/sstring.h"

#include <cstdint>

struct MemberRank;
class DataBuffer;

struct RatingStakes {
    // The lowest rank code that may stake the first amount.
    static constexpr std::int32_t kFirstAmountRank = 4;

    // a and b as 16-bit values, the owner id and two further words (32 bits each), an empty
    // block.
    void Write(DataBuffer& buffer) const;
    // Reads the same order (a and b sign-extended) and skips the block; always succeeds.
    bool Read(DataBuffer& buffer);
    void Clear() { *this = RatingStakes(); }
    void CopyFrom(const RatingStakes& other) { *this = other; }
    void Assign(const RatingStakes& other) {
        Clear();
        CopyFrom(other);
    }
    // For anybody but the owner the first amount counts the other way.
    void AdjustForViewer(std::int32_t viewerId) {
        if (viewerId != ownerId)
            a = -a;
    }
    // "5 ±8"; just "8" when a is 0.
    SString GetText() const;
    // The outcomes of a win (a + b), a draw (a) and a loss (a − b), with a negated when
    // flipped: "+" in front of a positive value, one space in front of 0.
    void GetOutcomeTexts(SString& win, SString& draw, SString& loss, bool flip) const;
    // Clears the first amount below rank code kFirstAmountRank.
    void LimitForRank(const MemberRank& rank);

    bool operator==(const RatingStakes&) const = default;

    std::int32_t a = 0;
    std::int32_t b = 0;
    std::int32_t ownerId = 0;
    std::int32_t wordA = 0;
    std::int32_t wordB = 0;
};
