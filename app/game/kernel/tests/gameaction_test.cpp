/*
 * Takes game actions through their whole way: made on a sender's cursor, written as bytes, read
 * back and applied to a receiver's cursor. A record starts with two 32-bit numbers, the kind and a
 * value, and a payload follows for the kinds that have one. The helpers turn actions into plain
 * byte vectors and back into buffers, so tests can compare, cut or damage a record at a known
 * offset. Further tests cover the context move that guards against applying an action at the wrong
 * place, and the edits the receiver's game shows afterwards.
 */
#include "app/chess/gamecursor.h"
#include "app/chess/gamesnapshot.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/movenode.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/chess/tests/chesstesthelpers.h"
#include "app/core/data/databuffer.h"
#include "app/game/kernel/gameaction.h"
#include "app/game/kernel/tests/kerneltesthelpers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Copies the buffer's whole content, whatever its read position, so the result stays valid after
// the buffer is gone.
Bytes BytesOf(const DataBuffer& buffer) {
    return Bytes(buffer.GetData(), buffer.GetData() + buffer.GetDataLength());
}

// A buffer holding the bytes, positioned at the first.
DataBuffer BufferOf(const Bytes& bytes) {
    DataBuffer buffer(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    buffer.Rewind();
    return buffer;
}

// Starts from an empty buffer, so the kind stands at offset 0, the value at 4 and a payload at 8.
// The tests below rely on these offsets.
Bytes Written(const GameAction& action) {
    DataBuffer buffer;
    action.Write(buffer);
    return BytesOf(buffer);
}

// The little-endian bytes of a 32-bit number.
Bytes Int32(std::int32_t value) {
    // Shifting the unsigned value gives the two's complement bytes of a negative number: -25
    // becomes E7 FF FF FF.
    const auto v = static_cast<std::uint32_t>(value);
    return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
            static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 24)};
}

Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

void Play(GameCursor& cursor, std::initializer_list<const char*> moves) {
    for (const char* text : moves)
        ASSERT_EQ(cursor.AddMove(MoveOf(text), GameCursor::kModeOverwrite), 0) << text;
}

// A game of four plies with a symbol on the first move, a variation at ply 1 and a game text.
struct Fixture {
    // Uses EXPECT instead of ASSERT in its own body, because a fatal assertion returns from the
    // function and a constructor does not allow that.
    Fixture() {
        Play(cursor, {"e2e4", "e7e5", "g1f3", "b8c6"});
        cursor.GotoPly(1);
        // The main line already continues with e7e5 here, so c7c5 is added beside it as a
        // variation and the line keeps its four plies.
        EXPECT_EQ(cursor.AddMove(MoveOf("c7c5"), 0), 0);
        // Leaves the cursor at the start of the main line; a test that needs another place moves
        // there itself.
        cursor.GotoStart();
        game.body.GetGameAnnotations().SetText("Opening", 0, 7);
        cursor.GetMove(0).GetAnnotations()->SetSymbols(1);
    }
    RZGame game;
    // Built from the game's address, so it has to stay declared after the game.
    GameCursor cursor{&game};
};

// Holds exactly two records, a symbol and a text. The tests for the count byte and for an overlong
// count depend on this number.
MoveAnnoBlock TwoRecords() {
    MoveAnnoBlock block;
    block.SetSymbols(2);
    block.SetText("Strong", 0, 7);
    return block;
}

// The numbers are chosen so that their bytes differ, which makes a swapped field or a wrong byte
// order visible: 0x01020304 is written 4, 3, 2, 1 and 12345 is written 0x39, 0x30.
ServerMoveRecord ServerMove() {
    ServerMoveRecord record;
    record.moveIndex = 7;
    record.flags = 2;
    record.clockTime = 12345;
    record.sessionNumber = 0x01020304;
    record.engineEval = -25;
    record.from = 12; // b5
    record.to = 20;   // c5
    return record;
}

// Fixes the written form byte for byte. A round trip alone would not notice a change made to
// writing and reading alike, and records written earlier would no longer be readable.
TEST(GameActionTest, MoveAndServerMoveGoldenBytes) {
    Move move = MoveOf("e2e4");
    // Kind 4 and mode 64 fill the first eight bytes. Then come from, to, special and promotion
    // with one byte each: e2 is 4 * 8 + 1 = 33 and e4 is 35.
    EXPECT_EQ(Written(GameAction::MakeMove(move, 64)),
              (Bytes{4, 0, 0, 0, 64, 0, 0, 0, 33, 35, 0, 0}));
    move = MoveOf("a7a8");
    move.special = 0x40;
    move.promotion = 5;
    EXPECT_EQ(Written(GameAction::MakeMove(move, 128)),
              (Bytes{4, 0, 0, 0, 128, 0, 0, 0, 6, 7, 0x40, 5}));
    // The record takes 27 bytes: eight for kind and value, then the session number, the squares 12
    // and 20, and further on the clock, the move index 7, the flags 2 and the evaluation as E7 FF
    // FF FF.
    EXPECT_EQ(Written(GameAction::MakeServerMove(ServerMove())),
              (Bytes{5, 0,    0,    0, 0, 0, 0, 0, 4, 3,    2,    1,    12,  20,
                     0, 0x39, 0x30, 0, 0, 7, 0, 2, 0, 0xE7, 0xFF, 0xFF, 0xFF}));
}

TEST(GameActionTest, GameAndAnnotationPayloadsAreFramed) {
    Fixture f;
    f.cursor.GotoPly(3);
    DataBuffer game;
    f.game.Write(game);
    // The sender's tree index goes ahead of the game's bytes, so the receiver can place its cursor
    // where the sender's stands.
    EXPECT_EQ(Written(GameAction::MakeSetGame(f.cursor)),
              Join({Int32(2), Int32(0), Int32(f.cursor.GetTreeIndex()), BytesOf(game)}));

    const MoveAnnoBlock block = TwoRecords();
    DataBuffer records;
    block.Write(records);
    ASSERT_EQ(BytesOf(records)[0], 2); // the count of records leads
    // The flag passed as true travels in the value field, and the block's own bytes follow
    // unchanged.
    EXPECT_EQ(Written(GameAction::MakeAnnotation(block, true)),
              Join({Int32(6), Int32(1), BytesOf(records)}));

    MoveAnnoBlock text;
    // With its last flag false, the text is sent as a block holding a text before the move; with
    // true it would be the text after the move.
    text.SetPreText("Idea", 0, 7);
    DataBuffer textRecords;
    text.Write(textRecords);
    EXPECT_EQ(Written(GameAction::MakeText("Idea", false, false)),
              Join({Int32(12), Int32(0), BytesOf(textRecords)}));
}

TEST(GameActionTest, EveryKindReadsBackEqual) {
    Fixture f;
    f.cursor.GotoPly(2);
    const std::vector<GameAction> actions = {
        GameAction(GameAction::kNewGame),
        GameAction::MakeSetGame(f.cursor),
        GameAction::MakeGotoIndex(3),
        GameAction::MakeMove(MoveOf("g1f3"), 64),
        GameAction::MakeServerMove(ServerMove()),
        GameAction::MakeAnnotation(TwoRecords(), false),
        GameAction(GameAction::kDeleteVariation),
        GameAction(GameAction::kPromoteVariation),
        GameAction(GameAction::kDeletePreviousMoves),
        GameAction(GameAction::kDeleteRemainingMoves),
        GameAction(GameAction::kRemoveAnnotations, 0x6),
        GameAction::MakeText("Idea", true, true),
    };
    for (const GameAction& action : actions) {
        const Bytes bytes = Written(action);
        DataBuffer buffer = BufferOf(bytes);
        GameAction read;
        ASSERT_TRUE(read.Read(buffer)) << action.GetKind();
        EXPECT_EQ(read.GetKind(), action.GetKind());
        EXPECT_EQ(read.GetValue(), action.GetValue());
        // Writing the read action again compares the payload as well, which the kind and the value
        // do not cover.
        EXPECT_EQ(Written(read), bytes) << action.GetKind();
        // Reading must use up the record exactly; leftover bytes would be taken for the start of
        // the next action in the same buffer.
        EXPECT_EQ(buffer.Available(), 0) << action.GetKind();
        // A copy has to carry the payload along, not just the kind and the value.
        EXPECT_EQ(Written(GameAction(read)), bytes) << "copy of kind " << action.GetKind();
    }
}

TEST(GameActionTest, TwoAnnotationRecordsKeepTheirOrder) {
    const Bytes bytes = Written(GameAction::MakeAnnotation(TwoRecords(), false));
    DataBuffer buffer = BufferOf(bytes);
    GameAction read;
    ASSERT_TRUE(read.Read(buffer));
    ASSERT_EQ(read.GetAnnotations()->GetCount(), 2);
    EXPECT_EQ(read.GetAnnotations()->GetSymbols(), 2);
    EXPECT_EQ(read.GetAnnotations()->GetText(7), SString("Strong"));
    EXPECT_EQ(read.ToText(), SString("GameAction: Annotation Count=2"));
}

TEST(GameActionTest, PayloadFreeKindLeavesTheFollowingBytes) {
    DataBuffer buffer;
    GameAction(GameAction::kDeleteVariation).Write(buffer);
    // Stands directly behind the eight bytes of an action without a payload. A read that went on
    // looking for a payload would swallow it.
    buffer.WriteInt(99);
    buffer.Rewind();
    GameAction read;
    ASSERT_TRUE(read.Read(buffer));
    EXPECT_EQ(read.GetKind(), GameAction::kDeleteVariation);
    EXPECT_EQ(buffer.ReadInt(), 99);
}

// Every action with a payload, cut at each length short of its end, reads as false and as an
// action that applies nothing; so does a record count beyond the records present.
TEST(GameActionTest, CutPayloadsAndOverlongCountsAreRefused) {
    Fixture f;
    f.cursor.GotoPly(2);
    std::vector<Bytes> damaged;
    for (const GameAction& action :
         {GameAction::MakeSetGame(f.cursor), GameAction::MakeMove(MoveOf("g1f3"), 128),
          GameAction::MakeServerMove(ServerMove()), GameAction::MakeAnnotation(TwoRecords(), false),
          GameAction::MakeText("Idea", false, true)}) {
        const Bytes bytes = Written(action);
        // Starts at 8 so that kind and value are whole and the refusal must come from the payload.
        // Shorter records have their own test further down.
        for (std::size_t n = 8; n < bytes.size(); ++n)
            damaged.emplace_back(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
    }
    Bytes overlong = Written(GameAction::MakeAnnotation(TwoRecords(), false));
    // Offset 8 is the first byte after kind and value, where the count of the annotation records
    // begins.
    overlong[8] = 5; // five records announced, two present
    damaged.push_back(overlong);

    for (const Bytes& bytes : damaged) {
        DataBuffer buffer = BufferOf(bytes);
        GameAction read;
        EXPECT_FALSE(read.Read(buffer)) << bytes.size();
        // A refused read leaves kind 0 behind, never a half-filled action. Applying kind 0 changes
        // nothing and still answers true, so a caller learns of the damage from Read() alone.
        EXPECT_EQ(read.GetKind(), 0);
        RZGame game;
        GameCursor cursor(&game);
        // One move on the board makes an unwanted new game or deletion show up in the line length.
        Play(cursor, {"e2e4"});
        EXPECT_TRUE(read.Apply(cursor));
        EXPECT_EQ(cursor.GetLineLength(), 1);
        EXPECT_EQ(game.body.GetGameAnnotations().GetCount(), 0);
    }
}

TEST(GameActionTest, AskingMoveModeNeverAsksTheReceiver) {
    RZGame game;
    GameCursor cursor(&game);
    int asked = 0;
    struct Asker : MoveModeListener {
        int* count;
        // Counts the question and answers 0; the count must stay 0 to the end of the test.
        int OnNewMoveQuestion(GameCursor&) override { return ++*count, 0; }
    } asker;
    asker.count = &asked;
    cursor.askMode = &asker;

    const GameAction e4 = GameAction::MakeMove(MoveOf("e2e4"), GameCursor::kModeAsk);
    EXPECT_TRUE(e4.Apply(cursor)); // no continuation: appended
    EXPECT_EQ(cursor.GetLineLength(), 1);
    cursor.GotoStart();
    // The line already continues with e2e4 here, so the asking mode would normally question the
    // user. An applied action was decided by its sender, so it overwrites without asking.
    EXPECT_TRUE(GameAction::MakeMove(MoveOf("d2d4"), GameCursor::kModeAsk).Apply(cursor));
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(cursor.GetLineLength(), 1); // overwritten
    EXPECT_EQ(cursor.GetLastMove().to, MoveOf("d2d4").to);
    // The replaced e2e4 was dropped, not kept as a variation beside d2d4.
    EXPECT_EQ(cursor.GetVariationCount(0), -1);
}

TEST(GameActionTest, ImplausibleMovesAreIgnored) {
    // In turn: an empty from square, a move onto its own square, a black pawn with White to move,
    // a knight going straight ahead, and a king going two squares up the file.
    for (const char* text : {"e3e4", "e2e2", "e7e5", "g1g3", "e1e3"}) {
        RZGame game;
        GameCursor cursor(&game);
        // Apply answers true even though nothing is played, so its result does not tell whether
        // the move was made.
        EXPECT_TRUE(GameAction::MakeMove(MoveOf(text), 128).Apply(cursor)) << text;
        EXPECT_EQ(cursor.GetLineLength(), 0) << text;
    }
}

TEST(GameActionTest, Chess960CastlingOnOneSquareIsAccepted) {
    // The king already stands on g1, its target square for castling on this side, so just the rook
    // has to move.
    const std::unique_ptr<ChessPosition> start = chesstest::PositionFromFen(
        2, "4k3/8/8/8/8/8/8/6KR w K - 0 1", " KQNBRP  kqnbrp ", chesstest::ChessRights);
    RZGame game;
    GameCursor cursor(&game);
    cursor.SetStartPosition(*start);
    Move castle;
    // g1 is 6 * 8 + 0 = 48. Equal squares are refused for an ordinary move such as e2e2, so
    // castling needs an exception from that check.
    castle.from = castle.to = 48; // g1
    GameAction::MakeMove(castle, 128).Apply(cursor);
    EXPECT_EQ(cursor.GetLineLength(), 1);
}

TEST(GameActionTest, ContextIsCheckedBeforeOrAfterByKind) {
    // Runs from 0 to 13, one past the valid kinds 1 to 12 at either end, so the questions are also
    // put to kinds that do not exist.
    for (int kind = 0; kind <= 13; ++kind) {
        const GameAction action(kind);
        const bool before =
            kind == 4 || kind == 5 || kind == 6 || kind == 8 || kind == 10 || kind == 12;
        // Kind 3 steps to another place, so its context describes the position it arrives at and
        // can be compared only after the step.
        const bool after = kind == 3 || kind == 7 || kind == 9;
        EXPECT_EQ(action.NeedsContextBefore(), before) << kind;
        EXPECT_EQ(action.NeedsContextAfter(), after) << kind;
        EXPECT_EQ(action.ChangesGame(), kind >= 1 && kind <= 12 && kind != 3) << kind;
        EXPECT_EQ(action.ChangesMoveTree(),
                  kind == 1 || kind == 4 || kind == 5 || (kind >= 7 && kind <= 10))
            << kind;
    }

    Fixture f;
    // The last move here is e7e5, the context the second call has to name to be accepted.
    f.cursor.GotoPly(2);
    // Before: a move whose context is not the last move is refused and not played.
    EXPECT_FALSE(GameAction::MakeMove(MoveOf("f1c4"), 128).ApplyChecked(f.cursor, MoveOf("g1f3")));
    EXPECT_EQ(f.cursor.GetPly(), 2);
    EXPECT_TRUE(GameAction::MakeMove(MoveOf("f1c4"), 128).ApplyChecked(f.cursor, MoveOf("e7e5")));
    EXPECT_EQ(f.cursor.GetPly(), 3);
    // After: the step lands on a node whose last move must match.
    const GameAction step = GameAction::MakeGotoIndex(1);
    EXPECT_TRUE(step.ApplyChecked(f.cursor, MoveOf("e2e4")));
    EXPECT_FALSE(GameAction::MakeGotoIndex(2).ApplyChecked(f.cursor, MoveOf("e2e4")));
    EXPECT_TRUE(GameAction::LastMoveMatches(f.cursor, MoveOf("a2a3")) == false);
    f.cursor.GotoStart();
    // At the start there is no last move to compare with, so a context is accepted there, while
    // the same a2a3 was refused after a move.
    EXPECT_TRUE(GameAction::LastMoveMatches(f.cursor, MoveOf("a2a3")));
}

TEST(GameActionTest, StepBeyondAShorterGameAnswersFalse) {
    RZGame game;
    GameCursor cursor(&game);
    Play(cursor, {"e2e4", "e7e5"});
    const GameAction step = GameAction::MakeGotoIndex(9);
    // Index 9 does not exist in a game of two moves. False tells the caller that the step could
    // not be made yet, and the action stays pending.
    EXPECT_FALSE(step.Apply(cursor));
    EXPECT_TRUE(step.IsPending(cursor));
    // A step stops being pending once the cursor already stands at its index.
    EXPECT_FALSE(GameAction::MakeGotoIndex(cursor.GetTreeIndex()).IsPending(cursor));
    EXPECT_TRUE(GameAction(GameAction::kNewGame).IsPending(cursor));
}

TEST(GameActionTest, ApplyingEditsTheReceiver) {
    Fixture f;
    f.cursor.GotoPly(2);
    RZGame copy;
    GameCursor receiver(&copy);
    // The receiver starts with an empty game and takes over the moves, the variation at ply 1 and
    // the sender's place at ply 2.
    ASSERT_TRUE(GameAction::MakeSetGame(f.cursor).Apply(receiver));
    EXPECT_EQ(receiver.GetPly(), 2);
    EXPECT_EQ(receiver.GetVariationCount(1), 1);

    // The last flag puts the text after the move. The cursor is at ply 2, so the move is index 1.
    GameAction::MakeText("more", false, true).Apply(receiver);
    EXPECT_EQ(receiver.GetMove(1).GetAnnotations()->GetText(7), SString("more"));
    receiver.GotoStart();
    // Joined with a space to the "Opening" that came over with the game.
    GameAction::MakeText("and more", false, true).Apply(receiver); // at the start: the game's
    EXPECT_EQ(std::string(copy.body.GetGameAnnotations().GetText(7).GetStr()), "Opening and more");

    receiver.GotoPly(2);
    GameAction::MakeAnnotation(TwoRecords(), false).Apply(receiver);
    EXPECT_EQ(receiver.GetMove(1).GetAnnotations()->GetSymbols(), 2);

    // The cursor is still at ply 2, so two of the four moves stay.
    GameAction(GameAction::kDeleteRemainingMoves).Apply(receiver);
    EXPECT_EQ(receiver.GetLineLength(), 2);
    GameAction(GameAction::kNewGame).Apply(receiver);
    EXPECT_EQ(receiver.GetLineLength(), 0);

    RZGame served;
    GameCursor server(&served);
    // Two plies first, so that it is White's turn, a pawn stands on b4 and the clock belongs to
    // White.
    Play(server, {"b2b4", "g8f6"});
    ServerMoveRecord record = ServerMove();
    record.from = 11; // b4
    record.to = 12;   // b5
    GameAction::MakeServerMove(record).Apply(server);
    ASSERT_EQ(server.GetLineLength(), 3);
    MoveAnnoBlock* block = server.GetMove(2).GetAnnotations();
    // The clock time is stored on White's side because White made the move; the evaluation -25
    // lies on the score scale and is kept too.
    EXPECT_EQ(block->GetWhiteClock(), 12345);
    EXPECT_TRUE(block->HasEngineEval());
    EXPECT_EQ(GameAction::MakeServerMove(record).ToText(), SString("GameAction: b4b5"));
}

// A record shorter than its kind and value (eight bytes) is refused; eight bytes of an action
// without a payload are a whole record.
TEST(GameActionTest, ARecordShorterThanEightBytesIsRefused) {
    const Bytes whole = Written(GameAction(GameAction::kNewGame));
    ASSERT_EQ(whole.size(), 8u);
    // Runs up to and including 8, so the one length that must succeed is tested with the same code
    // as the refused ones.
    for (std::size_t n = 0; n <= whole.size(); ++n) {
        DataBuffer buffer = BufferOf(Bytes(whole.begin(), whole.begin() + std::ptrdiff_t(n)));
        GameAction read;
        EXPECT_EQ(read.Read(buffer), n == 8) << n << " bytes";
        EXPECT_EQ(read.GetKind(), n == 8 ? GameAction::kNewGame : 0) << n << " bytes";
    }
}

// The last move matches a context move only with both its squares: another from square or
// another target square each refuse it.
TEST(GameActionTest, TheLastMoveMatchesOnlyWithBothSquares) {
    Fixture f;
    f.cursor.GotoPly(2); // after 1.e4 e5
    struct Case {
        const char* context;
        bool matches;
    };
    // The last move is e7e5. The contexts differ from it in the target square, in the from square
    // and in both.
    for (const Case& c :
         {Case{"e7e5", true}, Case{"e7e6", false}, Case{"d6e5", false}, Case{"d7d5", false}}) {
        EXPECT_EQ(GameAction::LastMoveMatches(f.cursor, MoveOf(c.context)), c.matches) << c.context;
    }
}

// A new game, a server move and a deleted variation answer that they were applied, and a server
// move gives its squares as a move to play; an action of another kind gives none.
TEST(GameActionTest, NewGameServerMoveAndDeletedVariationAnswerApplied) {
    Fixture f;
    f.cursor.GotoPly(1);
    ASSERT_EQ(f.cursor.GetVariationCount(1), 1);
    // Enters the variation and steps onto its move, because the deletion works on the variation
    // the cursor stands in.
    ASSERT_EQ(f.cursor.EnterVariation(0), 0);
    f.cursor.Forward();
    EXPECT_TRUE(GameAction(GameAction::kDeleteVariation).Apply(f.cursor));
    f.cursor.GotoPly(1);
    EXPECT_NE(f.cursor.GetVariationCount(1), 1) << "the variation is gone";

    RZGame game;
    GameCursor cursor(&game);
    Play(cursor, {"b2b4", "g8f6"});
    ServerMoveRecord record = ServerMove();
    record.from = 11; // b4
    record.to = 12;   // b5
    const GameAction server = GameAction::MakeServerMove(record);
    Move move;
    // Fills in the squares without touching a game; the cursor's line grows only with the Apply
    // below.
    ASSERT_TRUE(server.ApplyMove(move));
    EXPECT_EQ(move.from, 11);
    EXPECT_EQ(move.to, 12);
    EXPECT_TRUE(server.Apply(cursor));
    EXPECT_EQ(cursor.GetLineLength(), 3);
    EXPECT_TRUE(GameAction(GameAction::kNewGame).Apply(cursor));
    EXPECT_EQ(cursor.GetLineLength(), 0);
    // A new game has no squares to give, so the answer is false.
    EXPECT_FALSE(GameAction(GameAction::kNewGame).ApplyMove(move));
}

} // namespace
