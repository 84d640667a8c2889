#include "app/pgn/pgndatabase.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <thread>

#include "app/chess/gameheader.h"
#include "app/chess/rzgame.h"
#include "app/core/texts/messagecatalog.h"
#include "app/db/database/databasekind.h"
#include "app/db/database/gameloader.h"
#include "app/db/files/filestatus.h"
#include "app/pgn/filepgn.h"
#include "app/pgn/pgnimporter.h"
#include "app/pgn/pgnreader.h"
#include "app/pgn/wholefilereadlistener.h"
#include "framework/base/direntry.h"

namespace {

// The notes of what reading the games found: how many games, and in which.
constexpr std::int32_t kMsgGamesRepaired = 50351;
constexpr std::int32_t kMsgResultsDiffer = 50352;
// The games a note names at most.
constexpr std::size_t kNamedGames = 5;

std::unique_ptr<Database> MakePgnDatabase(const SString& path, bool create, bool temporary) {
    return std::make_unique<PgnDatabase>(path, create, temporary);
}

} // namespace

void RegisterPgnDatabaseKind() {
    RegisterDatabaseMaker(kDatabaseKindPgn, &MakePgnDatabase);
}

PgnDatabase::PgnDatabase(const SString& path, bool create, bool temporary)
    : AppRZFileDatabase(path, kDatabaseKindPgn), file(std::make_unique<FilePgn>()) {
    DirEntry main(path);
    main.ChangeExtension(SString(temporary ? "pxn" : "pgn"));
    filePath = main.GetFull().GetStr();
    openError = file->OpenGameFile(filePath, create);
}

int PgnDatabase::OpenForWriting() {
    return GetAccess() == 3 ? 0 : kNotWritable;
}

int PgnDatabase::GetGameCount() {
    return file != nullptr ? file->GetGameCount() : 0;
}

int PgnDatabase::LoadGame(int n, RZGame* game, int) {
    if (file == nullptr || game == nullptr)
        return 1;
    const int result = file->ReadGame(n, *game, true);
    game->header.gameNumber = n;
    if (result == 0)
        NoteReadFindings(n);
    return result;
}

void PgnDatabase::NoteReadFindings(int n) {
    KeepReadFindings(n, TakeReadFindings(file->Reader(), n));
}

std::uint8_t PgnDatabase::TakeReadFindings(PgnReader& reader, int n) {
    std::uint8_t found = 0;
    for (const PgnReadMessage& message : reader.Messages()) {
        if (message.game != n)
            continue;
        switch (message.kind) {
        case PgnReadMessage::Kind::kCommentText:
        case PgnReadMessage::Kind::kVariationLeftOut:
            found |= kRepaired;
            break;
        case PgnReadMessage::Kind::kResultDiffers:
            found |= kResultDiffers;
            break;
        case PgnReadMessage::Kind::kVariantNotPlayed:
            // A copy refuses such a game and says so itself.
            break;
        }
    }
    reader.ClearMessages();
    return found;
}

void PgnDatabase::KeepReadFindings(int n, std::uint8_t found) {
    const auto at = static_cast<std::size_t>(n - 1);
    if (at >= readFindings.size()) {
        if (found == 0)
            return;
        readFindings.resize(at + 1);
    }
    readFindings[at] = found;
}

// Reads the games through a thread reader of the file and keeps their findings, which join the
// database's when the loader ends (on the thread that made it, once no load runs).
class PgnDatabase::ThreadLoader final : public GameLoader {
public:
    ThreadLoader(PgnDatabase& database, FilePgn& file)
        : database(database), file(file), reader(file) {}
    ~ThreadLoader() override {
        for (const auto& [n, found] : findings)
            database.KeepReadFindings(n, found);
        file.KeepOldCodePageValues(reader);
    }
    int LoadGame(int n, RZGame& game) override {
        const int result = reader.ReadGame(n, game);
        game.header.gameNumber = n;
        if (result != 0)
            return result;
        // A game read without findings leaves nothing kept: reading the same text finds the
        // same.
        if (const std::uint8_t found = TakeReadFindings(*reader.Reader(), n); found != 0)
            findings.emplace_back(n, found);
        return 0;
    }

private:
    PgnDatabase& database;
    FilePgn& file;
    FilePgn::ThreadReader reader;
    std::vector<std::pair<int, std::uint8_t>> findings; // of the games read, those with any
};

// Reads every game of the file through a thread reader of its own and keeps their findings, until
// it is done or stopped, and then tells the listener. It only reads the file, which must not
// change meanwhile.
class PgnDatabase::WholeFileRead {
public:
    WholeFileRead(const FilePgn& file, int count, WholeFileReadListener* listener)
        : reader(file), count(count), listener(listener), thread([this] { ReadGames(); }) {}
    ~WholeFileRead() {
        stop = true;
        thread.join();
    }
    WholeFileRead(const WholeFileRead&) = delete;
    WholeFileRead& operator=(const WholeFileRead&) = delete;
    // Whether every game is read; the findings are then the thread's no more.
    bool Done() const { return done; }
    const std::vector<std::pair<int, std::uint8_t>>& Findings() const { return findings; }

private:
    void ReadGames() {
        RZGame game;
        game.body.makeTexts = false;
        for (int n = 1; n <= count && !stop; ++n) {
            game.header.Clear();
            if (reader.ReadGame(n, game) != 0)
                continue;
            if (const std::uint8_t found = TakeReadFindings(*reader.Reader(), n); found != 0)
                findings.emplace_back(n, found);
        }
        done = !stop;
        // Told whether done or stopped, so that a listener waiting for the end never waits in
        // vain.
        if (listener)
            listener->WholeFileReadEnded();
    }

    FilePgn::ThreadReader reader;
    const int count;
    WholeFileReadListener* const listener;              // told once the reading ends; may be null
    std::vector<std::pair<int, std::uint8_t>> findings; // of the games read, those with any
    std::atomic<bool> stop{false};
    std::atomic<bool> done{false};
    std::thread thread; // started once the rest is made
};

void PgnDatabase::NoteWholeFile() {
    if (readWhole || file == nullptr)
        return;
    if (!wholeFileRead) {
        wholeFileRead =
            std::make_unique<WholeFileRead>(*file, GetGameCount(), wholeFileReadListener);
        return;
    }
    if (!wholeFileRead->Done())
        return;
    for (const auto& [n, found] : wholeFileRead->Findings())
        KeepReadFindings(n, found);
    wholeFileRead.reset();
    readWhole = true;
}

PgnDatabase::~PgnDatabase() = default;

std::unique_ptr<GameLoader> PgnDatabase::NewGameLoader() {
    if (file == nullptr)
        return nullptr;
    return std::make_unique<ThreadLoader>(*this, *file);
}

SString PgnDatabase::FindingsNote(int first, int last, std::uint8_t finding,
                                  std::int32_t message) const {
    int count = 0;
    SString games;
    const int end = std::min(last, static_cast<int>(readFindings.size()));
    for (int n = std::max(first, 1); n <= end; ++n) {
        if ((readFindings[static_cast<std::size_t>(n - 1)] & finding) == 0)
            continue;
        if (static_cast<std::size_t>(count) < kNamedGames)
            games += SString(count == 0 ? " " : ", ") + SString(n);
        else if (static_cast<std::size_t>(count) == kNamedGames)
            games += SString(", ...");
        ++count;
    }
    if (count == 0)
        return SString();
    return SString(count) + " " + GetPlainMessageText(message) + games;
}

SString PgnDatabase::GetReadNote(int first, int last) {
    SString note = FindingsNote(first, last, kRepaired, kMsgGamesRepaired);
    if (const SString results = FindingsNote(first, last, kResultDiffers, kMsgResultsDiffer);
        results.Len() != 0)
        note += SString(note.Len() != 0 ? "; " : "") + results;
    return note;
}

int PgnDatabase::LoadHeader(int n, GameHeader* header) {
    if (file == nullptr || header == nullptr)
        return 1;
    const int result = file->ReadHeader(n, *header, false);
    header->gameNumber = n;
    return result;
}

int PgnDatabase::ReadHeader(int n, GameHeader* header) {
    return LoadHeader(n, header);
}

int PgnDatabase::LoadGamePart(int n, RZGame* game, int nodeReserve, int loadMode, bool) {
    if (file == nullptr || game == nullptr)
        return 1;
    const int result = file->ReadGamePart(n, *game, nodeReserve, loadMode != 0);
    game->header.gameNumber = n;
    return result;
}

int PgnDatabase::LoadGameForSearch(int n, GameReplayBuffer* info, RZGame* game, int) {
    if (file == nullptr || game == nullptr || info == nullptr)
        return 1;
    return file->ReadGameWithSource(*info, *game, n);
}

int PgnDatabase::WriteHeader(int, GameHeader*) {
    return kNotSupported;
}

int PgnDatabase::AppendHeader(int*, GameHeader*) {
    return kNotSupported;
}

int PgnDatabase::SetDeleted(int, bool) {
    return kNotSupported;
}

int PgnDatabase::ToggleSecondFlag(int) {
    return kNotSupported;
}

int PgnDatabase::ToggleDeleted(int) {
    return kNotSupported;
}

int PgnDatabase::RemoveDeleted(int** kept, int* keptCount, DirEntryList*) {
    if (kept == nullptr || keptCount == nullptr)
        return 0;
    const int count = GetGameCount();
    *kept = new int[static_cast<std::size_t>(count > 0 ? count : 1)];
    for (int i = 0; i < count; ++i)
        (*kept)[i] = i;
    *keptCount = count;
    return 0;
}

// The game's stored positions are not part of its text; they are cleared as the other kinds
// clear them before a write, and the header takes its new number once the text is in place.
int PgnDatabase::StoreGame(int n, RZGame& game) {
    // The reading for the note reads the file as it was: it goes, and starts again when the
    // note is next asked for. A game written needs no reading: it holds nothing to repair.
    wholeFileRead.reset();
    game.header.ClearPositions();
    // What reading the game in place found before is no longer the game's.
    if (static_cast<std::size_t>(n) <= readFindings.size())
        readFindings[static_cast<std::size_t>(n - 1)] = 0;
    keptWholeTexts = game.header.wholeTexts.Count();
    keptTagValues = game.header.tagTexts.ValueCount();
    const int result = file->WriteGameAt(n, game);
    if (result == 0)
        game.header.gameNumber = n;
    return result;
}

void PgnDatabase::PrepareNativeCopy(RZGame& game) {
    PgnImporter::KeepClockReadingsAsText(game);
}

int PgnDatabase::AppendGame(RZGame* game) {
    if (file == nullptr || game == nullptr)
        return 1;
    return StoreGame(file->GetGameCount() + 1, *game);
}

int PgnDatabase::ReplaceGame(int n, RZGame* game) {
    if (file == nullptr || game == nullptr || n < 1)
        return 1;
    return StoreGame(std::min(n, file->GetGameCount() + 1), *game);
}

int PgnDatabase::GetAccess() {
    if (file == nullptr)
        return 0;
    std::error_code failed;
    const auto status = std::filesystem::status(filePath, failed);
    if (failed || !std::filesystem::is_regular_file(status))
        return 0;
    const auto writeBits = std::filesystem::perms::owner_write |
                           std::filesystem::perms::group_write |
                           std::filesystem::perms::others_write;
    return (status.permissions() & writeBits) != std::filesystem::perms::none ? 3 : 1;
}

std::uint64_t PgnDatabase::GetDiskSize() {
    std::error_code failed;
    const auto size = std::filesystem::file_size(filePath, failed);
    return failed ? 0 : static_cast<std::uint64_t>(size);
}

bool PgnDatabase::WasCreated() {
    return file != nullptr && file->GetError() == EC_CREATED;
}

SString* PgnDatabase::GetFullPath(SString* out) {
    *out = GetMainFilePath().GetFull();
    return out;
}

void PgnDatabase::CloseFiles() {
    if (file != nullptr)
        file->SetAppendRun(false);
}

void PgnDatabase::SetDeferredWrite(bool on) {
    if (file == nullptr)
        return;
    if (on)
        file->SetAppendRun(true);
    else if (!inUpdate)
        file->SetAppendRun(false);
}

void PgnDatabase::SetWriteOptions(const PgnWriteOptions& options) {
    if (file != nullptr)
        file->SetWriteOptions(options);
}

void PgnDatabase::SetWriteEngineEvals(bool on) {
    if (file != nullptr)
        file->SetCommentCommands(on);
}

SString PgnDatabase::GetImportNote() {
    if (const SString note = AppRZFileDatabase::GetImportNote(); note.Len() != 0)
        return note;
    NoteWholeFile();
    const SString encoding = GetTextEncodingName();
    SString note = encoding.Len() == 0 ? SString() : TextEncodingNote(encoding);
    if (const SString read = GetReadNote(1, GetGameCount()); read.Len() != 0)
        note += SString(note.Len() != 0 ? "; " : "") + read;
    return note;
}

std::int64_t PgnDatabase::GetOldCodePageValues() {
    return file ? file->GetOldCodePageValues() : 0;
}

SString PgnDatabase::GetTextEncodingName() {
    if (!file || file->GetEncoding() == PgnEncoding::kUtf8)
        return SString();
    return SString(PgnEncodingName(file->GetEncoding()));
}
