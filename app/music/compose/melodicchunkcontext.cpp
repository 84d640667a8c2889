/*
 * Lays a phrase out as a grid of onsets with a thinner skeleton of beat-carrying positions, then
 * scores candidate melodies against it. The constructor derives both grids and their durations
 * from the rhythm; SetChords fills onsetChords, and until then the chord term adds nothing.
 * ScoreMelody strips the rests first, so in its terms a note's index is also its grid position.
 * IsPromising is the shorter check for a melody still growing, built on the same skeleton and
 * interval measures.
 */
#include "app/music/compose/melodicchunkcontext.h"

#include "app/music/model/interval.h"
#include "app/music/search/voiceleading.h"

#include <cmath>
#include <cstdlib>

namespace MU {

namespace {

// The sounding step i of a line.
Interval StepAfter(const NoteVector& notes, std::int32_t i) {
    return notes.GetIntervalAfter(i);
}

bool SpansMoreThanTwo(const Interval& step) {
    return std::abs(step.GetSignedSemitones()) > 2;
}

// The sounding notes of a melody, one per position: the silent notes of rests have no
// position of their own.
NoteVector SoundingNotes(const NoteVector& melody) {
    NoteVector sounding;
    for (const Note& note : melody) {
        if (!note.IsRest())
            sounding.Add(note);
    }
    return sounding;
}

} // namespace

MelodicChunkContext::MelodicChunkContext(const MelodicContour& contour,
                                         const PercussomVector& rhythm, const Meter& meter)
    : BeatGrid(meter), rhythm(rhythm), skeletonGrid(meter), chords(PitchName(0)), contour(contour) {
    rhythm.BuildOnsetGrid(*this, meter);
    this->contour.length = GetCount();
    for (std::int32_t i = 0; i < GetCount(); ++i)
        positionDurations.Add(CellLength(i));
    for (std::int32_t i = 0; i < GetCount(); ++i) {
        const BeatIndex& at = (*this)[i];
        // An onset on a beat joins the skeleton itself. When a beat passes with no onset on it,
        // the off-beat onset before it stands in: onsets at beat 0, beat 0 and a half, and beat 1
        // and a half give positions 0 and 1. An on-beat predecessor is already in, so it is not
        // added twice.
        if (at.offset.numerator == 0) {
            skeletonGrid.Add(at);
            skeletonPositions.push_back(i);
        } else if (i >= 1 && at.beat != (*this)[i - 1].beat &&
                   (*this)[i - 1].offset.numerator != 0) {
            skeletonGrid.Add((*this)[i - 1]);
            skeletonPositions.push_back(i - 1);
        }
    }
    for (std::int32_t s = 0; s < skeletonGrid.GetCount(); ++s)
        skeletonDurations.Add(skeletonGrid.CellLength(s));
}

void MelodicChunkContext::SetChords(const ChordSequence& sequence) {
    chords = sequence;
    onsetChords.Clear();
    chords.ChordsAtGrid(onsetChords, *this);
}

// Skeleton positions rise, so the first one past the melody ends the loop: positions 0, 2 and 3
// with three sounding notes give two main notes.
NoteVector MelodicChunkContext::GetSkeletonNotes(const NoteVector& melody) const {
    const NoteVector notes = SoundingNotes(melody);
    NoteVector skeleton;
    for (std::size_t s = 0; s < skeletonPositions.size(); ++s) {
        const std::int32_t position = skeletonPositions[s];
        if (position >= notes.GetCount())
            break;
        const Note& note = notes[position];
        skeleton.Add(
            Note(note.pitch, skeletonDurations[static_cast<std::int32_t>(s)], note.velocity));
    }
    return skeleton;
}

double MelodicChunkContext::ScoreMelody(const MelodicChunkVector& chunks,
                                        const NoteVector& melody) const {
    const NoteVector notes = SoundingNotes(melody);
    const std::int32_t n = notes.GetCount();
    double score = contour.Score(GetSkeletonNotes(notes));
    // Only a distance above 2 costs anything, so 5 gives 2 - 5 = -3.
    if (startPitch.IsValid() && n >= 1) {
        const std::int32_t d = PitchPair(notes[0].pitch, startPitch).GetDistance();
        score += d > 2 ? 2.0 - d : 0.0;
    }
    score += IntervalQualityScore(notes);
    score += RangeTerm(notes);
    score += ClimaxTerm(notes);
    score += ArpeggioFrameTerm(notes);
    score += ScaleRunTerm(notes);
    score += ChordToneTerm(notes);
    score += LeadingToneTerm(notes);
    score += ForeignToneTerm(notes);
    score += TonicTerm(notes);
    if (!chunks.IsEmpty() && !referenceChunks.IsEmpty())
        score += chunks.GetSimilarity(referenceChunks, mirrored);
    score += RepetitionTerm(chunks);
    if (n > 0)
        score += -0.6 * CountDirectionChanges(notes) / n;
    return score;
}

// The contour can reject at any length. The interval test reads the skeleton but applies only once
// the whole melody has three sounding notes, so a very short start is not dropped for one awkward
// step.
bool MelodicChunkContext::IsPromising(const NoteVector& melody) const {
    const NoteVector skeleton = GetSkeletonNotes(melody);
    if (!contour.IsPlausible(skeleton))
        return false;
    return SoundingNotes(melody).GetCount() < 3 || !(IntervalQualityScore(skeleton) < -3.5);
}

// Each step goes through MelodicStepScore, and each index adds the widest measure that still fits.
// With n = 5, indices 0 and 1 take four-note windows, index 2 the closing triple and index 3 the
// final step, which is therefore scored by two tables.
double MelodicChunkContext::IntervalQualityScore(const NoteVector& notes) const {
    const std::int32_t n = notes.GetCount();
    if (n < 2)
        return 0;
    const double w = 1.0 / (n + 1);
    double q = 0, four = 0, three = 0;
    std::int32_t leaps = 0;
    for (std::int32_t i = 0; i <= n - 2; ++i) {
        const PitchPair step = notes.GetStepPair(i);
        q += MelodicStepScore(step, w);
        Interval interval;
        interval.FromPair(step);
        // The number counts from zero: 1 is a second, and 2, a third, is the smallest leap.
        if (interval.number >= 2)
            ++leaps;
        if (i < n - 3) {
            PitchVector window;
            for (std::int32_t k = i; k < i + 4; ++k)
                window.Add(notes[k].pitch);
            four += FourNoteShapeScore(window);
        } else if (i < n - 2) {
            three +=
                TwoStepScore(PitchTriple(notes[i].pitch, notes[i + 1].pitch, notes[i + 2].pitch));
        } else {
            q += FinalStepScore(step);
        }
    }
    // Ten notes with five leaps give 3 - 5 = -2, halved below to -1. A line of four or more notes
    // without a leap also loses a little.
    double c = leaps == 0 && n > 3 ? -0.6 : 0.0;
    if (leaps > 0.3 * n)
        c = 0.3 * n - leaps;
    return 0.5 * c + q + 0.3 * four + 0.3 * three;
}

// Rewards for seconds and thirds shrink with the weight, while tritones and sevenths cost a fixed
// amount, so one bad step is not diluted in a long line. For nine notes the weight is 0.1: a whole
// tone earns 0.25 and a tritone costs 2.
double MelodicChunkContext::MelodicStepScore(const PitchPair& step, double w) {
    const std::int32_t span = std::abs(step.GetSpan());
    if (span > 12)
        return 2.0 * (12 - span);
    Interval interval;
    interval.FromPair(step);
    // Catches augmented seconds such as C to D sharp, which the switch below would reward as
    // thirds because it sees only semitones.
    if (interval.number == 1 && std::abs(interval.GetSignedSemitones()) >= 3)
        return -3;
    const bool up = interval.direction == Direction::Up;
    switch (interval.GetSimpleSemitones()) {
    case 0:
        return -0.6;
    case 1:
        return 2 * w;
    case 2:
        return 2.5 * w;
    case 3:
    case 4:
        return 0.9 * w;
    case 5:
        return up ? -0.4 : -0.8 * w;
    case 6:
        return -2;
    case 7:
        return -w;
    case 8:
    case 9:
        return up ? 0.6 : 0.0;
    case 10:
        return -1;
    case 11:
        return -3;
    case 12:
        return -2;
    default:
        return -3;
    }
}

double MelodicChunkContext::FinalStepScore(const PitchPair& step) const {
    Interval interval;
    interval.FromPair(step);
    switch (interval.GetSimpleSemitones()) {
    case 0:
        return -0.6;
    case 1:
    case 2:
        return step.second.GetPitchClass() == keyScale.ResolutionOf(step.first.name).GetPitchClass()
                   ? 0.7
                   : 0.4;
    case 3:
    case 4:
        return -0.5;
    // A fourth up and a fifth down reach the same pitch class and cost little; their opposites
    // cost 5.
    case 5:
        return interval.direction == Direction::Up ? -0.3 : -5;
    case 7:
        return interval.direction == Direction::Down ? -0.3 : -5;
    default:
        return -std::abs(interval.GetSignedSemitones());
    }
}

double MelodicChunkContext::RangeTerm(const NoteVector& notes) const {
    const std::int32_t n = notes.GetCount();
    if (n == 0)
        return 0;
    double term = 0.5 * startRange.ScorePitch(notes[0].pitch);
    // The end range counts only once the melody fills the grid. Until then the newest of two or
    // more notes adds nothing.
    if (n == GetCount())
        term += 0.5 * endRange.ScorePitch(notes[n - 1].pitch);
    for (std::int32_t i = 1; i <= n - 2; ++i)
        term += static_cast<double>(static_cast<float>(0.5 / n) *
                                    middleRange.ScorePitch(notes[i].pitch));
    return term;
}

// A single peak and a single low point cost nothing. A top heard three times and a bottom heard
// twice give -2 - 0.5 = -2.5.
double MelodicChunkContext::ClimaxTerm(const NoteVector& notes) const {
    if (notes.IsEmpty())
        return 0;
    Pitch highest, lowest;
    std::int32_t highestIndex = -1, lowestIndex = -1;
    notes.FindExtremes(highest, highestIndex, lowest, lowestIndex);
    const double h = notes.CountPitch(highest);
    const double l = notes.CountPitch(lowest);
    return (1 - h) + 0.5 * (1 - l);
}

double MelodicChunkContext::ArpeggioFrameTerm(const NoteVector& notes) const {
    const std::int32_t n = notes.GetCount();
    double sum = 0;
    for (std::int32_t k = 0; k < n - 2;) {
        const std::int32_t a = ArpeggioRunLength(notes, k);
        if (a <= 2) {
            ++k;
            continue;
        }
        // A run of a notes from k uses steps k to k + a - 2. With k = 2 and a = 4, step 4 is the
        // last inside and step 5 leaves the run. Either end earns 0.5 if the neighbouring step is
        // a second in the opposite direction.
        const std::int32_t last = a + k - 2;
        if (last + 1 < n - 1 && StepAfter(notes, last).IsOppositeTo(StepAfter(notes, last + 1)) &&
            StepAfter(notes, last + 1).number == 1)
            sum += 0.5;
        if (k > 0 && StepAfter(notes, k).IsOppositeTo(StepAfter(notes, k - 1)) &&
            StepAfter(notes, k - 1).number == 1)
            sum += 0.5;
        // The run's last note may open the next run. Runs here have at least three notes, so k
        // still advances.
        k += a - 1;
    }
    return sum;
}

double MelodicChunkContext::ScaleRunTerm(const NoteVector& notes) const {
    const std::int32_t n = notes.GetCount();
    double sum = 0;
    for (std::int32_t i = 0; i < n - 2;) {
        const std::int32_t a = StepRunLength(notes, i);
        if (a <= 2) {
            ++i;
            continue;
        }
        const std::int32_t c = i + a;
        // Four falling notes that close the line earn 0.8 + 0.7 = 1.5, before any bonus for the
        // step into the run.
        sum += 0.2 * a;
        if (c == n)
            sum += StepAfter(notes, i).direction == Direction::Down ? 0.7 : 0.4;
        const double f = 0.15 * a;
        if (c - 1 < n - 1 && StepAfter(notes, c - 2).IsOppositeTo(StepAfter(notes, c - 1)) &&
            SpansMoreThanTwo(StepAfter(notes, c - 1)))
            sum += f;
        if (i > 0 && StepAfter(notes, i).IsOppositeTo(StepAfter(notes, i - 1)) &&
            SpansMoreThanTwo(StepAfter(notes, i - 1)))
            sum += f;
        i = c - 1;
    }
    return sum;
}

double MelodicChunkContext::ChordToneTerm(const NoteVector& notes) const {
    const std::int32_t n = notes.GetCount();
    const Duration beat = GetMeter().GetBeatLength();
    double sum = 0;
    for (std::int32_t i = 0; i < n && i < onsetChords.GetCount(); ++i) {
        const AbstractChord& chord = onsetChords[i];
        const bool isLong = i < positionDurations.GetCount() && positionDurations[i] >= beat;
        const std::int32_t pitchClass = notes[i].pitch.GetPitchClass();
        // Tone indices start at zero, so index 3 needs a chord of at least four tones.
        if (chord.GetToneCount() > 3 && pitchClass == chord.GetToneName(3).GetPitchClass())
            sum -= isLong ? 0.6 : 0.3;
        if (pitchClass == chord.GetFifthName().GetPitchClass())
            sum -= isLong ? 0.4 : 0.1;
        if (i == n - 1 && pitchClass == chord.root.GetPitchClass())
            sum += 0.8;
    }
    return sum;
}

bool MelodicChunkContext::OnBeat(std::int32_t position) const {
    return position < GetCount() && (*this)[position].offset.numerator == 0;
}

double MelodicChunkContext::LeadingToneTerm(const NoteVector& notes) const {
    const std::int32_t n = notes.GetCount();
    const PitchName leading = keyScale.LeadingTone();
    const Duration twoBeats = GetMeter().GetBeatLength() * Duration(2, 1);
    double sum = 0;
    double count = 0;
    const auto isLeading = [&](std::int32_t i) {
        // A negative step marks a scale without a leading tone, and then no note matches.
        return leading.step >= 0 && notes[i].pitch.GetPitchClass() == leading.GetPitchClass();
    };
    for (std::int32_t i = 0; i < n; ++i) {
        if (!isLeading(i))
            continue;
        // Off the beat a leading tone matters only as the middle of a turn; otherwise it escapes
        // both the penalties and the count.
        if (!OnBeat(i)) {
            const bool turn =
                i > 0 && i + 1 < n &&
                PitchTriple(notes[i - 1].pitch, notes[i].pitch, notes[i + 1].pitch).IsTurn();
            if (!turn)
                continue;
        }
        count += 1;
        if (i < positionDurations.GetCount() && positionDurations[i] >= twoBeats)
            count += 1;
        if (i == n - 1) {
            sum -= 0.8;
        } else {
            const Interval step = StepAfter(notes, i);
            const bool resolves = step.number == 1 && step.quality == Interval::kMinor &&
                                  step.direction == Direction::Up;
            if (!resolves) {
                // An unresolved tone is excused when the line enters and leaves it by the same
                // signed interval number, as in the descent C, B, A in C major.
                if (i == 0)
                    sum -= 0.8;
                else if (StepAfter(notes, i - 1).GetSignedNumber() != step.GetSignedNumber())
                    sum -= 1.2;
            }
        }
        if (i > 0 && isLeading(i - 1))
            sum -= 0.5;
    }
    // The tolerated count grows with the root of the length: 16 notes allow 1.2, so a count of 3
    // costs 1.8.
    const double limit = 0.3 * std::sqrt(static_cast<double>(n));
    if (count > limit)
        sum += limit - count;
    return sum;
}

// Resolving means moving at most two semitones to the pitch class the scale names. In ten notes,
// one resolved foreign tone gives (5 - 1) / 10 = 0.4, an unresolved one (-10 - 1) / 10 = -1.1, and
// one on the last note only -0.1.
double MelodicChunkContext::ForeignToneTerm(const NoteVector& notes) const {
    const std::int32_t n = notes.GetCount();
    if (n == 0)
        return 0;
    double s = 0;
    double f = 0;
    for (std::int32_t i = 0; i < n; ++i) {
        const PitchName& name = notes[i].pitch.name;
        if (keyScale.ContainsPitchClass(name))
            continue;
        f += 1;
        if (i < n - 1) {
            const PitchName resolution = keyScale.ResolutionOf(name);
            const bool resolves =
                notes[i + 1].pitch.GetPitchClass() == resolution.GetPitchClass() &&
                std::abs(notes.GetStepPair(i).GetSpan()) <= 2;
            s += resolves ? 0.5 * n : -n;
        }
    }
    return (s - f) / n;
}

// The last note is left out, so closing on the tonic is free. With 16 notes two on-beat tonics are
// tolerated and a third costs 0.8.
double MelodicChunkContext::TonicTerm(const NoteVector& notes) const {
    const std::int32_t n = notes.GetCount();
    std::int32_t t = 0;
    for (std::int32_t i = 0; i < n - 1; ++i) {
        if (notes[i].pitch.GetPitchClass() == keyScale.tonic.GetPitchClass() && OnBeat(i))
            ++t;
    }
    const double half = 0.5 * std::sqrt(static_cast<double>(n));
    return t > half ? 0.8 * (half - t) : 0.0;
}

// Each matching pair counts, so the reward grows faster than the repeats: four chunks with the
// same steps make six pairs and 0.5 * 6 / 4 = 0.75.
double MelodicChunkContext::RepetitionTerm(const MelodicChunkVector& chunks) {
    const std::int32_t c = chunks.GetCount();
    if (c == 0)
        return 0;
    std::int32_t pairs = 0;
    for (std::int32_t i = 0; i < c; ++i) {
        for (std::int32_t j = i + 1; j < c; ++j)
            pairs += chunks[i].SameSteps(chunks[j]) ? 1 : 0;
    }
    return 0.5 * pairs / c;
}

} // namespace MU
