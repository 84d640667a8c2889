#pragma once
// The text of a game's round: "r", or "r.s" with a sub-round.
#include <cstdint>
#include <string>

// "r" for a round without sub-round (0), else "r.s".
std::string RoundToText(std::uint8_t round, std::uint8_t subRound);
