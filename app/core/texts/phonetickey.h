#pragma once
// Keys of names that sound alike, in the manner of Soundex, and the vowels of a name.
#include "framework/base/sstring.h"

// One character (the name's first, after folding accents and upper-casing) and three digits;
// names that sound alike give the same key. Empty for an empty name.
SString PhoneticKey(const SString& name);
// The number of vowels (A, E, I, O, U, Y) of the upper-cased, accent-folded name.
int CountVowels(const SString& name);
// The vowels of the upper-cased, accent-folded name in their order.
SString VowelsOf(const SString& name);
