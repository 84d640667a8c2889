/*
 * Turns a list of chords and a rhythm into one piano voice. CompChords deals the filled rhythm's
 * events out to the chords in time order, CompChord makes one note for each event, and EventNote
 * sounds either the whole chord or the tone that VoiceChord picks. The pattern type steers both
 * the voicing plan and the velocity profile. Velocities go on last, over all the notes together,
 * because they are matched against the rhythm as a whole.
 */
#include "app/music/compose/comping.h"

#include "app/core/numbers/randomgenerator.h"
#include "app/music/midi/part.h"
#include "app/music/rhythm/velocityprofile.h"

#include <cmath>

namespace MU {

namespace {

// Without a global generator the draw is 0, so type 8 then starts from 50 and the default types
// from 45.
std::int32_t DrawComping(std::uint32_t n) {
    RandomGenerator* generator = RandomGenerator::GetGlobal();
    return generator ? static_cast<std::int32_t>(generator->GetRandom(n)) : 0;
}

// The velocity profile of a pattern type, drawn afresh for each use.
VelocityProfile CompingProfile(std::int32_t patternType) {
    switch (patternType) {
    case 0:
        return {45, 20, 20, 15, 10};
    case 8:
        return {50 + DrawComping(10), 10, 20, 15, 10};
    case 9:
    case 10:
        return {46 + DrawComping(6), 10, 20, 15, 10};
    default:
        return {45 + DrawComping(8), 10, 20, 15, 10};
    }
}

} // namespace

// Types 8, 9 and 10 break the chord into single tones in groups of 4, 4 and 3; any other type
// plays it whole.
VoicingPlan VoicingPlanOf(std::int32_t patternType) {
    switch (patternType) {
    case 8:
        return {{{1, 4}}, 2, 0};
    case 9:
        return {{{3, 4}}, 2, 0};
    case 10:
        return {{{3, 3}}, 2, 1};
    default:
        return {{{0, 1}}, 1, 0};
    }
}

std::unique_ptr<Part> CompChords(const SimulNoteVector& chords, const PercussomVector& pattern) {
    // Filling changes the vector, so it is done on a copy and the caller can use its pattern
    // again.
    PercussomVector filled = pattern;
    filled.FillPattern();
    SimulNoteVector out;
    Duration start(0, 1);
    Duration consumed(0, 1);
    std::int32_t k = 0;
    for (const SimulNote& chord : chords) {
        const Duration length = chord.playedLength;
        // The last event of a chord may reach past the chord's end. The next chord then needs
        // less: with chords of 1/1 and an overshoot of 1/8, the second one collects only until 7/8
        // is reached.
        const Duration remaining = start + length - consumed;
        const Duration limit = remaining < length ? remaining : length;
        PercussomVector events;
        Duration collected(0, 1);
        // k runs on across the chords, so no event is used twice. When the rhythm runs out, the
        // remaining chords get no notes.
        while (collected < limit && k < filled.GetCount()) {
            events.Add(filled[k]);
            collected = collected + filled[k].playedLength;
            ++k;
        }
        for (const SimulNote& note : CompChord(chord, events, filled, start))
            out.Add(note);
        consumed = consumed + collected;
        start = start + length;
    }
    // Each used event gave exactly one note, so note i of the voice belongs to event i of the
    // filled rhythm.
    CompingProfile(pattern.patternType).ApplyVelocities(out, filled, pattern.meter);
    auto part = std::make_unique<Part>(pattern.meter);
    part->AppendSimulNotes(out);
    return part;
}

SimulNoteVector CompChord(const SimulNote& chord, const PercussomVector& events,
                          const PercussomVector& pattern, const Duration& start) {
    SimulNoteVector notes;
    const VoicingPlan plan = VoicingPlanOf(pattern.patternType);
    Duration position = start;
    for (std::int32_t i = 0; i < events.GetCount(); ++i) {
        // A unit of zero length would divide by zero, so everything then counts as unit 0.
        const double units =
            pattern.unit.Quotient() > 0 ? position.Quotient() / pattern.unit.Quotient() : 0.0;
        // The index counts whole units from the start of the piece: with a unit of 1/4, position
        // 3/8 gives 1.5 and so unit 1.
        const auto unitIndex = static_cast<std::int32_t>(std::trunc(units));
        SimulNote note = EventNote(chord, plan, unitIndex, i);
        position = position + events[i].playedLength;
        note.writtenLength = note.playedLength = events[i].playedLength;
        notes.Add(note);
    }
    return notes;
}

SimulNote EventNote(const SimulNote& chord, const VoicingPlan& plan, std::int32_t unitIndex,
                    std::int32_t i) {
    const auto last = static_cast<std::int32_t>(plan.entries.size()) - 1;
    // Events beyond the list keep using its last entry, so a plan with a single entry covers a
    // chord of any number of events.
    const auto& entry = plan.entries[static_cast<std::size_t>(i < last ? i : last)];
    if (entry.first == 1 || entry.first == 3) {
        // Kind 1 always climbs; kind 3 climbs in even units and descends in odd ones.
        const bool ascending = entry.first == 1 || unitIndex % 2 == 0;
        return VoiceChord(chord, entry.second, i, plan.fromRoot, ascending);
    }
    return chord;
}

SimulNote VoiceChord(const SimulNote& chord, std::int32_t g, std::int32_t i, std::int32_t fromRoot,
                     bool ascending) {
    const std::int32_t n = chord.chord.GetCount();
    SimulNote voiced(Duration(1, 4));
    voiced.velocity = chord.velocity;
    // A chord without tones gives a note without pitches. CompChord still sets its length, so the
    // event keeps its time in the voice.
    if (n == 0 || g <= 0)
        return voiced;
    const auto order = [n, ascending](std::int32_t k) { return ascending ? k : n - 1 - k; };
    // This case must come before the turning figure below, whose period 2 * n - 2 would be 0 for
    // one tone.
    if (n == 1) {
        voiced.AddPitch(chord.chord[0]);
        return voiced;
    }
    const std::int32_t j = i % g;
    if (j < n) {
        voiced.AddPitch(chord.chord[order(j)]);
        // When the group is smaller than the chord, the tones above it sound along with one tone
        // of the group: its top one, or the root if fromRoot is 1. With n = 4, g = 3, fromRoot 0
        // and climbing, event 2 plays tones 2 and 3.
        if (g < n && ((fromRoot == 0 && order(j) + 1 == g) || (fromRoot == 1 && order(j) == 0))) {
            for (std::int32_t t = g; t < n; ++t)
                voiced.AddPitch(chord.chord[t]);
        }
        return voiced;
    }
    // Here the group is larger than the chord, and the spare events turn back through its tones.
    // With n = 3 and g = 4 the period is 4, so event 3 gives m = 3 and tone 1, making the figure
    // 0, 1, 2, 1.
    const std::int32_t m = i % (2 * n - 2);
    voiced.AddPitch(chord.chord[order(m < n ? m : 2 * n - 2 - m)]);
    return voiced;
}

} // namespace MU
