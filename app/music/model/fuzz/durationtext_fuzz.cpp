// Feeds arbitrary text to the reader of durations ("n/d"), then works with the value as the
// model does: its text, reduction, whole part, rounding, arithmetic, milliseconds, and a meter
// of the two terms with its beat classes, bar splitting and beat indices.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/music/model/beatindex.h"
#include "app/music/model/duration.h"
#include "app/music/model/meter.h"
#include "app/music/model/timing.h"
#include "framework/base/sstring.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    MU::Duration length;
    length.FromText(SString(text.c_str()));
    if (length.denominator == 0)
        __builtin_trap(); // the reader never leaves a zero denominator
    (void)length.ToText();
    MU::Duration reduced = length;
    reduced.Reduce();
    std::int32_t whole = 0;
    MU::Duration rest;
    (void)length.SplitWhole(whole, rest);
    MU::Duration rounded = length;
    rounded.RoundUp();
    (void)(length * reduced - rounded + 3).ToText();
    (void)(length / reduced).Quotient();
    (void)length.ToMilliseconds(MU::Timing());

    const MU::Meter meter(length.numerator, length.denominator);
    for (std::int32_t i = -2; i < 14; ++i) {
        (void)meter.IsStrongBeat(i);
        (void)meter.IsWeakBeat(i);
        (void)meter.IsSecondaryBeat(i);
        (void)meter.GetBeatWeight(i);
        (void)meter.ToWholeBars(i);
    }
    MU::Duration first, second;
    meter.SplitBar(first, second);
    MU::BeatIndex index(1, MU::Duration(1, 3));
    index.Advance(length, meter);
    (void)MU::BeatIndex::CrossesBarLine(MU::BeatIndex(), index, meter);
    (void)index.DurationSince(MU::BeatIndex(), meter);
    (void)MU::Timing(125, meter).ToMilliseconds(length);
    return 0;
}
