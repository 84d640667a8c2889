#pragma once
// The base of the text items a native database stores beside its games: a title and a body
// text in each of eight languages, the stored flag byte and the database file it belongs to.
#include "app/chess/rzgame.h"
#include "framework/base/direntry.h"
#include "framework/base/sstring.h"

#include <array>
#include <cstddef>
#include <cstdint>

class RZBaseTextItem : public RZItem {
public:
    // Number of languages of a text item; language indexes are taken modulo this.
    static constexpr int kLanguages = 8;
    // The stored flag byte of a new item.
    static constexpr std::uint8_t kNewItemFlag = 1;
    // The header's item number of an item that has no number in a database yet.
    static constexpr std::int32_t kNoItemNumber = 999999999;

    // An empty item without a database file: stored flag 1, header item number 999999999.
    RZBaseTextItem();
    // An empty item of the database file.
    explicit RZBaseTextItem(const DirEntry& databaseFile);

    // 0 for the base; the text item kinds answer their own type code.
    int GetType() const override { return 0; }

    // The title of the language.
    const SString& GetTitle(int language) const { return titles[Index(language)]; }
    // Stores the title of the language.
    void SetTitle(const SString& title, int language) { titles[Index(language)] = title; }
    // The body text of the language.
    const SString& GetText(int language) const { return texts[Index(language)]; }
    // Stores the body text of the language.
    void SetText(const SString& text, int language) { texts[Index(language)] = text; }
    // True when the body text of the language is not empty.
    bool HasText(int language) const { return texts[Index(language)].Len() > 0; }
    // True when the eight body texts of both items are equal (titles are not compared).
    virtual bool IsEqual(const RZBaseTextItem& other) const;

    // The title shown for the item: the preferred language's (language 0's when the index is
    // 8 or more), else the second language's, else the first non-empty title of languages 0
    // to 6; empty when all are empty.
    SString GetDisplayTitle(int preferredLanguage, int secondLanguage) const;
    // The title shown in game lists: GetDisplayTitle.
    SString GetListTitle(int preferredLanguage, int secondLanguage) const {
        return GetDisplayTitle(preferredLanguage, secondLanguage);
    }
    // With whole: one of the titles of languages 0 to 6 equals the text; else one contains it.
    bool MatchesTitle(const SString& text, bool whole) const;

    // The stored flag byte that the game file keeps with the texts.
    std::uint8_t GetItemFlag() const { return itemFlag; }
    // Sets the stored flag byte.
    void SetItemFlag(std::uint8_t flag) { itemFlag = flag; }
    // The largest stored record a reader must take for this kind of item; 0 for the base.
    virtual int GetMaxStoredSize() const { return 0; }

    // The database file of the item.
    const DirEntry& GetDatabaseEntry() const { return databaseEntry; }
    // Sets the database file of the item.
    void SetDatabaseEntry(const DirEntry& entry) { databaseEntry = entry; }
    // The item's number in its database (the header's), 999999999 when it has none.
    std::int32_t GetItemNumber() const { return header.gameNumber; }
    // Sets the item's number.
    void SetItemNumber(std::int32_t number) { header.gameNumber = number; }
    // The index of the item's media-list entry, -1 for none.
    std::int32_t GetMediaIndex() const { return mediaIndex; }
    // Sets the media-list index.
    void SetMediaIndex(std::int32_t index) { mediaIndex = index; }

protected:
    // The array index of a language number: the number modulo 8.
    static std::size_t Index(int language) {
        return static_cast<std::size_t>(((language % kLanguages) + kLanguages) % kLanguages);
    }
    // True when the header is a text header (kind 3).
    bool HasTextHeader() const { return header.record.Kind() == HeaderRecord::KindText; }

private:
    std::array<SString, kLanguages> texts;
    std::array<SString, kLanguages> titles;
    std::uint8_t itemFlag = kNewItemFlag;
    DirEntry databaseEntry;
    std::int32_t mediaIndex = -1;
};
