/*
 * Loads every game's header to build a list of player pairs, adds the no-game entry last, and
 * turns the chosen index back into a game number. Entry i stands for game i + 1, so the entries
 * must stay in game order.
 */
#include "app/dbwindow/search/gameselectiondia.h"

#include "app/chess/gameheader.h"
#include "app/core/texts/messagecatalog.h"
#include "app/db/database/database.h"
#include "app/dialogs/items/choicevariables.h"

#include <vector>

namespace {

constexpr std::int32_t kTitle = 2198;
constexpr std::int32_t kNoGame = 976;
// First-name letters of the entries (the name operation keeps at most 20).
constexpr int kFirstNameLetters = 99;

} // namespace

GameSelectionDia::GameSelectionDia(Database* database)
    : VariableHierarchy(SString("GameSelection"), kTitle) {
    SetCompactStyle();
    std::vector<SString> entries;
    if (database) {
        // A negative count is treated as no games.
        games = std::max(database->GetGameCount(), 0);
        for (int game = 1; game <= games; ++game) {
            GameHeader header;
            database->LoadHeader(game, &header);
            entries.push_back(header.whitePlayer.GetName(kFirstNameLetters) + "-" +
                              header.blackPlayer.GetName(kFirstNameLetters));
        }
    }
    entries.push_back(SString("(") + GetPlainMessageText(kNoGame) + ")");
    // games is also the index of the last entry, which makes it the default: with 3 games, indexes
    // 0 to 2 are games and 3 means none.
    Add(std::make_unique<StringChoiceVariable>(SString(kListName), entries, games, kTitle,
                                               StringChoiceVariable::List, false));
    ResetToDefaults();
}

int GameSelectionDia::GetSelectedGame() const {
    const int index = GetInt(SString(kListName));
    return index >= 0 && index < games ? index + 1 : 0;
}
