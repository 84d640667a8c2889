#pragma once
// The annotation and medal criterion of a game search.
#include <cstdint>

class RZGame;

struct AnnotationCriterion {
    // True when any annotation criterion is switched on.
    bool IsActive() const;
    // The first ply whose annotations satisfy the criterion, or 0x1FFFFFFF.
    std::int32_t MatchGame(RZGame& game);

    std::uint8_t active = 0;
    std::uint32_t medals = 0; // medal bits a game must carry
};
