/*
 * Holds the search booster, its index and the position booster of a database, and fills the first
 * two from the games. OpenSearchBooster must have succeeded before BuildSearchBooster runs, while
 * the index is optional and is kept in step when it is open. A build goes on after the last game
 * already covered instead of starting again.
 */
#include "app/db/apprzfiledatabase.h"

#include "app/chess/rzgame.h"
#include "app/db/filecgi.h"
#include "app/db/filerzgi.h"
#include "app/db/filerzo.h"
#include "app/db/filestatus.h"
#include "platform/diskspace.h"

namespace {

// Record version of a new booster file.
constexpr std::int32_t kNewBoosterVersion = 1;
// Result of an open operation whose file cannot be used.
constexpr int kBoosterUnusable = 10;

} // namespace

AppRZFileDatabase::AppRZFileDatabase(const SString& databasePath, int databaseKind)
    : RZFileDatabase(databasePath, databaseKind) {}

AppRZFileDatabase::~AppRZFileDatabase() = default;

int AppRZFileDatabase::OpenSearchBooster(bool create) {
    // A booster already held is kept, so `create` matters only when none is open. Its state is
    // checked on each call, and an unusable file is dropped so that the next call tries afresh.
    if (!searchBooster) {
        const SString extension(kind == kDatabaseKindRzf ? "cgi" : "rzb");
        searchBooster = std::make_unique<FileCgi>(path, extension, create, kNewBoosterVersion);
    }
    const std::int32_t state = searchBooster->GetErrorState();
    if (state == EC_OK || state == EC_CREATED)
        return 0;
    searchBooster.reset();
    return kBoosterUnusable;
}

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

int AppRZFileDatabase::BuildSearchBooster(const SString& /*databaseName*/, bool* askAgain,
                                          bool /*quiet*/) {
    if (!searchBooster)
        return kBoosterUnusable;
    if (askAgain != nullptr)
        *askAgain = true;
    const int n = GetGameCount();
    int done = static_cast<int>(searchBooster->GetRecordCount()) - 1;
    // The smaller count wins, so that both files cover every game up to `done`. With 101 records
    // and an index that ends at game 90, `done` falls from 100 to 90 and the build starts at game
    // 91.
    if (boosterIndex && boosterIndex->GetLastGame() < done)
        done = boosterIndex->GetLastGame();
    if (done < 0)
        done = 0;
    std::uint64_t freeBytes = 0;
    if (plat::GetDiskFreeSpaceEx(path.GetStr(), &freeBytes, nullptr, nullptr)) {
        // Dividing bytes by 512 gives twice their size in kilobytes, a margin of factor two: 1000
        // games of 52 bytes ask for 101 KB, not 50. The free bytes are shifted by 10 to compare in
        // the same unit.
        const std::uint64_t neededKb = static_cast<std::uint64_t>(n - done) *
                                       static_cast<std::uint64_t>(searchBooster->GetRecordSize()) /
                                       512;
        if (neededKb >= (freeBytes >> 10))
            return 0;
    }
    if (boosterIndex)
        boosterIndex->Truncate(done);
    // The booster choice dialog belongs to the user interface; the build goes on as when
    // quiet.
    bool failed = false;
    RZGame work;
    searchBooster->SetWriteCaching(true);
    for (int i = done + 1; i <= n && !failed; ++i) {
        // A game that cannot be loaded is passed over and the build goes on; only a failed AddGame
        // ends the loop. LoadHeader runs only when HasExtendedKeys is false.
        if (LoadGamePart(i, &work, 999, 0, false) == 0 &&
            (HasExtendedKeys() || LoadHeader(i, &work.header) == 0)) {
            if (searchBooster->AddGame(work, static_cast<std::uint32_t>(i)) != 0)
                failed = true;
        }
        // Set outside the load check, so a game without a booster record still gets its index
        // entry.
        if (boosterIndex)
            boosterIndex->Set(i, static_cast<std::uint32_t>(work.header.GetGamePosition()));
    }
    searchBooster->SetWriteCaching(false);
    searchBooster->Close();
    if (boosterIndex)
        boosterIndex->Close();
    return failed ? 2 : 0;
}
