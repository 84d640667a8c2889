/*
 * Reads and edits a binary section of link records in place: a 6-byte header followed by records
 * of varying length. ReadRecord decodes the frame of one record, and the other methods walk the
 * section through Records, a list for reading, or ForEachRecord, whose visitor may rewrite the
 * record it is given. MakeLink turns a record into a link object when its fields are needed, but
 * changes go straight into the bytes through PutWord, PutLong and ReplaceString. StripFileLinks
 * does its own walk, since it deletes records and also edits the characters that anchor them.
 */
#include "app/editor/ctextformatinfo.h"

#include "app/chess/gameheader.h"
#include "app/core/data/byteorder.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/files/direntrylist.h"
#include "app/editor/editorlinkmanager.h"
#include "app/editor/gamelink.h"
#include "app/editor/keylink.h"
#include "app/editor/rzbasetextitem.h"
#include "app/editor/stringkeylink.h"
#include "app/editor/tablelink.h"
#include "app/editor/textlink.h"
#include "app/editor/textlinkdatabase.h"

#include <algorithm>

namespace {

// Offsets of the section header: version, link count, file-link count; records follow.
constexpr std::size_t kVersionAt = 0;
constexpr std::size_t kLinkCountAt = 2;
constexpr std::size_t kFileCountAt = 4;
constexpr std::size_t kFirstRecord = 6;
// Record types the operations handle.
constexpr int kTableLink = 4;
constexpr int kKeyLink = 10;
// A key link whose key id is this numbers a game of the database.
constexpr std::int64_t kNumberedKey = 4;
// Below this version the stored file-link count stands for the owned file links.
constexpr int kCountedVersion = 200;
// The byte that anchors a link in the characters.
constexpr char kAnchor = 4;
// Languages whose titles identify a text.
constexpr int kTitleLanguages = 7;

bool IsGameLink(int type) {
    return type == 2 || type == 26;
}

bool IsTextLink(int type) {
    return type == 5 || type == 25;
}

// Without a feedback manager the line is dropped, so checking links works without one too.
void AddMessage(const SString& line) {
    if (FeedBackManager* manager = GetFeedBackManager())
        manager->AddToMessageList(line);
}

// True when the tournament fields of a text link name the tournament.
bool NamesTournament(const TextLink& link, const RZTournament& tournament) {
    // A link stores only the year, which a tournament date holds above its low 9 bits: 2024 sits
    // in the date as 2024 << 9 = 1036288, and the shift brings it back.
    return link.GetTournamentTitle() == tournament.Title &&
           link.GetTournamentPlace() == tournament.Place &&
           link.GetTournamentYear() == static_cast<std::uint16_t>(tournament.Date >> 9);
}

// The title of the text that a link's title should take: none when one of the text's titles
// equals it; else the first title containing it, else the first containing it once the
// title's letters "x" are removed. Empty when no title holds it at all.
SString ChooseTitle(const RZBaseTextItem& text, const SString& wanted, bool& exact) {
    exact = false;
    // Each pass covers all seven languages before a looser one starts, so an exact title in the
    // last language wins over a partial match in the first.
    for (int language = 0; language < kTitleLanguages; ++language)
        if (text.GetTitle(language) == wanted) {
            exact = true;
            return wanted;
        }
    for (int language = 0; language < kTitleLanguages; ++language)
        if (text.GetTitle(language).Search(wanted) != StringNotFound)
            return text.GetTitle(language);
    for (int language = 0; language < kTitleLanguages; ++language) {
        // Only the copy loses its letters; the answer is the full title. A wanted "Bc6" is thus
        // found in "Bxc6 lines", and "Bxc6 lines" is returned.
        SString stripped = text.GetTitle(language);
        if (stripped.EraseAllChars('x').Search(wanted) != StringNotFound)
            return text.GetTitle(language);
    }
    return SString();
}

} // namespace

// An index outside the table, negative ones included, gives the default value. RenumberLinks
// relies on this when it passes -1 for a number it did not find.
std::int32_t NumberTable::At(std::int64_t index) const {
    if (index < 0 || index >= static_cast<std::int64_t>(values.size()))
        return defaultValue;
    return values[static_cast<std::size_t>(index)];
}

CTextFormatInfo::CTextFormatInfo(const SString& format) : CBuffer(format) {}

// hasChars records that the characters came along; StripFileLinks refuses to work without them.
CTextFormatInfo::CTextFormatInfo(const SString& characters, const SString& format)
    : CBuffer(format), chars(characters), hasChars(true) {}

SString CTextFormatInfo::ToString() const {
    if (bytes.empty())
        return SString();
    // The length is passed explicitly because the section is binary and its words can contain zero
    // bytes.
    return SString(reinterpret_cast<const char*>(bytes.data()), 0,
                   static_cast<unsigned>(bytes.size()), true);
}

// NoFile doubles as the answer for a record that is no media link, and FindMediaLink,
// ReplaceMediaLinkName and StripFileLinks use it as their filter.
int CTextFormatInfo::MediaFileKind(int type) {
    switch (type) {
    case 6:
    case 20:
    case 23:
        return FilePicture;
    case 7:
    case 19:
    case 21:
        return FileAudio;
    case 8:
    case 18:
    case 22:
        return FileVideo;
    case 29:
    case 30:
    case 35:
    case 36:
    case 37:
    case 38:
        return FileStream;
    case 33:
    case 34:
        return FileAudioStream;
    default:
        return NoFile;
    }
}

// Every type listed here also has a kind in MediaFileKind. CollectLinkedFiles depends on that,
// since it takes NoFile as the end of the owned links; a type added here must be added there too.
bool CTextFormatInfo::IsOwnedFileType(int type) {
    switch (type) {
    case 21:
    case 22:
    case 23:
    case 29:
    case 33:
    case 35:
    case 37:
        return true;
    default:
        return false;
    }
}

// Pictures have no case of their own and share tag 17 with unlisted kinds.
std::uint16_t CTextFormatInfo::FileKindTag(int kind) {
    switch (kind) {
    case FileAudio:
        return 16;
    case FileVideo:
        return 18;
    case FileStream:
        return 26;
    case FileAudioStream:
        return 38;
    default:
        return 17;
    }
}

// A section too short for a version word counts as version 0 and so falls under the rules for old
// versions.
int CTextFormatInfo::GetVersion() const {
    return bytes.size() >= 2 ? byteorder::GetLE16(bytes.data() + kVersionAt) : 0;
}

bool CTextFormatInfo::ReadRecord(std::size_t at, FormatRecord& record) const {
    const std::size_t positionWidth = GetVersion() >= 310 ? 4 : 2;
    // Type, position and size word take 8 bytes from version 310 on and 6 before. A record at
    // offset 6 of a version 310 section has its position at 8 and its size word at 12. The whole
    // frame must fit before any of it is read.
    if (at + 4 + positionWidth > bytes.size())
        return false;
    record.start = at;
    record.type = byteorder::GetLE16(bytes.data() + at);
    // The wide position is signed and can be negative; the narrow one is an unsigned word from 0
    // to 65535.
    record.position = positionWidth == 4
                          ? static_cast<std::int32_t>(byteorder::GetLE32(bytes.data() + at + 2))
                          : byteorder::GetLE16(bytes.data() + at + 2);
    record.sizeAt = at + 2 + positionWidth;
    record.size = byteorder::GetLE16(bytes.data() + record.sizeAt);
    // Data running past the section makes the record invalid although its fields are already
    // filled in, so callers must go by the answer and not by the record.
    return record.End() <= bytes.size();
}

template <class Visit> void CTextFormatInfo::ForEachRecord(Visit visit) {
    if (bytes.size() < kFirstRecord)
        return;
    const int count = byteorder::GetLE16(bytes.data() + kLinkCountAt);
    std::size_t at = kFirstRecord;
    FormatRecord record;
    // The stored count is only an upper limit: the walk also ends at the first record that does
    // not fit into the bytes.
    for (int k = 0; k < count && ReadRecord(at, record); ++k) {
        visit(record);
        // The end is worked out after the visit, so a visitor that changes the record's length
        // must also update record.size, as ReplaceString does. Otherwise the walk would go on in
        // the middle of a record.
        at = record.End();
    }
}

template <class Visit> void CTextFormatInfo::ForEachReadyTextLink(Visit visit) {
    ForEachRecord([&](FormatRecord& record) {
        if (!IsTextLink(record.type))
            return;
        // The link is built before the visit and keeps the values read then, so a visitor can
        // still ask for the old title after rewriting the bytes. The cast relies on the factory
        // making a TextLink for both text link types.
        const auto link = MakeLink(record);
        const auto& text = static_cast<const TextLink&>(*link);
        if (text.GetStatus() == MinLink::kStatusReady)
            visit(record, text);
    });
}

// The offsets in the list hold only until the bytes change in length; methods that resize records
// use ForEachRecord instead.
std::vector<FormatRecord> CTextFormatInfo::Records() const {
    std::vector<FormatRecord> records;
    if (bytes.size() < kFirstRecord)
        return records;
    const int count = byteorder::GetLE16(bytes.data() + kLinkCountAt);
    std::size_t at = kFirstRecord;
    FormatRecord record;
    for (int k = 0; k < count && ReadRecord(at, record); ++k) {
        records.push_back(record);
        at = record.End();
    }
    return records;
}

std::unique_ptr<AHyperLink> CTextFormatInfo::MakeLink(const FormatRecord& record) const {
    // The reader starts at the size word, not at the record's start: the type is handed over
    // separately and the position is left out.
    const SString stored(reinterpret_cast<const char*>(bytes.data()),
                         static_cast<unsigned>(record.sizeAt),
                         static_cast<unsigned>(record.End() - record.sizeAt), true);
    CBuffer reader(stored);
    EditorLinkManager factory;
    return factory.CreateLink(record.type, reader);
}

// Skips count strings, each a length word and its characters. With data at 14 and strings of 5 and
// 3 characters, a count of 1 gives 21 and a count of 2 gives 26. A bad length can carry the result
// past the record, which ReplaceString tests for.
std::size_t CTextFormatInfo::FieldAfterStrings(const FormatRecord& record, int count) const {
    std::size_t at = record.DataStart();
    for (int i = 0; i < count && at + 2 <= record.End(); ++i)
        at += 2 + byteorder::GetLE16(bytes.data() + at);
    return at;
}

bool CTextFormatInfo::ReplaceString(FormatRecord& record, std::size_t fieldAt,
                                    const SString& text) {
    if (fieldAt + 2 > record.End())
        return false;
    const std::size_t oldLength = byteorder::GetLE16(bytes.data() + fieldAt);
    if (fieldAt + 2 + oldLength > record.End())
        return false;
    // With a size of 20, replacing 5 characters by 8 gives 23. The checks above keep the
    // subtraction from going below zero, and both limits are tested before a byte changes, so a
    // false answer leaves the section as it was.
    const std::size_t newSize = record.size - oldLength + text.Len();
    if (newSize > 0xFFFF || text.Len() > 0xFFFF)
        return false;
    const auto* first = reinterpret_cast<const std::uint8_t*>(text.GetStr());
    std::vector<std::uint8_t> field(2);
    byteorder::PutLE16(field.data(), static_cast<std::uint16_t>(text.Len()));
    field.insert(field.end(), first, first + text.Len());
    const auto at = bytes.begin() + static_cast<std::ptrdiff_t>(fieldAt);
    bytes.erase(at, at + static_cast<std::ptrdiff_t>(2 + oldLength));
    // The position is taken from begin() again because the erase has invalidated the earlier
    // iterator.
    bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(fieldAt), field.begin(), field.end());
    record.size = static_cast<std::uint16_t>(newSize);
    // The size word lies before the replaced field, so its offset is still right after the bytes
    // have moved.
    PutWord(record.sizeAt, record.size);
    return true;
}

void CTextFormatInfo::PutLong(std::size_t at, std::int32_t value) {
    byteorder::PutLE32(bytes.data() + at, static_cast<std::uint32_t>(value));
}

void CTextFormatInfo::PutWord(std::size_t at, std::uint16_t value) {
    byteorder::PutLE16(bytes.data() + at, value);
}

// When k is out of range, type and position keep the caller's values.
bool CTextFormatInfo::PeekRecord(int k, int& type, std::int32_t& position) const {
    const std::vector<FormatRecord> records = Records();
    if (k < 0 || k >= static_cast<int>(records.size()))
        return false;
    type = records[static_cast<std::size_t>(k)].type;
    position = records[static_cast<std::size_t>(k)].position;
    return true;
}

int CTextFormatInfo::CountOwnedFileLinks() const {
    if (bytes.size() < kFirstRecord)
        return 0;
    if (GetVersion() < kCountedVersion)
        return byteorder::GetLE16(bytes.data() + kFileCountAt);
    const std::vector<FormatRecord> records = Records();
    return static_cast<int>(
        std::count_if(records.begin(), records.end(),
                      [](const FormatRecord& record) { return IsOwnedFileType(record.type); }));
}

// Finds the n-th record, counted from 0, among those the filter accepts. A match that is no
// StringKeyLink empties the name but still gives its kind; without a match, name and recordStart
// stay untouched.
template <class Filter>
int CTextFormatInfo::FindFileRecord(int n, SString& name, std::size_t& recordStart, bool second,
                                    Filter filter) const {
    int seen = 0;
    for (const FormatRecord& record : Records()) {
        // The filter is asked first, so seen advances only for accepted records.
        if (!filter(record.type) || seen++ != n)
            continue;
        const auto link = MakeLink(record);
        const auto* keyed = dynamic_cast<const StringKeyLink*>(link.get());
        name = keyed == nullptr ? SString() : (second ? keyed->GetSecondText() : keyed->GetKey());
        recordStart = record.start;
        return MediaFileKind(record.type);
    }
    return NoFile;
}

int CTextFormatInfo::FindMediaLink(int n, SString& name, std::size_t& recordStart,
                                   bool second) const {
    return FindFileRecord(n, name, recordStart, second,
                          [](int type) { return MediaFileKind(type) != NoFile; });
}

int CTextFormatInfo::FindOwnedFileLink(int n, SString& name, std::size_t& recordStart,
                                       bool second) const {
    return FindFileRecord(n, name, recordStart, second, IsOwnedFileType);
}

int CTextFormatInfo::CollectLinkedFiles(DirEntryList& list, bool second) const {
    int added = 0;
    SString name;
    std::size_t start = 0;
    for (int n = 0;; ++n) {
        const int kind = FindOwnedFileLink(n, name, start, second);
        if (kind == NoFile)
            return added;
        // A link with an empty name, or one for which Add answers a negative number, is passed
        // over without ending the search.
        if (name.Len() > 0 && list.Add(DirEntry(name), FileKindTag(kind)) >= 0)
            ++added;
    }
}

int CTextFormatInfo::ReplaceMediaLinkName(int n, const SString& newName) {
    int seen = 0;
    int result = -1;
    ForEachRecord([&](FormatRecord& record) {
        // This counts as FindMediaLink does, so the same n means the same record in both. The
        // result stays -1 when there is no such record or the new name does not fit.
        if (MediaFileKind(record.type) == NoFile || seen++ != n)
            return;
        if (ReplaceString(record, record.DataStart(), newName))
            result = 0;
    });
    return result;
}

void CTextFormatInfo::CollectLinkedGames(std::vector<std::int32_t>& numbers,
                                         TextLinkDatabase& database) const {
    for (const FormatRecord& record : Records()) {
        if (!IsGameLink(record.type))
            continue;
        const auto link = MakeLink(record);
        const auto* game = dynamic_cast<const GameLink*>(link.get());
        if (game == nullptr || game->GetReferenceHeader() == nullptr)
            continue;
        GameHeader header = *game->GetReferenceHeader();
        // Numbers are appended in record order to what the list already holds, and a game linked
        // twice is entered twice.
        numbers.push_back(database.FindByHeader(header, false));
    }
}

void CTextFormatInfo::CollectNumberedLinks(std::vector<std::int32_t>& numbers) const {
    for (const FormatRecord& record : Records()) {
        if (record.type != kKeyLink)
            continue;
        const auto link = MakeLink(record);
        const auto* key = dynamic_cast<const KeyLink*>(link.get());
        if (key != nullptr && key->GetStatus() == MinLink::kStatusReady &&
            key->GetKeyId() == kNumberedKey)
            numbers.push_back(key->GetEntryNumber());
    }
}

bool CTextFormatInfo::RemapIndexLinks(const NumberTable& table) {
    bool met = false;
    ForEachRecord([&](FormatRecord& record) {
        if (record.type != kTableLink || record.size < 4)
            return;
        const auto link = MakeLink(record);
        // The number fills the first four bytes of the data, hence the size test above, and is
        // overwritten without moving anything. A number outside the table becomes its default
        // value. The method answers that a link was met, even if its number came out the same.
        PutLong(record.DataStart(),
                table.At(static_cast<const TableLink&>(*link).GetTournamentNumber()));
        met = true;
    });
    return met;
}

bool CTextFormatInfo::ReplaceIndexLink(std::int32_t oldNumber, std::int32_t newNumber) {
    bool replaced = false;
    ForEachRecord([&](FormatRecord& record) {
        if (record.type != kTableLink || record.size < 4)
            return;
        const auto link = MakeLink(record);
        if (static_cast<const TableLink&>(*link).GetTournamentNumber() != oldNumber)
            return;
        PutLong(record.DataStart(), newNumber);
        replaced = true;
    });
    return replaced;
}

bool CTextFormatInfo::RenumberLinks(const std::vector<std::int32_t>& oldNumbers,
                                    const NumberTable& newNumbers) {
    bool met = false;
    ForEachRecord([&](FormatRecord& record) {
        if (record.type != kKeyLink || record.size < 8)
            return;
        const auto link = MakeLink(record);
        const std::int32_t entry = static_cast<const KeyLink&>(*link).GetEntryNumber();
        const auto found = std::find(oldNumbers.begin(), oldNumbers.end(), entry);
        // The place of the entry in oldNumbers is its index in newNumbers: with old {12, 40} and
        // new {3, 8}, entry 40 becomes 8, while entry 7 gets the default value.
        const std::int64_t index = found == oldNumbers.end() ? -1 : found - oldNumbers.begin();
        PutLong(record.DataStart(), newNumbers.At(index));
        met = true;
    });
    return met;
}

bool CTextFormatInfo::RelinkTexts(const TextChange& change) {
    bool changed = false;
    ForEachReadyTextLink([&](FormatRecord& record, const TextLink& text) {
        // Only links to the changed text follow it: a link to another text of the old
        // tournament keeps naming that tournament, where its text still is.
        if (!NamesTournament(text, change.oldTournament) || text.GetTitle() != change.oldTitle)
            return;
        if (text.GetTitle() != change.newTitle &&
            ReplaceString(record, record.DataStart(), change.newTitle))
            changed = true;
        if (NamesTournament(text, change.newTournament))
            return;
        // The data holds the text's title, the tournament's title and place, then the year word.
        // Each offset is worked out only after the previous replacement, because a string of
        // another length shifts the fields behind it.
        const bool titleDone =
            ReplaceString(record, FieldAfterStrings(record, 1), change.newTournament.Title);
        if (titleDone &&
            ReplaceString(record, FieldAfterStrings(record, 2), change.newTournament.Place))
            PutWord(FieldAfterStrings(record, 3),
                    static_cast<std::uint16_t>(change.newTournament.Date >> 9));
        changed = changed || titleDone;
    });
    return changed;
}

bool CTextFormatInfo::CheckTextLinks(TextLinkDatabase& database) {
    bool changed = false;
    ForEachReadyTextLink([&](FormatRecord& record, const TextLink& text) {
        // Both text link types are corrected alike; only type 25 also leaves messages about it.
        const bool reports = record.type == 25;
        // The year is shifted back to its place in a date, the reverse of the shift in
        // NamesTournament; the low 9 bits stay 0.
        RZTournament tournament(text.GetTournamentTitle(), text.GetTournamentPlace(),
                                std::uint32_t(text.GetTournamentYear()) << 9);
        const int number = database.FindText(text.GetTitle(), tournament);
        const std::unique_ptr<RZBaseTextItem> found =
            number > 0 ? database.LoadText(number) : nullptr;
        if (!found) {
            if (reports)
                AddMessage(SString("<") + text.GetTitle() + SString("> nicht gefunden"));
            return;
        }
        bool exact = false;
        const SString chosen = ChooseTitle(*found, text.GetTitle(), exact);
        // A text none of whose titles holds the link's title leaves the link as it is.
        if (exact || chosen.Len() == 0 || !ReplaceString(record, record.DataStart(), chosen))
            return;
        // The link object still holds the title it was read with, so the message can name both the
        // old and the new one.
        if (reports)
            AddMessage(SString("Replace <") + text.GetTitle() + SString("> with <") + chosen +
                       SString(">"));
        changed = true;
    });
    return changed;
}

bool CTextFormatInfo::StripFileLinks() {
    if (!hasChars)
        return false;
    // A section without a full header has no records to strip, which counts as success.
    if (bytes.size() < kFirstRecord)
        return true;
    const int count = byteorder::GetLE16(bytes.data() + kLinkCountAt);
    std::size_t at = kFirstRecord;
    int kept = 0;
    FormatRecord record;
    for (int k = 0; k < count && ReadRecord(at, record); ++k) {
        if (MediaFileKind(record.type) == NoFile) {
            ++kept;
            at = record.End();
            continue;
        }
        // A stored position of 0 or below anchors nothing.
        const std::int32_t anchor = record.position > 0 ? record.position - 1 : -1;
        // Stored positions count from 1, so position 5 belongs to chars[4]. The anchor is
        // overwritten with a space, not removed, so the text keeps its length and the positions of
        // the remaining records stay right.
        if (anchor >= 0 && static_cast<unsigned>(anchor) < chars.Len() && chars[anchor] == kAnchor)
            chars[anchor] = ' ';
        // Here at is not advanced: the next record has moved to the offset of the deleted one. The
        // loop still runs over the count read at the start, which includes the deleted records.
        bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(record.start),
                    bytes.begin() + static_cast<std::ptrdiff_t>(record.End()));
    }
    // Both counts are written only after the walk, when the number of kept records is known; the
    // file-link count drops to 0 because the walk deletes owned file links along with other media
    // links.
    PutWord(kLinkCountAt, static_cast<std::uint16_t>(kept));
    PutWord(kFileCountAt, 0);
    return true;
}
