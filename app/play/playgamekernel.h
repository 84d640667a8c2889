#pragma once
// PlayGameKernel: the kernel of a game played against the program. Beside the editable game of
// GameKernel it keeps the chess clock and the level that drives it, the colour the program plays,
// the result, the end of the game by rule, the texts of the program's resignation and draw
// offers, the moves the user enters in advance, and the saving of the finished game into the
// played-games database. The engine is asked for its moves outside; it enters them through
// EnterProgramMove.
#include "app/chess/position.h"
#include "app/chess/premovequeue.h"
#include "app/engines/enginehistorylistener.h"
#include "app/engines/minigamekernel.h"
#include "app/game/clock/chessclock.h"
#include "app/game/clock/chessclockowner.h"
#include "app/game/eboard/dgtplaykernel.h"
#include "app/game/follow/livegamefollower.h"
#include "app/game/gamekernel/gamekernel.h"
#include "app/game/kernel/boardview.h"
#include "app/play/clock/playclockkeeper.h"
#include "app/play/coach/playcoach.h"
#include "app/play/coachmarks.h"
#include "app/play/fetch/playpgnsource.h"
#include "app/play/gameenv.h"
#include "app/play/playgameview.h"
#include "app/play/results/playresultrules.h"
#include "app/play/training/calculationtrainer.h"
#include "app/play/variants/playvariantstarts.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class GameHeader;
class PlayEngineDriver;
class RZPlayer;
namespace ChessEngine64 {
class EngineWrapper;
class SearchSettings;
} // namespace ChessEngine64

namespace GameDocument {

// Besides its own operations it is the play kernel that a device (ChessEngine64::PlayGameKernel),
// the electronic board (DGTPlayKernel) and a followed PGN source (FollowedPlayKernel) act on.
class PlayGameKernel : public GameKernel,
                       public ChessEngine64::PlayGameKernel,
                       public DGTPlayKernel,
                       public FollowedPlayKernel,
                       public ChessClockOwner,
                       public ChessEngine64::EngineHistoryListener {
public:
    // Colours: 0 White, 1 Black (the clock owner numbers them alike).
    using GameKernel::kBlack;
    using GameKernel::kWhite;
    // Results as the game header numbers them.
    static constexpr int kBlackWon = PlayResultRules::kBlackWon;
    static constexpr int kDraw = PlayResultRules::kDraw;
    static constexpr int kWhiteWon = PlayResultRules::kWhiteWon;
    static constexpr int kNoResult = PlayResultRules::kNoResult;
    // Results seen from the program: it won (256, 258) or lost (257, 259).
    static constexpr int kProgramWon = PlayResultRules::kProgramWon;
    static constexpr int kProgramLost = PlayResultRules::kProgramLost;
    static constexpr int kProgramWonToo = PlayResultRules::kProgramWonToo;
    static constexpr int kProgramLostToo = PlayResultRules::kProgramLostToo;
    // The program's colour before the first move decided it.
    static constexpr int kColourUnknown = PlayResultRules::kColourUnknown;
    // A game is worth saving from this many plies of its line on.
    static constexpr int kPliesWorthSaving = 5;
    // Material balance beyond which SuggestResult gives the game to a side.
    static constexpr int kDecisiveMaterial = PlayResultRules::kDecisiveMaterial;
    // The standard database that receives the played games.
    static constexpr int kPlayedGamesDatabase = 1;
    // Answers of SaveGameToDatabase besides the database's own append codes (0 saved).
    static constexpr int kSaveSkipped = 1;     // a calculation training runs: nothing to save
    static constexpr int kSaveNoDatabase = -2; // the played-games database did not open
    // Longest opponent name in the program's texts.
    static constexpr int kMaxNameInText = 99;

    // Message numbers of the announcements and the program's texts.
    static constexpr int kDrawTextMessage = PlayResultRules::kDrawTextMessage;
    static constexpr int kOpponentNameMessage = 61;
    static constexpr int kMateAnnouncedMessage = PlayResultRules::kMateAnnouncedMessage;
    static constexpr int kStalemateAnnouncedMessage = PlayResultRules::kStalemateAnnouncedMessage;
    static constexpr int kInsufficientMaterialMessage =
        PlayResultRules::kInsufficientMaterialMessage;
    static constexpr int kFiftyMovesMessage = PlayResultRules::kFiftyMovesMessage;
    static constexpr int kRepetitionMessage = PlayResultRules::kRepetitionMessage;
    static constexpr int kProgramResignsMessage = 1840;
    static constexpr int kProgramOffersDrawMessage = 1841;
    static constexpr int kProgramDeclinesDrawMessage = 1842;
    static constexpr int kProgramAcceptsDrawMessage = 1843;
    static constexpr int kNoPlayedGamesDatabaseMessage = 50297;
    static constexpr int kPgnSourceTooLargeMessage = 50298;
    static constexpr int kPgnSourceTooSlowMessage = 50299;
    static constexpr int kShuffleNumberMessage = PlayVariantStarts::kShuffleNumberMessage;
    static constexpr int kNotInternetAddressMessage = 2257;
    static constexpr int kNotPgnAddressMessage = 2258;
    // The shuffle starts: 2880 arrangements of the back ranks, numbered from 1 for the user.
    static constexpr int kShuffleStarts = PlayVariantStarts::kShuffleStarts;
    // The language key of the game's own text.
    static constexpr int kGameTextLanguage = 7;

    // A kernel on the game (deleted with the kernel when ownsGame) speaking to its view through
    // the link (not owned). The clock reads the tick source (which outlives the kernel) and
    // runs its display on the timer.
    PlayGameKernel(RZGame* game, bool ownsGame, GameKernelWinLink* link,
                   const ClockTickSource& ticks,
                   std::unique_ptr<ClockTimer> timer = std::make_unique<ClockTimer>());
    ~PlayGameKernel() override;

    // The chess settings play mode follows, copied in by the window that reads them.
    struct PlaySettings {
        bool storeMoveTimes = false;    // "AnnoTime": each move's time goes into the game
        int premoves = 1;               // "PreMove": 0 off, 1 on, 2 and above skipping
        bool clockDifference = false;   // "ClockDiff"
        bool threatenedSquares = false; // "ThreatenedSqs"
        bool spy = false;               // "Spy"
        bool dynamicHints = false;      // "DynHints"
        bool bookHints = false;         // "BookHints"
        bool engineLineHistory = true;  // "HistPieceMv" of the engine search switches
    };
    // Takes the settings (the premove queue and the engine output hook follow them at once).
    void SetPlaySettings(const PlaySettings& values);
    const PlaySettings& GetPlaySettings() const { return playSettings; }

    // --- clock ---
    void StopClock() override;
    // Continues the stopped clock; nothing while it is held or running.
    void ResumeClock();
    // Stops the clock and keeps it stopped (no move times recorded) until released.
    void HoldClock();
    // Ends a hold: the clock runs again unless it was stopped before the hold.
    void ReleaseClockHold();
    bool IsClockStopped() const { return clock.IsStopped(); }
    // Starts the turn of the current ply with the level's flags; creditUsedTime counts the time
    // already recorded for the ply.
    void StartClock(bool creditUsedTime);
    // The same with the side to move's time capped by the allowance (hundredths).
    void StartClockWithAllowance(std::int32_t hundredths);
    // Stops the clock and shows the text in the colour over both sides of the clock window.
    void StopClockAndNotifyClockWindow(const SString& text, int colour);
    // Gives the clock the level's periods; with resetSide it also starts over at the start
    // position's side to move and the current ply.
    void RestartClockFromLevel(bool resetSide);
    // Starts the clock over at the start position's side to move with the level's flags.
    void RefreshClockFromLevel();
    // Elapsed time of the running turn in hundredths.
    std::int32_t GetRunningElapsed() const { return clock.GetElapsed(); }
    // Sets the elapsed time of the stopped turn and shows the clock again.
    void SetRunningElapsed(std::int32_t hundredths);
    // Adds hundredths to the running turn; 0 (nothing done) when the clock is stopped or held.
    std::int32_t AddTimeToRunningSide(std::int32_t hundredths);
    // Adds hundredths to the time recorded for the ply (one of the last two plies only; nothing
    // while held or for a negative ply), rewriting the move's time annotation when it has one.
    void CorrectPlyTime(std::int32_t hundredths, int ply);
    // Gives each side with a positive value that much time: to the running turn when it is that
    // side's, else to that side's last move.
    void AddTimeToSides(std::int32_t white, std::int32_t black);
    // Gives each side with a percentage of 1 to 100 that share of the time it has used.
    void AddPercentToSides(int white, int black);
    // The time recorded for the move of the current ply's side, and its total up to the ply.
    std::int32_t GetLastMoveTime() const;
    std::int32_t GetTotalTimeUsed() const;
    ChessClock& GetClock() { return clock; }
    // The clock's duties: the starts from the level, the move times, the extra time, the
    // hand-set clock and the replayed game's clock times.
    PlayClockKeeper& GetClockKeeper() { return clockKeeper; }
    // The times the user types in (hundredths; negative keeps a side's value): the main clock
    // stops and the hand-set clock counts down the side to move; a finished game stops it again.
    void SetManualClockTimes(std::int32_t white, std::int32_t black, bool blackToMove);
    // Switches the hand-set clock off; the main clock takes its timer again.
    void StopManualClock();
    // The clock takes the times recorded in the game's move-time annotations.
    void RebuildClockFromMoveTimes();
    // Writes the clock's three periods and its two time handicaps into the game's own
    // annotations when the game has them; false when that failed.
    bool StoreTimeControlInGame();

    // --- level ---
    ChessEngine64::SearchSettings& GetLevel() { return *level; }
    // Makes target a copy of the level for an engine the play window drives (made when
    // missing); a kernel with a level kind of its own gives target that kind.
    virtual void CopyLevelForEngine(std::unique_ptr<ChessEngine64::SearchSettings>& target);
    // A level dialog: edits the periods it is given (two for blitz, three for a tournament);
    // false when cancelled.
    using LevelDialog = std::function<bool(TimeControl* periods)>;
    // Opens the dialog on the level's blitz (tournament) periods; on OK infinite analysis
    // ends, the level and the clock take the periods and the level display refreshes. False
    // when cancelled or when the dialog failed.
    bool AskBlitzLevel(const LevelDialog& dialog);
    bool AskTournamentLevel(const LevelDialog& dialog);
    // Shows the level where the product kernel shows it; nothing here.
    virtual void RefreshLevelDisplay(int what, int how) { (void)what, (void)how; }
    // Replaces the level's periods and the clock's; a kernel whose engine plays by a level of
    // its own gives that level the periods too.
    virtual void SetTimeControl(const TimeControl periods[3]);
    bool IsInfiniteAnalysis() const;
    // The level and the clock both are of the blitz, or of the tournament kind.
    bool IsBlitzLevel() const;
    bool IsTournamentLevel() const;
    // Switches infinite analysis; the clock stops once and stays without limit while it is on.
    bool SetInfiniteAnalysis(bool on);

    // --- colours, players and results ---
    int GetResult() const { return result; }
    int GetProgramColour() const { return programColour; }
    // The first call of a game stores the program's colour (0 White, 1 Black) and names the
    // players in the header; later calls do nothing.
    void SetProgramColour(int colour);
    // The user has the move: the side to move is not the program's (false while unknown).
    bool IsUserToMove() const;
    // Result 3 and colour unknown again; answers 3 when both were so already.
    int ResetResultAndColour();
    // Sets the result of an unfinished game: 0-3 as they are, 256-259 from the program's side
    // (unchanged while its colour is unknown). A set result is never overwritten. The header
    // receives the result and the views refresh in every case that reaches them.
    void SetGameResult(int code) override;
    // The notation, the board and the other views show the game again.
    void RefreshViews() { Refresh(true, true); }
    // The user's and the program's names: the program plays under its engine's name once
    // an engine plays, else under the placeholder opponent name (message 61).
    virtual RZPlayer MakeUserPlayer();
    virtual RZPlayer MakeOpponentPlayer();
    // The engine that plays now names the program's side of a game played here that still
    // carries the placeholder name (its engine is loaded only after the first move named the
    // sides); the views and the title follow.
    void NameOpponentSide();

    // --- the end of the game ---
    // Checks the current position for the end of the game; with setResult (forced off inside a
    // variation) the result is set. Announces the end and answers true when the game ended.
    bool CheckGameEnd(bool setResult);
    // The result of an adjudication on the rules with the suggested winner's result (0 or 2;
    // other values give the win to the side not to move), set through SetGameResult.
    void SetResultByRules(int suggestion);
    // The verdict on the main line's last position: 2, 0 or 1; 3 without one.
    int SuggestResult();
    // The verdict on a position: the mated (in giveaway chess the blocked) side loses, a
    // stalemate is drawn, otherwise a material balance beyond kDecisiveMaterial wins.
    static int PositionVerdict(const ChessPosition& position);

    // Announce the end of the game to the user (nothing while the feedback manager runs an
    // operation): mate, stalemate, and the other codes of GameEndDetector by their texts.
    virtual void AnnounceMate();
    virtual void AnnounceStalemate();
    virtual void AnnounceGameEnd(int code);

    // Lets a running board animation end before a text is shown, keeping messages flowing;
    // gives up after kAnimationGuard hundredths of the clock's time. Answers whether the
    // animation ended.
    bool WaitForBoardAnimation();
    // The longest wait for a board animation, in hundredths.
    static constexpr std::int64_t kAnimationGuard = 1000;
    // The pause between two looks at the animation, in milliseconds.
    static constexpr int kAnimationPollMs = 20;

    // --- the program's resignation and draws ---
    void ProgramResigns();
    // Asks the user; a yes ends the game drawn. False while the game has a result.
    bool ProgramOffersDraw();
    void ProgramAcceptsDraw();
    void ProgramDeclinesDraw();

    // --- moves ---
    // Plays the engine's move for the program, then any premove the user queued.
    bool EnterProgramMove(const Move& move, int flags);
    // Queues a move entered in advance; false when the queue refuses it.
    bool AddPremove(int from, int to, bool mark);
    // Empties the queue; false when it was empty.
    bool ClearPremoves();
    // The board's right click drops the queued premoves before anything else.
    bool ClearQueuedMoves() override { return ClearPremoves(); }
    // Plays the first queued move that is legal now.
    void PlayQueuedPremoves();
    // Plays the move from the square to the square (with the promotion piece) as the user's.
    void PlayMoveBySquares(int from, int to, int promotion);
    // Writes the time the clock recorded for the last move into its time annotation when
    // ShouldStoreMoveTime agrees. True.
    bool StoreMoveTime(bool programMove);
    // The undo step that holds a snapshot of the whole game and its last move.
    static constexpr int kWholeGameUndoStep = 1;
    // Records an undo step of the kind (only kWholeGameUndoStep is kept by a play kernel);
    // answers whether one was recorded (a game without a move has nothing to undo).
    bool RecordUndoStep(int kind);
    // Keeps an undo step of the whole game (a variant start's new game).
    void RecordUndoSnapshot() { RecordUndoStep(kWholeGameUndoStep); }
    // The frame's title follows the players, unless the game comes from a database.
    virtual void UpdateWindowTitle();
    PremoveQueue& GetPremoves() { return *premoves; }

    // The user's own draw offer and resignation belong to the product kernel: here they say that
    // they are not implemented yet.
    virtual void OfferDraw();
    virtual void Resign();
    void ShowNotImplemented();
    // A game is being played: no calculation training runs.
    virtual bool IsPlayingGame() const { return !IsCalculationTraining(); }
    // The coach aids may draw unless the level is set from outside.
    virtual bool CoachAllowed() const;

    // --- saving the played game ---
    // The current line has at least kPliesWorthSaving plies.
    virtual bool IsGameWorthSaving();
    // Appends the game to the played-games database: 0 saved, kSaveSkipped, kSaveNoDatabase
    // (the user is told once per kernel) or the database's append code.
    int SaveGameToDatabase();
    // Before the game is replaced or closed. A changed game the program stores by itself (a
    // played game worth saving, from no file or database) is adjudicated when it has no result
    // and appended to the played-games database; any other game is asked about as the game
    // kernel asks. While the program is ending on a termination signal a played game without
    // its result is left. False when the game is to stay: the question or the adjudication
    // was cancelled, or the save failed.
    virtual bool PrepareToDiscardGame();
    bool CanDiscardGame() override { return PrepareToDiscardGame(); }
    // Which standard database receives the played games.
    virtual int GetPlayedGamesDatabaseKind() const { return kPlayedGamesDatabase; }
    // Whether the finished game may be closed without question: during infinite analysis, for
    // a game from a database without result; false once a result is set.
    virtual bool OnGameFinished();
    // Asks the view for the result of an unfinished game with the proposal; false when
    // cancelled or without a view.
    bool AskAdjudication(int proposal, int& chosen);

    // --- new games ---
    // A new game: the changed game is saved, result and colour reset, the clock started over.
    void NewGame() override;
    // Resets result, colour, clock and premoves for a new game.
    void StartOver();
    // The same without the question: the environment hears of the new game, and a changed game
    // worth saving is saved as it is.
    void ResetGame();
    bool NewGameAskVariant(bool askVariant) override;
    // Called when following a PGN source begins, after the new game; a product kernel hooks in.
    virtual void OnPgnFetchStarting() {}

    // --- variant starts ---
    // A shuffle start of the number the user accepts (1-2880, a random one proposed); false
    // when cancelled.
    bool StartShuffleGame();
    // A new game from the Chess960 start the user chooses (askChess960Start, proposed: the
    // current game's start number); false, the game kept, when the choice or the new game is
    // cancelled.
    bool StartChess960Game();
    // A new game of giveaway chess, Ouk Chatrang or Twin Chess; true when the game is of that
    // variant now.
    bool StartGiveawayGame() { return variantStarts.StartVariant(Variant::kGiveaway); }
    bool StartOukChatrangGame() { return variantStarts.StartVariant(Variant::kOukChatrang); }
    bool StartTwinChessGame() { return variantStarts.StartVariant(Variant::kTwinChess); }
    // The number proposed for a shuffle start: a random one from 1 to 2880.
    virtual int ProposeShuffleNumber();

    // --- following a PGN source ---
    // Stops following the PGN source when one is followed; otherwise asks for a source and
    // follows it with a new game. A source past the size or the time limit stops being followed
    // with a message. Always true.
    bool FetchPgn();
    bool IsFetchingPgn() const { return pgnSource.IsFollowing(); }

    // --- coach aids ---
    // The coach: its marks, the threat search of its spy and the hints of a lifted piece.
    PlayCoach& GetCoach() { return coach; }
    // Colours the threatened squares of the piece on the square (of every piece for a square
    // above 63) when "ThreatenedSqs" is on and the coach may draw; false otherwise.
    bool ShowThreatenedSquares(int square);
    // The book's moves as arrows when "BookHints" is on, the game starts from the initial
    // position and the coach may draw; false otherwise.
    bool ShowOpeningHints();
    // The spy: arrows from the checking pieces to the king, or the background threat search
    // started (a running one is stopped first).
    void UpdateSpy();
    // Threatened squares, opening hints and, with withThreat, the spy, as their settings say.
    void RefreshCoachDisplays(bool withThreat);
    // Threatened squares of the picked piece, then the moves of the square highlighted.
    void RefreshCoachColoursAtSquare(int square);
    // Threatened squares of the whole board; without any, the board shows its plain marks.
    void RefreshCoachColours();
    // Dynamic hints for a piece lifted (from equal to to) or dropped on a square.
    void OnPiecePicked(int from, int to);
    // Has the view highlight the square on the board when a legal move starts or ends there
    // and CanHighlightSquare agrees.
    void OnSquarePicked(int square);
    virtual bool CanHighlightSquare() const { return true; }
    // Whether the board animates a move; the coach draws nothing meanwhile.
    virtual bool IsBoardAnimating() const { return false; }
    // A new board (another kind, or the same again after a design change) draws the times of
    // both clocks when it draws a clock, gives its piece picks to the dynamic hints and shows
    // the coach's marks at once; without a board the clocks draw on no board.
    void AttachBoard(BoardView* attached);
    // The board the view shows: the training's start position while a calculation training
    // runs, else the current position.
    Board GetDisplayedBoard() const;
    Board GetBoardToShow() const override { return GetDisplayedBoard(); }

    // --- calculation training ---
    // Message numbers of the training.
    static constexpr int kTrainingCaptionMessage = 3506;
    static constexpr int kLineCorrectMessage = 3;
    static constexpr int kComparingWithMessage = 3552;
    static constexpr int kScoreMessage = 3553;
    static constexpr int kResetLineMessage = 3531;
    static constexpr int kWhiteToMoveNameMessage = 437;
    static constexpr int kBlackToMoveNameMessage = 438;
    // The display flags the notation panes take during a training.
    static constexpr std::uint32_t kTrainingDisplayFlags = 0x404047;
    // How long the panel of a correct line stays, in milliseconds.
    static constexpr int kCorrectPanelMs = 1000;
    // Appends the text to the game's own text (a game-annotation block is made when missing).
    void AppendGameText(const SString& text);
    // The wait that keeps messages flowing, for the training's panels and engine comparison.
    using GameKernel::WaitPumping;
    // Starts a training from the current position: the game is put aside in the training and
    // a game of the rule-less variant with the same side to move takes its place, so that any
    // line can be entered while the board keeps showing the start. False when no new game
    // could be started.
    bool StartCalculationTraining();
    // Checks the entered line from the start position; a correct line is told in a panel.
    // False without a training.
    bool CheckTrainingLineLegal();
    // A correct line becomes a normal game from the start position and the main engine pane
    // looks at it. Always false, so that the training goes on.
    bool CheckTrainingLineWithEngine();
    // Scores the line (compared with the opponent engine when there is one) and writes the
    // score into the game's text; answers the comparison's result.
    bool ScoreTrainingLine();
    // Refreshes the views; false without a training.
    bool ShowTrainingHelp();
    // Clears the entered line after asking; false without a training or when cancelled.
    bool ResetTrainingLine();
    // Merges a line of two plies or more into the training's copy of the game.
    void MergeTrainingLine();
    // Loads the game from before the training (with the merged line) and ends the training.
    void EndCalculationTraining();
    // The training's callback: the views and the position's state are refreshed.
    void OnTrainingChanged();
    bool IsCalculationTraining() const { return trainer.IsRunning(); }
    bool IsStartingTraining() const { return trainer.IsStarting(); }
    // The window that shows the game (null: none). The kernel draws the coach's marks, shows
    // its panels and asks its questions through it; without one the marks go to the board as
    // its marks, a long step runs without a panel and every question is taken as cancelled.
    // The view outlives the kernel or is taken away first.
    void SetView(PlayGameView* shown) { view = shown; }
    PlayGameView* GetView() const { return view; }
    // The program's engine answers in this game: the kernel makes its engine driver (once)
    // and from then on starts the engine's search after each move the user enters and
    // whenever the program is to move. Answers the driver.
    PlayEngineDriver& DriveProgramEngine();
    // The engine driver, or null while the program's engine does not answer.
    PlayEngineDriver* GetEngineDriver() const { return engineDriver.get(); }
    // The program's engine answers no more: its search stops and the driver goes.
    void StopDrivingProgramEngine();
    // Move now: in a running game the program's engine can always take over.
    bool HasActiveEngine() override;
    // While the program searches it moves at once; while the user is to move the program
    // takes the side to move (the sides switch) and searches. Outside a running game the
    // kernel's own engines answer.
    void PlayEngineMove() override;

    // --- the game's environment and the threat search ---
    // A new environment for this game; false when one existed and was replaced.
    bool CreateGameEnvironment();
    // The game window asks for a fresh environment once its board pane stands.
    bool CreateEnvironment() override { return CreateGameEnvironment(); }
    GameEnv* GetGameEnvironment() const { return gameEnvironment.get(); }

    // --- the engines' output on the board ---
    // The application event of changed engine search switches.
    static constexpr std::int32_t kEventEngineSearchSwitches = 21;
    // The size of the engine's move statistics: 16 x 64 x 64 counters of two bytes.
    static constexpr std::size_t kEngineLineTableBytes = 131072;
    // With an engine manager: the main engine's line goes to this kernel's engine-line handler
    // when "HistPieceMv" is on, to nothing otherwise; the manager's engines follow at once.
    void InstallEngineOutputHook();
    // The main engine's line goes nowhere again.
    void RemoveEngineOutputHook();
    // The main engine's changed move statistics: its line and statistics are animated on the
    // board, except during a calculation training and for an engine that plays on the game's
    // clock outside infinite analysis.
    void HistoryPieceMovesChanged(ChessEngine64::EngineWrapper& engine) override;
    // The changed engine search switches reinstall the hook; other events as the base.
    bool HandleAppEvent(AppEvent& event) override;
    // A board that is replaced keeps no piece-pick call into the kernel; without a board the
    // clocks draw on no board.
    void SetBoard(BoardView* newBoard) override;

    // --- the opponent engine (not owned) ---
    void SetOpponentEngine(ChessEngine64::EngineWrapper* engine) { opponentEngine = engine; }
    ChessEngine64::EngineWrapper* GetOpponentEngine() const { return opponentEngine; }
    // The window's engine driver loaded an engine into its wrapper (null: the driver gives it
    // up). A kernel with a coach follows the engine's evaluations.
    virtual void SetDriverEngine(ChessEngine64::EngineWrapper* engine) { (void)engine; }
    // The driver's search finished with a move for the program: true when the kernel holds
    // the engine's move back (or played it itself), false when the driver enters it.
    virtual bool HoldProgramMove(ChessEngine64::EngineWrapper& engine) {
        (void)engine;
        return false;
    }

    // --- the electronic board ---
    void UpdateElectronicBoard() override { CreateBoardDevice(); }
    // Makes the play adapter of the electronic board the program's one adapter, unless one
    // exists.
    virtual void CreateBoardDevice();

    // --- what the electronic board asks ---
    bool IsEngineToMove() const override;
    int GetGameResult() const override { return result; }
    bool HasClock() const override { return true; }
    bool AcceptsOutsideClock() const override { return true; }
    void ShowTimes(std::int32_t white, std::int32_t black) override;
    std::int32_t TimeLeftAt(int ply) const override;

    // --- what a device asks ---
    using GameDocument::MiniGameKernel::GetLastMove;
    using GameDocument::MiniGameKernel::PlayMove;
    const Position& CurrentPosition() const override;
    // A device's move, entered as the user's.
    void PlayMove(const Move& move, std::int32_t flags) override;
    void CancelPendingMove() override { GameDocument::MiniGameKernel::CancelPendingMove(); }
    // A take-back in a running game: the program's search stops, the user's last move goes
    // with the program's reply after it, so that the user is to move again; the line ends
    // there and the clocks show the times they showed at that move. Answers the plies taken
    // back.
    int TakeBackMove() override;
    // The position becomes the start of a new game without result or colour.
    void SetStartPosition(const Position& position) override;
    Move GetLastMove(int movesBack) const override;
    // The clock shows the times; -1 keeps a side's time.
    void SetClockTimes(std::int64_t first, std::int64_t second) override;
    // A new game whose sides are not chosen yet.
    bool IsWaitingForMove() const override;
    // The program takes the side to move.
    void RequestMove() override;
    bool DrawCountersReached() const override { return false; }
    std::int32_t GetResultState() const override;

    // --- what a followed PGN source asks ---
    using GameKernel::IsClockInputOpen;
    bool IsClockInputOpen() const override;
    bool HasClockTimer() const override { return clock.HasTickReceiver(); }
    // The clock takes the move times of the followed game and runs on for the side to move.
    void ApplyGameClock() override;

    // --- what the clock asks ---
    // The clock shows the difference of the two times (the setting "ClockDiff").
    bool ShowClockDifference() const { return playSettings.clockDifference; }
    bool ShowsClockDifference() const override { return ShowClockDifference(); }
    bool InTotalTimeMode() const override { return false; }
    int UserColor() const override;

protected:
    // The take-back itself: one ply, and with toUsersTurn on further until the user is to
    // move; the line ends there and the clocks show the times of that place. Answers the plies
    // taken back.
    int TakeBack(bool toUsersTurn);
    bool ExecuteMove(const Move& move, int mode, bool userMove, bool engineMove) override;
    void BeforeUserMove(const Move& move) override;
    void BeforeEngineMove(const Move& move) override;
    void AfterUserMove(const Move& move) override;
    void AfterEngineMove(const Move& move) override;
    // After the user's move the program's engine, when it answers, takes its turn.
    void AfterMoveEntered() override;
    // The engine's moves are the program's: its time is recorded before, and after it the
    // game's end is checked, the user's clock started and the coach refreshed.
    virtual void BeforeProgramMove(const Move& move);
    virtual void AfterProgramMove(const Move& move);
    // Hooks of the product kernel.
    virtual bool AllowResultInVariation() const { return false; }
    virtual bool ShouldAnnounceGameEnd() const { return true; }
    virtual bool ClockRunsDuringMoves() const { return true; }
    virtual void OnResultSetByRules() {}
    virtual void AfterGameEndAnnounced() {}
    virtual void OnResultChanged() {}
    virtual void BeforeSavingGame() {}
    // Whether the time of a move goes into the game: with the setting on, and for the user's
    // moves not during infinite analysis.
    virtual bool ShouldStoreMoveTime(bool programMove) const;
    void BoardAttached(BoardView* attached) override;
    // A pressed square shows the threats of its piece.
    void OnSquarePressed(int square) override;
    // A game was loaded: result from its header, colour unknown, clock and premoves reset. A
    // game with moves is replayed: its clocks show the times stored with its moves.
    void GameLoaded() override;
    virtual void OnGameLoaded();
    // Before every refresh of the views: a replayed game's clocks follow the cursor.
    void BeforeRefresh() override;
    // A start position was set up: no result, colour unknown, clock and premoves reset, an
    // undo step kept.
    void PositionSetUp() override;
    virtual void OnStartPositionSet();
    // Shows an announcement or the program's text to the user.
    virtual void ShowInformation(const SString& text);

private:
    // The level and the clock take the time control stored in the game, and the clock the
    // move times of its line.
    void RestoreClockFromGame();

    const ClockTickSource& ticks;
    ChessClock clock;
    std::unique_ptr<ChessEngine64::SearchSettings> level;
    PlayClockKeeper clockKeeper;
    PlayResultRules resultRules;
    std::unique_ptr<PremoveQueue> premoves;
    PlayPgnSource pgnSource{*this};
    PlayGameView* view = nullptr;
    std::unique_ptr<GameEnv> gameEnvironment;
    CalculationTrainer trainer{*this, ticks};
    ChessEngine64::EngineWrapper* opponentEngine = nullptr; // not owned
    PlayCoach coach{*this};
    PlayVariantStarts variantStarts{*this};
    int result = kNoResult;
    int programColour = kColourUnknown;
    bool toldNoDatabase = false;
    PlaySettings playSettings;
    // The driver of the program's engine, while it answers (see DriveProgramEngine).
    std::unique_ptr<PlayEngineDriver> engineDriver;
};

} // namespace GameDocument
