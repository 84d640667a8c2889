#pragma once
// LineTrainer: practises a tree of moves (one game with its variations) in the play window.
// The program answers the user's moves from the tree, warns through the opening coach when the
// user leaves it, and can show the expected move. The tree comes from the current game, an
// opening of the openings training database or an endgame of the endgames training database;
// in those databases each game is one entry, its white player the entry's name and its black
// player the entry's variation.
#include "app/chess/movenode.h"
#include "framework/base/sstring.h"

#include <functional>
#include <memory>
#include <vector>

class Database;
class GameCursor;
class LineTrainer;
class Position;
class RandomGenerator;
class RZGame;
class SetupPosition;

// How the opening coach dialog ended.
struct OpeningCoachAnswer {
    // Closed with one of its buttons (not with the window's close or Escape).
    bool byButton = false;
    // "Ok, I take that back" rather than "Ignore".
    bool takeBack = false;
    // The check box "Opening training is enabled".
    bool keepTraining = true;
};

// What the trainer reads of and asks from its play kernel and the play window.
class LineTrainerHost {
public:
    virtual ~LineTrainerHost() = default;
    // The kernel's game as its cursor stands: its current ply and its moves.
    virtual GameCursor& GetKernelCursor() = 0;
    // The kernel starts a new game (which calls PrepareGame).
    virtual void StartNewGame() = 0;
    // The kernel takes the set-up as its start position.
    virtual void TakeStartPosition(const SetupPosition& setup) = 0;
    // The kernel plays a move of the tree (play mode 128).
    virtual void PlayTreeMove(const MoveNode& move) = 0;
    // The kernel shows a move on the board with the mark kind.
    virtual void ShowMoveOnBoard(const MoveNode& move, int markKind) = 0;
    // Opens the openings (true) or endgames training database; null when it cannot be opened.
    virtual Database* OpenTrainingDatabase(bool openings) = 0;
    // Releases a database the previous call opened.
    virtual void CloseTrainingDatabase(Database* database) = 0;
    // The training dialog for the trainer's openings flag; true when confirmed.
    virtual bool AskTrainingEntry(LineTrainer& trainer) = 0;
    // The confirmation of the training from the current game; true when confirmed.
    virtual bool AskCurrentGameTraining(LineTrainer& trainer) = 0;
    // The opening coach after a move that left the tree.
    virtual OpeningCoachAnswer AskOpeningCoach(LineTrainer& trainer) = 0;
    // Tells the user that the training database offers nothing to train (missing, damaged or
    // without named games).
    virtual void ReportNoEntries() = 0;
};

class LineTrainer {
public:
    // Kinds of training.
    static constexpr int kNone = 0;
    static constexpr int kCurrentGame = 1;
    static constexpr int kOpening = 2;
    static constexpr int kEndgame = 3;
    // The side marker before the first game of a training.
    static constexpr int kSideUndecided = 16;
    // The games of a training database that are listed and searched.
    static constexpr int kGamesRead = 500;
    // The result of following a game that left the tree.
    static constexpr int kLeftTree = 600;
    // The weighted slots a reply is drawn from.
    static constexpr int kReplySlots = 64;
    // The play mode of the moves the trainer plays itself.
    static constexpr int kTreeMoveMode = 128;

    // The trainer of the kernel (not owned), which outlives it.
    explicit LineTrainer(LineTrainerHost& host);
    ~LineTrainer();
    LineTrainer(const LineTrainer&) = delete;
    LineTrainer& operator=(const LineTrainer&) = delete;

    // Creates the training game and its cursor when missing; false when that fails.
    bool EnsureGame();
    // Idle: depth 0, kind 0, an empty training game and empty lists.
    void Reset();

    // The names (openings flag set, not detailed), the entries (openings flag set, detailed)
    // or the endgame entries (openings flag clear).
    const std::vector<SString>& GetEntryList(bool detailed) const;
    // The selected text of that list; empty when the selection lies outside it.
    SString GetSelectedEntry(bool detailed) const;
    // Selects the first entry of the list equal to the text; the first entry when none is.
    void SelectEntry(bool detailed, const SString& text);
    void SelectEndgameEntry(const SString& text);
    // The entry name and variation of a game: its players, or the first two lines of its
    // game text in the program's text language when that is not language 0.
    void GetEntryNames(RZGame& game, SString& name, SString& variation) const;
    // "name/variation" (or the name alone) of the loaded training game; empty before any.
    SString GetTitle() const;

    // Start the three kinds; each resets first and stays idle unless its dialog is confirmed.
    // A training database without entries starts nothing and is reported.
    void StartFromCurrentGame();
    void StartOpening();
    void StartEndgame();
    // The kernel's command for a kind: stops the trainer when the kind runs, else starts it.
    void Toggle(int value);

    // The program's move from the tree at the kernel's current ply; false when there is none.
    bool NextMoveFromTree(MoveNode& move);
    // A tree move for the ply before the kernel's current ply (the move the user should have
    // played); false when there is none.
    bool HintMove(MoveNode& move);
    // The kernel's last move while a kind runs with learn move order and the game has moves.
    bool GetKernelLastMove(MoveNode& move);
    // Under the same conditions, the hint move, which the kernel then shows on the board.
    bool ShowExpectedMove(MoveNode& move);
    // Whether two moves are the same move of a tree: the same squares, and the same promotion
    // piece for a promotion. Lines read from a database carry no special bits, so these decide.
    static bool IsSameMove(const MoveNode& a, const MoveNode& b);
    // Whether the move is the current line's move at the ply or the first move of one of the
    // variations that branch there (the cursor must stand on the line).
    bool IsInTree(int ply, const MoveNode& move);
    // The final position and the moves of an entry's line; a cleared position and an empty
    // text when the entry matches no game.
    void Preview(const SString& entry, Position& position, SString& text);
    // The kernel's current position and its moves up to there.
    void CurrentGamePreview(Position& position, SString& text);

    // A game starts: without learn move order the kernel plays one line of the tree up to its
    // end. Answers the program's colour (0 White, 1 Black): the side not to move then, or
    // with change sides the other side than in the game before.
    int PrepareGame();
    // After a user move: false when the move left the tree and the user takes it back.
    bool CheckUserMove();

    int GetKind() const { return kind; }
    int GetDepth() const { return depth; }
    bool IsActive() const { return kind != kNone; }
    // The training game (made on first use; null before).
    RZGame* GetTrainingGame() const { return game.get(); }

    // The program's text language and the second language of its pair (GetEntryNames).
    int textLanguage = 0;
    int secondLanguage = 0;
    bool learnMoveOrder = false;
    bool detailed = false;
    bool changeSides = false;
    // True while the dialog works on the openings database, false for the endgames.
    bool openings = true;
    // The generator of the tree's replies; null for the program's global generator.
    RandomGenerator* random = nullptr;

private:
    void LoadOpeningLists();
    void LoadEndgameList();
    // Hands the entry name and variation of each of the first games of the opening or endgame
    // training database that has a name to `take`.
    void ReadEntryNames(bool openings,
                        const std::function<void(const SString&, const SString&)>& take);
    // Loads the game of the entry into the training game and computes the depth; false when
    // no game matches.
    bool LoadEntryGame(const SString& entry, bool endgame);
    // Whether the game's names match the entry split into name and variation (an opening), or
    // "name/variation" equals the entry (an endgame), lower-cased.
    bool Matches(RZGame& candidate, const SString& entry, bool endgame) const;
    // The number of the first of the database's first 500 games that matches; 0 when none.
    int FindEntryGame(Database& database, const SString& entry, bool endgame, RZGame& found);
    void ComputeDepth();
    // Follows the kernel's game through the tree up to ply n; kLeftTree when it left the tree.
    int FollowKernelGame(int n);
    // A move drawn from the weighted candidates at the ply where the cursor stands.
    bool PickReply(int ply, MoveNode& move);
    // The side marker's step at a new game.
    int NextSide();
    void StartLoadedEntry(const SString& entry, bool endgame);

    LineTrainerHost& host;
    std::unique_ptr<RZGame> game;
    std::unique_ptr<GameCursor> cursor;
    std::vector<SString> names;
    std::vector<SString> entries;
    std::vector<SString> endgameEntries;
    int side = kSideUndecided;
    int selectedName = 0;
    int selectedEntry = 0;
    int selectedEndgame = 0;
    int depth = 0;
    int kind = kNone;
    bool loaded = false;
};

// The same object under the name the play mode's text pieces give it.
using OpeningTrainer = LineTrainer;
// The cursor of the training game's line and variations.
using TrainingLineCursor = GameCursor;
