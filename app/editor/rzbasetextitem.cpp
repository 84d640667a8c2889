#include "app/editor/rzbasetextitem.h"

namespace {
// Languages whose titles are shown and searched; language 7 is stored only.
constexpr int kTextTitleLanguages = 7;
} // namespace

RZBaseTextItem::RZBaseTextItem() {
    header.gameNumber = kNoItemNumber;
}

RZBaseTextItem::RZBaseTextItem(const DirEntry& databaseFile) : databaseEntry(databaseFile) {
    header.gameNumber = kNoItemNumber;
}

bool RZBaseTextItem::IsEqual(const RZBaseTextItem& other) const {
    return texts == other.texts;
}

SString RZBaseTextItem::GetDisplayTitle(int preferredLanguage, int secondLanguage) const {
    const SString& preferred =
        titles[preferredLanguage >= 0 && preferredLanguage < kLanguages ? preferredLanguage : 0];
    if (preferred.Len() > 0)
        return preferred;
    const SString& second = GetTitle(secondLanguage);
    if (second.Len() > 0)
        return second;
    for (int language = 0; language < kTextTitleLanguages; ++language)
        if (titles[Index(language)].Len() > 0)
            return titles[Index(language)];
    return SString();
}

bool RZBaseTextItem::MatchesTitle(const SString& text, bool whole) const {
    for (int language = 0; language < kTextTitleLanguages; ++language) {
        const SString& title = titles[Index(language)];
        if (whole ? title == text : title.Search(text) != StringNotFound)
            return true;
    }
    return false;
}
