#pragma once
// A plain text item: beside the characters of each language (kept by the base) the format
// part that holds the attributes, pictures and links of that language's rich text. Its link
// operations walk the links of languages 0 to 6; language 7 is stored and compared only.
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
    int GetItemType() const override;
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

    // Appends, per game link with a header, the number the database finds for it.
    void CollectLinkedGames(std::vector<std::int32_t>& numbers,
                            TextLinkDatabase& database) const override;
    // Appends the entry numbers of the key links whose key id is 4.
    void CollectNumberedLinks(std::vector<std::int32_t>& numbers) const override;
    // Renumbers the key links (a number not in the old list gets the table's default).
    void RenumberLinks(const std::vector<std::int32_t>& oldNumbers,
                       const NumberTable& newNumbers) override;
    // Content flags from the owned media files: audio 0x10000, picture 0x20000, video
    // 0x40000, stream or audio stream 0x4000000; 0 without file links.
    void UpdateMediaFlags() override;
    // With strip: removes every media link, its anchor becoming a blank; true when one was
    // removed. Otherwise copies every owned media file from the source into the target and
    // gives each media link the copy's name (an empty name when its file was not copied);
    // true when a file was copied.
    bool ImportLinkedFiles(TextLinkDatabase& source, TextLinkDatabase& target, bool strip) override;
    // Adds the name of every owned new-format media file to the list with its tag.
    void CollectLinkedFiles(DirEntryList& list, bool secondName) const override;
    // Maps the table links' tournament numbers through the table; true when one was met.
    bool RemapIndexLinks(const NumberTable& table) override;
    // Points the table links of one tournament number to another; true when one changed.
    bool ReplaceIndexLink(std::int32_t oldNumber, std::int32_t newNumber) override;
    // Retargets the text links from the old title and tournament to the new; true on change.
    bool RelinkTexts(const TextChange& change) override;
    // RenumberLinks; true when a key link was met.
    bool RenumberLinksChecked(const std::vector<std::int32_t>& oldNumbers,
                              const NumberTable& newNumbers) override;
    // Checks the text links of each language against the database, announcing the language
    // in the message list; true when a link changed.
    bool CheckTextLinks(TextLinkDatabase& database) override;
    // True when the text of language 0 begins with "ServerFileName=".
    bool IsServerFile() const override;
    // The server file's name (up to the first carriage return) and the decimal id of the
    // following "ServerFileId=" line; -1 without the first key or without the second line
    // (the name is then still given when the first key is there).
    int GetServerFileId(SString& name) const override;

private:
    std::array<SString, kLanguages> format;
};
