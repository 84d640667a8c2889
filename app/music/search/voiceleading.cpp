/*
 * Scores melodic steps, lines, voice pairs and chord sequences by arithmetic on intervals, keeping
 * no state between calls. IntervalScore rates a single step and feeds both line averages, while
 * TwoStepScore rates a pair of steps and feeds the four-note shape. The direction tests on two
 * steps are the basis of MotionScore, which weighs them by the intervals between the voices.
 * Interval numbers count from zero here: 1 is a second, 2 a third, 3 a fourth. Inputs too short to
 * hold a step or a chord change score 0.
 */
#include "app/music/search/voiceleading.h"

#include "app/music/harmony/simulnote.h"
#include "app/music/model/notevector.h"
#include "app/music/model/pitchvector.h"

#include <algorithm>
#include <cstdlib>

namespace MU {

namespace {

Interval IntervalOf(const PitchPair& step) {
    Interval interval;
    interval.FromPair(step);
    return interval;
}

// The order of the arguments sets the direction of the interval; callers that read only the simple
// semitones may pass the voices either way round.
Interval IntervalBetween(const Pitch& from, const Pitch& to) {
    Interval interval;
    interval.FromPitches(from, to);
    return interval;
}

// Judged by interval number, not by semitones: every third or wider is a leap, while three
// semitones labelled as a second are not.
bool IsLeap(const Interval& interval) {
    return interval.number >= 2;
}

bool IsOctaveStep(const PitchPair& step) {
    return step.GetDistance() == 12;
}

// The score of a step of m simple semitones by its direction.
double SimpleStepScore(std::int32_t m, Direction direction) {
    // Only some sizes depend on direction: a fifth is better falling, a fourth better rising, and
    // a tritone or a seventh costs 5 both ways.
    const bool down = direction == Direction::Down;
    switch (m) {
    case 0:
        return 0;
    case 1:
    case 2:
        return 3;
    case 3:
    case 4:
        return 2;
    case 5:
        return down ? 0 : 1;
    case 6:
        return -5;
    case 7:
        return down ? 2 : 0;
    case 8:
    case 9:
        return direction == Direction::Up ? -1 : 0;
    case 10:
    case 11:
        return -5;
    case 12:
        return down ? -1 : 1;
    // Takes the steps wider than an octave that IntervalScore lets through, up to 14 semitones; C4
    // to D5 ends here.
    default:
        return -3;
    }
}

// n notes have n - 1 steps. Writing the bound as i + 1 < count makes an empty line and a single
// note both sum to 0.
double SummedStepScores(const NoteVector& line) {
    double sum = 0;
    for (std::int32_t i = 0; i + 1 < line.GetCount(); ++i)
        sum += IntervalScore(line.GetStepPair(i));
    return sum;
}

std::int32_t SignedSemitonesMagnitude(const Interval& interval) {
    return std::abs(interval.GetSignedSemitones());
}

bool IsThird(const Interval& interval) {
    return interval.number == 2;
}

// The quality matters: an augmented fourth has the same number but does not continue an arpeggio.
// Thirds are accepted in any quality.
bool IsPerfectFourth(const Interval& interval) {
    return interval.number == 3 && interval.quality == Interval::kPerfect;
}

} // namespace

// The width test comes first, so the table never sees a span above 14. Beyond that each further
// semitone costs one point: 16 gives -2, 20 gives -6.
double IntervalScore(const PitchPair& step) {
    const std::int32_t span = std::abs(step.GetSpan());
    if (span > 14)
        return 14.0 - span;
    const Interval interval = IntervalOf(step);
    // Has to precede the table, which knows only the size and would give these three semitones the
    // 2 points of a third.
    if (interval.number == 1 && SignedSemitonesMagnitude(interval) >= 3)
        return -4;
    return SimpleStepScore(interval.GetSimpleSemitones(), interval.direction);
}

double MeanIntervalScore(const NoteVector& line) {
    if (line.GetCount() == 0)
        return 0;
    return SummedStepScores(line) / line.GetCount();
}

// The extra 1 in the divisor also keeps it above zero, so a line without notes needs no test of
// its own.
double BassLineScore(const NoteVector& line) {
    return SummedStepScores(line) / (line.GetCount() + 1);
}

double TwoStepScore(const PitchTriple& triple) {
    const Interval a = IntervalBetween(triple.first, triple.second);
    const Interval b = IntervalBetween(triple.second, triple.third);
    // Two repeats in a row leave at once with a fixed -1; the later terms would all be zero for
    // them.
    if (a.GetSimpleSemitones() == 0 && b.GetSimpleSemitones() == 0)
        return -1;
    double r = 0;
    // The sounding sizes decide whether the penalty applies, and the simple sizes decide how large
    // it is. C4 G4 C4 sums to 14 and pays 4.2.
    if (SignedSemitonesMagnitude(a) + SignedSemitonesMagnitude(b) >= 10)
        r = -0.3 * (a.GetSimpleSemitones() + b.GetSimpleSemitones());
    if (IsLeap(a) || IsLeap(b)) {
        // The second branch sees only what is not an uneven turn: leaps in the same direction, or
        // a turn that returns by the same size. C4 G4 C4 therefore loses 0.4, and C4 G4 D5 loses 1
        // more for going on upwards.
        if (a.IsOppositeTo(b) && a.GetSimpleSemitones() != b.GetSimpleSemitones()) {
            r += 0.3;
        } else if (SignedSemitonesMagnitude(a) >= 5 && SignedSemitonesMagnitude(b) >= 5) {
            r -= 0.4;
            if (!a.IsOppositeTo(b))
                r -= 1;
        }
        // Order matters within one direction: rising by a second and then a leap costs 0.4, as in
        // C4 D4 G4, and falling by a leap and then a second costs 0.3, as in G4 E4 D4.
        if (a.direction == b.direction) {
            if (a.direction == Direction::Up && a.number == 1 && IsLeap(b))
                r -= 0.4;
            else if (a.direction == Direction::Down && IsLeap(a) && b.number == 1)
                r -= 0.3;
        }
    }
    return r;
}

// Only the first four pitches are read; the middle step counts in both triples.
double FourNoteShapeScore(const PitchVector& pitches) {
    if (pitches.GetCount() < 4)
        return 0;
    return TwoStepScore(PitchTriple(pitches[1], pitches[2], pitches[3])) +
           TwoStepScore(PitchTriple(pitches[0], pitches[1], pitches[2]));
}

// k is a step index, so the last valid one is n - 2. A run of seconds starts at 2 for its first
// two notes and gains 1 for each further step, which makes the result its note count: C4 D4 E4 F4
// gives 4. For other intervals the result counts only the steps that repeat the first.
std::int32_t StepRunLength(const NoteVector& line, std::int32_t k) {
    const std::int32_t n = line.GetCount();
    if (k < 0 || k >= n - 1)
        return 0;
    const Interval first = line.GetIntervalAfter(k);
    std::int32_t result = first.number == 1 ? 2 : 0;
    for (std::int32_t j = k + 1; j < n - 1; ++j) {
        const Interval next = line.GetIntervalAfter(j);
        // Compares interval numbers and not semitones, so whole and half steps belong to the same
        // run.
        if (next.direction != first.direction || next.number != first.number)
            break;
        ++result;
    }
    return result;
}

// Looks at pairs of neighbouring steps, hence the bound n - 2. Each pair accepted adds one to i,
// and i pairs cover i + 2 notes: C4 E4 G4 C5 has two pairs and gives 4. Two fourths in a row break
// the chain.
std::int32_t ArpeggioRunLength(const NoteVector& line, std::int32_t k) {
    const std::int32_t n = line.GetCount();
    if (k < 0 || k >= n - 2)
        return 0;
    std::int32_t i = 0;
    while (k + i < n - 2) {
        const Interval x = line.GetIntervalAfter(k + i);
        const Interval y = line.GetIntervalAfter(k + i + 1);
        const bool chained = (IsThird(x) && IsThird(y)) || (IsThird(x) && IsPerfectFourth(y)) ||
                             (IsPerfectFourth(x) && IsThird(y));
        if (x.direction != y.direction || !chained)
            break;
        ++i;
    }
    return i > 0 ? i + 2 : 0;
}

// Uses the equality of Pitch, while the two tests below compare absolute semitones. A step between
// two spellings of one sounding pitch is thus neither ascending nor descending.
bool IsRepeat(const PitchPair& step) {
    return step.first == step.second;
}

bool IsAscending(const PitchPair& step) {
    return step.first.GetAbsolute() < step.second.GetAbsolute();
}

bool IsDescending(const PitchPair& step) {
    return step.first.GetAbsolute() > step.second.GetAbsolute();
}

bool IsContrary(const PitchPair& a, const PitchPair& b) {
    if (IsOctaveStep(a) || IsOctaveStep(b))
        return false;
    return (IsAscending(a) && IsDescending(b)) || (IsDescending(a) && IsAscending(b));
}

// The direction test rules out two held voices, so exactly one voice stands still when this holds.
bool IsOblique(const PitchPair& a, const PitchPair& b) {
    if (IsOctaveStep(a) || IsOctaveStep(b))
        return false;
    return a.GetDirection() != b.GetDirection() && (IsRepeat(a) || IsRepeat(b));
}

bool IsSimilar(const PitchPair& a, const PitchPair& b) {
    return (IsAscending(a) && IsAscending(b)) || (IsDescending(a) && IsDescending(b));
}

bool IsParallelInto(const PitchPair& upper, const PitchPair& lower, const Interval& interval) {
    const std::int32_t n = interval.GetSimpleSemitones();
    // Both ends must show the interval, and the upper voice must move, so a repeated fifth is not
    // counted as parallel.
    return IntervalBetween(upper.first, lower.first).GetSimpleSemitones() == n &&
           IntervalBetween(upper.second, lower.second).GetSimpleSemitones() == n &&
           upper.GetDistance() != 0;
}

// Lines of unequal length are compared over their common part. The early return also protects the
// division by n - 1.
double ParallelRatio(const NoteVector& upper, const NoteVector& lower, const Interval& interval) {
    const std::int32_t n = std::min(upper.GetCount(), lower.GetCount());
    if (n < 2)
        return 0;
    std::int32_t parallel = 0;
    for (std::int32_t i = 0; i + 1 < n; ++i) {
        if (IsParallelInto(upper.GetStepPair(i), lower.GetStepPair(i), interval))
            ++parallel;
    }
    return parallel == 0 ? 0.0 : static_cast<double>(parallel) / (n - 1);
}

// Pairs the notes by index up to the shorter line but divides by the whole lower line, so lower
// notes without a partner dilute the score.
double MotionScore(const NoteVector& upper, const NoteVector& lower) {
    if (lower.GetCount() == 0)
        return 0;
    const std::int32_t n = std::min(upper.GetCount(), lower.GetCount());
    double sum = 0;
    for (std::int32_t i = 0; i + 1 < n; ++i) {
        const PitchPair u = upper.GetStepPair(i);
        const PitchPair l = lower.GetStepPair(i);
        const Interval before = IntervalBetween(l.first, u.first);
        const Interval after = IntervalBetween(l.second, u.second);
        const auto imperfect = [](const Interval& v) { return v.number == 2 || v.number == 5; };
        double w = 1;
        // The last step of the lower line is tested first and keeps 1.5 even between two imperfect
        // intervals. If the upper line ends earlier, no step reaches this weight.
        if (i + 2 == lower.GetCount())
            w = 1.5;
        else if (imperfect(before) && imperfect(after))
            w = 0.7;
        if (IsContrary(u, l))
            sum += w;
        if (IsOblique(u, l)) {
            sum += 0.3 * w;
        } else if (IsSimilar(u, l)) {
            // Similar motion by seconds costs nothing; each leaping voice costs half the weight,
            // so two leaps at weight 1 take off a full point.
            const std::int32_t leaps =
                (IsLeap(IntervalOf(u)) ? 1 : 0) + (IsLeap(IntervalOf(l)) ? 1 : 0);
            sum -= 0.5 * w * leaps;
        }
    }
    return sum / lower.GetCount();
}

// The total over c - 1 changes is divided by the c chords: one change of distance 3 gives 0.4 · 3
// / 2 = 0.6.
double ChordMotionScore(const SimulNoteVector& chords) {
    const std::int32_t c = chords.GetCount();
    if (c < 2)
        return 0;
    double total = 0;
    for (std::int32_t i = 0; i + 1 < c; ++i)
        total += chords[i].chord.VoiceLeadingDistance(chords[i + 1].chord);
    return total == 0 ? 0.0 : 0.4 * total / c;
}

// A sum and not an average, so more chords away from 57 cost more. Distance counts equally above
// and below, and no chords give 0.
double RegisterScore(const SimulNoteVector& chords) {
    double sum = 0;
    for (const SimulNote& chord : chords)
        sum += -0.1 * std::abs(chord.GetLowestPitch().GetAbsolute() - 57);
    return sum * 0.05;
}

} // namespace MU
