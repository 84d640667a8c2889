#pragma once
// GameAction: one edit of a game (starting a game, loading a complete game, jumping to a node,
// a move, an annotation or a change to a variation) in a form that is stored in media recordings
// and sent between server game sessions, and that can be applied to another cursor. Applying checks
// the move that led to the position (the context move) so an edit never lands on a position it was
// not made for.
#include "app/chess/move.h"

#include <cstdint>
#include <memory>

class DataBuffer;
class GameCursor;
class GameWithCursor;
class MoveAnnoBlock;
class SString;

// The move a server play session sends, with the mover's clock and an engine evaluation.
struct ServerMoveRecord {
    std::uint16_t moveIndex = 65535;
    std::uint16_t flags = 0;    // 2: the sender marked the move
    std::int32_t clockTime = 0; // the mover's clock in hundredths of a second
    std::int32_t sessionNumber = 0;
    std::int32_t engineEval = 0; // 0 when none
    std::uint8_t from = 0;
    std::uint8_t to = 0;
    std::uint8_t promotion = 0;
};

class GameAction {
public:
    // Action kinds.
    enum Kind : std::int32_t {
        kNewGame = 1,
        kSetGame = 2,
        kGotoIndex = 3,
        kMove = 4,
        kServerMove = 5,
        kAnnotation = 6,
        kDeleteVariation = 7,
        kPromoteVariation = 8,
        kDeletePreviousMoves = 9,
        kDeleteRemainingMoves = 10,
        kRemoveAnnotations = 11,
        kAddText = 12,
    };
    // The language key of an added text.
    static constexpr int kTextLanguage = 7;
    // Starting size of the buffer an action's script text is written from.
    static constexpr std::int32_t kScriptBufferSize = 192;

    // An action of the kind and value without a payload.
    explicit GameAction(std::int32_t kind = 0, std::int32_t value = 0);
    // Deep copy of the payload by kind.
    GameAction(const GameAction& other);
    GameAction& operator=(const GameAction& other);
    ~GameAction();

    // A step to the node with the running tree index.
    static GameAction MakeGotoIndex(std::int32_t index);
    // A move with the cursor mode it is added with.
    static GameAction MakeMove(const Move& move, std::int32_t mode);
    static GameAction MakeServerMove(const ServerMoveRecord& record);
    // The annotations of the game (gameLevel) or of the last move.
    static GameAction MakeAnnotation(const MoveAnnoBlock& block, bool gameLevel);
    // The whole game of the cursor with the cursor's place.
    static GameAction MakeSetGame(const GameCursor& cursor);
    // A text after (afterMove) or before the move, of the game (gameLevel) or the last move.
    static GameAction MakeText(const SString& text, bool gameLevel, bool afterMove);

    // Takes a deep copy of the other's kind, value and payload.
    void CopyFrom(const GameAction& other);
    // Frees the payload.
    void Clear();

    std::int32_t GetKind() const { return kind; }
    std::int32_t GetValue() const { return value; }
    const GameWithCursor* GetGame() const { return game.get(); }
    const MoveAnnoBlock* GetAnnotations() const { return annotations.get(); }
    const CompactMove& GetMove() const { return move; }
    const ServerMoveRecord* GetServerMove() const { return serverMove.get(); }

    // Appends the stored form: kind, value, then the payload of the kind (little-endian).
    void Write(DataBuffer& buffer) const;
    // Reads the stored form. False when the payload is cut short or a count runs past the
    // data; the action is then left as a kind-0 action without payload, which applies nothing.
    bool Read(DataBuffer& buffer);
    // The action as the text of a "GA" script command of a media stream: the Base64 of its
    // stored form. Every writer and reader of such commands uses this one form.
    SString ToScriptText() const;
    // Reads the action from such a text; false (a kind-0 action) when it holds none.
    bool ReadScriptText(const SString& text);

    // For the move kinds: the action's move; false for other kinds.
    bool ApplyMove(Move& out) const;
    // Applies the action to the cursor; true except for a step that could not reach its node.
    bool Apply(GameCursor& cursor) const;
    // Apply with the context checks of the kind: before, the last move must match the context
    // move for kinds 4, 5, 6, 8, 10, 12; after, for kinds 3, 7, 9.
    bool ApplyChecked(GameCursor& cursor, const Move& context) const;
    // True at the start, else when the cursor's last move has the context's squares (and its
    // promotion, for a promotion).
    static bool LastMoveMatches(GameCursor& cursor, const Move& context);

    bool ChangesGame() const;
    bool ChangesMoveTree() const;
    bool NeedsContextBefore() const;
    bool NeedsContextAfter() const;
    // A step is pending while the cursor is elsewhere; every other kind always.
    bool IsPending(GameCursor& cursor) const;
    // "GameAction: " and the kind's text, for logs.
    SString ToText() const;

private:
    bool ReadPayload(DataBuffer& buffer);
    void AddPlausibleMove(GameCursor& cursor, int from, int to, int promotion, int mode) const;
    void ApplyServerMove(GameCursor& cursor) const;
    void ApplyText(GameCursor& cursor) const;

    std::int32_t kind = 0;
    std::int32_t value = 0;
    // The payload of the kind: the game (2), the move (4), the server move (5), the
    // annotations (6, 12).
    std::unique_ptr<GameWithCursor> game;
    CompactMove move;
    std::unique_ptr<ServerMoveRecord> serverMove;
    std::unique_ptr<MoveAnnoBlock> annotations;
};
