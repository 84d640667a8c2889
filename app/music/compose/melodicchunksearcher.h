#pragma once
// MelodicChunkSearcher: composes the melody of one phrase from the chunk library, position by
// position, within the time budget, keeping the two best melodies.
#include "app/music/compose/melodicchunk.h"
#include "app/music/compose/melodicchunkcontext.h"
#include "app/music/search/searcher.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace MU {

class MelodicChunkResult : public SearchResult {
public:
    MelodicChunkResult(double score, const ChunkedMelody& melody)
        : SearchResult(score), melody(melody) {}

    ChunkedMelody melody;
};

class MelodicChunkSearcher : public Searcher {
public:
    static constexpr std::size_t kKeptResults = 2;

    explicit MelodicChunkSearcher(const SearchClock& clock) : Searcher(clock) {}

    // Searches the phrase (a copy of the context) and answers the best melody; empty lists
    // when no complete melody was found.
    std::unique_ptr<ChunkedMelody> FindMelody(const MelodicChunkContext& phrase);

    SString GetName() const override;
    void PrepareLevel(bool relaxed) override;
    std::int32_t GetCandidateCount() const override { return candidates.GetCount(); }
    // Appends the chunk and its notes over the rhythm from the first free event.
    void ApplyCandidate(std::int32_t index) override;
    // Removes the last chunk and exactly the notes its ApplyCandidate added.
    void UndoCandidate() override;
    bool IsComplete() const override;
    bool IsBetter(double score) const override;
    float Evaluate() override;
    void StoreResult(double score) override;
    void Descend() override { savedCandidates.push_back(candidates); }
    void Ascend() override;
    bool MayDescend() override { return context->IsPromising(notes); }
    void LeaveLevel() override;

    // The positions a chunk from position a may cover: to the next bar, strong beat or beat
    // within one chord, at most 4.
    std::int32_t MaxChunkLength(std::int32_t a) const;
    // The first pitch of the phrase: a tone of the first chord near the wanted start.
    Pitch FirstPitch() const;
    // Up to three chord tones near p in range, then on weak positions the scale neighbours.
    PitchVector NearStartPitches(const Pitch& p, std::int32_t a, const KeyScale& scale) const;
    const std::vector<MelodicChunkResult>& GetResults() const { return results; }

private:
    bool IsStrongPosition(std::int32_t a) const;
    // The pitch of the last sounding note placed.
    Pitch LastSoundingPitch() const;
    std::int32_t SameChordRun(std::int32_t a) const;
    bool IsPitchAllowed(const Pitch& x, const Pitch& p, std::int32_t a) const;
    PitchVector AllowedFinalPitches(std::int32_t a, std::int32_t b) const;
    // Appends the library's figures of the window's size that fit from the start pitch.
    void ChunksFrom(const BeatGrid& window, const Pitch& start, const PitchVector& finals,
                    const KeyScale& scale, std::int32_t a);
    bool ChunkFits(const MelodicChunk& chunk, const BeatGrid& window, const PitchVector& finals,
                   const KeyScale& scale, std::int32_t a) const;

    std::vector<MelodicChunkResult> results;
    MelodicChunkVector candidates;
    MelodicChunkVector chunks;
    NoteVector notes;
    std::vector<KeyScale> scales;
    std::vector<MelodicChunkVector> savedCandidates;
    // The notes each applied chunk added, rests included.
    std::vector<std::int32_t> addedNotes;
    std::unique_ptr<MelodicChunkContext> context;
};

} // namespace MU
