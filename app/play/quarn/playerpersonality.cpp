/*
 * Turns a handicap level into a target rating, and the target rating into a search depth. SetLevel
 * has to run again after engineRating changes, since the bounds are worked out there.
 * MakeEvaluators may be called before each use, as it fills just the gaps.
 */
#include "app/play/quarn/playerpersonality.h"

#include "app/chess/position.h"
#include "app/core/numbers/randomgenerator.h"

#include <algorithm>

PlayerPersonality::PlayerPersonality(const PlayerPersonality& other) {
    CopyValues(other);
}

PlayerPersonality& PlayerPersonality::operator=(const PlayerPersonality& other) {
    if (this != &other)
        CopyValues(other);
    return *this;
}

PlayerPersonality::~PlayerPersonality() = default;

// A value field added to the class must be added here too, or copies miss it.
void PlayerPersonality::CopyValues(const PlayerPersonality& other) {
    randomness = other.randomness;
    engineRating = other.engineRating;
    targetRating = other.targetRating;
    level = other.level;
    blunderRange = other.blunderRange;
    kingAttack = other.kingAttack;
    kingDefence = other.kingDefence;
    pawnStructure = other.pawnStructure;
    piecePlacement = other.piecePlacement;
    mobility = other.mobility;
    centreControl = other.centreControl;
    pieceTrading = other.pieceTrading;
    piecePlaySet = other.piecePlaySet;
    piecePlay = other.piecePlay;
    levelMode = other.levelMode;
    lastOddsChoice = other.lastOddsChoice;
}

void PlayerPersonality::SetLevel(std::int32_t value) {
    level = value;
    // With an engine of 2400 the bounds are 2040 and 1200: level 0 gives 2040, level -400 gives
    // 1950, level -1500 gives 1200.
    targetRating = std::min(value + kLevelZeroRating, engineRating * kHighestTargetPercent / 100);
    targetRating = std::max(targetRating, engineRating * kLowestTargetPercent / 100);
}

std::int32_t PlayerPersonality::SearchDepth(RandomGenerator& random) const {
    const std::int32_t above = std::max(0, targetRating - engineRating * 50 / 100);
    std::int32_t plies = above / kRatingPerPly;
    const std::int32_t remainder = above % kRatingPerPly;
    // Target 1950 with engine 2400 leaves 750: 3 plies, and a fourth in 150 of 200 draws.
    if (remainder > 0 && static_cast<std::int32_t>(random.GetRandom(kRatingPerPly)) < remainder)
        ++plies;
    return std::max(plies, kLeastDepth);
}

void PlayerPersonality::MakeEvaluators() {
    if (!lines)
        lines = std::make_unique<ChessEngine64::EvaluatedVariationVector>();
    for (int i = 0; i < 2; ++i) {
        if (!moveTables[i])
            moveTables[i] = std::make_unique<CandidateMoveList>();
        if (!evaluators[i])
            evaluators[i] = std::make_unique<FeatureEvaluator>();
    }
    if (!scratch)
        scratch.reset(static_cast<ChessPosition*>(CreatePosition(Variant::kClassical)));
}
