// The database manager's copy operations: the parameters an import is made with, copies of
// ranges and lists, imports with classification and stamps, and collections copied into a
// database after asking.
#include "app/core/events/appeventbus.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/feedback/feedbackobject.h"
#include "app/core/feedback/questions.h"
#include "app/core/texts/messagecatalog.h"
#include "app/db/collections/gamecollection.h"
#include "app/db/collections/gamecopyoptions.h"
#include "app/db/database/database.h"
#include "app/db/database/databasekind.h"
#include "app/db/database/importparameters.h"
#include "app/db/database/rzfiledatabase.h"
#include "app/db/files/filestatus.h"
#include "app/db/libraries/dbchangeevent.h"
#include "app/db/manager/copyrangequestion.h"
#include "app/db/manager/dbmanager.h"
#include "app/db/manager/importstamps.h"
#include "app/db/manager/importtitles.h"

namespace {

// The keys an import classifies into: the main key and the further keys (file bits) and
// their extra bits.
constexpr std::uint64_t kImportKeyMask = (std::uint64_t(0xF00) << 32) | 0x1E000FC;
// Catalog texts of the copies.
constexpr std::int32_t kMsgCopy = 58;
constexpr std::int32_t kMsgCopyGames = 488;
constexpr std::int32_t kMsgCopyCollection = 460;
constexpr std::int32_t kMsgDatabases = 1121;
constexpr std::int32_t kMsgInto = 1069;
constexpr std::int32_t kMsgNoSpace = 989;
constexpr std::int32_t kMsgImportFailed = 245;
constexpr std::int32_t kMsgNotWritable = 2956;
constexpr std::int32_t kMsgMissingTarget = 2990;
// Characters of the source's path in the title of a copy.
constexpr unsigned kTitlePathLength = 30;
// The event that tells a database's windows that games were added.

void ShowCopyError(std::int32_t message) {
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->ShowError(message);
}

// Takes a finished text where the overload above takes a catalog number. Without a feedback
// manager both do nothing.
void ShowCopyError(const SString& text) {
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->ShowError(text);
}

// The path of the database's main file (the database's path for other classes).
SString MainFilePath(Database& database) {
    if (RZFileDatabase* files = database.AsFileDatabase())
        return files->GetMainFilePath().GetFull();
    return DirEntry(database.path).GetFull();
}

} // namespace

// Fills the parameters from the tree settings and from the keys the target can use. Either
// database may be null; the result is true only when both exist and are native, and extendedCopy
// records the same.
bool DBManager::PrepareImportParameters(ImportParameters& parameters, Database* source,
                                        Database* target) {
    const TreeImportSettings tree = GetTreeImportSettings();
    parameters.treeLength = tree.length;
    parameters.includeVariations = tree.includeVariations;
    parameters.ecoLength = tree.ecoLength;
    if (target != nullptr && (target->kind == 1 || target->kind == 2)) {
        if (RZFileDatabase* files = target->AsFileDatabase()) {
            // The 64-bit key set is split in two: the low 32 bits go to keyBits, the high 32 to
            // keyExtraBits. If every key asked for is usable, they become 0x1E000FC and 0xF00.
            // CopyGames later classifies when either is nonzero.
            const std::uint64_t keys = files->GetUsableKeys(kImportKeyMask);
            parameters.keyBits = static_cast<std::uint32_t>(keys);
            parameters.keyExtraBits = static_cast<std::uint32_t>(keys >> 32);
        }
    }
    const bool bothNative = source != nullptr && target != nullptr &&
                            source->AsNativeDatabase() != nullptr &&
                            target->AsNativeDatabase() != nullptr;
    parameters.extendedCopy = bothNative ? 1 : 0;
    return bothNative;
}

// Picks one of three ways: a list copies just its games, parameters with key bits go through
// ImportDatabase, and the rest is a plain range copy. A caller that passes count without a list
// must also pass a valid last.
int DBManager::CopyGames(Database* source, Database* target, int first, int* last,
                         SortedLONGArr* list, ImportParameters* parameters, int* count) {
    RZFileDatabase* files = target != nullptr ? target->AsFileDatabase() : nullptr;
    if (source == nullptr || target == nullptr)
        return EC_REFUSED;
    // Has to stay alive until the copy is over, so it is a named local and not a temporary.
    const ImportTitlesScope titles(parameters);
    if (list != nullptr) {
        // With a list, first and last are ignored. The count is the size of the list, whatever the
        // result.
        const int result = target->CopyListedGames(source, list, parameters);
        if (count != nullptr)
            *count = list->GetCount();
        return result;
    }
    int result = 0;
    // Key bits mean the new games must be classified after the copy, which only ImportDatabase
    // does.
    if (parameters != nullptr && (parameters->keyBits | parameters->keyExtraBits) != 0) {
        result = ImportDatabase(source, target, first, last, parameters);
    } else if (files != nullptr) {
        FeedBackManager* feedback = GetFeedBackManager();
        const SString title = GetPlainMessageText(kMsgCopyGames) + " " +
                              SString(MainFilePath(*source).GetStr(), 0, kTitlePathLength);
        if (feedback == nullptr || feedback->BeginOperation(title)) {
            result = files->CopyGameRange(source, first, last, parameters);
            if (feedback != nullptr)
                feedback->EndOperation();
        }
    }
    // last is read after the copy, so a change made through the pointer shows up in the count.
    // Games 101 to 250 give 250 - 101 + 1 = 150.
    if (count != nullptr)
        *count = *last - first + 1;
    return result;
}

// Copies a range and then classifies the games that were added. Both databases must exist and the
// target must be a file database, otherwise EC_REFUSED is returned. Declining the operation
// returns EC_OK with nothing copied.
int DBManager::ImportDatabase(Database* source, Database* target, int first, int* last,
                              ImportParameters* parameters) {
    RZFileDatabase* files = target != nullptr ? target->AsFileDatabase() : nullptr;
    if (files == nullptr || source == nullptr)
        return EC_REFUSED;
    FeedBackManager* feedback = GetFeedBackManager();
    if (feedback != nullptr && !feedback->BeginOperation(GetPlainMessageText(kMsgCopyGames)))
        return EC_OK;
    const ImportTitlesScope titles(parameters);
    // Must be taken before the copy, because it marks where the new games begin. With 1000 games
    // before, classification starts at game 1001.
    const int before = target->GetGameCount();
    const int result = files->CopyGameRange(source, first, last, parameters);
    // A full disk shows two messages, the cause and then the failed import. A cancelled import
    // shows none, and its games are not classified.
    if (result == EC_NO_SPACE) {
        ShowCopyError(kMsgNoSpace);
        ShowCopyError(kMsgImportFailed);
    } else if (result == EC_OK) {
        if (parameters != nullptr)
            ClassifyImportedGames(target, before + 1, *parameters);
    } else if (result != EC_CANCELLED) {
        ShowCopyError(kMsgImportFailed);
    }
    // Ends the operation only if it is still running, so one that was already ended is not ended
    // twice.
    if (feedback != nullptr && feedback->IsOperationRunning())
        feedback->EndOperation();
    return result;
}

// Runs one prepared copy and reports its outcome, by an error message or by an event to the
// windows. Parameters are required; the source and target are checked in CopyGames.
int DBManager::RunCopy(GameCopyOptions& options) {
    if (options.parameters == nullptr)
        return EC_REFUSED;
    FeedBackManager* feedback = GetFeedBackManager();
    if (feedback != nullptr)
        feedback->ShowHourGlass(true);
    // The list still belongs to options; the const is dropped only because CopyGames takes a plain
    // pointer.
    SortedLONGArr* list = const_cast<SortedLONGArr*>(options.GetOwnSelection());
    // A local copy, so that the copy cannot change options.last through the pointer.
    int last = options.last;
    int count = 0;
    const int result = CopyGames(options.source, options.target, options.first, &last, list,
                                 options.parameters, &count);
    // Only a range copy from game 1 between two file databases leaves a stamp, a cancelled one
    // included, with the count reached. The stamp uses the target's main file, its kind and the
    // source title, the same three values CopyOneEntry passes to AskIfImportedBefore, so they must
    // stay in step.
    if ((result == EC_OK || result == EC_CANCELLED) && list == nullptr && options.first == 1 &&
        options.source != nullptr && options.target != nullptr &&
        options.source->AsFileDatabase() != nullptr && options.target->AsFileDatabase() != nullptr)
        WriteImportStamp(MainFilePath(*options.target), options.target->kind, options.sourceTitle,
                         count);
    // CopyGames refuses a null target, so the branches after this one can use options.target
    // without a test. A cancelled copy also ends in the broadcast, since games may already have
    // been added.
    if (result == EC_REFUSED || result == EC_NO_SPACE) {
        if (feedback != nullptr)
            feedback->ShowError(GetStatusText(result));
    } else if (result == EC_NOT_WRITABLE) {
        if (feedback != nullptr)
            feedback->ShowError(GetPlainMessageText(kMsgNotWritable) + ": " +
                                DirEntry(options.target->path).GetFull());
    } else {
        DBChangeEvent event(DBChangeEvent::kGamesAdded, options.target, nullptr);
        event.value = count;
        BroadcastAppEvent(event);
    }
    if (feedback != nullptr)
        feedback->ShowHourGlass(false);
    return result;
}

// A single entry is handed to CopyOneEntry, which asks its own questions. Several entries are
// confirmed once for all of them. The target stays open and remains the caller's to close.
int DBManager::CopyCollectionInto(const GameCollection& collection, Database* target) {
    if (collection.GetCount() == 0)
        return kCopyEmptyCollection;
    if (target == nullptr)
        return EC_REFUSED;
    const SString targetTitle = GetDatabaseTitle(DirEntry(target->path));
    if (collection.GetCount() == 1)
        return CopyOneEntry(collection.GetAt(0), target, targetTitle);
    const SString question = GetPlainMessageText(kMsgCopy) + " " + SString(collection.GetCount()) +
                             " " + GetMessageText(kMsgDatabases) + " " + GetMessageText(kMsgInto) +
                             "\n" + targetTitle;
    if (!AskOkCancel(question))
        return EC_REFUSED;
    // Stays EC_REFUSED if no entry gets as far as a copy; otherwise the result of the last copy is
    // returned.
    int result = EC_REFUSED;
    FeedBackObject progress(collection.GetCount(), GetPlainMessageText(kMsgCopyCollection));
    for (int i = 0; i < collection.GetCount() && !progress.IsCancelled(); ++i) {
        GameCollectionItem& entry = collection.GetAt(i);
        const DirEntry& path = entry.GetPath();
        progress.SetMainText(path.GetName() + " [" + SString(i) + " | " +
                                 SString(collection.GetCount()) + "]",
                             false);
        // An entry that cannot be opened is passed over, and the remaining ones are still copied.
        Database* source = OpenDatabase(path.GetFull(), 0, 0);
        if (source == nullptr)
            continue;
        bool copied = false;
        // Copying a database into itself is skipped, as are empty entries. The source is still
        // closed below, because each successful OpenDatabase needs its CloseDatabase, even when it
        // returned the target.
        if (source != target && entry.GetGameCount() > 0) {
            const std::unique_ptr<ImportParameters> parameters = NewImportParameters();
            PrepareImportParameters(*parameters, source, target);
            GameCopyOptions options(source, nullptr, entry, parameters.get(), SString(),
                                    targetTitle);
            // Must be set before RunCopy, since a null target is refused there.
            options.target = target;
            result = RunCopy(options);
            copied = true;
        }
        CloseDatabase(source);
        // Any result but EC_OK stops the whole collection, including a cancelled copy. Entries
        // copied before it stay in the target.
        if (copied && result != EC_OK)
            break;
    }
    return result;
}

// Copies one entry after asking. EC_REFUSED comes back when the source cannot be opened, when it
// is the target itself, and when the user declines.
int DBManager::CopyOneEntry(GameCollectionItem& entry, Database* target,
                            const SString& targetTitle) {
    int result = EC_REFUSED;
    Database* source = OpenDatabase(entry.GetPath().GetFull(), 0, 0);
    if (source == nullptr)
        return result;
    if (source != target) {
        const std::unique_ptr<ImportParameters> parameters = NewImportParameters();
        PrepareImportParameters(*parameters, source, target);
        GameCopyOptions options(source, nullptr, entry, parameters.get(), SString(), targetTitle);
        options.target = target;
        if (!entry.IsWholeDatabase()) {
            // The number shown in the question is the size of the list, or else the range: games
            // 11 to 40 make 30.
            const int games = options.GetOwnSelection() != nullptr
                                  ? options.GetOwnSelection()->GetCount()
                                  : options.last - options.first + 1;
            if (AskCopyGames(options.sourceTitle, targetTitle, games))
                result = RunCopy(options);
        } else if (AskIfImportedBefore(MainFilePath(*target), target->kind, options.sourceTitle) &&
                   !IsBookKind(target->kind) && CopyRangeQuestion(nullptr, options).DoModal()) {
            result = RunCopy(options);
        }
    }
    CloseDatabase(source);
    return result;
}

// The target file must already exist, except one with the extension cli in upper or lower case,
// which goes on to OpenDatabase even when missing. A missing target has its own return code, apart
// from EC_REFUSED for one that cannot be opened.
int DBManager::CopyCollectionIntoFile(const GameCollection& collection, const SString& targetPath) {
    const DirEntry target(targetPath);
    if (!target.Exists() && target.GetExtension().ToLower() != SString("cli")) {
        ShowCopyError(GetPlainMessageText(kMsgMissingTarget) + "\n" + target.GetFull());
        return kCopyTargetMissing;
    }
    Database* database = OpenDatabase(targetPath, 0, 1);
    if (database == nullptr)
        return EC_REFUSED;
    const int result = CopyCollectionInto(collection, database);
    // The files are closed while the database pointer is still valid; after CloseDatabase it must
    // not be used.
    if (RZFileDatabase* files = database->AsFileDatabase())
        files->CloseFiles();
    CloseDatabase(database);
    return result;
}

// The collection holds a single entry, so the copy goes through CopyOneEntry and the user is asked
// there.
int DBManager::CopyFileIntoFile(const SString& sourcePath, const SString& targetPath) {
    GameCollection collection;
    collection.AddWholeDatabase(DirEntry(sourcePath));
    return CopyCollectionIntoFile(collection, targetPath);
}
