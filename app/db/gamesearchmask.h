#pragma once
// The game search mask: every criterion of a game search. This holds the game-body parts that
// the position search booster turns into its query: the material ranges, the position pattern
// and the manoeuvre steps, with the switches that put each part on.
#include <cstdint>

class RZStream;

#include "app/db/annotationcriterion.h"
#include "app/db/manoeuvrecriterion.h"
#include "app/db/materialcriterion.h"
#include "app/db/positionpattern.h"
#include "app/db/timecontrolcriterion.h"

class GameSearchMask {
public:
    // Derives combined: at least two of the material, position and manoeuvre parts are on.
    void UpdateCombined();
    // Writes the mask in its stream form (version 16); full adds every range and text field.
    void Write(RZStream& stream, bool full) const;
    // Reads a mask stored in the given stream-form version; false on a damaged stream.
    bool Read(RZStream& stream, std::int32_t version);

    MaterialCriterion material;
    PositionPattern position;
    ManoeuvreCriterion manoeuvre;
    AnnotationCriterion annotations;
    TimeControlCriterion timeControl;
    std::uint8_t materialOn = 0;
    std::uint8_t positionOn = 0;
    std::uint8_t manoeuvreOn = 0;
    std::uint8_t combined = 0;
};
