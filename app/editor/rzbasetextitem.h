#pragma once
// The base of the text items a native database stores beside its games: a title and a body
// text in each of eight languages, the stored flag byte and the database file it belongs to.
#include "app/chess/rzgame.h"
#include "framework/base/direntry.h"
#include "framework/base/sstring.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

class DirEntryList;
class TextLinkDatabase;
struct NumberTable;
struct TextChange;

class RZBaseTextItem : public RZItem {
public:
    // Number of languages of a text item; language indexes are taken modulo this, and a
    // negative index is refused: reading it gives an empty text, writing it changes nothing.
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
    int GetItemType() const override { return 0; }

    // The title of the language.
    const SString& GetTitle(int language) const {
        return IsLanguage(language) ? titles[Index(language)] : NoText();
    }
    // Stores the title of the language.
    void SetTitle(const SString& title, int language) {
        if (IsLanguage(language))
            titles[Index(language)] = title;
    }
    // The body text of the language.
    const SString& GetText(int language) const {
        return IsLanguage(language) ? texts[Index(language)] : NoText();
    }
    // Stores the body text of the language.
    void SetText(const SString& text, int language) {
        if (IsLanguage(language))
            texts[Index(language)] = text;
    }
    // True when the body text of the language is not empty.
    virtual bool HasText(int language) const { return GetText(language).Len() > 0; }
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

    // The operations on the links inside the item's texts. The base holds no links: it
    // collects nothing, changes nothing and answers false.

    // Appends the numbers of the games its game links point to in the database.
    virtual void CollectLinkedGames(std::vector<std::int32_t>& /*numbers*/,
                                    TextLinkDatabase& /*database*/) const {}
    // Appends the entry numbers of its key links to numbered games.
    virtual void CollectNumberedLinks(std::vector<std::int32_t>& /*numbers*/) const {}
    // Renumbers its key links from the old numbers to the new ones.
    virtual void RenumberLinks(const std::vector<std::int32_t>& /*oldNumbers*/,
                               const NumberTable& /*newNumbers*/) {}
    // Sets the header's content flags from the media files its texts link.
    virtual void UpdateMediaFlags() {}
    // Carries the linked media files into the target database (or with strip removes the
    // media links); true when the item changed.
    virtual bool ImportLinkedFiles(TextLinkDatabase& /*source*/, TextLinkDatabase& /*target*/,
                                   bool /*strip*/) {
        return false;
    }
    // Adds the media files its texts own to the list, each tagged with its media type.
    virtual void CollectLinkedFiles(DirEntryList& /*list*/, bool /*secondName*/) const {}
    // Maps its table links' tournament numbers through the table; true when one was met.
    virtual bool RemapIndexLinks(const NumberTable& /*table*/) { return false; }
    // Points its table links from one tournament number to another; true when one changed.
    virtual bool ReplaceIndexLink(std::int32_t /*oldNumber*/, std::int32_t /*newNumber*/) {
        return false;
    }
    // Retargets its text links from a changed text's old title and tournament to the new.
    virtual bool RelinkTexts(const TextChange& /*change*/) { return false; }
    // RenumberLinks; true when a key link was met.
    virtual bool RenumberLinksChecked(const std::vector<std::int32_t>& /*oldNumbers*/,
                                      const NumberTable& /*newNumbers*/) {
        return false;
    }
    // Checks and repairs its text links against the database; true when one changed.
    virtual bool CheckTextLinks(TextLinkDatabase& /*database*/) { return false; }
    // True when the item stands for a file kept on the playing server.
    virtual bool IsServerFile() const { return false; }
    // The server file's name into name and its id; -1 when the item is no server file.
    virtual int GetServerFileId(SString& /*name*/) const { return -1; }

    // The database file of the item.
    const DirEntry& GetDatabaseEntry() const { return databaseEntry; }
    // Sets the database file of the item.
    virtual void SetDatabaseEntry(const DirEntry& entry) { databaseEntry = entry; }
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
        return static_cast<std::size_t>(language % kLanguages);
    }
    // False for a negative language index, which no accessor uses.
    static bool IsLanguage(int language) { return language >= 0; }
    // The empty text a refused language index reads.
    static const SString& NoText() {
        static const SString empty;
        return empty;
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
