/*
 * Copies the result flag, the set-up flag and both player names of a database's leading games into
 * summaries, then lets the span overload judge them. The first game that breaks a rule ends the
 * check with false.
 */
#include "app/optionssheet/trainingdatabasecheck.h"

#include "app/chess/rzgame.h"
#include "app/db/database/database.h"

#include <algorithm>
#include <vector>

namespace {

// The set-up kind of a loaded game.
constexpr int kSetupGame = 2;
// The result code of a game without result.
constexpr int kNoResult = 3;

} // namespace

bool QualifiesForTraining(std::span<const TrainingGameSummary> games, TrainingKind kind) {
    const std::size_t count = std::min<std::size_t>(games.size(), kTrainingGamesChecked);
    const bool setupWanted = kind == TrainingKind::Endgames;
    for (std::size_t index = 0; index < count; ++index) {
        const TrainingGameSummary& game = games[index];
        if (game.hasResult || game.fromSetup != setupWanted)
            return false;
        // Direct neighbours alone are compared, and by colour: A-B, C-D, A-B passes, A-B followed
        // by B-A passes too, but A-B, A-B is refused.
        if (index > 0 && games[index - 1].white == game.white &&
            games[index - 1].black == game.black)
            return false;
    }
    return true;
}

bool QualifiesForTraining(Database& database, TrainingKind kind) {
    const int count = std::min(database.GetGameCount(), kTrainingGamesChecked);
    std::vector<TrainingGameSummary> games;
    // Game numbers run from 1 to count inclusive, while the summaries they fill are indexed from
    // 0.
    for (int number = 1; number <= count; ++number) {
        RZGame game;
        if (database.LoadGame(number, &game, 1) != 0)
            return false;
        games.push_back(
            {game.header.GetResult() != kNoResult, game.GetItemType() == kSetupGame,
             game.header.whitePlayer.GetLastName() + "," + game.header.whitePlayer.GetFirstName(),
             game.header.blackPlayer.GetLastName() + "," + game.header.blackPlayer.GetFirstName()});
    }
    return QualifiesForTraining(games, kind);
}
