#pragma once
// The cursor through which the program walks and edits the move tree of a game: the position
// reached, the variations entered to reach it, stepping, jumping, finding positions, and the
// editing of moves and variations at the cursor.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "app/chess/movemodelistener.h"
#include "app/chess/movenode.h"
#include "app/chess/pathstack.h"
#include "app/core/data/boardmarks.h"
#include "framework/base/link.h"
#include "framework/base/sstring.h"

class LineList;
class Move;
class MoveLine;
class Position;
class RZGame;
class SetupPosition;

// Number of moves of the line entered by the top entry of a path; 0 when it names no list.
int TopLineLength(const PathStack& path);

// A place in a game's move tree with the operations that walk and edit the tree there.
// The cursor does not own the game, which must outlive it.
class GameCursor {
public:
    // Most plies a line holds.
    static constexpr int kMaxPlies = 600;
    // AddMove modes: ask the owner, overwrite the rest of the line, cancel, and the bits that
    // choose a variation (its index in the low six bits) to replace or to revalidate.
    static constexpr int kModeAsk = 64;
    static constexpr int kModeOverwrite = 128;
    static constexpr int kModeCancel = -1;
    static constexpr int kModeReplaceVariation = 0x100;
    static constexpr int kModeReplaceFirstMove = 0x400;
    // StartNewVariation: the new variation would nest deeper than GameBody::kMaxReadDepth.
    static constexpr int kVariationTooDeep = 3;

    // A cursor at the start of the game; without a game, on a classical start position.
    explicit GameCursor(RZGame* game);
    // Same game, position and path; no saved position, empty history.
    GameCursor(const GameCursor& other);
    GameCursor& operator=(const GameCursor&) = delete;
    // Deletes the positions and stacks.
    ~GameCursor();

    // Takes the other's game, position and path; forgets the saved position.
    void Assign(const GameCursor& other);
    // Puts the position and path aside.
    void SavePosition();
    // Brings back what SavePosition put aside, once.
    void RestorePosition();
    // Forgets the saved position.
    void DiscardSaved() { hasSaved = false; }
    // Empties the history and forgets the saved position.
    void ClearHistoryAndSaved();
    // Pushes position and path on the history.
    void PushHistory();
    // Pops position and path from the history; 0 when it is empty, else 1.
    int PopHistory();

    // --- queries ---
    // The ply of the current position.
    int GetPly() const;
    // Number of variations entered.
    int GetDepth() const { return path.GetCount(); }
    // True with a game whose body does not start from a set-up position.
    bool StartsFromInitialPosition() const;
    // The set-up of the game's body.
    SetupPosition& GetSetupPosition();
    // A set-up of the current position with the move number at the cursor.
    void MakeSetupFromCurrent(SetupPosition& out) const;
    // The ply at which the current line ends.
    int GetLineLength();
    // The node played from the position at ply along the entered path.
    MoveNode& GetMove(int ply);
    // Whether the line holds a move after the next one (the current ply is below the line's
    // length less one).
    bool HasMoveAfterNext();
    // The node played after the next move; the cursor's empty node when there is none.
    MoveNode& GetMoveAfterNext();
    // The node that led to the current position; a null node at ply 0.
    const MoveNode& GetLastMove();
    // The line of the deepest entered variation, or the main line.
    MoveLine& GetCurrentLine();
    // True just after the first move of the entered variation.
    bool IsAtVariationStart() const;
    // The variations pointer of the node at ply; null when there is no such node.
    LineList** GetVariationsAt(int ply);
    // Number of variations at ply; -1 without a node or variations.
    int GetVariationCount(int ply);
    // Move assessment symbol (byte 0 of the symbol word) of the node at ply.
    int GetMoveSymbol(int ply);
    // Replace byte 0, 1 or 2 of the node's symbol word (codes of 165 and above become 0);
    // 1 when there is no node at ply.
    int SetMoveAnnotation(int ply, int value);
    int SetPositionAnnotation(int ply, int value);
    int SetPrefixAnnotation(int ply, int value);
    // The move at ply with its move number; empty outside the line.
    SString GetMoveText(int ply);
    // Takes (answers and clears) the depth mark of the variations at the cursor.
    bool TakeDepthMark();
    // The place of the cursor as a count of steps of the tree walk; 0 at the start.
    int GetTreeIndex();

    // --- navigation ---
    // Back to the game's start (depth 0).
    void GotoStart();
    // The position and the game's set-up become the variant's standard start.
    void ResetToStart();
    // The game starts from the standard start of the variant.
    void SetVariant(int variant);
    // The game starts from a copy of the position (move 1); GotoStart.
    void SetStartPosition(const Position& start);
    // The game starts from the set-up; GotoStart.
    void SetupFromPosition(const SetupPosition& setup);
    // Plays the node unless 600 plies were played.
    void PlayMove(const MoveNode& node);
    // One move forward along the current line.
    void Forward();
    // One move back; with leaveVariation, at the first move of a variation it is left.
    void Back(bool leaveVariation);
    // Takes the node back (or leaves the variation, see Back).
    void TakeBack(const MoveNode& node, bool leaveVariation);
    // Enters variation i of the node at the cursor; 2 when there is none.
    int EnterVariation(int i);
    // Back to the branch position of the entered variation; 2 at the main line.
    int LeaveVariation();
    // How many variations the move at the ply of the cursor's own line has (inside a
    // variation its own alternatives, not the main line's); 0 at or past the line's end.
    int VariationsAt(int ply);
    // Back in the line of the given depth after visiting variations below it: leaves those
    // variations, and only those, then goes to the ply. (Going to the ply of a variation's
    // first move first would leave that variation, and leaving then one more.)
    void ReturnToLine(int depth, int ply);
    // Adds an empty variation at the cursor and enters it. 0 done; 1 at the end of the line or
    // out of memory, 2 when it cannot be entered, kVariationTooDeep when the cursor stands
    // GameBody::kMaxReadDepth variations deep already (the tree is left as it was).
    int StartNewVariation();
    // Replays to the ply (clamped to the line) from the nearest branch position.
    void GotoPly(int ply);
    // To the end of the current line.
    void GotoEnd();
    // Follows a path of entered variations from the start, then goes to the ply.
    void GotoPath(const PathStack& other, int ply);
    // To the place reached after index steps of the tree walk.
    void GotoTreeIndex(int index, bool stopAtLineEnd);
    // Searches the tree by variation depth for a position with the same board, side to move
    // and castling rights; true when found (the cursor stays there).
    bool FindPosition(const Position& wanted);

    // --- editing ---
    // Adds a move at the cursor (already known to be legal), with its text when the game's
    // body makes texts; 0 done, 1 refused or cancelled, 19 no new variation could be started.
    int AddMove(int from, int to, int promotion, int mode);
    // AddMove with the squares and promotion kind of a move.
    int AddMove(const Move& move, int mode);
    // AddMove with the squares and promotion kind of a node.
    int AddMove(const MoveNode& node, int mode);
    // Adds a move (already known to be legal) at the end of the current line, where the cursor
    // stands: what AddMove does there, without looking for moves after the cursor. The way a
    // reader builds a game move by move. The node added (in the line, valid until the line
    // grows again); null past the most plies, without a game or line, or with the cursor before
    // the end of its line (AddMove decides there).
    MoveNode* AppendMove(int from, int to, int promotion);
    // AppendMove for a plain move of standard chess the caller has matched: the piece code
    // `piece` goes from -> to and takes the code `captured` standing there (0: none), no
    // castling, en passant or promotion. The node is filled in from these alone, as completing
    // it against the position would.
    MoveNode* AppendPlainMove(int from, int to, int piece, int captured);
    // Makes this game's start and moves those of the other cursor's current line.
    void CopyLineFrom(GameCursor& other);
    // Cuts the current line at the cursor, carrying a long source comment backwards.
    int DeleteRemainingMoves();
    // Empties the game; GotoStart.
    void ClearGame();
    // Removes every annotation of the game.
    void RemoveAllAnnotations();
    // Leaves and removes the entered variation; -1 when it is missing.
    int DeleteVariation();
    // The delete-variation command: keeps sub-variations that branch further, see the source.
    int DeleteVariationOrTail();
    // Exchanges the entered variation with the continuation of its parent line.
    int PromoteVariation();
    // Exchanges variations i and j at the cursor; -1 when that fails.
    int SwapVariations(int i, int j);
    // Inserts the entered variation (even length) into its parent line in front of the branch.
    int InsertVariationIntoGame();
    // Promotes a variation that reaches the parent's position by another move order.
    int ExchangeMoves();
    // Makes the current position the game's start; everything before it is dropped.
    int MakeCurrentPositionStart();
    // Turns a game of the rule-less variant into classical chess, cutting illegal moves.
    void ConvertToClassical();
    // Arrows tracing backwards the moves that brought a piece onto each listed square.
    ArrowList PiecePathArrows(const SquareList& squares);

    MoveModeListener* askMode = nullptr; // asked by AddMove for a move inside a line; not owned
    RZGame* game = nullptr;              // the game walked; not owned
    Position* position = nullptr;        // the current position; owned
    Position* savedPosition = nullptr;   // put aside by SavePosition; owned
    bool hasSaved = false;               // savedPosition and savedPath are valid
    PathStack path;                      // variations entered, outermost first
    PathStack savedPath;                 // put aside by SavePosition
    MoveNode endNode;                    // stands for the node at the end of a line
    std::vector<std::unique_ptr<PathStack>> historyPaths; // history paths, reused
    PositionStack historyPositions;                       // history positions
    std::uint32_t historyCount = 0;                       // history entries in use

private:
    int StartPly(const PathEntry& entry) const;
    MoveNode& NodeAtCursor();
    // A node of the squares and promotion completed against the current position; a promotion
    // without a kind becomes a queen.
    void CompleteNode(MoveNode& node, int from, int to, int promotion) const;
    // An empty node at the end of the line the cursor stands at the end of, for a move to be
    // appended; null where AppendMove appends none (see there) or out of memory.
    MoveNode* AppendEmptyNode();
    // Plays the node just appended and writes its text where the body makes texts.
    void PlayAppended(MoveNode& node);
    void ClearPath();
    void DropTopEntry();
    bool SetSymbolByte(int ply, int byte, int value);
    bool WalkLine(int& steps, const std::function<bool(int steps, bool atLineEnd)>& stop);
    bool SearchLevel(int remaining, const Position& wanted, bool& anyVariations);
    MoveLine* ParentLine(int& parentStart);
};
