#pragma once
// MoveInterval: a stretch of plies of a game; InitiativeInterval is one in which a side held
// the initiative (kind 1) or ran an attack (kind 3).
#include "app/chess/evalscore.h"

#include <cstdint>

class InitiativeInterval;

class MoveInterval {
public:
    MoveInterval(int start, int end)
        : startPly(static_cast<std::int16_t>(start)), endPly(static_cast<std::int16_t>(end)) {}
    virtual ~MoveInterval() = default;
    virtual const InitiativeInterval* AsInitiativeInterval() const { return nullptr; }

    std::int16_t startPly;
    std::int16_t endPly;
};

class InitiativeInterval : public MoveInterval {
public:
    static constexpr std::int16_t kInitiative = 1;
    static constexpr std::int16_t kAttack = 3;

    InitiativeInterval(int start, int end, int kind, int side, const EvalScore& evaluation,
                       int averageThreat)
        : MoveInterval(start, end), kind(static_cast<std::int16_t>(kind)), side(side),
          evaluation(evaluation), averageThreat(static_cast<std::int16_t>(averageThreat)) {}
    const InitiativeInterval* AsInitiativeInterval() const override { return this; }

    std::int16_t kind;
    std::int32_t side;
    EvalScore evaluation; // the evaluation at the end ply
    std::int16_t averageThreat;
};
