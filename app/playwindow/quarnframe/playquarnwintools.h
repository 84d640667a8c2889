#pragma once
// PlayQuarnWinTools: the play window's tool operations: the analyses, shoot-out, Monte Carlo,
// mate search and test suite, the engine matches and tournaments, and the serious game's start
// and end. Each tool sets the display-flag word, the window's mode, the long operation and the
// kernel's automatic-play flag it needs through a ToolBracket, which undoes them in reverse
// order on every exit: success, cancel and an exception.
#include "app/play/quarn/seriousgameend.h"
#include "app/playwindow/quarnframe/playquarntoolhost.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class Database;

// Records the undo of each step as it is taken; the destructor undoes them, last first.
class ToolBracket {
public:
    explicit ToolBracket(PlayQuarnToolHost& host) : host(host) {}
    ToolBracket(const ToolBracket&) = delete;
    ToolBracket& operator=(const ToolBracket&) = delete;
    ~ToolBracket();

    // The display-flag word; all bits again at the end.
    void SetDisplayFlags(std::uint32_t flags);
    void EnterMode(int mode);
    // False when another long operation runs: nothing to undo then.
    bool BeginLongOperation(std::int32_t message);
    void SetAutomaticPlay();
    void SuspendForAutomaticPlay();
    // Any further undo, run in its turn.
    void OnExit(std::function<void()> undo);

private:
    PlayQuarnToolHost& host;
    std::vector<std::function<void()>> undos;
};

class PlayQuarnWinTools : public SeriousGameEnd {
public:
    using Tool = PlayQuarnToolHost::Tool;
    // Display-flag words: all commands, none, the next engine game, matches, Monte Carlo and
    // the serious game.
    static constexpr std::uint32_t kAllCommands = 0xFFFFFFFFu;
    static constexpr std::uint32_t kNoCommands = 0;
    static constexpr std::uint32_t kNextEngineGameFlags = 0x2000;
    static constexpr std::uint32_t kMatchFlags = 0x1262888;
    static constexpr std::uint32_t kMonteCarloFlags = 0x54;
    static constexpr std::uint32_t kSeriousFlags = 0xDC70181;
    // The bit that lets the main engine's pane be exchanged.
    static constexpr std::uint32_t kEngineChangeBit = 0x4000;
    // Window modes.
    static constexpr int kMatchMode = 2;
    static constexpr int kMonteCarloMode = 3;
    static constexpr int kShootOutMode = 4;
    static constexpr int kAnalysisMode = 5;
    // Messages: annotation, blunder check, mate search, a match, an engine match, a serious
    // game.
    static constexpr std::int32_t kMsgAnnotating = 435;
    static constexpr std::int32_t kMsgBlunderCheck = 129;
    static constexpr std::int32_t kMsgMateSearch = 50136;
    static constexpr std::int32_t kMsgMatch = 68;
    static constexpr std::int32_t kMsgEngineMatch = 50150;
    static constexpr std::int32_t kMsgSeriousGame = 35;
    // A line needs more plies than this to be analysed.
    static constexpr int kFewestPlies = 3;

    explicit PlayQuarnWinTools(PlayQuarnToolHost& host) : host(host) {}
    ~PlayQuarnWinTools();

    // ---- analyses ----
    bool AnnotateGame() { return AnalyseGame(Tool::Annotate); }
    bool BlunderCheckGame() { return AnalyseGame(Tool::BlunderCheck); }
    bool AnalyseCorrespondenceGame() { return AnalyseGame(Tool::CorrespondenceAnalysis); }
    bool CompareEngines() { return AnalyseGame(Tool::CompareEngines); }
    bool ShootOutPosition();
    bool RunMonteCarlo();
    bool SearchMate();
    bool RunTestSuite();
    bool CanRunEngineTool() const;
    bool CanAnnotateGame() const;
    bool CanBlunderCheckGame() const;
    bool CanCompareEngines() const;
    // The analysis of each selected game of the database (numbers in order), stored back as
    // the tool's "Replace" setting says; false at the first game that cannot be opened, fails
    // or is cancelled.
    bool AnnotateGames(Database* database, const std::vector<std::int32_t>& games) {
        return AnalyseGames(Tool::Annotate, database, games);
    }
    bool BlunderCheckGames(Database* database, const std::vector<std::int32_t>& games) {
        return AnalyseGames(Tool::BlunderCheck, database, games);
    }
    bool CompareEnginesOnGames(Database* database, const std::vector<std::int32_t>& games) {
        return AnalyseGames(Tool::CompareEngines, database, games);
    }

    // ---- trainings ----
    // Messages when a training was switched off.
    static constexpr std::int32_t kMsgThemeTrainingOff = 50247;
    static constexpr std::int32_t kMsgOpeningTrainingOff = 50245;
    static constexpr std::int32_t kMsgEndgameTrainingOff = 50246;
    // The kernel's training toggles; a training switched off says so. False without a product
    // kernel.
    bool ToggleThemeTraining() { return ToggleTraining(1, kMsgThemeTrainingOff); }
    bool ToggleOpeningTraining() { return ToggleTraining(2, kMsgOpeningTrainingOff); }
    bool ToggleEndgameTraining() { return ToggleTraining(3, kMsgEndgameTrainingOff); }

    // ---- matches and tournaments ----
    bool NextEngineGame() { return RunMatch(PlayQuarnMatchController::Run::NextGame); }
    bool NewEngineMatch() { return RunMatch(PlayQuarnMatchController::Run::NewMatch); }
    // A new tournament or one opened from its file; the user's next game follows when the
    // tournament says so.
    bool RunEngineTournament(bool newTournament);
    // The user's own game of the tournament, played as a serious game.
    bool NextHumanGame();
    // The user's tournament game got its result: the result goes to the tournament's games
    // while the game is still on the board, then the serious mode ends.
    void SeriousGameEnded() override;
    PlayQuarnMatchController* GetTournamentController() const { return tournamentController.get(); }

    // ---- the serious game ----
    // The serious game's display-flag word (on) or all bits (off), and the flag.
    void SetSeriousModeCommands(bool on);
    bool IsSeriousMode() const { return seriousMode; }
    // In a serious game the user's last move may be taken back under its rule.
    bool CanJadoube() const { return seriousMode; }
    bool Jadoube();
    // Ends the serious game when forced or while the session runs; the tournament controller
    // goes in every case.
    void EndRatedGame(bool force);

    // The display-flag word lets the main engine's pane be exchanged.
    bool IsEngineChangeAllowed() const { return (host.GetDisplayFlags() & kEngineChangeBit) != 0; }

private:
    bool AnalyseGame(Tool tool);
    bool AnalyseGames(Tool tool, Database* database, const std::vector<std::int32_t>& games);
    bool ToggleTraining(int kind, std::int32_t offMessage);
    bool RunMatch(PlayQuarnMatchController::Run run);
    // The notation option after an analysis: on with the tool's training or when it was on;
    // engine comparison restores the old value.
    bool NotationAfter(Tool tool, bool old) const;

    PlayQuarnToolHost& host;
    std::unique_ptr<PlayQuarnMatchController> tournamentController;
    bool seriousMode = false;
};
