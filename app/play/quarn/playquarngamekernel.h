#pragma once
// PlayQuarnGameKernel: the controller of the one game the user plays in the product's play
// window, on top of the play kernel with its clock, level, game end and result. It decides what
// happens around each move: which interface answers the moves (normal play, the engine switched
// off, engine matches, Monte Carlo runs), which colour the user gets, how resignations, draw
// offers and doublings end the game, what the talking opponent says, which evaluations and
// expected moves go into the game, the friend mode's count and the engine's searches. It speaks
// to its window only through its link and to the engine only through the main engine's wrapper
// of the link's engine manager. It runs without a window on NoWindowGameKernelWinLink.
#include "app/chess/move.h"
#include "app/chess/rzplayer.h"
#include "app/engines/booksettings.h"
#include "app/engines/enginesearchlistener.h"
#include "app/play/playgamekernel.h"
#include "app/play/quarn/coaching/quarncoaching.h"
#include "app/play/quarn/interfaces/quarnplayinterfaces.h"
#include "app/play/quarn/level/quarnplaylevel.h"
#include "app/play/quarn/offers/quarnengineoffers.h"
#include "app/play/quarn/opponent/quarntalkingopponent.h"
#include "app/play/quarn/playquarnlinetraining.h"
#include "app/play/quarn/playsettingspause.h"
#include "app/play/quarn/quarngameview.h"
#include "app/play/quarn/quarnlevelquestions.h"
#include "app/play/quarn/quarnplaysettings.h"
#include "app/play/quarn/quarnsearchsettings.h"
#include "app/play/quarn/ratedgame.h"
#include "app/play/quarn/recording/quarnmoverecorder.h"
#include "app/play/quarn/seriousgameend.h"
#include "app/play/quarn/syncanalysis.h"
#include "app/play/quarn/tacticaltrainingrun.h"
#include "app/play/quarn/tournamentoutput.h"

#include <cstdint>
#include <functional>
#include <memory>

class AnalysisInterface;
class BoardView;
class EngineOutputWindow;
class Database;
class EngineConfigStore;
namespace ChessEngine64 {
class Engine64;
class EngineSpec;
class OpeningsBook;
} // namespace ChessEngine64
class PlayEngineMatchInterface;
class PlayMonteCarloInterface;
class PlayQuarnGameKernelGameWinLink;
class PlayQuarnInterface;

class PlayQuarnGameKernel : public GameDocument::PlayGameKernel,
                            public ChessEngine64::EngineSearchListener {
public:
    using EngineWrapper = ChessEngine64::EngineWrapper;
    // User colours: the user plays Black (0), White (1), or no colour is decided yet (16). They
    // equal the program colours of the play kernel (the program plays White when the user
    // plays Black).
    static constexpr int kUserBlack = 0;
    static constexpr int kUserWhite = 1;
    static constexpr int kColourOpen = kColourUnknown;
    // The evaluation beyond which an adjudication gives the game to a side.
    static constexpr int kAdjudicationMargin = 80;
    // Guarded take-backs: refused from this many hundredths into the turn, and when the
    // engine's reply took this many hundredths or more.
    static constexpr std::int32_t kTakeBackTurnLimit = 500;
    static constexpr std::int32_t kTakeBackReplyLimit = 100;
    // Longest text of an expected move.
    static constexpr int kExpectedMoveChars = QuarnMoveRecorder::kExpectedMoveChars;
    // Messages.
    static constexpr int kNewGameWhiteMessage = 1128;
    static constexpr int kNoEngineMessage = 50111;
    static constexpr int kSparringMissMessage = 391;
    static constexpr int kSecondsPerMoveMessage = 768;
    static constexpr int kHashResizeMessage = 769;
    static constexpr int kLoadingEngineMessage = 770;
    static constexpr int kUnloadingEngineMessage = 771;
    static constexpr int kNoTreeBookMessage = 50104;
    static constexpr int kSmallBookMessage = 50105;
    static constexpr int kReadOnlyBookMessage = 50106;
    static constexpr int kBookReadOnlyLearnMessage = 50146;
    static constexpr int kDepthMessage = 50200;
    static constexpr int kDoublingAcceptedMessage = 592;
    static constexpr int kDoublingRefusedNowMessage = 593;
    static constexpr int kEngineDoublesMessage = 594;
    static constexpr int kDoubledByMessage = 595;
    // A rated game may be cancelled before this many plies.
    static constexpr int kCancellablePlies = 2;
    // Positions a book needs for the strongest level.
    static constexpr std::int32_t kOptimalBookPositions = 30000;

    // A kernel on the game (deleted with the kernel when ownsGame) with the window's link (not
    // owned; it must outlive the kernel). Only a product link (PlayQuarnGameKernelGameWinLink) is
    // asked the product's operations; without a window the kernel runs on
    // NoWindowGameKernelWinLink. The clock reads the tick source; makeTimer makes the clock's timer
    // and the analysis interface's restart timer (plain timers by default, which only a test
    // fires).
    PlayQuarnGameKernel(RZGame* game, bool ownsGame, GameKernelWinLink* link,
                        const ClockTickSource& ticks,
                        std::function<std::unique_ptr<ClockTimer>()> makeTimer = nullptr);
    // Detaches the main engine, then deletes the interfaces, the coach and the feed.
    ~PlayQuarnGameKernel() override;

    // --- settings ---
    // The settings the kernel follows; the window copies them in and out.
    QuarnPlaySettings& GetPlaySettingsValues() { return playValues; }
    const QuarnPlaySettings& GetPlayValues() const { return playValues; }
    // Re-reads the record-evaluations and record-expected flags from the settings.
    void RefreshSettings();
    // The product level (its limits are mirrored into the play kernel's level and clock).
    QuarnSearchSettings& GetQuarnLevel() { return playLevel.Get(); }
    // The product level with its way to the kernel's level, the clock and the engines.
    QuarnPlayLevel& GetPlayLevel() { return playLevel; }
    // Gives the play kernel's level and the clock the product level's limits.
    void CreateSearchSettings();
    // The tournament version's switches, log and PGN file.
    TournamentOutput& GetTournament() { return tournament; }

    // --- game flow ---
    void NewGame() override;
    // Sets the loading flag around the base operation unless it is set already.
    void SetGame(const RZGame& other) override;
    // The engine's turn: a training's answer, else the interface's go, else nothing.
    void ComputerMove();
    bool CanComputerMove();
    // A game is being loaded (the environment is quiet).
    bool IsLoading() const { return loading; }
    int GetUserColour() const { return GetProgramColour(); }
    bool IsColourOpen();
    // Result 3, colour open, the engine's per-game state reset and the coach reset; with the
    // engine switched off the analysis starts.
    void ResetPlay();
    // Whether the game counts for the book and the friend mode.
    bool IsRealGame();
    // The result an adjudication would give: by the recorded evaluation (above 80 White, below
    // -80 Black, else a draw), else by the material of the final position; 3 when none.
    int ProposeAdjudicationResult();
    // The user's actions and the engine's offers.
    void UserResigns();
    void UserOffersDraw();
    // The play commands' resignation and draw offer are the user's.
    void Resign() override { UserResigns(); }
    void OfferDraw() override { UserOffersDraw(); }
    void EngineResigns();
    bool EngineOffersDraw();
    void EngineAcceptsDraw();
    void EngineDeclinesDraw();
    void UserDoubles();
    void EngineDoubles();
    // The game's result was counted: in friend mode the friend record counts it.
    void OnResultCounted();
    void FinishGameDisplay();
    void AnnounceMate() override;
    void AnnounceStalemate() override;
    void AnnounceOtherEnd(int code);
    void AnnounceGameEnd(int code) override { AnnounceOtherEnd(code); }
    void OnGameFinishedReset() {}
    // After each change of colour or position: the board turned to the user, the engine's last
    // move shown, the environment told, the host callback.
    void UpdateAfterMove();
    // Re-arms the move tutor when the user is to move (or the engine is off), else disarms it.
    void RearmMoveTutor();
    bool MayEngineMove();
    bool IsRatedGameIdle() const { return !seriousSession.IsRunning(); }
    // A rated game runs: the electronic board may not change it beyond the user's moves.
    bool IsSeriousGameRunning() const { return !IsRatedGameIdle(); }
    // The session of the rated game.
    RatedGame& GetSeriousGameSession() { return seriousSession; }
    // The rated game may still be cancelled: its session runs undoubled and fewer than two
    // plies were played.
    bool CanCancelSeriousGame();
    // Ends the rated game without counting it and stops its clock; the window's end is
    // dropped.
    void CancelSeriousGame();
    // The window's end of the serious game (not owned; null: none), told once when the game's
    // result is set, while the session still runs, before the result is counted.
    void SetSeriousGameEnd(SeriousGameEnd* end) { seriousGameEnd = end; }
    SeriousGameEnd* GetSeriousGameEnd() const { return seriousGameEnd; }
    // The electronic board of the product: its adapter guards a serious game.
    void CreateBoardDevice() override { CreateElectronicBoard(); }
    // Makes the product's adapter the program's one adapter unless one exists.
    void CreateElectronicBoard();
    // The player records of the user and the engine.
    RZPlayer MakeUserPlayer() override;
    RZPlayer MakeOpponentPlayer() override;
    RZPlayer GetUserPlayer() { return MakeUserPlayer(); }
    RZPlayer GetEnginePlayer() { return MakeOpponentPlayer(); }
    void SetClockLimit(std::int32_t value);

    // --- interfaces ---
    void SetPlayInterface(bool on);
    void SwitchToPlayInterface();
    void SwitchToAnalysisInterface(bool analyse);
    void SwitchToEngineMatchInterface();
    void SwitchToMonteCarloInterface();
    // The objects that answer the moves and the one that leads.
    QuarnPlayInterfaces& GetPlayInterfaces() { return interfaces; }

    // --- the environment and the talking opponent ---
    void CreateGameEnv();
    void ActivateGameEnv();
    ChatterRules* GetMoveCommentRules() {
        return talk.GetEnv() ? talk.GetEnv()->GetMoveCommentRules() : nullptr;
    }
    SituationAnnouncer* GetSituationAnnouncer() {
        return talk.GetEnv() ? talk.GetEnv()->GetSituationAnnouncer() : nullptr;
    }
    // The talking opponent, its music and the game environment.
    QuarnTalkingOpponent& GetTalkingOpponent() { return talk; }
    void ShowOpponentText(const SString& text, int flag);
    void HideOpponentText(int flag);
    // Design changes with bit 0x80 rebuild the talking opponent; a removed file that was the
    // game's database clears the path; a database change takes its path.
    bool HandleAppEvent(AppEvent& event) override;

    // --- engine binding ---
    // The engine manager's main engine (its wrapper when it has one).
    EngineWrapper* GetEngine() const;
    // The engine the coach listens to: the main engine, else the window's engine driver's
    // (the play window's opponent runs outside the engine manager).
    EngineWrapper* GetCoachEngine() const;
    // The driver's engine is loaded (null: given up); its evaluations reach the coach.
    void SetDriverEngine(EngineWrapper* engine) override;
    bool IsEngineSearching() const;
    bool IsEngineIdle() const;
    bool IsEngineUnmanaged() const;
    // Binds the main engine: its level, clock, callbacks and line count.
    void AttachEngine(bool reselect);
    void DetachEngine();
    void InstallEngineCallbacks(EngineWrapper& wrapper);
    // The listener the engine tells when it has chosen its move (not owned); null restores
    // the kernel itself.
    void SetEngineFinishedCallback(ChessEngine64::EngineSearchListener* listener);
    void SetEngineBook(ChessEngine64::OpeningsBook* book);
    // The engine's hash, book and machine as the game's opening text; the players by colour.
    void WriteEngineInfo();
    bool EnsureEngineForVariant();
    void UnloadEngine();
    // Keeps the main engine's record (and its wrapper) before an operation unloads it,
    // and loads it into that wrapper again afterwards (status line message 770 meanwhile).
    void CaptureEngineSpec();
    void LoadEngineFromSpec();
    // Another wrapper becomes the main engine: the old one is detached, the new one attached.
    void SwitchMainEngine(EngineWrapper* wrapper);
    // The output pane of the main engine; none without a window.
    EngineOutputWindow* GetEngineOutputPane() const;
    // The board view the kernel plays on.
    void AttachBoard(BoardView* board) { SetBoard(board); }
    void ReleaseEngineAndMute();
    void ReleaseEngine();

    // --- searching and moving ---
    void StartEngineSearch();
    void StopEngine();
    void MoveNow();
    // The default engine-finished handler for the wrapper (null: the main engine): the coach
    // may hold the move back, else it is played.
    void OnEngineFinished(EngineWrapper* wrapper);
    // The kernel's own search listener: OnEngineFinished for the finished engine.
    void SearchFinished(EngineWrapper& finished) override { OnEngineFinished(&finished); }
    // The coach holds the engine's move while it warns (not while loading, with the engine off
    // or its move not allowed, nor in sparring): the coach dialog opens when the warning
    // stands, and the move is played when the user goes on. True when the move was held (or
    // played here).
    bool HoldProgramMove(EngineWrapper& engine) override;
    using GameDocument::PlayGameKernel::PlayEngineMove;
    void PlayEngineMove(EngineWrapper& wrapper);
    void PlayEngineMoveForCoach();
    bool IsEngineMoveHeld() const { return coaching.IsMoveHeld(); }
    // The move the engine expects the user to answer with, in the current position.
    void OnExpectedMove(const Move& move);
    // Unguarded: the last move goes. Guarded: nothing from 5 s into the turn; two plies when the
    // engine is idle and its reply took less than 1 s, one ply while it searches.
    bool TakeBack(bool guarded);
    void UpdateCoach();

    // --- levels ---
    void ApplyLevel(bool restartBook, bool reselect);
    // The engine's level takes the periods with the mirrored level and the clock, so that the
    // engine plays the time control the window's level dialogs set.
    void SetTimeControl(const TimeControl periods[3]) override;
    // Before a serious game: the main engine stops and takes the level the user confirmed
    // for it; the window shows the level afterwards.
    void PrepareSeriousGame();
    // Before a match against another computer: the main engine plays the level as it stands,
    // one line, whatever interface leads the game; restartBook applies the book preset again,
    // reselect makes the engine the game's opponent again.
    void ApplyMatchSettings(bool restartBook, bool reselect);
    void SetEngineOff(bool on);
    void SwitchOffEngine();
    bool IsEngineOffIdle();
    bool SetLevelFriend(bool newGame);
    // The friend level at the value's negation (a beginner's first game: value 700).
    void SetFriendLevel(std::int32_t value);
    // A product level for the window's engine: the play level with the handicap or personality
    // the engine chooses its move by.
    void CopyLevelForEngine(std::unique_ptr<ChessEngine64::SearchSettings>& target) override;
    bool SetLevelSparring(bool newGame);
    bool SetLevelHandicap(bool newGame);
    // A new game from the odds position the user chooses; false when cancelled.
    bool SetPositionHandicap();
    bool SetLevelOptimal(bool adjustHash, bool checkBook);
    void SetLevelOptimalWithPreset();
    bool SetLevelFixedTime(std::int32_t seconds);
    bool SetLevelFixedDepth();
    void ApplyBookPreset();
    void WriteEventHeader();
    bool IsFriendMode() const { return playLevel.Get().IsHandicapLevel(); }
    bool IsHandicap() const { return playLevel.Get().IsPersonalityLevel(); }
    bool IsSparring() const { return playLevel.Get().Kind == ChessEngine64::kLevelSparring; }
    bool IsFixedDepth() const { return playLevel.Get().Kind == ChessEngine64::kLevelPlies; }
    bool IsFixedTimeRunning();
    // The running training is of the kind: the line trainer's training of the current game
    // (1), an opening (2) or an endgame (3); 0 for none.
    bool IsTrainingKind(int kind) const { return lineTraining->GetTrainer().GetKind() == kind; }
    // A theme, opening or endgame training runs with the engine switched on: the training then
    // chooses the user's colour and answers the user's moves.
    bool IsColourDrivingTraining() const;
    // Starts the line trainer's kind, or stops it when it runs.
    void ToggleTraining(int kind);
    PlayQuarnLineTraining& GetLineTraining() { return *lineTraining; }
    // Plays a move of the training tree: as the program's move (true when played), or quietly
    // while the trainer replays its line at a new game.
    bool PlayTrainingMove(const MoveNode& node, bool asProgramMove);

    // The level questions, answered by the play mode's dialogs (the window gives them; tests
    // answer them). Without them every level that asks first is cancelled.
    void SetLevelQuestions(std::unique_ptr<QuarnLevelQuestions> questions) {
        levelQuestions = std::move(questions);
    }
    QuarnLevelQuestions* GetLevelQuestions() const { return levelQuestions.get(); }

    // --- coach and board links ---
    void SuspendBoardLinks();
    void ResumeBoardLinks();
    void LeaveForOperation();
    void ReturnToPlay();
    CoachMonitor* GetCoachMonitor() const;
    Coach& GetCoach() { return coaching.GetCoach(); }
    QuarnCoaching& GetCoaching() { return coaching; }

    // --- recording and book learning ---
    // Records the main engine's current evaluation (RecordEvaluation with it).
    void RecordEvaluation();
    // Records the evaluation of the position before the engine's move: as the annotation of the
    // last move, in the evaluation profile, and in the main line as the evaluation an
    // adjudication uses. Nothing without "RecordEvals", before the first ply, in sparring or
    // rated games, or for an empty evaluation.
    void RecordEvaluation(const EvalScore& score);
    void RecordExpectedMove(const Move& move);
    void UpdateEvaluationProfile();
    // The book of the wrapper learns from the game for the colour (0: the engine played White);
    // a read-only book shows message 50146. Answers the learner's result (0 when nothing).
    int LearnFromGame(EngineWrapper& wrapper, int colour);
    int LearnFromCurrentGame();
    void LearnFromGameForBoth(EngineWrapper* white, EngineWrapper* black);
    // The wrapper's book is a tree book opened for learning.
    bool IsBookLearnable(const EngineWrapper& wrapper) const;
    // The main engine's book can learn from the game: a tree book opened for learning; false
    // without a main engine.
    bool CanBookLearn() const;
    // The moves counted, the move the engine expected and the evaluations written.
    QuarnMoveRecorder& GetMoveRecorder() { return recorder; }

    // --- saved game and tournament output ---
    bool SaveGameForAutoStart();
    bool RestoreSavedGame();
    int SaveFinishedGameToDatabase();
    bool Publish();
    // A game was loaded: the base's reset, the coach armed, the tournament version's output.
    void OnGameLoaded() override;
    // A position was set up: the coach armed, the tournament log closed and its output written,
    // the engine's information written.
    void OnPositionSetUp();
    // The database a game is saved into, opened (the caller closes it through the manager):
    // ChooseTargetDatabase.
    Database* GetSaveDatabase(bool ask);
    // Without ask and without a database of its own the game goes to the database the user
    // saved into last, when that file still exists and takes games; otherwise the base's
    // choice (the game's own database, else the one the user picks).
    Database* ChooseTargetDatabase(bool askAlways) override;
    // Saves the game into the database GetSaveDatabase gives (message 1582 when it takes no
    // games): the game then belongs to that database, which the next save without asking
    // takes again, and is no longer changed. True when saved.
    bool SaveGameToDatabase(bool ask);
    // The played-games database save of the play kernel (no argument) stays reachable.
    using GameDocument::PlayGameKernel::SaveGameToDatabase;
    // The save commands of the play window go through SaveGameToDatabase.
    bool SaveGameAs(bool askTarget) override;
    // The folder of "Saved.game": this one when set, else the user's program data folder.
    DirEntry savedGameFolder;
    // The product window's view: the store the level is kept in between runs and the coach's
    // threat search. Without one the level is neither saved with "Saved.game" nor read back,
    // and a hint finds no line.
    void SetQuarnView(std::unique_ptr<QuarnGameView> view) { quarnView = std::move(view); }
    QuarnGameView* GetQuarnView() const { return quarnView.get(); }

    // --- what the parts and the engines' level choices read ---
    // The board window; none without a product window.
    QuarnBoardView* GetBoardView() const;
    LocalEngineManager* GetEngineManager() const;
    // The product link of the window; none without one.
    PlayQuarnGameKernelGameWinLink* QuarnLink() const { return quarnLink; }
    // Gives the engine the game before a search (clock, position).
    void PrepareSearch();
    // Starts the engine's search from the current position (and the clock).
    void StartSearch();
    // The host callback run after each move update.
    Link afterMoveUpdate;

protected:
    void BeforeUserMove(const Move& move) override;
    void BeforeEngineMove(const Move& move) override;
    void AfterUserMove(const Move& move) override;
    void AfterEngineMove(const Move& move) override;
    void PositionSetUp() override;
    void OnResultChanged() override;
    bool ShouldAnnounceGameEnd() const override { return !loading; }

private:
    // The four move hooks with the names of the product's flow.
    void OnEngineMoveExecuting(const Move& move);
    void OnEngineMoveExecuted(const Move& move);
    void OnUserMoveExecuting(const Move& move);
    void OnUserMoveExecuted(const Move& move);
    void OnGameResultSet(int result);
    // The rated game got its result: the window ends its serious mode, then the session
    // counts the result.
    void EndSeriousGame(int result);
    void SparringAfterUserMove(const Move& move);

    PlayQuarnGameKernelGameWinLink* quarnLink;
    std::unique_ptr<QuarnGameView> quarnView;
    SeriousGameEnd* seriousGameEnd = nullptr; // not owned
    QuarnPlaySettings playValues;
    QuarnPlayLevel playLevel{*this};
    TournamentOutput tournament;
    // The answers to the engine judge's resignations, draw offers and doublings.
    QuarnEngineOffers offers{*this};
    QuarnTalkingOpponent talk{*this};
    // The objects that answer the moves, the one that leads and the engine-move link.
    QuarnPlayInterfaces interfaces;
    // The coach, the evaluation feed it listens to and the engine's reply it holds back.
    QuarnCoaching coaching{*this};
    SyncAnalysis syncAnalysis;
    RatedGame seriousSession;
    std::unique_ptr<PlayQuarnLineTraining> lineTraining;
    std::unique_ptr<QuarnLevelQuestions> levelQuestions;
    TacticalTrainingRun tacticalTraining;
    PlaySettingsPause settingsPause;
    QuarnMoveRecorder recorder;
    EngineWrapper* attached = nullptr;
    // The engine of the window's engine driver (not owned).
    EngineWrapper* driverEngine = nullptr;
    std::unique_ptr<ChessEngine64::EngineSpec> engineSpec;
    EngineWrapper* specTarget = nullptr;
    bool loading = false;
    bool lastEngineMoveFromBook = false;
    bool turnBoard = true;
    bool publishing = false;
    bool linksSuspended = false;
};
