/*
 * Turns a shape number into onsets held as fractions of a chunk, and scales those fractions by the
 * chunk's length when events are appended. SetShape and SetShares only append, so a second call
 * adds to the items already present and raises the share total. CutTo works on the shares and
 * rescales them, so a cut chunk fills its new length as a full one does.
 */
#include "app/music/rhythm/rhythmicchunk.h"

#include "app/music/model/arithmetic.h"
#include "app/music/rhythm/percussomvector.h"

namespace MU {

RhythmicChunk::RhythmicChunk(std::int32_t shape, const Duration& length) : length(length) {
    SetShape(shape);
}

void RhythmicChunk::SetShape(std::int32_t shape) {
    switch (shape) {
    case 1:
        items.push_back({Duration(1, 1), 6});
        break;
    case 2:
        items.push_back({Duration(1, 1), 1});
        break;
    case 3:
        SetShares({1, 1}, 2);
        break;
    case 5:
        SetShares({1, 1, 1}, 3);
        break;
    case 6:
        SetShares({1, 1, 1, 1}, 4);
        break;
    case 7:
        SetShares({3, 1}, 4);
        break;
    case 8:
        SetShares({1, 3}, 4);
        break;
    case 9:
        SetShares({2, 1, 1}, 4);
        break;
    case 10:
        SetShares({1, 1, 2}, 4);
        break;
    case 11:
        SetShares({1, 2, 1}, 4);
        break;
    default:
        break;
    }
}

void RhythmicChunk::SetShares(const std::vector<std::int32_t>& numerators,
                              std::int32_t denominator) {
    for (std::int32_t numerator : numerators)
        items.push_back({Duration(numerator, denominator), 6});
    if (items.size() > 1)
        items.front().accent = 7;
    // Four equal shares, as in shape 6, end up with the accents 7, 6, 5, 6.
    if (items.size() == 4)
        items[2].accent = 5;
}

Duration RhythmicChunk::GetShareTotal() const {
    Duration total(0, 1);
    for (const RhythmicChunkItem& item : items)
        total = (total + item.share).Reduce();
    return total;
}

void RhythmicChunk::AppendPercussoms(PercussomVector& target) const {
    for (const RhythmicChunkItem& item : items) {
        // A share of 3/4 in a chunk of length 1/4 becomes an event of 3/16.
        Duration eventLength(WrapMul(item.share.numerator, length.numerator),
                             WrapMul(item.share.denominator, length.denominator));
        target.Add(Percussom(item.accent, eventLength.Reduce(), 1));
    }
}

RhythmicChunk RhythmicChunk::CutTo(const Duration& fraction) const {
    RhythmicChunk result(0, Duration(1, 1));
    // Measured against the real share total, not against 1, so chunks whose shares sum to
    // something else are cut in proportion.
    const Duration limit = (GetShareTotal() * fraction).Reduce();
    Duration sum(0, 1);
    for (const RhythmicChunkItem& item : items) {
        const Duration next = (sum + item.share).Reduce();
        if (next <= limit) {
            result.items.push_back(item);
            sum = next;
            continue;
        }
        // The item that crosses the limit is shortened and takes accent 6, whatever it had before.
        // Shape 7 (3/4, 1/4) cut to 1/2 leaves one item of 1/2, which the loop below stretches to
        // a full share.
        if (sum < limit)
            result.items.push_back({(limit - sum).Reduce(), 6});
        break;
    }
    // Without items the total is 0/1, but then the loop has nothing to divide by it.
    const Duration total = result.GetShareTotal();
    for (RhythmicChunkItem& item : result.items) {
        Duration normal(WrapMul(item.share.numerator, total.denominator),
                        WrapMul(item.share.denominator, total.numerator));
        if (normal.denominator < 0)
            normal = Duration(WrapNeg(normal.numerator), WrapNeg(normal.denominator));
        item.share = normal;
    }
    // An empty result keeps the length 1/1 it was built with.
    if (!result.items.empty())
        result.length = (length * fraction).Reduce();
    return result;
}

} // namespace MU
