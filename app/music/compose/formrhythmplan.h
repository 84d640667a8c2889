#pragma once
// FormRhythmPlan: the form of a tune and a one-bar rhythm for every section kind of it, each
// found by a rhythmic motive search under the tune's rhythm criteria.
#include "app/music/compose/formgenerator.h"
#include "app/music/model/form.h"
#include "app/music/rhythm/percussomvector.h"
#include "app/music/rhythm/rhythmcriteria.h"
#include "app/music/rhythm/rhythmicchunkvector.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace MU {

class SearchClock;

// Built once per tune: the form chosen among the acceptable ones in turn, then the rhythms:
// a main motive for label 0, an ending for the label that closes the tune, contrasting motives
// for the others. Draws come from the program's generator, time from the clock.
class FormRhythmPlan {
public:
    // The clock and the counter must outlive the construction; the program passes its tick
    // clock and FormPickCounter::Program().
    FormRhythmPlan(std::int32_t sectionCount, const RhythmCriteria& criteria, std::int32_t variant,
                   const SearchClock& clock, FormPickCounter& counter);

    Form GetForm() const { return *form; }
    Meter GetMeter() const { return criteria.timing.meter; }
    Timing GetTiming() const { return criteria.timing; }
    VelocityProfile GetVelocityProfile() const { return criteria.GetVelocityProfile(); }
    // The events of the two sections of phrase p (sections 2p and 2p + 1; phrase 0's when 2p
    // lies beyond the form); a section whose label has no rhythm adds nothing.
    PercussomVector GetPhraseRhythm(std::int32_t phrase) const;
    // The rhythm of the sections labelled k (an empty row for a label without one).
    RhythmicChunkVector GetSectionRhythm(std::int32_t label) const;
    std::int32_t GetSectionRhythmCount() const {
        return static_cast<std::int32_t>(sectionRhythms.size());
    }
    // "Form: " with the labels, then one line per label with its rhythm's events.
    SString ToText() const;

private:
    std::unique_ptr<Form> ChooseForm(FormPickCounter& counter) const;
    void BuildSectionRhythms();
    RhythmicChunkVector MakeMotive(std::int32_t role);
    RhythmicChunkVector MakeEnding();

    std::int32_t sectionCount;
    std::int32_t variant;
    std::unique_ptr<Form> form;
    std::vector<RhythmicChunkVector> sectionRhythms;
    RhythmicChunkSet chunkSet;
    RhythmCriteria criteria;
    const SearchClock& clock;
};

} // namespace MU
