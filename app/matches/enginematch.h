#pragma once
// A series of games between two engines, A and B, on the play kernel through the engine game
// runner: colours change game by game, every finished game is stored with its header in the
// match database, and the running score of A is kept.
#include "app/chess/rztournament.h"
#include "app/engines/configuredengine.h"
#include "app/matches/engineengine.h"
#include "framework/base/sstring.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class Database;
class EngineGameRunner;
class RZConfig;
class RZFileDatabase;
namespace ChessEngine64 {
class SearchSettings;
} // namespace ChessEngine64
namespace GameDocument {
class PlayGameKernel;
}

// Wins, draws and losses of engine A.
struct MatchScore {
    int wins = 0;
    int draws = 0;
    int losses = 0;

    // Counts a result code (0, 1, 2; others count nothing) of a game in which A had White, or
    // Black when coloursChanged.
    void Add(int result, bool coloursChanged);
    // The number of counted games.
    int Games() const { return wins + draws + losses; }
    // "<n> games, +<wins> =<draws> -<losses>".
    SString GetText() const;
};

// One book-exit comment: the ply it goes to and whose exit it tells (0 White, 1 Black, 2 both).
struct BookExitComment {
    int ply = 0;
    int side = 2;
};

// One played game of the match, for the result table.
struct MatchGameResult {
    SString white;
    SString black;
    int result = 3; // the runner's result code
    int plies = 0;
    // Why an engine lost the game without playing it out ("White loses on time"); empty
    // otherwise.
    SString reason;

    // "1-0", "1/2", "0-1", or "*" for a game without result.
    SString GetResultText() const;
};

// Engine A against engine B.
class EngineMatch : public EngineEngine {
public:
    // The number of stores tried for a game before it is left unsaved.
    static constexpr int kStoreTries = 11;
    // How long an engine whose program died is given to be started again by the engine layer
    // before the match loads it anew from its engine record.
    static constexpr int kRestartWaitMs = 30000;

    // The match on the kernel and runner (not owned) between two engine handles (not owned).
    EngineMatch(GameDocument::PlayGameKernel& kernel, EngineGameRunner& runner,
                ChessEngine64::EngineWrapper& engineA, ChessEngine64::EngineWrapper& engineB);
    ~EngineMatch() override;

    // The engines' titles and ratings for the game headers.
    void SetPlayers(const SString& titleA, int ratingA, const SString& titleB, int ratingB);
    // The match title (the tournament of every game) and its place.
    void SetTitle(const SString& title, const SString& place);
    // The number of games.
    void SetGameCount(int games) { gameCount = games; }
    // The database whose games give the start positions (not owned; null for none).
    void SetOpeningsDatabase(Database* database) { openings = database; }
    // Engine moves allowed after the book exit.
    void SetMaximumMoves(int moves) { maximumMoves = moves; }

    // Plays the series, storing every decided game in the match database (not owned). An
    // engine lost by a game (its program ended, or it stayed silent and was unloaded) is
    // loaded again from its engine record before the next game. True when every game played
    // was decided and stored, or the user stopped the series; false when a game ended without
    // a result or could not be stored, or a lost engine could not be loaded again.
    bool PlayGames(RZFileDatabase& matchDatabase);
    // The whole match: loads both engines of the engine records into the handles, plays the
    // series into the match database (not owned) and unloads the engines again; false when an
    // engine did not load.
    bool Run(RZFileDatabase& matchDatabase);
    // Shows the match database in the program's database windows at its last game when it
    // holds games; the number of games it holds (0 when it is empty or missing).
    int ShowMatchDatabase() const;
    // Ends the series: the running game ends through the runner and is not stored.
    void StopMatch();
    // The match's own defaults (after the shared ones).
    void SetMatchDefaults();
    // Writes "General", "TimeControl", "Match" and "Engines".
    void Save(RZConfig& config) const;
    // Reads "General", "TimeControl", "Match" and "Engines"; missing keys keep their values.
    void Load(RZConfig& config);

    // The engine record of A (0) or B (1): Run loads it, and a lost engine is loaded from it
    // again.
    ChessEngine64::EngineSpec& GetEngineSpec(int which) { return engineSpecs[which]; }
    // The score of A so far.
    const MatchScore& GetScore() const { return score; }
    // The games of the last series in their order.
    const std::vector<MatchGameResult>& GetResults() const { return results; }
    // The number of games and the engine moves allowed after the book exit.
    int GetGameCount() const { return gameCount; }
    int GetMaximumMoves() const { return maximumMoves; }
    // Games of the last series the store refused (they stay unsaved in the kernel), and the
    // database's status of the last refusal (0 when none was refused).
    int GetUnsavedGames() const { return unsavedGames; }
    int GetLastStoreStatus() const { return lastStoreStatus; }

    // Round and sub-round of game i (from 0): up to 255 games the round alone, then rounds of
    // 255 games counted in the sub-round.
    static std::pair<int, int> GameRound(int i);
    // Resets the kernel's clock for the side to move and, without fixed depth or nodes and
    // with different increases, gives each side its engine's time increase in percent.
    void ResetClock(bool coloursChanged);
    // The depth an engine searches for a stored depth: a negative depth searches depth 1.
    static int EffectiveDepth(int depth) { return depth < 1 ? 1 : depth; }
    // Where the book exits of a game are commented: one comment when the plies are one apart or
    // an openings database gave the start, else one per side.
    static std::vector<BookExitComment> BookExitComments(int whiteExit, int blackExit,
                                                         bool openingsDatabase);

private:
    // Starts game i: a new game in the kernel (from the next start game of the openings
    // database, or from the same one again when it is replayed) and its header.
    void StartGame(int i, bool coloursChanged, bool replay);
    // Fixed depth or fixed nodes: each engine gets a level of its own for the run, and the
    // kernel's level (which its clock follows) takes B's.
    void SetUpLevels();
    // Gives the kernel its own level back and both engines the kernel's level.
    void RestoreLevels();
    // Comments the book exits of the game just played.
    void CommentBookExits();
    // Loads an engine whose handle lost it again from its engine record; false when an engine
    // is missing and cannot be loaded.
    bool ReloadLostEngines();
    // Stores the decided game; false when every try failed.
    bool StoreGame(RZFileDatabase& database);

    GameDocument::PlayGameKernel& kernel;
    EngineGameRunner& runner;
    ChessEngine64::EngineWrapper* engines[2];
    SString titles[2];
    int ratings[2] = {0, 0};
    RZTournament tournament;
    int gameCount = 1;
    int maximumMoves = 600;
    Database* openings = nullptr;
    int unsavedGames = 0;
    int lastStoreStatus = 0;
    MatchScore score;
    std::vector<MatchGameResult> results;
    std::unique_ptr<ChessEngine64::SearchSettings> levels[2];
    // The kernel's own level before a fixed-depth or fixed-node series, given back after it.
    std::unique_ptr<ChessEngine64::SearchSettings> kernelLevel;

public:
    ChessEngine64::EngineSpec engineSpecs[2]; // engine A and engine B, group "Engines"
    bool flipBoard = true;
    bool fixedDepth = false;
    bool fixedNodes = false;
    std::int32_t depth[2] = {7, 7};             // "Depth1", "Depth2"
    std::int32_t timeIncrease[2] = {0, 0};      // "Factor1", "Factor2", percent
    std::int64_t nodes[2] = {1000000, 1000000}; // "Nodes1", "Nodes2"
};
