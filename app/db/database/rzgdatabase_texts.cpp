#include "app/db/database/rzgdatabase.h"

#include "app/chess/gameheader.h"
#include "app/chess/rzgame.h"
#include "app/core/data/byteorder.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/feedback/feedbackobject.h"
#include "app/core/feedback/messagelist.h"
#include "app/core/files/direntrylist.h"
#include "app/core/files/freediskspace.h"
#include "app/core/files/mediafilename.h"
#include "app/core/log/programlog.h"
#include "app/core/texts/messagecatalog.h"
#include "app/core/threads/critseclock.h"
#include "app/db/database/rzglinkdatabase.h"
#include "app/db/files/filestatus.h"
#include "app/db/libraries/libmanager.h"
#include "app/db/members/filerzg.h"
#include "app/db/members/filerzh.h"
#include "app/db/members/filerzm.h"
#include "app/db/search/filecgi.h"
#include "app/editor/ctextformatinfo.h"
#include "app/editor/rztextitem.h"
#include "app/html/rzhtmltextitem.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace {

// Catalog texts.
constexpr std::int32_t kCompactingDatabaseText = 1071;
constexpr std::int32_t kNoDiskSpaceText = 1591;

// Library kind bit of tournaments.
constexpr int kTextTournamentLibrary = 2;
// Bit of the kind byte that marks a deleted item.
constexpr std::uint16_t kDeletedMark = 0x80;
// Content flags that media annotations set (annotation types 16, 17, 18 and 26).
constexpr std::uint32_t kMediaContentFlags = 0x4070000;
// Space beyond the files themselves that compacting the database needs.
constexpr std::uint64_t kTextSpareBytes = 0x48000;
// Languages whose titles identify a text.
constexpr int kTitleLanguages = 7;
// Offsets of the tournament index (24-bit big-endian) in a stored text and game record.
constexpr int kTextTournament = 7;
constexpr int kGameTournament = 15;
// Time between two progress updates of the passes over all items, in milliseconds.
constexpr std::uint32_t kProgressInterval = 250;

bool IsTextItem(const GameHeader& header) {
    return header.record.Kind() == HeaderRecord::KindText;
}

void ShowTextError(const SString& text) {
    if (FeedBackManager* manager = GetFeedBackManager())
        manager->ShowError(text);
}

// True when the item's title in some language from 0 through 6 matches: equal to title when
// exact is set, otherwise containing it.
bool TitleMatches(const RZBaseTextItem& item, const SString& title, bool exact) {
    for (int language = 0; language < kTitleLanguages; ++language) {
        const SString& own = item.GetTitle(language);
        if (exact ? own.Compare(title) == CompareEqual : own.Search(title) != StringNotFound)
            return true;
    }
    return false;
}

// Makes the item's header the header of a text record with no data positions yet; a plain
// text's content flags tell which kinds of media files its links own.
GameHeader& PrepareTextHeader(RZBaseTextItem& item) {
    GameHeader& header = item.header;
    if (!IsTextItem(header))
        header.record.InitText();
    header.ClearPositions();
    if (auto* plain = dynamic_cast<RZTextItem*>(&item))
        plain->UpdateMediaFlags();
    return header;
}

// Lets the text point its links to the old item (its title of the language and its
// tournament) to the new item; true when a link changed (HTML texts answer false).
bool RetargetLinks(RZBaseTextItem& text, const RZBaseTextItem& oldItem,
                   const RZBaseTextItem& newItem, int language) {
    TextChange change;
    change.oldTitle = oldItem.GetTitle(language);
    change.newTitle = newItem.GetTitle(language);
    change.oldTournament = oldItem.header.tournament;
    change.newTournament = newItem.header.tournament;
    return text.RelinkTexts(change);
}

// Lets the text check its text links against the database; true when one was repaired.
bool CheckTextLinks(RZBaseTextItem& text, RzgDatabase& database) {
    RzgLinkDatabase links(database);
    return text.CheckTextLinks(links);
}

// Adds the media files that the game's annotations name, with their media types, as plain
// names inside the media folders.
void AddGameMedia(const RZGame& game, DirEntryList& media) {
    std::vector<LinkedFile> files;
    game.body.CollectLinkedFiles(files);
    for (const LinkedFile& file : files) {
        const SString plain = PlainMediaFileName(file.path);
        if (plain.Len() > 0)
            media.Add(DirEntry(plain), static_cast<std::uint16_t>(file.kind));
    }
}

// The free-space check of a compaction: false (with the error box) when the drive of the
// database cannot take a rebuilt copy of it.
bool HasSpaceForCompaction(RzgDatabase& database) {
    std::uint64_t bytes = database.GetDiskSize() + kTextSpareBytes;
    if (database.OpenSearchBooster(false) == 0 && database.searchBooster)
        bytes += database.searchBooster->GetSize64();
    const std::uint64_t required = bytes / 1024;
    const std::uint64_t available = GetFreeSpaceKB(database.GetMainFilePath().GetPath().GetFull());
    if (required <= available)
        return true;
    SString text = GetMessageText(kNoDiskSpaceText);
    text += ". ";
    text += static_cast<unsigned long>((required - available) / 1024 + 1);
    text += "MB required.";
    ShowTextError(text);
    return false;
}

// Reads the stored bytes of header record n; false when they cannot be read.
bool ReadRawRecord(FileRzh& file, int n, std::array<std::uint8_t, FileRzh::kMaxRecordLength>& raw) {
    const std::uint64_t offset = std::uint64_t(n) * std::uint64_t(file.GetRecordLength());
    return file.Read64(raw.data(), offset, static_cast<std::int32_t>(kHeaderRecordSize)) == 0;
}

// Adds the media files that the links of a text own, as plain names inside the media
// folders (a stored name cannot reach outside them). HTML texts add nothing.
void AddTextMedia(const RZBaseTextItem& text, DirEntryList& media) {
    DirEntryList linked(media.GetCapacity());
    text.CollectLinkedFiles(linked, false);
    for (std::int32_t i = 0; i < linked.GetCount(); ++i) {
        const SString plain = PlainMediaFileName(linked.GetAt(i).GetFull());
        if (plain.Len() > 0)
            media.Add(DirEntry(plain), linked.GetTag(i));
    }
}

// Adds the media files of deleted item n to the list: the files its annotations name when it
// is a game with media annotations, the files its links own when it is a text.
void CollectDeletedMedia(RzgDatabase& database, int n, const GameHeader& header,
                         DirEntryList& media) {
    if (IsTextItem(header)) {
        std::unique_ptr<RZBaseTextItem> text(database.LoadTextItem(n));
        if (text)
            AddTextMedia(*text, media);
        return;
    }
    if (header.record.Kind() != HeaderRecord::KindGame ||
        (header.GetContentFlags() & kMediaContentFlags) == 0)
        return;
    RZGame game;
    if (database.LoadGame(n, &game, 1) == 0)
        AddGameMedia(game, media);
}

// Enters an HTML text's files into the media list and gives the header and the item the
// entry's index: files in the text's own folder are packed into one entry, other files are
// listed by name. A text that reports no files keeps the entry it was loaded with (its files
// were not collected again), so that no stored media are lost; a failed store leaves both
// indexes as they were. The header's media flags follow the reported files.
void RegisterHtmlMedia(RzgDatabase& database, RZHtmlTextItem& item, GameHeader& header) {
    std::int32_t index = item.GetMediaPosition();
    if (item.GetMediaFileCount() > 0) {
        if (!database.mediaList)
            return;
        index = -1;
        const std::int32_t stored =
            item.KeepsMediaInOwnFolder()
                ? database.mediaList->StorePackedMedia(index, item.GetMediaFiles(),
                                                       item.GetMediaFolder())
                : database.mediaList->StoreFileList(index, item.GetMediaFiles());
        if (stored != 0)
            return;
        DirEntryList kinds(RZHtmlTextItem::kMediaListCapacity);
        for (const DirEntry& file : item.GetMediaFiles())
            kinds.Add(file, 0);
        RZHtmlTextItem::ClassifyMedia(kinds);
        item.SetMediaFlags(kinds);
    }
    item.SetMediaPosition(index);
    header.SetTextMediaIndex(index);
    item.SetMediaIndex(index);
    if (database.mediaList)
        database.mediaList->Shutdown();
}

// Appends a text item: writeText stores its record at the game file's end (and registers
// what belongs to it), then its header follows. The text is written before its header, so
// that a failure puts the end of data back and leaves no item behind.
template <typename WriteText>
int AppendTextAndHeader(RzgDatabase& database, RZBaseTextItem& item, WriteText writeText) {
    GameHeader& header = PrepareTextHeader(item);
    const std::int64_t end = database.gameFile->GetEndOfData();
    int result = writeText(header);
    int n = 0;
    if (result == 0)
        result = database.AppendHeader(&n, &header);
    if (result != 0) {
        database.gameFile->SetEndOfData(end);
        header.ClearPositions();
        return result;
    }
    item.SetItemNumber(n);
    return 0;
}

} // namespace

// ---------------------------------------------------------------- deleted items

int RzgDatabase::RemoveDeleted(int** kept, int* keptCount, DirEntryList* media) {
    CritSecGuard guard(lock);
    *kept = nullptr;
    *keptCount = 0;
    if (!headerFile || !gameFile || !annotationFile)
        return EC_BLOCK_IO;
    const int count = GetGameCount();
    if (!HasSpaceForCompaction(*this))
        return EC_BLOCK_IO;
    SString title = GetMessageText(kCompactingDatabaseText);
    title += "...";
    FeedBackObject display(std::max(count, 1), 0, title);
    std::unique_ptr<int[]> list(new int[std::size_t(count) + 1]);
    int listed = 0;
    int deleted = 0;
    int damaged = 0;
    for (int i = 1; i <= count; ++i) {
        GameHeader header;
        // A damaged record is left out and the scan goes on, so that one bad item does not
        // drop every item behind it from the compacted database.
        if (headerFile->ReadRecord(std::uint32_t(i), header) != 0 ||
            CheckHeaderItems(header.record)) {
            ++damaged;
        } else if ((header.record.kindWord & kDeletedMark) == 0) {
            list[std::size_t(listed++)] = i - 1;
        } else {
            ++deleted;
            if (media != nullptr)
                CollectDeletedMedia(*this, i, header, *media);
        }
        if (display.SetProgress(i, 1, i % 200 == 0 ? deleted : 0))
            return EC_CANCELLED;
    }
    if (damaged > 0) {
        if (ProgramLog* log = ProgramLog::Global()) {
            SString text("RemoveDeleted: damaged items left out: ");
            text += damaged;
            log->AddEntry(text, 1, 400, 10, 0);
        }
    }
    *kept = list.release();
    *keptCount = listed;
    return 0;
}

// ---------------------------------------------------------------- text-item support

int RzgDatabase::AppendTextItem(RZBaseTextItem* item) {
    CritSecGuard guard(lock);
    if (!CheckLockOwner())
        return EC_WRITE_FAILED;
    if (auto* html = dynamic_cast<RZHtmlTextItem*>(item))
        return AppendHtmlText(html);
    if (auto* plain = dynamic_cast<RZTextItem*>(item))
        return AppendPlainText(plain);
    return EC_BAD_PROLOG;
}

bool RzgDatabase::TextsDiffer(RZBaseTextItem* a, RZBaseTextItem* b) {
    for (int language = 0; language < kTitleLanguages; ++language)
        if (a->GetTitle(language).Compare(b->GetTitle(language)) != CompareEqual)
            return true;
    return false;
}

int RzgDatabase::FindTournamentText(const SString& title, RZTournament* tournament) {
    CritSecGuard guard(lock);
    std::int32_t index = -1;
    if (!libraries || libraries->FindItem(kTextTournamentLibrary, *tournament, index) != 0 ||
        index < 0)
        return 0;
    RZTournament item;
    libraries->GetItem(kTextTournamentLibrary, index, item);
    const int exact = FindTournamentTextFrom(title, &item, index, true);
    return exact != -1 ? exact : FindTournamentTextFrom(title, &item, index, false);
}

int RzgDatabase::FindTournamentTextFrom(const SString& title, RZTournament* tournament, int index,
                                        bool exact) {
    CritSecGuard guard(lock);
    const int count = GetGameCount();
    int i = std::max<int>(static_cast<int>(tournament->FirstGame), 1);
    if (!headerFile || i > count)
        return -1;
    std::array<std::uint8_t, FileRzh::kMaxRecordLength> raw{};
    for (std::uint32_t seen = 0; seen < tournament->GameCount && i <= count; ++i) {
        if (!ReadRawRecord(*headerFile, i, raw))
            continue;
        const int kind = raw[0] & 0x0F;
        if (kind == HeaderRecord::KindText &&
            std::int32_t(byteorder::GetBE24(&raw[kTextTournament])) == index) {
            ++seen;
            std::unique_ptr<RZBaseTextItem> text(LoadTextItem(i));
            if (text && TitleMatches(*text, title, exact))
                return i;
        } else if (kind == HeaderRecord::KindGame &&
                   std::int32_t(byteorder::GetBE24(&raw[kGameTournament])) == index) {
            ++seen;
        }
    }
    return -1;
}

int RzgDatabase::CopyMediaEntry(RzgDatabase* target, RzgDatabase* source, int* position,
                                bool* copied) {
    bool done = false;
    if (target->mediaList && source->mediaList) {
        std::int32_t entry = *position;
        done = target->mediaList->CopyEntryFrom(*source->mediaList, entry) == 0;
        if (done)
            *position = entry;
    }
    if (copied)
        *copied = done;
    return *position;
}

int RzgDatabase::AdjustTextLinks(RZBaseTextItem* oldItem, RZBaseTextItem* newItem) {
    CritSecGuard guard(lock);
    const int count = GetGameCount();
    FeedBackObject display(std::max(count, 1), 0, SString());
    int result = 0;
    for (int i = 1; i <= count && !display.IsCancelled(); ++i) {
        GameHeader header;
        result = ReadHeaderRecord(i, &header);
        if (result == 0 && IsTextItem(header)) {
            std::unique_ptr<RZBaseTextItem> text(LoadTextItem(i));
            bool changed = false;
            for (int language = 0; text && language < kTitleLanguages && !changed; ++language)
                changed = RetargetLinks(*text, *oldItem, *newItem, language);
            if (changed)
                ReplaceTextItem(i, text.get(), false);
        }
        display.SetProgressThrottled(i, kProgressInterval, 0);
    }
    return result;
}

int RzgDatabase::CheckTextItems() {
    CritSecGuard guard(lock);
    const int count = GetGameCount();
    FeedBackObject display(std::max(count, 1), 0, SString());
    int result = 0;
    for (int i = 1; i <= count && !display.IsCancelled(); ++i) {
        GameHeader header;
        result = ReadHeader(i, &header);
        if (result == 0 && IsTextItem(header)) {
            if (FeedBackManager* manager = GetFeedBackManager()) {
                SString line("Prüfe Text ");
                line += i;
                manager->AddToMessageList(line);
            }
            std::unique_ptr<RZBaseTextItem> text(LoadTextItem(i));
            if (text && CheckTextLinks(*text, *this))
                ReplaceTextItem(i, text.get(), false);
        }
        display.SetProgressThrottled(i, kProgressInterval, 0);
    }
    return result;
}

// ---------------------------------------------------------------- text items

int RzgDatabase::AppendPlainText(RZTextItem* item) {
    CritSecGuard guard(lock);
    if (!CheckLockOwner())
        return EC_WRITE_FAILED;
    if (!gameFile || OpenForWriting() != 0)
        return EC_BAD_PROLOG;
    return AppendTextAndHeader(*this, *item,
                               [&](GameHeader&) { return gameFile->AppendPlainText(*item); });
}

int RzgDatabase::AppendHtmlText(RZHtmlTextItem* item) {
    CritSecGuard guard(lock);
    if (!CheckLockOwner())
        return EC_WRITE_FAILED;
    if (!gameFile || OpenForWriting() != 0)
        return EC_BAD_PROLOG;
    return AppendTextAndHeader(*this, *item, [&](GameHeader& header) {
        const int result = gameFile->AppendHtmlText(*item);
        RegisterHtmlMedia(*this, *item, header);
        return result;
    });
}

int RzgDatabase::ReplaceTextItem(int n, RZBaseTextItem* item, bool withMedia) {
    CritSecGuard guard(lock);
    if (!CheckLockOwner())
        return EC_WRITE_FAILED;
    if (!headerFile || !gameFile || OpenForWriting() != 0)
        return EC_BAD_PROLOG;
    auto* html = dynamic_cast<RZHtmlTextItem*>(item);
    auto* plain = dynamic_cast<RZTextItem*>(item);
    if (n > GetGameCount())
        return html ? AppendHtmlText(html) : (plain ? AppendPlainText(plain) : EC_BAD_PROLOG);
    if (!html && !plain)
        return EC_BAD_PROLOG;
    GameHeader oldHeader;
    if (int result = LoadHeader(n, &oldHeader))
        return result;

    // The new text goes behind the end of data and the header write switches the item over:
    // the old text stays untouched, so a process killed at any moment leaves either of them.
    const std::int64_t oldLength =
        oldHeader.GetGamePosition() > 0
            ? std::max<std::int64_t>(gameFile->ReadRecordLength(oldHeader.GetGamePosition()), 0)
            : 0;
    const std::int64_t end = gameFile->GetEndOfData();
    GameHeader& newHeader = PrepareTextHeader(*item);
    int result = html ? gameFile->AppendHtmlText(*html) : gameFile->AppendPlainText(*plain);
    if (result != 0) {
        gameFile->SetEndOfData(end);
        newHeader.ClearPositions();
        return result;
    }
    // The new media entry is stored first and the old one freed only once the header no
    // longer names it: a failed store or switch keeps the old files.
    const std::int32_t oldMedia = oldHeader.GetTextMediaIndex();
    if (html && withMedia)
        RegisterHtmlMedia(*this, *html, newHeader);
    // The header points to the new text only once it is in place; a failed switch leaves
    // the old header.
    result = StoreHeaderItems(&newHeader, n);
    if (result == 0) {
        result = SwitchHeader(n, &newHeader);
        if (result != 0 && libraries)
            libraries->ReleaseHeaderItems(newHeader);
    }
    if (result != 0) {
        gameFile->SetEndOfData(end);
        newHeader.ClearPositions();
        return result;
    }
    if (html && withMedia && mediaList && oldMedia != -1 &&
        oldMedia != newHeader.GetTextMediaIndex())
        mediaList->FreeEntry(oldMedia);
    gameFile->SetWastedBytes(gameFile->GetWastedBytes() + oldLength);
    RemoveHeaderFromLibraries(&oldHeader);
    item->SetItemNumber(n);
    return 0;
}

int RzgDatabase::ReplaceText(int n, RZBaseTextItem* item, bool withMedia) {
    CritSecGuard guard(lock);
    if (!CheckLockOwner())
        return EC_WRITE_FAILED;
    RZBaseTextItem oldText;
    LoadHeader(n, &oldText.header);
    if (gameFile && oldText.header.GetGamePosition() > 0)
        gameFile->ReadTextTitles(oldText.header.GetGamePosition(), oldText);
    std::unique_ptr<FeedBackObject> display;
    if (TextsDiffer(item, &oldText)) {
        display = std::make_unique<FeedBackObject>(2, SString("Replace Text"));
        display->SetMainText(SString(), GetGameCount() >= 20000);
    }
    const int result = ReplaceTextItem(n, item, withMedia);
    if (result == 0 && TextsDiffer(item, &oldText)) {
        if (display)
            display->SetMainText(SString("Adjust text links"), false);
        CheckTextItems();
        AdjustTextLinks(&oldText, item);
    }
    return result;
}
