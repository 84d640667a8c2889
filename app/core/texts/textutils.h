#pragma once
// Small text helpers: Roman numerals for tournament and team tables, word wrapping, and the
// conversion of 8-bit texts of the system's code page into wide texts.
#include <vector>

#include "framework/base/sstring.h"

// The Roman numeral of n from 1 to 4999 (with the subtractive pairs IV, IX, XL, XC, CD and CM;
// 4000 and more as repeated M), in upper or lower case; an empty text for any other n.
void ToRomanNumeral(int n, SString& numeral, bool upperCase);
// The upper-case Roman numeral of n; empty outside 1 to 4999.
SString RomanNumeralText(int n);

// Splits the text at blanks (bytes 9 to 13 and the space) into lines of at most
// max(width, 2) characters not counting the blank that joins two words; a longer word gets a
// line of its own. Stops once maxLines lines are stored, keeping the line begun then, so the
// result may hold one line more than maxLines.
void WrapWords(const SString& text, int width, std::vector<SString>& lines, int maxLines);

// Converts the 8-bit text (the system's code page) into at most length - 1 wide characters
// ended by a zero; a length of -1 stands for the text's length plus 1. Nothing happens for a
// missing pointer or a length below 1 other than -1.
void AnsiToWide(char16_t* wide, const char* text, int length);
