/*
 * Keeps an HTML text item's pages, its media and the folders both are written to. IsDatabasePage
 * decides the place: beside the database for a stored item, otherwise in a temporary folder named
 * by the item's serial, which the destructor deletes. Page names, the media folder and the output
 * folder all follow from that choice. mediaPosition locates the item's record in the database's
 * "rzm" file, with -1 for none, and the list, unpack and copy methods depend on it. The media
 * flags in the header are derived from the file extensions in the media list.
 */
#include "app/html/rzhtmltextitem.h"

#include "app/core/archive/archivefile.h"
#include "app/core/files/mediafilename.h"
#include "platform/system/filesystem.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

namespace {

// Item type code of an HTML text.
constexpr int kHtmlTextType = 19;
// Languages whose pages name the media folder.
constexpr int kPageLanguages = 7;
// Media flags of the media kinds.
constexpr std::uint32_t kSoundFlag = 0x10000;
constexpr std::uint32_t kPictureFlag = 0x20000;
constexpr std::uint32_t kVideoFlag = 0x40000;
constexpr std::uint32_t kStreamingVideoFlag = 0x4000000;

// A new serial number for the page folder of an item whose page is temporary. The numbers
// start at a random value, so that programs running at the same time use different folders.
std::uint32_t NewSerial() {
    // The static is initialised once, and the atomic increment gives items created on different
    // threads different numbers. The mask clears the top bit of the random start value.
    static std::atomic<std::uint32_t> next{std::random_device{}() & 0x7FFFFFFFu};
    return next++;
}

// The path with another extension.
DirEntry WithExtension(const DirEntry& path, const char* extension) {
    DirEntry changed(path);
    changed.ChangeExtension(SString(extension));
    return changed;
}

// True for the path of a native database (extension "rzg" or "rzh").
bool IsNativeDatabase(const DirEntry& path) {
    const SString extension = path.GetExtension().Lower();
    return extension.Compare("rzg") == CompareEqual || extension.Compare("rzh") == CompareEqual;
}

// Both streaming kinds share one flag. An unknown kind gives 0, which adds nothing when the flags
// are combined.
std::uint32_t MediaFlag(std::uint16_t kind) {
    switch (kind) {
    case RZHtmlTextItem::kSoundFile:
        return kSoundFlag;
    case RZHtmlTextItem::kPictureFile:
        return kPictureFlag;
    case RZHtmlTextItem::kVideoFile:
        return kVideoFlag;
    case RZHtmlTextItem::kStreamingVideoFile:
    case RZHtmlTextItem::kStreamingAudioFile:
        return kStreamingVideoFlag;
    default:
        return 0;
    }
}

} // namespace

// A new item's pages stay empty until they are filled: the database stores no page for a
// language without one. An empty page and an empty text both count as no text.
RZHtmlTextItem::RZHtmlTextItem() : serial(NewSerial()) {
    header.record.InitText();
}

RZHtmlTextItem::RZHtmlTextItem(const DirEntry& databaseFile)
    : RZBaseTextItem(databaseFile), CHtmlTextFile(databaseFile), serial(NewSerial()) {
    header.record.InitText();
}

// The temporary folder holds only what the item wrote: its pages, the media unpacked from its
// record and the files the view placed in its media folder. A stored item keeps its media in
// the database's media record, so nothing there is the only copy.
RZHtmlTextItem::~RZHtmlTextItem() {
    // The overload with an error code is used because an exception leaving a destructor would end
    // the program. A folder that was never created is not an error.
    std::error_code error;
    std::filesystem::remove_all(plat::ToLinuxPath(GetTemporaryFolder().GetFull().GetStr()), error);
}

SString RZHtmlTextItem::EmptyPage() {
    return SString("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2//EN\"><html><head><title></title>"
                   "<meta name=\"GENERATOR\" content=\"Ardenix\"></head><body "
                   "bgcolor=\"#FEFDE8\" link=\"#B70801\" vlink=\"#637178\" >") +
           PageEnd();
}

void RZHtmlTextItem::Reset() {
    const SString page = EmptyPage();
    for (int language = 0; language < RZBaseTextItem::kLanguages; ++language) {
        SetText(page, language);
        SetTitle(SString(), language);
    }
    header.record.InitText();
    webAddress = SString();
    addressLanguage = 0;
    // The length of the untouched page is kept as the measure by which HasText recognises a page
    // without content.
    emptyPageLength = page.Len();
}

bool RZHtmlTextItem::HasText(int language) const {
    // A page counts as text only when it is more than 20 characters longer than the empty page:
    // with an empty length of 300, 320 is still empty and 321 is text. A web address counts as
    // text only for the language it belongs to.
    return GetText(language).Len() > emptyPageLength + 20 ||
           (language == addressLanguage && webAddress.Len() > 0);
}

void RZHtmlTextItem::SetDatabaseEntry(const DirEntry& entry) {
    RZBaseTextItem::SetDatabaseEntry(entry);
    SetItemEntry(entry);
}

int RZHtmlTextItem::GetItemType() const {
    return HasTextHeader() ? kHtmlTextType : 0;
}

bool RZHtmlTextItem::IsEqual(const RZBaseTextItem& other) const {
    // The cast fails for an item of another class, so such an item is unequal before the base
    // comparison runs.
    return dynamic_cast<const RZHtmlTextItem*>(&other) != nullptr && RZBaseTextItem::IsEqual(other);
}

// ---- folders ----

bool RZHtmlTextItem::IsDatabasePage() const {
    return !IsTemporary() && GetDatabaseEntry().IsValid() && GetDatabaseEntry().GetBase().Len() > 0;
}

// A stored item's pages are named after its database. Otherwise the name is "T" followed by the
// item's name, or by the serial when it has none, such as "T1234".
SString RZHtmlTextItem::GetPageBaseName() const {
    if (IsDatabasePage())
        return GetDatabaseEntry().GetBase();
    SString name("T");
    if (GetName().Len() > 0)
        name += GetName();
    else
        name += static_cast<unsigned long>(serial);
    return name;
}

DirEntry RZHtmlTextItem::GetTemporaryFolder() const {
    SString folder = TemporaryPagesFolder().GetFull(true);
    folder += static_cast<unsigned long>(serial);
    return DirEntry(folder);
}

DirEntry RZHtmlTextItem::GetOutputFolder() const {
    return IsDatabasePage() ? GetDatabaseEntry().GetPath() : GetTemporaryFolder();
}

// The media folder's name follows the page name: base name "cook" gives "cook.html" beside a
// database, "T1234" gives "T1234_Files" in the temporary folder. CopyMedia builds the database
// form on its own with the extension "html", so the two must stay in step.
SString RZHtmlTextItem::GetFilesFolder() const {
    SString name = GetPageBaseName();
    name += IsDatabasePage() ? ".html" : "_Files";
    return name;
}

// Tries the output folder first and the temporary folder second, for example when the database
// lies in a read-only place. The answer is the file written, or an empty entry when both fail;
// preferred receives the first choice in either case.
DirEntry RZHtmlTextItem::WritePageFile(int language, DirEntry& preferred) {
    SString name = GetPageBaseName();
    name += "_";
    name += static_cast<unsigned long>(Index(language));
    name += ".htm";
    preferred = GetOutputFolder() + DirEntry(name);
    const SString& page = GetText(language);
    auto write = [&page](const DirEntry& file) {
        if (!file.GetPath().MakeDir())
            return false;
        std::ofstream out(plat::ToLinuxPath(file.GetFull().GetStr()),
                          std::ios::binary | std::ios::trunc);
        out.write(page.GetStr(), static_cast<std::streamsize>(page.Len()));
        return static_cast<bool>(out);
    };
    if (write(preferred))
        return preferred;
    const DirEntry fallback = GetTemporaryFolder() + DirEntry(name);
    // When the first choice already was the temporary folder, a second attempt at the same file
    // would gain nothing.
    if (fallback == preferred || !write(fallback))
        return DirEntry();
    // Set only once the fallback file has been written, so a failed attempt does not change where
    // the item keeps its files.
    useTempFolder = true;
    return fallback;
}

DirEntry RZHtmlTextItem::GetMediaFolder() const {
    return GetOutputFolder() + DirEntry(GetFilesFolder());
}

// ---- media list and media flags ----

SString RZHtmlTextItem::GetMediaListPath() const {
    return WithExtension(GetDatabaseEntry(), "rzm").GetFull();
}

// Reads one line at the position and moves the position past its end. The text ends at a line
// feed, a zero byte or the end of the data read.
SString RZHtmlTextItem::ReadMediaLine(std::ifstream& file, std::int64_t& position) {
    char bytes[kMediaLineBytes] = {};
    // A short read at the end of the file leaves the stream in a failed state, in which later
    // seeks and reads would do nothing.
    file.clear();
    file.seekg(static_cast<std::streamoff>(position));
    file.read(bytes, kMediaLineBytes);
    const auto read = static_cast<unsigned>(file.gcount());
    unsigned length = 0;
    while (length < read && bytes[length] != '\0' && bytes[length] != '\n')
        ++length;
    // The position moves on before the carriage return is dropped, so that byte is counted too.
    // For "12\r\n" at position 100 the length is 3, the new position 104 and the answer "12".
    position += static_cast<std::int64_t>(length) + 1;
    if (length > 0 && bytes[length - 1] == '\r')
        --length;
    return SString(bytes, 0, length, true);
}

void RZHtmlTextItem::ReadMediaList(const DirEntry& database, DirEntryList& list) const {
    // Empties the caller's list but keeps its capacity, which limits the number of names read
    // below. Each early return therefore leaves an empty list, not old entries.
    list = DirEntryList(list.GetCapacity());
    if (mediaPosition == -1)
        return;
    std::ifstream file(plat::ToLinuxPath(WithExtension(database, "rzm").GetFull().GetStr()),
                       std::ios::binary);
    if (!file.is_open())
        return;
    std::int64_t position = mediaPosition;
    // The record's first line is read only to move the position to the line with the count.
    ReadMediaLine(file, position);
    const SString countLine = ReadMediaLine(file, position);
    char* end = nullptr;
    const long count = std::strtol(countLine.GetStr(), &end, 10);
    // The count line must be a number and nothing else: an empty line or "3x" ends the reading
    // with an empty list.
    if (countLine.Len() == 0 || end == nullptr || *end != '\0')
        return;
    // The count comes from the file, so it is not relied on alone: the loop also stops when the
    // list is full or when the last read returned no bytes.
    for (long i = 0; i < count && list.GetCount() < list.GetCapacity() && file.gcount() > 0; ++i) {
        // Names are reduced to plain file names, because CopyMedia joins them to folders. A line
        // that leaves no name still uses up one of the count.
        const SString name = PlainMediaFileName(ReadMediaLine(file, position));
        if (name.Len() > 0)
            list.Add(DirEntry(name), 0);
    }
}

// The kind comes from the extension alone, in either case, without opening the file. Extensions
// not listed give 0 and so set no media flag.
std::uint16_t RZHtmlTextItem::GetMediaKind(const DirEntry& file) {
    const SString extension = file.GetExtension().Lower();
    if (extension.Compare("bmp") == CompareEqual || extension.Compare("jpg") == CompareEqual)
        return kPictureFile;
    if (extension.Compare("wma") == CompareEqual)
        return kSoundFile;
    if (extension.Compare("avi") == CompareEqual)
        return kVideoFile;
    if (extension.Compare("wmv") == CompareEqual)
        return kStreamingVideoFile;
    return 0;
}

void RZHtmlTextItem::ClassifyMedia(DirEntryList& list) {
    // A new list with the same capacity is filled because the tag is given when an entry is added.
    // The order of the entries stays the same.
    DirEntryList tagged(list.GetCapacity());
    for (std::int32_t i = 0; i < list.GetCount(); ++i)
        tagged.Add(list.GetAt(i), GetMediaKind(list.GetAt(i)));
    list = tagged;
}

void RZHtmlTextItem::SetMediaFlags(const DirEntryList& list) {
    std::uint32_t flags = 0;
    // The kinds are combined, so a list with a picture and a video gives 0x20000 | 0x40000 =
    // 0x60000, however many files of each there are.
    for (std::int32_t i = 0; i < list.GetCount(); ++i)
        flags |= MediaFlag(list.GetTag(i));
    header.SetContentFlags(flags);
}

void RZHtmlTextItem::UpdateMediaFlags() {
    DirEntryList media(kMediaListCapacity);
    if (IsTemporary() && mediaPosition >= 0) {
        MediaContainer archive(ArchiveLocation(DirEntry(GetMediaListPath()), mediaPosition));
        archive.ListEntries(media, GetMediaFolder());
    } else if (IsNativeDatabase(GetDatabaseEntry())) {
        ReadMediaList(GetDatabaseEntry(), media);
    }
    // The names read from the media list carry the tag 0, so they must be classified before the
    // flags are worked out. An empty list sets the flags to 0.
    ClassifyMedia(media);
    SetMediaFlags(media);
}

// ---- packed media and copies ----

bool RZHtmlTextItem::UnpackMedia() {
    if (mediaPosition < 0)
        return false;
    MediaContainer archive(ArchiveLocation(DirEntry(GetMediaListPath()), mediaPosition));
    const DirEntry folder = GetMediaFolder();
    DirEntryList files(kMediaListCapacity);
    if (!folder.MakeDir() || archive.Unpack(folder) != archive_result::kOk ||
        archive.ListEntries(files, folder) != archive_result::kOk)
        return false;
    pageFiles.clear();
    for (std::int32_t i = 0; i < files.GetCount(); ++i)
        pageFiles.push_back(files.GetAt(i));
    return true;
}

// Copies the item's media files between the folders of two databases and renames the folder in its
// pages. With forget set, the item only drops its media record and answers false.
bool RZHtmlTextItem::CopyMedia(const DirEntry& sourceDatabase, const DirEntry& targetDatabase,
                               bool forget, bool skipStreamingVideo) {
    if (forget) {
        mediaPosition = -1;
        return false;
    }
    // A temporary item does not keep its media in a database's folder, so there is nothing to
    // copy, and that counts as success.
    if (IsTemporary())
        return true;
    DirEntryList files(kMediaListCapacity);
    // The names come from the target's media list at mediaPosition, so the item must already hold
    // its position in the target database when this runs.
    ReadMediaList(targetDatabase, files);
    const DirEntry sourceFolder = WithExtension(sourceDatabase, "html");
    const DirEntry targetFolder = WithExtension(targetDatabase, "html");
    if (!targetFolder.Exists())
        targetFolder.MakeDir();
    for (std::int32_t i = 0; i < files.GetCount(); ++i) {
        const DirEntry file = files.GetAt(i);
        if (skipStreamingVideo && file.GetExtension().Lower().Compare("wmv") == CompareEqual)
            continue;
        (sourceFolder + file).CopyTo(targetFolder + file, false);
    }
    for (int language = 0; language < kPageLanguages; ++language) {
        SString page = GetText(language);
        // The pages name the media folder in their references, so copying "old.rzg" to "new.rzg"
        // turns "old.html" into "new.html" in the text of each page language. Without this the
        // copied pages would still point at the source's folder.
        page.ReplaceAllPhrases(sourceFolder.GetName(), targetFolder.GetName());
        SetText(page, language);
    }
    return true;
}
