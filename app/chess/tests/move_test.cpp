/*
 * Checks how moves compare, which of them count as valid or null, how they convert between Move,
 * CompactMove and MoveNode, and how the elementary board actions are written to a buffer and read
 * back. Squares are numbered file by file, so 0 is a1, 7 is a8 and 63 is h8. Moves made from bare
 * squares are not completed yet, whereas one made from a node takes over what the node knows, such
 * as the piece.
 */
#include "app/chess/move.h"

#include <gtest/gtest.h>

#include <string>

#include "app/chess/moveaction.h"
#include "app/chess/movenode.h"
#include "app/core/data/databuffer.h"

namespace {

TEST(Move, ConstructionAndComparison) {
    const Move promotion(6, 7, 2);
    // The constructor derives the flag from the third argument: a nonzero kind makes the move a
    // promotion.
    EXPECT_EQ(promotion.special, MoveFlag::kPromotion);
    EXPECT_EQ(promotion.completed, 0);
    EXPECT_TRUE(promotion.IsValid());
    EXPECT_FALSE(promotion.IsQuiet());
    EXPECT_NE(promotion, Move(6, 7, 3));
    EXPECT_EQ(Move(33, 35, 0), Move(33, 35, 0));
    EXPECT_TRUE(Move(33, 35, 0) < Move(34, 0, 0));
    EXPECT_TRUE(Move(6, 7, 2) < Move(6, 7, 3));
    EXPECT_TRUE(Move().IsNull());
    // The null move is quiet yet not valid, so IsQuiet alone does not show that there is a move to
    // play.
    EXPECT_TRUE(Move().IsQuiet());
    EXPECT_FALSE(Move().IsValid());
}

// Two moves are one when both squares agree and, for promotions, the promoted kind; the order
// is by the squares, then by the promoted kind of two promotions.
TEST(Move, EqualityAndOrderLookAtBothSquaresAndThePromotion) {
    const struct {
        const char* name;
        Move a;
        Move b;
        bool equal;
        bool less;
        bool greater;
    } cases[] = {
        {"same", Move(12, 28, 0), Move(12, 28, 0), true, false, false},
        {"other target", Move(12, 28, 0), Move(12, 20, 0), false, false, true},
        {"other origin", Move(12, 28, 0), Move(11, 28, 0), false, false, true},
        {"same promotion", Move(52, 60, 2), Move(52, 60, 2), true, false, false},
        {"other promotion", Move(52, 60, 2), Move(52, 60, 5), false, true, false},
        {"promotion and plain", Move(52, 60, 2), Move(52, 60, 0), false, false, false},
    };
    // Both directions of < are tried because unequal moves need not be ordered: a promotion and a
    // plain move on the same squares differ, yet neither is less.
    for (const auto& c : cases) {
        EXPECT_EQ(c.a == c.b, c.equal) << c.name;
        EXPECT_EQ(c.a < c.b, c.less) << c.name;
        EXPECT_EQ(c.b < c.a, c.greater) << c.name;
    }
}

// A move is valid with two different squares on the board; only a1-a1 is the null move.
TEST(Move, ValidAndNullMovesAtTheEdges) {
    const struct {
        int from;
        int to;
        bool valid;
        bool null;
    } cases[] = {{0, 63, true, false},  {63, 0, true, false}, {0, 5, true, false},
                 {5, 0, true, false},   {0, 0, false, true},  {63, 63, false, false},
                 {64, 3, false, false}, {3, 64, false, false}};
    for (const auto& c : cases) {
        const Move move(c.from, c.to, 0);
        EXPECT_EQ(move.IsValid(), c.valid) << c.from << "-" << c.to;
        EXPECT_EQ(move.IsNull(), c.null) << c.from << "-" << c.to;
        // The text "--" stands for a1-a1 alone; h8-h8 and moves with a square off the board are
        // invalid but do not produce it.
        EXPECT_EQ(std::string(CompactMove(move).ToText().GetStr()) == "--", c.null)
            << c.from << "-" << c.to;
    }
}

TEST(Move, CompactFormsAndText) {
    MoveNode node;
    node.from = 52;
    node.to = 55;
    node.special = MoveFlag::kPromotion | MoveFlag::kCapture;
    node.promotion = 3;
    node.piece = 6;
    const Move move(node);
    EXPECT_EQ(move.piece, 6);
    const CompactMove compact(move);
    // 0xC0 is the promotion and capture flags together.
    EXPECT_EQ(compact, CompactMove(52, 55, 0xC0, 3));
    // 52 is 6 * 8 + 4, so g5, and 55 is g8. The text adds the promoted kind but no sign of the
    // capture, and does not ask whether a pawn could make the move.
    EXPECT_EQ(std::string(compact.ToText().GetStr()), "g5-g8N");
    EXPECT_EQ(std::string(CompactMove().ToText().GetStr()), "--");
    EXPECT_EQ(Move(CompactMove(node)).promotion, 3);
}

TEST(MoveAction, TransferFormsRoundTrip) {
    DataBuffer buffer;
    // The arguments are kind, colour, target and origin, in that order: this man goes from 7 to
    // 63.
    const ChangeSlot slot(5, 8, 63, 7);
    const JumpChangeSlot jump(3, 0, 42, 48);
    // The first three arguments describe the man afterwards and his square, the last two the man
    // before: a black pawn becomes a black queen.
    const Transfiguration change(2, 8, 0, 6, 8);
    slot.Write(buffer);
    EXPECT_EQ(buffer.GetDataLength(), 7);
    jump.Write(buffer);
    change.Write(buffer);
    EXPECT_EQ(buffer.GetDataLength(), 7 + 7 + 11);
    // Reading starts from the front again and must follow the order of writing, since the forms
    // differ in length: 7, 7 and 11 bytes.
    buffer.Rewind();
    ChangeSlot readSlot;
    JumpChangeSlot readJump;
    Transfiguration readChange;
    EXPECT_TRUE(readSlot.Read(buffer));
    EXPECT_TRUE(readJump.Read(buffer));
    EXPECT_TRUE(readChange.Read(buffer));
    EXPECT_EQ(readSlot.fromSquare, 7);
    EXPECT_EQ(readSlot.square, 63);
    EXPECT_EQ(readJump.fromSquare, 48);
    EXPECT_EQ(readChange.oldKind, 6);
    EXPECT_EQ(readChange.oldColour, 8);
    // The caller owns the clone. It keeps its full type behind the base pointer, so it still
    // reports kind 1 and IsJump.
    std::unique_ptr<MoveAction> clone(jump.Clone());
    EXPECT_EQ(clone->GetKind(), 1);
    EXPECT_TRUE(dynamic_cast<ChangeSlot&>(*clone).IsJump());
    EXPECT_FALSE(slot.IsJump());
    EXPECT_EQ(InsertPiece(6, 0, 1).GetKind(), 2);
    EXPECT_EQ(RemovePiece(6, 0, 1).GetKind(), 3);
}

} // namespace
