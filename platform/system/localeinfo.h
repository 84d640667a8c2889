#pragma once
// The user's profile settings: the section "intl" answers from the system locale
// (LC_ALL, LC_* and LANG with the locale's date, time, number and currency data).

namespace plat {

// Copies the text of `key` in `section` into `buffer` (at most size - 1 characters and a
// terminating zero) and returns the number of characters copied. A key the profile lacks
// gives `defaultValue`. Only the section "intl" holds keys; texts are in code page 1252.
// With the C or POSIX locale, an unset or unknown locale, every key is missing.
unsigned GetProfileString(const char* section, const char* key, const char* defaultValue,
                          char* buffer, unsigned size);

// The integer value of `key` in `section`, or `defaultValue` when the profile lacks the key.
int GetProfileInt(const char* section, const char* key, int defaultValue);

} // namespace plat
