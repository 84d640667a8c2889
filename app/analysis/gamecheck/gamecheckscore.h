#pragma once
// The counters of an engine game check and their total, and the options a check runs with.
#include <cstdint>

// What a check counted; the points of each verdict are those of Total.
struct GameCheckScore {
    // 3 x good3 + 2 x (good2a + good2b + 4 x bonus8 + 2 x good4 - startMissed - lost) +
    // missed1 + tactic1.
    std::int32_t Total() const;
    // Every counter 0.
    void Clear() { *this = GameCheckScore(); }

    std::int32_t checked = 0;     // moves checked for legality
    std::int32_t illegal = 0;     // illegal moves found
    std::int32_t good3 = 0;       // the best of several good moves
    std::int32_t good2a = 0;      // a good move that is not the engine's best
    std::int32_t good2b = 0;      // the only good move, no tactic confirmed
    std::int32_t tactic1 = 0;     // a tactic
    std::int32_t good4 = 0;       // the only good move the tactics search missed
    std::int32_t bonus8 = 0;      // set by the owner of the check
    std::int32_t lost = 0;        // points lost by mistakes
    std::int32_t missed1 = 0;     // a mistake at a line's first move after a good reply
    std::int32_t startMissed = 0; // good first moves the game missed
};

// How a check runs: the base time of one analysis and whether verdicts carry their texts.
struct GameCheckOptions {
    // Bounds of the stored time, in seconds.
    static constexpr std::int32_t kMinTime = 3;
    static constexpr std::int32_t kMaxTime = 3600;

    // The time the user entered becomes the stored base time: round(t / 1.3), clamped to
    // 3..3600 (the check spends up to 1.6 times the base time on one position).
    void SetEnteredTime(std::int32_t seconds);

    std::int32_t timePerMove = 3; // seconds
    bool withComments = true;
    bool offerComments = true;
};
