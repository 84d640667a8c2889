#pragma once
// ECO opening codes: the 16-bit form code = (index + 1) * 128 + sub, index = letter * 100 +
// number (A00 = 0 .. E99 = 499), sub the sub-code 0-127; codes below 128 mean no
// classification. The text form is A00 to E99, with "/" and two digits for a sub-code.
#include <cstdint>

// Writes the text of a code into buffer (room for 7 characters with the NUL): "C42" or
// "C42/07"; sub-codes above 99 are written "99"; a code outside A00-E99 gives an empty text.
void EcoCodeToText(std::uint16_t code, char* buffer);
// The code of a text such as "B2", "C42" or "C42/7" (at most 7 characters are read, never
// past the NUL); with toRangeEnd a missing part is filled with its largest value (B2 gives
// B29/127). 0 when the first character is no letter A-E.
std::uint16_t EcoCodeFromText(const char* text, bool toRangeEnd);
