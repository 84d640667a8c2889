/*
 * Formats both bytes as decimal numbers: 5 and 2 give "5.2".
 */
#include "app/textexport/roundtext.h"

std::string RoundToText(std::uint8_t round, std::uint8_t subRound) {
    std::string text = std::to_string(round);
    if (subRound != 0)
        text += "." + std::to_string(subRound);
    return text;
}
