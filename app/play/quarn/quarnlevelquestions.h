#pragma once
// QuarnLevelQuestions: the questions the product play kernel asks before it sets a weakened or
// fixed level: the friend mode, the engine personality, sparring, the odds start positions and
// the numbers of the fixed time and depth levels. The play mode's dialogs answer them; every
// answer is false (or a negative choice) when the user cancels.
#include <cstdint>

class ChessPosition;
class PlayerPersonality;

class QuarnLevelQuestions {
public:
    virtual ~QuarnLevelQuestions() = default;
    // The friend mode's handicap: the dialog sees the games, the percentage and the proposed
    // value, and changes the value.
    virtual bool AskFriend(std::int32_t games, std::int32_t percent, std::int32_t& value) = 0;
    // The engine personality of the handicap level, edited in place.
    virtual bool AskHandicap(PlayerPersonality& record) = 0;
    // The sparring level's settings.
    virtual bool AskSparring() = 0;
    // The odds start positions: the dialog changes the position (a classical start) and gives
    // the chosen number (negative: cancelled) and whether Black is at the bottom.
    virtual int AskOdds(ChessPosition& position, int lastChoice, bool& blackAtBottom) = 0;
    // A number from low to high under the message's text, changed in place.
    virtual bool AskNumber(std::int32_t& value, std::int32_t low, std::int32_t high,
                           int message) = 0;
};
