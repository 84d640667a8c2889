/*
 * Searches for piano voicings and bass notes for a chord progression, one chord per level. Compose
 * resets the state, runs the search and hands out the best result. PrepareLevel offers pairs of a
 * voicing and a bass note, ApplyCandidate and UndoCandidate add and remove them, and StoreResult
 * ranks the lines. Two pairs of lists must stay in step: equal indexes in chordCandidates and
 * bassCandidates form one choice, and currentChords and currentBass grow and shrink together.
 */
#include "app/music/compose/pianochordsearcher.h"

#include "app/music/harmony/abstractchord.h"
#include "app/music/harmony/realchord.h"
#include "app/music/harmony/timedchord.h"
#include "app/music/search/voiceleading.h"
#include "framework/base/sstring.h"

#include <algorithm>

namespace MU {

namespace {

// The velocity of the piano's chords and bass notes.
constexpr std::int32_t kPianoVelocity = 65;

bool Inside(const PitchRange& range, const Pitch& pitch) {
    return range.range.Contains(pitch);
}

// The middle of a range: low + |high - low| / 2.
Pitch RangeMiddle(const PitchRange& range) {
    // The distance is halved as an integer, so a range from 48 to 60 gives 54.
    return Pitch(range.range.first.GetAbsolute() + range.range.GetDistance() / 2);
}

// The tones of a chord kept in the right hand: the root dropped above four tones, the tones
// 6 to 8 semitones up as well above five.
std::int32_t ToneMask(const AbstractChord& chord) {
    std::int32_t mask = AbstractChord::kAllTones;
    if (chord.GetToneCount() > 4)
        mask &= ~1;
    if (chord.GetToneCount() > 5)
        mask &= ~((1 << 6) | (1 << 7) | (1 << 8));
    return mask;
}

bool SamePitches(const RealChord& a, const RealChord& b) {
    if (a.GetCount() != b.GetCount())
        return false;
    // Pitches are compared place by place, so the same tones in another order count as different.
    for (std::int32_t i = 0; i < a.GetCount(); ++i) {
        if (!(a[i] == b[i]))
            return false;
    }
    return true;
}

} // namespace

void PianoChordSearcher::Compose(SimulNoteVector& chordsOut, NoteVector& bassOut,
                                 const PianoChordRequest& wanted) {
    // An empty progression leaves both outputs untouched, and so does a search without results.
    if (wanted.chords.IsEmpty())
        return;
    // The request is copied into the searcher because the other methods read it from there;
    // clearing the results keeps an earlier composition from competing with this one.
    request = std::make_unique<PianoChordRequest>(wanted);
    results.clear();
    currentChords.Clear();
    currentBass.Clear();
    Run();
    if (results.empty())
        return;
    chordsOut = results.front().chords;
    bassOut = results.front().bass;
}

SString PianoChordSearcher::GetName() const {
    return SString("PianoChords");
}

void PianoChordSearcher::ChooseBassNotes(const Pitch& reference, const PitchName& bassName) {
    bassChoices.Clear();
    // Up to three placements of the bass name are tried around the reference, and those outside
    // the range or already chosen are dropped. The length and velocity given here are replaced in
    // PrepareLevel.
    for (const Direction direction : {Direction::Down, Direction::Up, Direction::None}) {
        const Pitch pitch = reference.PlaceName(bassName, direction);
        if (!Inside(request->bassRange, pitch) || bassChoices.ContainsPitch(pitch))
            continue;
        bassChoices.Add(Note(pitch, Duration(1, 4), 50));
    }
}

bool PianoChordSearcher::AcceptVoicing(const RealChord& voicing, bool relaxed) const {
    const auto [below, above] = request->chordRange.GetMaxExcess(voicing);
    const std::int32_t most = std::max(below, above);
    // The relaxed pass tolerates 4 beyond either end of the range and skips the voice-leading test
    // altogether.
    if (relaxed)
        return most <= 4;
    if (most > 0)
        return false;
    if (currentChords.IsEmpty())
        return true;
    // The limit grows with the number of tones: a four-tone voicing may have a distance of up to 8
    // from the previous chord.
    return voicing.VoiceLeadingDistance(currentChords.Back().chord) <= 2 * voicing.GetCount();
}

void PianoChordSearcher::PrepareLevel(bool relaxed) {
    // Clearing before the index test leaves no candidates once the last chord has been placed.
    chordCandidates.Clear();
    bassCandidates.Clear();
    const std::int32_t index = currentChords.GetCount();
    if (index >= request->chords.GetCount())
        return;
    const TimedChord& current = request->chords[index];
    // The first chord is placed around the middle of the ranges, later ones around the root and
    // bass just chosen, which keeps the hands from drifting in leaps.
    const Pitch referenceRoot = currentChords.IsEmpty() ? RangeMiddle(request->chordRange)
                                                        : currentChords.Back().GetRootPitch();
    const Pitch referenceBass =
        currentBass.IsEmpty() ? RangeMiddle(request->bassRange) : currentBass.Back().pitch;
    AbstractChord chord = current.chord;
    ChooseBassNotes(referenceBass, chord.GetBass());
    // The mask follows the chord as written, so that a relaxed pass, which keeps only the
    // tones within the octave, still leaves the root of a five-tone chord to the bass.
    const std::int32_t mask = ToneMask(chord);
    if (relaxed)
        chord = AbstractChord(chord.root, chord.code & 0xFFF, chord.GetBass());
    std::vector<Pitch> starts;
    for (const Direction direction : {Direction::Down, Direction::Up, Direction::None}) {
        const Pitch start = referenceRoot.PlaceName(chord.root, direction);
        // Different directions may lead to the same pitch, and a repeated start would just realize
        // the same voicings again.
        if (std::none_of(starts.begin(), starts.end(), [&](const Pitch& p) { return p == start; }))
            starts.push_back(start);
    }
    RhythmicAtom atom(TimeAtom::kSimulNote, current.playedLength, kPianoVelocity);
    std::vector<RealChord> offered;
    for (const Pitch& start : starts) {
        const std::int32_t voicings = chord.GetVoicingCount(mask);
        for (std::int32_t v = 0; v < voicings; ++v) {
            const RealChord voicing = chord.Realize(start.octave, v, mask);
            if (voicing.IsEmpty() || !AcceptVoicing(voicing, relaxed))
                continue;
            // Skipping a voicing already offered keeps the same pairing from being searched twice.
            if (std::any_of(offered.begin(), offered.end(),
                            [&](const RealChord& o) { return SamePitches(o, voicing); }))
                continue;
            offered.push_back(voicing);
            const SimulNote note(voicing, atom);
            for (const Note& bass : bassChoices) {
                // The bass must lie strictly below the voicing's first pitch. Each bass note that
                // does adds one entry to both lists, so a voicing with two fitting basses appears
                // twice, and one with none does not appear.
                if (bass.pitch.GetAbsolute() < voicing.GetFirstCopy().GetAbsolute()) {
                    chordCandidates.Add(note);
                    // The copy leaves bassChoices unchanged for the next voicing, while the held
                    // note takes the chord's length, velocity and marks.
                    Note held = bass;
                    held.writtenLength = held.playedLength = current.playedLength;
                    held.velocity = kPianoVelocity;
                    held.marks = atom.marks;
                    bassCandidates.Add(held);
                }
            }
        }
    }
}

void PianoChordSearcher::ApplyCandidate(std::int32_t index) {
    currentChords.Add(chordCandidates[index]);
    currentBass.Add(bassCandidates[index]);
}

void PianoChordSearcher::UndoCandidate() {
    currentChords.RemoveLast();
    currentBass.RemoveLast();
}

bool PianoChordSearcher::IsComplete() const {
    return currentChords.GetCount() == request->chords.GetCount();
}

bool PianoChordSearcher::IsBetter(double score) const {
    // With at most one result kept, any score passes; after that it must beat the lowest kept
    // score.
    return results.size() <= 1 || score > results.back().score;
}

float PianoChordSearcher::Evaluate() {
    if (currentChords.IsEmpty())
        return static_cast<float>(worstScore);
    return static_cast<float>(WindowScore(currentChords, currentBass) + EndScore(currentChords));
}

void PianoChordSearcher::StoreResult(double score) {
    // A score not above the last kept one is dropped, equal ones included, even while the list has
    // room.
    if (!results.empty() && !(results.back().score < score))
        return;
    // The list runs from high to low, and a new score goes behind equal ones: 7 lands between 9
    // and 5. Compose and CommitUpTo rely on the best being in front.
    const auto at = std::upper_bound(
        results.begin(), results.end(), score,
        [](double value, const PianoChordResult& kept) { return value > kept.score; });
    results.insert(at, PianoChordResult(currentChords, currentBass, score));
    if (results.size() > kKeptResults)
        results.erase(results.begin() + kKeptResults, results.end());
}

void PianoChordSearcher::Descend() {
    // Both lists are saved together, since preparing the next level overwrites them; Ascend brings
    // them back so that the remaining candidates can be tried.
    savedChords.push_back(chordCandidates);
    savedBass.push_back(bassCandidates);
}

void PianoChordSearcher::Ascend() {
    if (savedChords.empty() || savedBass.empty())
        return;
    chordCandidates = savedChords.back();
    bassCandidates = savedBass.back();
    savedChords.pop_back();
    savedBass.pop_back();
}

std::int32_t PianoChordSearcher::GetStepCount() const {
    // No request exists before the first Compose, which gives 0 steps.
    return request ? request->chords.GetCount() : 0;
}

bool PianoChordSearcher::CommitUpTo(std::int32_t position) {
    if (results.empty())
        return false;
    // The current line is replaced by the opening of the best result, for chords and bass alike;
    // without results it stays as it is.
    currentChords.Clear();
    currentBass.Clear();
    const PianoChordResult& best = results.front();
    best.chords.CopyRange(currentChords, 0, position);
    best.bass.CopyRange(currentBass, 0, position);
    return true;
}

float PianoChordSearcher::EvaluateWindow() {
    // EndScore is left out, as it compares the first chord with the last and adds to the score in
    // Evaluate.
    return static_cast<float>(WindowScore(currentChords, currentBass));
}

double PianoChordSearcher::WindowScore(const SimulNoteVector& chords, const NoteVector& bass) {
    if (chords.IsEmpty())
        return 0;
    NoteVector top;
    // The highest pitch of each chord forms the upper line that is checked against the bass;
    // length and velocity are the same for all its notes.
    for (const SimulNote& chord : chords)
        top.Add(Note(chord.GetHighestPitch(), Duration(1, 4), 50));
    Interval octave;
    octave.Set(12, Direction::Up);
    Interval fifth;
    fifth.Set(7, Direction::Up);
    const double p8 = -20 * ParallelRatio(top, bass, octave);
    const double p5 = -20 * ParallelRatio(top, bass, fifth);
    // With the weights included, a parallel ratio of 0.25 costs 10 points for octaves and 7.5 for
    // fifths. The chord motion is subtracted, unlike the other terms.
    return 2 * p8 + 1.5 * p5 + MotionScore(top, bass) - ChordMotionScore(chords) +
           BassLineScore(bass) + RegisterScore(chords);
}

double PianoChordSearcher::EndScore(const SimulNoteVector& chords) {
    if (chords.IsEmpty())
        return 0;
    const SimulNote& last = chords.Back();
    // An ending far from the opening chord costs half the distance, and the root on top earns a
    // point back: a distance of 6 gives -3, or -2 with the root on top.
    double score = -0.5 * chords.Front().chord.VoiceLeadingDistance(last.chord);
    if (last.GetHighestPitch().GetPitchClass() == last.GetRootPitch().GetPitchClass())
        score += 1;
    return score;
}

} // namespace MU
