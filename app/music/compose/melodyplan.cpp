/*
 * Builds a tune's phrases and fills them with melodies, all within the constructor. The rhythm
 * plan and chords come first, then one phrase per two bars, then registers and contours, and
 * finally a search per phrase in playing order. That order matters, since a later phrase takes its
 * reference chunks from the first one and may take its start pitch from its predecessor.
 */
#include "app/music/compose/melodyplan.h"

#include "app/music/compose/melodicchunkcontext.h"
#include "app/music/compose/melodicchunksearcher.h"
#include "app/music/harmony/timedchord.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace MU {

namespace {

// The register pair and the span limits of a range kind.
struct Register {
    std::int32_t low;
    std::int32_t high;
    std::int32_t minSpan;
    std::int32_t maxSpan;
};

Register RegisterOfKind(std::int32_t kind) {
    switch (kind) {
    case 0:
        return {64, 72, 2, 5};
    case 2:
        return {64, 79, 3, 7};
    case 3:
        return {64, 79, 4, 8};
    default:
        return {64, 76, 2, 5};
    }
}

// Start kind, contour type and end kind of a phrase.
struct PhraseShape {
    std::int32_t startKind;
    std::int32_t contour;
    std::int32_t endKind;
};

// The shapes of phrases 0 and 1 by contour type 1 to 17; index 0 for every other type.
constexpr std::array<std::array<PhraseShape, 2>, 18> kPhraseShapes = {{
    {{{3, 1, 2}, {2, 2, 3}}},
    {{{2, 1, 1}, {1, 2, 2}}},
    {{{1, 2, 2}, {2, 1, 1}}},
    {{{3, 1, 2}, {3, 1, 2}}},
    {{{3, 1, 2}, {2, 1, 1}}},
    {{{2, 1, 1}, {2, 1, 1}}},
    {{{1, 2, 2}, {1, 2, 2}}},
    {{{3, 3, 2}, {2, 3, 2}}},
    {{{2, 3, 2}, {2, 3, 2}}},
    {{{2, 3, 1}, {1, 3, 2}}},
    {{{1, 3, 2}, {2, 3, 1}}},
    {{{1, 4, 2}, {2, 3, 1}}},
    {{{2, 3, 1}, {1, 4, 2}}},
    {{{2, 3, 1}, {1, 2, 1}}},
    {{{2, 3, 1}, {2, 1, 2}}},
    {{{1, 4, 1}, {1, 4, 2}}},
    {{{2, 1, 1}, {1, 4, 2}}},
    {{{1, 4, 1}, {1, 2, 2}}},
}};

// The most a busy backlog lets a search take.
constexpr std::uint32_t kMaxBacklogBudget = 30000;

} // namespace

MelodyPlan::MelodyPlan(std::int32_t bars, const Timing& timing, const ChordSequence& progression,
                       std::int32_t contourType, std::int32_t rangeKind, std::int32_t rhythmVariant,
                       std::int32_t bassRhythm, std::int32_t compingPattern,
                       const ComposeSetting& setting)
    : barCount(bars % 2 != 0 ? bars + 1 : bars), bassRhythm(bassRhythm),
      compingPattern(compingPattern) {
    // The rhythm plan must exist before the loop below, because GetMeter reads it, and the chords
    // must exist because GetKeyScale takes their key. Five bars are raised to six and give three
    // phrases.
    rhythmPlan = std::make_unique<FormRhythmPlan>(
        barCount, RhythmCriteria(timing, 0), rhythmVariant, setting.clock, setting.formCounter);
    chords = std::make_unique<ChordSequence>(progression);
    for (std::int32_t i = 0; i < barCount / 2; ++i) {
        MelodicPhrase phrase(rhythmPlan->GetPhraseRhythm(i), GetMeter());
        phrase.keyScale = GetKeyScale();
        phrases.push_back(phrase);
    }
    // With any other form count the phrases keep contour type 0 and their default ranges.
    if (rhythmPlan->GetForm().GetCount() == 4)
        SetUpPhrases(contourType, rangeKind);
    ComposeMelody(setting);
}

MelodicPhrase MelodyPlan::GetPhrase(std::int32_t i) const {
    // Both ends are checked before the cast to an unsigned index, which would turn a negative
    // value into a huge one.
    if (i < 0 || i >= static_cast<std::int32_t>(phrases.size())) {
        ReportOutOfBound(kOutOfBoundIndex);
        return MelodicPhrase(PercussomVector(), GetMeter());
    }
    return phrases[static_cast<std::size_t>(i)];
}

KeyScale MelodyPlan::GetKeyScale() const {
    return KeyScale(chords->key, ScaleType::Major);
}

void MelodyPlan::SetUpPhrases(std::int32_t contourType, std::int32_t rangeKind) {
    const Register reg = RegisterOfKind(rangeKind);
    const PitchPair pair(reg.low, reg.high);
    // Unknown types fall back to entry 0, which keeps the index inside the 18 entries.
    const auto& shapes =
        kPhraseShapes[contourType >= 1 && contourType <= 17 ? static_cast<std::size_t>(contourType)
                                                            : 0];
    // The table describes two phrases, so later ones keep their defaults; the size test covers a
    // plan with fewer than two.
    for (std::size_t i = 0; i < 2 && i < phrases.size(); ++i)
        phrases[i].SetUp(pair, shapes[i].startKind, shapes[i].contour, reg.minSpan, reg.maxSpan,
                         shapes[i].endKind);
}

std::uint32_t MelodyPlan::SearchBudget(const ComposeSetting& setting) const {
    // Zero stands for no time limit here, not for an immediate stop.
    if (!setting.queuedPassages)
        return 0;
    const std::int32_t queued = setting.queuedPassages();
    // A long queue leaves time to search: 5 passages allow 10000 ms, and from 15 on the cap of
    // 30000 holds.
    if (queued >= 4)
        return std::min(static_cast<std::uint32_t>(queued) * 2000u, kMaxBacklogBudget);
    // With a short queue the search gets half the duration of eight units: 1000 ms for units of
    // 250 ms.
    return static_cast<std::uint32_t>(std::trunc(GetTiming().GetUnitMilliseconds() * 8 * 0.5));
}

void MelodyPlan::ComposeMelody(const ComposeSetting& setting) {
    const Meter meter = GetMeter();
    BeatIndex start = meter.GetStart();
    Duration twoBars(meter.beats, meter.unit);
    twoBars *= 2;
    const auto count = static_cast<std::int32_t>(phrases.size());
    // At most four phrases get a melody, so a ten-bar plan leaves its fifth phrase without one.
    for (std::int32_t g = 0; g < count && g < 4; ++g) {
        MelodicPhrase& phrase = phrases[static_cast<std::size_t>(g)];
        MelodicChunkContext context(phrase.GetContour(), phrase.GetRhythm(), meter);
        context.SetChords(chords->Excerpt(start, meter, twoBars));
        // The chords have to be set before this call, which looks at the last of them to choose
        // the final names.
        SetUpContext(context, g);
        MelodicChunkSearcher searcher(setting.clock);
        searcher.SetTimeBudget(SearchBudget(setting));
        auto result = searcher.FindMelody(context);
        // An empty result leads to a second search with one widened range for the whole phrase, a
        // fit threshold of 0.1 instead of 0.8 and no contour check. The chords, key and reference
        // chunks stay as they were.
        if (result->chunks.IsEmpty()) {
            PitchRange relaxed(phrase.GetStartRange().range, 4);
            relaxed.Widen(2);
            context.startRange = relaxed;
            context.middleRange = relaxed;
            context.endRange = relaxed;
            context.fitThreshold = 0.1;
            context.contourCheck = false;
            // The second budget ignores the queue's length and is 0.8 of eight units, 1600 ms for
            // units of 250 ms.
            searcher.SetTimeBudget(setting.queuedPassages
                                       ? static_cast<std::uint32_t>(std::trunc(
                                             GetTiming().GetUnitMilliseconds() * 8 * 0.8))
                                       : 0);
            result = searcher.FindMelody(context);
        }
        // The melody and velocities are stored before the next round, because SetUpContext then
        // reads this phrase's notes.
        phrase.melody = *result;
        phrase.velocities = rhythmPlan->GetVelocityProfile();
        start.Advance(twoBars, meter);
    }
}

void MelodyPlan::SetUpContext(MelodicChunkContext& context, std::int32_t g) const {
    const MelodicPhrase& phrase = phrases[static_cast<std::size_t>(g)];
    context.startRange = phrase.GetStartRange();
    context.endRange = phrase.GetEndRange();
    context.middleRange = phrase.GetMiddleRange();
    context.keyScale = phrase.GetKeyScale();
    context.fitThreshold = 0.8;
    const auto count = static_cast<std::int32_t>(phrases.size());
    // A last phrase that is not also the first, and whose final chord stands on the tonic, is
    // given that chord's root and third as final names: C and E for a C major chord in C. Pitch
    // classes are compared, so octaves do not matter.
    if (g == count - 1 && g > 0 && !context.chords.IsEmpty()) {
        const AbstractChord& last = context.chords.Back().chord;
        if (phrase.keyScale.tonic.GetPitchClass() == last.root.GetPitchClass())
            context.SetFinalNames({last.root, last.GetThirdName()});
    }
    if (g == 0)
        return;
    const MelodicPhrase& first = phrases.front();
    context.referenceChunks = first.GetMelodyChunks();
    context.mirrored = phrase.GetContour().IsOpposite(first.GetContour());
    const MelodicPhrase& previous = phrases[static_cast<std::size_t>(g - 1)];
    // Where the registers meet, the previous phrase's last pitch is handed on as the start pitch.
    // That phrase may have found no melody, hence the empty test.
    if (phrase.GetStartRange() == previous.GetEndRange()) {
        const NoteVector notes = previous.GetNotes();
        if (!notes.IsEmpty())
            context.SetStartPitch(notes.Back().pitch);
    }
}

} // namespace MU
