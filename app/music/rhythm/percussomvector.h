#pragma once
// PercussomVector: a rhythm, percussion events played one after another, with the comping
// pattern it can fill itself with, its statistics, its editing operations and its fills.
#include "app/music/model/beatgrid.h"
#include "app/music/model/beatindex.h"
#include "app/music/model/duration.h"
#include "app/music/model/meter.h"
#include "app/music/model/vectortemplate.h"
#include "app/music/rhythm/percussom.h"

#include <cstdint>
#include <vector>

namespace MU {

// The events in time order, the first at the meter's start. Only comping patterns use the
// meter, pattern type, bar count and unit; every other rhythm is used for its events alone.
class PercussomVector : public VectorTemplate<Percussom> {
public:
    PercussomVector() = default;
    // No events; unit 0/4.
    PercussomVector(const Meter& meter, std::int32_t barCount, std::int32_t patternType);
    // The events of a token list ("3/8, '3/8, 1/4") appended max(1, repeat) times; reading
    // stops at the first refused token (see AppendText).
    PercussomVector(const SString& text, std::int32_t repeat);

    SString GetTitle() const override { return SString("PercVec: "); }
    SString GetSeparator() const override { return SString(" | "); }

    // Appends the events of a token list separated by ",", max(1, repeat) times. A token
    // that the event refuses (no length or a zero length, as the empty token after a comma
    // at the end) ends the reading: the events read so far stay, and the answer is false.
    bool AppendText(const SString& text, std::int32_t repeat);
    // Appends copies of the other's events in order.
    void AppendEvents(const PercussomVector& other);
    // Inserts a copy of the event before the index (at the end for the count).
    void InsertAt(std::int32_t index, const Percussom& event);
    // Removes the event at the index; nothing for a bad index.
    void RemoveAt(std::int32_t index);

    // Replaces the events by the comping pattern of patternType over barCount bars.
    void FillPattern();
    // Appends a regular pulse of the event's length over bars of the meter, every beats-th
    // event accented 6, all with articulation 1.
    void AppendPulse(std::int32_t bars, const Meter& meter, const Percussom& event);

    // The index of the last event that is not a rest; -1 when none.
    std::int32_t LastSoundingIndex() const;
    // The first strictly longest event before LastSoundingIndex; an event of 0/1 when none.
    Percussom LongestBeforeLastSounding() const;
    // How the rhythm ends, 0 to 4 (1 when nothing sounds, 4 a long held end).
    std::int32_t GetEndingClass(const Meter& meter) const;

    // Statistics; none changes the rhythm.
    Duration GetTotalLength() const;
    std::int32_t CountSounding() const;
    Duration GetMeanSoundingLength() const;
    Duration GetTrailingRestLength() const;
    float GetOnsetsPerBar(const Meter& meter) const;
    float GetMeanLengthRatio() const;
    std::int32_t CountDistinctLengths() const;
    Duration LengthOfEventAt(const BeatIndex& position, const Meter& meter) const;
    bool EndsOnNextBeat(std::int32_t index, const BeatIndex& position, const Meter& meter) const;
    void BuildOnsetGrid(BeatGrid& grid, const Meter& meter) const;
    std::int32_t CountSyncopations(const Meter& meter) const;
    float GetDottedFigureRate(const Meter& meter, const Duration& unit, bool longFirst) const;
    std::int32_t CountTriplets(const Duration& unit) const;
    std::int32_t CountStrongOnsets(const Meter& meter, std::int32_t kind) const;
    std::int32_t CountMissedBeats(const Meter& meter, std::int32_t kind) const;

    // Editing operations; new events carry articulation 1.
    void TruncateAfter(std::int32_t i);
    // Splits the event that strictly contains the position there; the event's index, the
    // count when the rhythm ends exactly at the position, -1 beyond it.
    std::int32_t SplitAt(const BeatIndex& position, const Meter& meter);
    void DivideEvent(std::int32_t i, const std::vector<Duration>& lengths);
    void HalveEvent(std::int32_t i);
    void DoubleTime();
    void MergePairs();

    // Fills: a section [from, from + length) rewritten by a variation (0 to 9) or an ending
    // (10 to 12). Both answer the index where the section ends (negative when the section
    // lies outside the rhythm, and then nothing is rewritten).
    static Duration GetSubdivisionUnit(const Meter& meter);
    std::int32_t ApplyVariation(std::int32_t kind, const BeatIndex& from, const Meter& meter,
                                const Duration& length);
    std::int32_t ApplyEnding(std::int32_t kind, const BeatIndex& from, const Meter& meter,
                             const Duration& length);
    std::int32_t ApplyVariationAtBeat8(std::int32_t beat, std::int32_t beats, const Meter& meter);
    std::int32_t ApplyVariationAtBeat9(std::int32_t beat, std::int32_t beats, const Meter& meter);

    // The section rewrites themselves, on a section rhythm.
    void Variation(std::int32_t kind, const Meter& meter);
    void EndingVariation(std::int32_t kind);

    Meter meter;
    std::int32_t patternType = 0;
    std::int32_t barCount = 0;
    Duration unit{0, 4};

private:
    // The index of the event that starts at the position, splitting the event that holds it
    // (the count at the exact end, -1 beyond).
    std::int32_t SectionBoundary(const BeatIndex& position, const Meter& meter);
    template <typename Rewrite>
    std::int32_t RewriteSection(const BeatIndex& from, const Meter& meter, const Duration& length,
                                Rewrite rewrite);
};

} // namespace MU
