#pragma once
// The move texts of the move tutor in the interface languages whose move texts carry localised
// piece letters instead of figurines (IsLocalLetterLanguage of the message catalogs).
#include "framework/base/sstring.h"

// Whether the program language of the frame settings writes moves with localised letters.
bool UsesLocalLetters();
// The move text with each figurine piece character (0xA2 to 0xA7) as the interface's localised
// piece letter (messages 122 to 127) and each capture character 0x8D as 'x'.
SString LettersForFigurines(const SString& text);
