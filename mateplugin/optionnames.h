#pragma once
// The solver's string table: the names of its four options in English and German, chosen by
// the user's language as the program's other texts are.

namespace mate {

// The text of a string id (1-4) in the language; an empty text for another id.
const char* OptionText(int stringId, bool german);
// True when the user's language (LC_ALL, LC_MESSAGES or LANG, in this order) is German.
bool UsesGermanTexts();

} // namespace mate
