#pragma once
// An HTML text item: a text item whose text of each language is a whole HTML page, with the
// media files its pages use (pictures, sounds and videos). The files of an item of a database
// lie in the database's "html" folder and are listed by name in the item's record of the
// database's media list ("rzm"); the files of an item whose page is temporary lie in the
// page's own folder and are packed into that record.
#include "app/core/archive/archivefile.h"
#include "app/core/files/direntrylist.h"
#include "app/editor/rzbasetextitem.h"
#include "app/html/htmltextfile.h"

#include <cstdint>
#include <iosfwd>
#include <vector>

// The packed record of a temporary page's media files in the media list file.
using MediaContainer = ArchiveFile;

// The item is its own page file (CHtmlTextFile): the page's name, its temporary flag (set for
// an item whose media are packed) and the files it wrote beside the page.
class RZHtmlTextItem : public RZBaseTextItem, public CHtmlTextFile {
public:
    // Most bytes of a stored text item record a reader takes.
    static constexpr int kMaxStoredSize = 0x40000;
    // Entries of the media file lists the item makes.
    static constexpr std::int32_t kMediaListCapacity = 100;
    // Media kinds of a media file (by its extension), kept as the file's tag.
    static constexpr std::uint16_t kSoundFile = 16;
    static constexpr std::uint16_t kPictureFile = 17;
    static constexpr std::uint16_t kVideoFile = 18;
    static constexpr std::uint16_t kStreamingVideoFile = 26;
    static constexpr std::uint16_t kStreamingAudioFile = 38;
    // Longest line of the media list file that is read, in bytes.
    static constexpr int kMediaLineBytes = 255;

    // An empty HTML text item with a text header (kind 3), stored flag 1, no media.
    RZHtmlTextItem();
    // An empty HTML text item of the database file.
    explicit RZHtmlTextItem(const DirEntry& databaseFile);
    // Removes the item's temporary folder with the pages and media files written there.
    ~RZHtmlTextItem() override;

    // The texts are the item's pages; the page buffer's own text is not the item's.
    using RZBaseTextItem::GetText;

    // 19 when the header is a text header (kind 3), else 0.
    int GetItemType() const override;
    // False unless the other item is an HTML text item with equal pages.
    bool IsEqual(const RZBaseTextItem& other) const override;
    // 0x40000.
    int GetMaxStoredSize() const override { return kMaxStoredSize; }
    // True when the language's page holds more than 20 characters beyond the empty page, or
    // the web address belongs to the language.
    bool HasText(int language) const override;
    // Every page becomes the empty page, every title empty, the header an empty text header,
    // the web address empty and its language 0.
    void Reset();
    // The page of a new item: the page head (document type, generator, the page colours), then
    // PageEnd.
    static SString EmptyPage();

    // The position of the item's record in the media list, -1 when it has no media files.
    std::int32_t GetMediaPosition() const { return mediaPosition; }
    // Sets the media-list position (the loader and the media copy do).
    void SetMediaPosition(std::int32_t position) { mediaPosition = position; }
    // True when the media files are packed into the item's media-list record: the item's
    // page is a temporary one and keeps its files in its own folder.
    bool IsMediaPacked() const { return IsTemporary(); }
    // Sets the packed-media flag (the loader does).
    void SetMediaPacked(bool packed) { useTempFolder = packed; }

    // ---- web page ----
    // The web address of the page the item stands for; empty when none.
    const SString& GetWebAddress() const { return webAddress; }
    // Sets the web address.
    void SetWebAddress(const SString& address) { webAddress = address; }
    // The language the web address belongs to; -1 for none.
    std::int32_t GetAddressLanguage() const { return addressLanguage; }
    // Sets the language of the web address.
    void SetAddressLanguage(std::int32_t language) { addressLanguage = language; }

    // The end of every page: "</body></html>".
    static SString PageEnd() { return SString("</body></html>"); }

    // ---- the files the pages use ----
    // The page's files: collected by the HTML view when the page is stored, or unpacked from
    // the packed record. The caller may fill and empty the list.
    std::vector<DirEntry>& GetPageFiles() { return pageFiles; }
    // The number of files the pages use.
    int GetMediaFileCount() const { return static_cast<int>(pageFiles.size()); }
    // True when the files lie in the page's own folder (GetMediaFolder), to be packed into
    // the media list; false when they are listed one by one by name.
    bool KeepsMediaInOwnFolder() const { return IsTemporary(); }
    // The files the pages use.
    const std::vector<DirEntry>& GetMediaFiles() const { return pageFiles; }
    // The folder of the files: the page's own folder for a temporary page (the output folder
    // joined with the files folder), else the database's "html" folder.
    DirEntry GetMediaFolder() const;
    // The folder the page file is written to: the folder of the item's file, or for a
    // temporary page (or an item without file) a numbered folder in the temporary folder.
    DirEntry GetOutputFolder() const;
    // The name of the folder of the page's files: the database's name + ".html" for a page
    // of a database, else "T" + the page's name + "_Files".
    SString GetFilesFolder() const;
    // Writes the page of the language into the item's page file: preferred receives the
    // preferred path (in the output folder, named after the item and the language); when it
    // cannot be written, the page goes to the same name in the item's temporary folder, and
    // the page counts as temporary from then on (its files are kept in its own folder and
    // packed). Answers the path written, an entry that is not valid when nothing could be
    // written.
    DirEntry WritePageFile(int language, DirEntry& preferred);
    // Sets the page's name (used for the files folder of a temporary page).
    void SetPageName(const SString& name) { SetName(name); }
    // Binds the item, and its page file, to the database file.
    void SetDatabaseEntry(const DirEntry& entry) override;

    // ---- media list and media flags ----
    // The item's file with the extension "rzm", as full path text.
    SString GetMediaListPath() const;
    // Empties the list, then, unless the media record is -1, adds the files that the record
    // in the media list file of the database names (a "FilesUsed" line, a count line, then
    // one name per line); names are reduced to plain names. A record without a readable
    // count line gives an empty list.
    void ReadMediaList(const DirEntry& database, DirEntryList& list) const;
    // Reads one line at the position (at most 255 bytes up to a zero byte, cut at the line
    // feed, a trailing carriage return dropped); the position advances by its length + 1.
    static SString ReadMediaLine(std::ifstream& file, std::int64_t& position);
    // The media kind of a file by its extension: "bmp" and "jpg" 17, "wma" 16, "avi" 18,
    // "wmv" 26, anything else 0 (compared in lower case).
    static std::uint16_t GetMediaKind(const DirEntry& file);
    // Tags every entry of the list with its media kind.
    static void ClassifyMedia(DirEntryList& list);
    // Stores the media flags of the listed kinds (the tags) as the header's content flags:
    // 0x10000 sound, 0x20000 picture, 0x40000 video, 0x4000000 streaming video (26 or 38).
    void SetMediaFlags(const DirEntryList& list);
    // Collects the media files (the packed record's files for a temporary page, else the list
    // of the database's media record) and sets the media flags from them.
    void UpdateMediaFlags() override;

    // ---- packed media and copies ----
    // Unpacks packed media into the page's own folder and lists them as the page's files;
    // false when there is no record or it cannot be unpacked.
    bool UnpackMedia();
    // Carries the media files into the target database, whose media list already holds the
    // item's record at the media position (the database copies the record first). With
    // forget the media record becomes -1 (false). A packed record carries its files (true).
    // Otherwise the listed files are copied from the source's "html" folder into the target's
    // (created when missing; ".wmv" files left behind with skipStreamingVideo), the source
    // folder's name is replaced by the target's in the pages of languages 0 to 6, and the
    // result is true. Files that cannot be copied are skipped.
    bool CopyMedia(const DirEntry& sourceDatabase, const DirEntry& targetDatabase, bool forget,
                   bool skipStreamingVideo);

private:
    // True for the page of a database item (not temporary, with a named file).
    bool IsDatabasePage() const;
    // The name the page's files and folder are named after: the database's name for a page
    // of a database, else "T" + the page's name (or serial number).
    SString GetPageBaseName() const;
    // The item's own folder, named by its serial number, in the folder of temporary pages.
    DirEntry GetTemporaryFolder() const;

    std::int32_t mediaPosition = -1;
    SString webAddress;
    std::int32_t addressLanguage = 0;
    std::uint32_t emptyPageLength = EmptyPage().Len();
    std::vector<DirEntry> pageFiles;
    std::uint32_t serial = 0;
};
