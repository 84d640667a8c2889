/*
 * Judges note lines against a wanted shape in three stages of growing cost. AllowsPitch tests one
 * candidate against a reference pitch, IsPlausible tests a partial line, and Score rates a line
 * with a sum of bonuses and penalties where higher is better. The last two share DirectionFraction
 * and CountDirectionChanges, so a change to either helper shifts both the pruning and the ranking.
 * The contour's methods here are const and work from its type, length and span limits.
 */
#include "app/music/compose/melodiccontour.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/music/model/notevector.h"
#include "framework/base/sstring.h"

#include <cstdlib>

namespace MU {

namespace {

// A pitch lies more than two semitones above the note.
bool MoreThanTwoAbove(const Pitch& pitch, const Pitch& note) {
    return pitch.GetAbsolute() > TransposedCopy(note, 2).GetAbsolute();
}

// A pitch lies more than two semitones below the note.
bool MoreThanTwoBelow(const Pitch& pitch, const Pitch& note) {
    Pitch lowered = note;
    lowered.TransposedDown(2);
    return pitch.GetAbsolute() < lowered.GetAbsolute();
}

// The range term: below the minimum or above the maximum costs the distance.
double SpanTerm(std::int32_t value, std::int32_t minSpan, std::int32_t maxSpan) {
    // The result is zero inside the limits and negative outside: with limits 4 and 12, a value of
    // 1 gives -3 and 15 gives -3 as well.
    if (value < minSpan)
        return value - minSpan;
    if (value > maxSpan)
        return maxSpan - value;
    return 0;
}

} // namespace

Direction MelodicContour::GetDirection() const {
    switch (type) {
    case 1:
    case 3:
        return Direction::Up;
    case 2:
    case 4:
        return Direction::Down;
    default:
        return Direction::None;
    }
}

std::int32_t MelodicContour::GetSign() const {
    const Direction direction = GetDirection();
    return direction == Direction::Up ? 1 : direction == Direction::Down ? -1 : 0;
}

bool MelodicContour::IsOpposite(const MelodicContour& other) const {
    const auto pair = [this, &other](std::int32_t a, std::int32_t b) {
        return (type == a && other.type == b) || (type == b && other.type == a);
    };
    return pair(1, 2) || pair(3, 4);
}

bool MelodicContour::AllowsPitch(const Pitch& reference, std::int32_t position,
                                 const Pitch& candidate) const {
    const std::int32_t distance = std::abs(candidate.GetAbsolute() - reference.GetAbsolute());
    // The octave limit comes before the shape test, so it also binds position 0 and the types
    // without a shape.
    if (distance > 12)
        return false;
    if (type < 1 || type > 4 || position == 0)
        return true;
    switch (type) {
    case 1:
        // A rising line may still dip a little: a candidate two semitones below the reference
        // passes, one three below fails.
        return !MoreThanTwoBelow(candidate, reference);
    case 2:
        return !MoreThanTwoAbove(candidate, reference);
    default:
        // Arches may move either way, so just the distance counts; this is stricter than the
        // octave limit when maxSpan is below 12.
        return distance <= maxSpan;
    }
}

bool MelodicContour::IsPlausible(const NoteVector& notes) const {
    const std::int32_t n = notes.GetCount();
    if (n <= 2 || type < 1 || type > 4)
        return true;
    const bool arch = type >= 3;
    // An arch has to turn at some point, so its main direction is tested just while the line is
    // shorter than half the length. The division is integral: a length of 1 gives 0 and leaves the
    // test out for arches.
    const bool early = !arch || n < length / 2;
    if (early && DirectionFraction(notes, 0, n, GetDirection()) <= 0)
        return false;
    const std::int32_t changeStart = arch ? 5 : 4;
    // More than half as many changes as notes rejects the line: five notes allow 5 / 2 = 2
    // changes, and a third one fails.
    return !(n >= changeStart && n / 2 < CountDirectionChanges(notes));
}

double MelodicContour::Score(const NoteVector& notes) const {
    switch (type) {
    case 1:
    case 2:
        return LineScore(notes);
    case 3:
    case 4:
        return ArchScore(notes);
    default:
        // The manager pointer is tested first, so the score of 0 is returned with or without one.
        if (FeedBackManager* feedback = GetFeedBackManager())
            feedback->ShowError(SString("Not implemented yet"));
        return 0;
    }
}

double MelodicContour::LineScore(const NoteVector& notes) const {
    const std::int32_t n = notes.GetCount();
    if (n == 0)
        return 0;
    const Direction direction = GetDirection();
    double along = 0;
    for (std::int32_t i = 0; i < n; ++i) {
        const Direction step = notes.GetIntervalAfter(i).direction;
        along += step == direction ? 1.0 : step == Direction::None ? 0.5 : 0.0;
    }
    // With every step in the wanted direction this reaches 0.9, with none -2.1; a share of 0.75
    // gives 0.15.
    const double directionTerm = (along / n - 0.7) * 3;
    const Pitch first = notes.Front().pitch;
    const Pitch last = notes.Back().pitch;
    // The sign makes progress in the wanted direction positive for both types. A rising contour
    // whose last note is 3 below its first has a rise of -3 and, with a minimum of 4, pays 7.
    const std::int32_t rise = GetSign() * (last.GetAbsolute() - first.GetAbsolute());
    const double spanTerm = SpanTerm(rise, minSpan, maxSpan);
    Pitch highest, lowest;
    std::int32_t highestIndex = -1, lowestIndex = -1;
    notes.FindExtremes(highest, highestIndex, lowest, lowestIndex);
    double overshoot = 0;
    // Costs a line that strays past its own end notes by more than two semitones: a rising line
    // ending on 67 with a peak of 71 gets -4. The two excesses are not added; if both occur, the
    // one measured from the first note stands.
    if (type == 1) {
        if (MoreThanTwoAbove(highest, last))
            overshoot = last.GetAbsolute() - highest.GetAbsolute();
        if (MoreThanTwoBelow(lowest, first))
            overshoot = lowest.GetAbsolute() - first.GetAbsolute();
    } else {
        if (MoreThanTwoBelow(lowest, last))
            overshoot = lowest.GetAbsolute() - last.GetAbsolute();
        if (MoreThanTwoAbove(highest, first))
            overshoot = first.GetAbsolute() - highest.GetAbsolute();
    }
    // The cast comes before the division because there are fewer changes than notes, and an
    // integer quotient would be 0.
    const double changeTerm = -static_cast<double>(CountDirectionChanges(notes)) / n;
    return spanTerm + directionTerm + overshoot + changeTerm + 0.5 * IntervalQualitySum(notes);
}

double MelodicContour::ArchScore(const NoteVector& notes) const {
    const std::int32_t n = notes.GetCount();
    if (n == 0)
        return 0;
    Pitch highest, lowest;
    std::int32_t highestIndex = -1, lowestIndex = -1;
    notes.FindExtremes(highest, highestIndex, lowest, lowestIndex);
    const Pitch turn = type == 3 ? highest : lowest;
    const std::int32_t q = type == 3 ? highestIndex : lowestIndex;
    const Pitch first = notes.Front().pitch;
    const Pitch last = notes.Back().pitch;
    // The turn must differ in pitch from both ends, otherwise there is no arch and a flat -4
    // replaces all the terms below.
    if (turn == first || turn == last || q < 0)
        return -4;
    // The height is measured from halfway between the ends, rounded by integer division: ends 60
    // and 65 give 62, so a peak of 72 is 10 high.
    const Pitch mid((first.GetAbsolute() + last.GetAbsolute()) / 2);
    Interval toTurn;
    toTurn.FromPitches(mid, turn);
    const std::int32_t height = std::abs(toTurn.GetSignedSemitones());
    const Direction direction = GetDirection();
    double a = DirectionFraction(notes, 0, q, direction);
    // The stretch starts at the turn itself, since the interval after note q is the first one
    // leading away from it.
    double b = DirectionFraction(notes, q, n, OppositeDirection(direction));
    // A turn in the first quarter weakens the approach, one in the last quarter the return. With
    // 16 notes, a turn at index 2 costs (4 - 2) / 16 = 0.125, and so does one at 14.
    if (n * 0.25 > q)
        a -= (n * 0.25 - q) / n;
    if (q > n * 0.75)
        b -= (q - n * 0.75) / n;
    Interval ends;
    ends.FromPitches(first, last);
    const std::int32_t e = std::abs(ends.GetSignedSemitones());
    double heightTerm = SpanTerm(height, minSpan, maxSpan);
    // An arch lower than the distance between its ends pays the difference on top of the range
    // term.
    if (height < e)
        heightTerm += height - e;
    const double endTerm = e > minSpan ? minSpan - e : 0;
    const std::int32_t changes = CountDirectionChanges(notes);
    // One change is the arch's own turn and is free; none costs a full point, and three changes in
    // 8 notes cost 2 / 8.
    const double changeTerm = changes == 0 ? -1.0 : -static_cast<double>(changes - 1) / n;
    return endTerm + heightTerm + a + b + changeTerm;
}

double IntervalQuality(const PitchPair& step, double x) {
    const std::int32_t span = std::abs(step.GetSpan());
    // Leaps beyond an octave cost two points per extra semitone, so 14 semitones give -4.
    if (span > 12)
        return (12.0 - span) * 2;
    Interval interval;
    interval.FromPair(step);
    const bool up = interval.direction == Direction::Up;
    switch (interval.GetSimpleSemitones()) {
    case 0:
        // The float constant is widened as it is, so the value is slightly above the double 0.2.
        return static_cast<double>(0.2f);
    case 1:
    case 2:
        return 3 * x;
    case 3:
    case 4:
        return x;
    case 5:
        // A rising fourth is charged by x and thus gets cheaper as the line grows, while the other
        // case has a fixed cost.
        return up ? -0.5 * x : -0.7;
    case 6:
        return -6;
    case 7:
        return interval.direction == Direction::Down ? -0.3 * x : -0.2;
    case 8:
    case 9:
        return up ? -0.5 : -1;
    case 10:
    case 12:
        return -2;
    case 11:
        return -3;
    default:
        return -4;
    }
}

double IntervalQualitySum(const NoteVector& notes) {
    const std::int32_t n = notes.GetCount();
    double sum = 0;
    // Since x shrinks with the note count, the reward for pure stepwise motion stays below 3 at
    // any length: 9 notes give 8 * 0.3 = 2.4.
    for (std::int32_t i = 0; i + 1 < n; ++i)
        sum += IntervalQuality(notes.GetStepPair(i), 1.0 / (n + 1));
    return sum;
}

double DirectionFraction(const NoteVector& notes, std::int32_t from, std::int32_t to,
                         Direction direction) {
    // Besides avoiding a division by zero, -1 ranks below every real stretch, whose values run
    // from -0.7 to 0.3.
    if (notes.GetCount() == 0 || to - from <= 0)
        return -1;
    double sum = 0;
    for (std::int32_t i = from; i < to; ++i) {
        const Direction step = notes.GetIntervalAfter(i).direction;
        sum += step == direction ? 1.0 : step == Direction::None ? 0.5 : 0.0;
    }
    return sum / (to - from) - 0.7;
}

std::int32_t CountDirectionChanges(const NoteVector& notes) {
    const std::int32_t n = notes.GetCount();
    if (n < 2)
        return 0;
    // The first direction is taken even if it is None, in which case the first moving step after
    // it counts as a change.
    Direction d = notes.GetIntervalAfter(0).direction;
    std::int32_t changes = 0;
    for (std::int32_t i = 1; i <= n - 2; ++i) {
        const Direction e = notes.GetIntervalAfter(i).direction;
        // Steps without direction leave d alone: up, None, up is no change, and up, None, down is
        // one.
        if (e == Direction::None)
            continue;
        if (e != d)
            ++changes;
        d = e;
    }
    return changes;
}

} // namespace MU
