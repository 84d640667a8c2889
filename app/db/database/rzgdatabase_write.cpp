// Writing headers, appending games, marks, and replacing a game in place in a native database.
#include "app/db/database/rzgdatabase.h"

#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/chess/setupclocktag.h"
#include "app/core/events/appeventbus.h"
#include "app/core/feedback/busyscope.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/db/database/headerswitchjournal.h"
#include "app/db/files/filestatus.h"
#include "app/db/libraries/dblibchangeevent.h"
#include "app/db/libraries/libmanager.h"
#include "app/db/members/filerza.h"
#include "app/db/members/filerzg.h"
#include "app/db/members/filerzh.h"
#include "app/db/members/filerzhextend.h"
#include "app/db/members/filerzk.h"
#include "app/db/members/filerzn.h"
#include "app/db/search/filerzgi.h"

#include <algorithm>
#include <exception>
#include <new>

namespace {

// The deletion mark: bit 7 of a record's kind byte.
constexpr std::uint16_t kDeletedKindBit = 0x80;
// The second mark: bit 15 of a game's extra word.
constexpr std::uint16_t kSecondMark = 0x8000;
// ECO word of a Chess960 game: this base plus its start-position number.
constexpr std::uint16_t kChess960EcoBase = 64576;
// Library change codes.
constexpr std::int32_t kLibGamesChanged = 84;
constexpr std::int32_t kLibItemGone = 85;
constexpr std::int32_t kLibItemNew = 86;
constexpr std::int32_t kLibChanged = 88;
// Places reported with runtime errors of the library announcements.
constexpr std::int32_t kPlaceUpdateReferences = 20910;
constexpr std::int32_t kPlacePostChange = 20909;
// Runtime error code of a memory problem.
constexpr std::int32_t kMemoryError = 1000;
// Bytes of the write window the extension file gets for an append run: without it every
// appended record would be a write of its own.
constexpr std::int32_t kAppendRunBuffer = 256 * 1024;
// Library kinds.
constexpr std::int32_t kPlayerLibrary = 1;
constexpr std::int32_t kTournamentLibrary = 2;
constexpr std::int32_t kSourceLibrary = 4;
constexpr std::int32_t kAnnotatorLibrary = 8;
constexpr std::int32_t kTeamLibrary = 16;

void PlaceGame(GameHeader& header, std::int64_t position) {
    header.SetGamePosition(static_cast<std::uint32_t>(position),
                           static_cast<std::int32_t>(position >> 32));
}

void PlaceAnnotations(GameHeader& header, std::int64_t position) {
    header.SetAnnotationPosition(static_cast<std::uint32_t>(position),
                                 static_cast<std::int32_t>(position >> 32));
}

// Sends the event on the application's bus with the database as data.
void Announce(DBLibChangeEvent& event) {
    if (AppEventBus* bus = GetAppEventBus())
        bus->Broadcast(event, event.database);
}

void ReportRuntimeError(std::int32_t code, std::int32_t number) {
    if (FeedBackManager* manager = GetFeedBackManager())
        manager->ReportRuntimeError(code, number);
}

void ReportRuntimeError(std::int32_t code, const SString& text) {
    if (FeedBackManager* manager = GetFeedBackManager())
        manager->ReportRuntimeError(code, text);
}

// Reports an exception caught while library changes were announced.
void ReportAnnouncementFailure(std::int32_t place) {
    try {
        throw;
    } catch (const std::bad_alloc&) {
        ReportRuntimeError(kMemoryError, place);
    } catch (const std::exception& error) {
        ReportRuntimeError(place, SString(error.what()));
    } catch (...) {
        ReportRuntimeError(place, SString());
    }
}

} // namespace

// ---------------------------------------------------------------- writing headers

int RzgDatabase::WriteHeader(int n, GameHeader* header) {
    CritSecGuard guard(lock);
    if (!CheckLockOwner())
        return EC_WRITE_FAILED;
    if (!headerFile)
        return EC_BAD_PROLOG;
    const int result = StoreHeaderItems(header, n);
    if (result != 0)
        return result;
    header->gameNumber = n;
    KeepWholeTexts(*header);
    int written = WriteHeaderExtension(n, &header->extension);
    if (written == 0)
        written = headerFile->WriteRecord(static_cast<std::uint32_t>(n), *header);
    // A record that did not reach the file must not keep library references.
    if (written != 0 && libraries)
        libraries->ReleaseHeaderItems(*header);
    return written;
}

int RzgDatabase::UpdateHeader(int n, GameHeader* header) {
    CritSecGuard guard(lock);
    if (!CheckLockOwner())
        return EC_WRITE_FAILED;
    if (!headerFile)
        return EC_BAD_PROLOG;
    header->gameNumber = n;
    // The extension goes first: the header record written last makes the item whole.
    if (const int result = WriteHeaderExtension(n, &header->extension))
        return result;
    return headerFile->WriteRecord(static_cast<std::uint32_t>(n), *header);
}

int RzgDatabase::SwitchHeader(int n, GameHeader* header) {
    CritSecGuard guard(lock);
    if (!CheckLockOwner())
        return EC_WRITE_FAILED;
    if (!headerFile)
        return EC_BAD_PROLOG;
    // The extension file gets its room first, so that the saved bytes are those the writes
    // below overwrite.
    if (extensionFile && !MakeExtensionRoom(header->extension, GetGameCount(), false))
        return EC_WRITE_FAILED;
    HeaderSwitchJournal journal(path);
    const std::int32_t length = headerFile->GetRecordLength();
    bool saved = journal.Save(HeaderSwitchJournal::HeaderFile, *headerFile,
                              std::uint64_t(n) * std::uint64_t(length), length);
    if (saved && extensionFile && extensionFile->GetRecordCount() >= n) {
        const std::int32_t size = extensionFile->GetRecordSize();
        saved = journal.Save(
            HeaderSwitchJournal::ExtensionFile, *extensionFile,
            FileRzhExtend::kHeaderSize + std::uint64_t(n - 1) * std::uint64_t(size), size);
    }
    if (!saved || !journal.Write())
        return EC_WRITE_FAILED;
    const int result = UpdateHeader(n, header);
    if (result != 0) {
        // Part of the pair may be written: the old bytes go back now, or at the next open.
        journal.Recover(*headerFile, extensionFile.get());
        return result;
    }
    journal.Remove();
    return 0;
}

int RzgDatabase::WriteHeaderRecordOnly(int n, GameHeader* header) {
    CritSecGuard guard(lock);
    if (!CheckLockOwner())
        return EC_WRITE_FAILED;
    if (!headerFile)
        return EC_BAD_PROLOG;
    header->gameNumber = n;
    return headerFile->WriteRecord(static_cast<std::uint32_t>(n), *header);
}

int RzgDatabase::AppendHeader(int* n, GameHeader* header) {
    CritSecGuard guard(lock);
    if (!CheckLockOwner())
        return EC_WRITE_FAILED;
    *n = 0;
    if (!headerFile)
        return EC_BAD_PROLOG;
    int result = StoreHeaderItems(header, static_cast<int>(headerFile->GetRecordCount()));
    if (result != 0)
        return result;
    KeepWholeTexts(*header);
    result = AppendHeaderRecord(n, header);
    // An item that was not written must not leave its library references behind.
    if (result != 0 && libraries)
        libraries->ReleaseHeaderItems(*header);
    return result;
}

int RzgDatabase::AppendHeaderRecord(int* n, GameHeader* header) {
    CritSecGuard guard(lock);
    if (!CheckLockOwner())
        return EC_WRITE_FAILED;
    *n = 0;
    if (!headerFile)
        return EC_BAD_PROLOG;
    const int next = static_cast<int>(headerFile->GetRecordCount());
    header->gameNumber = next;
    int result = AppendHeaderExtension(header);
    if (result == 0)
        result = headerFile->AppendRecord(*header);
    if (result == 0)
        *n = next;
    return result;
}

int RzgDatabase::StoreHeaderItems(GameHeader* header, int n) {
    CritSecGuard guard(lock);
    if (!CheckLockOwner())
        return EC_WRITE_FAILED;
    if (!libraries)
        return 0;
    const int result = libraries->RegisterHeaderItems(*header, n, n >= GetGameCount());
    if (result != 0 || inUpdate)
        return result;
    // Outside a batch the new entries reach the library files before the header that names
    // them: a process killed after the header write finds every name it refers to.
    const int written = libraries->WritePending();
    if (written != 0)
        libraries->ReleaseHeaderItems(*header);
    return written;
}

void RzgDatabase::KeepWholeTexts(GameHeader& header) {
    keptWholeTexts = wholeTextFile ? wholeTextFile->StoreWholeTexts(header) : 0;
    // Outside a batch the texts reach their file before the header that names them.
    if (keptWholeTexts != 0 && !inAppendRun)
        wholeTextFile->Flush();
    const int values = header.tagTexts.ValueCount();
    keptTagValues = tagTextFile ? values - tagTextFile->StoreTagTexts(header) : 0;
    if (keptTagValues != 0 && !inAppendRun && tagTextFile->Flush() != EC_OK)
        keptTagValues = 0;
}

int RzgDatabase::RemoveHeaderFromLibraries(GameHeader* header) {
    CritSecGuard guard(lock);
    if (!CheckLockOwner())
        return EC_WRITE_FAILED;
    if (openError != 0)
        return openError;
    if (!libraries)
        return 0;
    return libraries->ReleaseHeaderItems(*header);
}

bool RzgDatabase::CheckHeaderItems(const HeaderRecord& record) {
    if (!libraries || record.Kind() != HeaderRecord::KindGame)
        return false;
    return libraries->IsInvalidItem(kPlayerLibrary, record.GetWhitePlayerIndex()) != 0 ||
           libraries->IsInvalidItem(kPlayerLibrary, record.GetBlackPlayerIndex()) != 0 ||
           libraries->IsInvalidItem(kTournamentLibrary, record.GetTournamentIndex()) != 0;
}

void RzgDatabase::UpdateLibraryReferences(const GameHeader* oldHeader,
                                          const GameHeader* newHeader) {
    const struct {
        std::int32_t kind;
        std::int32_t (GameHeader::*index)() const;
    } items[] = {{kPlayerLibrary, &GameHeader::GetWhitePlayerIndex},
                 {kPlayerLibrary, &GameHeader::GetBlackPlayerIndex},
                 {kTournamentLibrary, &GameHeader::GetTournamentIndex},
                 {kSourceLibrary, &GameHeader::GetSourceIndex},
                 {kAnnotatorLibrary, &GameHeader::GetAnnotatorIndex},
                 {kTeamLibrary, &GameHeader::GetWhiteTeamIndex},
                 {kTeamLibrary, &GameHeader::GetBlackTeamIndex}};
    try {
        for (const auto& item : items) {
            const std::int32_t oldIndex = (oldHeader->*item.index)();
            const std::int32_t newIndex = (newHeader->*item.index)();
            if (oldIndex == newIndex)
                continue;
            bool gone = false;
            if (libraries && oldIndex != -1) {
                std::uint32_t first = 0;
                std::uint32_t count = 0;
                gone = libraries->GetRefs(item.kind, oldIndex, first, count) != 0 || count == 0;
            }
            PostLibraryChange(item.kind, gone, oldIndex, newIndex);
        }
    } catch (...) {
        ReportAnnouncementFailure(kPlaceUpdateReferences);
    }
}

void RzgDatabase::PostLibraryChange(int kind, bool gone, int oldIndex, int newIndex) {
    try {
        if (oldIndex != -1) {
            DBLibChangeEvent event(gone ? kLibItemGone : kLibGamesChanged, kind, oldIndex, this);
            Announce(event);
        }
        if (newIndex != -1) {
            std::uint32_t first = 0;
            std::uint32_t count = 0;
            if (libraries)
                libraries->GetRefs(kind, newIndex, first, count);
            DBLibChangeEvent event(count > 1 ? kLibGamesChanged : kLibItemNew, kind, newIndex,
                                   this);
            Announce(event);
        }
        DBLibChangeEvent event(kLibChanged, kind, -1, this);
        Announce(event);
    } catch (...) {
        ReportAnnouncementFailure(kPlacePostChange);
    }
}

int RzgDatabase::WriteHeaderExtension(int n, GameHeaderExt* extension) {
    CritSecGuard guard(lock);
    if (!CheckLockOwner())
        return EC_WRITE_FAILED;
    if (!extensionFile)
        return 0;
    if (!MakeExtensionRoom(*extension, GetGameCount(), false))
        return EC_WRITE_FAILED;
    if (extensionFile->GetRecordCount() >= n)
        return extensionFile->WriteRecord(n, *extension);
    return 0;
}

bool RzgDatabase::MakeExtensionRoom(const GameHeaderExt& extension, int items,
                                    bool rebuildOnlyWhenTooSmall) {
    const bool fits =
        !extension.NeedsBytesBeyond(static_cast<std::size_t>(extensionFile->GetRecordSize()));
    const bool covers = extensionFile->GetRecordCount() >= items;
    if (fits && (covers || !extension.NeedsBytesBeyond(0)))
        return true;
    // The headers rewritten below write their extensions through here again: each step must
    // leave the file with the room it lacked, or fail, so that no rewrite starts over.
    if ((!fits || !rebuildOnlyWhenTooSmall) && !extensionFile->HasCurrentRecordSize()) {
        extensionFile = FileRzhExtend::RebuildWithCurrentSize(std::move(extensionFile));
        if (!extensionFile || !extensionFile->HasCurrentRecordSize())
            return false;
        if (extensionFile->GetRecordCount() > 0)
            RewriteHeaders(1, extensionFile->GetRecordCount());
    }
    const int held = extensionFile->GetRecordCount();
    if (held < items) {
        if (extensionFile->FillTo(items) != EC_OK)
            return false;
        RewriteHeaders(held + 1, items);
    }
    return true;
}

int RzgDatabase::AppendHeaderExtension(GameHeader* header) {
    CritSecGuard guard(lock);
    if (!CheckLockOwner())
        return EC_WRITE_FAILED;
    if (!extensionFile)
        return 0;
    GameHeaderExt& extension = header->extension;
    const int items = GetGameCount();
    const int next = items + 1;
    if (!MakeExtensionRoom(extension, items, true))
        return EC_WRITE_FAILED;
    // Record k belongs to item k: a record left behind by a failed append is overwritten
    // instead of pushing the new record one place too far.
    if (extensionFile->GetRecordCount() >= next)
        return extensionFile->WriteRecord(next, extension);
    if (extensionFile->GetRecordCount() == items)
        return extensionFile->AppendRecord(extension);
    return 0;
}

void RzgDatabase::RewriteHeaders(int first, int last) {
    CritSecGuard guard(lock);
    if (!CheckLockOwner())
        return;
    LoopObject loop;
    for (int n = first; n <= last && !loop.stop; ++n) {
        loop.index = n - first;
        RewriteHeaderCallback(&loop, first);
    }
}

long RzgDatabase::RewriteHeaderCallback(LoopObject* loop, int first) {
    const int n = first + loop->index;
    GameHeader header;
    if (ReadHeader(n, &header) != 0)
        return 0;
    if (header.record.Kind() == HeaderRecord::KindGame) {
        PlaceAnnotations(header, header.GetAnnotationPosition());
        PlaceGame(header, header.GetGamePosition());
    } else if (header.record.Kind() == HeaderRecord::KindText) {
        PlaceGame(header, header.GetGamePosition());
    }
    UpdateHeader(n, &header);
    return 0;
}

int RzgDatabase::ToggleDeleted(int n) {
    CritSecGuard guard(lock);
    if (!CheckLockOwner())
        return EC_WRITE_FAILED;
    GameHeader header;
    const int result = ReadHeader(n, &header);
    if (result != 0)
        return result;
    header.record.kindWord ^= kDeletedKindBit;
    return UpdateHeader(n, &header);
}

int RzgDatabase::ReplacePlayerInRecord(int oldIndex, int newIndex, int rating, int teamIndex,
                                       int n) {
    CritSecGuard guard(lock);
    GameHeader header;
    if (!headerFile || headerFile->ReadRecord(static_cast<std::uint32_t>(n), header) != 0 ||
        header.record.Kind() != HeaderRecord::KindGame)
        return kReplaceNoChange;
    bool matched = false;
    bool extensionFailed = false;
    for (const bool white : {true, false}) {
        const int index = white ? header.GetWhitePlayerIndex() : header.GetBlackPlayerIndex();
        if (index != oldIndex)
            continue;
        matched = true;
        if (white)
            header.SetWhitePlayerIndex(newIndex);
        else
            header.SetBlackPlayerIndex(newIndex);
        if (rating >= 0) {
            if (white)
                header.SetWhiteElo(static_cast<std::uint16_t>(rating));
            else
                header.SetBlackElo(static_cast<std::uint16_t>(rating));
        }
        if (teamIndex < -1 || !extensionFile || extensionFile->GetRecordCount() < n)
            continue;
        GameHeaderExt extension;
        if (extensionFile->ReadRecord(n, extension) != 0)
            continue;
        std::int32_t& team = white ? extension.whiteTeam : extension.blackTeam;
        if (libraries && team != -1)
            libraries->ReleaseReferenceAt(kTeamLibrary, team, n);
        if (libraries && teamIndex != -1)
            libraries->AddReference(kTeamLibrary, teamIndex, n, false);
        team = teamIndex;
        if (extensionFile->WriteRecord(n, extension) != 0)
            extensionFailed = true;
    }
    if (!matched)
        return kReplaceNoChange;
    if (headerFile->WriteRecord(static_cast<std::uint32_t>(n), header) != 0 || extensionFailed)
        return EC_WRITE_FAILED;
    return EC_OK;
}

// ---------------------------------------------------------------- marks and appending

int RzgDatabase::SetDeleted(int n, bool on) {
    CritSecGuard guard(lock);
    if (!CheckLockOwner())
        return EC_WRITE_FAILED;
    GameHeader header;
    const int result = ReadHeader(n, &header);
    if (result != 0)
        return result;
    if (on)
        header.record.kindWord |= kDeletedKindBit;
    else
        header.record.kindWord &= static_cast<std::uint16_t>(~kDeletedKindBit);
    return UpdateHeader(n, &header);
}

int RzgDatabase::ToggleSecondFlag(int n) {
    CritSecGuard guard(lock);
    if (!CheckLockOwner())
        return EC_WRITE_FAILED;
    GameHeader header;
    const int result = ReadHeader(n, &header);
    if (result != 0)
        return result;
    if (header.record.Kind() == HeaderRecord::KindGame)
        header.SetExtraWord(static_cast<std::uint16_t>(header.GetExtraWord() - kSecondMark));
    return UpdateHeader(n, &header);
}

int RzgDatabase::AppendGame(RZGame* game) {
    CritSecGuard guard(lock);
    if (!CheckLockOwner())
        return EC_WRITE_FAILED;
    PrepareGameHeader(game);
    if (!gameFile || !headerFile || OpenForAppend() != 0)
        return EC_BAD_PROLOG;
    GameHeader& header = game->header;
    header.ClearPositions();
    WidenAnnotationFile(GetGameCount());
    // The game is written before its header, so that a failed write leaves no item behind;
    // the ends of data are put back when either step fails.
    const std::int64_t gameEnd = gameFile->GetEndOfData();
    const std::int64_t annotationEnd = annotationFile ? annotationFile->GetEndOfData() : 0;
    header.gameNumber = static_cast<int>(headerFile->GetRecordCount());
    SetupClockTag::Keep(*game);
    int result = gameFile->AppendGame(*game, annotationFile.get());
    int n = 0;
    if (result == 0)
        result = AppendHeader(&n, &header);
    if (result != 0) {
        gameFile->SetEndOfData(gameEnd);
        if (annotationFile)
            annotationFile->SetEndOfData(annotationEnd);
        header.ClearPositions();
        return result;
    }
    header.gameNumber = n;
    if (annotationFile && annotationFile->GetState() != EC_OK)
        return EC_BLOCK_IO;
    return 0;
}

// A member closed during the run reopens at its next write, which reports a failure to open.
int RzgDatabase::OpenForAppend() {
    if (appendRunOpened)
        return 0;
    const int result = OpenForWriting();
    appendRunOpened = result == 0 && inAppendRun;
    return result;
}

namespace {

// Gives an unbuffered member file a write window for the run (on), or writes the window back
// and drops it (off). Without memory for the window the writes stay unbuffered.
void BufferAppendRun(FileIO& member, bool on) {
    if (on) {
        if (member.SetBufferSize(kAppendRunBuffer) != 0)
            return;
        member.ResumeBuffering();
        member.SetWriteCaching(true);
        return;
    }
    member.SetWriteCaching(false);
    member.RestoreBufferSize();
}

} // namespace

int RzgDatabase::SetAppendRun(bool on) {
    CritSecGuard guard(lock);
    if (!CheckLockOwner() || !gameFile || !headerFile)
        return EC_WRITE_FAILED;
    const int result = on ? 0 : CommitAppends();
    inAppendRun = on;
    appendRunOpened = false;
    gameFile->DeferEndOfData(on);
    if (annotationFile)
        annotationFile->DeferEndOfData(on);
    if (extensionFile) {
        extensionFile->DeferRecordCount(on);
        BufferAppendRun(*extensionFile, on);
    }
    headerFile->DeferRecordCount(on);
    if (libraries)
        libraries->BufferAppendRun(on);
    return result;
}

namespace {

// The writes of CommitAppends in their order; 0 or EC_WRITE_FAILED at the first failure.
int StoreAppendRun(RzgDatabase& db) {
    if (db.libraries && db.libraries->WritePending() != 0)
        return EC_WRITE_FAILED;
    if (db.wholeTextFile && db.wholeTextFile->Flush() != EC_OK)
        return EC_WRITE_FAILED;
    if (db.tagTextFile && db.tagTextFile->Flush() != EC_OK)
        return EC_WRITE_FAILED;
    FileIO* data[] = {db.gameFile.get(), db.annotationFile.get(), db.extensionFile.get()};
    for (FileIO* member : data)
        if (member != nullptr && member->WriteBack() != 0)
            return EC_WRITE_FAILED;
    if (db.gameFile->CommitEndOfData() != EC_OK || db.gameFile->WriteBack() != 0)
        return EC_WRITE_FAILED;
    if (db.annotationFile &&
        (db.annotationFile->CommitEndOfData() != EC_OK || db.annotationFile->WriteBack() != 0))
        return EC_WRITE_FAILED;
    if (db.extensionFile &&
        (db.extensionFile->CommitRecordCount() != EC_OK || db.extensionFile->WriteBack() != 0))
        return EC_WRITE_FAILED;
    if (db.headerFile->WriteBack() != 0 || db.headerFile->CommitRecordCount() != EC_OK ||
        db.headerFile->WriteBack() != 0)
        return EC_WRITE_FAILED;
    return 0;
}

} // namespace

int RzgDatabase::CommitAppends() {
    CritSecGuard guard(lock);
    if (!CheckLockOwner() || !gameFile || !headerFile)
        return EC_WRITE_FAILED;
    const int result = StoreAppendRun(*this);
    // After a failure the count goes back to the one the file holds, so that no later write
    // of the header record names games whose data did not reach the disk.
    if (result != 0)
        headerFile->ReadFileHeader();
    return result;
}

void RzgDatabase::WidenAnnotationFile(int lastGame) {
    CritSecGuard guard(lock);
    if (!annotationFile || !annotationFile->NeedsWidening() || !CheckLockOwner())
        return;
    CloseFiles();
    const std::int32_t shift = annotationFile->WidenProlog();
    if (shift == 0)
        return;
    const int last = std::min(lastGame, GetGameCount());
    for (int i = 1; i <= last; ++i) {
        GameHeader header;
        ReadHeader(i, &header);
        if (header.record.Kind() == HeaderRecord::KindGame && header.GetAnnotationPosition() > 0)
            PlaceAnnotations(header, header.GetAnnotationPosition() + shift);
        UpdateHeader(i, &header);
    }
}

// ---------------------------------------------------------------- replacing a game

void RzgDatabase::PrepareGameHeader(RZGame* game) {
    GameBody& body = game->body;
    body.UpdateAnnotationFlag();
    // Medals are annotation entries: a body without any has none to collect.
    std::int32_t medals = 0;
    if (body.withAnnotations)
        body.CollectFlagWord(medals);
    GameHeader& header = game->header;
    header.record.kindWord = HeaderRecord::KindGame;
    header.SetExtraWord(static_cast<std::uint16_t>(medals));
    const auto* chess = dynamic_cast<const ChessPosition*>(body.setup.position);
    if (body.GetVariant() == Variant::kChess960 && chess != nullptr) {
        const std::int16_t number = chess->GetChess960Number();
        if (number >= 0)
            header.SetEcoWord(static_cast<std::uint16_t>(kChess960EcoBase + number));
    }
}

namespace {

std::int64_t AtLeastZero(std::int64_t value) {
    return value < 0 ? 0 : value;
}

// The stored lengths of the game record and annotation block a header points at (0 for none).
struct StoredLengths {
    std::int64_t game = 0;
    std::int64_t annotations = 0;
};

StoredLengths MeasureStoredGame(RzgDatabase& db, const GameHeader& header) {
    StoredLengths lengths;
    if (header.GetGamePosition() > 0)
        lengths.game = AtLeastZero(db.gameFile->ReadRecordLength(header.GetGamePosition()));
    if (header.GetAnnotationPosition() > 0)
        lengths.annotations =
            AtLeastZero(db.annotationFile->GetBlockLength(header.GetAnnotationPosition()));
    return lengths;
}

} // namespace

// The replacement never writes over data a header points at: the new game and its annotation
// block go behind the ends of data, and the journalled switch of header record n and its
// extension record makes the item the new game. A process killed at any moment leaves item n
// the old game or the complete new one; the old game's bytes then count as wasted until the
// database is packed.
int RzgDatabase::ReplaceGame(int n, RZGame* game) {
    CritSecGuard guard(lock);
    BusyScope busy;
    if (!CheckLockOwner())
        return EC_WRITE_FAILED;
    if (!gameFile || !headerFile || !annotationFile || OpenForWriting() != 0)
        return EC_BAD_PROLOG;
    OpenBoosterIndex(false);
    if (n > GetGameCount())
        return AppendGame(game);
    PrepareGameHeader(game);
    GameHeader oldHeader;
    int result = LoadHeader(n, &oldHeader);
    if (result != 0)
        return result;
    if (gameFile->GetAccessRights() != 3 || annotationFile->GetAccessRights() != 3 ||
        headerFile->GetAccessRights() != 3)
        return EC_WRITE_FAILED;
    const StoredLengths old = MeasureStoredGame(*this, oldHeader);
    GameHeader& newHeader = game->header;
    newHeader.ClearPositions();
    newHeader.gameNumber = n;
    WidenAnnotationFile(GetGameCount());
    const std::int64_t gameEnd = gameFile->GetEndOfData();
    const std::int64_t annotationEnd = annotationFile->GetEndOfData();
    result = gameFile->WriteGame(*game, annotationFile.get());
    newHeader.gameNumber = n;
    if (result == 0)
        result = StoreHeaderItems(&newHeader, n);
    if (result == 0) {
        // The new game's long texts and tag texts go to their files before the header names
        // them, as an appended game's do.
        SetupClockTag::Keep(*game);
        KeepWholeTexts(newHeader);
        result = SwitchHeader(n, &newHeader);
        // Record n still holds the old header; the libraries forget the new one.
        if (result != 0 && libraries)
            libraries->ReleaseHeaderItems(newHeader);
    }
    if (result != 0) {
        // What was written behind the old ends of data is left to the next append.
        gameFile->SetEndOfData(gameEnd);
        annotationFile->SetEndOfData(annotationEnd);
        newHeader.ClearPositions();
        return result;
    }
    // The counts of wasted bytes only steer packing: a kill before they are stored loses
    // nothing an item reads.
    gameFile->SetWastedBytes(gameFile->GetWastedBytes() + old.game);
    annotationFile->SetWastedBytes(annotationFile->GetWastedBytes() + old.annotations);
    if (boosterIndex && n <= boosterIndex->GetLastGame()) {
        boosterIndex->Set(n, static_cast<std::uint32_t>(newHeader.GetGamePosition()));
        boosterIndex->Close();
    }
    if (FeedBackManager* manager = GetFeedBackManager())
        manager->SetMainWindowTitle(SString("Libraries"));
    RemoveHeaderFromLibraries(&oldHeader);
    UpdateLibraryReferences(&oldHeader, &newHeader);
    CloseFiles();
    return 0;
}
