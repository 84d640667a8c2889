/*
 * Opens, closes and extends a file database's position search booster and its game-position index.
 * A failed open leaves a null pointer, which is how BuildSearchBooster knows that it has no
 * booster to work on, so OpenSearchBooster must come first. The build finds the last game that the
 * files cover, checks the disk, may ask the user, and lets AddGamesToBooster enter the rest in
 * ascending order. The index is optional throughout.
 */
#include "app/db/database/apprzfiledatabase.h"

#include "app/chess/rzgame.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/feedback/feedbackobject.h"
#include "app/core/texts/messagecatalog.h"
#include "app/db/database/busylistener.h"
#include "app/db/files/filestatus.h"
#include "app/db/search/asksearchboosterupdate.h"
#include "app/db/search/filecgi.h"
#include "app/db/search/filerzgi.h"
#include "app/db/search/filerzo.h"
#include "platform/system/diskspace.h"

namespace {

// Record version of a new booster file.
constexpr std::int32_t kNewBoosterVersion = 1;
// Result of an open operation whose file cannot be used.
constexpr int kBoosterUnusable = 10;
// Messages: too little room for the booster, the booster's name.
constexpr int kMsgNoRoomForBooster = 1591;
constexpr int kMsgBoosterTitle = 651;
// The build's progress advances at most this often.
constexpr std::uint32_t kProgressIntervalMs = 125;

} // namespace

AppRZFileDatabase::AppRZFileDatabase(const SString& databasePath, int databaseKind)
    : RZFileDatabase(databasePath, databaseKind) {}

AppRZFileDatabase::~AppRZFileDatabase() = default;

// An existing object is kept and only its state is tested again; the create argument then has no
// effect.
int AppRZFileDatabase::OpenSearchBooster(bool create) {
    if (!searchBooster) {
        const SString extension(kind == kDatabaseKindRzf ? "cgi" : "rzb");
        searchBooster = std::make_unique<FileCgi>(path, extension, create, kNewBoosterVersion);
    }
    const std::int32_t state = searchBooster->GetErrorState();
    if (state == EC_OK || state == EC_CREATED)
        return 0;
    // Dropping the unusable object lets a later call try the file afresh.
    searchBooster.reset();
    return kBoosterUnusable;
}

// Works like OpenSearchBooster: an index in neither of the two good states is dropped, and the
// build then runs without it.
int AppRZFileDatabase::OpenBoosterIndex(bool create) {
    if (!boosterIndex)
        boosterIndex = std::make_unique<FileRzgi>(path, SString("rzgi"), create);
    const std::int32_t state = boosterIndex->GetStatus();
    if (state == EC_OK || state == EC_CREATED)
        return 0;
    boosterIndex.reset();
    return kBoosterUnusable;
}

int AppRZFileDatabase::CloseSearchBooster() {
    searchBooster.reset();
    return 0;
}

int AppRZFileDatabase::CloseBoosterIndex() {
    boosterIndex.reset();
    return 0;
}

int AppRZFileDatabase::ClosePositionBooster() {
    positionBooster.reset();
    return 0;
}

int AppRZFileDatabase::BuildSearchBooster(const SString& databaseName, bool* askAgain, bool quiet,
                                          BusyListener* listener) {
    if (!searchBooster)
        return kBoosterUnusable;
    // Preset for the early return below; only a checked box in the question turns it off.
    if (askAgain != nullptr)
        *askAgain = true;
    const int n = GetGameCount();
    // The record count is one above the last covered game: 101 records mean that games 1 to 100
    // are in.
    int done = static_cast<int>(searchBooster->GetRecordCount()) - 1;
    // The file that is further behind decides, so neither gets a gap: a booster up to game 100 and
    // an index up to 80 restart the build at 81.
    if (boosterIndex && boosterIndex->GetLastGame() < done)
        done = boosterIndex->GetLastGame();
    // A booster without records gives -1, which would make the loop start at game 0.
    if (done < 0)
        done = 0;
    if (!HasRoomForBooster(n - done)) {
        if (FeedBackManager* manager = GetFeedBackManager())
            manager->ShowInfo(GetMessageText(kMsgNoRoomForBooster) + " (RZGI)");
        // Too little room is not an error for the caller: the user is told and no game is added.
        return 0;
    }
    bool build = true;
    if (!quiet) {
        // The answer carries two independent bits, so the user can decline the build and still
        // check the box. Declining also ends in result 0.
        const int answer = AskSearchBoosterUpdate(false, databaseName);
        build = (answer & kBoosterUpdateChosen) != 0;
        if (askAgain != nullptr)
            *askAgain = (answer & kBoosterUpdateChecked) == 0;
    }
    const bool failed = build && AddGamesToBooster(done, n, listener);
    searchBooster->Close();
    if (boosterIndex)
        boosterIndex->Close();
    return failed ? 2 : 0;
}

bool AppRZFileDatabase::HasRoomForBooster(int games) {
    std::uint64_t freeBytes = 0;
    // When the free space cannot be determined, the build goes ahead.
    if (!plat::GetDiskFreeSpaceEx(path.GetStr(), &freeBytes, nullptr, nullptr))
        return true;
    // Dividing by 512 and comparing with free kilobytes asks for twice the records' size: 1000
    // records of 512 bytes take 500 KB, but more than 1000 KB must be free.
    const std::uint64_t neededKb = static_cast<std::uint64_t>(games) *
                                   static_cast<std::uint64_t>(searchBooster->GetRecordSize()) / 512;
    return neededKb < (freeBytes >> 10);
}

bool AppRZFileDatabase::AddGamesToBooster(int done, int n, BusyListener* listener) {
    FeedBackManager* manager = GetFeedBackManager();
    // Entries after the last common game are set again by the loop, so the index is cut back to
    // that game first.
    if (boosterIndex)
        boosterIndex->Truncate(done);
    // A count of the games to enter (a level of one step over them), not a level of as many
    // steps: the display then counts them within the step bar, as far as its percentage goes.
    FeedBackObject display(n - done, 0, GetPlainMessageText(kMsgBoosterTitle));
    if (listener != nullptr)
        listener->Busy(true);
    searchBooster->SetWriteCaching(true);
    // True only when this call began the operation; one that was already running is left for its
    // owner to end.
    const bool operation = manager != nullptr && !manager->IsOperationRunning() &&
                           manager->BeginOperation(SString("Search Booster"));
    bool failed = false;
    RZGame work;
    // Cancelling ends the loop with failed still false, so the caller gets 0 and a later build can
    // go on from the games already entered.
    for (int i = done + 1; i <= n && !failed && !display.IsCancelled(); ++i) {
        // The separate header load runs only for databases without extended keys; the others rely
        // on what LoadGamePart put into the work game.
        if (LoadGamePart(i, &work, 999, 0, false) == 0 &&
            (HasExtendedKeys() || LoadHeader(i, &work.header) == 0))
            failed = searchBooster->AddGame(work, static_cast<std::uint32_t>(i)) != 0;
        if (boosterIndex)
            boosterIndex->Set(i, static_cast<std::uint32_t>(work.header.GetGamePosition()));
        display.SetProgressThrottled(i - done, kProgressIntervalMs, 0);
    }
    // Reached after success, failure and cancellation alike, so caching, listener and operation
    // are each switched back.
    searchBooster->SetWriteCaching(false);
    if (listener != nullptr)
        listener->Busy(false);
    if (operation)
        manager->EndOperation();
    return failed;
}
