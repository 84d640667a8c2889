/*
 * Keeps a native database as a set of member files that share one path and differ by extension,
 * and opens, closes, measures and bulk-fills them as a unit. The constructor fills the member
 * pointers; a pointer may stay null, so later code tests each one before use. An update runs
 * BeginUpdate, the writes, then EndUpdate, with deferred writing switched on in between for a
 * native source. Two guards work together: the critical section covers a single call, while the
 * thread lock set by Lock and Unlock lasts across calls and makes CheckLockOwner turn other
 * threads away.
 */
#include "app/db/database/rzgdatabase.h"

#include "app/chess/rzgflags.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/db/database/headerprefilter.h"
#include "app/db/database/headerswitchjournal.h"
#include "app/db/database/importparameters.h"
#include "app/db/database/importprogresslistener.h"
#include "app/db/files/filestatus.h"
#include "app/db/libraries/libmanager.h"
#include "app/db/members/filerza.h"
#include "app/db/members/filerzg.h"
#include "app/db/members/filerzh.h"
#include "app/db/members/filerzhextend.h"
#include "app/db/members/filerzk.h"
#include "app/db/members/filerzm.h"
#include "app/db/members/filerzn.h"
#include "app/db/search/filecgi.h"
#include "app/db/search/filerzgi.h"
#include "app/editor/rztextitem.h"
#include "app/html/rzhtmltextitem.h"
#include "platform/system/messagequeue.h"

#include <cstdlib>

namespace {

// Message shown when another thread holds the database.
constexpr std::int32_t kMsgDatabaseLocked = 2956;
// Every library kind: players, tournaments, sources, annotators, teams.
constexpr std::int32_t kAllLibraries = 31;
// Bytes a game needs on disk, for the free-space check of a batch.
constexpr std::int64_t kBytesPerGame = 220;
// Open mode of FileIO for exclusive reading and writing.
constexpr std::int32_t kOpenForWriting = 2;

std::uint32_t CallingThread() {
    return plat::GetCurrentThreadId();
}

bool IsUsable(const std::unique_ptr<FileRzhExtend>& file) {
    return file && file->GetState() == EC_OK;
}

bool IsUsable(const std::unique_ptr<FileRzm>& file) {
    return file && file->GetState() == EC_OK;
}

// Opens a member for exclusive writing when it is usable; false when that open fails.
template <typename Member> bool OpenUsableForWriting(const std::unique_ptr<Member>& member) {
    // A missing or unusable member counts as success, so a database without, say, a media list can
    // still be opened for writing; only a usable member that refuses the mode is a failure.
    if (!member || member->GetState() != EC_OK)
        return true;
    return member->FileIO::Open(kOpenForWriting) == 0;
}

} // namespace

RzgDatabase::RzgDatabase(const SString& databasePath, bool createMissing, bool temporary)
    : AppRZFileDatabase(databasePath, kDatabaseKindNative) {
    if (temporary)
        OpenTemporaryMembers(createMissing);
    else
        OpenMembers(createMissing);
    MakeMediaFolders();
}

// The explicit resets fix the order in which the members go; without them it would be the reverse
// of their declaration order in the class.
RzgDatabase::~RzgDatabase() {
    wholeTextFile.reset();
    tagTextFile.reset();
    gameFile.reset();
    headerFile.reset();
    extensionFile.reset();
    mediaList.reset();
    annotationFile.reset();
    libraries.reset();
    flags.reset();
}

// A temporary database has just these four members. The libraries, the media list and the two text
// files stay null, which is why OpenForWriting, CloseFiles and GetDiskSize test for them.
void RzgDatabase::OpenTemporaryMembers(bool createMissing) {
    headerFile = std::make_unique<FileRzh>(path, SString("rxh"), createMissing);
    gameFile = std::make_unique<FileRzg>(path, SString("rxg"), createMissing);
    annotationFile = std::make_unique<FileRza>(path, SString("rxa"), createMissing);
    extensionFile = std::make_unique<FileRzhExtend>(path, SString("rxj"), createMissing);
}

void RzgDatabase::OpenMembers(bool createMissing) {
    headerFile = std::make_unique<FileRzh>(path, SString("rzh"), createMissing);
    gameFile = std::make_unique<FileRzg>(path, SString("rzg"), createMissing);
    annotationFile = std::make_unique<FileRza>(path, SString("rza"), createMissing);
    // The three main members decide whether optional ones may be created below: when one of them
    // failed to open, no new extension or media list is made beside a damaged or absent database.
    const bool allUsable = headerFile->GetState() == EC_OK && gameFile->GetState() == EC_OK &&
                           annotationFile->GetState() == EC_OK;
    libraries = std::make_unique<LibManager>(path, createMissing, allUsable);

    extensionFile = std::make_unique<FileRzhExtend>(path, SString("rzj"), createMissing);
    if (!IsUsable(extensionFile) && allUsable) {
        // The failed object must go first. A plain assignment would construct the new one, on the
        // same path, while the old one still exists.
        extensionFile.reset();
        extensionFile = std::make_unique<FileRzhExtend>(path, SString("rzj"), true);
        if (!IsUsable(extensionFile))
            extensionFile.reset();
    }
    // The whole tag texts are named by the extension: without it there is no room for them.
    if (extensionFile) {
        wholeTextFile = std::make_unique<FileRzn>(path);
        tagTextFile = std::make_unique<FileRzk>(path);
    }
    // A header switch cut short by the end of the process is undone before anything reads.
    if (allUsable && headerFile->GetAccessRights() == 3)
        HeaderSwitchJournal(path).Recover(*headerFile, extensionFile.get());
    mediaList = std::make_unique<FileRzm>(path, createMissing);
    if (!IsUsable(mediaList) && allUsable) {
        // Same retry as for the extension: drop the failed object, then create the file even if
        // the caller did not ask for missing files.
        mediaList.reset();
        mediaList = std::make_unique<FileRzm>(path, true);
        if (!IsUsable(mediaList))
            mediaList.reset();
    }
    // A nonzero result is kept for the object's lifetime as far as this code goes, and makes
    // CloseFiles return before it flushes or closes anything.
    openError = libraries->CheckLibraries();
}

// Works out the three media folder paths and notes which exist; nothing is created on disk here.
// With a path of games.rzh the audio folder is games.wav.
void RzgDatabase::MakeMediaFolders() {
    const struct {
        DirEntry* folder;
        bool* exists;
        const char* extension;
    } folders[] = {{&audioFolder, &audioFolderExists, "wav"},
                   {&pictureFolder, &pictureFolderExists, "bmp"},
                   {&videoFolder, &videoFolderExists, "avi"}};
    for (const auto& entry : folders) {
        *entry.folder = DirEntry(path);
        entry.folder->ChangeExtension(SString(entry.extension));
        entry.folder->ToAbs();
        *entry.exists = entry.folder->Exists();
    }
}

int RzgDatabase::OpenForWriting() {
    CritSecGuard guard(lock);
    if (!CheckLockOwner())
        return EC_WRITE_FAILED;
    if (!OpenUsableForWriting(headerFile) || !OpenUsableForWriting(gameFile) ||
        !OpenUsableForWriting(annotationFile) || !OpenUsableForWriting(extensionFile) ||
        !OpenUsableForWriting(mediaList))
        return EC_NOT_WRITABLE;
    // The libraries come last, once the members are writable; a temporary database has none and
    // answers 0.
    return libraries ? libraries->OpenForWriting() : 0;
}

void RzgDatabase::CloseFiles() {
    CritSecGuard guard(lock);
    // Cleared before the checks, so the mark is gone even when the call returns early because of
    // another thread's lock or an open error.
    appendRunOpened = false;
    if (!CheckLockOwner() || openError != 0)
        return;
    if (libraries)
        libraries->Flush(kAllLibraries);
    if (headerFile)
        headerFile->Close();
    if (gameFile)
        gameFile->Close();
    if (annotationFile)
        annotationFile->Close();
    if (extensionFile)
        extensionFile->Close();
    if (mediaList)
        mediaList->Close();
}

int RzgDatabase::GetGameCount() {
    CritSecGuard guard(lock);
    if (!headerFile || headerFile->GetRecordCount() == 0)
        return 0;
    // One header record is not a game: 501 records mean 500 games, and 1 record means an empty
    // database. The zero test above keeps the subtraction from wrapping or going negative.
    return static_cast<int>(headerFile->GetRecordCount() - 1);
}

RzgDatabase* RzgDatabase::AsRzgDatabase() {
    return this;
}

bool RzgDatabase::HasExtendedKeys() {
    return true;
}

// GetKeyKinds in the base class answers 0 at once unless this is true.
bool RzgDatabase::HasKeys() {
    return true;
}

bool RzgDatabase::HoldsGames() {
    return true;
}

bool RzgDatabase::StoresGames() {
    return true;
}

bool RzgDatabase::IsNativeFormat() {
    return true;
}

bool RzgDatabase::CanSort() {
    return true;
}

void RzgDatabase::NoOperation() {}

std::int64_t RzgDatabase::EstimateBytes(int n) {
    // The constant is 64 bits wide, so the product is too: 10,000,000 games give 2,200,000,000
    // bytes, more than a 32-bit int holds.
    return kBytesPerGame * n;
}

bool RzgDatabase::QueryReservedA() {
    return false;
}

bool RzgDatabase::QueryReservedB() {
    return false;
}

// Reads a name and a number from the first item if it is a text starting with the name key.
// "ServerFileName=abc", a line break and "ServerFileId=42" give the name abc and the answer 42.
// The answer is 0 when the item or a key is missing, and -1 when the loaded item is not an
// RZTextItem. The name is stored before the number is looked for, so it can be set although the
// answer is 0.
int RzgDatabase::GetServerFileId(SString* name) {
    if (GetGameCount() < 1 || GetItemKind(1) != HeaderRecord::KindText)
        return 0;
    std::unique_ptr<RZBaseTextItem> item(LoadTextItem(1));
    if (!item)
        return 0;
    const auto* text = dynamic_cast<const RZTextItem*>(item.get());
    if (text == nullptr)
        return -1;
    const SString& body = text->GetText(0);
    static constexpr char kNameKey[] = "ServerFileName=";
    static constexpr char kIdKey[] = "ServerFileId=";
    if (body.Search(kNameKey) != 0)
        return 0;
    const unsigned nameStart = sizeof(kNameKey) - 1;
    // The name ends at the carriage return, or at the end of the text when there is none.
    unsigned lineEnd = body.Search('\r', nameStart);
    if (lineEnd == StringNotFound)
        lineEnd = body.Len();
    *name = body.Copy(nameStart, lineEnd - nameStart);
    const unsigned idAt = body.Search(kIdKey, lineEnd);
    if (idAt == StringNotFound)
        return 0;
    return std::atoi(body.GetStr() + idAt + sizeof(kIdKey) - 1);
}

int RzgDatabase::BeginUpdate(Database* source, int count) {
    // A nested begin is a successful no-op, so the source's libraries are not prepared twice.
    if (inUpdate)
        return 0;
    CritSecGuard guard(lock);
    if (!CheckLockOwner())
        return EC_WRITE_FAILED;
    int result = AppRZFileDatabase::BeginUpdate(source, count);
    // Only a native source goes further: for any other, or for none, deferred writing stays off.
    if (result != 0 || source == nullptr || source->AsRzgDatabase() == nullptr)
        return result;
    RzgDatabase* native = source->AsRzgDatabase();
    if (libraries && native->libraries)
        result = libraries->BeginCopyFrom(*native->libraries, native->path, count);
    SetDeferredWrite(true);
    return result;
}

int RzgDatabase::EndUpdate() {
    CritSecGuard guard(lock);
    // The index cache is flushed while the files are still open, then caching is switched off, and
    // only then does the base class end the update.
    if (libraries)
        libraries->FlushIndexCache();
    SetDeferredWrite(false);
    return AppRZFileDatabase::EndUpdate();
}

void RzgDatabase::SetDeferredWrite(bool on) {
    CritSecGuard guard(lock);
    if (!CheckLockOwner())
        return;
    // The media list and libraries are left out; their writing mode does not change here.
    FileIO* members[] = {gameFile.get(), headerFile.get(), extensionFile.get(),
                         annotationFile.get()};
    for (FileIO* member : members) {
        if (member == nullptr)
            continue;
        // Buffering is resumed only when switching on; switching off just ends the write caching.
        if (on)
            member->ResumeBuffering();
        member->SetWriteCaching(on);
    }
}

int RzgDatabase::GetAccess() {
    if (!gameFile)
        return 0;
    return gameFile->GetAccessRights();
}

std::uint64_t RzgDatabase::GetDiskSize() {
    CritSecGuard guard(lock);
    std::uint64_t size = 0;
    FileIO* members[] = {headerFile.get(), gameFile.get(), annotationFile.get(),
                         extensionFile.get(), mediaList.get()};
    for (FileIO* member : members) {
        if (member != nullptr)
            size += member->GetSize64();
    }
    if (libraries)
        size += static_cast<std::uint64_t>(libraries->GetFileSize());
    return size;
}

bool RzgDatabase::WasCreated() {
    return headerFile && headerFile->GetStatus() == EC_CREATED;
}

SString* RzgDatabase::GetFullPath(SString* out) {
    DirEntry entry(path);
    entry.ChangeExtension(SString("rzh"));
    entry.ToAbs();
    *out = entry.GetFull();
    return out;
}

int RzgDatabase::CopyGames(Database* source, int first, int* last, ImportParameters* params) {
    CritSecGuard guard(lock);
    if (!CheckLockOwner())
        return EC_WRITE_FAILED;
    // A copy inside a run already begun (an import's) leaves the run to its owner.
    const bool ownRun = !inAppendRun;
    int result = ownRun ? SetAppendRun(true) : 0;
    if (result == 0)
        result = AppRZFileDatabase::CopyGames(source, first, last, params);
    if (ownRun) {
        // The run is ended even after a failed or cancelled copy. Its own failure becomes 12 only
        // if the copy succeeded, so an earlier code such as 2 for cancelled reaches the caller.
        const int ended = SetAppendRun(false);
        if (result == 0 && ended != 0)
            result = 12;
    }
    // The search booster is brought up after a fully successful copy only, and only if it opens.
    // The result of building it is not looked at, so the copy still counts as successful.
    if (result == 0 && OpenSearchBooster(false) == 0) {
        OpenBoosterIndex(false);
        bool askAgain = false;
        BuildSearchBooster(path, &askAgain, true, params ? params->progress : nullptr);
    }
    return result;
}

int RzgDatabase::CommitCopiedGames() {
    return inAppendRun ? CommitAppends() : 0;
}

bool RzgDatabase::CheckLockOwner() {
    // Callers such as CloseFiles already hold this critical section, so it has to be one that the
    // same thread can enter again.
    CritSecGuard guard(lock);
    if (threadLockCount == 0 || threadLockOwner == CallingThread())
        return true;
    // Reached when another thread holds the lock: the user is told which database is meant, and
    // the caller must give up its work.
    if (FeedBackManager* manager = GetFeedBackManager()) {
        SString text = GetMessageText(kMsgDatabaseLocked);
        text += ":\n";
        text += path;
        manager->ShowError(text);
    }
    return false;
}

void RzgDatabase::Lock() {
    CritSecGuard guard(lock);
    // Calls nest: after two Lock calls the first Unlock leaves the count at 1 and the owner in
    // place, and the second clears both.
    ++threadLockCount;
    threadLockOwner = CallingThread();
}

void RzgDatabase::Unlock() {
    CritSecGuard guard(lock);
    // An Unlock without a matching Lock leaves the count at 0 instead of taking it below.
    if (threadLockCount > 0)
        --threadLockCount;
    if (threadLockCount == 0)
        threadLockOwner = 0;
}
