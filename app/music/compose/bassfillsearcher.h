#pragma once
// BassFillSearcher: the bass part of a tune, one note per bass rhythm event: the reference
// bass notes where their onsets meet the rhythm, chord, passing and neighbour tones between.
#include "app/music/harmony/abstractchord.h"
#include "app/music/harmony/chordsequence.h"
#include "app/music/harmony/keyscale.h"
#include "app/music/model/beatgrid.h"
#include "app/music/model/meter.h"
#include "app/music/model/notevector.h"
#include "app/music/rhythm/percussomvector.h"
#include "app/music/search/searcher.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace MU {

// The reference notes with the rhythm, chords, key and the positions where they meet.
class BassFillContext : public NoteVector {
public:
    BassFillContext(const NoteVector& reference, const PercussomVector& rhythm,
                    const ChordSequence& chords, const KeyScale& scale, const Meter& meter);

    // The first anchor after the position, or the last reference note; -1 without any.
    std::int32_t NextAnchorOf(std::int32_t position) const;
    // The rhythm positions to the next anchor; 0 when that reference note has no anchor.
    std::int32_t GapToNextAnchor(std::int32_t position) const;

    ChordSequence chords;
    PercussomVector rhythm;
    KeyScale keyScale;
    Meter meter;
    BeatGrid rhythmGrid;
    BeatGrid referenceGrid;
    std::vector<std::int32_t> anchors;
    std::vector<std::int32_t> nextAnchor;
    AbstractChordVector onsetChords;
};

class BassFillResult : public SearchResult {
public:
    BassFillResult(double score, const NoteVector& notes) : SearchResult(score), notes(notes) {}

    NoteVector notes;
};

class BassFillSearcher : public Searcher {
public:
    static constexpr std::size_t kKeptResults = 5;

    explicit BassFillSearcher(const SearchClock& clock) : Searcher(clock) {}

    // The best fill of the context into out; empty when none was completed.
    void FindFill(NoteVector& out, const BassFillContext& fillContext);

    SString GetName() const override;
    void PrepareLevel(bool relaxed) override;
    std::int32_t GetCandidateCount() const override { return candidates.GetCount(); }
    void ApplyCandidate(std::int32_t index) override { fill.Add(candidates[index]); }
    void UndoCandidate() override { fill.RemoveLast(); }
    bool IsComplete() const override { return fill.GetCount() == context->rhythm.GetCount(); }
    bool IsBetter(double score) const override;
    float Evaluate() override;
    void StoreResult(double score) override;
    void Descend() override { savedCandidates.push_back(candidates); }
    void Ascend() override;

    const std::vector<BassFillResult>& GetResults() const { return results; }
    // The candidate pitches of a position after the previous note (for the tests of a level).
    PitchVector CandidatePitches(std::int32_t position, const Pitch& previous) const;

private:
    std::vector<BassFillResult> results;
    std::unique_ptr<BassFillContext> context;
    NoteVector candidates;
    NoteVector fill;
    std::vector<NoteVector> savedCandidates;
};

} // namespace MU
