#pragma once
// The voice-leading rules: how singable a step is, how two steps fit, how long runs of steps
// and arpeggios go on, how two voices move against each other, and the register of chords.
// Free functions over pitches, steps and note lines; higher scores are better.
#include "app/music/model/interval.h"
#include "app/music/model/pitchpair.h"

#include <cstdint>

namespace MU {

class NoteVector;
class PitchVector;
class SimulNoteVector;

// The singability of a step from first to second.
double IntervalScore(const PitchPair& step);
// The summed step scores of a line over its note count; 0 without notes.
double MeanIntervalScore(const NoteVector& line);
// The summed step scores over the note count plus 1.
double BassLineScore(const NoteVector& line);
// How two consecutive steps fit together.
double TwoStepScore(const PitchTriple& triple);
// TwoStepScore of pitches 1, 2, 3 plus that of 0, 1, 2; 0 for fewer than four pitches.
double FourNoteShapeScore(const PitchVector& pitches);
// The length measure of the run of equal sounding steps from step k.
std::int32_t StepRunLength(const NoteVector& line, std::int32_t k);
// The length measure of a chain of thirds and fourths from step k.
std::int32_t ArpeggioRunLength(const NoteVector& line, std::int32_t k);

bool IsRepeat(const PitchPair& step);
bool IsAscending(const PitchPair& step);
bool IsDescending(const PitchPair& step);
// Neither step an exact octave, one ascending and the other descending.
bool IsContrary(const PitchPair& a, const PitchPair& b);
// Neither step an exact octave, directions differ, and one of them a repeat.
bool IsOblique(const PitchPair& a, const PitchPair& b);
// Both ascend or both descend.
bool IsSimilar(const PitchPair& a, const PitchPair& b);
// The two voices form the interval (in simple semitones) before and after a moving step.
bool IsParallelInto(const PitchPair& upper, const PitchPair& lower, const Interval& interval);
// The share of steps moving in parallel into the interval.
double ParallelRatio(const NoteVector& upper, const NoteVector& lower, const Interval& interval);
// Contrary and oblique motion rewarded, similar motion with leaps penalised, over the lower
// line's note count.
double MotionScore(const NoteVector& upper, const NoteVector& lower);
// 0.4 times the average voice-leading distance between neighbouring chords.
double ChordMotionScore(const SimulNoteVector& chords);
// The penalty for chords whose lowest note lies far from pitch 57.
double RegisterScore(const SimulNoteVector& chords);

} // namespace MU
