#pragma once
// PlayQuarnFrameTarget: the target the product's play frame hands its commands. The weakened
// levels (friendly, sparring and the engine's personality) go to the product kernel, which asks
// with their dialogs; on a plain play kernel the target runs the dialogs and keeps the level
// itself. It sets a game at odds up on the play window's kernel, opens the rated-game, user data
// and device dialogs and starts the benchmark; what the window does not offer it answers false.
#include "app/play/quarn/ratedgames.h"
#include "app/play/quarn/seriousgameend.h"
#include "app/playwindow/quarndialogs/handicapdialog.h"
#include "app/playwindow/quarnframe/playquarncommandtarget.h"

#include <memory>

namespace ChessEngine64 {
class EngineWrapper;
}
class PlayGameWin;
class PlayingParams;
class PlayQuarnFrameWnd;
class PlayQuarnGameWin;
class PlayQuarnWinToolHost;
class PlayQuarnWinTools;

class PlayQuarnFrameTarget : public PlayQuarnCommandTarget, public SeriousGameEnd {
public:
    // The weakened level set up last.
    enum class Level { Normal, Friend, Sparring, Handicap };

    // The target of the frame (kept by the caller).
    explicit PlayQuarnFrameTarget(PlayQuarnFrameWnd& frame);
    ~PlayQuarnFrameTarget() override;

    // The friend-mode dialog on the friendly games counted; on OK the level is friendly and,
    // when asked, a new game starts.
    bool SetLevelFriend(bool newGame) override;
    bool IsFriendMode() const override { return level == Level::Friend; }
    // The sparring dialog on the sparring settings; on OK as above.
    bool SetLevelSparring(bool newGame) override;
    bool IsSparring() const override { return level == Level::Sparring; }
    // The personality dialog; on OK as above.
    bool SetLevelHandicap(bool newGame) override;
    bool IsHandicap() const override { return level == Level::Handicap; }
    // The rated-game dialog on the user's rated games and the engine's strength; on OK a new
    // game starts.
    bool NewRatedGame() override;
    // Asks for the odds and starts a game from the position.
    bool SetPositionHandicap() override;
    // The matches and tournaments run through the play window's tools, which set and put back
    // its commands, long operation and automatic-play flag. The engine match dialog, then the
    // match on the window's board and its result table.
    bool NewEngineMatch() override;
    // A new or an existing engine tournament: its file, its dialog and its games.
    bool RunEngineTournament(bool newTournament) override;
    // The next engine games of the last engine tournament.
    bool NextEngineGame() override;
    // The user's own game of the tournament.
    bool NextHumanGame() override;
    // The analyses, the shoot-out, the mate search and the test suite of the product play
    // window, run by the window's tools: its commands, layout, long operation and
    // automatic-play flag set for the run and put back on every exit.
    bool HasLoadedMainEngine() const override;
    bool AnnotateGame() override;
    bool CanAnnotateGame() const override;
    bool BlunderCheckGame() override;
    bool CanBlunderCheckGame() const override;
    bool AnalyseCorrespondenceGame() override;
    bool CompareEngines() override;
    bool CanCompareEngines() const override;
    bool ShootOutPosition() override;
    bool SearchMate() override;
    bool RunTestSuite() override;
    // The replay of a database's games on the window's board.
    bool ReplayDatabase() override;
    // The coach's hint: the window's search for it, then the coach's hint window.
    bool Hint() override;
    bool CanHint() const override;
    // The window's tactical training in its three modes.
    bool StartAttackTraining() override;
    bool StartCheckTraining() override;
    bool StartDefenceTraining() override;
    // The kernel's theme, opening and endgame trainings.
    bool ToggleTraining(Training kind) override;
    bool IsTrainingOn(Training kind) const override;
    // The serious game's take-back of the user's last move.
    bool Jadoube() override;
    bool CanJadoube() const override;
    // The user data dialog over the frame.
    bool UserInfo() override;
    // The device dialog over the frame on the program's devices, the play kernel handed to a
    // started device.
    bool LoadDevice() override;
    // The engine chooser for the play window's opponent; whether another engine was loaded.
    bool ChangeMainEngine() override;
    // The autoplayer's settings dialog over the frame, on the program's devices.
    bool NewAuto232Match() override;
    // Monte Carlo play of the board position with the window's main engine, through the play
    // window's tools (commands, mode layout and book pane put back on every exit); its games
    // go into the run's opening book, which the user may keep at the end.
    bool RunMonteCarlo() override;
    // Whether the window holds a play kernel and a loaded main engine.
    bool CanRunMonteCarlo() const override;
    // The benchmark program beside the program: "Ardenix Chess Benchmark" in the program's
    // folder.
    static SString GetBenchmarkPath();
    // Whether the benchmark program exists.
    bool CanStartBenchmark() const override;
    // Starts the benchmark program without arguments; whether it started.
    bool StartBenchmark() override;
    // The frame's default database.
    SString GetDefaultDatabasePath() const override;
    // Opens the default database in a database window; false when it cannot be opened.
    bool OpenDefaultDatabase() override;
    // Shows or hides the move tutor of the frame's product play window.
    bool ToggleMoveTutor() override;
    bool IsMoveTutorShown() const override;
    // The book commands of the product's play window on its book pane's book.
    bool IsBookPaneShown() const override;
    bool BookLearnFromGames() override;
    bool BookAddPriorityAnalysis() override;
    bool BookImportOldBook() override;

    // ---- The window's engine, levels and panes ----
    // The main engine's pane (slot 26); hidden with the engine switched off, the engine plays
    // again. Without a main engine the user's default engine starts in it; false, the user
    // told, when none can be started.
    bool ToggleEnginePane() override;
    bool IsEnginePaneVisible() const override;
    // The strongest settings for the level (hash and book), at a blitz or a tournament level
    // whose clock runs as the level says.
    bool SetLevelOptimal() override;
    bool CanSetLevelOptimal() const override;
    // The fixed depth and the fixed time the kernel asks the user for.
    bool SetLevelFixedDepth() override;
    bool IsFixedDepth() const override;
    bool SetLevelFixedTime() override;
    bool IsFixedTimeRunning() const override;
    // Watch mode: with the engine switched off it plays again; otherwise the main engine's pane
    // shows and the engine analyses.
    bool ToggleInfiniteAnalysis() override;
    bool IsInfiniteAnalysis() const override;
    // The engine switched off for good: it neither plays nor analyses.
    bool SwitchOffEngine() override;
    bool IsEngineOffIdle() const override;
    // The chat (pane 13, following the "Chatter" flag), the engine text (5) and the
    // evaluation profile (3), and the profile's printed preview over the frame.
    bool ToggleChatter() override;
    bool IsChatterShown() const override;
    bool ToggleEngineText() override;
    bool IsEngineTextShown() const override;
    bool ToggleEvaluationProfile() override;
    bool IsEvaluationProfileShown() const override;
    bool PrintProfile() override;

    // ---- The opening book ----
    // How the window's engine plays from its book: the book-options dialog on the program's
    // book settings (whether engines use books, the book's type and its five play numbers);
    // OK writes them back, into the book the engine plays from too, and the book pane
    // refreshes. Possible whenever the window has an engine to play for it: with books
    // switched off the dialog is where they are switched on again.
    bool EditBookSettings() override;
    bool CanEditBookSettings() const override;
    // The book pane's learn values reset after the question (the window opens a book when
    // none is shown).
    bool ResetBookLearning() override;

    // ---- The coach ----
    // The coach's suggestion of a move, whoever is to move; while the engine may move.
    bool Suggestion() override;
    bool CanSuggest() const override;
    bool MayEngineMove() const override;
    // The coach-watching flag "Tutor" of the playing settings.
    bool ToggleCoachWatching() override;
    bool IsCoachWatching() const override;

    // ---- Matches and tournaments ----
    // Outside a serious game with the game running: the running match's adjudication when one
    // is installed on the window, else the adjudication dialog (preset open) whose win or draw
    // becomes the game's result; false when cancelled or the choice leaves the game open.
    bool Adjudicate() override;
    bool CanAdjudicate() const override;
    // The running match's or tournament's table of games (their database in the database
    // window); only while one is installed on the window.
    bool ShowCrossTable() override;
    bool CanShowCrossTable() const override;

    // ---- Other ----
    // Hands the kernel's game to the newest installed database program (which this program
    // leaves for); false in every case, so that the command counts as not run here.
    bool GotoTarvex() override;
    // Media recording does nothing in the play window; true.
    bool MediaRecording() override;
    // The editions name no manual document: the frame takes the item out of its Help menu and
    // the manual's command answers false.
    bool OpenManual() override { return false; }

    // The handicap of friend mode in centipawns and the engine's personality as set last.
    int GetFriendHandicap() const { return friendHandicap; }
    const PersonalityValues& GetPersonality() const { return personality; }
    // The rated game got its result: the window's serious mode ends.
    void SeriousGameEnded() override;

private:
    // The play settings of the application; null without one.
    static PlayingParams* Playing();
    // When the window's kernel is the product's: it sets the level after asking with the
    // dialogs, `set` telling whether it was confirmed; false for a kernel of another kind.
    bool SetKernelLevel(Level chosen, bool newGame, bool& set);
    // The frame's play window; null when it shows none.
    PlayGameWin* Window() const;
    // The frame's play window as the product's; null when it shows another or none.
    PlayQuarnGameWin* QuarnWindow() const;
    // The play window's main engine; null when it has none.
    ChessEngine64::EngineWrapper* MainEngine() const;
    // The engine that plays for the window (its answering engine, else the main engine's
    // pane's), whose book the book settings are for; null without one.
    ChessEngine64::EngineWrapper* BookEngine() const;
    // After a confirmed level: the level, and a new game when asked.
    bool Confirmed(Level chosen, bool newGame);
    // The tools of the frame's product play window, made for the window the frame shows now;
    // null without one.
    PlayQuarnWinTools* Tools() const;

    PlayQuarnFrameWnd& frame;
    // The window the tools were made for, their host and the tools.
    mutable PlayQuarnGameWin* toolWindow = nullptr;
    mutable std::unique_ptr<PlayQuarnWinToolHost> toolHost;
    mutable std::unique_ptr<PlayQuarnWinTools> tools;
    Level level = Level::Normal;
    int friendHandicap = 0;
    int lastOddsChoice = -1;
    PersonalityValues personality;
    EngineStrength strength;

public:
    // The rated game may be cancelled while the window is in serious mode and the kernel
    // allows it; the cancel counts nothing and ends the serious mode.
    bool CanCancelSeriousGame() const override;
    bool CancelSeriousGame() override;
    // The user may double the stake while the window is in serious mode and the play settings
    // allow doublings; the kernel asks the engine.
    bool CanDouble() const override;
    bool UserDoubles() override;
};
