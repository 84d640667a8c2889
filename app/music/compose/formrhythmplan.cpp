/*
 * Fixes a tune's form and section rhythms during construction, after which the public methods only
 * read them. The form comes first because its labels decide which rhythms are searched. Rhythms
 * are stored in label order, so a label is also the index of its rhythm. The searches share
 * criteria and chunkSet, which MakeMotive sets up anew for each role.
 */
#include "app/music/compose/formrhythmplan.h"

#include "app/music/compose/formevaluator.h"
#include "app/music/compose/rhythmicmotivesearcher.h"
#include "app/music/rhythm/rhythmicchunk.h"
#include "framework/base/sstring.h"

namespace MU {

FormRhythmPlan::FormRhythmPlan(std::int32_t sectionCount, const RhythmCriteria& criteria,
                               std::int32_t variant, const SearchClock& clock,
                               FormPickCounter& counter)
    : sectionCount(sectionCount), variant(variant), criteria(criteria), clock(clock) {
    form = ChooseForm(counter);
    BuildSectionRhythms();
}

std::unique_ptr<Form> FormRhythmPlan::ChooseForm(FormPickCounter& counter) const {
    const RhythmicFormEvaluator evaluator(criteria, 2);
    FormGenerator generator(sectionCount, sectionCount < 5 ? 3 : 4, &evaluator);
    // Takes one count for each plan, so plans sharing a counter step through the kept forms. The
    // result is a copy and does not depend on the local generator or evaluator.
    return std::make_unique<Form>(generator.PickForm(counter.Take()));
}

void FormRhythmPlan::BuildSectionRhythms() {
    const std::int32_t distinct = form->CountDistinct();
    if (distinct > 0)
        sectionRhythms.push_back(MakeMotive(1));
    const std::int32_t lastLabel = form->IsEmpty() ? -1 : form->Back().label;
    // Exactly one entry must be added for each label, or the later labels would point at the wrong
    // rhythm. For the form 0 1 0 2 0 1 0 3, label 0 gets role 1, label 1 role 2, label 2 role 3
    // because it stands at section 3, and label 3 the ending.
    for (std::int32_t k = 1; k < distinct; ++k) {
        if (k == lastLabel)
            sectionRhythms.push_back(MakeEnding());
        else if (form->GetCount() == 8 && k == form->At(3).label)
            sectionRhythms.push_back(MakeMotive(3));
        else
            sectionRhythms.push_back(MakeMotive(2));
    }
}

RhythmicChunkVector FormRhythmPlan::MakeMotive(std::int32_t role) {
    // The role must be set before the criteria are reset and the chunk set filled, because the
    // searcher works from both.
    criteria.role = role;
    criteria.Reset(variant);
    chunkSet.Fill(criteria);
    RhythmicMotiveSearcher searcher(clock, chunkSet, criteria);
    return searcher.FindMotive(role);
}

RhythmicChunkVector FormRhythmPlan::MakeEnding() {
    if (sectionRhythms.empty())
        return MakeMotive(4);
    const std::int32_t half = sectionCount / 2;
    // Selects the last section of the first half: index 1 of four sections, index 3 of eight. If
    // that section's label has no rhythm yet, because labels are built in ascending order, the
    // rhythm of label 0 serves as the base.
    const std::int32_t i = half > 1 ? half - 1 : 0;
    const std::int32_t label = (*form)[i].label;
    const auto entries = static_cast<std::int32_t>(sectionRhythms.size());
    // The reference stays valid because the caller appends the ending to sectionRhythms only after
    // this method has returned.
    const RhythmicChunkVector& base =
        sectionRhythms[static_cast<std::size_t>(label >= 0 && label < entries ? label : 0)];
    const Meter& meter = criteria.GetMeter();
    // The held note lasts two beat units. In 3/4 it takes 1/2 of the 3/4 bar, which leaves a cut
    // of 1/4, or a third of a base that fills the bar.
    const Duration two = Duration(2, meter.unit).Reduce();
    const Duration bar = Duration(meter.beats, meter.unit).Reduce();
    const Duration cut = (bar - two).Reduce();
    // The part of the base bar kept before the held note, as a share of the base's length:
    // in 4/4 the first half.
    const Duration baseLength = base.GetLengthTotal();
    const Duration factor = baseLength.numerator > 0 ? (cut / baseLength).Reduce() : cut;
    RhythmicChunkVector ending;
    base.CutTo(ending, factor);
    ending.Add(RhythmicChunk(1, two));
    return ending;
}

PercussomVector FormRhythmPlan::GetPhraseRhythm(std::int32_t phrase) const {
    // Doubling in 64 bits keeps a large phrase number from overflowing before the range check.
    // With eight sections phrase 3 starts at section 6, while phrase 4 would start at 8 and falls
    // back to 0.
    const std::int64_t first = 2 * static_cast<std::int64_t>(phrase);
    const std::int32_t start =
        first >= 0 && first < sectionCount ? static_cast<std::int32_t>(first) : 0;
    Form sections;
    form->CopyRange(sections, start, 2);
    PercussomVector rhythm;
    for (const FormElement& section : sections)
        GetSectionRhythm(section.label).AppendPercussoms(rhythm);
    return rhythm;
}

RhythmicChunkVector FormRhythmPlan::GetSectionRhythm(std::int32_t label) const {
    if (label < 0 || label >= GetSectionRhythmCount())
        return RhythmicChunkVector();
    return sectionRhythms[static_cast<std::size_t>(label)];
}

SString FormRhythmPlan::ToText() const {
    SString text("Form: ");
    text += form->ToText();
    for (std::int32_t k = 0; k < GetSectionRhythmCount(); ++k) {
        PercussomVector events;
        sectionRhythms[static_cast<std::size_t>(k)].AppendPercussoms(events);
        text += "\n";
        text += SString(static_cast<int>(k), 0);
        text += ": ";
        text += events.ToText();
    }
    return text;
}

} // namespace MU
