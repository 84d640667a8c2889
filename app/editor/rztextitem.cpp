#include "app/editor/rztextitem.h"

#include <algorithm>

namespace {
// Languages the editor shows; language 7 is stored but not edited.
constexpr int kEditedLanguages = 7;
// Item type code of a plain text.
constexpr int kPlainTextType = 18;
} // namespace

RZTextItem::RZTextItem() {
    header.record.InitText();
}

RZTextItem::RZTextItem(const DirEntry& databaseFile) : RZBaseTextItem(databaseFile) {
    header.record.InitText();
}

int RZTextItem::GetType() const {
    return HasTextHeader() ? kPlainTextType : 0;
}

bool RZTextItem::IsEqual(const RZBaseTextItem& other) const {
    const auto* plain = dynamic_cast<const RZTextItem*>(&other);
    return plain != nullptr && RZBaseTextItem::IsEqual(other) && format == plain->format;
}

const SString& RZTextItem::GetFormat(int language) const {
    return format[Index(language)];
}

void RZTextItem::SetFormat(const SString& value, int language) {
    format[Index(language)] = value;
}

void RZTextItem::GetLanguage(int language, SString& chars, SString& formatPart) const {
    chars = GetText(language);
    formatPart = GetFormat(language);
}

int RZTextItem::GetMaxTextLength() const {
    unsigned longest = 0;
    for (int language = 0; language < kEditedLanguages; ++language)
        longest = std::max({longest, GetText(language).Len(), GetFormat(language).Len()});
    return static_cast<int>(longest);
}
