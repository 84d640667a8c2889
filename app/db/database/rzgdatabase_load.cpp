// Loading games, headers and text items of a native database.
#include "app/db/database/rzgdatabase.h"

#include "app/chess/gamereplaybuffer.h"
#include "app/chess/rzgame.h"
#include "app/chess/rzgflags.h"
#include "app/chess/setupclocktag.h"
#include "app/db/database/gameloader.h"
#include "app/db/files/filestatus.h"
#include "app/db/libraries/headeritemcache.h"
#include "app/db/libraries/libmanager.h"
#include "app/db/members/filerza.h"
#include "app/db/members/filerzg.h"
#include "app/db/members/filerzh.h"
#include "app/db/members/filerzhextend.h"
#include "app/db/members/filerzk.h"
#include "app/db/members/filerzm.h"
#include "app/db/members/filerzn.h"
#include "app/editor/rztextitem.h"
#include "app/html/rzhtmltextitem.h"

namespace {

// Read marks of the header extension: record read alone, or the extension read too.
constexpr std::uint32_t kRecordReadOnly = 1;
constexpr std::uint32_t kExtensionRead = 2;
// Read windows of the header-extension and game files during a reading run (KeepHeaderItems).
constexpr std::int32_t kRunExtensionWindow = 64 * 1024;
constexpr std::int32_t kRunGameWindow = 256 * 1024;
// The title languages a text header shows: the user's first and second language.
constexpr int kFirstLanguage = 0;
constexpr int kSecondLanguage = 1;

// Gives the file a read window of the size; a window it owns already stays as it is.
void ReadThroughWindow(FileIO* file, std::int32_t size) {
    // A null file is passed over, so callers can hand in a member file that was not opened.
    // Buffering resumes only when the window could be set.
    if (file != nullptr && (file->GetBufferFlags() & FileIO::BufferOwned) == 0 &&
        file->SetBufferSize(size) == 0)
        file->ResumeBuffering();
}

// The header record of item n (empty when it cannot be read).
GameHeader HeaderRecordOf(RzgDatabase& database, int n) {
    // The read's result is dropped here, so the index getters below have no way to report a failed
    // read.
    GameHeader header;
    database.ReadHeaderRecord(n, &header);
    return header;
}

// The header of item n with its extension (empty when it cannot be read).
GameHeader FullHeaderOf(RzgDatabase& database, int n) {
    GameHeader header;
    database.ReadHeader(n, &header);
    return header;
}

} // namespace

// Takes the lock and then calls LoadHeader, which takes it again: the lock must allow nested entry
// by the same thread. The header comes first because it tells the kind of item and where the
// annotations lie.
int RzgDatabase::LoadGame(int n, RZGame* game, int /*loadMode*/) {
    CritSecGuard guard(lock);
    int result = LoadHeader(n, &game->header);
    if (result != 0)
        return result;
    game->header.gameNumber = n;
    if (!gameFile)
        return EC_BAD_PROLOG;
    // A text item counts as a successful load with an empty body. Without the clearing, a reused
    // game object would still show the moves of the game loaded before it.
    if (game->header.record.Kind() != HeaderRecord::KindGame) {
        game->body.Clear();
        return 0;
    }
    // The game body codec takes no load mode: every mode reads the whole game.
    result = gameFile->ReadGame(*game, annotationFile.get());
    if (result == 0)
        SetupClockTag::Take(*game);
    return result;
}

// Loads as LoadGame does. A game with annotations reads them from the annotation file while its
// moves are decoded, so it is loaded whole under the lock.
class RzgDatabase::ThreadLoader final : public GameLoader {
public:
    // The loader keeps a reference to the database, so the database must outlive it.
    explicit ThreadLoader(RzgDatabase& database) : database(database) {}
    // Works in two steps: header and stored bytes are read under the database lock, then the moves
    // are decoded after the lock is released. Several threads can so decode at the same time, each
    // with a loader of its own, since the byte buffer belongs to the loader.
    int LoadGame(int n, RZGame& game) override {
        {
            CritSecGuard guard(database.lock);
            int result = database.LoadHeader(n, &game.header);
            if (result != 0)
                return result;
            game.header.gameNumber = n;
            if (!database.gameFile)
                return EC_BAD_PROLOG;
            // Decoding would need the shared annotation file, so this game takes the whole path of
            // LoadGame inside the lock held here. LoadGame reads the header once more.
            if (database.annotationFile && game.header.GetAnnotationPosition() > 0)
                return database.LoadGame(n, &game, 0);
            result = database.gameFile->ReadGameBytes(game, bytes);
            if (result != 0 || game.header.record.Kind() != HeaderRecord::KindGame)
                return result;
        }
        // From here on only the caller's game and this loader's bytes are used, no member of the
        // database, which is why the lock is no longer needed.
        const int result = FileRzg::DecodeGameBytes(game, bytes);
        if (result == 0)
            SetupClockTag::Take(game);
        return result;
    }

private:
    RzgDatabase& database;
    std::vector<std::uint8_t> bytes; // the stored body of the game being loaded
};

std::unique_ptr<GameLoader> RzgDatabase::NewGameLoader() {
    return std::make_unique<ThreadLoader>(*this);
}

// Reads the header record without resolving library items, so names in the header are not filled
// in here. The null annotation file makes the codec read the moves alone.
int RzgDatabase::LoadGameWithoutAnnotations(int n, RZGame* game, int /*loadMode*/) {
    CritSecGuard guard(lock);
    int result = ReadHeaderRecord(n, &game->header);
    if (result != 0)
        return result;
    if (!gameFile)
        return EC_BAD_PROLOG;
    if (game->header.record.Kind() != HeaderRecord::KindGame) {
        game->body.Clear();
        return 0;
    }
    return gameFile->ReadGame(*game, nullptr);
}

// The search form of loading: the moves go into the replay buffer, and plyLimit is handed on to
// the reader.
int RzgDatabase::LoadGameForSearch(int n, GameReplayBuffer* info, RZGame* game, int plyLimit) {
    CritSecGuard guard(lock);
    const int result = ReadHeaderRecord(n, &game->header);
    if (result != 0)
        return result;
    if (!gameFile)
        return EC_BAD_PROLOG;
    if (game->header.record.Kind() != HeaderRecord::KindGame) {
        game->body.Clear();
        // The buffer is reused from game to game; a count left standing would let a text item
        // match on the moves of the game before it.
        info->recordedCount = 0;
        return 0;
    }
    return gameFile->ReadMoves(*game, *info, plyLimit);
}

// Loads from a known file position without reading a header record. The kind tested below is
// therefore whatever the caller left in the header: TestCandidates sets it up as a game once,
// before its loop.
int RzgDatabase::LoadGameForSearchAt(std::int64_t position, GameReplayBuffer* info, RZGame* game,
                                     int plyLimit) {
    CritSecGuard guard(lock);
    // The position is split into its low and high 32 bits: 4294967312, which is 2^32 + 16, becomes
    // low 16 and high 1.
    game->header.SetGamePosition(static_cast<std::uint32_t>(position),
                                 static_cast<std::int32_t>(position >> 32));
    if (!gameFile)
        return EC_BAD_PROLOG;
    if (game->header.record.Kind() != HeaderRecord::KindGame) {
        game->body.Clear();
        info->recordedCount = 0;
        return 0;
    }
    return gameFile->ReadMoves(*game, *info, plyLimit);
}

int RzgDatabase::ReadHeaderRecord(int n, GameHeader* header) {
    CritSecGuard guard(lock);
    return ReadHeaderRecordLocked(n, header);
}

int RzgDatabase::ReadHeaderRecordLocked(int n, GameHeader* header) {
    if (!headerFile)
        return EC_BAD_PROLOG;
    const int result = headerFile->ReadRecord(static_cast<std::uint32_t>(n), *header);
    // Number and read mark are set even when the read failed; callers must go by the result.
    header->gameNumber = n;
    header->extension.unstored = kRecordReadOnly;
    const int recordKind = header->record.Kind();
    const bool gameOrText =
        recordKind == HeaderRecord::KindGame || recordKind == HeaderRecord::KindText;
    // Ordinary games and texts stop at the record, which keeps this read cheap. Other kinds, and
    // records with position 0, get their extension too, and the read mark then changes to
    // kExtensionRead.
    if (!gameOrText || header->record.GetPosition() == 0)
        ReadHeaderExtensionLocked(n, header);
    // EC_BAD_PROLOG is kept for a database without a header file, so the same code from a single
    // record is turned into a read error.
    return result == EC_BAD_PROLOG ? EC_READ_FAILED : result;
}

int RzgDatabase::ReadHeaderExtension(int n, GameHeader* header) {
    CritSecGuard guard(lock);
    return ReadHeaderExtensionLocked(n, header);
}

int RzgDatabase::ReadHeaderExtensionLocked(int n, GameHeader* header) {
    // Records count from 1 up to and including the record count: with 3 records, item 3 is read
    // and item 4 is not.
    if (extensionFile && n >= 1 && extensionFile->GetRecordCount() >= n) {
        // The read goes into a copy, so that a failed one cannot leave the header with a
        // half-filled extension.
        GameHeaderExt extension = header->extension;
        if (extensionFile->ReadRecord(n, extension) == 0)
            header->extension = extension;
    }
    // The mark is set whether or not a record was found, and the result is 0 in both cases: a
    // missing extension is no error to the callers.
    header->extension.unstored = kExtensionRead;
    return 0;
}

// Fills in the library items the header names, through the cache while a reading run is on and
// straight from the libraries otherwise. Without libraries the header stays as it is and the
// result is still 0.
int RzgDatabase::ResolveHeaderItems(GameHeader* header) {
    CritSecGuard guard(lock);
    if (libraries && keptItems)
        keptItems->LoadHeaderItems(*libraries, *header);
    else if (libraries)
        libraries->LoadHeaderItems(*header);
    return 0;
}

void RzgDatabase::KeepHeaderItems(bool on) {
    CritSecGuard guard(lock);
    // Switching on twice keeps the cache already filled. Switching off drops the cache only; the
    // read windows set here stay.
    if (on && !keptItems) {
        keptItems = std::make_unique<HeaderItemCache>();
        // Such a run reads the games and their extension records in game order: through read
        // windows most of them cost no system call.
        ReadThroughWindow(extensionFile.get(), kRunExtensionWindow);
        ReadThroughWindow(gameFile.get(), kRunGameWindow);
    } else if (!on) {
        keptItems.reset();
    }
}

int RzgDatabase::GetItemKind(int n) {
    GameHeader header;
    // A failed read answers KindNone, so callers get no error code to tell the two apart.
    if (ReadHeaderRecord(n, &header) != 0)
        return HeaderRecord::KindNone;
    return header.record.Kind();
}

bool RzgDatabase::IsHtmlText(GameHeader* header) {
    CritSecGuard guard(lock);
    return gameFile && gameFile->IsHtmlText(*header);
}

RZBaseTextItem* RzgDatabase::LoadTextItem(int n) {
    CritSecGuard guard(lock);
    GameHeader header;
    // This header only decides between the HTML and the plain form. Its result can be ignored
    // because the chosen loader reads the header again into the item and reports the failure,
    // which gives null below.
    LoadHeader(n, &header);
    const DirEntry mainFile = GetMainFilePath();
    if (gameFile && gameFile->IsHtmlText(header)) {
        auto item = std::make_unique<RZHtmlTextItem>(mainFile);
        // On success the caller takes ownership of the item; on failure the unique_ptr deletes it.
        return LoadHtmlText(n, item.get()) == 0 ? item.release() : nullptr;
    }
    auto item = std::make_unique<RZTextItem>(mainFile);
    return LoadPlainText(n, item.get()) == 0 ? item.release() : nullptr;
}

int RzgDatabase::LoadHtmlText(int n, RZHtmlTextItem* item) {
    CritSecGuard guard(lock);
    int result = LoadHeader(n, &item->header);
    if (result != 0)
        return result;
    item->SetItemNumber(n);
    if (!gameFile)
        return EC_BAD_PROLOG;
    result = gameFile->ReadHtmlText(*item);
    if (result != 0)
        return result;
    // The media position lies in the extension, which LoadHeader has read; -1 means the text has
    // none, and the media list is then not asked.
    const std::int32_t mediaPosition = item->header.extension.mediaPosition;
    item->SetMediaPosition(mediaPosition);
    if (mediaList && mediaPosition != -1)
        item->SetMediaPacked(mediaList->IsPackedMedia(mediaPosition));
    return 0;
}

int RzgDatabase::LoadPlainText(int n, RZTextItem* item) {
    CritSecGuard guard(lock);
    const int result = LoadHeader(n, &item->header);
    if (result != 0)
        return result;
    item->SetItemNumber(n);
    if (!gameFile)
        return EC_BAD_PROLOG;
    return gameFile->ReadPlainText(*item);
}

int RzgDatabase::GetTournamentIndex(int n) {
    return HeaderRecordOf(*this, n).GetTournamentIndex();
}

int RzgDatabase::GetWhitePlayerIndex(int n) {
    return HeaderRecordOf(*this, n).GetWhitePlayerIndex();
}

int RzgDatabase::GetBlackPlayerIndex(int n) {
    return HeaderRecordOf(*this, n).GetBlackPlayerIndex();
}

int RzgDatabase::GetTeam1Index(int n) {
    // Teams are taken from the header with its extension, unlike the player and tournament
    // indexes, for which the record is enough.
    return FullHeaderOf(*this, n).GetWhiteTeamIndex();
}

int RzgDatabase::GetTeam2Index(int n) {
    return FullHeaderOf(*this, n).GetBlackTeamIndex();
}

int RzgDatabase::LoadHeader(int n, GameHeader* header) {
    CritSecGuard guard(lock);
    return LoadHeaderLocked(n, header);
}

// Builds the full header in steps that depend on each other: the record, its extension, the
// library items, then the texts kept in files of their own. The caller must hold the lock.
int RzgDatabase::LoadHeaderLocked(int n, GameHeader* header) {
    if (!headerFile)
        return EC_BAD_PROLOG;
    // Record 0 holds the file header, no game: games count from 1.
    if (n < 1)
        return EC_READ_FAILED;
    int result = headerFile->ReadRecord(static_cast<std::uint32_t>(n), *header);
    header->gameNumber = n;
    if (result != 0)
        return result == EC_BAD_PROLOG ? EC_READ_FAILED : result;
    result = ReadHeaderExtensionLocked(n, header);
    if (result != 0)
        return result;
    result = ResolveHeaderItems(header);
    if (wholeTextFile && header->record.Kind() == HeaderRecord::KindGame)
        wholeTextFile->LoadWholeTexts(*header);
    // The else branch also serves text items and databases without a tag file: it removes tags
    // that a reused header still holds from an earlier game.
    if (tagTextFile && header->record.Kind() == HeaderRecord::KindGame)
        tagTextFile->LoadTagTexts(*header);
    else
        header->tagTexts.tags.clear();
    if (header->record.Kind() == HeaderRecord::KindText) {
        // A text item has no players, so whatever the steps above put there is replaced by empty
        // ones.
        header->whitePlayer = RZPlayer();
        header->blackPlayer = RZPlayer();
        RZTextItem titles;
        // If the titles cannot be read, the title stays as the earlier steps left it and the load
        // still succeeds.
        if (gameFile && gameFile->ReadTextTitles(header->GetGamePosition(), titles) == 0)
            header->title = titles.GetListTitle(kFirstLanguage, kSecondLanguage);
    }
    // Called for its effect: the flags are loaded before the status is reset, an order ReadHeader
    // and LoadGamePart keep too.
    GetFlags();
    header->ResetStatus();
    return result;
}

// Lies between ReadHeaderRecord and LoadHeader: record and extension are read, but no library
// items, texts or titles, so the header holds indexes rather than names.
int RzgDatabase::ReadHeader(int n, GameHeader* header) {
    CritSecGuard guard(lock);
    if (!headerFile)
        return EC_BAD_PROLOG;
    if (n < 1)
        return EC_READ_FAILED;
    const int result = headerFile->ReadRecord(static_cast<std::uint32_t>(n), *header);
    header->gameNumber = n;
    if (result != 0)
        return result == EC_BAD_PROLOG ? EC_READ_FAILED : result;
    ReadHeaderExtension(n, header);
    GetFlags();
    header->ResetStatus();
    return 0;
}

int RzgDatabase::LoadGamePart(int n, RZGame* game, int nodeReserve, int /*loadMode*/,
                              bool withAnnotations) {
    CritSecGuard guard(lock);
    const int result = ReadHeaderRecord(n, &game->header);
    if (result != 0)
        return result;
    game->header.gameNumber = n;
    // Unlike LoadGame, this leaves the body of a text item untouched, so a caller reusing the game
    // object must not take its moves for this item's.
    if (game->header.record.Kind() != HeaderRecord::KindGame)
        return 0;
    if (!gameFile)
        return EC_BAD_PROLOG;
    GetFlags();
    game->header.ResetStatus();
    return gameFile->ReadGameWith(*game, withAnnotations ? annotationFile.get() : nullptr,
                                  nodeReserve);
}

RzgFlags* RzgDatabase::GetFlags() {
    CritSecGuard guard(lock);
    // The flags are loaded on first use and then kept. The result of the load is not looked at, so
    // callers get an object in either case; it belongs to the database and must not be deleted.
    if (!flags) {
        flags = std::make_unique<RzgFlags>();
        DirEntry file = GetMainFilePath();
        file.ChangeExtension(SString("flags"));
        flags->Load(file);
    }
    return flags.get();
}
