/*
 * Builds rhythms from text or as comping patterns and judges how they end. Text is cut at commas,
 * and tokens that Percussom::FromText accepts join the events. The pattern constructor just stores
 * meter, bar count and type, so FillPattern must be called before there are events; it replaces
 * the old ones through AppendText or AppendPulse. GetEndingClass reads the finished events,
 * combining the searches for the last and the longest event with the statistics of the class.
 */
#include "app/music/rhythm/percussomvector.h"

#include "framework/base/sstring.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace MU {

namespace {

// The texts of the comping patterns, even and odd bars; "\xB4" is accent 5.
struct CompingTexts {
    // Bars are counted from 0, so the even text is the one that opens the pattern.
    const char* even;
    const char* odd;
};

// Indexed by patternType 0 to 7. Rows 3 and 4 are null because FillPattern joins those bars from
// the halves below and does not look here. The lengths in every other text add up to 4/4. Literals
// are broken after \xB4 because a hex escape also takes the hex digits that follow it, such as the
// 1 of 1/4.
constexpr CompingTexts kCompingTexts[] = {
    {"1/4, !1/4, 1/4, !1/4", "1/4, !1/4, ^1/4, !1/4"},
    {"'1/4, 1/4, \xB4"
     "1/4, 1/4",
     "'1/4, 1/4, r1/8, 1/8, 1/16, 3/16"},
    {"r1/8, \xB4"
     "3/8, r1/8, 3/8",
     "\xB4"
     "1/2, 1/2"},
    {nullptr, nullptr},
    {nullptr, nullptr},
    {"\xB4"
     "1/4, 1/4, \xB4"
     "1/4, 1/8, 1/8",
     "r1/8, \xB4"
     "1/8, 1/4, \xB4"
     "1/4, 1/4"},
    {"3/8, '3/8, 1/8, 1/8", "r1/4, \xB4"
                            "1/8, 1/8, 1/4, r1/4"},
    {"3/8, '3/8, 1/4", "r1/4, 1/4, r1/8, 3/8"},
};

// The opening and the closing half of the bars of patterns 3 and 4.
constexpr const char* kHalfBarOpening3 = "'3/8, 1/8";
constexpr const char* kHalfBarOpening4 = "1/8, \xB4"
                                         "1/4, 1/8";
constexpr const char* kHalfBarMiddle = "\xB4"
                                       "1/4, 1/4";
// Closes the last bar with one event of 1/2 where the other bars have two of 1/4.
constexpr const char* kHalfBarLast = "\xB4"
                                     "1/2";

} // namespace

PercussomVector::PercussomVector(const Meter& meter, std::int32_t barCount,
                                 std::int32_t patternType)
    : meter(meter), patternType(patternType), barCount(barCount) {}

PercussomVector::PercussomVector(const SString& text, std::int32_t repeat) {
    AppendText(text, repeat);
}

bool PercussomVector::AppendText(const SString& text, std::int32_t repeat) {
    // A null string reads as an empty one. Empty text is accepted and adds nothing, unlike an
    // empty token between commas.
    const std::string_view all(text.GetStr() ? text.GetStr() : "");
    if (all.empty())
        return true;
    const std::int32_t times = std::max(1, repeat);
    for (std::int32_t r = 0; r < times; ++r) {
        std::size_t start = 0;
        // The test includes the end so that a closing comma still yields its empty token: for
        // "1/4," start becomes 4, the size of the text, and the token read there is refused.
        while (start <= all.size()) {
            std::size_t end = all.find(',', start);
            if (end == std::string_view::npos)
                end = all.size();
            Percussom event;
            if (!event.FromText(SString(std::string(all.substr(start, end - start)).c_str())))
                return false;
            Add(event);
            start = end + 1;
        }
    }
    return true;
}

void PercussomVector::AppendEvents(const PercussomVector& other) {
    elements.insert(elements.end(), other.elements.begin(), other.elements.end());
}

// An index outside the rhythm is moved to the nearer end rather than refused.
void PercussomVector::InsertAt(std::int32_t index, const Percussom& event) {
    const std::int32_t at = std::clamp(index, 0, GetCount());
    elements.insert(elements.begin() + at, event);
}

void PercussomVector::RemoveAt(std::int32_t index) {
    if (index >= 0 && index < GetCount())
        elements.erase(elements.begin() + index);
}

void PercussomVector::FillPattern() {
    unit = Duration(1, 4);
    Clear();
    // The pulse types are built for the stored meter; the text patterns further down have fixed
    // lengths and use the bar count alone.
    if (patternType >= 8 && patternType <= 10) {
        AppendPulse(barCount, meter, patternType == 10 ? Percussom(1, 6) : Percussom(1, 8));
        unit = Duration(1, 2);
        return;
    }
    for (std::int32_t b = 0; b < barCount; ++b) {
        if (patternType == 3 || patternType == 4) {
            AppendText(patternType == 3 ? kHalfBarOpening3 : kHalfBarOpening4, 1);
            AppendText(b == barCount - 1 ? kHalfBarLast : kHalfBarMiddle, 1);
            continue;
        }
        const bool known = patternType >= 0 && patternType <= 7;
        // A type outside 0 to 10 falls back to the texts of row 1.
        const CompingTexts& texts = kCompingTexts[known ? patternType : 1];
        AppendText(b % 2 == 0 ? texts.even : texts.odd, 1);
    }
}

void PercussomVector::AppendPulse(std::int32_t bars, const Meter& pulseMeter,
                                  const Percussom& event) {
    const Duration length = event.playedLength;
    if (length.Quotient() <= 0 || pulseMeter.unit == 0 || pulseMeter.beats <= 0)
        return;
    // Events per bar, cut down to a whole number below: 3/4 with events of 1/8 gives 6, and with
    // events of 1/2 gives 1 from 1.5.
    const double perBar =
        (static_cast<double>(pulseMeter.beats) / pulseMeter.unit) / length.Quotient();
    // The product is formed in double so that it cannot overflow before the limit is tested. Zero
    // or negative bars add nothing.
    const double total = static_cast<double>(bars) * static_cast<std::int32_t>(perBar);
    if (total <= 0 || total > 1 << 20)
        return;
    const auto count = static_cast<std::int32_t>(total);
    // The accent follows the event count, not the beat: in 4/4 with events of 1/8 it falls on
    // events 0, 4, 8 and so on, twice in a bar.
    for (std::int32_t i = 0; i < count; ++i)
        Add(Percussom(i % pulseMeter.beats == 0 ? Percussom::kPlainAccent : 0, length, 1));
}

std::int32_t PercussomVector::LastSoundingIndex() const {
    for (std::int32_t i = GetCount() - 1; i >= 0; --i) {
        if (!elements[static_cast<std::size_t>(i)].IsRest())
            return i;
    }
    return -1;
}

// Rests compete as well, since only lengths are compared. When no event before the last sounding
// one has a positive length, the 0/1 event is returned.
Percussom PercussomVector::LongestBeforeLastSounding() const {
    Duration best(0, 1);
    std::int32_t bestIndex = -1;
    const std::int32_t last = LastSoundingIndex();
    for (std::int32_t i = 0; i < last; ++i) {
        if (elements[static_cast<std::size_t>(i)].playedLength > best) {
            best = elements[static_cast<std::size_t>(i)].playedLength;
            bestIndex = i;
        }
    }
    if (bestIndex < 0)
        return Percussom(0, Duration(0, 1), RhythmicAtom::kOrdinary);
    return elements[static_cast<std::size_t>(bestIndex)];
}

// The tests run from the strongest ending down and the first match decides, so their order
// matters. In 4/4, a last event of 3/4 gives 4 and one of 1/2 gives 3. 1/4, 1/4, 3/8, 1/8 gives 0,
// as 1/8 is below 0.7 of the mean 1/4. 1/4, 1/4, 1/4, r1/4 gives 2, because the held 1/2 exceeds
// the mean; four plain events of 1/4 give 1.
std::int32_t PercussomVector::GetEndingClass(const Meter& endMeter) const {
    const std::int32_t last = LastSoundingIndex();
    const std::int32_t sounding = CountSounding();
    if (last < 0 || sounding == 0)
        return 1;
    const double bar = static_cast<double>(endMeter.beats) / endMeter.unit;
    const Duration beat = endMeter.GetBeatLength();
    const Duration lastLength = elements[static_cast<std::size_t>(last)].playedLength;
    const Duration trailing = GetTrailingRestLength();
    const Duration mean = GetMeanSoundingLength();
    // The last sounding event counts as held through the rests that follow it.
    const Duration held = lastLength + trailing;
    if (held >= 0.7 * bar)
        return 4;
    if (lastLength >= 0.5 * bar)
        return 3;
    if (sounding == 1)
        return lastLength > beat ? 3 : 2;
    if (lastLength <= 0.7 * mean.Quotient())
        return 0;
    if (lastLength > beat && trailing >= beat)
        return 3;
    const Duration longest = LongestBeforeLastSounding().playedLength;
    if (lastLength >= longest && lastLength >= beat && held > mean)
        return 2;
    return 1;
}

} // namespace MU
