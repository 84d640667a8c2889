// The database manager's merges: games of a database or of a collection copied into one target
// game as variations.
#include "app/chess/gamecursor.h"
#include "app/chess/gamemerge.h"
#include "app/chess/rzgame.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/feedback/feedbackobject.h"
#include "app/core/texts/messagecatalog.h"
#include "app/db/collections/gamecollection.h"
#include "app/db/database/database.h"
#include "app/db/files/sortedlongarr.h"
#include "app/db/manager/dbmanager.h"

namespace {

// Merges games into the game under a target cursor, taking them either from a list of game numbers
// in one database or from a collection whose entries may name different databases. Both ways load
// each game into one reused RZGame, pass over records that are not games and hand a cursor on it
// to GameMerge. The public methods bracket the work with a feedback operation, and MergeEntries
// relies on its callers for that. A result other than 0 ends the loops; merges already made are
// not taken back here.
constexpr std::int32_t kMsgMergeGames = 770;
constexpr std::int32_t kMsgMergeCollection = 2841;
// A collection entry shows a progress display from this many games on.
constexpr std::int32_t kMergeProgressFrom = 200;
// Load mode of a game to merge: the whole game.
constexpr int kMergeLoadMode = 1;

// True also without a feedback manager, so merging works with no user interface. After true, the
// caller has to call EndMergeOperation.
bool BeginMergeOperation(std::int32_t message) {
    FeedBackManager* feedback = GetFeedBackManager();
    return feedback == nullptr || feedback->BeginOperation(GetMessageText(message));
}

void EndMergeOperation() {
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->EndOperation();
}

void TitleWithGame(const RZGame& game) {
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->SetMainWindowTitle(game.header.GetTitle());
}

bool IsMergedItem(const RZGame& game) {
    return game.header.record.Kind() == HeaderRecord::KindGame;
}

} // namespace

// A null argument or a refused operation returns 0, the same value as a complete merge.
int DBManager::MergeGames(Database* database, GameCursor* target, const SortedLONGArr& games) {
    if (database == nullptr || target == nullptr || !BeginMergeOperation(kMsgMergeGames))
        return 0;
    RZGame game;
    GameCursor source(&game);
    // The range is kept at 1 or more, so an empty list still gives the display a valid one.
    FeedBackObject progress(std::max(games.GetCount(), 1), 0, GetMessageText(kMsgMergeGames));
    int result = 0;
    for (std::int32_t i = 0; i < games.GetCount() && result == 0; ++i) {
        // The cursor stays bound to the one game object whose content LoadGame replaces, so it is
        // put back to the start before loading and again before merging.
        source.ResetToStart();
        if (database->LoadGame(*games.At(i), &game, kMergeLoadMode) != 0) {
            result = kMergeLoadFailed;
            break;
        }
        if (IsMergedItem(game)) {
            GameMerge merge(target);
            source.ResetToStart();
            merge.MergeGame(source);
            TitleWithGame(game);
        }
        // Counts every list entry, including those that are not games: three entries report 1, 2
        // and 3. A true return means the user cancelled.
        if (progress.SetProgress(i + 1, 1, 0))
            result = kMergeCancelled;
    }
    EndMergeOperation();
    return result;
}

int DBManager::MergeCollection(const GameCollection& collection, GameCursor* target) {
    if (target == nullptr || !BeginMergeOperation(kMsgMergeCollection))
        return 0;
    const int result = MergeEntries(collection, target, false);
    EndMergeOperation();
    return result;
}

// Unlike MergeCollection, merges only games that begin from the initial position. The hourglass is
// switched off on every path, also when the target is null or the operation is refused.
int DBManager::MergeDroppedGames(const GameCollection& games, GameCursor* target) {
    FeedBackManager* feedback = GetFeedBackManager();
    if (feedback != nullptr)
        feedback->ShowHourGlass(true);
    int result = 0;
    if (target != nullptr && BeginMergeOperation(kMsgMergeCollection)) {
        result = MergeEntries(games, target, true);
        EndMergeOperation();
    }
    if (feedback != nullptr)
        feedback->ShowHourGlass(false);
    return result;
}

int DBManager::MergeEntries(const GameCollection& collection, GameCursor* target,
                            bool fromStartOnly) {
    int result = 0;
    for (std::int32_t e = 0; e < collection.GetCount() && result == 0; ++e) {
        GameCollectionItem& item = collection.GetAt(e);
        // The reference lives for one round of the loop, so the database pointer taken from it
        // must not be kept beyond this entry.
        DatabaseRef ref(item.GetPath().GetFull());
        Database* database = ref.Get();
        // An entry whose database cannot be had is skipped without changing the result.
        if (database == nullptr)
            continue;
        const std::int32_t count = item.Rewind();
        std::unique_ptr<FeedBackObject> progress;
        // An entry of 200 games gets no display, one of 201 does; without it the merge cannot be
        // cancelled here.
        if (count > kMergeProgressFrom)
            progress =
                std::make_unique<FeedBackObject>(count, 0, GetMessageText(kMsgMergeCollection));
        RZGame game;
        GameCursor source(&game);
        std::int32_t done = 0;
        // A number of 0 or below marks the end of the entry's games.
        for (std::int32_t n = item.NextGame(); n > 0 && result == 0; n = item.NextGame()) {
            if (database->LoadGame(n, &game, kMergeLoadMode) != 0) {
                result = kMergeCollectionLoadFailed;
                break;
            }
            if (!IsMergedItem(game) || (fromStartOnly && !source.StartsFromInitialPosition()))
                continue;
            GameMerge merge(target);
            source.ResetToStart();
            result = merge.MergeGame(source);
            TitleWithGame(game);
            if (progress && progress->SetProgress(++done, 1, 0))
                result = kMergeCollectionCancelled;
        }
    }
    return result;
}
