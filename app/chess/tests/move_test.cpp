#include "app/chess/move.h"

#include <gtest/gtest.h>

#include <string>

#include "app/chess/moveaction.h"
#include "app/chess/movenode.h"
#include "app/core/data/databuffer.h"

namespace {

TEST(Move, ConstructionAndComparison) {
    const Move promotion(6, 7, 2);
    EXPECT_EQ(promotion.special, MoveFlag::kPromotion);
    EXPECT_EQ(promotion.completed, 0);
    EXPECT_TRUE(promotion.IsValid());
    EXPECT_FALSE(promotion.IsQuiet());
    EXPECT_NE(promotion, Move(6, 7, 3));
    EXPECT_EQ(Move(33, 35, 0), Move(33, 35, 0));
    EXPECT_TRUE(Move(33, 35, 0) < Move(34, 0, 0));
    EXPECT_TRUE(Move(6, 7, 2) < Move(6, 7, 3));
    EXPECT_TRUE(Move().IsNull());
    EXPECT_TRUE(Move().IsQuiet());
    EXPECT_FALSE(Move().IsValid());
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
    EXPECT_EQ(compact, CompactMove(52, 55, 0xC0, 3));
    EXPECT_EQ(std::string(compact.ToText().GetStr()), "g5-g8N");
    EXPECT_EQ(std::string(CompactMove().ToText().GetStr()), "--");
    EXPECT_EQ(Move(CompactMove(node)).promotion, 3);
}

TEST(MoveAction, TransferFormsRoundTrip) {
    DataBuffer buffer;
    const ChangeSlot slot(5, 8, 63, 7);
    const JumpChangeSlot jump(3, 0, 42, 48);
    const Transfiguration change(2, 8, 0, 6, 8);
    slot.Write(buffer);
    EXPECT_EQ(buffer.GetDataLength(), 7);
    jump.Write(buffer);
    change.Write(buffer);
    EXPECT_EQ(buffer.GetDataLength(), 7 + 7 + 11);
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
    std::unique_ptr<MoveAction> clone(jump.Clone());
    EXPECT_EQ(clone->GetKind(), 1);
    EXPECT_TRUE(dynamic_cast<ChangeSlot&>(*clone).IsJump());
    EXPECT_FALSE(slot.IsJump());
    EXPECT_EQ(InsertPiece(6, 0, 1).GetKind(), 2);
    EXPECT_EQ(RemovePiece(6, 0, 1).GetKind(), 3);
}

} // namespace
