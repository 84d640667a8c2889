/*
 * Rewrites a database so that it keeps the games of an order list, in that order, and swaps the
 * new member files in for the old ones. ReorganizeNative copies into a temporary database in two
 * passes: the game pass fills offsetMap, then the annotation pass reads it to write the headers.
 * The second pass also counts library use, from which the libraries are recounted in place or
 * rebuilt as compacted twins with new indexes. The shared state field stops later steps after a
 * failure or cancel, and members are replaced only once the copies are complete.
 */
#include "app/db/maintenance/databasereorganizer.h"

#include "app/core/feedback/feedback.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/feedback/feedbackobject.h"
#include "app/core/feedback/maintenancedepth.h"
#include "app/core/files/disktree.h"
#include "app/core/files/renamewithshell.h"
#include "app/core/log/programlog.h"
#include "app/core/system/systeminfo.h"
#include "app/core/texts/messagecatalog.h"
#include "app/db/database/busywaitcursor.h"
#include "app/db/database/database.h"
#include "app/db/database/databasekind.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/legacy/rzfdatabase.h"
#include "app/db/libraries/libmanager.h"
#include "app/db/manager/dbmanager.h"
#include "app/db/members/filerza.h"
#include "app/db/members/filerzg.h"
#include "app/db/members/filerzh.h"
#include "app/db/members/filerzhextend.h"
#include "app/db/members/memberreplacement.h"
#include "app/editor/cbuffer.h"
#include "app/editor/rztextitem.h"
#include "framework/base/direntry.h"

#include <algorithm>
#include <new>
#include <string>

namespace {

// Messages of the run.
constexpr std::int32_t kMsgDatabaseOpen = 1123;
constexpr std::int32_t kMsgTitle = 1072;
constexpr std::int32_t kMsgScanLibraries = 3002;
constexpr std::int32_t kMsgCopying = 487;
constexpr std::int32_t kMsgGamesNoun = 72;
constexpr std::int32_t kMsgAnnotations = 222;
constexpr std::int32_t kMsgReopen = 2954;
constexpr std::int32_t kMsgBooster = 651;
constexpr std::int32_t kMsgCompanionPage = 3674;
constexpr std::int32_t kMsgRebuildLibraries = 3003;
constexpr std::int32_t kMsgRemapHeaders = 3033;
constexpr std::int32_t kMsgRenumberKeys = 3045;
constexpr const char* kWrongFormat = "Database wrong format\ncannot reorganize.";
constexpr const char* kNotEnoughMemory = "Not enough memory";
// Share of the usable memory that the passes may take, in percent.
constexpr int kMemoryPercent = 30;
// Longest interval between two progress updates of a pass, in milliseconds.
constexpr std::uint32_t kReorganizeProgressInterval = 250;
// Smallest buffer of a pass.
constexpr std::uint64_t kMinBufferSize = 4096;
// Largest average game record length that the game pass plans with.
constexpr std::uint64_t kMaxAverageGame = 65536;
// Bytes per slot beside the buffer: game pass, annotation pass.
constexpr std::uint64_t kGameSlotBytes = 14;
// Larger than the game pass's figure because each slot also holds a header record, its extension
// and two team indexes. It only steers how many slots AllocateBatch plans.
constexpr std::uint64_t kAnnotationSlotBytes = 184;
// Prolog length of a new game or annotation file: no record starts before it.
constexpr std::int64_t kPrologEnd = 26;

// Without a feedback manager the message is dropped and the caller goes on to its own failure
// return.
void ShowError(const SString& text) {
    if (FeedBackManager* manager = GetFeedBackManager())
        manager->ShowError(text);
}

void ShowError(std::int32_t message) {
    if (FeedBackManager* manager = GetFeedBackManager())
        manager->ShowError(message);
}

// Tells games from the other record kinds, such as texts, which have no players and no annotation
// block to carry over.
bool IsReorganisedGameRecord(const GameHeader& header) {
    return header.record.Kind() == HeaderRecord::KindGame;
}

// The annotation offset of a game; 0 for the other kinds, which have no annotations.
std::int64_t AnnotationOffsetOf(const GameHeader& header) {
    return IsReorganisedGameRecord(header)
               ? DatabaseReorganizer::GetAnnotationOffset(header.record, header.extension)
               : 0;
}

void ProcessPendingMessages() {
    if (FeedBackManager* manager = GetFeedBackManager())
        manager->ProcessPendingMessages();
}

// The feedback manager's notification flag as the outermost maintenance level found it.
bool savedNotificationFlag = true;

// Raises the maintenance count; the outermost level saves the notification flag, and every
// level clears it.
void EnterMaintenance() {
    FeedBackManager* manager = GetFeedBackManager();
    // Only the step from 0 to 1 saves the flag. A nested level would find it already cleared and
    // would save false, so the original value would be lost.
    if (MaintenanceDepth()++ == 0 && manager)
        savedNotificationFlag = manager->GetNotificationFlag();
    if (manager)
        manager->SetNotificationFlag(false);
}

// Lowers the maintenance count; back at level 0 the saved notification flag returns.
void LeaveMaintenance() {
    FeedBackManager* manager = GetFeedBackManager();
    if (--MaintenanceDepth() == 0 && manager)
        manager->SetNotificationFlag(savedNotificationFlag);
}

// Raises the maintenance count for the lifetime of a scope.
class MaintenanceScope {
public:
    MaintenanceScope() { EnterMaintenance(); }
    ~MaintenanceScope() { LeaveMaintenance(); }
    // A copy would lower the count a second time in its destructor, so copying is ruled out.
    MaintenanceScope(const MaintenanceScope&) = delete;
    MaintenanceScope& operator=(const MaintenanceScope&) = delete;
};

} // namespace

// Compaction forces a recount, because it drops unused items and so needs the use counts. The
// maintenance level entered here lasts until the destructor, and Run adds its own level inside it.
DatabaseReorganizer::DatabaseReorganizer(const SString& path, const int* list, std::uint32_t count,
                                         bool compact, bool recount)
    : databasePath(path), compactLibraries(compact), recountLibraries(recount || compact),
      guard(path, 0, std::int32_t(count)) {
    SetOrder(list, count);
    EnterMaintenance();
    ProcessPendingMessages();
}

DatabaseReorganizer::~DatabaseReorganizer() {
    order.clear();
    LeaveMaintenance();
}

// The list holds old game numbers counted from 0, while header records count from 1; the passes
// add the 1. A null list gives an empty order whatever count says, which means that no game is
// kept.
void DatabaseReorganizer::SetOrder(const int* list, std::uint32_t count) {
    order.assign(list, list + (list ? count : 0));
    guard.SetWords(0, std::int32_t(order.size()));
}

bool DatabaseReorganizer::Run() {
    if (!enabled)
        return false;
    MaintenanceScope scope;
    // The members are replaced at the end of the run, so a database that is open elsewhere is
    // refused before anything is opened here.
    if (GetDBManager()->IsOpen(databasePath)) {
        ShowError(kMsgDatabaseOpen);
        return false;
    }
    const int kind = KindOfPath(DirEntry(databasePath));
    if (kind != DBManager::kKindNative && kind != kDatabaseKindRzf) {
        ShowError(SString(kWrongFormat));
        return false;
    }
    Database* database = GetDBManager()->OpenDatabase(databasePath);
    if (!database)
        return false;
    RzgDatabase* native = database->AsRzgDatabase();
    RzfDatabase* singleFile = database->AsRzfDatabase();
    // The path's kind was accepted, but the opened object decides which way is taken; an object of
    // neither class is closed again before the message.
    if (!native && !singleFile) {
        GetDBManager()->CloseDatabase(database);
        ShowError(SString(kWrongFormat));
        return false;
    }
    const bool done = singleFile ? ReorganizeSingleFile(*singleFile) : ReorganizeNative(*native);
    // ReorganizeNative stores the database in source and closes it itself on success, where this
    // call finds source null and does nothing. After a failure source is still set and is closed
    // here. The native pointer is only tested, as its database may already be closed.
    if (native)
        ReleaseSource();
    if (done)
        AnnounceRenumbering();
    return done;
}

// The end event carries the kept games' old numbers in their new order, so that open windows
// show the games under their new numbers; a database left as it was sends no table.
void DatabaseReorganizer::AnnounceRenumbering() {
    // The guard receives a bare pointer to the numbers, so they are kept in a member of their own
    // that outlives this call and does not depend on order, which the destructor clears.
    renumbering.assign(order.begin(), order.end());
    guard.SetWords(std::int32_t(renumbering.size()), std::int32_t(renumbering.size()));
    guard.SetRenumbering(renumbering.data());
}

// Clearing source makes a second call harmless, which Run relies on.
void DatabaseReorganizer::ReleaseSource() {
    if (source)
        GetDBManager()->CloseDatabase(source);
    source = nullptr;
}

SString DatabaseReorganizer::GetDisplayPath(const SString& path) {
    return DirEntry(path).GetFullLimited(255);
}

std::uint64_t DatabaseReorganizer::MemoryBudget() const {
    return GetUsableMemory(kMemoryPercent);
}

std::int64_t DatabaseReorganizer::FirstGameOffset() const {
    return kPrologEnd;
}

// ---- the run ----

bool DatabaseReorganizer::ReorganizeNative(RzgDatabase& database) {
    source = &database;
    state = PassState::Running;
    unreadableGames.clear();
    // The old count is taken now because the source is closed before the key files are renumbered.
    // A negative count is treated as an empty database.
    const auto oldGameCount = std::uint32_t(std::max(source->GetGameCount(), 0));
    if (!CheckOrder(oldGameCount))
        return false;
    const std::uint64_t budget = MemoryBudget();
    const SString temporaryPath = TemporaryMemberPath("rzh");
    // Leftovers of an earlier run under the temporary name are removed before the target is
    // created there.
    GetDBManager()->DeleteDatabase(temporaryPath, DBManager::kKindNative, true);
    GetDBManager()->DeleteDatabase(temporaryPath, DBManager::kKindNativeTwins, false);
    target = std::make_unique<RzgDatabase>(temporaryPath, true, true);
    if (source->libraries)
        source->libraries->DeleteIndexCache(databasePath);

    const bool kept = !order.empty();
    const bool hasCompanion = DirEntry(MemberPath("html")).IsExistingFile();
    // One step for each main text that the run sets: six fixed ones (scan, games, annotations,
    // keys, reopen, booster), one for remapping headers, one for rebuilding libraries and one for
    // the companion page. Compacting a database with kept games and a companion page gives 6 + 1 +
    // 1 + 1 = 9.
    const std::int32_t steps = 6 + (compactLibraries && kept ? 1 : 0) + (recountLibraries ? 1 : 0) +
                               (hasCompanion ? 1 : 0);
    FeedBackObject outer(steps, GetMessageText(kMsgTitle) + ": " + GetDisplayPath(databasePath));
    // The order is fixed: PrepareTarget sets the write positions that RunPasses advances, and
    // FinishTarget stores them as the ends of data.
    if (!PrepareTarget() || !RunPasses(budget, outer) || !FinishTarget(outer)) {
        Discard();
        return false;
    }
    // Source and target must both be closed before their files are replaced, since open files
    // would stand in the way of the swap.
    ReleaseSource();
    FreeAnnotationBuffers();
    target.reset();
    // The key files are renumbered in twins, which replace them with the other members.
    if (Going())
        outer.SetMainText(GetMessageText(kMsgRenumberKeys), true);
    std::vector<std::pair<SString, SString>> replacements = MemberReplacements();
    // Going is asked once more after the key twins, as a cancel during their renumbering must
    // still leave the old database. This is the last point at which a cancel discards the run.
    if (!Going() || !RenumberKeyTwins(oldGameCount, replacements) || !Going()) {
        Discard();
        return false;
    }
    // The search files follow the old order: they go before the members are replaced, so
    // that no crash leaves them beside the new members.
    DeleteDerivedMembers();
    if (!ReplaceMembers(replacements)) {
        Discard();
        return false;
    }
    // The database is whole in its new form: an End from here on only leaves the search
    // booster to be built when the database is searched.
    if (Going()) {
        outer.SetMainText(GetMessageText(kMsgReopen), true);
        RebuildSearchFiles(outer);
    }
    if (DirEntry(MemberPath("html")).IsExistingFile())
        outer.SetMainText(GetMessageText(kMsgCompanionPage), true);
    offsetMap.clear();
    ReportUnreadable();
    return true;
}

// Accepts an order whose numbers all exist and occur once. With 3 games {2, 0} passes and drops
// game 1, while {0, 0} and {3} fail. A negative list entry arrives here as a huge unsigned number
// and fails the range check. Uniqueness matters later, because offsetMap has one entry per old
// game.
bool DatabaseReorganizer::CheckOrder(std::uint32_t gameCount) const {
    std::vector<bool> seen(gameCount, false);
    for (const std::uint32_t old : order) {
        if (old >= gameCount || seen[old])
            return false;
        seen[old] = true;
    }
    return true;
}

bool DatabaseReorganizer::PrepareTarget() {
    if (target->headerFile->GetState() != 0 || target->gameFile->GetState() != 0 ||
        target->annotationFile->GetState() != 0 || !target->extensionFile ||
        target->extensionFile->GetState() != 0)
        return false;
    GameHeader fileHeader;
    // Record 0 describes the file itself. It is copied from the source so that its other fields
    // survive, and only the record count changes.
    if (source->headerFile->ReadRecord(0, fileHeader) != 0)
        return false;
    // The count includes record 0: five kept games give 6.
    fileHeader.record.SetRecordCount(std::uint32_t(order.size()) + 1);
    if (target->headerFile->WriteRecord(0, fileHeader) != 0)
        return false;
    // The passes append from these positions, game data never before the prolog. A game position
    // of 0 can therefore stand for "no data" throughout the run.
    gameWritePosition = std::max(target->gameFile->GetEndOfData(), FirstGameOffset());
    annotationWritePosition = target->annotationFile->GetEndOfData();
    return true;
}

bool DatabaseReorganizer::RunPasses(std::uint64_t budget, FeedBackObject& outer) {
    // 12 bytes per kept game are set aside before the buffers are planned. When nothing remains
    // the budget becomes 0 instead of wrapping around, and AllocateBatch then plans its smallest
    // batch.
    const std::uint64_t listBytes = 12 * std::uint64_t(order.size());
    budget = budget > listBytes ? budget - listBytes : 0;
    try {
        // Indexed by the old record number, which starts at 1, hence one entry more than there are
        // games. An entry of 0 means that the game has no data in the new file.
        offsetMap.assign(std::size_t(source->GetGameCount()) + 1, 0);
    } catch (const std::bad_alloc&) {
        ShowError(SString(kNotEnoughMemory));
        return false;
    }
    if (!AllocateGameBuffers(budget, source->gameFile->GetSize64()))
        return false;
    outer.SetMainText(GetMessageText(kMsgScanLibraries), true);
    // ScanLibraries answers true only for a cancel. A table that could not be allocated sets
    // libraryFailed instead, which makes FinishTarget refuse the result.
    if (recountLibraries && source->libraries && ScanLibraries(*source->libraries))
        state = PassState::Cancelled;
    if (Going()) {
        outer.SetMainText(GetMessageText(kMsgCopying) + ": " + GetPlainMessageText(kMsgGamesNoun),
                          true);
        RunGamePass();
    }
    // The game buffer goes before the annotation buffers are allocated, so that both passes can
    // plan with the same budget.
    FreeGameBuffers();
    if (!Going())
        return false;
    if (!AllocateAnnotationBuffers(budget, source->annotationFile->GetSize64()))
        return false;
    outer.SetMainText(GetMessageText(kMsgCopying) + ": " + GetPlainMessageText(kMsgAnnotations),
                      true);
    RunAnnotationPass();
    return Going();
}

bool DatabaseReorganizer::FinishTarget(FeedBackObject& outer) {
    // The records were appended without gaps, so nothing is wasted and the end of data is the last
    // write position. The lower limit applies when no record was written and keeps the prolog
    // inside the file.
    if (target->gameFile->SetEndOfData(std::max(gameWritePosition, kPrologEnd)) != 0 ||
        target->gameFile->SetWastedBytes(0) != 0 ||
        target->annotationFile->SetEndOfData(std::max(annotationWritePosition, kPrologEnd)) != 0 ||
        target->annotationFile->SetWastedBytes(0) != 0)
        return false;
    target->headerFile->Close();
    target->gameFile->Close();
    target->annotationFile->Close();
    target->extensionFile->Close();
    // Compaction writes only twins, so it runs before the members are replaced; a recount
    // without compaction rewrites the libraries in place once the new members are there.
    if (compactLibraries && source->libraries && Going()) {
        outer.SetMainText(GetMessageText(kMsgRebuildLibraries), true);
        RebuildLibraries(*source->libraries);
        if (!order.empty() && !libraryFailed && Going()) {
            outer.SetMainText(GetMessageText(kMsgRemapHeaders), true);
            RemapHeaders();
        }
        // Freed only when compacting: a plain recount still needs the tables in
        // RebuildSearchFiles.
        FreeLibraryTables();
    }
    return !libraryFailed && Going();
}

// Undoes a run at whatever stage it stopped. The twin tree and the target are released first, so
// that their files are closed when they are deleted. The source is left to Run.
void DatabaseReorganizer::Discard() {
    FreeGameBuffers();
    FreeAnnotationBuffers();
    FreeLibraryTables();
    twinTree.reset();
    target.reset();
    GetDBManager()->DeleteDatabase(TemporaryMemberPath("rzh"), DBManager::kKindNativeTwins, false);
    DeleteLibraryTwins();
    DeleteKeyTwins();
    offsetMap.clear();
}

// The library twins carry the database's own base name, unlike the game, header and annotation
// twins, which lie under the temporary name. Deleting the temporary database therefore does not
// cover them.
void DatabaseReorganizer::DeleteLibraryTwins() {
    for (const char* twin : {"rxt", "rxp", "rxs", "rxc", "rxe"})
        DeleteWithShell(MemberPath(twin));
}

// Lists pairs of new file and the member it replaces. Library twins are listed only when
// compacting, as otherwise the old library files stay in use.
std::vector<std::pair<SString, SString>> DatabaseReorganizer::MemberReplacements() const {
    std::vector<std::pair<SString, SString>> pairs;
    if (compactLibraries) {
        for (const char* member : {"rzt", "rzp", "rzs", "rzc", "rze"}) {
            // The twin's extension has an x as its middle letter: "rzt" becomes "rxt" and "rzg"
            // becomes "rxg".
            const char twin[] = {member[0], 'x', member[2], '\0'};
            pairs.emplace_back(MemberPath(twin), MemberPath(member));
        }
    }
    for (const char* member : {"rzg", "rzh", "rza", "rzj"}) {
        const char twin[] = {member[0], 'x', member[2], '\0'};
        pairs.emplace_back(TemporaryMemberPath(twin), MemberPath(member));
    }
    return pairs;
}

bool DatabaseReorganizer::ReplaceMembers(
    const std::vector<std::pair<SString, SString>>& replacements) {
    return MemberReplacement(databasePath, replacements).Run();
}

void DatabaseReorganizer::DeleteDerivedMembers() {
    // Search booster "rzb", position booster "rzo", booster index "rzgi", "rb0" to "rb2".
    GetDBManager()->DeleteMemberFiles(databasePath, 0x2000000, 0x1C03000);
    DeleteWithShell(MemberPath("scn"));
}

// Works on the new members, opened afresh. It reports no failure, since the run has already
// succeeded by now; each early exit has to close the database itself.
void DatabaseReorganizer::RebuildSearchFiles(FeedBackObject& outer) {
    Database* database = GetDBManager()->OpenDatabase(databasePath);
    if (!database)
        return;
    if (RzgDatabase* native = database->AsRzgDatabase()) {
        // A recount without compaction keeps the item indexes, so the headers need no change and
        // the counts can be written into the opened libraries.
        if (recountLibraries && !compactLibraries && native->libraries) {
            outer.SetMainText(GetMessageText(kMsgRebuildLibraries), true);
            RebuildLibraries(*native->libraries);
        }
        FreeLibraryTables();
        // The library index and the search booster are made again when they are needed.
        if (!Going()) {
            GetDBManager()->CloseDatabase(database);
            return;
        }
        native->BuildLibraryCache(false);
        if (!Going()) {
            GetDBManager()->CloseDatabase(database);
            return;
        }
        outer.SetMainText(GetPlainMessageText(kMsgBooster), true);
        if (!Going()) {
            GetDBManager()->CloseDatabase(database);
            return;
        }
        // Both booster files are opened before the build.
        native->OpenSearchBooster(true);
        native->OpenBoosterIndex(true);
        bool askAgain = false;
        BusyWaitCursor cursor;
        native->BuildSearchBooster(DirEntry(databasePath).GetName(), &askAgain, true, &cursor);
    }
    GetDBManager()->CloseDatabase(database);
}

SString DatabaseReorganizer::MemberPath(const char* extension) const {
    DirEntry member(databasePath);
    member.ChangeExtension(SString(extension));
    return member.GetFull();
}

// Changes base name and extension but not the folder, so the temporary members lie beside the
// database.
SString DatabaseReorganizer::TemporaryMemberPath(const char* extension) const {
    DirEntry member(databasePath);
    member.ChangeBase(SString(kTemporaryName));
    member.ChangeExtension(SString(extension));
    return member.GetFull();
}

// Shows progress at most every 250 ms and picks up a cancel from the display. The state moves to
// Cancelled only from Running, so that a failure is never overwritten by a later cancel.
bool DatabaseReorganizer::Poll(FeedBackObject& progress, std::int32_t value) {
    if (state == PassState::Running &&
        progress.SetProgressThrottled(value, kReorganizeProgressInterval, 0))
        state = PassState::Cancelled;
    return Going();
}

// A cancel is kept once seen, so that no later step starts: the End of the display (its shared
// mark) or the program's end. A moment without a display is no cancel here.
bool DatabaseReorganizer::Going() {
    if (state == PassState::Running &&
        (FeedBack::IsCancelFlagSet() || FeedBackManager::IsTerminationRequested()))
        state = PassState::Cancelled;
    return state == PassState::Running;
}

// ---- annotation offsets ----

std::int64_t DatabaseReorganizer::GetAnnotationOffset(const HeaderRecord& record,
                                                      const GameHeaderExt& extension) {
    const std::int32_t stored = record.GetAnnotationPosition();
    return stored != 0 ? std::int64_t(stored) : extension.annotationPosition64;
}

void DatabaseReorganizer::SetAnnotationOffset(std::int64_t offset, HeaderRecord& record,
                                              GameHeaderExt& extension) {
    // The extension gets the whole offset as a low and a high half: 5,000,000,000 is stored as
    // 705,032,704 and 1.
    extension.SetAnnotationPosition64(std::uint32_t(std::uint64_t(offset) & 0xFFFFFFFF),
                                      std::int32_t(offset >> 32));
    // An offset above 2,147,483,647 does not fit the record's signed field, so 0 is stored there
    // and sends GetAnnotationOffset to the extension.
    record.SetAnnotationPosition(offset >= 0 && offset <= 0x7FFFFFFF ? std::int32_t(offset) : 0);
}

// ---- the copying passes ----

bool DatabaseReorganizer::AllocateGameBuffers(std::uint64_t budget, std::uint64_t gameFileSize) {
    // A game file of 10,000,000 bytes with 50,000 kept games gives 200 + 2 = 202 bytes a game. The
    // extra bytes make up for the rounded division. The cap matters when few games of a large file
    // are kept, where the quotient says little about one game.
    const std::uint64_t average =
        order.empty() ? 2 : std::min(gameFileSize / order.size() + 2, kMaxAverageGame);
    return AllocateBatch(budget, average, kGameSlotBytes, false);
}

void DatabaseReorganizer::FreeGameBuffers() {
    buffer.reset();
    slotLength = {};
    slotHeld = {};
    slotPairs = {};
    slotPosition = {};
}

bool DatabaseReorganizer::AllocateAnnotationBuffers(std::uint64_t budget,
                                                    std::uint64_t annotationFileSize) {
    // The same estimate as for games but without the cap. An order without games gets 1, which
    // also keeps the divisions in AllocateBatch away from zero.
    const std::uint64_t average = order.empty() ? 1 : annotationFileSize / order.size() + 1;
    return AllocateBatch(budget, average, kAnnotationSlotBytes, true);
}

void DatabaseReorganizer::FreeAnnotationBuffers() {
    FreeGameBuffers();
    slotRecords = {};
    slotExtensions = {};
    slotWhiteTeams = {};
    slotBlackTeams = {};
}

// Plans as many slots as the budget allows, at least 2 but no more than there are kept games, and
// then allocates them. The average is only an estimate: records that do not fit the buffer are
// copied one by one, so a poor estimate costs time and not data.
bool DatabaseReorganizer::AllocateBatch(std::uint64_t budget, std::uint64_t average,
                                        std::uint64_t slotBytes, bool withHeaders) {
    const std::uint64_t kept = std::max<std::uint64_t>(order.size(), 1);
    std::uint64_t batch = std::clamp<std::uint64_t>(budget / (average + slotBytes), 2, 0x7FFFFFFF);
    batch = std::min(batch, kept);
    // The buffer positions are 32-bit: a buffer never passes 2 GB.
    batch = std::min<std::uint64_t>(batch, std::max<std::uint64_t>(0x7FFFFFFF / average, 1));
    while (batch > 0) {
        try {
            const std::uint64_t size = std::max(batch * average, kMinBufferSize);
            buffer.reset(new std::uint8_t[size]);
            slotLength.assign(batch, 0);
            slotHeld.assign(batch, 0);
            slotPairs.assign(batch, {0, 0});
            slotPosition.assign(batch, 0);
            if (withHeaders) {
                slotRecords.assign(batch, HeaderRecord());
                slotExtensions.assign(batch, GameHeaderExt());
                slotWhiteTeams.assign(batch, -1);
                slotBlackTeams.assign(batch, -1);
            }
            batchSize = std::uint32_t(batch);
            bufferSize = std::uint32_t(size);
            return true;
        } catch (const std::bad_alloc&) {
            FreeAnnotationBuffers();
            batch /= 2;
        }
    }
    ShowError(SString(kNotEnoughMemory));
    return false;
}

// Prepares the slots of one batch, where slot i belongs to new game first + i + 1. Each pair holds
// the old record number and the slot, so sorting changes the reading order while the slot still
// tells where the game belongs. Order {7, 2, 5} gives (8,0), (3,1), (6,2) and is read as (3,1),
// (6,2), (8,0).
void DatabaseReorganizer::StartBatch(std::uint32_t first, std::uint32_t count) {
    for (std::uint32_t i = 0; i < count; ++i) {
        slotHeld[i] = 0;
        slotLength[i] = 0;
        slotPosition[i] = 0;
        slotPairs[i] = {order[first + i] + 1, i};
    }
    // The source is read in increasing game number, so that its files are read forward.
    std::sort(slotPairs.begin(), slotPairs.begin() + count);
    // Filling starts at byte 1, so that a slot position of 0 can mean that nothing was buffered
    // for the slot.
    fillPosition = 1;
}

void DatabaseReorganizer::RunGamePass() {
    RunPass(&DatabaseReorganizer::ReadGameBatch, &DatabaseReorganizer::WriteGameBatch);
}

void DatabaseReorganizer::RunAnnotationPass() {
    RunPass(&DatabaseReorganizer::ReadAnnotationBatch, &DatabaseReorganizer::WriteAnnotationBatch);
}

// Runs a read step and a write step for each batch: reading goes in old order into the buffer,
// writing in new order out of it. A state other than Running ends the pass, and the callers look
// at the state because nothing is returned.
void DatabaseReorganizer::RunPass(BatchStep read, BatchStep write) {
    const auto kept = std::uint32_t(order.size());
    // The range is at least 1, so that an order without games does not give an empty progress
    // range.
    FeedBackObject progress(std::max<std::int32_t>(std::int32_t(kept), 1), 0, SString());
    progress.SetNesting(false);
    // Each batch starts a full batch after the one before, so that the pass ends after the last
    // batch whatever that batch took.
    for (std::uint32_t first = 0; first < kept; first += batchSize) {
        if (state != PassState::Running)
            return;
        const std::uint32_t count = std::min(batchSize, kept - first);
        StartBatch(first, count);
        (this->*read)(progress, first, count);
        (this->*write)(progress, first, count);
    }
}

// Buffers the game data of a batch. A slot is marked held once it has been dealt with, also when
// it has no data or unreadable data. The slots after an early return stay unmarked, and
// WriteGameBatch copies those straight from the source.
void DatabaseReorganizer::ReadGameBatch(FeedBackObject& progress, std::uint32_t first,
                                        std::uint32_t count) {
    for (std::uint32_t sorted = 0; sorted < count; ++sorted) {
        const auto [oldGame, slot] = slotPairs[sorted];
        GameHeader header;
        // A header that cannot be read counts as a game without data here; the annotation pass
        // reads the header again and fails the run if that does not work.
        const std::int64_t offset = source->ReadHeaderRecord(std::int32_t(oldGame), &header) == 0
                                        ? header.GetGamePosition()
                                        : 0;
        if (offset >= 1) {
            const std::int64_t length = SourceGameLength(offset);
            // Tested before the slot is marked, so that the game that no longer fits is itself
            // among those copied later.
            if (fillPosition + length >= bufferSize)
                return; // the buffer is full: the rest of the batch is copied one by one
            if (!BufferRecord(*source->gameFile, offset, length, slot))
                NoteUnreadable(first + slot + 1);
        }
        slotHeld[slot] = 1;
        // Reading fills the first half of a batch's progress and writing the second. A batch of
        // 100 games from first = 200 reports 200 to 249 here and 250 to 299 while writing.
        if (!Poll(progress, std::int32_t(first + sorted / 2)))
            return;
    }
}

// Reads one record into the buffer for either pass. The caller must have checked that it fits.
// Position and length are noted only after a successful read, so on false the slot still has
// position 0 and the bytes are overwritten by the next record.
bool DatabaseReorganizer::BufferRecord(FileIO& file, std::int64_t offset, std::int64_t length,
                                       std::uint32_t slot) {
    if (length <= 0 ||
        file.Read64(buffer.get() + fillPosition, std::uint64_t(offset), std::int32_t(length)) != 0)
        return false;
    slotPosition[slot] = fillPosition;
    slotLength[slot] = std::uint32_t(length);
    fillPosition += std::uint32_t(length);
    return true;
}

void DatabaseReorganizer::WriteGameBatch(FeedBackObject& progress, std::uint32_t first,
                                         std::uint32_t count) {
    // Slots are taken in new order, so the new file holds the games in the order of their new
    // numbers. The new offset is filed under the old number, where the annotation pass looks it
    // up.
    for (std::uint32_t i = 0; i < count && state == PassState::Running; ++i) {
        const std::uint32_t oldGame = order[first + i] + 1;
        if (slotHeld[i] == 0)
            CopyGameUnbuffered(oldGame, first + i + 1);
        else if (slotPosition[i] > 0)
            offsetMap[oldGame] = AppendGameBytes(buffer.get() + slotPosition[i], slotLength[i]);
        else
            offsetMap[oldGame] = 0;
        Poll(progress, std::int32_t(first + (count + i) / 2));
    }
}

void DatabaseReorganizer::CopyGameUnbuffered(std::uint32_t oldGame, std::uint32_t newGame) {
    // Set first, so that each early return leaves the game marked as having no data.
    offsetMap[oldGame] = 0;
    GameHeader header;
    if (source->ReadHeaderRecord(std::int32_t(oldGame), &header) != 0)
        return;
    const std::int64_t offset = header.GetGamePosition();
    if (offset < 1)
        return;
    const std::int64_t length = SourceGameLength(offset);
    // The length may be 0 for a missing record; the vector is then empty and the test below takes
    // it as unreadable.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(std::max<std::int64_t>(length, 0)));
    if (length <= 0 ||
        source->gameFile->Read64(bytes.data(), std::uint64_t(offset), std::int32_t(length)) != 0) {
        NoteUnreadable(newGame);
        return;
    }
    offsetMap[oldGame] = AppendGameBytes(bytes.data(), std::uint32_t(length));
}

// Takes the number the game has in the new database, counted from 1. A missing game record does
// not stop the run: the game keeps its header without the data.
void DatabaseReorganizer::NoteUnreadable(std::uint32_t newGame) {
    unreadableGames.push_back(std::int32_t(newGame));
}

// Sorts the list (the passes meet games out of order and may meet a game twice) and writes
// the count and numbers to the program log.
void DatabaseReorganizer::ReportUnreadable() {
    std::sort(unreadableGames.begin(), unreadableGames.end());
    // std::unique removes only neighbours that are equal, which is why the sort comes first.
    unreadableGames.erase(std::unique(unreadableGames.begin(), unreadableGames.end()),
                          unreadableGames.end());
    ProgramLog* log = ProgramLog::Global();
    if (unreadableGames.empty() || log == nullptr)
        return;
    std::string text = std::to_string(unreadableGames.size()) +
                       " unreadable game records were left out in " + databasePath.GetStr() +
                       ", games:";
    for (const std::int32_t n : unreadableGames)
        text += " " + std::to_string(n);
    log->Add(SString(text.c_str()));
}

// Answers 0 for anything unusable, which the callers treat as unreadable. With the data ending at
// 1000, a record at 990 with length 20 would end at 1010 and gives 0.
std::int64_t DatabaseReorganizer::SourceGameLength(std::int64_t offset) {
    const std::int64_t length = source->gameFile->ReadRecordLength(offset);
    // A record that does not lie within the stored data is taken as missing.
    if (length <= 0 || offset + length > source->gameFile->GetEndOfData())
        return 0;
    return length;
}

// Returns where the record now begins. A write error sets Failed, which ends the pass, and returns
// 0 without moving the write position.
std::int64_t DatabaseReorganizer::AppendGameBytes(const std::uint8_t* bytes, std::uint32_t length) {
    const std::int64_t position = gameWritePosition;
    if (target->gameFile->Write64(bytes, std::uint64_t(position), std::int32_t(length)) != 0) {
        state = PassState::Failed;
        return 0;
    }
    gameWritePosition += length;
    return position;
}

// Buffers the annotation blocks of a batch together with the headers, so that the write step need
// not read the headers again. As in the game pass, slots after an early return stay unmarked and
// are handled one by one.
void DatabaseReorganizer::ReadAnnotationBatch(FeedBackObject& progress, std::uint32_t first,
                                              std::uint32_t count) {
    for (std::uint32_t sorted = 0; sorted < count; ++sorted) {
        const auto [oldGame, slot] = slotPairs[sorted];
        GameHeader header;
        if (source->ReadHeader(std::int32_t(oldGame), &header) != 0) {
            state = PassState::Failed; // a kept game without its header cannot be written
            return;
        }
        const std::int64_t offset = AnnotationOffsetOf(header);
        // Without an offset the length stays 0, so BufferRecord refuses it and the game's offset
        // is set to 0 below. Only a game that had an offset is noted as unreadable.
        std::int64_t length = 0;
        if (offset > 0) {
            length = SourceBlockLength(offset);
            if (fillPosition + length >= bufferSize)
                return; // the buffer is full: the rest of the batch is copied one by one
        }
        if (!BufferRecord(*source->annotationFile, offset, length, slot) &&
            IsReorganisedGameRecord(header)) {
            if (offset > 0)
                NoteUnreadable(first + slot + 1);
            SetAnnotationOffset(0, header.record, header.extension);
        }
        // For a buffered block this copy still carries the old offset; WriteAnnotationBatch
        // replaces it after the block has been written.
        slotRecords[slot] = header.record;
        slotExtensions[slot] = header.extension;
        slotWhiteTeams[slot] = header.GetWhiteTeamIndex();
        slotBlackTeams[slot] = header.GetBlackTeamIndex();
        slotHeld[slot] = 1;
        if (!Poll(progress, std::int32_t(first + sorted / 2)))
            return;
    }
}

// Writes blocks and headers in new order. The header goes last, since it needs the new position of
// its annotation block and, from offsetMap, that of its game data. The game pass must therefore be
// finished.
void DatabaseReorganizer::WriteAnnotationBatch(FeedBackObject& progress, std::uint32_t first,
                                               std::uint32_t count) {
    for (std::uint32_t i = 0; i < count && state == PassState::Running; ++i) {
        const std::uint32_t n = first + i + 1;
        const std::uint32_t oldGame = order[first + i] + 1;
        GameHeader header;
        if (slotHeld[i] != 0) {
            header.record = slotRecords[i];
            header.extension = slotExtensions[i];
            if (slotPosition[i] > 0)
                SetAnnotationOffset(
                    AppendBlockBytes(buffer.get() + slotPosition[i], slotLength[i], n),
                    header.record, header.extension);
        } else {
            if (source->ReadHeader(std::int32_t(oldGame), &header) != 0) {
                state = PassState::Failed;
                return;
            }
            const std::int64_t offset = AnnotationOffsetOf(header);
            if (offset > 0) {
                const std::int64_t copied = CopyAnnotationUnbuffered(offset, n);
                // A result of 0 has two causes. Only an unreadable block leaves the state at
                // Running and is noted; a write error has set Failed and ends the pass.
                if (copied == 0 && state == PassState::Running)
                    NoteUnreadable(n);
                SetAnnotationOffset(copied, header.record, header.extension);
            }
        }
        // The map is asked with the old number, and the 64-bit position is stored as two 32-bit
        // halves.
        const std::int64_t position = offsetMap[oldGame];
        header.SetGamePosition(std::uint32_t(std::uint64_t(position) & 0xFFFFFFFF),
                               std::int32_t(position >> 32));
        // Counts with the new number n, so that the first use of an item refers to the new
        // database. At this point the header still holds the old library indexes, which are also
        // the indexes of the tables.
        if (recountLibraries)
            CountHeaderUses(std::int32_t(n), header.record, header.GetWhiteTeamIndex(),
                            header.GetBlackTeamIndex());
        WriteTargetHeader(n, header);
        Poll(progress, std::int32_t(first + (count + i) / 2));
    }
}

// Copies one block past the shared buffer. 0 means that the block is missing or unreadable, or
// that writing it failed.
std::int64_t DatabaseReorganizer::CopyAnnotationUnbuffered(std::int64_t offset,
                                                           std::uint32_t newGame) {
    const std::int64_t length = SourceBlockLength(offset);
    if (length <= 0)
        return 0;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length));
    if (source->annotationFile->Read64(bytes.data(), std::uint64_t(offset), std::int32_t(length)) !=
        0)
        return 0;
    return AppendBlockBytes(bytes.data(), std::uint32_t(length), newGame);
}

// A length shorter than a block's own prolog cannot belong to a block and counts as missing too.
std::int64_t DatabaseReorganizer::SourceBlockLength(std::int64_t offset) {
    const std::int64_t length = source->annotationFile->GetBlockLength(offset);
    // A block that does not lie within the stored data is taken as missing.
    if (length < FileRza::kBlockPrologSize ||
        offset + length > source->annotationFile->GetEndOfData())
        return 0;
    return length;
}

std::int64_t DatabaseReorganizer::AppendBlockBytes(const std::uint8_t* bytes, std::uint32_t length,
                                                   std::uint32_t newGame) {
    const std::int64_t position = annotationWritePosition;
    // Each block stores the number of its game, which the copied bytes still give in the old
    // numbering. It is corrected in the new file directly after the write, and a failure of either
    // step fails the run.
    if (target->annotationFile->Write64(bytes, std::uint64_t(position), std::int32_t(length)) !=
            0 ||
        target->annotationFile->SetBlockGameNumber(position, std::int32_t(newGame)) != 0) {
        state = PassState::Failed;
        return 0;
    }
    annotationWritePosition += length;
    return position;
}

void DatabaseReorganizer::WriteTargetHeader(std::uint32_t n, GameHeader& header) {
    FileRzhExtend& extensions = *target->extensionFile;
    // Numbers arrive in rising order, so normally the extension file holds exactly n - 1 records
    // and the new one is appended: with 4 records, game 5 is appended. Otherwise the record at n
    // is overwritten.
    const bool next = extensions.GetRecordCount() == std::int32_t(n) - 1;
    if (target->headerFile->WriteRecord(n, header) != 0 ||
        (next ? extensions.AppendRecord(header.extension)
              : extensions.WriteRecord(std::int32_t(n), header.extension)) != 0)
        state = PassState::Failed;
}

// ---- header libraries ----

namespace {

// Kind bit of the library manager by table row: tournaments, players, sources, annotators,
// teams.
constexpr std::array<std::int32_t, DatabaseReorganizer::kLibraryRows> kRowKinds = {2, 1, 4, 8, 16};
// Name messages of the libraries by row.
constexpr std::array<std::int32_t, DatabaseReorganizer::kLibraryRows> kRowNames = {558, 67, 1074,
                                                                                   1073, 1089};
// Twin extensions by row.
constexpr std::array<const char*, DatabaseReorganizer::kLibraryRows> kRowTwins = {
    "rxt", "rxp", "rxs", "rxc", "rxe"};
// The order in which the libraries are scanned and rebuilt: players, tournaments, annotators,
// sources, teams.
constexpr std::array<int, DatabaseReorganizer::kLibraryRows> kScanOrder = {1, 0, 3, 2, 4};
// Place codes of the run-time error reports.
constexpr std::int32_t kPlacePrepareTable = 10803;
constexpr std::int32_t kPlaceRebuildLibrary = 10802;
// Message of the rebuild of one library.
constexpr std::int32_t kMsgRebuildLibrary = 3032;
// Languages of a text item whose links are renumbered.
constexpr int kTextLanguages = 7;
// Format-run item type of a link to a tournament.
constexpr std::uint16_t kTournamentLink = 4;

// Null for a library that is absent or has a failure status; the callers skip such a row. The row
// must fit the tables of this section, where 0 is tournaments, 1 players, 2 sources, 3 annotators
// and 4 teams.
HeaderLib* UsableLibrary(LibManager& libraries, int row) {
    HeaderLib* library = libraries.GetLibrary(LibManager::KindToIndex(kRowKinds[std::size_t(row)]));
    return library && library->Status == 0 ? library : nullptr;
}

// Reports that memory ran out at the place ("Memory problem in " and the place code).
void ReportMemoryProblem(std::int32_t place) {
    constexpr std::int32_t kMemoryProblem = 1000;
    if (FeedBackManager* manager = GetFeedBackManager())
        manager->ReportRuntimeError(kMemoryProblem, place);
}

} // namespace

// Gives each usable library an empty use table before the passes start. True means cancelled; an
// absent library just leaves its table unused.
bool DatabaseReorganizer::ScanLibraries(LibManager& libraries) {
    FeedBackObject display(kLibraryRows, GetMessageText(kMsgScanLibraries));
    for (const int row : kScanOrder) {
        HeaderLib* library = UsableLibrary(libraries, row);
        if (!Going())
            return true;
        if (!library)
            continue;
        display.SetMainText(GetPlainMessageText(kRowNames[std::size_t(row)]) + " (" +
                                SString(library->GetNodeCount()) + ")",
                            true);
        if (PrepareLibraryTable(*library, row))
            return true;
    }
    return false;
}

bool DatabaseReorganizer::PrepareLibraryTable(HeaderLib& library, int row) {
    LibraryTable& table = tables[std::size_t(row)];
    try {
        table.itemCount = std::uint32_t(std::max(library.GetNodeCount(), 0));
        // -1 marks an item that no kept game uses. The table covers all slots of the library, so
        // that an index from a header can be used directly.
        table.firstUse.assign(table.itemCount, -1);
        table.useCount.assign(table.itemCount, 0);
        // Set only after both lists have been allocated, because CountUse and RebuildLibraries
        // rely on it.
        table.present = true;
    } catch (const std::bad_alloc&) {
        // Without its table the library could not be rebuilt to match the new headers.
        libraryFailed = true;
        ReportMemoryProblem(kPlacePrepareTable);
        return false;
    }
    FeedBackObject progress(std::max<std::int32_t>(std::int32_t(table.itemCount), 1), 0, SString());
    DiskTree* tree = library.GetTree();
    TreeNode node;
    for (std::uint32_t i = 0; i < table.itemCount; ++i) {
        tree->ReadNode(node, std::int32_t(i));
        if (!Poll(progress, std::int32_t(i)))
            return true;
    }
    return !Going();
}

// Counts the links of one written header. Other kinds than games and texts are passed over, and
// only games have players. The row numbers must agree with those used in RemapHeaders.
void DatabaseReorganizer::CountHeaderUses(std::int32_t n, const HeaderRecord& record,
                                          std::int32_t whiteTeam, std::int32_t blackTeam) {
    const int kind = record.Kind();
    if (kind != HeaderRecord::KindGame && kind != HeaderRecord::KindText)
        return;
    CountUse(record.GetTournamentIndex(), n, 0);
    if (kind == HeaderRecord::KindGame) {
        CountUse(record.GetWhitePlayerIndex(), n, 1);
        CountUse(record.GetBlackPlayerIndex(), n, 1);
    }
    CountUse(record.GetAnnotatorIndex(), n, 3);
    CountUse(record.GetSourceIndex(), n, 2);
    CountUse(whiteTeam, n, 4);
    CountUse(blackTeam, n, 4);
}

void DatabaseReorganizer::CountUse(std::int32_t index, std::int32_t n, int row) {
    LibraryTable& table = tables[std::size_t(row)];
    // Headers can hold -1 or an index beyond the library; both are ignored.
    if (!table.present || index < 0 || std::uint32_t(index) >= table.itemCount)
        return;
    // The headers are counted in rising order of n, so the first use met is the lowest number.
    // Uses in games 3 and 8 give a first use of 3 and a count of 2.
    if (table.firstUse[std::size_t(index)] == -1)
        table.firstUse[std::size_t(index)] = n;
    table.useCount[std::size_t(index)] += 1;
}

void DatabaseReorganizer::RebuildLibraries(LibManager& libraries) {
    FeedBackObject display(kLibraryRows, GetMessageText(kMsgRebuildLibraries));
    for (const int row : kScanOrder) {
        HeaderLib* library = UsableLibrary(libraries, row);
        if (!Going())
            return;
        // Without a table there are no counts, and writing would wipe the library's figures, so
        // such a library is left as it is.
        if (!library || !tables[std::size_t(row)].present)
            continue;
        display.SetMainText(GetMessageText(kMsgRebuildLibrary) + ": " +
                                GetPlainMessageText(kRowNames[std::size_t(row)]) + " (" +
                                SString(std::int32_t(tables[std::size_t(row)].itemCount)) + ")",
                            true);
        RebuildLibrary(*library, compactLibraries, row);
    }
}

void DatabaseReorganizer::RebuildLibrary(HeaderLib& library, bool compact, int row) {
    const LibraryTable& table = tables[std::size_t(row)];
    if (compact) {
        CompactLibrary(library, row);
        return;
    }
    // Only the counters change and each item keeps its slot. An unused item stays with count 0,
    // and its first use of -1 becomes the largest unsigned number, which a later minimum with a
    // real game number replaces.
    for (std::uint32_t i = 0; i < table.itemCount; ++i)
        library.SetRefs(std::int32_t(i), std::uint32_t(table.firstUse[i]), table.useCount[i]);
}

// Writes the used items of a library into a fresh twin in sort order and records each item's new
// index. The original tree is only read, so a failure here costs no more than the twin. The
// outcome is reported through libraryFailed.
void DatabaseReorganizer::CompactLibrary(HeaderLib& library, int row) {
    LibraryTable& table = tables[std::size_t(row)];
    try {
        if (library.BuildSortCache(false) != 0) {
            libraryFailed = true;
            return;
        }
        // Each used item goes to its sort position; squeezing out the empty positions leaves
        // the used items in sort order.
        std::vector<std::int32_t> positions(std::size_t(table.itemCount) + 1, -1);
        DiskTree* tree = library.GetTree();
        for (std::uint32_t item = 0; item < table.itemCount; ++item) {
            const std::int32_t rank = tree->GetRank(std::int32_t(item));
            if (table.firstUse[item] != -1 && rank >= 0 && std::uint32_t(rank) < table.itemCount)
                positions[std::size_t(rank)] = std::int32_t(item);
        }
        table.sortedItems.clear();
        std::copy_if(positions.begin(), positions.end(), std::back_inserter(table.sortedItems),
                     [](std::int32_t item) { return item != -1; });
        table.newIndex.assign(table.itemCount, -1);

        const auto k = std::int32_t(table.sortedItems.size());
        twinTree = library.CreateTwin();
        if (!twinTree || twinTree->GetStatus() != 0) {
            libraryFailed = true;
        } else {
            // Slots 0 to k - 1 are set up first, since the tree builder writes each node into the
            // slot of its sort position and not in rising order.
            for (std::int32_t i = 0; i < k; ++i)
                twinTree->AllocSlot();
            FeedBackObject progress(std::max(k - 1, 1), 0, SString());
            // WriteTreeNode reports through this pointer to a local object, so it is cleared as
            // soon as the tree has been built.
            treeProgress = &progress;
            treeProgressShown = 0;
            const std::int32_t root = BuildLibraryTree(library, 0, k - 1, row);
            treeProgress = nullptr;
            // The nodes were written directly and not by Insert, so the number of keys has to be
            // set by hand.
            twinTree->SetKeyCount(k);
            libraryFailed = libraryFailed || twinTree->SetRoot(root) != 0 || twinTree->Flush() != 0;
            // Closes the twin, which RemapHeaders opens again through a library manager.
            twinTree.reset();
        }
        library.ReleaseSortCache();
    } catch (const std::bad_alloc&) {
        libraryFailed = true;
        ReportMemoryProblem(kPlaceRebuildLibrary);
    }
}

std::int32_t DatabaseReorganizer::BuildLibraryTree(HeaderLib& library, std::int32_t first,
                                                   std::int32_t last, int row) {
    std::int32_t height = 0;
    // An empty library gets root 0, whereas an empty subtree inside a tree is marked by -1.
    return first > last ? 0 : WriteTreeNode(library, first, last, row, height);
}

// Builds the subtree over sorted positions first to last, children before their parent, because a
// node stores their slots and the balance needs their heights. It returns the slot of the
// subtree's root, or -1 for an empty range or a stopped run.
std::int32_t DatabaseReorganizer::WriteTreeNode(HeaderLib& library, std::int32_t first,
                                                std::int32_t last, int row, std::int32_t& height) {
    if (first > last || state != PassState::Running) {
        height = 0;
        return -1;
    }
    // Progress is polled only after moving on by more than 20 positions. On a cancel the nodes
    // above are still written, with missing children; FinishTarget then fails and the twin is
    // discarded.
    if (treeProgress && first > treeProgressShown + 20) {
        treeProgressShown = first;
        if (!Poll(*treeProgress, first)) {
            height = 0;
            return -1;
        }
    }
    // The root of a range is its upper middle, so that the left subtree holds as many items
    // as the right one or one more: the tree is balanced and every balance is 0 or -1.
    const std::int32_t mid = first + (last - first + 1) / 2;
    std::int32_t leftHeight = 0;
    std::int32_t rightHeight = 0;
    const std::int32_t left = WriteTreeNode(library, first, mid - 1, row, leftHeight);
    const std::int32_t right = WriteTreeNode(library, mid + 1, last, row, rightHeight);
    LibraryTable& table = tables[std::size_t(row)];
    const std::int32_t item = table.sortedItems[std::size_t(mid)];
    TreeNode node;
    // CopyNodeTo carries over the balance that the item had in the old tree. The node is therefore
    // read back and written again with the balance of its new place.
    if (library.CopyNodeTo(item, mid, left, right, std::uint32_t(table.firstUse[std::size_t(item)]),
                           table.useCount[std::size_t(item)], *twinTree) != 0 ||
        twinTree->ReadNode(node, mid) != 0) {
        libraryFailed = true;
    } else {
        node.balance = rightHeight - leftHeight;
        libraryFailed = libraryFailed || twinTree->WriteNode(node, mid) != 0;
    }
    // The slot equals the sort position, so mid is the item's new index for the headers and text
    // links.
    table.newIndex[std::size_t(item)] = mid;
    height = std::max(leftHeight, rightHeight) + 1;
    return mid;
}

// Translates an old item index through the table filled by CompactLibrary. -1 answers an index out
// of range, an item that was dropped and a library that was not rebuilt, whose list of new indexes
// is empty.
std::int32_t DatabaseReorganizer::RemapIndex(std::int32_t index, int row) const {
    const LibraryTable& table = tables[std::size_t(row)];
    if (index < 0 || std::uint32_t(index) >= table.itemCount ||
        std::size_t(index) >= table.newIndex.size())
        return -1;
    const std::int32_t mapped = table.newIndex[std::size_t(index)];
    // Item 0 is a real item: a link to a dropped item is cleared, never moved onto it.
    if (mapped >= 0 && std::uint32_t(mapped) < table.itemCount)
        return mapped;
    return -1;
}

// Renumbers the library links of all kept headers in the new database. It must run exactly once:
// after it the headers hold new indexes, and a second run would translate those as if they were
// old ones.
void DatabaseReorganizer::RemapHeaders() {
    // The target works with the library twins here, whose extensions begin with "rx", because the
    // new indexes are valid only in them.
    target->libraries = std::make_unique<LibManager>(databasePath, SString("rx"));
    target->libraries->DeleteIndexCache(databasePath);
    const auto kept = std::int32_t(order.size());
    FeedBackObject progress(std::max(kept, 1), 0, SString());
    for (std::int32_t n = 1; n <= kept && !libraryFailed && Poll(progress, n); ++n) {
        GameHeader header;
        if (target->ReadHeader(n, &header) != 0) {
            libraryFailed = true;
            break;
        }
        const auto remap = [this](std::int32_t index, int row) {
            // A negative index means no link and stays as it is; only real indexes go through the
            // table.
            return index >= 0 ? RemapIndex(index, row) : index;
        };
        header.SetTournamentIndex(remap(header.GetTournamentIndex(), 0));
        // Players and teams are translated for games only, while tournament, annotator and source
        // are translated for each kind of record.
        if (IsReorganisedGameRecord(header)) {
            header.SetWhitePlayerIndex(remap(header.GetWhitePlayerIndex(), 1));
            header.SetBlackPlayerIndex(remap(header.GetBlackPlayerIndex(), 1));
            header.SetWhiteTeamIndex(remap(header.GetWhiteTeamIndex(), 4));
            header.SetBlackTeamIndex(remap(header.GetBlackTeamIndex(), 4));
        }
        header.SetAnnotatorIndex(remap(header.GetAnnotatorIndex(), 3));
        header.SetSourceIndex(remap(header.GetSourceIndex(), 2));
        if (target->UpdateHeader(n, &header) != 0) {
            libraryFailed = true;
            break;
        }
        // Texts can also link to tournaments from inside their content, which the header does not
        // show.
        if (header.record.Kind() == HeaderRecord::KindText)
            RemapTextItem(n);
    }
    // The twins and the header files are closed again, because they are about to be renamed over
    // the old members.
    target->libraries.reset();
    target->headerFile->Close();
    target->extensionFile->Close();
}

// Translates the tournament links in each language's formatting of a text. The text is written
// back only if a link was found, which spares the others a rewrite. An item of another class is
// left alone.
void DatabaseReorganizer::RemapTextItem(std::int32_t n) {
    std::unique_ptr<RZBaseTextItem> item(target->LoadTextItem(n));
    auto* text = dynamic_cast<RZTextItem*>(item.get());
    if (!text)
        return;
    bool changed = false;
    for (int language = 0; language < kTextLanguages; ++language) {
        SString format = text->GetFormat(language);
        if (format.Len() != 0 && RemapTextLinks(format)) {
            text->SetFormat(format, language);
            changed = true;
        }
    }
    if (changed && target->ReplaceText(n, text, false) != 0)
        libraryFailed = true;
}

// Walks the format runs of a text and overwrites the tournament indexes in a copy of the bytes. A
// link keeps its 4 bytes, so no length or position in the stream changes. The stream itself is
// replaced only at the end, and only if a link was met.
bool DatabaseReorganizer::RemapTextLinks(SString& stream) const {
    CBuffer reader(stream);
    const int version = reader.ReadWord();
    const int count = reader.ReadWord();
    reader.ReadWord();
    // The reader's positions serve as indexes into this copy, so it has to hold the whole stream
    // from its first byte.
    std::vector<std::uint8_t> bytes = reader.GetBytes();
    bool changed = false;
    for (int i = 0; i < count && !reader.HasFailed(); ++i) {
        const std::uint16_t type = reader.ReadWord();
        reader.ReadVersionedValue(version);
        const std::size_t length = reader.ReadWord();
        const std::size_t start = reader.GetPosition();
        // A run that claims more bytes than are left ends the walk, so that nothing is read or
        // written past the end. Links translated before it are kept.
        if (reader.HasFailed() || length > bytes.size() - start)
            break;
        if (type == kTournamentLink && length >= 4) {
            // The index is stored with its lowest byte first: 258 is held as 2, 1, 0, 0. A link to
            // a dropped tournament becomes -1, which is four bytes of 255.
            std::uint32_t index = 0;
            for (int b = 0; b < 4; ++b)
                index |= std::uint32_t(bytes[start + std::size_t(b)]) << (8 * b);
            const auto mapped = std::uint32_t(RemapIndex(std::int32_t(index), 0));
            for (int b = 0; b < 4; ++b)
                bytes[start + std::size_t(b)] = std::uint8_t(mapped >> (8 * b));
            changed = true;
        }
        // Moves on by the stated length, so that runs of other types are skipped without knowing
        // their content.
        reader.SetPosition(start + length);
    }
    if (changed)
        stream =
            SString(reinterpret_cast<const char*>(bytes.data()), 0, unsigned(bytes.size()), true);
    return changed;
}

// Assigning a new table also gives back the memory of the lists, which clearing them would keep.
void DatabaseReorganizer::FreeLibraryTables() {
    for (LibraryTable& table : tables)
        table = LibraryTable();
}
