/*
 * Turns a handful of numbers into drum tracks. A groove picks one pattern of beat patterns and a
 * form that says which of them each beat of the bar uses; BuildDrumVoices realises that bar once,
 * repeats it with changes for fills and endings, and has each bar voiced by the drum kit.
 * BuildTrackSystem is the entry for a finished groove: it derives the dynamics from the fields and
 * puts the result on the drum channel. The numbers can be given directly or derived from a name
 * with FromName.
 */
#include "app/music/compose/drumgroove.h"

#include "app/core/texts/phonetickey.h"
#include "app/music/compose/drums.h"
#include "app/music/compose/formgenerator.h"
#include "app/music/midi/partsystem.h"
#include "app/music/midi/tracksystem.h"
#include "app/music/model/performancetiming.h"
#include "app/music/rhythm/percussomvector.h"
#include "app/music/rhythm/velocityprofile.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string>

namespace MU {

namespace {

// Each number names a beat pattern, wrapped as a composite of one unit without accent;
// BuildDrumVoices later sets the accent from the beat.
RhythmicCompositeVector PatternOf(std::initializer_list<std::int32_t> numbers) {
    RhythmicCompositeVector pattern;
    for (std::int32_t number : numbers)
        pattern.Add(RhythmicComposite(number, 1, 0));
    return pattern;
}

// The position in this list is what PatternIndex selects, so reordering the entries changes the
// sound of existing grooves.
std::unique_ptr<VectorTemplate<RhythmicCompositeVector>> StandardPatterns() {
    auto patterns = std::make_unique<VectorTemplate<RhythmicCompositeVector>>();
    for (const auto& numbers : {std::initializer_list<std::int32_t>{1, 2},
                                {1, 7},
                                {1, 3},
                                {2, 3, 2, 8},
                                {1, 18},
                                {1, 8, 12},
                                {1, 20},
                                {1, 10, 15},
                                {8, 5, 11}})
        patterns->Add(PatternOf(numbers));
    return patterns;
}

// The accent a beat's weight gives its beat pattern in the bar.
std::int32_t BeatAccent(std::int32_t weight) {
    // Weight 3 gives accent 6 and weight 2 gives accent 5; any other weight leaves the beat
    // without one.
    return weight == 3 ? 6 : weight == 2 ? 5 : 0;
}

// Appends the atoms of each part of the bar to the matching part of the voices.
void AppendBar(PartSystem& voices, const PartSystem& bar) {
    // Parts are matched by position, so both systems must list their drums in the same order. A
    // part without a partner is left out.
    for (std::int32_t i = 0; i < voices.GetCount() && i < bar.GetCount(); ++i)
        voices[i].AppendAtoms(bar[i]);
}

} // namespace

DrumGroove::DrumGroove(const MU::Timing& timing, std::int32_t baseVelocity,
                       std::int32_t velocitySpread, std::int32_t pulsePattern,
                       std::int32_t patternIndex, std::int32_t formIndex, std::int32_t drumStyle,
                       std::int32_t barCount)
    : Timing(timing), PulsePattern(pulsePattern), BaseVelocity(baseVelocity),
      VelocitySpread(velocitySpread), PatternIndex(patternIndex), FormIndex(formIndex),
      DrumStyle(drumStyle), BarCount(barCount), Patterns(StandardPatterns()) {}

// The pattern list is owned through a unique_ptr, so it is copied in depth and the two grooves can
// change their lists independently. The source must have a list. Since the copy operations are
// declared, there is no implicit move, and a groove passed as an rvalue is copied as well.
DrumGroove::DrumGroove(const DrumGroove& other)
    : Timing(other.Timing), PulsePattern(other.PulsePattern), BaseVelocity(other.BaseVelocity),
      VelocitySpread(other.VelocitySpread), PatternIndex(other.PatternIndex),
      FormIndex(other.FormIndex), DrumStyle(other.DrumStyle), BarCount(other.BarCount),
      Patterns(std::make_unique<VectorTemplate<RhythmicCompositeVector>>(*other.Patterns)) {}

DrumGroove& DrumGroove::operator=(const DrumGroove& other) {
    if (this != &other) {
        // The full copy is made first: if it throws, this groove is still unchanged.
        DrumGroove copy(other);
        std::swap(Timing, copy.Timing);
        PulsePattern = copy.PulsePattern;
        BaseVelocity = copy.BaseVelocity;
        VelocitySpread = copy.VelocitySpread;
        PatternIndex = copy.PatternIndex;
        FormIndex = copy.FormIndex;
        DrumStyle = copy.DrumStyle;
        BarCount = copy.BarCount;
        Patterns = std::move(copy.Patterns);
    }
    return *this;
}

// The pattern starts with 1 and gains one number for each different vowel, in order of first
// appearance. The vowels A, O, A give 1, 2, 3, and a name without vowels gives just 1.
RhythmicCompositeVector DrumGroove::PatternOfName(const SString& name) {
    std::vector<std::int32_t> numbers = {1};
    std::string seen;
    const SString vowels = VowelsOf(name);
    for (const char* v = vowels.GetStr(); v && *v; ++v) {
        if (seen.find(*v) != std::string::npos)
            continue;
        seen += *v;
        switch (*v) {
        case 'E':
            numbers.push_back(8);
            break;
        case 'I':
            numbers.push_back(11);
            break;
        case 'O':
            numbers.push_back(3);
            break;
        case 'U':
            numbers.push_back(7);
            break;
        case 'Y':
            numbers.push_back(10);
            break;
        // A lands here, as does any other character that VowelsOf returns. The cases are capitals,
        // so a small letter would also count as 2.
        default:
            numbers.push_back(2);
            break;
        }
    }
    RhythmicCompositeVector pattern;
    for (std::int32_t number : numbers)
        pattern.Add(RhythmicComposite(number, 1, 0));
    return pattern;
}

DrumGroove DrumGroove::FromName(const SString& name, std::int32_t drumStyle,
                                std::int32_t barCount) {
    // These are the values a name with a short key keeps: pulse pattern 1 and form 0.
    DrumGroove groove(MU::Timing(100, Meter()), 50, 20, 1, 0, 0, drumStyle, barCount);
    groove.Patterns->Clear();
    groove.Patterns->Add(PatternOfName(name));
    const SString key = PhoneticKey(name);
    const char* k = key.GetStr();
    // The code below reads characters 0, 1 and 3, so a shorter key must not get there.
    if (k && std::strlen(k) >= 4) {
        const auto code = [k](int i) {
            return static_cast<std::int32_t>(static_cast<signed char>(k[i]));
        };
        // The offset makes a key that starts with A0 form 0, since 65 * 7 + 48 = 503. A key
        // starting with B2 gives 66 * 7 + 50 - 503 = 9. Anything lower is raised to 0.
        groove.FormIndex = std::max(code(0) * 7 + code(1) - 503, 0);
        // The list was cut to one pattern above, so the remainder is 0 whatever the number of
        // vowels.
        groove.PatternIndex = std::max(CountVowels(name) - 1, 0) % groove.Patterns->GetCount();
        // The table swaps 2 and 6 and keeps the other digits. A key whose fourth character is 2
        // gets pulse pattern 6, which PulseBeatPattern turns into beat pattern 18.
        constexpr std::int32_t kPulseOfDigit[] = {0, 1, 6, 3, 4, 5, 2};
        const std::int32_t digit = code(3) - '0';
        // A character outside 0 to 6 would index past the table, so it falls back to pulse pattern
        // 0.
        groove.PulsePattern = digit >= 0 && digit <= 6 ? kPulseOfDigit[digit] : 0;
    }
    return groove;
}

// Pulse pattern 0 and any unknown number give beat pattern 1.
std::int32_t DrumGroove::PulseBeatPattern(std::int32_t pulsePattern) {
    switch (pulsePattern) {
    case 1:
        return 2;
    case 2:
        return 7;
    case 3:
        return 8;
    case 4:
        return 10;
    case 5:
        return 11;
    case 6:
        return 18;
    default:
        return 1;
    }
}

std::unique_ptr<PartSystem> BuildDrumVoices(const DrumGroove& groove,
                                            const DrumDynamics& dynamics) {
    const Meter& meter = groove.Timing.meter;
    RhythmicCompositeVector pattern;
    const std::int32_t count = groove.Patterns ? groove.Patterns->GetCount() : 0;
    // The remainder of a negative number is negative in C++, so the count is added before the
    // second remainder: with nine patterns, index -1 picks pattern 8. An empty list leaves the
    // pattern empty and avoids a division by zero.
    if (count > 0)
        pattern = (*groove.Patterns)[((groove.PatternIndex % count) + count) % count];
    // The form's labels are used as indices into the pattern, which is why the generator is given
    // the pattern's size.
    const Form form =
        FormGenerator(meter.beats, pattern.GetCount(), nullptr).FormAt(groove.FormIndex);
    RhythmicComposite bar(0, 1, 0);
    for (std::int32_t i = 0; i < form.GetCount() && !pattern.IsEmpty(); ++i) {
        auto beat = std::make_unique<RhythmicComposite>(pattern[form[i].label]);
        beat->accent = BeatAccent(meter.GetBeatWeight(i));
        // All beats get the same share of the bar, whatever the pattern's own units were.
        beat->units = 1;
        bar.AddChild(std::move(beat));
    }
    PercussomVector barEvents;
    bar.Realise(barEvents, Duration(meter.beats, meter.unit));
    // The first bar is always built and stays plain, so a BarCount below 1 still gives one bar. It
    // also fixes the number of voices for the bars to come.
    auto voices = BuildDrumBar(barEvents, dynamics);
    for (std::int32_t b = 1; b < groove.BarCount; ++b) {
        // Each later bar starts from a fresh copy of the plain bar, so changes do not pile up from
        // bar to bar.
        PercussomVector events = barEvents;
        // Only the second bar of a two-bar groove is varied, and only if it has at least three
        // events. The variation gets d = 1 when the event at the first beat is shorter than the
        // one at the second, otherwise 0.
        if (groove.BarCount == 2 && b % 2 == 1 && events.GetCount() > 2) {
            const std::int32_t d =
                events.LengthOfEventAt(BeatIndex(0, Duration(0, 1)), meter) <
                        events.LengthOfEventAt(BeatIndex(1, Duration(0, 1)), meter)
                    ? 1
                    : 0;
            if (events[0].playedLength >= Duration(1, 4))
                events.ApplyVariationAtBeat8(d, 2, meter);
            else
                events.ApplyVariationAtBeat9(d, 2, meter);
        }
        // The ending needs at least four bars and goes into the last one. In 4/4 with four bars
        // that is b = 3, with the ending placed at beat 3, counted from 0, and a length of 1/4.
        if (b == groove.BarCount - 1 && b > 2)
            events.ApplyEnding(10, BeatIndex(std::max(meter.beats - 1, 0), Duration(0, 1)), meter,
                               Duration(1, meter.unit));
        AppendBar(*voices, *BuildDrumBar(events, dynamics));
    }
    return voices;
}

std::unique_ptr<TrackSystem> BuildTrackSystem(const DrumGroove& groove) {
    DrumDynamics dynamics(groove.Timing.meter);
    dynamics.velocities.base = groove.BaseVelocity;
    dynamics.velocities.beatSpread = groove.VelocitySpread;
    dynamics.velocities.accentSpread = groove.VelocitySpread;
    dynamics.count = DrumGroove::PulseBeatPattern(groove.PulsePattern);
    dynamics.style = groove.DrumStyle;
    const auto voices = BuildDrumVoices(groove, dynamics);
    // ComposeSequence converts its voices with the same performance timing, which keeps the drums
    // in step with them.
    auto tracks = voices->ToTrackSystem(PerformanceTiming(groove.Timing, {8, 0}));
    // The channel is set on the finished tracks, so it holds whatever channel the voices carried.
    tracks->SetAllChannels(DrumGroove::kDrumChannel);
    return tracks;
}

} // namespace MU
