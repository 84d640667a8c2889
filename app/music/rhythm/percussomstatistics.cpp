// The statistics and editing operations of PercussomVector.
#include "app/music/rhythm/percussomvector.h"

#include <algorithm>

namespace MU {

namespace {

// The length of a rhythm's event at an index (the index is valid).
const Duration& EventLength(const std::vector<Percussom>& events, std::int32_t i) {
    return events[static_cast<std::size_t>(i)].playedLength;
}

} // namespace

Duration PercussomVector::GetTotalLength() const {
    Duration total(0, 1);
    // Reducing at each addition keeps the numerator and denominator small however many events are
    // summed.
    for (const Percussom& event : elements)
        total = (total + event.playedLength).Reduce();
    return total;
}

std::int32_t PercussomVector::CountSounding() const {
    return static_cast<std::int32_t>(std::count_if(elements.begin(), elements.end(),
                                                   [](const Percussom& e) { return !e.IsRest(); }));
}

// Rests count neither in the sum nor in the divisor: 1/4, r1/4, 1/8 gives 3/8 over 2, or 3/16. The
// count of zero is answered before the division.
Duration PercussomVector::GetMeanSoundingLength() const {
    Duration sum(0, 1);
    std::int32_t count = 0;
    for (const Percussom& event : elements) {
        if (!event.IsRest()) {
            sum = sum + event.playedLength;
            ++count;
        }
    }
    if (count == 0)
        return Duration(0, 1);
    return (sum / count).Reduce();
}

// Walks back from the end to the last sounding event. A rhythm of rests alone gives its whole
// length, an empty one 0/1.
Duration PercussomVector::GetTrailingRestLength() const {
    Duration sum(0, 1);
    for (auto it = elements.rbegin(); it != elements.rend() && it->IsRest(); ++it)
        sum = sum + it->playedLength;
    return sum;
}

float PercussomVector::GetOnsetsPerBar(const Meter& barMeter) const {
    if (barMeter.unit == 0)
        return 0.0f;
    const float bar = static_cast<float>(barMeter.beats) / static_cast<float>(barMeter.unit);
    // x is the number of bars the rhythm lasts: in 4/4 a total of 2/1 is two bars, so 6 sounding
    // events give 3 per bar.
    const float x = static_cast<float>(GetTotalLength().Quotient()) / bar;
    // Catches an empty rhythm, and the NaN of 0/0 when the meter has no beats as well. A positive
    // total over a bar of no beats makes x infinite, and the division below then gives 0.
    if (x == 0.0f || x != x)
        return 0.0f;
    return static_cast<float>(CountSounding()) / x;
}

// Averages longer over shorter for neighbouring events, rests included, so the answer is 1 for an
// even rhythm and grows with contrast. 1/4, 1/8, 1/8 has ratios 2 and 1, mean 1.5. A pair whose
// shorter length is not positive counts as 1, which avoids the division by zero.
float PercussomVector::GetMeanLengthRatio() const {
    if (GetCount() < 2)
        return 1.0f;
    float sum = 0.0f;
    for (std::int32_t i = 0; i + 1 < GetCount(); ++i) {
        const double a = EventLength(elements, i).Quotient();
        const double b = EventLength(elements, i + 1).Quotient();
        const double shorter = a > b ? b : a;
        sum += shorter > 0 ? static_cast<float>((a > b ? a : b) / shorter) : 1.0f;
    }
    return sum / static_cast<float>(GetCount() - 1);
}

std::int32_t PercussomVector::CountDistinctLengths() const {
    std::vector<Duration> seen;
    for (const Percussom& event : elements) {
        if (std::find(seen.begin(), seen.end(), event.playedLength) == seen.end())
            seen.push_back(event.playedLength);
    }
    return static_cast<std::int32_t>(seen.size());
}

// Finds an event by its exact start; a position inside an event or past the last start gives 0/1.
// The walk can stop once p has passed the position, as the events lie in time order.
Duration PercussomVector::LengthOfEventAt(const BeatIndex& position, const Meter& walkMeter) const {
    BeatIndex p = walkMeter.GetStart();
    for (const Percussom& event : elements) {
        if (p == position)
            return event.playedLength;
        if (p > position)
            break;
        p.Advance(event.playedLength, walkMeter);
    }
    return Duration(0, 1);
}

// The caller must pass the position at which the event at index starts; it is not checked here.
// The walk adds lengths until it reaches or passes the next beat.
bool PercussomVector::EndsOnNextBeat(std::int32_t index, const BeatIndex& position,
                                     const Meter& walkMeter) const {
    if (index <= 0)
        return false;
    const BeatIndex next(position.beat + 1, Duration(0, 1));
    BeatIndex p = position;
    std::int32_t j = index;
    while (j < GetCount() && p < next) {
        p.Advance(EventLength(elements, j), walkMeter);
        ++j;
    }
    // Landing exactly on the beat is not enough: an event must also start there. With beats of
    // 1/4, two events of 1/8 followed by another event answer true, while a single 3/8 steps over
    // the beat and answers false.
    return p == next && j < GetCount();
}

// Onsets are added to whatever the grid already holds, so callers here pass a new one. A rest adds
// no onset but still moves the position on for the events after it.
void PercussomVector::BuildOnsetGrid(BeatGrid& grid, const Meter& walkMeter) const {
    BeatIndex p = walkMeter.GetStart();
    for (const Percussom& event : elements) {
        if (!event.IsRest())
            grid.Add(p);
        p.Advance(event.playedLength, walkMeter);
    }
}

std::int32_t PercussomVector::CountSyncopations(const Meter& walkMeter) const {
    BeatGrid grid(walkMeter);
    BuildOnsetGrid(grid, walkMeter);
    return grid.CountOffbeatPairs();
}

// The rate is the number of matching pairs per whole figureUnit in the rhythm. In 4/4 with a unit
// of 1/4, the rhythm 3/16, 1/16, 1/4, 1/4, 1/4 holds four units and one long-first pair, so the
// rate is 0.25.
float PercussomVector::GetDottedFigureRate(const Meter& walkMeter, const Duration& figureUnit,
                                           bool longFirst) const {
    if (figureUnit.Quotient() <= 0)
        return 0.0f;
    const double units = GetTotalLength().Quotient() / figureUnit.Quotient();
    // Written as a negation so that NaN is refused too. The lower bound keeps the divisor at 1 or
    // more and the upper one keeps the conversion to int32 in range.
    if (!(units >= 1.0) || units > 1e9)
        return 0.0f;
    const auto whole = static_cast<std::int32_t>(units);
    float pairs = 0.0f;
    BeatIndex p = walkMeter.GetStart();
    for (std::int32_t i = 0; i + 1 < GetCount(); ++i) {
        const Percussom& first = elements[static_cast<std::size_t>(i)];
        const Percussom& second = elements[static_cast<std::size_t>(i + 1)];
        const bool onBeat = p.offset.numerator == 0;
        if (onBeat && !first.IsRest() && !second.IsRest() &&
            first.playedLength + second.playedLength == figureUnit) {
            // Two equal halves fill the unit but match neither direction.
            const bool matches = longFirst ? first.playedLength > second.playedLength
                                           : first.playedLength < second.playedLength;
            if (matches)
                pairs += 1.0f;
        }
        // Moves on by one event, not by the pair, so the second event is also tried as the start
        // of a figure.
        p.Advance(first.playedLength, walkMeter);
    }
    return pairs / static_cast<float>(whole);
}

// Groups do not overlap: after a match the search jumps past all three events, otherwise it moves
// on by one. For a unit of 1/4, seven events of 1/12 give two groups. Lengths alone are compared,
// so rests may belong to a group.
std::int32_t PercussomVector::CountTriplets(const Duration& tripletUnit) const {
    const Duration third = tripletUnit * Duration(1, 3);
    std::int32_t groups = 0;
    std::int32_t i = 0;
    while (i + 2 < GetCount()) {
        if (EventLength(elements, i) == third && EventLength(elements, i + 1) == third &&
            EventLength(elements, i + 2) == third) {
            ++groups;
            i += 3;
        } else {
            ++i;
        }
    }
    return groups;
}

std::int32_t PercussomVector::CountStrongOnsets(const Meter& walkMeter, std::int32_t kind) const {
    BeatGrid grid(walkMeter);
    BuildOnsetGrid(grid, walkMeter);
    const Duration beat = walkMeter.GetBeatLength();
    std::int32_t count = 0;
    for (std::int32_t i = 0; i < grid.GetCount() && i < GetCount(); ++i) {
        const BeatIndex& onset = grid[i];
        if (walkMeter.IsBeatOfKind(onset.beat, kind) && onset.offset.numerator == 0 &&
            EventLength(elements, i) >= beat)
            ++count;
    }
    return count;
}

// Starts from the meter's number of beats of the kind and takes off one per onset exactly on such
// a beat. The result is negative when there are more of those onsets than CountBeatsOfKind
// reports.
std::int32_t PercussomVector::CountMissedBeats(const Meter& walkMeter, std::int32_t kind) const {
    BeatGrid grid(walkMeter);
    BuildOnsetGrid(grid, walkMeter);
    std::int32_t onBeat = 0;
    for (const BeatIndex& onset : grid) {
        if (onset.offset.numerator == 0 && walkMeter.IsBeatOfKind(onset.beat, kind))
            ++onBeat;
    }
    return walkMeter.CountBeatsOfKind(kind) - onBeat;
}

void PercussomVector::TruncateAfter(std::int32_t i) {
    if (i >= GetCount() - 1)
        return;
    // An i below 0 erases from the beginning and so empties the rhythm.
    elements.erase(elements.begin() + std::max(i + 1, 0), elements.end());
}

std::int32_t PercussomVector::SplitAt(const BeatIndex& position, const Meter& walkMeter) {
    BeatIndex p = walkMeter.GetStart();
    for (std::int32_t i = 0; i < GetCount(); ++i) {
        BeatIndex q = p;
        q.Advance(EventLength(elements, i), walkMeter);
        // An event covers its start but not its end, so a position on the border of two events
        // belongs to the later one, which is returned uncut.
        if (!(position < p) && position < q) {
            if (p == position)
                return i;
            // Both lengths are measured from the position, so together they fill the old event:
            // 1/2 cut 1/4 after its start becomes 1/4 and 1/4.
            const Duration first = position.DurationSince(p, walkMeter);
            const Duration second = q.DurationSince(position, walkMeter);
            Percussom& event = elements[static_cast<std::size_t>(i)];
            event.SetLength(first);
            // The new event is built from the reference before the insertion, which may move the
            // storage; the reference must not be used after this line.
            InsertAt(i + 1, Percussom(event.accent, second, 1));
            return i;
        }
        p = q;
    }
    // Here p is the end of the rhythm. An empty rhythm answers 0 for the meter's start.
    return p == position ? GetCount() : -1;
}

// The lengths are not compared with the event's own, so the caller must make them add up if later
// events are to keep their places. Fewer than two lengths change nothing.
void PercussomVector::DivideEvent(std::int32_t i, const std::vector<Duration>& lengths) {
    if (i < 0 || i >= GetCount() || lengths.size() < 2)
        return;
    // Kept by value because the insertions below may move the elements.
    const std::int32_t accent = elements[static_cast<std::size_t>(i)].accent;
    elements[static_cast<std::size_t>(i)].SetLength(lengths[0]);
    for (std::size_t k = 1; k < lengths.size(); ++k)
        InsertAt(i + static_cast<std::int32_t>(k), Percussom(accent, lengths[k], 1));
}

void PercussomVector::HalveEvent(std::int32_t i) {
    if (i < 0 || i >= GetCount())
        return;
    Percussom& event = elements[static_cast<std::size_t>(i)];
    const Duration half = event.playedLength / 2;
    event.SetLength(half);
    InsertAt(i + 1, Percussom(event.accent, half, 1));
}

// The total length stays the same while the number of events doubles: 1/4, 1/8 becomes 1/8, 1/8,
// 1/16, 1/16. The result goes to a second vector, since inserting into the one being walked would
// invalidate the loop.
void PercussomVector::DoubleTime() {
    std::vector<Percussom> doubled;
    doubled.reserve(elements.size() * 2);
    for (Percussom event : elements) {
        const Duration half = event.playedLength / 2;
        event.SetLength(half);
        doubled.push_back(event);
        doubled.emplace_back(event.accent, half, 1);
    }
    elements.swap(doubled);
}

// The first event of a pair keeps its accent and takes on the second's length; an odd last event
// stays as it is. 1/4, 1/8, 1/8 becomes 3/8, 1/8.
void PercussomVector::MergePairs() {
    std::vector<Percussom> merged;
    for (std::size_t i = 0; i < elements.size(); i += 2) {
        Percussom event = elements[i];
        if (i + 1 < elements.size())
            event.SetLength((event.playedLength + elements[i + 1].playedLength).Reduce());
        merged.push_back(event);
    }
    elements.swap(merged);
}

} // namespace MU
