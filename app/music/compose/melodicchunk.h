#pragma once
// MelodicChunk: a short melodic figure, a start pitch and steps in key-scale degrees, with its
// realisation as pitches and notes, its fit to a chord and its likeness to another figure.
#include "app/music/harmony/keyscale.h"
#include "app/music/model/interval.h"
#include "app/music/model/pitch.h"
#include "app/music/model/pitchname.h"
#include "app/music/model/vectortemplate.h"

#include <cstdint>
#include <vector>

namespace MU {

class AbstractChord;
class BeatGrid;
class NoteVector;
class PercussomVector;
class PitchVector;

// A move by a number of key-scale degrees (0 repeats the pitch); kind 0 for every step made.
struct MelodicStep {
    bool operator==(const MelodicStep& other) const = default;
    Direction GetDirection() const {
        return value > 0 ? Direction::Up : value < 0 ? Direction::Down : Direction::None;
    }
    // +1 for a leap up (more than one degree), -1 down, else 0.
    std::int32_t GetLeapDirection() const { return value > 1 ? 1 : value < -1 ? -1 : 0; }

    std::int32_t value = 0;
    std::int32_t kind = 0;
};

class MelodicChunk {
public:
    // An undefined start in octave 5, no steps.
    MelodicChunk();

    void SetStartPitch(const Pitch& pitch) { start = pitch; }
    void AddStep(const MelodicStep& step) { steps.push_back(step); }
    std::int32_t GetNoteCount() const { return static_cast<std::int32_t>(steps.size()) + 1; }
    // Equal steps (value and kind); the start is not compared.
    bool SameSteps(const MelodicChunk& other) const { return steps == other.steps; }
    // The start and the pitch after each step in the key; nothing for an invalid start.
    void GetPitches(PitchVector& pitches, const KeyScale& scale) const;
    // The pitch after all steps; the start itself when it is invalid.
    Pitch GetLastPitch(const KeyScale& scale) const;
    // One note per sounding rhythm event from the first index on (silent notes for rests),
    // each pitch respelled and taking the event's playing marks.
    void RenderNotes(NoteVector& notes, const PercussomVector& rhythm, const KeyScale& scale,
                     std::int32_t firstEvent, Spelling spelling) const;
    double CompareDirect(const MelodicChunk& other) const;
    double CompareInverted(const MelodicChunk& other) const;
    double GetSimilarity(const MelodicChunk& other, bool inverted) const;
    // How well the pitches fit the chord, weighted by their positions in the window: 1 when
    // every pitch is a chord tone, -1 without pitches.
    double GetHarmonicFit(const AbstractChord& chord, const BeatGrid& window,
                          const KeyScale& scale) const;

    Pitch start;
    std::vector<MelodicStep> steps;
};

// A row of figures; each stands for its own notes.
class MelodicChunkVector : public VectorTemplate<MelodicChunk> {
public:
    std::int32_t GetNoteCount() const { return GetNoteCountOfFirst(GetCount()); }
    // The notes of the first n chunks: the index of chunk n's first note.
    std::int32_t GetNoteCountOfFirst(std::int32_t n) const;
    // The summed similarity of the chunks at equal indices.
    double GetSimilarity(const MelodicChunkVector& other, bool inverted) const;
};

// The figures of a melody and the key scale each is realised in.
struct ChunkedMelody {
    // The pitches of all figures over the rhythm from the first event, silent notes for rests.
    void RenderNotes(NoteVector& notes, const PercussomVector& rhythm,
                     std::int32_t firstEvent) const;

    MelodicChunkVector chunks;
    std::vector<KeyScale> scales;
};

// The library's figures with one, two and three steps, and the size the search asks for.
class MelodicChunkLibrary {
public:
    MelodicChunkLibrary(std::int32_t firstSetting, std::int32_t secondSetting);

    // 1 below two notes; else the figures of currentSize - 1 steps.
    std::int32_t GetCandidateCount() const;
    // A copy of a figure of the current size; a one-note figure below two notes.
    MelodicChunk GetCandidate(std::int32_t index) const;

    std::int32_t currentSize = 1;
    std::int32_t firstSetting;
    std::int32_t secondSetting;

private:
    void AddPattern(const std::vector<std::int32_t>& values);

    MelodicChunkVector levels[3];
};

} // namespace MU
