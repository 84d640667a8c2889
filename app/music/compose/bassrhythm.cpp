/*
 * Lays out two bars, A and B, as chunks of a given shape and length, then plays the pair twice;
 * the events are read off those chunks.
 */
#include "app/music/compose/bassrhythm.h"

#include "app/music/rhythm/rhythmicchunk.h"

namespace MU {

namespace {

// Appends count chunks of a shape over a length.
void AppendChunks(RhythmicChunkVector& bar, std::int32_t count, std::int32_t shape,
                  const Duration& length) {
    for (std::int32_t i = 0; i < count; ++i)
        bar.Add(RhythmicChunk(shape, length));
}

} // namespace

RhythmicChunkVector BuildBassRhythm(const Meter& meter, std::int32_t patternType) {
    const std::int32_t b = meter.beats;
    const Duration beat = meter.GetBeatLength();
    const std::int32_t n = b - 2;
    const Duration two(2, meter.unit);
    // Types other than 0 survive only with four beats, so in the cases below n is 2 and a two-unit
    // chunk plus n beats fills the bar.
    const std::int32_t type = b == 4 ? patternType : 0;
    RhythmicChunkVector a;
    RhythmicChunkVector bBar;
    switch (type) {
    case 1:
        AppendChunks(a, n, 1, beat);
        AppendChunks(a, 1, 1, two);
        break;
    case 2:
        AppendChunks(a, 1, 1, two);
        AppendChunks(a, n, 1, beat);
        break;
    case 3:
        AppendChunks(a, 1, 7, two);
        AppendChunks(a, n, 1, beat);
        break;
    case 4:
        AppendChunks(a, n, 1, beat);
        AppendChunks(a, 1, 7, two);
        break;
    case 7:
        AppendChunks(a, 1, 9, two);
        AppendChunks(a, n, 3, beat);
        AppendChunks(bBar, 1, 9, two);
        AppendChunks(bBar, 1, 1, Duration(n, meter.unit));
        break;
    // Type 0 and unlisted types, such as 5 and 6, give one chunk per beat.
    default:
        AppendChunks(a, b, 1, beat);
        break;
    }
    // Only type 7 fills its own B bar; the others repeat A, giving four equal bars.
    if (type != 7)
        bBar = a;
    RhythmicChunkVector bars;
    for (std::int32_t i = 0; i < 2; ++i) {
        a.CopyRange(bars, 0, a.GetCount());
        bBar.CopyRange(bars, 0, bBar.GetCount());
    }
    return bars;
}

PercussomVector BassRhythmEvents(const Meter& meter, std::int32_t patternType) {
    PercussomVector events;
    BuildBassRhythm(meter, patternType).AppendPercussoms(events);
    return events;
}

} // namespace MU
