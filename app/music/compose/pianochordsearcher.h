#pragma once
// PianoChordSearcher: the piano's right-hand voicing and left-hand bass note for every chord
// of a tune, found three chords ahead two at a time, the last four searched as a whole.
#include "app/music/compose/pitchrange.h"
#include "app/music/harmony/chordsequence.h"
#include "app/music/harmony/simulnote.h"
#include "app/music/model/meter.h"
#include "app/music/model/notevector.h"
#include "app/music/search/searcher.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace MU {

// The two hands' ranges, the meter and the chords to accompany.
struct PianoChordRequest {
    PitchRange bassRange;
    PitchRange chordRange;
    Meter meter;
    ChordSequence chords;
};

class PianoChordResult : public SearchResult {
public:
    PianoChordResult(const SimulNoteVector& chords, const NoteVector& bass, double score)
        : SearchResult(score), chords(chords), bass(bass) {}

    SimulNoteVector chords;
    NoteVector bass;
};

class PianoChordSearcher : public SteppedSearcher {
public:
    static constexpr std::size_t kKeptResults = 2;

    explicit PianoChordSearcher(const SearchClock& clock) : SteppedSearcher(clock, 3, 2, 4) {}

    // Voices the request's chords into the outputs; without chords, or when no window finds a
    // voicing, the outputs keep what they hold.
    void Compose(SimulNoteVector& chordsOut, NoteVector& bassOut, const PianoChordRequest& request);

    SString GetName() const override;
    void PrepareLevel(bool relaxed) override;
    std::int32_t GetCandidateCount() const override { return chordCandidates.GetCount(); }
    void ApplyCandidate(std::int32_t index) override;
    void UndoCandidate() override;
    bool IsComplete() const override;
    bool IsBetter(double score) const override;
    float Evaluate() override;
    void StoreResult(double score) override;
    void Descend() override;
    void Ascend() override;
    std::int32_t GetStepCount() const override;
    bool CommitUpTo(std::int32_t position) override;
    void PrepareStep() override { results.clear(); }
    float EvaluateWindow() override;

    // The two-voice score of a stretch of chords over its bass.
    static double WindowScore(const SimulNoteVector& chords, const NoteVector& bass);
    // The way back to the first chord and a top voice ending on the root.
    static double EndScore(const SimulNoteVector& chords);
    const std::vector<PianoChordResult>& GetResults() const { return results; }

private:
    bool AcceptVoicing(const RealChord& voicing, bool relaxed) const;
    void ChooseBassNotes(const Pitch& reference, const PitchName& bassName);

    std::vector<PianoChordResult> results;
    SimulNoteVector chordCandidates;
    SimulNoteVector currentChords;
    NoteVector bassCandidates;
    NoteVector currentBass;
    NoteVector bassChoices;
    std::vector<NoteVector> savedBass;
    std::vector<SimulNoteVector> savedChords;
    std::unique_ptr<PianoChordRequest> request;
};

} // namespace MU
