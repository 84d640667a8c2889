#pragma once
// FractionalGrid: an ordered row of positions in one meter, normally the onsets of a rhythm.
#include "app/music/model/beatindex.h"
#include "app/music/model/duration.h"
#include "app/music/model/meter.h"
#include "app/music/model/vectortemplate.h"

#include <cstdint>

namespace MU {

// Positions in ascending order (the grid neither sorts nor checks them) with the meter they
// count in. T is a beat index or an index that carries more data; it is built from a beat and
// an offset and reads them as beat and offset.
template <typename T> class FractionalGrid : public VectorTemplate<T> {
public:
    // No positions, a copy of the meter, step 0/4.
    explicit FractionalGrid(const Meter& meter) : meter(meter) {}

    // A copy of the grid's meter.
    Meter GetMeter() const { return meter; }

    // The first bar start at or after the beat after the last position; (0, 0/1) when empty.
    T EndIndex() const {
        if (this->IsEmpty())
            return T(0, Duration(0, 1));
        return T(meter.ToWholeBars(this->Back().beat + 1), Duration(0, 1));
    }
    // The time from position i to the next one (or to EndIndex for the last); 0/1 when empty.
    Duration CellLength(std::int32_t i) const {
        if (this->IsEmpty())
            return Duration(0, 1);
        if (i < this->GetCount() - 1)
            return (*this)[i + 1].DurationSince((*this)[i], meter);
        return EndIndex().DurationSince((*this)[i], meter);
    }
    // Position i opens a bar (index 0 and below always do).
    bool IsBarStart(std::int32_t i) const {
        if (i <= 0)
            return true;
        if (i >= this->GetCount())
            return false;
        return BeatIndex::CrossesBarLine((*this)[i - 1], (*this)[i], meter);
    }
    // Position i opens a beat: its offset is not above the one before it.
    bool IsBeatStart(std::int32_t i) const {
        if (i <= 0)
            return true;
        if (i >= this->GetCount())
            return false;
        return !((*this)[i].offset > (*this)[i - 1].offset);
    }
    // The next position after i that opens a bar, or the count.
    std::int32_t NextBarStart(std::int32_t i) const {
        std::int32_t j = i + 1;
        while (j < this->GetCount() && !IsBarStart(j))
            ++j;
        return j;
    }
    // The next position after i that opens a beat, or the count.
    std::int32_t NextBeatStart(std::int32_t i) const {
        std::int32_t j = i + 1;
        while (j < this->GetCount() && !IsBeatStart(j))
            ++j;
        return j;
    }
    // The next position after i that opens a strong beat of the meter, or the count; i + 1 for
    // i below 0.
    std::int32_t NextStrongBeatStart(std::int32_t i) const {
        if (i < 0)
            return i + 1;
        std::int32_t j = i + 1;
        while (j < this->GetCount() && !(IsBeatStart(j) && meter.IsStrongBeat((*this)[j].beat)))
            ++j;
        return j;
    }
    // Equal counts and equal beats at equal indices (offsets not compared).
    bool SameBeats(const FractionalGrid& other) const {
        if (this->GetCount() != other.GetCount())
            return false;
        for (std::int32_t i = 0; i < this->GetCount(); ++i) {
            if ((*this)[i].beat != other[i].beat)
                return false;
        }
        return true;
    }
    // The neighbouring positions both off the beat, the later in a later beat.
    std::int32_t CountOffbeatPairs() const {
        std::int32_t pairs = 0;
        for (std::int32_t j = 1; j < this->GetCount(); ++j) {
            const T& before = (*this)[j - 1];
            const T& at = (*this)[j];
            if (before.offset.numerator != 0 && at.offset.numerator != 0 && at.beat > before.beat)
                ++pairs;
        }
        return pairs;
    }

    Meter meter;
    // Copied with the grid; nothing changes it.
    Duration step{0, 4};
};

} // namespace MU
