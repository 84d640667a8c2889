#pragma once
// LanguageTextMap: one text per language number (the message catalogs' language numbers), as
// the entries of the online calendar carry their titles.
#include <cstdint>
#include <map>

#include "framework/base/sstring.h"

class DataBuffer;

class LanguageTextMap {
public:
    // Replaces the language's text; an empty text removes it.
    void Set(std::int32_t language, const SString& text);
    // The language's text; empty when there is none.
    SString Get(std::int32_t language) const;
    // The language's text, or else the first text among the languages 7 to 17 in ascending
    // order; empty when none of them has one.
    SString GetWithFallback(std::int32_t language) const;
    // Writes the number of entries (32 bits), then each language (32 bits) and its text in
    // ascending order of language.
    void Write(DataBuffer& buffer) const;

private:
    std::map<std::int32_t, SString> texts;
};
