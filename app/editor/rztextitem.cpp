#include "app/editor/rztextitem.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/core/files/direntrylist.h"
#include "app/core/log/programlog.h"
#include "app/editor/ctextformatinfo.h"
#include "app/editor/textlinkdatabase.h"

#include <algorithm>
#include <type_traits>

namespace {
// Languages the editor shows and the link operations visit; language 7 is stored only.
constexpr int kEditedLanguages = 7;
// Item type code of a plain text.
constexpr int kPlainTextType = 18;
// Keys of the two-line descriptor of a server file.
constexpr char kServerFileName[] = "ServerFileName=";
constexpr char kServerFileId[] = "ServerFileId=";
constexpr unsigned kNameKeyLength = sizeof(kServerFileName) - 1;
constexpr unsigned kIdKeyLength = sizeof(kServerFileId) - 1;
// Largest server file id.
constexpr std::int64_t kMaxServerFileId = 0x7FFFFFFF;
// Room of the media list UpdateMediaFlags fills at the least.
constexpr int kMediaListRoom = 100;

// A media file an item's texts own: its stored name and the tag of its kind.
struct OwnedFile {
    SString name;
    std::uint16_t tag = 0;
    bool operator==(const OwnedFile& other) const { return tag == other.tag && name == other.name; }
};

// The language's line of the link check in the message list.
const char* LanguageLine(int language) {
    if (language == 0)
        return " Englisch: ";
    return language == 1 ? " Deutsch: " : " andere Sprache: ";
}

// The content flag of a media tag.
std::uint32_t MediaFlag(std::uint16_t tag) {
    switch (tag) {
    case 16:
        return 0x10000;
    case 17:
        return 0x20000;
    case 18:
        return 0x40000;
    case 26:
    case 38:
        return 0x4000000;
    default:
        return 0;
    }
}

// The name without folder.
SString WithoutFolder(const SString& name) {
    unsigned start = 0;
    for (unsigned i = 0; i < name.Len(); ++i)
        if (name[i] == '\\' || name[i] == '/' || name[i] == ':')
            start = i + 1;
    return name.Copy(start);
}
} // namespace

RZTextItem::RZTextItem() {
    header.record.InitText();
}

RZTextItem::RZTextItem(const DirEntry& databaseFile) : RZBaseTextItem(databaseFile) {
    header.record.InitText();
}

int RZTextItem::GetItemType() const {
    return HasTextHeader() ? kPlainTextType : 0;
}

bool RZTextItem::IsEqual(const RZBaseTextItem& other) const {
    const auto* plain = dynamic_cast<const RZTextItem*>(&other);
    return plain != nullptr && RZBaseTextItem::IsEqual(other) && format == plain->format;
}

const SString& RZTextItem::GetFormat(int language) const {
    return IsLanguage(language) ? format[Index(language)] : NoText();
}

void RZTextItem::SetFormat(const SString& value, int language) {
    if (IsLanguage(language))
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

namespace {

// Runs the operation over a reader of each language 0 to 6 with a format part; when store is
// set, the reader's format string is written back. Answers the OR of the results.
template <class Item, class Operation> bool ForEachFormat(Item& item, Operation operation) {
    bool result = false;
    for (int language = 0; language < kEditedLanguages; ++language) {
        if (item.GetFormat(language).Len() == 0)
            continue;
        CTextFormatInfo info(item.GetFormat(language));
        if (operation(info, language))
            result = true;
        if constexpr (!std::is_const_v<Item>)
            item.SetFormat(info.ToString(), language);
    }
    return result;
}

// The owned media files of the item's languages 0 to 6 in order, each file once.
std::vector<OwnedFile> OwnedFiles(const RZTextItem& item, bool secondName) {
    std::vector<OwnedFile> files;
    ForEachFormat(item, [&](CTextFormatInfo& info, int) {
        SString name;
        std::size_t start = 0;
        for (int n = 0;; ++n) {
            const int kind = info.FindOwnedFileLink(n, name, start, secondName);
            if (kind == CTextFormatInfo::NoFile)
                return false;
            const OwnedFile file{name, CTextFormatInfo::FileKindTag(kind)};
            if (name.Len() > 0 && std::find(files.begin(), files.end(), file) == files.end())
                files.push_back(file);
        }
    });
    return files;
}

} // namespace

void RZTextItem::CollectLinkedGames(std::vector<std::int32_t>& numbers,
                                    TextLinkDatabase& database) const {
    ForEachFormat(*this, [&](CTextFormatInfo& info, int) {
        info.CollectLinkedGames(numbers, database);
        return false;
    });
}

void RZTextItem::CollectNumberedLinks(std::vector<std::int32_t>& numbers) const {
    ForEachFormat(*this, [&](CTextFormatInfo& info, int) {
        info.CollectNumberedLinks(numbers);
        return false;
    });
}

void RZTextItem::RenumberLinks(const std::vector<std::int32_t>& oldNumbers,
                               const NumberTable& newNumbers) {
    RenumberLinksChecked(oldNumbers, newNumbers);
}

bool RZTextItem::RenumberLinksChecked(const std::vector<std::int32_t>& oldNumbers,
                                      const NumberTable& newNumbers) {
    return ForEachFormat(*this, [&](CTextFormatInfo& info, int) {
        return info.RenumberLinks(oldNumbers, newNumbers);
    });
}

void RZTextItem::UpdateMediaFlags() {
    int owned = 0;
    ForEachFormat(*this, [&](CTextFormatInfo& info, int) {
        owned += info.CountOwnedFileLinks();
        return false;
    });
    // The list has room for every owned file, so that no kind goes unnoticed.
    DirEntryList files(std::max(kMediaListRoom, owned));
    CollectLinkedFiles(files, false);
    std::uint32_t flags = 0;
    for (std::int32_t i = 0; i < files.GetCount(); ++i)
        flags |= MediaFlag(files.GetTag(i));
    header.SetContentFlags(flags);
}

bool RZTextItem::ImportLinkedFiles(TextLinkDatabase& source, TextLinkDatabase& target, bool strip) {
    if (strip) {
        bool removed = false;
        for (int language = 0; language < kEditedLanguages; ++language) {
            if (GetFormat(language).Len() == 0)
                continue;
            CTextFormatInfo info(GetText(language), GetFormat(language));
            SString name;
            std::size_t start = 0;
            removed =
                removed || info.FindMediaLink(0, name, start, false) != CTextFormatInfo::NoFile;
            info.StripFileLinks();
            SetText(info.GetChars(), language);
            SetFormat(info.ToString(), language);
        }
        return removed;
    }
    const std::vector<OwnedFile> found = OwnedFiles(*this, false);
    std::vector<SString> copied(found.size());
    bool result = false;
    for (std::size_t i = 0; i < found.size(); ++i) {
        if (!target.CopyMediaFileFrom(source, found[i].name, copied[i], found[i].tag)) {
            // The links to the file lose its name below: say which file was not copied.
            copied[i] = SString();
            if (FeedBackManager* manager = GetFeedBackManager()) {
                SString line("Media file not copied: ");
                line += found[i].name;
                manager->AddToMessageList(line);
            }
            continue;
        }
        result = true;
        if (ProgramLog* log = ProgramLog::Global()) {
            SString line("<");
            line += source.GetMediaFilePath(found[i].name, found[i].tag).GetFull();
            line += "> => <";
            line += copied[i];
            line += "> Typ=";
            line += static_cast<int>(found[i].tag);
            line += "\n";
            log->AddEntry(line, 1, 400, 10, 0);
        }
    }
    ForEachFormat(*this, [&](CTextFormatInfo& info, int) {
        SString name;
        std::size_t start = 0;
        for (int n = 0;; ++n) {
            const int kind = info.FindMediaLink(n, name, start, false);
            if (kind == CTextFormatInfo::NoFile)
                return false;
            if (name.Len() == 0)
                continue;
            const auto at = std::find(found.begin(), found.end(),
                                      OwnedFile{name, CTextFormatInfo::FileKindTag(kind)});
            const SString newName = at == found.end()
                                        ? SString()
                                        : WithoutFolder(copied[std::size_t(at - found.begin())]);
            info.ReplaceMediaLinkName(n, newName);
        }
    });
    return result;
}

void RZTextItem::CollectLinkedFiles(DirEntryList& list, bool secondName) const {
    ForEachFormat(*this, [&](CTextFormatInfo& info, int) {
        info.CollectLinkedFiles(list, secondName);
        return false;
    });
}

bool RZTextItem::RemapIndexLinks(const NumberTable& table) {
    return ForEachFormat(*this,
                         [&](CTextFormatInfo& info, int) { return info.RemapIndexLinks(table); });
}

bool RZTextItem::ReplaceIndexLink(std::int32_t oldNumber, std::int32_t newNumber) {
    return ForEachFormat(*this, [&](CTextFormatInfo& info, int) {
        return info.ReplaceIndexLink(oldNumber, newNumber);
    });
}

bool RZTextItem::RelinkTexts(const TextChange& change) {
    return ForEachFormat(*this,
                         [&](CTextFormatInfo& info, int) { return info.RelinkTexts(change); });
}

bool RZTextItem::CheckTextLinks(TextLinkDatabase& database) {
    return ForEachFormat(*this, [&](CTextFormatInfo& info, int language) {
        if (FeedBackManager* manager = GetFeedBackManager())
            manager->AddToMessageList(SString(LanguageLine(language)));
        return info.CheckTextLinks(database);
    });
}

bool RZTextItem::IsServerFile() const {
    const SString& text = GetText(0);
    return text.Len() > 0 && text.Compare(kServerFileName, kNameKeyLength) == CompareEqual;
}

int RZTextItem::GetServerFileId(SString& name) const {
    const SString& text = GetText(0);
    if (text.Len() <= kNameKeyLength ||
        text.Compare(kServerFileName, kNameKeyLength) != CompareEqual)
        return -1;
    unsigned lineEnd = text.Search('\r', kNameKeyLength);
    if (lineEnd == StringNotFound)
        lineEnd = text.Len();
    name = text.Copy(kNameKeyLength, lineEnd - kNameKeyLength);
    const SString rest = lineEnd < text.Len() ? text.Copy(lineEnd + 1) : SString();
    if (rest.Len() <= kIdKeyLength || rest.Compare(kServerFileId, kIdKeyLength) != CompareEqual)
        return -1;
    // Digits beyond the range of an id saturate instead of overflowing.
    std::int64_t id = 0;
    for (unsigned i = kIdKeyLength; i < rest.Len() && rest[i] >= '0' && rest[i] <= '9'; ++i)
        id = std::min<std::int64_t>(id * 10 + (rest[i] - '0'), kMaxServerFileId);
    return static_cast<int>(id);
}
