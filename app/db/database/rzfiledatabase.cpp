#include "app/db/database/rzfiledatabase.h"

#include "app/chess/rzgame.h"
#include "app/chess/variantnames.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/feedback/feedbackobject.h"
#include "app/core/feedback/questions.h"
#include "app/core/texts/messagecatalog.h"
#include "app/db/database/databaselistsettings.h"
#include "app/db/database/gamereadahead.h"
#include "app/db/database/keymasktable.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/keys/ckoio.h"
#include "app/db/keys/cpoio.h"
#include "app/db/search/filecgi.h"
#include "app/db/search/filerzgi.h"
#include "app/db/search/filerzo.h"
#include "platform/system/diskspace.h"

#include <algorithm>
#include <filesystem>
#include <limits>

namespace {

// Message shown when a game cannot be read while copying.
constexpr std::int32_t kMsgCopyReadFailed = 2998;
// Message shown when a game cannot be written while copying.
constexpr std::int32_t kMsgCopyWriteFailed = 2999;
// Message of the question whether to go on with too little free disk space.
constexpr std::int32_t kMsgLowDiskSpace = 989;
// Title of the progress display of a copy: "Copying games from" and the source's file.
constexpr std::int32_t kMsgCopyingGamesFrom = 488;
constexpr std::int32_t kMsgTextEncoding = 50343;
constexpr std::int32_t kMsgWholeTextsCut = 50347;
constexpr std::int32_t kMsgOldCodePageValues = 50348;
constexpr std::int32_t kMsgTagValuesCut = 50349;
constexpr std::int32_t kMsgVariantNotPlayed = 50350;
// The games a note of values not kept names at most.
constexpr std::size_t kNamedGames = 5;
// Copies of at least this many games show their progress and can be cancelled there; smaller
// ones end within a blink.
constexpr int kCopyProgressGames = 1000;
// Games copied between two progress reports, at which the windows are repainted and a cancel
// is seen.
constexpr int kCopyProgressPiece = 100;
// Games copied between two commits of a database that holds its appends in memory: a copy
// stopped by a crash or a full disk keeps every game of the last commit.
constexpr int kCopyCommitGames = 10000;
// The fewest games of a copy from a PGN file whose reading runs beside the storing: every copy
// of more than one game, so that small files take the same path as large ones.
constexpr int kReadAheadGames = 2;

// Free kilobytes of the drive that holds the path; "unlimited" when it cannot be asked.
std::uint64_t FreeKilobytes(const SString& path) {
    std::uint64_t available = 0;
    if (!plat::GetDiskFreeSpaceEx(path.GetStr(), &available, nullptr, nullptr))
        return ~std::uint64_t{0};
    return available >> 10;
}

// Turns a text item's header into a game header that keeps its title as the white player.
void MakeGameHeaderOfText(RZGame& game) {
    GameHeader& header = game.header;
    const SString title = header.title;
    const std::int32_t date = header.GetDate();
    const std::uint8_t round = header.GetRound();
    const std::uint8_t subRound = header.GetSubRound();
    const RZTournament tournament = header.tournament;
    const RZAnnotator annotator = header.annotator;
    const RZSource source = header.source;
    header.Clear();
    header.record.InitGame();
    header.SetResult(3);
    header.SetDate(date);
    header.SetRoundAndSubRound(round, subRound);
    header.whitePlayer = RZPlayer(title);
    header.tournament = tournament;
    header.annotator = annotator;
    header.source = source;
    game.body = GameBody();
}

void ReportCopyFailure(std::int32_t message, int n, const SString& path, bool box) {
    FeedBackManager* manager = GetFeedBackManager();
    if (manager == nullptr)
        return;
    SString text = GetMessageText(message);
    text += ": ";
    text += n;
    text += box ? "\n" : " >> ";
    text += path;
    if (box)
        manager->ShowError(text);
    else
        manager->AddToMessageList(text);
}

} // namespace

RZFileDatabase::RZFileDatabase(const SString& databasePath, int databaseKind)
    : Database(databasePath, databaseKind) {}

RZFileDatabase::~RZFileDatabase() {
    openingsKey.reset();
    openingsPositions.reset();
    boosterIndex.reset();
    searchBooster.reset();
    positionBooster.reset();
    // A key-mask table saves itself through its key file, so it goes before the theme keys.
    for (auto& table : themeMasks)
        table.reset();
    for (auto& key : themeKeys)
        key.reset();
    for (int i : {1, 0, 2, 3})
        plainKeys[static_cast<std::size_t>(i)].reset();
}

int RZFileDatabase::Close() {
    CloseFiles();
    return 0;
}

int RZFileDatabase::BeginUpdate(Database* /*source*/, int count) {
    if (!inUpdate) {
        inUpdate = true;
        if (FreeKilobytes(path) < static_cast<std::uint64_t>(EstimateBytes(count) >> 10) &&
            !AskOkCancel(GetMessageText(kMsgLowDiskSpace)))
            return EC_REFUSED;
    }
    return OpenForWriting();
}

int RZFileDatabase::EndUpdate() {
    inUpdate = false;
    CloseFiles();
    return 0;
}

void RZFileDatabase::SetListSettings(std::unique_ptr<DatabaseListSettings> settings) {
    listSettings = std::move(settings);
}

int RZFileDatabase::ImportRange(Database* source, int first, int* last, ImportParameters* params) {
    bool began = false;
    if (!inUpdate) {
        const int result = BeginUpdate(source, *last - first + 1);
        if (result != 0)
            return result;
        began = true;
    }
    int result = 0;
    if (source->kind != kind)
        result = CopyGames(source, first, last, params);
    else if (source->AsRzfDatabase() != nullptr)
        result = ImportRzfGames(source, first, last, params);
    else if (source->AsRzgDatabase() != nullptr)
        result = ImportGames(source->AsRzgDatabase(), first, last, params);
    else if (source->AsPgnDatabase() != nullptr)
        result = ImportPgnGames(source, first, last, params);
    else if (source->AsRtgDatabase() != nullptr)
        result = ImportTree(source);
    if (began && !batchImport)
        EndUpdate();
    return result;
}

RZFileDatabase* RZFileDatabase::AsFileDatabase() {
    return this;
}

void RZFileDatabase::AddTrainingResults(std::int32_t first, std::int32_t second) {
    const std::int32_t values[2] = {first, second};
    for (int i = 0; i < 2; ++i) {
        const std::int64_t sum = std::int64_t{trainingTotals[i]} + values[i];
        trainingTotals[i] = static_cast<std::int32_t>(
            std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                     std::numeric_limits<std::int32_t>::max()));
    }
}

bool RZFileDatabase::IsWritable() {
    return (GetAccess() & 2) != 0;
}

bool RZFileDatabase::CanSort() {
    return false;
}

std::int32_t* RZFileDatabase::GetSortedOrder(int /*criterion*/, int* /*count*/) {
    return nullptr;
}

int RZFileDatabase::ImportGames(RzgDatabase* source, int first, int* last,
                                ImportParameters* params) {
    return CopyGames(source, first, last, params);
}

int RZFileDatabase::ImportRzfGames(Database* source, int first, int* last,
                                   ImportParameters* params) {
    return CopyGames(source, first, last, params);
}

int RZFileDatabase::ImportPgnGames(Database* source, int first, int* last,
                                   ImportParameters* params) {
    return CopyGames(source, first, last, params);
}

int RZFileDatabase::CommitCopiedGames() {
    return 0;
}

int RZFileDatabase::ImportTree(Database* /*source*/) {
    return EC_REFUSED;
}

// The progress display of a copy of the count of games from the source: none for a small
// copy, one whose games are shown elsewhere (a batch of a listed copy), or without feedback.
std::unique_ptr<FeedBackObject> RZFileDatabase::NewCopyProgress(Database& source, int count) {
    if (count < kCopyProgressGames || !ImportProgressEnabled || GetFeedBackManager() == nullptr)
        return nullptr;
    SString title = GetPlainMessageText(kMsgCopyingGamesFrom);
    if (RZFileDatabase* file = source.AsFileDatabase()) {
        SString sourcePath;
        file->GetFullPath(&sourcePath);
        title += SString(" ") +
                 SString(std::filesystem::path(sourcePath.GetStr()).filename().string().c_str());
    }
    // A source read in a character set other than UTF-8 says which in the display's caption.
    if (const SString encoding = source.GetTextEncodingName(); encoding.Len() != 0)
        title += SString(", ") + GetPlainMessageText(kMsgTextEncoding) + " " + encoding;
    return std::make_unique<FeedBackObject>(count, 0, title);
}

SString RZFileDatabase::TextEncodingNote(const SString& encoding) {
    return GetPlainMessageText(kMsgTextEncoding) + " " + encoding;
}

SString RZFileDatabase::WholeTextsCutNote(int cut) {
    return SString(cut) + " " + GetPlainMessageText(kMsgWholeTextsCut);
}

SString RZFileDatabase::OldCodePageNote(const SString& encoding, std::int64_t values) {
    return SString(static_cast<int>(std::min<std::int64_t>(values, 0x7FFFFFFF))) + " " +
           GetPlainMessageText(kMsgOldCodePageValues) + " " + encoding;
}

SString RZFileDatabase::VariantsNotCopiedNote(const std::string& variants,
                                              const std::vector<int>& games, int count) {
    SString note = SString(count) + " " + GetPlainMessageText(kMsgVariantNotPlayed) + " " +
                   SString(variants.c_str());
    for (std::size_t i = 0; i < games.size() && i < kNamedGames; ++i)
        note += SString(i == 0 ? " (" : ", ") + SString(games[i]);
    if (!games.empty())
        note += SString(games.size() > kNamedGames ? ", ...)" : ")");
    return note;
}

SString RZFileDatabase::TagValuesCutNote(int cut, const std::vector<int>& games) {
    SString note = SString(cut) + " " + GetPlainMessageText(kMsgTagValuesCut);
    for (std::size_t i = 0; i < games.size() && i < kNamedGames; ++i)
        note += SString(i == 0 ? " " : ", ") + SString(games[i]);
    if (games.size() > kNamedGames)
        note += SString(", ...");
    return note;
}

int RZFileDatabase::CopyGames(Database* source, int first, int* last,
                              ImportParameters* /*params*/) {
    const int sourceCount = source->GetGameCount();
    if (sourceCount < first)
        return 0;
    if (*last > sourceCount)
        *last = sourceCount;
    RZGame work;
    // The stored form keeps no move texts: formatting them per move is left out.
    work.body.makeTexts = false;
    std::unique_ptr<FeedBackObject> progress = NewCopyProgress(*source, *last - first + 1);
    SetDeferredWrite(true);
    bool writeFailed = false;
    bool cancelled = false;
    int wholeTextsCut = 0;     // tag values longer than their fields that this database lost
    int tagValuesCut = 0;      // tag values of the tag texts it could not keep
    std::vector<int> gamesCut; // the source's games of those values, the first few
    int variantGames = 0;      // games of variants the program does not play, not copied
    std::vector<int> variantGamesNamed;
    std::string variants; // their variants' names, each once
    // A PGN file's games are read and parsed on threads of their own while the games read
    // before are stored, unless they are stored into the file they are read from.
    std::unique_ptr<GameReadAhead> ahead;
    if (source->AsPgnDatabase() != nullptr && source != this &&
        *last - first + 1 >= kReadAheadGames)
        ahead = std::make_unique<GameReadAhead>(*source, first, *last, false,
                                                GameReadAhead::CopyThreads());
    // Stores the game n loaded (loaded: the source's answer to its load); false when it could
    // not be written. Games that cannot be read or whose variant is not played are left out.
    const auto copyGame = [&](int n, RZGame& game, int loaded) {
        if (loaded != 0) {
            // The report may show a message, whose window lets other handlers read the source.
            if (ahead)
                ahead->Pause();
            SString sourcePath;
            if (RZFileDatabase* file = source->AsFileDatabase())
                file->GetFullPath(&sourcePath);
            ReportCopyFailure(kMsgCopyReadFailed, n, sourcePath, false);
            if (ahead)
                ahead->Resume();
            return true;
        }
        // A game of a variant the program does not play is refused, never read as another game.
        if (const std::string* variant = game.header.tagTexts.ValueOf("Variant");
            variant != nullptr && !IsPlayedVariantName(*variant)) {
            ++variantGames;
            if (variantGamesNamed.size() <= kNamedGames)
                variantGamesNamed.push_back(n);
            if (variants.find(*variant) == std::string::npos)
                variants += (variants.empty() ? "" : ", ") + *variant;
            return true;
        }
        if (game.header.record.Kind() == HeaderRecord::KindText)
            MakeGameHeaderOfText(game);
        if (AsRzgDatabase() != nullptr)
            source->PrepareNativeCopy(game);
        game.body.nodesCompleted = source->LoadsCompletedNodes();
        const int appended = AppendGame(&game);
        game.body.nodesCompleted = false;
        if (appended == 0) {
            wholeTextsCut += game.header.wholeTexts.Count() - GetKeptWholeTexts();
            if (const int cut = game.header.tagTexts.ValueCount() - GetKeptTagValues(); cut > 0) {
                tagValuesCut += cut;
                if (gamesCut.size() <= kNamedGames)
                    gamesCut.push_back(n);
            }
        }
        return appended == 0 &&
               ((n - first + 1) % kCopyCommitGames != 0 || CommitCopiedGames() == 0);
    };
    int i = first;
    for (; i <= *last; ++i) {
        FeedBackManager* manager = GetFeedBackManager();
        if (manager != nullptr && ImportProgressEnabled && manager->IsCancelled()) {
            cancelled = true;
            break;
        }
        if (progress && (i - first) % kCopyProgressPiece == 0) {
            // The progress display lets the window's messages run, whose handlers may read the
            // source: no load runs meanwhile.
            if (ahead)
                ahead->Pause();
            cancelled = progress->SetProgress(i - first, 1, 0);
            if (ahead)
                ahead->Resume();
            if (cancelled)
                break;
        }
        int loaded = 0;
        RZGame& game = ahead ? ahead->Take(loaded) : work;
        if (!ahead)
            loaded = source->LoadGame(i, &work, 0);
        const bool stored = copyGame(i, game, loaded);
        if (ahead)
            ahead->Release();
        if (!stored) {
            writeFailed = true;
            break;
        }
    }
    // The source is the caller's again once no load runs.
    ahead.reset();
    SetDeferredWrite(false);
    // The note every import leaves for the database's window: the character set assumed, the
    // values cut.
    importNote = SString();
    if (const SString encoding = source->GetTextEncodingName(); encoding.Len() != 0)
        importNote = OldCodePageNote(encoding, source->GetOldCodePageValues());
    if (wholeTextsCut > 0)
        importNote += SString(importNote.Len() != 0 ? "; " : "") + WholeTextsCutNote(wholeTextsCut);
    if (tagValuesCut > 0)
        importNote +=
            SString(importNote.Len() != 0 ? "; " : "") + TagValuesCutNote(tagValuesCut, gamesCut);
    if (variantGames > 0)
        importNote += SString(importNote.Len() != 0 ? "; " : "") +
                      VariantsNotCopiedNote(variants, variantGamesNamed, variantGames);
    if (const SString read = source->GetReadNote(first, i - 1); read.Len() != 0)
        importNote += SString(importNote.Len() != 0 ? "; " : "") + read;
    if (writeFailed) {
        SString targetPath;
        GetFullPath(&targetPath);
        ReportCopyFailure(kMsgCopyWriteFailed, i, targetPath, true);
        return EC_WRITE_FAILED;
    }
    if (cancelled) {
        *last = i;
        return EC_CANCELLED;
    }
    return EC_OK;
}

DirEntry RZFileDatabase::GetMainFilePath() const {
    DirEntry entry(path);
    entry.ChangeExtension(DatabaseKindExtension(kind).Lower());
    return entry;
}
