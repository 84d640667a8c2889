// The database manager's search-booster questions: when to build or bring a booster up to
// date before a search, the per-database "don't ask again" answer, and deleting the booster
// files.
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/feedback/questions.h"
#include "app/core/texts/messagecatalog.h"
#include "app/db/database/apprzfiledatabase.h"
#include "app/db/database/busywaitcursor.h"
#include "app/db/database/databasekind.h"
#include "app/db/manager/dbmanager.h"
#include "app/db/search/filecgi.h"
#include "app/db/search/filerzgi.h"
#include "app/db/search/filerzo.h"
#include "app/db/search/gamesearchmask.h"
#include "framework/base/config.h"

#include <filesystem>

namespace {

// More games than this are offered a booster before a search.
constexpr int kBoosterThreshold = 20000;
// Force flags of a build the user asked for.
constexpr int kForceAll = 0xFFFF;
constexpr std::int32_t kMsgNoBooster = 461;
constexpr std::int32_t kMsgDeleteBooster = 778;
constexpr std::int32_t kMsgBuildBooster = 651;
constexpr std::int32_t kMsgCannotDelete = 1845;
constexpr std::int32_t kMsgDone = 4;

const char* const kBoosterGroup = "SearchBooster";

// Kind 2 keeps its answer under DontAskCgi, any other kind under DontAskRzb. Reading and writing
// must both take the key from here, or a saved answer is not found again.
const char* DontAskKey(int kind) {
    return kind == 2 ? "DontAskCgi" : "DontAskRzb";
}

Config BoosterConfig(const Database& database) {
    DirEntry file(database.path);
    file.ChangeExtension(SString("ini"));
    Config config(file.GetFull());
    config.SetGroup(SString(kBoosterGroup));
    return config;
}

// Settings booleans are "2" for true and "1" for false; anything else reads as false.
bool ReadFlag(const Config& config, const char* key) {
    return config.ReadKey(SString(key)) == SString("2");
}

// Null is accepted, so a FindOpenDatabase result can be passed straight in. Null comes back for
// kinds other than 1 and 2 and for a failed cast.
AppRZFileDatabase* AsBoosterDatabase(Database* database) {
    if (database == nullptr || (database->kind != 1 && database->kind != 2))
        return nullptr;
    return dynamic_cast<AppRZFileDatabase*>(database);
}

// The booster's covered count (records less the file header).
std::uint32_t CoveredCount(const AppRZFileDatabase& database) {
    // Needs a loaded searchBooster. With 25001 records, 25000 games are covered.
    return database.searchBooster->GetRecordCount() - 1;
}

// Deletes a member file that exists; false when it stays.
bool DeleteIfPresent(const SString& path, const char* extension) {
    DirEntry member(path);
    member.ChangeExtension(SString(extension));
    std::error_code error;
    const std::filesystem::path file(member.GetFull().GetStr());
    // A missing file counts as deleted, so a database that has only some of its booster files can
    // still be cleared.
    if (!std::filesystem::exists(file, error))
        return true;
    return std::filesystem::remove(file, error) && !error;
}

void ShowInfoMessage(std::int32_t message) {
    if (FeedBackManager* manager = GetFeedBackManager())
        manager->ShowInfo(message);
}

void ShowErrorMessage(std::int32_t message) {
    if (FeedBackManager* manager = GetFeedBackManager())
        manager->ShowError(message);
}

// Builds or brings the booster up to date when the search asks for it; true when it covers
// every game afterwards.
bool BringBoosterUpToDate(AppRZFileDatabase* file, GameSearchMask* mask, int force, bool quiet) {
    Database* database = file;
    const int games = database->GetGameCount();
    const bool forced = (force & 1) != 0;
    const bool servesMask = mask != nullptr && (mask->materialOn != 0 || mask->positionOn != 0 ||
                                                mask->manoeuvreOn != 0);
    // Force bit 0 passes both conditions. Without it the database needs at least 20001 games, and
    // a quiet call also needs a mask with material, position or manoeuvre switched on.
    if (!(games > kBoosterThreshold || forced) || !(servesMask || forced || !quiet))
        return false;
    // A build the user asked for makes the files a database without a booster lacks.
    file->OpenSearchBooster(forced);
    if (database->kind == 1)
        file->OpenBoosterIndex(forced);
    if (!file->searchBooster && !file->boosterIndex)
        return false;
    Config config = BoosterConfig(*database);
    const bool declined = ReadFlag(config, DontAskKey(database->kind));
    // With only the index loaded, covered equals games, so an unforced call builds nothing and
    // returns true.
    const std::int64_t covered =
        file->searchBooster ? std::int64_t(CoveredCount(*file)) : std::int64_t(games);
    // Any force bit overrides a saved refusal, while only bit 0 passes the size test above.
    // Unforced, a booster covering 25000 of 25300 games is built up unless the user declined.
    if ((covered < games && !declined) || force != 0) {
        if (!file->searchBooster)
            file->OpenSearchBooster(true);
        bool askAgain = true;
        BusyWaitCursor cursor;
        const int result = file->BuildSearchBooster(GetDatabaseTitle(DirEntry(database->path)),
                                                    &askAgain, quiet || forced, &cursor);
        // The answer is rewritten whatever the build returned. It becomes "2" only when askAgain
        // came back false in an unforced build; a forced build writes "1" and so clears an earlier
        // refusal.
        config.DeleteGroup(SString(kBoosterGroup));
        config.SetGroup(SString(kBoosterGroup));
        config.WriteKey(SString(DontAskKey(database->kind)),
                        SString(!askAgain && !forced ? "2" : "1"));
        config.Flush();
        return result == 0;
    }
    // Reached when nothing was built, for example false for a declined booster that covers 25000
    // of 25300 games.
    return covered == games;
}

} // namespace

bool DBManager::UpdateSearchBooster(Database* database, GameSearchMask* mask, int force,
                                    bool quiet) {
    if (database == nullptr || database->kind == 3)
        return false;
    AppRZFileDatabase* file = dynamic_cast<AppRZFileDatabase*>(database);
    if (file == nullptr)
        return false;
    // This has to come first because it may open or build the booster, and the pointer is read
    // afterwards. The mask is then prepared on whatever booster is loaded, even when the result is
    // false.
    const bool upToDate = BringBoosterUpToDate(file, mask, force, quiet);
    // The search that follows tests the games against the booster's query of this mask.
    if (SearchBooster* booster = file->searchBooster.get(); booster != nullptr && mask != nullptr)
        booster->PrepareSearch(*mask);
    return upToDate;
}

// Opens the database itself and closes it again. kForceAll contains bit 0, so neither the
// database's size, nor the default mask, nor a saved refusal holds this build back.
bool DBManager::BuildSearchBooster(const SString& path) {
    FeedBackManager* feedback = GetFeedBackManager();
    if (feedback != nullptr && !feedback->BeginOperation(GetPlainMessageText(kMsgBuildBooster)))
        return false;
    Database* database = OpenDatabase(path, 0, 0);
    // Once BeginOperation has succeeded, each way out must call EndOperation, this early one
    // included.
    if (database == nullptr) {
        if (feedback != nullptr)
            feedback->EndOperation();
        return false;
    }
    bool built = false;
    if (AsBoosterDatabase(database) != nullptr) {
        GameSearchMask mask;
        built = UpdateSearchBooster(database, &mask, kForceAll, true);
    }
    CloseDatabase(database);
    if (feedback != nullptr)
        feedback->EndOperation();
    return built;
}

// Answers only for a database that is open at the moment; for any other path the result is false.
bool DBManager::HasSearchBooster(const SString& path) {
    AppRZFileDatabase* file = AsBoosterDatabase(FindOpenDatabase(path));
    if (file == nullptr)
        return false;
    if (file->searchBooster)
        return true;
    // A trial open that must not create files. The booster is closed again on both outcomes, so
    // asking does not leave one loaded that was not loaded before.
    if (file->OpenSearchBooster(false) != 0 || !file->searchBooster) {
        file->CloseSearchBooster();
        return false;
    }
    file->CloseSearchBooster();
    return true;
}

// A booster that cannot be opened counts as outdated, whereas a path that is not open, or is of
// another kind, gives false.
bool DBManager::IsSearchBoosterOutdated(const SString& path) {
    AppRZFileDatabase* file = AsBoosterDatabase(FindOpenDatabase(path));
    if (file == nullptr)
        return false;
    // Remembers whether the booster was loaded beforehand, so that only one opened here is closed
    // again.
    const bool loaded = file->searchBooster != nullptr;
    if (!loaded && (file->OpenSearchBooster(false) != 0 || !file->searchBooster)) {
        file->CloseSearchBooster();
        return true;
    }
    const bool outdated = CoveredCount(*file) < std::uint32_t(file->GetGameCount());
    if (!loaded)
        file->CloseSearchBooster();
    return outdated;
}

bool DBManager::DeleteSearchBooster(const SString& path) {
    const int kind = KindOfPath(DirEntry(path));
    if (kind != 1 && kind != 2) {
        ShowErrorMessage(kMsgNoBooster);
        return false;
    }
    if (!AskOkCancel(GetPlainMessageText(kMsgDeleteBooster))) {
        ShowInfoMessage(kMsgDone);
        return true;
    }
    // The saved answer is reset before any file is deleted, so it is forgotten even if a deletion
    // fails. "0" does not read as true, which lets a later search offer the booster again.
    DirEntry settings(path);
    settings.ChangeExtension(SString("ini"));
    Config config(settings.GetFull());
    config.SetGroup(SString(kBoosterGroup));
    config.WriteKey(SString(DontAskKey(kind)), SString("0"));
    config.Flush();

    // The open database has to let go of its booster before the file is removed, since Windows
    // normally refuses to delete a file that is in use.
    AppRZFileDatabase* open = AsBoosterDatabase(FindOpenDatabase(path));
    const SString target = open != nullptr ? open->path : path;
    if (open != nullptr)
        open->CloseSearchBooster();
    if (!DeleteIfPresent(target, kind == 2 ? "cgi" : "rzb")) {
        ShowErrorMessage(kMsgCannotDelete);
        return false;
    }
    // Kind 1 has further files beside the rzb. Each is deleted only if the ones before it went, so
    // the first failure leaves the rest in place.
    if (kind == 1) {
        if (open != nullptr)
            open->ClosePositionBooster();
        // The position booster is closed before the rzo goes, and the index before the rzgi. Keep
        // each close ahead of its deletion.
        bool deleted = DeleteIfPresent(target, "rzo");
        if (deleted && open != nullptr)
            open->CloseBoosterIndex();
        deleted = deleted && DeleteIfPresent(target, "rzgi");
        for (const char* extension : {"rb0", "rb1", "rb2"})
            deleted = deleted && DeleteIfPresent(target, extension);
        if (!deleted) {
            ShowErrorMessage(kMsgCannotDelete);
            return false;
        }
    }
    ShowInfoMessage(kMsgDone);
    return true;
}
