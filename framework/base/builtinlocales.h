#pragma once
// The built-in languages (English, German, French) and countries of International.
#include "framework/base/international.h"

// Fills a language table with the built-in texts and text functions of its `language`;
// a key without built-in data leaves the table unchanged.
void ApplyBuiltInLanguage(LanguageTable& table);
// Fills a country table with the built-in formats of its `country`; a key without built-in
// data leaves the table unchanged.
void ApplyBuiltInCountry(CountryTable& table);
