#pragma once
// Small edits of the annotations behind a game cursor, addressed relative to its ply: the marks
// of the move just played, comments, symbols, time stamps, evaluations, critical positions and
// move-input questions, the diagram mark, a new game's variant note, deleting moves before or
// after the cursor, and stripping annotations together with their media files. They work only
// through the cursor and the game, so the kernels, the annotation input and the training and
// analysis code share them.
//
// "The last move" is the move that led to the cursor's position, or the game itself (its own
// annotation block) before the first move. An offset k names the move of ply index
// ply + k clamped to the line; on an empty line it names the game itself.
#include <cstdint>

class ArrowList;
class DirEntry;
struct EvalScore;
class GameCursor;
class Move;
class MoveAnnoBlock;
class MoveInputItem;
class MoveNode;
class Position;
class SquareMap;
class SString;
class TrainingItem;

// The owning slot of the annotation block of ply index `index` (a negative index: the game's
// own block); the slot may hold null.
MoveAnnoBlock*& AnnotationSlotAt(GameCursor& cursor, int index);
// The ply index an offset names, clamped to the line; -1 (the game itself) on an empty line.
int ClampedIndex(GameCursor& cursor, int offset);

// The last move's block; when it has none, a new empty block that is not yet attached, with
// created set (the caller attaches it with SetLastMoveAnnotations or deletes it).
MoveAnnoBlock* GetLastMoveAnnotations(GameCursor& cursor, bool& created);
// Attaches the block (taking it over) to the last move, or to the game before the first move.
void SetLastMoveAnnotations(GameCursor& cursor, MoveAnnoBlock* block);

// Copies the last move's arrows and coloured squares into the marks; a kind the block lacks
// leaves its part of the marks as it was.
void ReadMarks(GameCursor& cursor, SquareMap& squares, ArrowList& arrows);
// Stores the marks as the last move's coloured squares and arrows; with neither, removes both.
void StoreMarks(GameCursor& cursor, const SquareMap& squares, const ArrowList& arrows);
// Removes the coloured squares and arrows of the last move; a block left empty goes too.
void RemoveMarksOfLastMove(GameCursor& cursor);

// Appends the text (nothing when empty) after the move at the offset, with a blank between; on
// an empty line to the game's comment.
void SetMoveComment(GameCursor& cursor, const SString& text, int offset);
// The same with the text before the move.
void AddCommentBefore(GameCursor& cursor, const SString& text, int offset);
// Sets the move symbol (codes from 165 on give none) of the move at the offset; nothing on an
// empty line.
void SetMoveSymbol(GameCursor& cursor, int code, int offset);
// Merges the block into the block at the offset (the game's on an empty line); null does
// nothing.
void MergeAnnotations(GameCursor& cursor, const MoveAnnoBlock* block, int offset);
// The engine evaluation of the move at the offset; nothing for a score whose first value is -1
// or on an empty line.
void SetEngineEval(GameCursor& cursor, const EvalScore& score, int offset);
// The critical-position value (0 removes it) of the move at the offset; nothing on an empty
// line.
void SetCriticalPosition(GameCursor& cursor, std::int32_t value, int offset);
// The time stamp in milliseconds (0 removes it) of the move at the offset; nothing on an empty
// line.
void SetTimeStamp(GameCursor& cursor, std::int32_t milliseconds, int offset);
// The node's time stamp; false when its block holds none.
bool GetTimeStamp(const MoveNode& node, std::int32_t& milliseconds);
// The node's training question, or null.
TrainingItem* GetTrainingItem(const MoveNode& node);
// The node's training question when it asks for a move, else null.
MoveInputItem* GetMoveInputItem(const MoveNode& node);
// Adds a move-input question accepting the move (worth the points; the answer's value) to the
// move at ply + offset; nothing outside the line or when the move already has a question.
void AddMoveInputItem(GameCursor& cursor, const Move& move, int offset, std::int16_t points,
                      std::int16_t answerValue);

// Marks the last move with a diagram, or removes the mark when it is there.
void ToggleDiagramMark(GameCursor& cursor);
// The start number a Chess960 position carries (set when the game was set up); -1 for other
// positions. Chess960StartNumber (app/chess/chess960startaliases.h) reads the number from the
// pieces on the back ranks instead.
int StoredChess960Number(const Position& position);
// Appends the name of the cursor's variant (with the Chess960 start number) to the game's
// comment; nothing in classical chess.
void AddVariantComment(GameCursor& cursor);
// From ply 2 on, the position before the last move becomes the game's start and the cursor
// stands after the same move again; nothing below ply 2.
void DeletePreviousMoves(GameCursor& cursor);
// Cuts the line after the cursor; a line of one move without variations, with the cursor
// after it, loses that move too.
void TrimRemainingMoves(GameCursor& cursor);
// Back to the start, then removes the annotation kinds of the mask from the whole game (-1:
// everything, the variations and the annotator's name too); with a media kind in the mask and
// a database path, DeleteMediaFiles follows, after the removal.
void RemoveAnnotationsWithMedia(GameCursor& cursor, std::int32_t mask, const DirEntry& database);
// Deletes the media files that the game's media annotations name from the database's media
// folders, then removes those annotations. A file is deleted only when it lies inside the
// media folder and no other game of the database names it.
void DeleteMediaFiles(GameCursor& cursor, const DirEntry& database);
