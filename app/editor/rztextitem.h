#pragma once
// A plain text item: beside the characters of each language (kept by the base) the format
// part that holds the attributes, pictures and links of that language's rich text.
#include "app/editor/rzbasetextitem.h"

class RZTextItem : public RZBaseTextItem {
public:
    // Most bytes of a stored text item record a reader takes.
    static constexpr int kMaxStoredSize = 0x40000;

    // An empty text item with a text header (kind 3), flag byte 1.
    RZTextItem();
    // An empty text item of the database file.
    explicit RZTextItem(const DirEntry& databaseFile);

    // 18 when the header is a text header (kind 3), else 0.
    int GetType() const override;
    // False unless the other item is a plain text item with equal characters and format parts.
    bool IsEqual(const RZBaseTextItem& other) const override;
    // 0x40000.
    int GetMaxStoredSize() const override { return kMaxStoredSize; }

    // The format part of the language (index modulo 8); empty when it has no rich part.
    const SString& GetFormat(int language) const;
    // Stores the format part of the language.
    void SetFormat(const SString& value, int language);
    // Copies the characters and the format part of the language.
    void GetLanguage(int language, SString& chars, SString& formatPart) const;
    // The largest length among the characters and format parts of languages 0 to 6.
    int GetMaxTextLength() const;

private:
    std::array<SString, kLanguages> format;
};
