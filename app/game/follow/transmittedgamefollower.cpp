/*
 * Turns each new state of a transmitted source into at most one ApplyGame call: Subscribe
 * registers TakeState, which settles the game number, loads that game and hands it on. TakeClocks
 * and KeepInStandardDatabase are left for derived followers to call; since TakeClocks edits the
 * game itself, a version stored afterwards has no clock entries.
 */
#include "app/game/follow/transmittedgamefollower.h"

#include "app/chess/annoentry.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/rzgame.h"
#include "app/db/database/database.h"
#include "app/db/database/rzfiledatabase.h"
#include "app/db/manager/dbmanager.h"

TransmittedGameFollower::~TransmittedGameFollower() {
    // The subscribed callback holds a bare this, so the subscription must end here. The list is
    // only looked up, never created, as it may already be deleted.
    if (TransmissionList* list = GetTransmissionList())
        list->Remove(transmissionId);
}

void TransmittedGameFollower::Subscribe(const std::string& source, const SString& user,
                                        const SString& password,
                                        TransmissionList::RefusalCallback refused) {
    transmissionId = CreateTransmissionList().Register(
        source, [this](Database* games) { TakeState(games); }, user, password, std::move(refused));
}

void TransmittedGameFollower::ChooseGameNumber(Database& games, int count) {
    if (count == 1) {
        gameNumber = 1;
    } else if (count <= kListChoiceLimit) {
        const int chosen = view ? view->ChooseGame(games) : 0;
        if (chosen > 0)
            gameNumber = chosen;
    } else {
        // An answer of 0 is accepted and means the last game; -1 leaves the number unchanged.
        const int chosen = view ? view->AskNumber(kAskNumberText, count, 0, count) : -1;
        if (chosen >= 0)
            gameNumber = chosen;
    }
    // Cleared after a cancelled question too, so the user is not asked again at every new state.
    ask = false;
}

void TransmittedGameFollower::TakeState(Database* games) {
    if (games == nullptr)
        return;
    const int count = games->GetGameCount();
    if (count <= 0)
        return;
    if (ask && gameNumber < 1)
        ChooseGameNumber(*games, count);
    // A number the collection no longer reaches reads nothing: following the last game instead
    // would put another game on the board.
    const int number = gameNumber < 1 ? count : gameNumber;
    RZGame game;
    if (games->LoadGame(number, &game, 0) == 0)
        ApplyGame(game);
}

TransmittedClocks TransmittedGameFollower::TakeClocks(RZGame& game, bool byHand) {
    TransmittedClocks clocks;
    if (MoveAnnoBlock* block = game.body.gameAnnotations) {
        for (const std::uint16_t type : {AnnoTypeWhiteClock, AnnoTypeBlackClock}) {
            // Searched anew for each type, because removing the first entry can shift the second;
            // an index at or past the count means not found.
            const std::uint16_t at = block->FindType(type);
            if (at >= block->GetCount())
                continue;
            (type == AnnoTypeWhiteClock ? clocks.white : clocks.black) = block->EntryAt(at).value;
            block->RemoveAt(at);
        }
        if (block->GetCount() == 0)
            game.body.FreeGameAnnotations();
    }
    // The entries are already removed, but the last pair taken stays as it was.
    if (byHand)
        return {};
    const bool came = clocks.white >= 0 || clocks.black >= 0;
    // With -1/-1 stored, 6000/-1 is fresh once; the same pair again is not.
    if (!came || (clocks.white == lastWhiteTime && clocks.black == lastBlackTime))
        return clocks;
    lastWhiteTime = clocks.white;
    lastBlackTime = clocks.black;
    clocks.fresh = true;
    return clocks;
}

void TransmittedGameFollower::KeepInStandardDatabase(RZGame& game) {
    DBManager* manager = GetDBManager();
    if (manager == nullptr)
        return;
    Database* database = manager->OpenStandardDatabase(kStandardDatabase, game.body.GetVariant());
    if (database == nullptr)
        return;
    if (RZFileDatabase* file = database->AsFileDatabase())
        file->AppendGame(&game);
    manager->CloseDatabase(database);
}
