#pragma once
// The format string of one language of a text, opened for the link operations of database
// maintenance: finding, collecting and rewriting the links it stores without building a
// document. Layout: word version, word link count, word file-link count, then per record a
// word type, the position (a long from version 310 on, else a word), a word size and size
// bytes of the link's own data. Records that run past the string end the walk.
#include "app/chess/rztournament.h"
#include "app/editor/cbuffer.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class AHyperLink;
class DirEntryList;
class TextLinkDatabase;

// The place of one link record inside a format string.
struct FormatRecord {
    std::uint16_t type = 0;    // the record's type word
    std::int32_t position = 0; // the anchor's index plus one
    std::size_t start = 0;     // offset of the type word
    std::size_t sizeAt = 0;    // offset of the size word
    std::uint16_t size = 0;    // bytes of the link's own data
    // Offset of the link's own data.
    std::size_t DataStart() const { return sizeAt + 2; }
    // Offset just past the record.
    std::size_t End() const { return DataStart() + size; }
};

// A table of numbers with the value that stands for every index outside it.
struct NumberTable {
    std::vector<std::int32_t> values;
    std::int32_t defaultValue = 0;
    // values[index], or the default for a negative index or one beyond the table.
    std::int32_t At(std::int64_t index) const;
};

// What changed of a text that links point to: its title of one language and its tournament.
struct TextChange {
    SString oldTitle;
    SString newTitle;
    RZTournament oldTournament;
    RZTournament newTournament;
};

class CTextFormatInfo : public CBuffer {
public:
    // Media file kinds of the media record types.
    enum FileKind {
        NoFile = 0,
        FilePicture = 1,
        FileAudio = 2,
        FileVideo = 3,
        FileStream = 4,
        FileAudioStream = 5
    };

    // Opens a copy of the format string; the operations edit the copy (ToString gives it).
    explicit CTextFormatInfo(const SString& format);
    // Opens copies of the characters and the format string of the same language, for the
    // operations that also change anchor characters.
    CTextFormatInfo(const SString& chars, const SString& format);

    // The whole format string with every change made so far.
    SString ToString() const override;
    // The characters with every change made so far (empty when opened without them).
    const SString& GetChars() const { return chars; }

    // The file kind of a media record type (6, 7, 8, 18 to 23, 29, 30, 33 to 38), else 0.
    static int MediaFileKind(int type);
    // True for the owned new-format file types 21, 22, 23, 29, 33, 35 and 37.
    static bool IsOwnedFileType(int type);
    // The tag a file of the kind carries in a file list: audio 16, video 18, stream 26,
    // audio stream 38, any other 17.
    static std::uint16_t FileKindTag(int kind);

    // The type and position of record k without moving the read position; false when there
    // is no record k.
    bool PeekRecord(int k, int& type, std::int32_t& position) const;
    // The number of owned new-format file records; below version 200 the stored count.
    int CountOwnedFileLinks() const;
    // The n-th media record (from 0): its first name, or with second its second name, and
    // its offset; answers its file kind, 0 when there are fewer.
    int FindMediaLink(int n, SString& name, std::size_t& recordStart, bool second) const;
    // The same over the owned new-format file records.
    int FindOwnedFileLink(int n, SString& name, std::size_t& recordStart, bool second) const;
    // Adds the non-empty name (first, or with second the second) of every owned new-format
    // file record to the list, tagged by its kind; answers how many were added.
    int CollectLinkedFiles(DirEntryList& list, bool second) const;
    // Gives the n-th media record (as FindMediaLink counts) the new first name; 0, or -1
    // when there is no such record or the record would outgrow its size word.
    int ReplaceMediaLinkName(int n, const SString& newName);
    // Appends, for every game link whose reference holds a header, the number the database
    // finds for that header (first match).
    void CollectLinkedGames(std::vector<std::int32_t>& numbers, TextLinkDatabase& database) const;
    // Appends the entry number of every key link whose key id is 4.
    void CollectNumberedLinks(std::vector<std::int32_t>& numbers) const;
    // Every table link's number i becomes table.At(i); answers whether a table link was met.
    bool RemapIndexLinks(const NumberTable& table);
    // Every table link to oldNumber gets newNumber; answers whether one was replaced.
    bool ReplaceIndexLink(std::int32_t oldNumber, std::int32_t newNumber);
    // Every key link's entry number is looked up in the old numbers (first equal entry); its
    // index selects the new number (the default when not found); answers whether a key link
    // was met.
    bool RenumberLinks(const std::vector<std::int32_t>& oldNumbers, const NumberTable& newNumbers);
    // Points the text links to the changed text (its old title in its old tournament) to its
    // new title and tournament; answers whether a link changed.
    bool RelinkTexts(const TextChange& change);
    // Looks every text link's text up in the database and repairs its title when the text's
    // titles no longer hold it exactly, reporting to the message list; answers whether a
    // link changed.
    bool CheckTextLinks(TextLinkDatabase& database);
    // Removes every media record and turns its anchor character into a space; the link count
    // becomes the records left and the file-link count 0. False when opened without
    // characters.
    bool StripFileLinks();

private:
    // Reads the header of the record at the offset; false when it runs past the string.
    bool ReadRecord(std::size_t at, FormatRecord& record) const;
    // Every readable record in order.
    std::vector<FormatRecord> Records() const;
    // Calls visit on each record in order; visit may change the record's length, and the
    // next record is found from its corrected size.
    template <class Visit> void ForEachRecord(Visit visit);
    // Calls visit (record, text link) on each text link whose target is complete.
    template <class Visit> void ForEachReadyTextLink(Visit visit);
    // The n-th record whose type passes the filter.
    template <class Filter>
    int FindFileRecord(int n, SString& name, std::size_t& recordStart, bool second,
                       Filter filter) const;
    // The link object of the record, built from its stored fields.
    std::unique_ptr<AHyperLink> MakeLink(const FormatRecord& record) const;
    // Offset of the field after the first count strings of the record's data.
    std::size_t FieldAfterStrings(const FormatRecord& record, int count) const;
    // Puts the string in place of the one at the offset inside the record, correcting the
    // record's size word; false when the record would outgrow it.
    bool ReplaceString(FormatRecord& record, std::size_t fieldAt, const SString& text);
    // Writes a 32-bit value in place.
    void PutLong(std::size_t at, std::int32_t value);
    // Writes a 16-bit value in place.
    void PutWord(std::size_t at, std::uint16_t value);
    // The version word.
    int GetVersion() const;

    SString chars;
    bool hasChars = false;
};
