/*
 * Keeps texts by language number in an ordered map that never holds an empty text, which lets the
 * fallback search and the written count rely on the entries.
 */
#include "app/core/texts/languagetextmap.h"

#include "app/core/data/databuffer.h"

void LanguageTextMap::Set(std::int32_t language, const SString& text) {
    // Erasing first matters, because emplace would leave an existing entry unchanged.
    texts.erase(language);
    if (text.Len() > 0)
        texts.emplace(language, text);
}

SString LanguageTextMap::Get(std::int32_t language) const {
    const auto found = texts.find(language);
    return found == texts.end() ? SString() : found->second;
}

SString LanguageTextMap::GetWithFallback(std::int32_t language) const {
    SString text = Get(language);
    for (std::int32_t other = 7; text.Len() == 0 && other <= 17; ++other)
        text = Get(other);
    return text;
}

void LanguageTextMap::Write(DataBuffer& buffer) const {
    buffer.WriteInt(static_cast<std::int32_t>(texts.size()));
    for (const auto& [language, text] : texts) {
        buffer.WriteInt(language);
        buffer.WriteString(text);
    }
}
