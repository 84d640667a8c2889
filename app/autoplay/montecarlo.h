#pragma once
// MonteCarlo: the window's engine plays the board position out against itself many times with
// its randomizer switched on, so that the games differ; every finished game is counted in a
// running score and appended to the Monte Carlo database. Its settings are the engine's
// randomizer block (MonteCarloSettings is RandomizerSettings, whose word order is the wire
// format of the randomizer command).
#include "app/autoplay/autoplay.h"
#include "app/engines/enginerecords.h"

#include <functional>
#include <vector>

using MonteCarloSettings = ChessEngine64::RandomizerSettings;

class MonteCarloBook;
struct MonteCarloNotice;
struct MonteCarloShared;
class GameCursor;
class RZGame;
namespace ChessEngine64 {
class EvaluatedVariationVector;
} // namespace ChessEngine64

// The texts of a run, made once from the engine's name E and the search depth D: the depth
// text T (the catalog's "depth", "=", D), the title line "E, T", the caption
// "Monte Carlo (T) " and E alone.
struct MonteCarloTexts {
    MonteCarloTexts(const SString& engineName, int depth);
    SString depthText;
    SString titleLine;
    SString caption;
    SString engineName;
};

// The running score of a run: White's wins, draws and Black's wins, and the moves the engines
// made in the games counted.
class MonteCarloStatistics {
public:
    // A finished game with its result and the plies the engine played in it.
    void Add(int result, int plies);
    int GetWhiteWins() const { return score[2]; }
    int GetDraws() const { return score[1]; }
    int GetBlackWins() const { return score[0]; }
    long GetPliesPlayed() const { return pliesPlayed; }
    // "+w =d -l".
    SString GetText() const;

private:
    int score[3] = {0, 0, 0};
    long pliesPlayed = 0;
};

// Appends the run's finished games to its database (none: nothing), on the user-interface
// thread.
class MonteCarloGameStore {
public:
    explicit MonteCarloGameStore(RZFileDatabase* database);
    // False when the game could not be appended.
    bool Store(RZGame& game);

private:
    RZFileDatabase* database; // not owned
};

class MonteCarlo : public Autoplay {
public:
    // Flag bits of MonteCarloSettings::flags.
    static constexpr std::int32_t kFlagChanged = 1;
    static constexpr std::int32_t kFlagMoveLimit = 2;
    static constexpr std::int32_t kFlagWinAdjudication = 4;
    static constexpr std::int32_t kFlagStartLines = 8;

    // The settings dialog the dialog library installs; answers whether the user confirmed.
    using SettingsDialog = std::function<bool(MonteCarloSettings& settings)>;
    static void SetSettingsDialog(SettingsDialog dialog);
    // What the end of every run does with its book of the games played (the dialog library
    // asks the user whether to keep it, and where); without one the book goes.
    using BookKeeper = std::function<void(MonteCarloBook& book)>;
    static void SetBookKeeper(BookKeeper keeper);
    // The keeper installed now (empty when none is).
    static BookKeeper GetBookKeeper();

    explicit MonteCarlo(GameDocument::PlayGameKernel& kernel);
    MonteCarlo(GameDocument::PlayGameKernel& kernel, ChessEngine64::EngineWrapper* engine);
    ~MonteCarlo() override;

    int GetResultDatabaseKind(int variant) const override;
    bool EditSettings() override;
    // Plays games until the operation is aborted or the game limit is reached.
    void Run(RZFileDatabase* database) override;
    // Ends the run after the current game; that game is neither counted nor stored.
    void Abort();
    // The number of games a run plays before it ends by itself (0: until aborted).
    void SetGameLimit(int games) { gameLimit = games; }

    MonteCarloSettings& GetSettings() { return settings; }
    // The settings file: "MonteCarlo.rzmatch" (with the variant's suffix before the extension)
    // in the program's CompBase folder; empty without chess settings.
    SString GetSettingsPath() const;
    // The settings of the engine's group ("Monte Carlo" without an engine name) read over the
    // present ones, the depth and the workers brought into the dialog's bounds; false when
    // the file has no such group.
    bool LoadSettings();
    // Writes the engine's group: the first eleven words under their keys; false when the file
    // cannot be written.
    bool SaveSettings() const;
    // The keys of the settings file, in the order of the settings' words.
    static constexpr const char* kSettingsKeys[11] = {"NFlags",  "NValue",  "NDepth",   "NMoves",
                                                      "NAdjVal", "NWinVal", "NRPlies",  "NRDepth",
                                                      "NRValue", "NRMoves", "NParallel"};
    // The bounds of the depth the dialog offers.
    static constexpr std::int32_t kMaxDepth = 99;
    // White wins, draws and Black wins counted so far.
    int GetWhiteWins() const { return statistics.GetWhiteWins(); }
    int GetDraws() const { return statistics.GetDraws(); }
    int GetBlackWins() const { return statistics.GetBlackWins(); }
    // The plies the engines played in the games counted so far (start lines not included).
    long GetPliesPlayed() const { return statistics.GetPliesPlayed(); }
    // A worker hands a notice to the user-interface thread (any thread).
    static void PostNotice(MonteCarloShared& shared, MonteCarloNotice notice);

    // The defaults: flags 15, threshold 8, depth 5, 100 moves, margins 150 and 450, tree
    // plies 2, tree depth 7, window 10, 8 lines, workers as the processors reported.
    static MonteCarloSettings DefaultSettings();
    // What the dialog's confirmation does with the chosen tree size (0 small, 1 medium, 2
    // large; others as 0): the move limit and win adjudication on, start lines only with two
    // or more workers, and the tree analysis figures of the size.
    static void ApplyTreeSize(MonteCarloSettings& settings, int choice);
    // The result after a move with the evaluation (White's view): with win adjudication a
    // margin above winValue ends the game (2 or 0); 3 while it goes on.
    static int AdjudicateWin(const MonteCarloSettings& settings, int evaluation);
    // The result at the move limit: a margin above adjustValue wins, otherwise a draw.
    static int AdjudicateMoveLimit(const MonteCarloSettings& settings, int evaluation);
    // How many start games each of the workers receives: G / N of the remaining (at least
    // one) to each worker in turn, the last pool engines first.
    static std::vector<int> ShareStartGames(int startGames, int workers);

private:
    // The games played by workers on their own threads: one worker plays on the window's
    // engine, two or more each on an engine process of their own from the pool.
    void RunWorkers(int workerCount, RZFileDatabase* database);
    // The start games of a run: with start lines the ends of the engine's best candidate lines
    // from the start game (two for every worker, where the tree grows so far), else the start
    // game alone; empty when the run was stopped meanwhile.
    std::vector<RZGame> MakeStartGames(const RZGame& start, int workerCount);
    // The engine's lines of the cursor's position for the start lines, waited for on the
    // user-interface thread; false when the run was stopped or the engine could not analyse.
    bool AnalyseStartLine(GameCursor& cursor, int lines, int depth,
                          ChessEngine64::EvaluatedVariationVector& found);
    // The workers of a run: word 10, at most the physical cores; 1 when the engine can not run
    // as several instances.
    int CountWorkers() const;
    // The workers' notices: the games they finished stored and counted (user-interface
    // thread only, so that only it touches windows and the database).
    void HandleNotices(MonteCarloShared& shared, MonteCarloGameStore& store);
    void HandleNotice(MonteCarloNotice& notice, MonteCarloGameStore& store);
    void CountGame(int result, int plies);

    // The settings file's group: the engine's name, or "Monte Carlo".
    SString SettingsGroup() const;
    // The finished game goes into the run's book.
    void AddToBook(RZGame& game);

    MonteCarloSettings settings;
    // The run's book of the games played; null outside a run.
    MonteCarloBook* book = nullptr;
    bool stopped = false;
    int gameLimit = 0;
    MonteCarloStatistics statistics;
};
