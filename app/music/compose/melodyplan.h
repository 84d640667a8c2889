#pragma once
// MelodyPlan: the melody material of one tune, composed when it is built: the form and the
// phrase rhythms, the two-bar phrases with their registers and contours, and the melody of
// every phrase found by the melodic chunk search.
#include "app/music/compose/formrhythmplan.h"
#include "app/music/compose/melodicphrase.h"
#include "app/music/harmony/chordsequence.h"
#include "app/music/harmony/keyscale.h"
#include "app/music/model/timing.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace MU {

class MelodicChunkContext;
class SearchClock;

// What a composition reads from its surroundings: the searches' clock, the count of forms
// picked, and the number of passages queued for playback (empty when nothing plays: the
// searches then run without a time limit).
struct ComposeSetting {
    const SearchClock& clock;
    FormPickCounter& formCounter;
    std::function<std::int32_t()> queuedPassages;
};

class MelodyPlan {
public:
    // Builds and composes the whole plan (an odd bar count is raised by one).
    MelodyPlan(std::int32_t barCount, const Timing& timing, const ChordSequence& chords,
               std::int32_t contourType, std::int32_t rangeKind, std::int32_t rhythmVariant,
               std::int32_t bassRhythm, std::int32_t compingPattern, const ComposeSetting& setting);

    std::int32_t GetPhraseCount() const { return barCount / 2; }
    // A copy of phrase i; a bad index is reported and answered with an empty phrase.
    MelodicPhrase GetPhrase(std::int32_t i) const;
    ChordSequence GetChords() const { return *chords; }
    Meter GetMeter() const { return rhythmPlan->GetMeter(); }
    Timing GetTiming() const { return rhythmPlan->GetTiming(); }
    // The major scale on the key of the chords.
    KeyScale GetKeyScale() const;
    const FormRhythmPlan& GetRhythmPlan() const { return *rhythmPlan; }
    std::int32_t GetBassRhythm() const { return bassRhythm; }
    std::int32_t GetCompingPattern() const { return compingPattern; }

private:
    void SetUpPhrases(std::int32_t contourType, std::int32_t rangeKind);
    void ComposeMelody(const ComposeSetting& setting);
    void SetUpContext(MelodicChunkContext& context, std::int32_t g) const;
    // The first search's budget in ms, 0 for none.
    std::uint32_t SearchBudget(const ComposeSetting& setting) const;

    std::int32_t barCount;
    std::unique_ptr<ChordSequence> chords;
    std::unique_ptr<FormRhythmPlan> rhythmPlan;
    std::int32_t bassRhythm;
    std::int32_t compingPattern;
    std::vector<MelodicPhrase> phrases;
};

} // namespace MU
