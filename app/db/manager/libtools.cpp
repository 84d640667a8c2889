/*
 * Moves games from one player's library entry to another's and announces the change through
 * broadcast events. ReplacePlayer looks up both names, inserts the new one if it is missing, has
 * the database rewrite the game headers, then moves the library's references and flushes the
 * player library. The rewrite and the reference move take the same two entry indexes, so the
 * lookups must come first. Collecting a folder's files is a plain forward to the list.
 */
#include "app/db/manager/libtools.h"

#include "app/chess/rzplayer.h"
#include "app/core/events/appeventbus.h"
#include "app/core/feedback/questions.h"
#include "app/core/files/direntrylist.h"
#include "app/core/texts/messagecatalog.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/files/filestatus.h"
#include "app/db/files/sortedlongarr.h"
#include "app/db/libraries/dbchangeevent.h"
#include "app/db/libraries/dblibchangeevent.h"
#include "app/db/libraries/libmanager.h"

#include <limits>
#include <vector>

namespace {

constexpr std::int32_t kPlayerLibrary = 1;
constexpr std::int32_t kLibItemChanged = 84;
constexpr std::int32_t kLibItemGone = 85;
constexpr std::int32_t kLibItemNew = 86;
constexpr std::int32_t kMsgPlayerExists = 1374;

// The event is a local object that points at the caller's list, so it is gone once this returns.
void BroadcastGamesChanged(Database* database, const SortedLONGArr* games) {
    DBChangeEvent event(DBChangeEvent::kGamesChanged, database, games);
    BroadcastAppEvent(event);
}

void BroadcastPlayerChange(Database* database, std::int32_t code, std::int32_t index) {
    DBLibChangeEvent event(code, kPlayerLibrary, index, database);
    BroadcastAppEvent(event);
}

// The games as the library's reference moves take them; null for every game.
std::unique_ptr<std::vector<std::int32_t>> GameVector(const SortedLONGArr* games) {
    // An empty list gives an empty vector, not null, which keeps "no games" distinct from "every
    // game".
    if (games == nullptr)
        return nullptr;
    auto numbers = std::make_unique<std::vector<std::int32_t>>();
    for (std::int32_t i = 0; i < games->GetCount(); ++i)
        numbers->push_back(*games->At(i));
    return numbers;
}

} // namespace

// The libraries stay owned by the database. A null database leaves both pointers null, which
// ReplacePlayer checks before any use.
LibTools::LibTools(RzgDatabase* database)
    : database(database), libraries(database ? database->libraries.get() : nullptr) {}

std::int32_t LibTools::ReplacePlayer(const RZPlayer& oldPlayer, const RZPlayer& newPlayer,
                                     std::int32_t number, std::int32_t teamIndex,
                                     SortedLONGArr* games, bool ask) {
    if (database == nullptr || libraries == nullptr)
        return EC_MISSING;
    RZPlayer target(newPlayer.GetLastName(), newPlayer.GetFirstName());
    // A new entry starts with no games, so its first game is 2147483647, the largest signed 32-bit
    // number, instead of a real one.
    target.FirstGame = static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max());
    target.GameCount = 0;
    std::int32_t oldIndex = -1;
    std::int32_t targetIndex = -1;
    libraries->FindItem(kPlayerLibrary, oldPlayer, oldIndex);
    const bool targetKnown =
        libraries->FindItem(kPlayerLibrary, target, targetIndex) == LibResult::kDone;
    const auto moved = GameVector(games);
    // After the move: 85 when the old entry is gone, 84 when it keeps games.
    const auto announceOld = [&] {
        // The old name is looked up again because only the library knows whether its entry
        // survived, so this must run after MoveReferences. The event still carries the index from
        // before the move.
        std::int32_t again = -1;
        const bool gone = libraries->FindItem(kPlayerLibrary, oldPlayer, again) != LibResult::kDone;
        BroadcastPlayerChange(database, gone ? kLibItemGone : kLibItemChanged, oldIndex);
    };
    std::int32_t result = EC_OK;
    if (!targetKnown) {
        if (const std::int32_t inserted = libraries->InsertItem(kPlayerLibrary, target);
            inserted != LibResult::kDone) {
            libraries->Flush(kPlayerLibrary);
            return inserted;
        }
        // The second lookup fetches the index of the entry just inserted, which the calls below
        // need.
        libraries->FindItem(kPlayerLibrary, target, targetIndex);
        result = database->ReplacePlayerInGames(oldIndex, targetIndex, number, teamIndex, games);
        BroadcastGamesChanged(database, games);
        libraries->MoveReferences(kPlayerLibrary, oldIndex, targetIndex, moved.get());
        announceOld();
        BroadcastPlayerChange(database, kLibItemNew, targetIndex);
    } else if (targetIndex != oldIndex || number >= 0 || teamIndex != -1) {
        // With both names on the same entry, number -1 and teamIndex -1, this branch is skipped
        // and EC_OK is returned. The question is asked only if another existing entry would take
        // the games.
        bool goOn = !ask || targetIndex == oldIndex;
        if (!goOn) {
            SString text = target.GetLastName();
            text += ",";
            text += target.GetFirstName();
            text += " ";
            text += GetMessageText(kMsgPlayerExists);
            text += ".";
            goOn = AskOkCancel(text);
        }
        if (goOn) {
            result =
                database->ReplacePlayerInGames(oldIndex, targetIndex, number, teamIndex, games);
            // On the same entry only the number or team in the headers changes, so there are no
            // references to move.
            if (targetIndex != oldIndex)
                libraries->MoveReferences(kPlayerLibrary, oldIndex, targetIndex, moved.get());
            announceOld();
        }
        BroadcastGamesChanged(database, games);
        BroadcastPlayerChange(database, kLibItemChanged, targetIndex);
    }
    libraries->Flush(kPlayerLibrary);
    return result;
}

void CollectFolderFiles(DirEntryList& list, const DirEntry& folder, std::uint16_t tag) {
    list.AddFolderFiles(folder, tag);
}
