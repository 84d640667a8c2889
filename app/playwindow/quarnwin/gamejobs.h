#pragma once
// GameJobs: how the play kernel frames its whole-game jobs. The four analyses (annotation,
// blunder check, correspondence analysis, engine comparison) run under a long operation with
// the engine switched on, and stop the clock and refresh the views whether they finish or are
// aborted. The play-outs (shoot-out, Monte Carlo) ask for their settings, run with the wait
// cursor, the main engine without its book and switched on, and put everything back as it
// was; games a play-out added to its database are shown in the database window. The jobs
// themselves and what they touch come through GameJobHost.
#include "framework/base/sstring.h"

#include <cstdint>
#include <memory>

// One play-out run: its settings dialog and its work on the target database.
class PlayoutJob {
public:
    virtual ~PlayoutJob() = default;
    // The settings dialog; false when cancelled.
    virtual bool AskSettings() = 0;
    // Plays the games into the database (null: none).
    virtual void Run(bool withDatabase) = 0;
};

// What the jobs need of the play kernel and the program.
class GameJobHost {
public:
    // The analyses and their operation texts.
    enum class Analysis { kAnnotation, kBlunderCheck, kCorrespondence, kEngineComparison };

    virtual ~GameJobHost() = default;
    // Runs the analysis on the game with its stored settings (the annotation with the opening
    // name of the game); the operation's abort ends it early.
    virtual void RunAnalysis(Analysis analysis, const SString& openingName) = 0;
    // The opening name of the game (empty without an opening code).
    virtual SString GameOpeningName() = 0;
    // The play-out of the kind (1 shoot-out, 2 Monte Carlo) for the kernel; null for others.
    virtual std::unique_ptr<PlayoutJob> MakePlayout(int kind) = 0;
    // The engine's switch (off: the kernel analyses instead of playing).
    virtual bool IsEngineOff() = 0;
    virtual void SetEngineOff(bool off) = 0;
    virtual void StopClock() = 0;
    virtual void RefreshViews() = 0;
    virtual void ShowWaitCursor(bool on) = 0;
    // The main engine stops; its book is set aside (SetMainEngineBookAside true) or given back.
    virtual void StopMainEngine() = 0;
    virtual void SetMainEngineBookAside(bool aside) = 0;
    // The play-out's target database for the game's variant: opened (once more with the
    // default paths when the first try fails); its game count, -1 when it did not open.
    virtual std::int64_t OpenPlayoutDatabase() = 0;
    // Its game count now; the database window shows it at the first new game; it closes.
    virtual std::int64_t PlayoutDatabaseGameCount() = 0;
    virtual void ShowPlayoutGames(std::int64_t firstNewGame) = 0;
    virtual void ClosePlayoutDatabase() = 0;
};

class GameJobs {
public:
    // The operation texts of the analyses.
    static constexpr std::int32_t kMsgAnnotation = 379;
    static constexpr std::int32_t kMsgBlunderCheck = 129;
    static constexpr std::int32_t kMsgCorrespondence = 343;
    static constexpr std::int32_t kMsgEngineComparison = 553;
    // The play-out kinds.
    static constexpr int kShootOut = 1;
    static constexpr int kMonteCarlo = 2;

    explicit GameJobs(GameJobHost& host) : host(host) {}

    // True when the analysis ran to its end; false when another operation runs or the user
    // aborted it.
    bool AnnotateGame() { return RunAnalysis(GameJobHost::Analysis::kAnnotation); }
    bool BlunderCheck() { return RunAnalysis(GameJobHost::Analysis::kBlunderCheck); }
    bool AnalyseCorrespondence() { return RunAnalysis(GameJobHost::Analysis::kCorrespondence); }
    bool CompareEngines() { return RunAnalysis(GameJobHost::Analysis::kEngineComparison); }
    bool RunAnalysis(GameJobHost::Analysis analysis);
    // The play-out of the kind (the database's games counted when asked); always false.
    bool RunPlayouts(int kind, bool withDatabase);

    static std::int32_t OperationText(GameJobHost::Analysis analysis);

private:
    // The engine switched on; answers whether it was off.
    bool SwitchEngineOn();
    void RestoreEngine(bool wasOff);

    GameJobHost& host;
};
