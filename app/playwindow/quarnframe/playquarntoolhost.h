#pragma once
// PlayQuarnToolHost: what the play window's tool operations ask of the window, its frame and
// its product kernel. The window offers the display-flag word, its modes, the long operation
// and the automatic-play flag; the kernel runs the analyses and the matches. A host answers
// every question; the tools themselves only decide the order and undo what they set.
#include <cstdint>
#include <functional>
#include <memory>

class Database;
class PlayQuarnMatchController;
class SeriousGameEnd;

class PlayQuarnToolHost {
public:
    // The analysis tools that run a kernel operation on the window's game.
    enum class Tool {
        Annotate,
        BlunderCheck,
        CorrespondenceAnalysis,
        CompareEngines,
        ShootOut,
        MonteCarlo,
        MateSearch,
        TestSuite,
    };

    virtual ~PlayQuarnToolHost() = default;

    // ---- the window and its frame ----
    virtual void SetDisplayFlags(std::uint32_t flags) = 0;
    virtual std::uint32_t GetDisplayFlags() const = 0;
    // Saves the pane layout and applies the mode's layout; LeaveMode restores it and tells the
    // frame that automatic play (modes 2, 6) or the analysis (3, 4, 5) ended.
    virtual void EnterMode(int mode) = 0;
    virtual void LeaveMode(int mode) = 0;
    // Begins the program's one long operation with the message; false when another runs.
    virtual bool BeginLongOperation(std::int32_t message) = 0;
    // Begins the long operation of a serious game (message 35), which leaves the program
    // ready and the frames their bars, so that the game's own commands (resign, draw offer,
    // the cancel) stay on; false when another runs. EndLongOperation ends it.
    virtual bool BeginSeriousGameOperation() = 0;
    virtual void EndLongOperation() = 0;
    // The kernel's automatic-play flag.
    virtual void SetAutomaticPlay(bool on) = 0;
    // The kernel's notation option; the answer is the old value.
    virtual bool SetNotationOption(bool on) = 0;
    virtual void CloseAllEngines() = 0;
    virtual void ShowMessageBarText(std::int32_t message) = 0;
    // Whether the user lets the current game go.
    virtual bool ConfirmLeaveGame() = 0;

    // ---- the kernel ----
    // The window's kernel is the product's play kernel.
    virtual bool HasProductKernel() const = 0;
    virtual bool HasLoadedMainEngine() const = 0;
    // The main engine's loaded engine plays the variant of the current position.
    virtual bool MainEngineSupportsVariant() const = 0;
    // The kernel makes sure its main engine suits the variant of the current position.
    virtual void EnsureEngineForVariant() = 0;
    // Starts the user's default engine as the main engine, its pane opening beside the board;
    // false, having told the user, when no engine could be started.
    virtual bool StartMainEngine() = 0;
    // Plies of the current line and the game's variant (0 classical, 2 Chess960).
    virtual int GetLinePlies() const = 0;
    virtual int GetVariant() const = 0;
    virtual void SuspendForAutomaticPlay() = 0;
    virtual void ResumeAfterAutomaticPlay() = 0;
    // Switches the kernel's infinite analysis off.
    virtual void StopInfiniteAnalysis() = 0;
    virtual void SaveEngineState() = 0;
    virtual void RestoreEngineState() = 0;
    // The book pane's book held apart from the pane while Monte Carlo runs, and given back.
    virtual void HoldBook() = 0;
    virtual void ReturnBook() = 0;
    // The engines the deep correspondence analysis runs with ("NEngines").
    virtual int GetCorrespondenceEngines() const = 0;
    // The tool's "Training" setting (annotation and blunder check).
    virtual bool IsTrainingSet(Tool tool) const = 0;
    // The tool's "Replace" setting: analysed games replace their originals.
    virtual bool IsReplaceSet(Tool tool) const = 0;
    // Lets the user choose the main engine; false when none was loaded.
    virtual bool ChangeMainEngine() = 0;
    // Opens the game of the database (not owned) in this window's frame and brings it to the top;
    // false when the game opened elsewhere or not at all.
    virtual bool OpenGameHere(Database* database, std::int32_t number) = 0;
    // The window's game replaces its original in the database, or is added to it.
    virtual bool ReplaceGame() = 0;
    virtual bool AppendGameToDatabase(int flags) = 0;
    // The kernel's training of the kind (1 theme, 2 opening, 3 endgame): whether it runs, and
    // its toggle.
    virtual bool IsTrainingOn(int kind) const = 0;
    virtual void ToggleTraining(int kind) = 0;
    virtual void ShowInformation(std::int32_t message) = 0;
    // The kernel takes the user's last move back under the serious game's rule.
    virtual bool TakeBackInSeriousGame(bool user) = 0;

    // ---- what the tools run ----
    // The tool's dialog, for one game or for several; false when the user cancelled. Tools
    // without a dialog answer true.
    virtual bool AskTool(Tool tool, bool severalGames) = 0;
    // The kernel's operation of the tool; false when the user cancelled it.
    virtual bool RunTool(Tool tool) = 0;
    // A new engine-match controller for the kernel and the window.
    virtual std::unique_ptr<PlayQuarnMatchController> CreateMatchController() = 0;

    // ---- the serious game ----
    // Registers the kernel's session as the long operation's owner, saves the layout and
    // applies the serious layout of the choice, sets the frame's serious state, prepares the
    // kernel, installs the end-of-game callback and starts a new game.
    virtual void StartSeriousGame(int layoutChoice) = 0;
    // Starts the kernel's session and its game for the user's game of an engine tournament
    // (its result goes to the tournament, not into the rated games) and makes the session's
    // cancel handler the running long operation's: `ended` (not owned) is told at the game's
    // end, `stopped` runs when the user stops the operation.
    virtual void StartTournamentSession(SeriousGameEnd& ended, std::function<void()> stopped) = 0;
    // Whether the session still runs.
    virtual bool IsSessionRunning() const = 0;
    // Ends a session that still runs without counting its game.
    virtual void CancelSession() = 0;
    // Undoes StartSeriousGame: owner, callback, frame state, layout and rated data; the
    // finished game goes to the played-games database unless it is of kind 3.
    virtual void FinishSeriousGame() = 0;
};

// The engine-match controller the window runs (the matches' own classes stand behind it).
class PlayQuarnMatchController {
public:
    // What a run asks for: the next game, a new match, a new or opened tournament.
    enum class Run { NextGame, NewMatch, NewTournament, OpenTournament };
    // A run's answer when the next game of the tournament is the user's.
    static constexpr int kUsersGameNext = 2;

    virtual ~PlayQuarnMatchController() = default;
    virtual int RunMatch(Run run) = 0;
    // Starts the user's next game of the tournament; false when there is none.
    virtual bool StartUsersGame() = 0;
    // The user's game ended with its result: it is stored with the tournament's games; false
    // when it could not be.
    virtual bool StoreUsersGameResult() = 0;
};
