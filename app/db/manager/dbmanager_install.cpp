// The database manager's installation of a database from a disc (copying its member files to
// the hard disk or importing its games, after the copy-to-hard-disk dialog) and the unpacking
// of a database archive.
#include "app/core/archive/archivefile.h"
#include "app/core/events/appevent.h"
#include "app/core/events/appeventbus.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/feedback/questions.h"
#include "app/core/files/copywithshell.h"
#include "app/core/files/direntrylist.h"
#include "app/core/files/freediskspace.h"
#include "app/core/texts/messagecatalog.h"
#include "app/db/database/database.h"
#include "app/db/database/databasekind.h"
#include "app/db/manager/copytodiskquestion.h"
#include "app/db/manager/dbmanager.h"

#include <fnmatch.h>

namespace {

// Answers of InstallDatabase and of the copies.
constexpr int kInstallFailed = 1;
constexpr int kInstallNotADatabase = 5;
constexpr int kShellCopyError = 7;
// The most files one copy collects.
constexpr std::int32_t kMaxMatchingFiles = 10000;
// The event that tells a folder's windows that files arrived.
constexpr std::int32_t kEventFolderFilled = 133;
// Messages of the archive unpacking: unreadable, damaged block, no database in it, too little
// free space.
constexpr std::int32_t kMsgArchiveUnreadable = 1607;
constexpr std::int32_t kMsgArchiveDamaged = 1608;
constexpr std::int32_t kMsgArchiveNoDatabase = 1609;
constexpr std::int32_t kMsgArchiveNoSpace = 1610;
// Kilobytes of a size in bytes, rounded up.
constexpr std::uint64_t KilobytesOf(std::uint64_t bytes) {
    return bytes / 1024 + (bytes % 1024 != 0 ? 1 : 0);
}

void ShowArchiveError(std::int32_t message, const SString& detail = SString()) {
    FeedBackManager* feedback = GetFeedBackManager();
    if (feedback == nullptr)
        return;
    if (detail.Len() == 0)
        feedback->ShowError(message);
    else
        feedback->ShowError(GetPlainMessageText(message) + SString(" ") + detail);
}

// The files of the archive that exist in the folder already; unpacking would replace them.
DirEntryList ArchiveFilesPresent(ArchiveFile& archive, const DirEntry& folder) {
    DirEntryList entries(64);
    archive.ListEntries(entries, folder);
    DirEntryList present(8);
    for (std::int32_t i = 0; i < entries.GetCount(); ++i)
        if (entries.GetAt(i).Exists())
            present.Add(entries.GetAt(i), 0);
    return present;
}

// Asks whether the files may be replaced; true when none exists or the user agrees.
bool MayReplaceArchiveFiles(const DirEntryList& present) {
    if (present.GetCount() == 0)
        return true;
    SString text("These files exist already and would be replaced:");
    for (std::int32_t i = 0; i < present.GetCount() && i < 10; ++i)
        text += SString("\n") + present.GetAt(i).GetFull();
    if (present.GetCount() > 10)
        text += SString("\n...");
    text += SString("\n\nReplace them?");
    return AskYesNo(text, 0);
}

// The main file of the first database among the archive's entries, none when it holds none.
DirEntry ArchivedDatabase(ArchiveFile& archive, const DirEntry& folder) {
    DirEntryList entries(64);
    archive.ListEntries(entries, folder);
    for (std::int32_t i = 0; i < entries.GetCount(); ++i) {
        const DirEntry& entry = entries.GetAt(i);
        SString extension = entry.GetExtension();
        extension.ToLower();
        if (extension == SString("rzh") || extension == SString("rzf") ||
            extension == SString("pgn"))
            return entry;
    }
    return DirEntry();
}

// The plain files of the pattern's folder whose names match the pattern's name.
DirEntryList MatchingInstallFiles(const DirEntry& pattern) {
    DirEntryList folderFiles(64);
    DirEntry folder = pattern;
    folder.CutName();
    folderFiles.AddFolderFiles(folder, 0);
    DirEntryList matching(64);
    const SString name = pattern.GetName();
    for (std::int32_t i = 0; i < folderFiles.GetCount() && matching.GetCount() < kMaxMatchingFiles;
         ++i) {
        const DirEntry& file = folderFiles.GetAt(i);
        if (fnmatch(name.GetStr(), file.GetName().GetStr(), FNM_PERIOD) == 0)
            matching.Add(file, 0);
    }
    return matching;
}

// The pattern of every file of the path's folder named like the path, any extension.
DirEntry SameNamePattern(const DirEntry& path, const DirEntry& folder) {
    DirEntry pattern = folder;
    SString name = path.GetBase();
    name += ".*";
    pattern.ChangeName(name);
    return pattern;
}

} // namespace

int DBManager::CopyMatchingFiles(const DirEntry& pattern, const DirEntry& folder, bool withMedia) {
    DirEntryList files = MatchingInstallFiles(pattern);
    if (!withMedia)
        files.RemoveByExtension(SString("wmv"));
    for (std::int32_t i = 0; i < files.GetCount(); ++i) {
        DirEntry copy = folder;
        copy.ChangeName(files.GetAt(i).GetName());
        if (CopyWithShell(files.GetAt(i).GetFull(), copy.GetFull()) != 0)
            return kShellCopyError;
    }
    return 0;
}

int DBManager::CopyDatabaseFiles(const SString& sourcePath, const DirEntry& folder,
                                 bool withMedia) {
    const DirEntry source(sourcePath);
    DirEntry target = folder;
    target.CutName();
    if (!target.MakeDir(true))
        return kShellCopyError;
    DirEntry sourceFolder = source;
    sourceFolder.CutName();
    const int result = CopyMatchingFiles(SameNamePattern(source, sourceFolder), target, withMedia);
    MatchingInstallFiles(SameNamePattern(source, target)).ClearReadOnly();
    DirEntryEvent filled(target, kEventFolderFilled, 0, 0);
    BroadcastAppEvent(filled);
    return result;
}

int DBManager::InstallDatabase(const SString& sourcePath, SString& installedPath) {
    const DirEntry source(sourcePath);
    if (!IsExistingDatabase(source))
        return kInstallNotADatabase;
    SString title;
    int usage = 0;
    const int category = ReadDatabaseDescription(source, title, usage);
    const int kind = KindOfPath(source);
    DirEntry folder = GetDatabaseFolder(category, kind, false);
    DirEntry target = GetImportTarget(category, kind);
    CopyToDiskQuestion dialog(source, folder, target);
    const int choice = dialog.DoModal();
    if (choice == CopyToDiskQuestion::kImportGames)
        return CopyFileIntoFile(sourcePath, target.GetFull());
    if (choice != CopyToDiskQuestion::kCopyFiles)
        return kInstallFailed;
    if (CopyDatabaseFiles(sourcePath, folder, true) != 0)
        return kInstallFailed;
    DirEntry installed = folder;
    installed.CutName();
    installed.ToAbs();
    installed.ChangeName(source.GetName());
    installedPath = installed.GetFull();
    return 0;
}

RZFileDatabase* DBManager::UnpackArchive(const DirEntry& archivePath) {
    ArchiveFile archive(archivePath);
    std::uint64_t unpackedBytes = 0;
    if (archive.GetTotalSize(unpackedBytes) != archive_result::kOk) {
        ShowArchiveError(kMsgArchiveUnreadable);
        return nullptr;
    }
    DirEntry folder = archivePath;
    folder.CutName();
    folder.ToAbs();
    // The sizes stay 64 bits wide: an archive beyond 4 GiB unpacked is compared as it is.
    if (GetDriveFreeSpaceKB(folder.GetFull()) <= KilobytesOf(unpackedBytes)) {
        ShowArchiveError(kMsgArchiveNoSpace, folder.GetFull());
        return nullptr;
    }
    if (!MayReplaceArchiveFiles(ArchiveFilesPresent(archive, folder)))
        return nullptr;
    const std::int32_t result = archive.UnpackWithFeedback(folder);
    if (result != archive_result::kOk) {
        ShowArchiveError(result == archive_result::kChecksum ? kMsgArchiveDamaged
                                                             : kMsgArchiveUnreadable);
        return nullptr;
    }
    const DirEntry unpacked = ArchivedDatabase(archive, folder);
    Database* database =
        unpacked.GetName().Len() > 0 ? OpenDatabase(unpacked.GetFull(), 0, 0) : nullptr;
    RZFileDatabase* files = database != nullptr ? database->AsFileDatabase() : nullptr;
    if (files == nullptr) {
        if (database != nullptr)
            CloseDatabase(database);
        ShowArchiveError(kMsgArchiveNoDatabase);
        return nullptr;
    }
    archivePath.Kill();
    return files;
}
