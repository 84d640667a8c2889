/*
 * Measures, plays and cuts a row of chunks, and builds the candidate chunks from the bit words of
 * the criteria. Cutting works in two stages: whole chunks are copied while they fit, then the one
 * that crosses the limit is handed to RhythmicChunk::CutTo as a fraction of itself.
 */
#include "app/music/rhythm/rhythmicchunkvector.h"

#include "app/music/model/arithmetic.h"
#include "app/music/rhythm/percussomvector.h"
#include "app/music/rhythm/rhythmcriteria.h"

namespace MU {

Duration RhythmicChunkVector::GetLengthTotal() const {
    Duration total(0, 1);
    for (const RhythmicChunk& chunk : elements)
        total = (total + chunk.length).Reduce();
    return total;
}

std::int32_t RhythmicChunkVector::AppendPercussoms(PercussomVector& target) const {
    for (const RhythmicChunk& chunk : elements)
        chunk.AppendPercussoms(target);
    return GetCount();
}

RhythmicChunkVector& RhythmicChunkVector::CutTo(RhythmicChunkVector& result,
                                                const Duration& factor) const {
    // Three chunks of 1/4 cut by 1/2 give a limit of 3/8: the first is kept whole, and the second
    // has 1/8 left, which is 4/8 of its own length.
    const Duration limit = (GetLengthTotal() * factor).Reduce();
    Duration sum(0, 1);
    for (const RhythmicChunk& chunk : elements) {
        const Duration next = (sum + chunk.length).Reduce();
        if (next <= limit) {
            result.Add(chunk);
            sum = next;
            continue;
        }
        if (sum < limit) {
            const Duration rest = (limit - sum).Reduce();
            Duration fraction(WrapMul(rest.numerator, chunk.length.denominator),
                              WrapMul(rest.denominator, chunk.length.numerator));
            if (fraction.denominator < 0)
                fraction = Duration(WrapNeg(fraction.numerator), WrapNeg(fraction.denominator));
            result.Add(chunk.CutTo(fraction));
        }
        // Later chunks lie wholly beyond the limit.
        break;
    }
    return result;
}

bool RhythmicChunkSet::SelectLevel(std::int32_t level) {
    if (level < 1 || level > static_cast<std::int32_t>(levels.size()))
        return false;
    currentLevel = static_cast<std::size_t>(level - 1);
    return true;
}

void RhythmicChunkSet::Fill(const RhythmCriteria& criteria) {
    const std::uint32_t words[2] = {criteria.shapesLevel1, criteria.shapesLevel2};
    for (std::size_t level = 0; level < 2; ++level) {
        for (std::size_t bit = 0; bit < kShapeOfBit.size(); ++bit) {
            // The word 0x11 has bits 0 and 4 set and gives shapes 1 and 7. Shape 2 has no bit and
            // is not offered here, and bits above 8 are ignored.
            if (words[level] & (1u << bit))
                levels[level].Add(RhythmicChunk(kShapeOfBit[bit], Duration(1, 1)));
        }
    }
}

} // namespace MU
