/*
 * Checks the tables of piece start squares, a list of moves with scores, an ordered set of
 * captures and the replacement of an owned object. Squares are numbered file * 8 + rank from zero,
 * so b1 is 8 and e8 is 4 * 8 + 7 = 39.
 */
#include "app/chess/startsquares.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/chess/captureset.h"
#include "app/chess/ownedobject.h"
#include "app/chess/position.h"
#include "app/chess/scoredmovelist.h"
#include "app/chess/setupposition.h"

namespace {

TEST(PieceOrigins, StartSquaresOfTheClassicalKinds) {
    const PieceOrigins origins(Variant::kClassical);
    EXPECT_EQ(origins.variant, 0);
    EXPECT_EQ(origins.whiteCounts[Piece::kKnight], 2);
    EXPECT_EQ(origins.whiteOrigins[Piece::kKnight][0], 8);
    EXPECT_EQ(origins.whiteOrigins[Piece::kKnight][1], 48);
    EXPECT_EQ(origins.blackOrigins[Piece::kKing][0], 39);
    EXPECT_EQ(origins.whiteCounts[Piece::kPawn], 8);
    EXPECT_EQ(origins.capturableKinds[Piece::kKing], 0);
    EXPECT_EQ(origins.capturableKinds[Piece::kPawn], 1);
    EXPECT_EQ(origins.promotionKinds[Piece::kQueen], 1);
    EXPECT_EQ(origins.promotionKinds[Piece::kPawn], 0);
    const PieceOrigins cambodian(Variant::kOukChatrang);
    // Square 24 is d1 (3 * 8 + 0): in this variant White's king does not start on e1.
    EXPECT_EQ(cambodian.whiteOrigins[Piece::kKing][0], 24);
}

// Two of the moves differ only in their promotion, so Find must compare it too. Sort puts the
// lowest score first and must carry each move along with its score.
TEST(ScoredMoveList, AddFindAndSort) {
    ScoredMoveList list;
    list.Add(Move(12, 14, 0), 30);
    list.Add(Move(6, 7, 2), -5);
    list.Add(Move(6, 7, 3), 10);
    EXPECT_EQ(list.Find(Move(6, 7, 3)), 2);
    EXPECT_EQ(list.Find(Move(12, 14, 0)), 0);
    EXPECT_EQ(list.Find(Move(1, 2, 0)), -1);
    list.Sort();
    EXPECT_EQ(list.scores[0], -5);
    EXPECT_EQ(list.moves[0].promotion, 2);
    EXPECT_EQ(list.scores[2], 30);
    EXPECT_EQ(list.moves[2].from, 12);
    // Three moves are in the list already, so 252 of these 300 still fit.
    for (int i = 0; i < 300; ++i)
        list.Add(Move(1, 2, 0), 0);
    EXPECT_EQ(list.count, 255) << "a 256th move is ignored";
}

TEST(CaptureSet, CollectsCapturesInOrderOnce) {
    SetupPosition setup(SString("4k3/8/8/3p1n2/4P3/8/8/4K3 w - - 0 1"), kFenPieceLetters);
    const auto& position = dynamic_cast<const ChessPosition&>(*setup.position);
    CaptureSet set;
    CollectCaptures(set, position, 0);
    ASSERT_EQ(set.GetCount(), 2);
    EXPECT_EQ(set.At(0).move.to, 28); // exd5 before exf5: same origin, lower target
    EXPECT_EQ(set.At(1).move.to, 44);
    EXPECT_EQ(set.At(1).value, 325);
    // An equal capture is already in the set, so Insert refuses it and returns false.
    EXPECT_FALSE(set.Insert(set.At(0)));
    CaptureSet black;
    // The side is an argument: Black's captures are collected although White is to move.
    CollectCaptures(black, position, 1);
    ASSERT_EQ(black.GetCount(), 1) << "only dxe4: the knight on f5 does not reach e4";
    setup.Free();
}

// A held object that reports its deletion.
struct Tracked {
    // Keeps a reference, so the counter must outlive the object.
    explicit Tracked(int& deletions) : deletions_(deletions) {}
    virtual ~Tracked() { ++deletions_; }
    int& deletions_;
};

TEST(ResetOwnedObject, DeletesOnlyAReplacedObject) {
    int deletions = 0;
    Tracked* holder = nullptr;
    auto* first = new Tracked(deletions);
    ResetOwnedObject(holder, first);
    // Setting the object already held must not delete it, or the holder would point to freed
    // memory.
    ResetOwnedObject(holder, first);
    EXPECT_EQ(deletions, 0);
    ResetOwnedObject(holder, new Tracked(deletions));
    EXPECT_EQ(deletions, 1);
    // The type is named because nullptr has none to deduce it from.
    ResetOwnedObject<Tracked>(holder, nullptr);
    EXPECT_EQ(deletions, 2);
}

} // namespace
