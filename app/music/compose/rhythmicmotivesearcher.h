#pragma once
// RhythmicMotiveSearcher: fills one bar with one- and two-beat rhythmic chunks by search and
// keeps the four best bars under the rhythm criteria.
#include "app/music/rhythm/rhythmcriteria.h"
#include "app/music/rhythm/rhythmicchunkvector.h"
#include "app/music/search/searcher.h"

#include <cstdint>
#include <vector>

namespace MU {

// A scored bar of chunks.
class RhythmicMotiveResult : public SearchResult {
public:
    RhythmicMotiveResult(double score, const RhythmicChunkVector& motive)
        : SearchResult(score), motive(motive) {}

    RhythmicChunkVector motive;
};

// Each level adds one chunk: level-1 chunks one beat long, level-2 chunks two beats long
// while two beats remain. No time budget; every complete bar is scored.
class RhythmicMotiveSearcher : public Searcher {
public:
    static constexpr std::size_t kKeptResults = 4;

    // Keeps copies of the chunk set and the criteria.
    RhythmicMotiveSearcher(const SearchClock& clock, const RhythmicChunkSet& chunkSet,
                           const RhythmCriteria& criteria);

    // Runs the search under the role and answers the best motive (one of the two best, drawn
    // by the program's generator, when their scores are equal); empty without a result.
    RhythmicChunkVector FindMotive(std::int32_t role);

    SString GetName() const override;
    void PrepareLevel(bool relaxed) override;
    std::int32_t GetCandidateCount() const override { return candidates.GetCount(); }
    void ApplyCandidate(std::int32_t index) override { motive.Add(candidates[index]); }
    void UndoCandidate() override { motive.RemoveLast(); }
    bool IsComplete() const override { return GetMotiveBeats() == criteria.GetMeter().beats; }
    bool IsBetter(double score) const override;
    float Evaluate() override;
    void StoreResult(double score) override;
    void Descend() override { candidateStack.push_back(candidates); }
    void Ascend() override;

    // The motive's length in beats (its numerator after reducing).
    std::int32_t GetMotiveBeats() const;
    // 2 while at least two beats remain, else 1.
    std::int32_t GetLevelCount() const;
    const std::vector<RhythmicMotiveResult>& GetResults() const { return results; }

private:
    std::vector<RhythmicMotiveResult> results;
    RhythmicChunkVector candidates;
    RhythmicChunkVector motive;
    std::vector<RhythmicChunkVector> candidateStack;
    RhythmCriteria criteria;
    RhythmicChunkSet chunkSet;
};

} // namespace MU
