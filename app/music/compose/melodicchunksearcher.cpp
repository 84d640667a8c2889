/*
 * Builds a melody chunk by chunk through a backtracking search: FindMelody resets the state and
 * hands control to the inherited Run, which works through the overrides here. PrepareLevel gathers
 * the chunks that fit at the first free position, ApplyCandidate appends one with its notes, and
 * StoreResult keeps up to two scored melodies. The state is a set of stacks, so calls must pair
 * up: UndoCandidate reverses ApplyCandidate, Ascend reverses Descend, and LeaveLevel drops the
 * scale that PrepareLevel pushed. Positions count sounding notes only, whereas the notes list also
 * holds rests.
 */
#include "app/music/compose/melodicchunksearcher.h"

#include "app/music/harmony/keyspeller.h"
#include "app/music/harmony/realchord.h"
#include "app/music/model/pitchvector.h"
#include "framework/base/sstring.h"

#include <algorithm>
#include <cstdlib>

namespace MU {

namespace {

// Sorts pitches by distance from the reference, equally near ones keeping their order.
void SortNearestFirst(PitchVector& pitches, const Pitch& reference) {
    std::vector<Pitch> sorted(pitches.begin(), pitches.end());
    // NearStartPitches keeps only the first few of these, so the order of equally near pitches
    // decides which survive; a stable sort keeps that choice repeatable.
    std::stable_sort(sorted.begin(), sorted.end(), [&reference](const Pitch& a, const Pitch& b) {
        return std::abs(a.GetAbsolute() - reference.GetAbsolute()) <
               std::abs(b.GetAbsolute() - reference.GetAbsolute());
    });
    pitches.Clear();
    for (const Pitch& pitch : sorted)
        pitches.Add(pitch);
}

} // namespace

std::unique_ptr<ChunkedMelody> MelodicChunkSearcher::FindMelody(const MelodicChunkContext& phrase) {
    // The search works on its own copy because ChunksFrom changes the library's current size.
    // Clearing the rest lets one searcher serve several phrases.
    context = std::make_unique<MelodicChunkContext>(phrase);
    results.clear();
    candidates.Clear();
    chunks.Clear();
    notes.Clear();
    scales.clear();
    savedCandidates.clear();
    addedNotes.clear();
    Run();
    auto melody = std::make_unique<ChunkedMelody>();
    // Results are held best first. With none, the caller still gets an empty melody and not a null
    // pointer.
    if (!results.empty())
        *melody = results.front().melody;
    return melody;
}

SString MelodicChunkSearcher::GetName() const {
    return SString("MelodyChunks");
}

bool MelodicChunkSearcher::IsStrongPosition(std::int32_t a) const {
    const BeatIndex& at = (*context)[a];
    const Meter meter = context->GetMeter();
    if (at.offset.numerator == 0 && meter.IsStrongBeat(at.beat))
        return true;
    // The length must exceed one beat: a note of exactly one beat on a weak beat is not strong.
    return a < context->positionDurations.GetCount() &&
           context->positionDurations[a] > meter.GetBeatLength();
}

std::int32_t MelodicChunkSearcher::SameChordRun(std::int32_t a) const {
    const AbstractChordVector& chords = context->onsetChords;
    // Without a chord at this position nothing limits the run, so it reaches to the end of the
    // grid.
    if (a >= chords.GetCount())
        return context->GetCount() - a;
    std::int32_t run = 0;
    for (std::int32_t i = a; i < chords.GetCount() && chords[i] == chords[a]; ++i)
        ++run;
    return run;
}

// Takes the first of next bar, strong beat and beat that is at most 4 away, inside the grid and
// inside the chord's run. With the bar 6 away, the strong beat 3 away and a run of 5, the answer
// is 3. If none qualifies, the tightest limit wins. Position a must lie inside the grid, which
// PrepareLevel checks first; the result is then at least 1 in that fallback.
std::int32_t MelodicChunkSearcher::MaxChunkLength(std::int32_t a) const {
    const std::int32_t positions = context->GetCount();
    const std::int32_t c = SameChordRun(a);
    for (const std::int32_t d : {context->NextBarStart(a) - a, context->NextStrongBeatStart(a) - a,
                                 context->NextBeatStart(a) - a}) {
        if (d <= 4 && a + d <= positions && d <= c)
            return d;
    }
    return std::min({c, positions - a, 4});
}

Pitch MelodicChunkSearcher::FirstPitch() const {
    const Pitch middle = context->startRange.GetMiddle();
    if (context->onsetChords.IsEmpty())
        return middle;
    const RealChord chord =
        context->onsetChords[0].Realize(middle.octave, 0, AbstractChord::kAllTones);
    // The tones come from the octave of the start range's middle even when a start pitch is set;
    // that pitch only decides which tone is nearest.
    const Pitch& target = context->startPitch.IsValid() ? context->startPitch : middle;
    Pitch best = middle;
    std::int32_t bestDistance = -1;
    for (const Pitch& pitch : chord) {
        const std::int32_t distance = std::abs(pitch.GetAbsolute() - target.GetAbsolute());
        if (bestDistance < 0 || distance < bestDistance) {
            best = pitch;
            bestDistance = distance;
        }
    }
    return best;
}

bool MelodicChunkSearcher::IsPitchAllowed(const Pitch& x, const Pitch& p, std::int32_t a) const {
    if (!x.IsValid())
        return false;
    const std::int32_t positions = context->GetCount();
    // Position 0 is tested first, so a phrase of one position uses the start range and not the end
    // range.
    const PitchRange& range = a == 0               ? context->startRange
                              : a + 1 == positions ? context->endRange
                                                   : context->middleRange;
    if (!range.range.Contains(x))
        return false;
    return !context->contourCheck || context->contour.AllowsPitch(p, a, x);
}

PitchVector MelodicChunkSearcher::NearStartPitches(const Pitch& p, std::int32_t a,
                                                   const KeyScale& scale) const {
    PitchVector near;
    if (a < context->onsetChords.GetCount()) {
        const AbstractChord& chord = context->onsetChords[a];
        for (const Pitch& tone : chord.Realize(p.octave, 0, AbstractChord::kAllTones)) {
            for (const Direction direction : {Direction::Up, Direction::Down, Direction::None}) {
                const Pitch placed = p.PlaceName(tone.name, direction);
                if (IsPitchAllowed(placed, p, a))
                    near.Add(placed);
            }
        }
    }
    SortNearestFirst(near, p);
    PitchVector list;
    for (const Pitch& pitch : near) {
        if (list.GetCount() >= 3)
            break;
        if (context->startRange.range.Contains(pitch))
            list.Add(pitch);
    }
    const BeatIndex& at = (*context)[a];
    const bool strongOnset = at.offset.numerator == 0 && context->GetMeter().IsStrongBeat(at.beat);
    // Scale neighbours come on top of the three chord tones, never at the phrase's first position
    // or on a strong beat, where only chord tones may start a chunk.
    if (a > 0 && !strongOnset) {
        PitchVector around;
        scale.StepsAround(around, p, 1, 1, KeySpeller(scale));
        const Spelling spelling = a < context->onsetChords.GetCount()
                                      ? ChordKeyDirection(context->onsetChords[a])
                                      : Spelling::Default;
        for (Pitch pitch : around) {
            if (!IsPitchAllowed(pitch, p, a) || list.Contains(pitch))
                continue;
            if (pitch.name.alteration != 0)
                pitch.Respell(spelling);
            list.Add(pitch);
        }
    }
    return list;
}

// An empty list means no restriction, and ChunkFits reads it that way. Only a window that reaches
// the phrase's end can get a filled one.
PitchVector MelodicChunkSearcher::AllowedFinalPitches(std::int32_t a, std::int32_t b) const {
    PitchVector finals;
    if (a + b == context->GetCount() && !context->finalNames.empty())
        finals.FromNameSet(context->finalNames, context->endRange.range);
    return finals;
}

bool MelodicChunkSearcher::ChunkFits(const MelodicChunk& chunk, const BeatGrid& window,
                                     const PitchVector& finals, const KeyScale& scale,
                                     std::int32_t a) const {
    if (!finals.IsEmpty() && !finals.Contains(chunk.GetLastPitch(scale)))
        return false;
    if (a >= context->onsetChords.GetCount())
        return true;
    // One chord is enough for the whole window, since MaxChunkLength does not let it cross a chord
    // change. Weak positions need only a fit of zero.
    const double fit = chunk.GetHarmonicFit(context->onsetChords[a], window, scale);
    return fit >= (IsStrongPosition(a) ? context->fitThreshold : 0.0);
}

void MelodicChunkSearcher::ChunksFrom(const BeatGrid& window, const Pitch& start,
                                      const PitchVector& finals, const KeyScale& scale,
                                      std::int32_t a) {
    // The size selects which figures the library offers, so it is set before they are counted.
    // Each figure is copied before it gets its start pitch.
    context->library.currentSize = window.GetCount();
    for (std::int32_t i = 0; i < context->library.GetCandidateCount(); ++i) {
        MelodicChunk chunk = context->library.GetCandidate(i);
        chunk.SetStartPitch(start);
        if (ChunkFits(chunk, window, finals, scale, a))
            candidates.Add(chunk);
    }
}

void MelodicChunkSearcher::PrepareLevel(bool /*relaxed*/) {
    candidates.Clear();
    const std::int32_t a = chunks.GetNoteCount();
    KeyScale scale = context->keyScale;
    if (a < context->onsetChords.GetCount())
        scale.FitToChord(context->onsetChords[a]);
    // Pushed before the early return below, so that LeaveLevel has a scale to drop even when the
    // phrase is already full. It starts from the phrase's key each time, so one chord's
    // adjustments do not carry into the next level.
    scales.push_back(scale);
    if (a >= context->GetCount())
        return;
    const std::int32_t b = MaxChunkLength(a);
    BeatGrid window(context->GetMeter());
    context->CopyRange(window, a, b);
    const Pitch previous = chunks.IsEmpty() ? FirstPitch() : LastSoundingPitch();
    const PitchVector finals = AllowedFinalPitches(a, b);
    for (const Pitch& start : NearStartPitches(previous, a, scale)) {
        // A trial note shows whether the start pitch is worth expanding. It is removed before the
        // answer is used, so both outcomes leave the notes unchanged. The rhythm is indexed by the
        // notes list because both include rests.
        notes.Add(Note(start, context->rhythm[notes.GetCount()].playedLength, 50));
        const bool ok = context->IsPromising(notes);
        notes.RemoveLast();
        if (!ok)
            continue;
        ChunksFrom(window, start, finals, scale, a);
    }
}

void MelodicChunkSearcher::ApplyCandidate(std::int32_t index) {
    const MelodicChunk chunk = candidates[index];
    chunks.Add(chunk);
    const std::int32_t c = notes.GetCount();
    const Spelling spelling = c < context->onsetChords.GetCount()
                                  ? ChordKeyDirection(context->onsetChords[c])
                                  : Spelling::Default;
    NoteVector added;
    chunk.RenderNotes(added, context->rhythm, scales.empty() ? context->keyScale : scales.back(), c,
                      spelling);
    for (const Note& note : added)
        notes.Add(note);
    addedNotes.push_back(added.GetCount());
}

void MelodicChunkSearcher::UndoCandidate() {
    if (addedNotes.empty())
        return;
    // The recorded count is used because rendering may have added rests that the chunk's own note
    // count omits.
    for (std::int32_t k = 0; k < addedNotes.back(); ++k)
        notes.RemoveLast();
    addedNotes.pop_back();
    chunks.RemoveLast();
}

// With nothing but rests so far, the search falls back to the phrase's first pitch.
Pitch MelodicChunkSearcher::LastSoundingPitch() const {
    for (std::int32_t i = notes.GetCount() - 1; i >= 0; --i) {
        if (!notes[i].IsRest())
            return notes[i].pitch;
    }
    return FirstPitch();
}

bool MelodicChunkSearcher::IsComplete() const {
    return context->GetCount() == chunks.GetNoteCount();
}

bool MelodicChunkSearcher::IsBetter(double score) const {
    return results.size() < kKeptResults || score > results.back().score;
}

float MelodicChunkSearcher::Evaluate() {
    if (chunks.IsEmpty())
        return static_cast<float>(worstScore);
    return static_cast<float>(context->ScoreMelody(chunks, notes));
}

void MelodicChunkSearcher::StoreResult(double score) {
    if (!results.empty() && !(score > results.back().score))
        return;
    ChunkedMelody melody;
    melody.chunks = chunks;
    melody.scales = scales;
    // The reversed comparison suits the descending order and puts equal scores after earlier ones.
    // With 5 and 3 kept, a 4 goes between them and the 3 is then cut off.
    const auto at = std::upper_bound(
        results.begin(), results.end(), score,
        [](double value, const MelodicChunkResult& kept) { return value > kept.score; });
    results.insert(at, MelodicChunkResult(score, melody));
    if (results.size() > kKeptResults)
        results.erase(results.begin() + kKeptResults, results.end());
}

void MelodicChunkSearcher::Ascend() {
    if (savedCandidates.empty())
        return;
    // PrepareLevel overwrote the candidates for the deeper level, so the list must be restored
    // before another of this level's indices is applied.
    candidates = savedCandidates.back();
    savedCandidates.pop_back();
}

void MelodicChunkSearcher::LeaveLevel() {
    // ApplyCandidate renders with the scale on top, so a scale left behind would colour the next
    // chunk of the level above.
    if (!scales.empty())
        scales.pop_back();
}

} // namespace MU
