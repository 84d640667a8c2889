/*
 * Turns melodic figures into pitches and notes, and scores them against chords and against each
 * other. GetPitches is the common base: rendering and harmonic fit both start from the pitches it
 * derives from the start and the steps. Both RenderNotes methods then lay those pitches over a
 * rhythm through WalkRhythm. The similarity measures look at the steps alone, so a transposed
 * figure compares as equal. MelodicChunkLibrary supplies figures without a start pitch, which has
 * to be set before they yield any pitches.
 */
#include "app/music/compose/melodicchunk.h"

#include "app/music/harmony/abstractchord.h"
#include "app/music/harmony/keyspeller.h"
#include "app/music/model/beatgrid.h"
#include "app/music/model/note.h"
#include "app/music/model/notevector.h"
#include "app/music/model/pitchvector.h"
#include "app/music/rhythm/percussomvector.h"

#include <algorithm>
#include <cstdlib>

namespace MU {

namespace {

// The note of a rest event: pitch 0, silent.
Note SilentNote(const Percussom& event) {
    // Keeps the played length of the rest, so that the notes after it stay in time.
    return Note(Pitch(0), event.playedLength, 0);
}

// Walks pitches over the rhythm from the first event: rests give silent notes, every other
// event the next pitch (made by the maker from the pitch and the event).
template <typename MakeNote>
void WalkRhythm(NoteVector& notes, const PitchVector& pitches, const PercussomVector& rhythm,
                std::int32_t firstEvent, MakeNote makeNote) {
    notes.Clear();
    std::int32_t i = 0;
    // Ends when either the pitches or the events run out. A rest uses up no pitch, so two pitches
    // over note, rest, note, rest give three notes: the rest between them is rendered, the one
    // after the last pitch is not.
    for (std::int32_t e = std::max(firstEvent, 0); i < pitches.GetCount() && e < rhythm.GetCount();
         ++e) {
        const Percussom& event = rhythm[e];
        if (event.IsRest()) {
            notes.Add(SilentNote(event));
            continue;
        }
        notes.Add(makeNote(pitches[i], event));
        ++i;
    }
}

// The position weight of note a in the window.
double PositionWeight(const BeatGrid& window, std::int32_t a) {
    const Meter meter = window.GetMeter();
    const BeatIndex& at = window[a];
    // Base weight of a position off the beat, or on a beat that is neither strong nor weak.
    double w = 0.1;
    if (at.offset.numerator == 0) {
        if (meter.IsStrongBeat(at.beat))
            w = at.beat == 0 ? 1.0 : 0.8;
        else if (meter.IsWeakBeat(at.beat))
            w = 0.6;
    }
    const Duration length = window.CellLength(a);
    const Duration beat = meter.GetBeatLength();
    // Lengths above half a beat and up to one beat leave the weight as it is. With a quarter-note
    // beat, a half note on beat 0 weighs 1.0 * 2 = 2.0, and an eighth off the beat 0.1 * 0.7 =
    // 0.07.
    if (length > beat)
        w *= length.Quotient() / beat.Quotient();
    else if (length.Quotient() <= beat.Quotient() / 2)
        w *= 0.7;
    return w;
}

// The neighbour term of a non-chord tone: stepping from or to a chord tone by a second
// helps, thirds, sixths and fourths or fifths to another non-chord tone cost.
double NeighbourTerm(const AbstractChord& chord, const Pitch& neighbour, const Interval& interval) {
    // A neighbouring chord tone never costs anything, however wide the leap; the penalties below
    // apply between two non-chord tones only.
    if (chord.ContainsPitchClass(neighbour.name))
        return interval.number == 1 ? 0.3 : 0.0;
    if (interval.number == 2 || interval.number == 5)
        return -0.4;
    const std::int32_t semitones = std::abs(interval.GetSignedSemitones());
    // Judged by size in either direction, so the tritone at 6 semitones is included.
    return semitones >= 5 && semitones <= 7 ? -0.5 : 0.0;
}

} // namespace

MelodicChunk::MelodicChunk() {
    start.octave = 5;
}

void MelodicChunk::GetPitches(PitchVector& pitches, const KeyScale& scale) const {
    if (!start.IsValid())
        return;
    const KeySpeller speller(scale);
    Pitch pitch = start;
    // Appends without clearing, which ChunkedMelody::RenderNotes relies on to string its figures
    // together. Each step counts from the pitch before it, so steps 2 and -1 from C in C major
    // give C, E, D.
    pitches.Add(pitch);
    for (const MelodicStep& step : steps) {
        pitch = scale.StepFrom(pitch, step.value, speller);
        pitches.Add(pitch);
    }
}

Pitch MelodicChunk::GetLastPitch(const KeyScale& scale) const {
    // An invalid start yields no pitches, so there would be no last one to copy.
    if (!start.IsValid())
        return start;
    PitchVector pitches;
    GetPitches(pitches, scale);
    return pitches.GetLastCopy();
}

void MelodicChunk::RenderNotes(NoteVector& notes, const PercussomVector& rhythm,
                               const KeyScale& scale, std::int32_t firstEvent,
                               Spelling spelling) const {
    PitchVector pitches;
    GetPitches(pitches, scale);
    // The pitch is taken by value because respelling changes it, while the walked row is
    // read-only.
    WalkRhythm(notes, pitches, rhythm, firstEvent, [spelling](Pitch pitch, const Percussom& event) {
        pitch.Respell(spelling);
        Note note(pitch, event.playedLength, 50);
        CopyRhythmFrom(note, event);
        return note;
    });
}

double MelodicChunk::CompareDirect(const MelodicChunk& other) const {
    // Only the steps both figures have are compared, and the sum is averaged over them. Steps 2,
    // 0, -1 against 3, 0, -2 score 0.8 for leaps in the same direction, 0.7 for the shared repeat
    // and 0.5 for the same direction, which averages to 0.67. A one-note figure has no steps and
    // scores 0.
    const std::size_t n = std::min(steps.size(), other.steps.size());
    if (n == 0)
        return 0;
    double sum = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const MelodicStep& a = steps[i];
        const MelodicStep& b = other.steps[i];
        if (a == b)
            sum += a.value == 0 ? 0.7 : 1.0;
        else if (a.GetLeapDirection() != 0 && a.GetLeapDirection() == b.GetLeapDirection())
            sum += 0.8;
        else if (a.GetDirection() == b.GetDirection())
            sum += 0.5;
    }
    return sum / static_cast<double>(n);
}

double MelodicChunk::CompareInverted(const MelodicChunk& other) const {
    const std::size_t n = std::min(steps.size(), other.steps.size());
    if (n == 0)
        return 0;
    double sum = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const MelodicStep& a = steps[i];
        const MelodicStep& b = other.steps[i];
        // Compares values only and ignores the kind, unlike the equality used in CompareDirect.
        // Steps 2, -1 against -3, 2 score 0.8 for opposite leaps and 0.4 for opposite directions,
        // on average 0.6.
        if (a.value == -b.value)
            sum += a.value == 0 ? 0.7 : 1.0;
        else if (a.GetLeapDirection() != 0 && a.GetLeapDirection() == -b.GetLeapDirection())
            sum += 0.8;
        else if (a.GetDirection() == OppositeDirection(b.GetDirection()))
            sum += 0.4;
    }
    return sum / static_cast<double>(n);
}

double MelodicChunk::GetSimilarity(const MelodicChunk& other, bool inverted) const {
    const double d = CompareDirect(other);
    const double v = CompareInverted(other);
    // For figures without repeated notes, an exact copy scores 1 in the direct mode and an exact
    // mirror image 0.7 in the inverted mode. A repeat is its own inversion and counts in both
    // parts, so two all-repeat figures score 0.84 direct and 0.63 inverted.
    return inverted ? 0.2 * d + 0.7 * v : d + 0.2 * v;
}

double MelodicChunk::GetHarmonicFit(const AbstractChord& chord, const BeatGrid& window,
                                    const KeyScale& scale) const {
    PitchVector pitches;
    GetPitches(pitches, scale);
    const std::int32_t count = pitches.GetCount();
    double score = 0;
    double total = 0;
    bool outside = false;
    for (std::int32_t a = 0; a < count; ++a) {
        // Pitches beyond the end of the window still count, at the lowest base weight.
        const double w = a < window.GetCount() ? PositionWeight(window, a) : 0.1;
        total += w;
        const Pitch& p = pitches[a];
        if (chord.ContainsPitchClass(p.name)) {
            score += w;
            continue;
        }
        outside = true;
        // A non-chord tone loses up to half its weight, less the better it fits the chord. The
        // neighbour terms are added unweighted: for C D E over a C major chord with weights 1, 0.6
        // and 0.8 and a fit of 0 for D, the sum is 1 - 0.3 + 0.3 + 0.3 + 0.8 = 2.1, and 2.1 / 2.4
        // = 0.875.
        score -= (1 - chord.HarmonicFit(p.name)) * (w * 0.5);
        if (a > 0) {
            Interval before;
            before.FromPitches(pitches[a - 1], p);
            score += NeighbourTerm(chord, pitches[a - 1], before);
        }
        if (a < count - 1) {
            Interval after;
            after.FromPitches(p, pitches[a + 1]);
            score += NeighbourTerm(chord, pitches[a + 1], after);
        }
        // Reached only when the second pitch is a non-chord tone; coming back to it on the fourth
        // pitch costs a fixed 0.2.
        if (a == 1 && count >= 4 && pitches[1].GetPitchClass() == pitches[3].GetPitchClass())
            score -= 0.2;
    }
    if (count == 0 || total == 0)
        return -1;
    // The quotient is not clamped: a light passing tone between chord tones can lift it above 1.
    return outside ? score / total : 1.0;
}

std::int32_t MelodicChunkVector::GetNoteCountOfFirst(std::int32_t n) const {
    std::int32_t notes = 0;
    for (std::int32_t i = 0; i < std::min(n, GetCount()); ++i)
        notes += elements[static_cast<std::size_t>(i)].GetNoteCount();
    return notes;
}

double MelodicChunkVector::GetSimilarity(const MelodicChunkVector& other, bool inverted) const {
    double sum = 0;
    // A sum rather than an average, so longer rows can reach higher values; chunks without a
    // counterpart are ignored.
    for (std::int32_t i = 0; i < std::min(GetCount(), other.GetCount()); ++i)
        sum += (*this)[i].GetSimilarity(other[i], inverted);
    return sum;
}

void ChunkedMelody::RenderNotes(NoteVector& notes, const PercussomVector& rhythm,
                                std::int32_t firstEvent) const {
    PitchVector pitches;
    for (std::int32_t k = 0; k < chunks.GetCount(); ++k) {
        // A figure without a scale of its own is realised in a default KeyScale. A figure with an
        // invalid start adds no pitches, and the pitches of later figures then move up to earlier
        // events.
        const KeyScale scale = k < static_cast<std::int32_t>(scales.size())
                                   ? scales[static_cast<std::size_t>(k)]
                                   : KeyScale();
        chunks[k].GetPitches(pitches, scale);
    }
    WalkRhythm(notes, pitches, rhythm, firstEvent, [](const Pitch& pitch, const Percussom& event) {
        return Note(pitch, event.playedLength, 50);
    });
}

MelodicChunkLibrary::MelodicChunkLibrary(std::int32_t firstSetting, std::int32_t secondSetting)
    : firstSetting(firstSetting), secondSetting(secondSetting > 0 ? secondSetting : 1) {
    // Each list holds only one of a figure and its mirror image, because AddPattern adds the
    // other. These three values make five figures: 0, 1, -1, 2, -2.
    for (std::int32_t value : {0, 1, 2})
        AddPattern({value});
    const std::vector<std::vector<std::int32_t>> twoSteps = {
        {0, 0}, {1, 0},  {0, 1}, {1, 1},  {0, 2},  {2, 0}, {2, 1},  {2, -1}, {2, 2},
        {2, 3}, {2, -5}, {3, 1}, {3, -1}, {3, -2}, {3, 2}, {4, -2}, {5, -1}};
    for (const auto& pattern : twoSteps)
        AddPattern(pattern);
    const std::vector<std::vector<std::int32_t>> threeSteps = {
        {0, 0, 0},   {0, 0, 1},  {0, 1, 0},   {1, 0, 0},   {0, 1, 1},  {1, 0, 1},  {1, 1, 0},
        {1, 1, 1},   {0, 1, -1}, {1, 0, -1},  {1, -1, 0},  {1, 1, -1}, {1, -1, 1}, {-1, 1, 1},
        {1, 1, 2},   {1, 0, 3},  {1, 0, -2},  {1, 0, -4},  {1, 1, -5}, {1, 1, -4}, {1, 1, -3},
        {1, 2, -1},  {1, 3, -2}, {1, -1, 2},  {1, -1, -3}, {2, 0, 1},  {2, 0, -1}, {2, 0, 2},
        {2, 0, -2},  {2, 1, 0},  {2, 1, 1},   {2, 1, -1},  {2, 1, -2}, {2, 1, -3}, {2, -1, 0},
        {2, -1, 1},  {2, -1, 2}, {2, -1, 3},  {2, 2, 0},   {2, 2, 1},  {2, 2, -1}, {2, 2, -2},
        {2, 2, 3},   {0, 2, 2},  {3, -1, -1}, {3, -1, -2}, {3, 1, -2}, {3, -1, 2}, {4, -2, 1},
        {4, -1, -1}, {4, 1, -1}, {4, -1, 2},  {5, -1, 2},  {5, -1, -1}};
    for (const auto& pattern : threeSteps)
        AddPattern(pattern);
}

void MelodicChunkLibrary::AddPattern(const std::vector<std::int32_t>& values) {
    MelodicChunk chunk;
    MelodicChunk negated;
    bool moves = false;
    for (std::int32_t value : values) {
        chunk.AddStep({value, 0});
        negated.AddStep({-value, 0});
        moves = moves || value != 0;
    }
    // Needs one to three values, since the number of steps less one selects the level. Duplicates
    // are not detected.
    MelodicChunkVector& level = levels[values.size() - 1];
    level.Add(chunk);
    // An all-repeat figure equals its own negation and is stored once. For the others the negation
    // directly follows the figure, and this order defines the candidate indices.
    if (moves)
        level.Add(negated);
}

std::int32_t MelodicChunkLibrary::GetCandidateCount() const {
    if (currentSize < 2)
        return 1;
    if (currentSize > 4)
        return 0;
    // The size counts notes, one more than the steps: size 2 reads the one-step level 0, size 4
    // the three-step level 2.
    return levels[currentSize - 2].GetCount();
}

MelodicChunk MelodicChunkLibrary::GetCandidate(std::int32_t index) const {
    if (currentSize < 2)
        return MelodicChunk();
    if (currentSize > 4)
        return MelodicChunk();
    // The index must come from a count taken at the same currentSize, because the levels differ in
    // length and no range is checked here.
    return levels[currentSize - 2][index];
}

} // namespace MU
