#pragma once
// PlayQuarnWinTools: the play window's tool operations: the analyses, shoot-out, Monte Carlo,
// mate search and test suite, the engine matches and tournaments, and the serious game's start
// and end. Each tool sets the display-flag word, the window's mode, the long operation and the
// kernel's automatic-play flag it needs through a ToolBracket, which undoes them in reverse
// order on every exit: success, cancel and an exception.
#include "app/play/quarnframe/playquarntoolhost.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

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

class PlayQuarnWinTools {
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

    // ---- matches and tournaments ----
    bool NextEngineGame() { return RunMatch(PlayQuarnMatchController::Run::NextGame); }
    bool NewEngineMatch() { return RunMatch(PlayQuarnMatchController::Run::NewMatch); }
    // A new tournament or one opened from its file; the user's next game follows when the
    // tournament says so.
    bool RunEngineTournament(bool newTournament);
    // The user's own game of the tournament, played as a serious game.
    bool NextHumanGame();
    PlayQuarnMatchController* GetTournamentController() const { return tournamentController.get(); }

    // ---- the serious game ----
    // The serious game's display-flag word (on) or all bits (off), and the flag.
    void SetSeriousModeCommands(bool on);
    bool IsSeriousMode() const { return seriousMode; }
    // Ends the serious game when forced or while the session runs; the tournament controller
    // goes in every case.
    void EndRatedGame(bool force);

    // The display-flag word lets the main engine's pane be exchanged.
    bool IsEngineChangeAllowed() const { return (host.GetDisplayFlags() & kEngineChangeBit) != 0; }

private:
    bool AnalyseGame(Tool tool);
    bool RunMatch(PlayQuarnMatchController::Run run);
    // The notation option after an analysis: on with the tool's training or when it was on;
    // engine comparison restores the old value.
    bool NotationAfter(Tool tool, bool old) const;

    PlayQuarnToolHost& host;
    std::unique_ptr<PlayQuarnMatchController> tournamentController;
    bool seriousMode = false;
};
