/*
 * Keeps one phrase's rhythm, ranges, contour values and melody together. SetUp stores the values
 * that GetContour later packs into a fresh contour, while GetNotes renders the stored melody anew
 * on each call.
 */
#include "app/music/compose/melodicphrase.h"

namespace MU {

MelodicPhrase::MelodicPhrase(const PercussomVector& events, const Meter& meter) : meter(meter) {
    rhythm.AppendEvents(events);
}

void MelodicPhrase::SetUp(const PitchPair& pair, std::int32_t startKind, std::int32_t contour,
                          std::int32_t smallest, std::int32_t largest, std::int32_t endKind) {
    startRange = PitchRange(pair, startKind);
    middleRange = PitchRange(pair, MergeRegisterKinds(startKind, endKind));
    endRange = PitchRange(pair, endKind);
    contourType = contour;
    minSpan = smallest;
    maxSpan = largest;
}

MelodicContour MelodicPhrase::GetContour() const {
    MelodicContour contour(contourType, 1);
    contour.minSpan = minSpan;
    contour.maxSpan = maxSpan;
    return contour;
}

NoteVector MelodicPhrase::GetNotes() const {
    NoteVector notes;
    melody.RenderNotes(notes, rhythm, 0);
    // Velocities go on after rendering, because they are applied to the notes already placed in
    // the vector.
    velocities.ApplyVelocities(notes, rhythm, meter);
    return notes;
}

PercussomVector MelodicPhrase::GetRhythm() const {
    PercussomVector events;
    events.AppendEvents(rhythm);
    return events;
}

} // namespace MU
