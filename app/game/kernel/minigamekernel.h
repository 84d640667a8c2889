#pragma once
// MiniGameKernel: drives a single game document. It holds the game's cursor, the undo snapshots and
// the legal moves of the current position, plays and navigates moves, and tells its view what
// changed only through its GameKernelWinLink. It opens no window, so a kernel with the base link
// plays a whole game without a view. Richer kernels (engines, play, server games) derive from it
// and override its virtual operations.
//
// The kernel lives in the namespace GameDocument because the entry dialogs name their narrower
// view of a kernel MiniGameKernel in the global namespace; the kernel's KernelEntryView
// implements that view.
#include "app/chess/evalscore.h"
#include "app/chess/gamesnapshot.h"
#include "app/chess/move.h"
#include "app/core/events/appeventbus.h"
#include "app/game/kernel/boardinput/boardmoveinput.h"
#include "app/game/kernel/boardview.h"
#include "app/game/kernel/callermoves/callermoves.h"
#include "app/game/kernel/clipboard/clipboardtransfer.h"
#include "app/game/kernel/editing/notationedits.h"
#include "app/game/kernel/engineanimationlistener.h"
#include "app/game/kernel/entrymodes/moveentrymodes.h"
#include "app/game/kernel/entryview/kernelentryview.h"
#include "app/game/kernel/gamekernelservices.h"
#include "app/game/kernel/gamekernelwinlink.h"
#include "app/game/kernel/inputannotools.h"
#include "app/game/kernel/kernelsettings.h"
#include "app/game/kernel/keyboard/keyboardmoveentry.h"
#include "app/game/kernel/moveentryquestions.h"
#include "app/game/kernel/navigation/linenavigation.h"
#include "app/game/kernel/pictures/besideboardpictures.h"
#include "app/game/kernel/printinfo.h"
#include "app/game/kernel/printviewmaker.h"
#include "app/game/kernel/savetargetchooser.h"
#include "app/game/kernel/training/trainingquestions.h"
#include "framework/base/direntry.h"
#include "framework/base/link.h"
#include "framework/base/sstring.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class AppEvent;
class ClockInputWindow;
class LocalEngineManager;
class RZView;
class BoardEvents;
class GameAction;
class Database;
class GameCursor;
class GameHeader;
class GameKernelWinLink;
class MoveAnnoBlock;
class MoveList;
class NotationPaneSet;
struct BoardArrow;
struct PositionFeatureQuery;
class Position;
class RZGame;
class SetupPosition;
class SquareMap;
class TrainingItem;

namespace GameDocument {

class MiniGameKernel : public AppEventBusDevice, public LinkHdl, public EngineAnimationListener {
public:
    // Application event kinds the kernel handles.
    static constexpr std::int32_t kEventDesignChanged = 17;
    static constexpr std::int32_t kEventTrainingSetting = 25;
    static constexpr std::int32_t kEventGamesRenumbered = 75;
    // Move modes beyond the cursor's: always a new variation, and the new-move answer that
    // makes the new variation the main line.
    static constexpr int kModeNewLine = 512;
    static constexpr int kModeNewMainLine = MoveEntryModes::kModeNewMainLine;

    // A kernel on the game (deleted with the kernel when ownsGame) that speaks to its view
    // through the link; the link is not owned and must outlive the kernel.
    MiniGameKernel(RZGame* game, bool ownsGame, GameKernelWinLink* link);
    MiniGameKernel(const MiniGameKernel&) = delete;
    MiniGameKernel& operator=(const MiniGameKernel&) = delete;
    // Deletes the cursor, the game when owned, the undo snapshots and the legal moves.
    ~MiniGameKernel() override;

    // --- application events ---
    void OnAppEvent(AppEvent& event) override { HandleAppEvent(event); }
    // Handles the design change, the training setting and the renumbering of a database's
    // games; answers whether the event was one of them.
    virtual bool HandleAppEvent(AppEvent& event);

    // --- holds ---
    // Code that works on the kernel from outside its window (loading a stored game into it)
    // holds it for that time; Release ends the hold. A held kernel is still owned by its frame.
    void AddRef() { ++holds; }
    void Release() { --holds; }
    int GetHoldCount() const { return holds; }

    // --- update lock and refresh ---
    // Nested brackets of a batch edit; the last EndUpdate refreshes the view once.
    void BeginUpdate() { ++updateLock; }
    void EndUpdate();
    bool IsUpdateLocked() const { return updateLock > 0; }
    // Rebuilds the legal moves and tells the view: notation, book, engines. Nothing while
    // update-locked.
    virtual void Refresh(bool relayoutNotation, bool full);
    // Refresh with the engines told or kept quiet. A refresh changes nothing in the game: the
    // edits that do mark the game modified themselves.
    virtual void RefreshAll(bool tellEngines, bool full);
    // Redraws the notation laid out again.
    void RelayoutNotation();
    // Rebuilds the legal moves of the current position.
    virtual void BeforeRefresh();

    // --- accessors ---
    GameHeader& GetGameHeader();
    RZGame& GetGame() { return *game; }
    GameCursor& GetCursor() { return *cursor; }
    int GetCurrentPly() const;
    int GetVariant() const;
    bool IsBlackToMove() const;
    // The last move played to reach the cursor; before any move, a move whose special
    // byte is the null-move mark.
    Move GetLastMove() const;
    // The move that follows in the current line; an empty move at its end.
    Move GetNextMove() const;
    // The move two plies back; empty if the game has under two plies so far.
    Move GetMoveBeforeLast() const;
    // The view's display-flag word.
    std::uint32_t GetDisplayFlags() const;
    void SetDatabasePath(const DirEntry& path) { databasePath = path; }
    const DirEntry& GetDatabasePath() const { return databasePath; }
    // The legal moves of the current position as of the last refresh.
    const MoveList* GetLegalMoves() const { return legalMoves.get(); }
    GameSnapshotStack& GetUndoStore() { return undoStore; }
    // Whether the game was changed (moves entered or deleted, annotations, comments or
    // variations written, the header edited) since it was started, loaded or saved.
    bool IsModified() const { return modified; }
    void SetModified(bool on) { modified = on; }
    bool IsTrainingEnabled() const { return training.IsEnabled(); }
    // The view link (not owned).
    GameKernelWinLink* GetWinLink() const { return link; }

    // --- navigation (the steps: LineNavigation) ---
    void GotoMove(int ply);
    void GotoStart();
    void GotoEnd();
    // One move forward; where the next move has variations ChooseVariation picks the line.
    void Forward();
    // One move forward along the line without any question.
    void ForwardWithoutQuestion();
    // One move back, leaving a variation at its first move.
    void Back();
    // Back, and the next entered move replaces the old continuation.
    void CancelPendingMove();
    // Back, and the next entered move becomes a new variation.
    void StartLineBack();
    bool CanForward() const;
    bool CanBack() const;

    // --- what the entry dialogs ask of the kernel ---
    // The narrower view of the kernel the entry dialogs are given (see KernelEntryView).
    ::MiniGameKernel& GetEntryView() { return entryView; }
    // Runs the annotation text input for the text after (2) or before (130) the move.
    virtual void EditAnnotationText(int kind);
    // Leaves the variation and steps forward in the line it branched from.
    void LeaveVariationAndForward() { navigation.LeaveVariationForward(); }
    // The replay step in units of 200 ms, shared with the replay dialog.
    int GetReplayDelay() const { return replayDelay; }
    void SetReplayDelay(int delay) { replayDelay = delay; }

    // --- moves ---
    // Plays a move given by a pane, a dialog or a device when the position accepts it; an
    // illegal move is ignored.
    void PlayMove(const Move& move, int mode);
    // Adds the (legal) move at the cursor in the mode; true when it was added. Refused past
    // the last ply a line holds or when the new-move question is cancelled.
    virtual bool ExecuteMove(const Move& move, int mode, bool userMove, bool engineMove);

    // Keyboard move entry: digits 1 to 8 and letters a to h (also with Shift) collect a
    // coordinate move ("e2e4" or "5254"), Backspace and Delete edit it; a legal move is played.
    // The key code carries the modifier bits 0x1000 Shift, 0x2000 Ctrl, 0x4000 Alt. Answers
    // whether the key was used.
    virtual bool OnKeyInput(std::int32_t keyCode);
    // Whether moves may be entered now: not while a multiple-choice question is open.
    virtual bool AcceptsMoveInput() const { return !training.BlocksInput(); }
    // The typed move and the key filter (see KeyboardMoveEntry).
    KeyboardMoveEntry& GetKeyboardEntry() { return keyboard; }
    // Display-flag bit that switches keyboard move entry on.
    static constexpr std::uint32_t kFlagKeyboardEntry = 0x4000000;

    // --- game ---
    // Starts an empty classical game.
    virtual void NewGame();
    // A new game of a variant the user chooses (without asking, or in classical chess, a plain
    // new game); false when the game may not be discarded or the choice is cancelled.
    virtual bool NewGameAskVariant(bool askVariant);
    // Whether the game may be replaced; play kernels ask about an unfinished game.
    virtual bool CanDiscardGame() { return true; }
    // The white player's name of a new game (message 1128).
    virtual void GetDefaultPlayerName(SString& text);
    // Whether a game header names nobody: no Black, and White the placeholder a new or set-up
    // game carries until players are known. Captions and headers show no names then.
    bool NamesNoPlayers(const GameHeader& header);
    // A new game from the set-up position (its move number and its description as black's
    // name when "SetPosDescription" is on); modified.
    void StartFromSetupPosition(const SetupPosition& setup, const SString& description = {});
    // StartFromSetupPosition with the position when it is a legal set-up; false otherwise.
    bool SetupFromPosition(const Position& position);
    // The new-position command: the position input on a copy of the current position (in a
    // variant the user chooses first); false when refused or cancelled.
    bool EnterPositionDialog();
    // Starts a new game and takes over the game a sibling program handed to this one, with the
    // database it came from; false when nothing was handed over.
    bool TakeOverHandedGame();
    // The window's services: its questions of new games, positions and replacements, its
    // picture beside the board, the sibling exchange, its notation panes' flags and its recent
    // games (see GameKernelServices for a kernel without them).
    void SetServices(std::unique_ptr<GameKernelServices> given) { services = std::move(given); }
    GameKernelServices* GetServices() const { return services.get(); }
    // Tells the board and the view the variant of the current position.
    virtual void ShowVariantOnBoard();
    // Hands the annotation kinds the header announces but the moves lack to the game's own
    // annotations, then clears the header's summary.
    void ReconcileAnnotationFlags();

    // --- databases ---
    // Loads the game of the database into the kernel; on failure the game stays at its start
    // and nothing is reported. True when loaded.
    bool LoadGameFromDatabase(Database& database, int number);
    // Remembers the database (unless it is an online one) as the game's source.
    virtual void SetSourceDatabase(Database& database, int number);
    // Whether the database path names an existing file.
    virtual bool HasDatabaseFile();
    // Saving is allowed (play kernels may refuse).
    virtual bool AllowsSaving() const { return true; }
    // Replaces the numbered game in its writable database (asking first with confirm);
    // otherwise SaveGameAs. Message 1363 when replacing fails. True when saved.
    virtual bool SaveGame(bool confirm);
    // Appends the game to the database ChooseTargetDatabase gives; message 1582 when that
    // database takes no games. True when saved.
    virtual bool SaveGameAs(bool askTarget);
    // The database the game goes to, opened (the caller closes it through the manager): the
    // game's own when writable and not askAlways, else the one the user picks or names
    // (message 1115 when the game's path holds no database). Null when none.
    virtual Database* ChooseTargetDatabase(bool askAlways);
    // An empty header gets today's tournament and source dates (the target's tournament when
    // it has a library); an annotated game without annotator gets the user as annotator.
    void FillHeaderBeforeSave(Database& database);

    // --- training questions and automatic replay ---
    // The answer of GotoFirstTrainingQuestion when the game asks no question.
    static constexpr int kNoQuestion = 0x1FFFFFFF;
    // Switches training mode (and its setting); switching to the current state does nothing.
    // Answers the previous state.
    bool SetTrainingEnabled(bool on);
    // Switches training mode to the "EnableTraining" setting.
    virtual void ReloadTrainingSetting();
    // Goes to the first move that asks a question (with stepIn, steps onto it, which opens
    // the question); without one, to the start. Answers the tree index found or kNoQuestion.
    int GotoFirstTrainingQuestion(bool stepIn);
    // Opens the question of the next move: locks navigation, turns the board to the side to
    // move and makes the dialog. Nothing for a kind other than 1 or 2.
    virtual void StartTrainingQuestion(TrainingItem& item);
    // The board move made while a question is open: hands it to the dialog, waits for the
    // outcome and, once the question ended, plays the answered move (or the variation that
    // starts with it) and the opponent's reply.
    void TrainingAnswer(int from, int to);
    // Ends the open question: its results, the dialog, the locks; false when none was open.
    bool EndTrainingQuestion();
    // The training mode and the open question (see TrainingQuestions).
    TrainingQuestions& GetTraining() { return training; }
    // Replays the current line step by step at the replay speed until its end, an abort or a
    // stop (replay delay -1); a delay of -2 pauses. Answers whether it was stopped.
    bool ReplayLine();
    // Waits for a message, then dispatches what is waiting (the wait for a training answer's
    // verdict and a paused replay).
    virtual void WaitForMessage();

    // --- the clipboard (see ClipboardTransfer) ---
    int CopyGame();
    void PasteGame();
    void PasteGameArchive();
    void PastePgnData(std::size_t length);
    void PasteGameText(const SString& text);
    void CopyPosition();
    void PastePosition();
    // The clipboard the window binds and the transfers through it.
    ClipboardTransfer& GetClipboardTransfer() { return clipboardTransfer; }

    // Settings read and written by the kernel.
    KernelSettings settings;

    // How the frame asks for the database a game is saved into (not owned; null: the choice
    // is cancelled). The frame binds itself.
    void SetSaveTargetChooser(SaveTargetChooser* chooser) { targetChooser = chooser; }
    SaveTargetChooser* GetSaveTargetChooser() const { return targetChooser; }

    // --- undo ---
    // Keeps a snapshot of the game and the modified flag when the game has a move; answers
    // whether it did.
    bool PushUndoSnapshot();
    // Records an undo step before an edit the user may take back (a snapshot as above).
    void SaveUndoStep() { PushUndoSnapshot(); }
    void DropLastSnapshot() { undoStore.DropTop(); }
    void ClearUndo() { undoStore.Clear(); }
    // Forgets every undo step (an engine match starts on the game).
    void ClearUndoHistory() { ClearUndo(); }
    bool CanUndo() const { return undoStore.GetCount() > 0; }
    // Brings back the newest snapshot (game, place and modified flag); nothing without one.
    void Undo();

    // --- editing (each reports its failure through the feedback manager) ---
    // Replaces the game by a copy of the other (the cursor at the start, not modified).
    virtual void SetGame(const RZGame& other);
    // Replaces the game by the snapshot's game with the cursor at its place.
    virtual void SetGameAndCursor(const GameWithCursor& snapshot);
    // Variation edits inside a variation; message 1476 to 1479 when the cursor refuses.
    void DeleteVariation();
    void PromoteVariation();
    void InsertVariationIntoGame();
    void ExchangeMoves();
    // The position before the last move becomes the game's start.
    void DeletePreviousMoves();
    // Cuts the line after the current position (a lone move without variations goes too).
    void DeleteRemainingMoves();
    // Strips every annotation whose kind bit is set in the mask, across all lines of the game.
    void RemoveAnnotations(std::int32_t mask);
    // The move, position and prefix symbols (annotation codes, 0 for none) of the last move;
    // at the start of a game with moves, of its first move.
    void SetMoveSymbol(int code);
    void SetPositionSymbol(int code);
    void SetPrefixSymbol(int code);
    // Appends a text after the move that follows the position (the last move at the line's
    // end, the game's comment without moves).
    void SetMoveComment(const SString& text);
    // Adds the arrow to the last move's arrows (the game's at the start) or removes it when
    // it is there.
    void OnArrowsChanged(const BoardArrow& arrow);
    // Carries out a symbol, deletion or variation command (see NotationEdits); answers false so
    // that the view goes on with the command.
    virtual bool ExecuteCommand(int id);
    // Refreshes after an annotation edit.
    void AnnotationEdited();
    // Adds a text before the move that follows the position (as SetMoveComment chooses it).
    void AddMoveComment(const SString& text);
    // Merges the block into the annotations of the move SetMoveComment would choose; null
    // changes nothing.
    void MergeAnnotations(const MoveAnnoBlock* block);
    // Sets or removes the diagram mark of the last move.
    void SetOrRemoveDiagram();
    // Lets the user choose the colour of the last move (kept with a snapshot when changed).
    void EditVariationColour();
    // Takes the marks off the board and removes the last move's coloured squares and arrows;
    // nothing without a board.
    void RemoveMarksOfCurrentMove();
    // The board's marked squares replace the coloured squares of the last move (the game's at
    // the start).
    void OnMarkedSquaresChanged(const SquareMap& squares);

    // Annotation kind masks of the removal commands.
    static constexpr std::int32_t kMaskAll = -1;
    static constexpr std::int32_t kMaskMarks = 0x60000030;
    static constexpr std::int32_t kMaskEngine = static_cast<std::int32_t>(0x80000080u);
    static constexpr std::int32_t kMaskMedia = 0x4070000;
    static constexpr std::int32_t kMaskCorrespondence = 0x2000000;

    // How the next move goes into the line, with the questions asked while moves are entered
    // (the window gives the entry dialogs; see MoveEntryModes).
    MoveEntryModes& GetEntryModes() { return entryModes; }

    // --- the board ---
    // Binds the board's callbacks to the kernel and shows the position on it; null unbinds.
    // The board is not owned; its owner detaches it before it goes.
    virtual void SetBoard(BoardView* newBoard);
    // Forgets the board-event record and the board.
    virtual void DetachBoard();
    BoardView* GetBoard() const { return board; }
    // The engine kernel binds its board-event callbacks here; nothing in the base.
    virtual void AttachBoardEvents(BoardEvents* events) { (void)events; }
    // Told the board just bound; nothing in the base.
    virtual void BoardAttached(BoardView* attached) { (void)attached; }
    // The pieces the board shows: those of the current position (play kernels may hide some).
    virtual Board GetBoardToShow() const;
    // Shows the current position with the marks stored at the last move (the game's at the
    // start) and the last move's text. Nothing while update-locked or without a board.
    void UpdateBoard();
    // Hands the marks to the board; a map of just the squares (or the set's squares, bit i for
    // square i) in the colour goes to the board the same way.
    void SetBoardMarks(const BoardMarks& shownMarks);
    void MarkSquare(int square, int colour);
    void MarkSquareSet(std::uint64_t squares, int colour);
    // Shows a move on the board as an arrow in the mark colour of the kind (2 yellow for a
    // move to consider, 3 red for a move to fear); nothing for a move off the board.
    void ShowMoveOnBoard(const Move& move, int kind);
    const BoardMarks& GetBoardMarks() const { return marks; }
    // Ends the board's drag when a square is pressed.
    void CancelBoardDrag();
    // While a square is pressed: when the position changed so that the dragged piece can no
    // longer move, the drag ends; otherwise the board marks the drag's square again.
    void CheckBoardDrag();
    // Empties the callbacks SetBoard binds.
    void UnbindBoardCallbacks(BoardView& unbound);
    // A square is pressed, a board move is being made or a training question is open.
    bool IsBusy() const { return boardInput.IsBusy() || training.IsLocked(); }
    // The text of the move that led to the current position; empty at the start.
    SString LastMoveText() const;

    // Where a picture shown next to the board has its top-left corner, and the piece path of
    // the move at the ply shown there (see BesideBoardPictures).
    LinkPoint GetBesideBoardPosition();
    void ShowPiecePath(const SString& path, int ply);

    // Gives every notation pane of the view the display-flag word; nothing when the view shows
    // no notation.
    void SetNotationDisplayFlags(std::uint32_t flags);

    // The view's side of the board: the position told, the orientation, the book pane.
    void TellViewPositionChanged();
    bool IsLinkBoardFlipped();
    void SetLinkBoardFlipped(bool flipped);
    void UpdateLinkBookPane(const Move* move);
    // Whether the game was loaded from or saved to a database that still exists, under a
    // number.
    bool HasGameInDatabase();

    // --- the opening-tree pane's callbacks (moveEntry: the pane's move-entry switch) ---
    // The tree changed: the notation (laid out again with moveEntry) and engines follow.
    void OnTreeChanged(bool moveEntry);
    // Shows the move on the board as a single animated move.
    void ShowTreeMove(const Move& move);
    // A move chosen in the tree: entered when moveEntry is on (a warning when illegal), else
    // only shown.
    void OnTreeMoveChosen(const Move& move, bool moveEntry);
    // The engines follow the game; nothing in the base.
    virtual void RefreshEngines() {}
    // Plays the media of the last move's annotations; nothing in the base.
    virtual void ShowAnnotationMedia() {}
    // An engine's output animation for the board: shown when the board can, no long
    // operation runs and no engine is thinking.
    void OnEngineAnimation(EngineAnimation& animation) override;
    virtual bool CanShowEngineAnimation() const { return true; }
    virtual bool IsEngineThinking() const { return false; }

    // --- the board's callbacks and move entry (the board road: BoardMoveInput) ---
    // The left button went down on the square.
    void OnBoardSquarePressed(BoardView& view, int square);
    // The drop question of the board: collects single clicks into a move.
    void OnBoardSquareClicked(BoardView& view, const BoardMove& drop);
    // Completes a move from one clicked square by the one-click level; true when it did.
    bool CompleteOneClickMove(int square);
    // Enters the move with the mode the last gesture and the entry modes ask for.
    virtual void EnterMove(int from, int to, int promotion);
    // Shows an arrow of the move in the colour code over the board's marks.
    virtual void ShowMoveArrow(const Move& move, int colour);
    // The promotion piece the user chooses (the variant's fixed one without asking); 0 none.
    int ChoosePromotionPiece();
    // Whether the move is the next move of the current line (not while overwriting).
    bool IsNextMoveInLine(const Move& move);
    // Hooks of the richer kernels around move entry.
    virtual bool AllowsTakeBackByDrag() const { return true; }
    virtual bool NotifiesReplayedMoves() const { return true; }
    virtual bool IsRecordingShown() const { return false; }
    // Play kernels queue a move entered while the engine is to move; false here.
    virtual bool QueueMove(int from, int to, bool flag) {
        (void)from, (void)to, (void)flag;
        return false;
    }
    virtual void OnSquarePressed(int square) { (void)square; }
    virtual void OnSquareReleased(int square) { (void)square; }
    // Takes the last move back for a new one; answers 0.
    virtual int TakeBackMove() {
        CancelPendingMove();
        return 0;
    }

    // --- keys, null moves and lists of moves ---
    // A navigation key (its code with the modifier bits); answers whether it was used.
    bool OnKeyNavigate(std::int32_t key);
    // A key event as the frame's keyboard filter passes it.
    struct KeyPress {
        std::int32_t code = 0; // key with modifier bits
        char character = 0;    // 0 when the key gave none
    };
    // Fills the link with the kernel's key filter (called with a KeyPress, answers 1 for the
    // keys that navigate) and answers it.
    virtual Link GetKeyFilter(Link& filter);
    // Leaves the variation and enters its neighbour; at the main line, the start or the end.
    void JumpToPrevLine();
    void JumpToNextLine();
    // Leaves the variation and steps on without a question.
    void EndVariation();
    // Goes to the first node of the game holding the position; false (the cursor stays)
    // when none does.
    bool GotoPosition(const Position& position, bool refresh);
    // Whether a null move may be entered now: not in check and not right after a null move.
    bool CanEnterNullMove() const;
    // A null move, then the move.
    void PlayMoveAfterNullMove(const Move& move, int mode);
    // Plays the legal moves of the list in one batch; the comment goes before the first and an
    // evaluation (one whose kind is not -1) to the last.
    void PlayMoveList(const std::vector<Move>& moves, const SString& comment, int mode,
                      const EvalScore& evaluation = EvalScore());
    // A null move carrying the comment before it, then the list; nothing when no null move
    // may be entered.
    void PlayNullMoveThenList(const std::vector<Move>& moves, const SString& comment, int mode,
                              const EvalScore& evaluation = EvalScore());

    // --- the electronic board ---
    // Starts the electronic board for this kernel; kernels without one do nothing.
    virtual void UpdateElectronicBoard() {}
    // Whether the kernel can drive an electronic board at all.
    virtual bool HasElectronicBoard() const { return false; }
    // Whether a refresh and each move also go to the electronic board.
    virtual bool SendsToElectronicBoard() const { return false; }
    // Fills the query with the features of the current position; false: none known.
    virtual bool QueryPositionFeatures(PositionFeatureQuery& query) {
        (void)query;
        return false;
    }

    // --- recording ---
    // While recording, every edit is published as a game action through RecordAction.
    void SetRecording(bool on) { recording = on; }
    bool IsRecording() const { return recording; }
    // The engine kernel stamps the recording time on the move at the cursor; nothing here.
    virtual void StampRecordingTime() {}

    // --- engines (through the view's engine manager) ---
    // Whether the view's engine manager has a loaded engine whose output is not frozen.
    virtual bool HasActiveEngine();
    // Plays the move of the manager's first active engine as if the user entered it, when that
    // move is legal here; nothing without one.
    virtual void PlayEngineMove();
    // Whether the main engine's threat analysis may be switched now (see LocalEngineManager).
    virtual bool CanToggleMainEngineOutput();
    // Switches the main engine's threat analysis when it may be switched.
    virtual void ToggleMainEngineOutput();
    // The engine manager of the view, or null.
    LocalEngineManager* GetEngineManager();
    // Tells the view which side the engine plays (true: Black), for its board and panes.
    void NotifyEngineSide(bool engineBlack);

    // --- hooks of the engine, play and server kernels; neutral answers here ---
    // Play kernels rebuild their game environment and answer whether they did.
    virtual bool CreateEnvironment() { return false; }
    // The second kernel an engine kernel drives (its analysis kernel); null here.
    virtual MiniGameKernel* GetLinkedKernel() const { return nullptr; }
    // Play kernels switch a search mode and answer whether it was taken; accepted here.
    virtual bool SwitchSearchMode(bool on) {
        (void)on;
        return true;
    }
    // Play kernels drop the moves they queued and answer whether there were any.
    virtual bool ClearQueuedMoves() { return false; }
    // The hand-kept clock input of a side (0 White, 1 Black): the engine kernel opens one
    // window for the sides that use it and closes it with the last one.
    virtual void CloseClockInput() {}
    virtual ClockInputWindow* GetClockInput(int side) const {
        (void)side;
        return nullptr;
    }
    virtual bool IsClockInputOpen(int side) const {
        (void)side;
        return false;
    }
    virtual void ReleaseClockInput(int side) { (void)side; }
    virtual bool OpenClockInput(int side) {
        (void)side;
        return true;
    }
    // Whether a notation pane is visible and no long operation runs; the engine kernel asks
    // its view.
    virtual bool IsNotationShown() { return false; }
    // Slots the richer kernels keep free; they do nothing in every kernel.
    virtual void Reserved1() {}
    virtual void Reserved2() {}
    virtual int Reserved3() { return 0; }
    virtual bool Reserved4() { return true; }
    virtual bool Reserved5() { return true; }
    virtual void Reserved6() {}
    virtual int Reserved7() { return 0; }
    virtual int Reserved8() { return 0; }

    // --- print views ---
    // Print kinds of the print views.
    static constexpr int kPrintDiagram = 1;
    static constexpr int kPrintGame = 3;
    static constexpr int kPrintScoresheet = 14;
    // Open the print view of the score sheet, the game or a diagram of the current position in
    // the frame window; nothing while a 3D board is being made. Failures are dropped.
    virtual void PrintScoresheet(void* frame);
    virtual void PrintGame(void* frame);
    virtual void PrintDiagram(void* frame);
    // Makes the print view in the frame (through the print-view maker); null when none was
    // made.
    virtual RZView* CreatePrintView(void* frame, const RZPrintInfo& info);
    // The printing layer's maker of the kernel's print views; without one no view is made.
    void SetPrintViewMaker(std::unique_ptr<PrintViewMaker> maker) { printViews = std::move(maker); }

protected:
    // Hooks of the richer kernels; nothing in the base.
    virtual void GameChanged() {}
    virtual void GameLoaded();
    virtual void BeforeUserMove(const Move& move) { (void)move; }
    virtual void BeforeEngineMove(const Move& move) { (void)move; }
    virtual void AfterUserMove(const Move& move);
    // The user's move on the board or from the keyboard is in, and the view was told.
    virtual void AfterMoveEntered() {}
    virtual void AfterEngineMove(const Move& move);
    virtual void AfterMoveBack() {}
    // The publishers of edits: while recording, each hands its game action to RecordAction
    // with the move that was the last one before the edit.
    virtual void PublishPosition();
    virtual void PublishNewGame();
    virtual void PublishEdit();
    virtual void PublishAnnotation();
    virtual void PublishAnnotationText(const SString& text, bool afterMove);
    virtual void PublishDeleteVariation();
    virtual void PublishPromoteVariation();
    virtual void PublishDeletePreviousMoves();
    virtual void PublishDeleteRemainingMoves();
    virtual void PublishRemoveAnnotations(std::int32_t mask);
    // Records an action (a media recording, a server game); nothing in the base.
    virtual void RecordAction(const GameAction& action, const Move& contextMove, bool flag) {
        (void)action, (void)contextMove, (void)flag;
    }
    // Records the whole game; nothing in the base.
    virtual void PublishGame(bool flag) { (void)flag; }
    virtual void GameReplaced() {}
    virtual void PositionSetUp() {}
    // After a copy to the clipboard; nothing in the base.
    virtual void AfterClipboardCopy() {}
    // The game was replaced as a whole (a paste): the view and the recording follow.
    virtual void GameEdited();
    // Waits the replay step while messages keep flowing.
    virtual void WaitReplayStep(int milliseconds);
    // Redraws the bound board's position without marks; false when no board is bound.
    virtual bool RedrawBoardPosition();
    virtual bool ShouldResetEngines() const { return !quietEngines; }
    virtual bool ShouldTellEngines() const { return !quietEngines; }
    virtual int ChooseVariation();

    GameKernelWinLink* link; // not owned

private:
    // The engine outputs cleared and the header of a new game: result unknown, the default
    // white player.
    void ClearEnginesAndHeader();

    RZGame* game;
    std::unique_ptr<GameCursor> cursor;
    DirEntry databasePath;
    GameSnapshotStack undoStore;
    std::unique_ptr<MoveList> legalMoves;
    bool ownsGame;
    int replayDelay = 0;
    int updateLock = 0;
    int holds = 0;
    bool refreshingNotation = false;
    bool quietEngines = false;
    bool modified = false;
    bool recording = false;
    TrainingQuestions training{*this};
    KeyboardMoveEntry keyboard;
    MoveEntryModes entryModes;
    std::unique_ptr<GameKernelServices> services;
    SaveTargetChooser* targetChooser = nullptr; // not owned
    std::unique_ptr<PrintViewMaker> printViews;

    // The board side.
    BoardView* board = nullptr; // not owned
    BoardMarks marks;
    BoardMoveInput boardInput{*this};
    ClipboardTransfer clipboardTransfer{*this};
    NotationEdits edits{*this};
    LineNavigation navigation{*this};
    BesideBoardPictures pictures{*this};
    KernelEntryView entryView{*this};
    CallerMoves callerMoves{*this};
    // The board road reads the marks shown and the line mode, and runs the move hooks; the
    // clipboard's transfers run the hooks of an edited game and of a copy; the steps through
    // the game ask for the line to follow and run the hooks of a step; the callers' lists of
    // moves keep the engines quiet while they are played and publish the edit.
    friend class BoardMoveInput;
    friend class ClipboardTransfer;
    friend class LineNavigation;
    friend class CallerMoves;
};

} // namespace GameDocument
