/*
 * Builds a bar by appending chunks to one shared motive and undoing them again, and ranks the
 * complete bars by the score of their rhythm. Each level draws its candidates from the chunk set
 * according to the beats still free, while a stack keeps the lists of the levels above. The role
 * has to be in the criteria before the search runs, because every evaluation reads them.
 */
#include "app/music/compose/rhythmicmotivesearcher.h"

#include "app/core/numbers/randomgenerator.h"
#include "app/music/rhythm/percussomvector.h"
#include "framework/base/sstring.h"

#include <algorithm>

namespace MU {

RhythmicMotiveSearcher::RhythmicMotiveSearcher(const SearchClock& clock,
                                               const RhythmicChunkSet& chunkSet,
                                               const RhythmCriteria& criteria)
    : Searcher(clock), criteria(criteria), chunkSet(chunkSet) {}

RhythmicChunkVector RhythmicMotiveSearcher::FindMotive(std::int32_t role) {
    criteria.role = role;
    Run();
    if (results.empty())
        return RhythmicChunkVector();
    // Results stand best first, so a tie for the top shows in the first two; further equal scores
    // stay out of the draw.
    if (results.size() >= 2 && results[0].score == results[1].score) {
        RandomGenerator* generator = RandomGenerator::GetGlobal();
        const std::uint32_t pick = generator ? generator->GetRandom(2) : 0;
        return results[pick].motive;
    }
    return results.front().motive;
}

SString RhythmicMotiveSearcher::GetName() const {
    return SString("RhMotive");
}

void RhythmicMotiveSearcher::PrepareLevel(bool /*relaxed*/) {
    candidates.Clear();
    const std::int32_t levels = GetLevelCount();
    for (std::int32_t level = 1; level <= levels; ++level) {
        chunkSet.SelectLevel(level);
        for (std::int32_t j = 0; j < chunkSet.GetChunkCount(); ++j) {
            RhythmicChunk chunk = chunkSet.GetChunk(j);
            chunk.length = Duration(level, criteria.GetMeter().unit);
            candidates.Add(chunk);
        }
    }
}

bool RhythmicMotiveSearcher::IsBetter(double score) const {
    return results.size() < kKeptResults || score > results.back().score;
}

float RhythmicMotiveSearcher::Evaluate() {
    PercussomVector rhythm;
    motive.AppendPercussoms(rhythm);
    return static_cast<float>(criteria.Score(rhythm));
}

void RhythmicMotiveSearcher::StoreResult(double score) {
    // The descending order needs the reversed comparison, and a new score goes behind its equals:
    // 7 put into 9, 7, 7, 3 lands fourth and pushes out the 3.
    const auto at = std::upper_bound(
        results.begin(), results.end(), score,
        [](double value, const RhythmicMotiveResult& kept) { return value > kept.score; });
    results.insert(at, RhythmicMotiveResult(score, motive));
    if (results.size() > kKeptResults)
        results.erase(results.begin() + kKeptResults, results.end());
}

void RhythmicMotiveSearcher::Ascend() {
    if (candidateStack.empty())
        return;
    candidates = candidateStack.back();
    candidateStack.pop_back();
}

std::int32_t RhythmicMotiveSearcher::GetMotiveBeats() const {
    const Duration beats = (motive.GetLengthTotal() / criteria.GetMeter().GetBeatLength()).Reduce();
    return beats.numerator;
}

std::int32_t RhythmicMotiveSearcher::GetLevelCount() const {
    // With three of four beats filled only level 1 is offered; a two-beat chunk would overshoot,
    // and completeness tests for the exact beat count.
    return criteria.GetMeter().beats - GetMotiveBeats() < 2 ? 1 : 2;
}

} // namespace MU
