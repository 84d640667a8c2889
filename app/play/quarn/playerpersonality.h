#pragma once
// PlayerPersonality: the weakened engine of the handicap and friend levels. It holds the
// ratings and the handicap level that decide the search depth, the sliders that give some moves
// a bonus, and the evaluators the move choice makes on first use. Copies take the values only,
// never the evaluators.
#include "app/engines/evaluatedvariationvector.h"
#include "app/play/quarn/candidatemovelist.h"
#include "app/tactics/featureevaluator.h"

#include <cstdint>
#include <memory>

class ChessPosition;
class RandomGenerator;

class PlayerPersonality {
public:
    // The slider value that gives no bonus.
    static constexpr std::int16_t kNeutral = 50;
    // The target rating of level 0, and its bounds in percent of the engine's rating.
    static constexpr std::int32_t kLevelZeroRating = 2350;
    static constexpr std::int32_t kHighestTargetPercent = 85;
    static constexpr std::int32_t kLowestTargetPercent = 50;
    // Rating points per ply of search depth, and the least depth.
    static constexpr std::int32_t kRatingPerPly = 200;
    static constexpr std::int32_t kLeastDepth = 3;

    PlayerPersonality() = default;
    // Sets every default, then copies the values of the other.
    PlayerPersonality(const PlayerPersonality& other);
    PlayerPersonality& operator=(const PlayerPersonality& other);
    ~PlayerPersonality();

    // level := the handicap level; the target rating becomes level + 2350, held between 50 %
    // and 85 % of the engine's rating (the upper bound applied first).
    void SetLevel(std::int32_t value);
    // The plies of the fixed-depth search: (target - engine / 2) / 200, one more with the
    // chance of the remainder in 200, at least 3.
    std::int32_t SearchDepth(RandomGenerator& random) const;
    // Makes the evaluators that the move choice uses when they are missing.
    void MakeEvaluators();

    std::int32_t randomness = 50;
    std::int32_t engineRating = 2400;
    std::int32_t targetRating = 1600;
    std::int32_t level = 0;
    std::int16_t blunderRange = 5;
    std::int16_t kingAttack = kNeutral;
    std::int16_t kingDefence = kNeutral;
    std::int16_t pawnStructure = kNeutral;
    std::int16_t piecePlacement = kNeutral;
    std::int16_t mobility = kNeutral;
    std::int16_t centreControl = kNeutral;
    std::int16_t pieceTrading = kNeutral;
    std::int16_t piecePlaySet = 0;
    std::int16_t piecePlay = kNeutral;
    bool levelMode = false;
    // The evaluators, made on first use and never copied.
    std::unique_ptr<ChessEngine64::EvaluatedVariationVector> lines;
    std::unique_ptr<CandidateMoveList> moveTables[2];
    std::unique_ptr<FeatureEvaluator> evaluators[2];
    std::unique_ptr<ChessPosition> scratch;
    std::int32_t lastOddsChoice = -1;

private:
    void CopyValues(const PlayerPersonality& other);
};
