/*
 * Carries one game edit as a kind, a value and at most one payload, and replays it on a cursor.
 * The Make functions fill these fields, Write and ReadPayload turn them into bytes and back in the
 * same field order, and the script text is Base64 over those bytes. ApplyChecked wraps Apply with
 * a comparison of the cursor's last move, made before or after the edit depending on the kind. A
 * new kind therefore needs a look at each switch here, since an unlisted kind falls into the
 * defaults.
 */
#include "app/game/kernel/gameaction.h"

#include "app/chess/attacktests.h"
#include "app/chess/evalscore.h"
#include "app/chess/gamecursor.h"
#include "app/chess/gamesnapshot.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/movenode.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/core/data/base64.h"
#include "app/core/data/databuffer.h"
#include "framework/base/sstring.h"

#include <string>

namespace {

// Bytes of the server move's stored form.
constexpr std::int32_t kServerMoveBytes = 4 + 3 + 4 + 2 + 2 + 4;

// The annotation block of the cursor's last move; the game's own block at the start or when
// the game level is requested.
MoveAnnoBlock* TargetBlock(GameCursor& cursor, bool gameLevel) {
    const int ply = cursor.GetPly();
    // The ply test has to come before GetMove, because at the start the index ply - 1 would be -1.
    if (gameLevel || ply == 0)
        return &cursor.game->body.GetGameAnnotations();
    return cursor.GetMove(ply - 1).GetAnnotations();
}

// The coordinate text of a move, such as "e2e4".
std::string SquareText(int square) {
    // Square 33 gives file 33 / 8 = 4 and rank 33 % 8 = 1, hence "e2".
    return {static_cast<char>('a' + square / 8), static_cast<char>('1' + square % 8)};
}

} // namespace

GameAction::GameAction(std::int32_t kind, std::int32_t value) : kind(kind), value(value) {}

GameAction::GameAction(const GameAction& other) {
    CopyFrom(other);
}

GameAction& GameAction::operator=(const GameAction& other) {
    // CopyFrom clears the payload before it copies, so assigning an action to itself would lose
    // the payload without this test.
    if (this != &other)
        CopyFrom(other);
    return *this;
}

GameAction::~GameAction() {
    Clear();
}

GameAction GameAction::MakeGotoIndex(std::int32_t index) {
    return GameAction(kGotoIndex, index);
}

GameAction GameAction::MakeMove(const Move& move, std::int32_t mode) {
    // For a move the value is the cursor mode, which Apply later passes on to AddMove.
    GameAction action(kMove, mode);
    action.move = CompactMove(move.from, move.to, move.special, move.promotion);
    return action;
}

GameAction GameAction::MakeServerMove(const ServerMoveRecord& record) {
    GameAction action(kServerMove, 0);
    action.serverMove = std::make_unique<ServerMoveRecord>(record);
    return action;
}

GameAction GameAction::MakeAnnotation(const MoveAnnoBlock& block, bool gameLevel) {
    GameAction action(kAnnotation, gameLevel ? 1 : 0);
    action.annotations = std::make_unique<MoveAnnoBlock>(block);
    return action;
}

GameAction GameAction::MakeSetGame(const GameCursor& cursor) {
    GameAction action(kSetGame, 0);
    action.game = std::make_unique<GameWithCursor>(cursor);
    return action;
}

GameAction GameAction::MakeText(const SString& text, bool gameLevel, bool afterMove) {
    GameAction action(kAddText, gameLevel ? 1 : 0);
    action.annotations = std::make_unique<MoveAnnoBlock>();
    // The choice of slot is the only record of where the text belongs: ApplyText looks at which
    // slot is filled to decide between appending after or before the move.
    if (afterMove)
        action.annotations->SetText(text, 0, kTextLanguage);
    else
        action.annotations->SetPreText(text, 0, kTextLanguage);
    return action;
}

void GameAction::CopyFrom(const GameAction& other) {
    // Old payloads go first, since the copies below run only for payloads the other action has; a
    // leftover one would otherwise survive.
    Clear();
    kind = other.kind;
    value = other.value;
    move = other.move;
    if (other.game)
        game = std::make_unique<GameWithCursor>(*other.game);
    if (other.serverMove)
        serverMove = std::make_unique<ServerMoveRecord>(*other.serverMove);
    if (other.annotations)
        annotations = std::make_unique<MoveAnnoBlock>(*other.annotations);
}

// Kind and value stay as they are; a caller that wants an empty action, such as Read, must zero
// them itself.
void GameAction::Clear() {
    game.reset();
    serverMove.reset();
    annotations.reset();
    move = CompactMove();
}

// Every stored action starts with eight bytes of kind and value. A move adds four bytes for 12 in
// all, a server move adds 19 for 27. Any change of order or width here must be made in ReadPayload
// too.
void GameAction::Write(DataBuffer& buffer) const {
    buffer.WriteInt(kind);
    buffer.WriteInt(value);
    switch (kind) {
    case kSetGame:
        if (game)
            game->Write(buffer);
        break;
    case kMove:
        buffer.WriteByte(move.from);
        buffer.WriteByte(move.to);
        buffer.WriteByte(move.special);
        buffer.WriteByte(move.promotion);
        break;
    case kServerMove:
        if (serverMove) {
            buffer.WriteInt(serverMove->sessionNumber);
            buffer.WriteByte(serverMove->from);
            buffer.WriteByte(serverMove->to);
            buffer.WriteByte(serverMove->promotion);
            buffer.WriteInt(serverMove->clockTime);
            // The cast keeps the 16 bits: an index of 65535 goes out as -1, and the reader's cast
            // to unsigned restores 65535.
            buffer.WriteShort(static_cast<std::int16_t>(serverMove->moveIndex));
            buffer.WriteShort(static_cast<std::int16_t>(serverMove->flags));
            buffer.WriteInt(serverMove->engineEval);
        }
        break;
    // Without a block a zero count is still written, because ReadPayload demands two bytes for
    // these kinds and would refuse the action otherwise.
    case kAnnotation:
    case kAddText:
        if (annotations)
            annotations->Write(buffer);
        else
            buffer.WriteShort(0);
        break;
    default:
        break;
    }
}

bool GameAction::Read(DataBuffer& buffer) {
    Clear();
    // Zeroed before the length test, so that an early return also leaves a kind-0 action instead
    // of the previous one.
    kind = value = 0;
    if (buffer.Available() < 8)
        return false;
    kind = buffer.ReadInt();
    value = buffer.ReadInt();
    if (ReadPayload(buffer))
        return true;
    // A cut or overlong payload: nothing of it may be applied.
    Clear();
    kind = value = 0;
    return false;
}

SString GameAction::ToScriptText() const {
    // The stored form starts in a buffer of the size most actions fit.
    DataBuffer buffer(kScriptBufferSize);
    Write(buffer);
    Base64Coder coder;
    coder.Encode(buffer.GetData(), static_cast<std::uint32_t>(buffer.GetDataLength()));
    return SString(coder.GetEncoded() != nullptr ? coder.GetEncoded() : "");
}

bool GameAction::ReadScriptText(const SString& text) {
    Base64Coder coder;
    coder.Decode(reinterpret_cast<const std::uint8_t*>(text.GetStr()), text.Len());
    const std::uint8_t* decoded = coder.GetDecoded();
    // When decoding yields nothing the buffer gets length 0, and Read turns it down at its
    // eight-byte test.
    DataBuffer buffer(decoded, decoded != nullptr ? coder.GetDecodedLength() : 0);
    buffer.Rewind();
    return Read(buffer);
}

bool GameAction::ReadPayload(DataBuffer& buffer) {
    switch (kind) {
    case kSetGame:
        // The game is stored before it is known to be complete; if its reading fails, Read drops
        // it again through Clear.
        game = std::make_unique<GameWithCursor>();
        return game->Read(buffer) == 1;
    case kMove:
        if (buffer.Available() < 4)
            return false;
        move.from = buffer.ReadByte();
        move.to = buffer.ReadByte();
        move.special = buffer.ReadByte();
        move.promotion = buffer.ReadByte();
        return true;
    case kServerMove: {
        // One test covers all the reads below: 4 + 3 + 4 + 2 + 2 + 4 = 19 bytes.
        if (buffer.Available() < kServerMoveBytes)
            return false;
        auto record = std::make_unique<ServerMoveRecord>();
        record->sessionNumber = buffer.ReadInt();
        record->from = buffer.ReadByte();
        record->to = buffer.ReadByte();
        record->promotion = buffer.ReadByte();
        record->clockTime = buffer.ReadInt();
        record->moveIndex = static_cast<std::uint16_t>(buffer.ReadShort());
        record->flags = static_cast<std::uint16_t>(buffer.ReadShort());
        record->engineEval = buffer.ReadInt();
        serverMove = std::move(record);
        return true;
    }
    case kAnnotation:
    case kAddText: {
        if (buffer.Available() < 2)
            return false;
        // Read as unsigned, so a stored count above 32767 does not turn negative.
        const auto count = static_cast<std::uint16_t>(buffer.ReadShort());
        annotations = std::make_unique<MoveAnnoBlock>();
        return annotations->Read(count, buffer);
    }
    // Kinds without a payload end here, and so do unknown numbers: they are read successfully, and
    // Apply then does nothing for them.
    default:
        return true;
    }
}

// Only converts the payload into a move; no cursor is touched, and out keeps its value when the
// answer is false.
bool GameAction::ApplyMove(Move& out) const {
    if (kind == kMove) {
        out = Move(move);
        return true;
    }
    if (kind == kServerMove && serverMove) {
        out = Move(serverMove->from, serverMove->to, serverMove->promotion);
        out.special = MoveFlag::kNullMove;
        return true;
    }
    return false;
}

// A move is dropped without notice when the position is not a chess position or the move is
// implausible. A caller that must know compares the ply before and after, as ApplyServerMove does.
void GameAction::AddPlausibleMove(GameCursor& cursor, int from, int to, int promotion,
                                  int mode) const {
    const ChessPosition* position = cursor.position->AsChessPosition();
    if (position == nullptr || !IsMovePlausible(*position, from, to))
        return;
    cursor.AddMove(from, to, promotion, mode);
}

// True does not mean that something changed: a missing payload or a dropped move also answers
// true.
bool GameAction::Apply(GameCursor& cursor) const {
    switch (kind) {
    case kNewGame:
        cursor.ClearGame();
        cursor.ResetToStart();
        return true;
    case kSetGame:
        if (game)
            game->RestoreInto(*cursor.game, cursor);
        return true;
    case kGotoIndex:
        cursor.GotoTreeIndex(value, false);
        // The index actually reached is compared, so a target the cursor could not get to shows up
        // as false.
        return cursor.GetTreeIndex() == value;
    case kMove: {
        // Replaying must not stop for a question. With the cursor at ply 6 of a line of length 10,
        // kModeAsk becomes kModeOverwrite; at ply 10 nothing follows and the mode is passed on
        // unchanged.
        const bool continues = cursor.GetPly() < cursor.GetLineLength();
        const int mode =
            value == GameCursor::kModeAsk && continues ? GameCursor::kModeOverwrite : value;
        AddPlausibleMove(cursor, move.from, move.to, move.promotion, mode);
        return true;
    }
    case kServerMove:
        ApplyServerMove(cursor);
        return true;
    case kAnnotation:
        if (annotations) {
            if (MoveAnnoBlock* target = TargetBlock(cursor, value == 1))
                target->Merge(*annotations);
        }
        return true;
    case kDeleteVariation:
        cursor.DeleteVariation();
        return true;
    case kPromoteVariation:
        cursor.PromoteVariation();
        return true;
    case kDeletePreviousMoves:
        cursor.MakeCurrentPositionStart();
        return true;
    case kDeleteRemainingMoves:
        cursor.DeleteRemainingMoves();
        return true;
    case kRemoveAnnotations:
        cursor.game->body.RemoveAnnotations(value, true);
        return true;
    case kAddText:
        ApplyText(cursor);
        return true;
    default:
        return true;
    }
}

void GameAction::ApplyServerMove(GameCursor& cursor) const {
    if (!serverMove)
        return;
    // Ply and side to move are taken before the move is added, because adding it changes both and
    // the clock belongs to the side that moved.
    const int plyBefore = cursor.GetPly();
    const bool whiteMoves = !cursor.position->IsBlackToMove();
    AddPlausibleMove(cursor, serverMove->from, serverMove->to, serverMove->promotion,
                     GameCursor::kModeOverwrite);
    // An unchanged ply means the move was dropped. Going on would write the clock and score to the
    // move before it, or index -1 at the start.
    if (cursor.GetPly() == plyBefore)
        return;
    MoveAnnoBlock* block = cursor.GetMove(cursor.GetPly() - 1).GetAnnotations();
    if (block == nullptr)
        return;
    if (whiteMoves)
        block->SetWhiteClock(serverMove->clockTime);
    else
        block->SetBlackClock(serverMove->clockTime);
    // The score scale ends at ±30000 (mate now); a server's value beyond it is no score.
    constexpr std::int32_t kLargestScore = 30000;
    const std::int32_t eval = serverMove->engineEval;
    // Both limits are included: 30000 and -30000 are stored, 30001 is skipped, and 0 stands for no
    // evaluation.
    if (eval != 0 && eval >= -kLargestScore && eval <= kLargestScore) {
        EvalScore score;
        score.FromScore(eval);
        block->SetEngineEval(score);
    }
}

void GameAction::ApplyText(GameCursor& cursor) const {
    if (!annotations)
        return;
    MoveAnnoBlock* target = TargetBlock(cursor, value != 0);
    if (target == nullptr)
        return;
    // The text after the move wins; a text before it is used only when the first is lacking. The
    // text is appended, so applying the same action twice adds it twice.
    if (annotations->HasTextFor(kTextLanguage))
        target->AppendText(annotations->GetText(kTextLanguage), 0, kTextLanguage);
    else if (annotations->HasPreTextFor(kTextLanguage))
        target->AppendPreText(annotations->GetPreText(kTextLanguage), 0, kTextLanguage);
}

bool GameAction::ApplyChecked(GameCursor& cursor, const Move& context) const {
    // A mismatch here returns before Apply, leaving the cursor and game untouched.
    if (NeedsContextBefore() && !LastMoveMatches(cursor, context))
        return false;
    const bool applied = Apply(cursor);
    // For these kinds the edit has already been made when the match is tested, and false does not
    // undo it. The match alone decides the answer; the result of Apply is dropped.
    if (NeedsContextAfter())
        return LastMoveMatches(cursor, context);
    return applied;
}

bool GameAction::LastMoveMatches(GameCursor& cursor, const Move& context) {
    const int ply = cursor.GetPly();
    // At the start there is no move to compare, so every context is accepted.
    if (ply == 0)
        return true;
    const Move last(cursor.GetMove(ply - 1));
    if (last.from != context.from || last.to != context.to)
        return false;
    // The promotion piece counts only if the context is flagged as a promotion: a flagged context
    // with another piece fails, while an unflagged one matches on its squares alone.
    return (context.special & MoveFlag::kPromotion) == 0 || last.promotion == context.promotion;
}

bool GameAction::ChangesGame() const {
    // The range test relies on the kinds being numbered without gaps from kNewGame to kAddText; a
    // kind added after kAddText needs a new upper bound. A step is left out because it only moves
    // the cursor.
    return kind >= kNewGame && kind <= kAddText && kind != kGotoIndex;
}

// Annotation and text kinds answer false here although ChangesGame answers true, since they leave
// the moves as they are.
bool GameAction::ChangesMoveTree() const {
    switch (kind) {
    case kNewGame:
    case kMove:
    case kServerMove:
    case kDeleteVariation:
    case kPromoteVariation:
    case kDeletePreviousMoves:
    case kDeleteRemainingMoves:
        return true;
    default:
        return false;
    }
}

// These kinds act on the place where the cursor already stands, so the context must hold before
// they run. New game, set game and the removal of annotations are in neither this list nor the
// next and run unchecked.
bool GameAction::NeedsContextBefore() const {
    switch (kind) {
    case kMove:
    case kServerMove:
    case kAnnotation:
    case kPromoteVariation:
    case kDeleteRemainingMoves:
    case kAddText:
        return true;
    default:
        return false;
    }
}

bool GameAction::NeedsContextAfter() const {
    return kind == kGotoIndex || kind == kDeleteVariation || kind == kDeletePreviousMoves;
}

bool GameAction::IsPending(GameCursor& cursor) const {
    return kind != kGotoIndex || cursor.GetTreeIndex() != value;
}

// Kinds without a case give the bare prefix. A step to index 12 reads "GameAction: GotoIndex: 12",
// a move from 33 to 35 "GameAction: e2e4".
SString GameAction::ToText() const {
    std::string text = "GameAction: ";
    switch (kind) {
    case kSetGame:
        text += "Set Game";
        if (game)
            text += game->cursor->position->IsBlackToMove() ? " black to move" : " white to move";
        break;
    case kGotoIndex:
        text += "GotoIndex: " + std::to_string(value);
        break;
    case kMove:
    case kServerMove: {
        Move played;
        ApplyMove(played);
        text += SquareText(played.from) + SquareText(played.to);
        break;
    }
    case kAnnotation:
        text += "Annotation Count=" + std::to_string(annotations ? annotations->GetCount() : 0);
        break;
    case kPromoteVariation:
        text += "Promote Line";
        break;
    case kRemoveAnnotations:
        text += "UnAnnotate";
        break;
    case kAddText:
        text += "Add Annotext";
        break;
    default:
        break;
    }
    return SString(text.c_str());
}
