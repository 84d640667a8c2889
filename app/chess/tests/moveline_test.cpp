// Move nodes, lines and variation lists.
#include <gtest/gtest.h>

#include <memory>

#include <string>

#include "app/chess/classicalposition.h"
#include "app/chess/gamebody.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/moveline.h"
#include "app/chess/movenode.h"
#include "app/chess/notationsymbols.h"
#include "app/chess/setupposition.h"
#include "app/core/data/databuffer.h"
#include "framework/base/sstring.h"

namespace {

// Squares are file * 8 + rank from zero, so 33 is e2, 35 is e4 and 38 is e7. Pieces 1 to 6 are
// White's king, queen, knight, bishop, rook and pawn, and Black's are 8 higher, so 14 is a black
// pawn. The default piece is a white pawn, whether or not it fits the squares.
MoveNode Node(int from, int to, int piece = 6) {
    MoveNode node;
    node.from = static_cast<std::uint8_t>(from);
    node.to = static_cast<std::uint8_t>(to);
    node.piece = static_cast<std::uint8_t>(piece);
    return node;
}

MoveLine LineOf(std::initializer_list<MoveNode> nodes) {
    MoveLine line;
    for (const MoveNode& node : nodes)
        line.Append(node);
    return line;
}

TEST(MoveLine, CapacityGrowsInStepsOfFourAndAtUsesReservedSlots) {
    // The wanted size is rounded up to a multiple of four, so 5 reserves 8 slots while the count
    // stays 0.
    MoveLine line(5);
    EXPECT_EQ(line.capacity, 8);
    EXPECT_EQ(line.GetCount(), 0);
    line.Append(Node(33, 35));
    EXPECT_EQ(&line.At(6), &line.nodes[6]); // a reserved slot
    // Index 8 lies beyond the capacity. At then gives a blank node outside the array, so a write
    // through it does not reach the line.
    MoveNode& outside = line.At(8);
    EXPECT_NE(&outside, &line.nodes[0]);
    EXPECT_EQ(outside.from, 0);
    MoveLine empty;
    // The list calls answer 0 when they did something and 1 when there was nothing to do, so 1 is
    // not a failure.
    EXPECT_EQ(empty.Truncate(0, false), 1);
}

TEST(MoveLine, AppendFromMovesNodesWithTheirVariations) {
    MoveLine source;
    source.Append(Node(33, 35));
    source.Append(Node(38, 36));
    source.Append(Node(48, 42));
    source.nodes[1].AddVariation(LineOf({Node(30, 28)}));
    MoveLine target;
    // Starting at index 3 of a line with three nodes leaves nothing to move, which is answered
    // with 1. Starting at 1 moves the last two nodes and leaves the source with one.
    EXPECT_EQ(target.AppendFrom(source, 3), 1);
    EXPECT_EQ(target.AppendFrom(source, 1), 0);
    EXPECT_EQ(source.GetCount(), 1);
    ASSERT_EQ(target.GetCount(), 2);
    // The variation hung on the source's second node, which is now the target's first.
    ASSERT_NE(target.nodes[0].variations, nullptr);
    EXPECT_EQ(target.nodes[0].variations->At(0).nodes[0].from, 30);
    MoveLine empty;
    EXPECT_EQ(target.AppendFrom(empty, 0), 0);
    // The count takes in the nodes of variations: two in the line and one in the side line.
    EXPECT_EQ(target.CountNodes(0), 3);
}

TEST(MoveLine, ClearFreesNestedVariationsAndLeavesNoStorage) {
    MoveLine never;
    never.count = 0;
    // A line that never held storage has nothing to free and says so with 1. The same answer comes
    // from a second Clear further down.
    EXPECT_EQ(never.Clear(), 1);
    EXPECT_EQ(never.nodes, nullptr);

    MoveLine line = LineOf({Node(33, 35), Node(38, 36), Node(48, 42)});
    MoveLine inner = LineOf({Node(30, 28), Node(14, 21)});
    inner.nodes[1].AddVariation(LineOf({Node(9, 10)}));
    line.nodes[1].AddVariation(std::move(inner));
    // Truncate lowers the count and leaves the node's slot in the array, so Clear has to deal with
    // the slots beyond the count as well.
    line.Truncate(2, false); // the third node is no longer in use
    EXPECT_EQ(line.Clear(), 0);
    EXPECT_EQ(line.nodes, nullptr);
    EXPECT_EQ(line.GetCount(), 0);
    EXPECT_EQ(line.capacity, 0);
    EXPECT_EQ(line.Clear(), 1);
}

TEST(MoveLine, CopyFromIsDeepAndLeavesTheTargetForAnEmptySource) {
    MoveLine source = LineOf({Node(33, 35), Node(38, 36)});
    source.nodes[0].AddVariation(LineOf({Node(25, 27)}));
    MoveLine copy;
    ASSERT_EQ(copy.CopyFrom(source, 0), 0);
    ASSERT_EQ(copy.GetCount(), 2);
    ASSERT_NE(copy.nodes[0].variations, nullptr);
    // The list of variations must be another object. If the two lines shared it, both would free
    // it.
    EXPECT_NE(copy.nodes[0].variations, source.nodes[0].variations);
    MoveLine empty;
    // An empty source is not copied over the target, so CopyFrom cannot be used to empty a line.
    copy.CopyFrom(empty, 0);
    EXPECT_EQ(copy.GetCount(), 2);
    // An index past the end appends, so the count goes from 2 to 3. Index 1 below drops the nodes
    // from there on and puts the new one in their place, which leaves 2.
    copy.ReplaceFrom(Node(1, 3), 5);
    EXPECT_EQ(copy.GetCount(), 3);
    copy.ReplaceFrom(Node(9, 11), 1);
    EXPECT_EQ(copy.GetCount(), 2);
    EXPECT_EQ(copy.nodes[1].from, 9);
}

TEST(MoveLine, FindMoveAndMarkDepth) {
    MoveLine line = LineOf({Node(33, 35, 6), Node(38, 36, 14), Node(48, 42, 3)});
    // The arguments are the range, the piece, the origin and the destination. An origin or
    // destination of -1 and a piece of 0 match anything. A range longer than the line is allowed,
    // while the range of 1 below ends before the knight move at index 2.
    EXPECT_TRUE(line.FindMove(0, 10, 3, -1, 42));
    EXPECT_FALSE(line.FindMove(0, 1, 3, -1, 42));
    EXPECT_TRUE(line.FindMove(0, 2, 0, 38, -1));
    // The answer tells whether there was a variation to mark, so it is false until the second node
    // gets one.
    EXPECT_FALSE(line.MarkDepth(0, 1));
    line.nodes[1].AddVariation(LineOf({Node(30, 28)}));
    EXPECT_TRUE(line.MarkDepth(0, 1));
    EXPECT_EQ(line.nodes[1].variations->flags & 1, 0u);
    // The first argument decides about bit 0 of the list's flags: with 0 it stayed clear, with 1
    // it is set.
    line.MarkDepth(1, 1);
    EXPECT_EQ(line.nodes[1].variations->flags & 1, 1u);
}

TEST(LineList, RemoveSwapAndTheEmptiedLastSlot) {
    LineList list;
    list.Add(LineOf({Node(1, 2)}));
    list.Add(LineOf({Node(3, 4)}));
    list.Add(LineOf({Node(5, 6)}));
    // The order by origin is now 5, 3, 1, so Remove(2) below takes out the line that was added
    // first.
    EXPECT_EQ(list.Swap(0, 2), 0);
    EXPECT_EQ(list.At(0).nodes[0].from, 5);
    EXPECT_EQ(list.Swap(1, 1), 1);
    EXPECT_EQ(list.Remove(2), 0);
    EXPECT_EQ(list.GetCount(), 2);
    list.Add(MoveLine()); // an empty line must not bring back the removed one
    // The freed slot still lies inside the array. Adding an empty line must clear it, or the line
    // with origin 1 would appear again.
    EXPECT_EQ(list.At(2).GetCount(), 0);
    EXPECT_EQ(list.Remove(0), 0);
    // Removing the front line moves the others down, so indexes held by a caller are out of date
    // afterwards.
    EXPECT_EQ(list.At(0).nodes[0].from, 3);
    EXPECT_EQ(list.Remove(7), 1);
    // An index past the end gives an empty line instead of reaching outside the array.
    EXPECT_EQ(list.At(9).GetCount(), 0);
}

// A node's variations arrive one at a time (a reader adds each sibling as it meets it): the
// array must grow by a factor, so that a node with thousands of siblings is built in linear
// time rather than being moved once every few lines.
TEST(LineList, AddingLinesOneByOneMovesTheArrayLogarithmicallyOften) {
    LineList list;
    const MoveLine line = LineOf({Node(33, 35)});
    constexpr int kLines = 4096;
    int reallocations = 0;
    for (int i = 0; i < kLines; ++i) {
        const MoveLine* before = list.lines;
        ASSERT_EQ(list.Add(line), 0) << i;
        // A changed address shows that the array was moved, and the first allocation counts too.
        if (list.lines != before)
            ++reallocations;
    }
    EXPECT_EQ(list.GetCount(), kLines);
    // Doubling from 4 slots up to 4096 takes 11 allocations, which fits the limit. Growing by four
    // slots at a time would take 1024.
    EXPECT_LE(reallocations, 16);
    EXPECT_EQ(list.At(0).nodes[0].to, 35);
    EXPECT_EQ(list.At(kLines - 1).nodes[0].to, 35);
}

TEST(MoveNode, CopiesAndSubtrees) {
    MoveNode node = Node(33, 35);
    node.AddVariation(LineOf({Node(25, 27)}));
    // The copy constructor leaves the variations out, whereas assignment copies them. Building a
    // node from another and assigning to a node that exists are therefore not interchangeable.
    const MoveNode shallow(node);
    EXPECT_EQ(shallow.variations, nullptr);
    EXPECT_EQ(shallow.to, 35);
    MoveNode deep;
    // This has to be an assignment to a node that already exists. Written as one declaration with
    // "= node" it would call the copy constructor and lose the variations.
    deep = node;
    ASSERT_NE(deep.variations, nullptr);
    EXPECT_NE(deep.variations, node.variations);
    MoveNode taker;
    // The list changes hands without being copied, so the giver must end up with a null pointer,
    // or both nodes would free it.
    taker.TakeVariations(node);
    EXPECT_EQ(node.variations, nullptr);
    EXPECT_NE(taker.variations, nullptr);
    taker.Clear();
    EXPECT_EQ(taker.variations, nullptr);
    EXPECT_EQ(taker.from, 0);
}

TEST(MoveNode, FromCompactTakesTheFourBytesInOrderAndNothingElse) {
    // e7-e8 promoting to a queen: departure, destination, the promotion bit, the piece.
    const std::uint8_t bytes[] = {38, 39, 0x40, 2};
    const MoveNode node = MoveNode::FromCompact(bytes);
    EXPECT_EQ(node.from, 38);
    EXPECT_EQ(node.to, 39);
    EXPECT_EQ(node.special, 0x40);
    EXPECT_EQ(node.promotion, 2);
    // The compact form does not hold the moved or the taken piece, so both stay 0 until a caller
    // fills them in from a board.
    EXPECT_EQ(node.captured, 0);
    EXPECT_EQ(node.piece, 0);
    EXPECT_EQ(node.oldEnPassant, 0);
    EXPECT_EQ(node.oldCastling, 0);
    EXPECT_EQ(node.annotations, nullptr);
    EXPECT_EQ(node.variations, nullptr);
}

TEST(MoveNode, IsOnBoard) {
    std::uint8_t board[64] = {};
    board[33] = 6;
    // The piece on the origin must be the node's own piece, here a pawn on 33. The other cases
    // fail on an empty origin, on equal squares and on a destination beyond 63.
    EXPECT_TRUE(Node(33, 35).IsOnBoard(board));
    EXPECT_FALSE(Node(34, 35).IsOnBoard(board));
    EXPECT_FALSE(Node(33, 33).IsOnBoard(board));
    EXPECT_FALSE(Node(33, 64).IsOnBoard(board));
}

TEST(MoveNode, TransformTwiceRestores) {
    for (int flags : {1, 0x11}) {
        MoveNode node = Node(33, 35, 6);
        node.captured = 13;
        node.special = 2;
        MoveNode turned(node);
        turned.Transform(flags);
        turned.Transform(flags);
        EXPECT_EQ(turned.from, node.from) << flags;
        EXPECT_EQ(turned.to, node.to) << flags;
        EXPECT_EQ(turned.special, node.special) << flags;
        EXPECT_EQ(turned.piece, node.piece) << flags;
        EXPECT_EQ(turned.captured, node.captured) << flags;
    }
    // White castling short, e1 to g1. Flag 1 mirrors the rank and keeps the file, 32 to 39 and 48
    // to 55. The castling bit has to change sides with the king, so 2 becomes 8 and piece 1
    // becomes 9.
    MoveNode castling = Node(32, 48, 1);
    castling.special = 2;
    castling.Transform(1);
    EXPECT_EQ(castling.from, 39);
    EXPECT_EQ(castling.to, 55);
    EXPECT_EQ(castling.special, 8);
    EXPECT_EQ(castling.piece, 9);
}

} // namespace

namespace {

TEST(MoveLine, RevalidationRepairsOriginsAndCutsImpossibleMoves) {
    ClassicalPosition start;
    MoveLine line;
    line.Append(Node(33, 35, 6));  // e2-e4
    line.Append(Node(54, 52, 14)); // g7-g5
    line.Append(Node(40, 34, 4));  // a bishop to e3: no white bishop can go there
    line.Append(Node(62, 61, 14)); // h7-h6
    MoveNode c4 = Node(40, 19, 4); // Bf1-c4
    // Putting the first node in its own place changes no move, so the call serves to check the
    // moves that follow. Whatever stands after an impossible move goes too, here h7-h6.
    ASSERT_EQ(line.ReplaceAndRevalidate(start, line.nodes[0], 0), 0);
    EXPECT_EQ(line.GetCount(), 2); // the bishop move to e3 is blocked: cut there
    line.Append(c4);
    line.Append(Node(62, 61, 14));
    // Square 56 is h1, where no bishop stands. The bishop on f1 (40) can reach c4 (19), so the
    // origin is corrected and the line keeps its four moves.
    line.nodes[2].from = 56; // a wrong origin that a legal move can repair
    line.nodes[2].to = 19;
    line.ReplaceAndRevalidate(start, line.nodes[0], 0);
    ASSERT_EQ(line.GetCount(), 4);
    EXPECT_EQ(line.nodes[2].from, 40);
    // ApplyTo hands over a new position that the caller has to free, which is why it goes straight
    // into a unique_ptr.
    std::unique_ptr<Position> end(line.ApplyTo(start));
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->GetBoard()[19], 4);
    std::unique_ptr<Position> fromStart(line.ApplyToStart());
    EXPECT_TRUE(fromStart->IsEqual(*end));
}

TEST(MoveLine, InsertLineNeedsAnEvenLength) {
    ClassicalPosition start;
    MoveLine line;
    line.Append(Node(33, 35, 6));
    line.Append(Node(38, 36, 14));
    MoveLine odd;
    odd.Append(Node(25, 27, 6));
    // An odd number of inserted moves would change the side to move for the rest of the line, so
    // the call refuses it with 1.
    EXPECT_EQ(line.InsertLine(start, odd, 0), 1);
    MoveLine pair;
    pair.Append(Node(30, 28, 14)); // d7-d5
    pair.Append(Node(48, 42, 3));  // Ng1-f3
    ClassicalPosition afterE4;
    // The position passed in must be the one before the insertion index. Index 1 is Black's first
    // move, so e2-e4 has to be played first.
    afterE4.DoMove(CompactMove(33, 35, 0, 0));
    EXPECT_EQ(line.InsertLine(afterE4, pair, 1), 0);
    ASSERT_EQ(line.GetCount(), 4);
    EXPECT_EQ(line.nodes[1].from, 30);
    // The reply e7-e5 moved from index 1 to index 3. It is still Black's move there and still
    // legal after d7-d5 and Ng1-f3.
    EXPECT_EQ(line.nodes[3].from, 38);
}

} // namespace

namespace {

TEST(MoveNode, AnnotationsTravelWithDeepCopiesOnly) {
    MoveNode node = Node(33, 35);
    // GetAnnotations makes the block when the node has none, so a test for existing annotations
    // has to look at the pointer.
    ASSERT_NE(node.GetAnnotations(), nullptr);
    node.annotations->SetSymbols(1);
    const MoveNode shallow(node);
    EXPECT_EQ(shallow.annotations, nullptr);
    MoveNode deep;
    deep = node;
    ASSERT_NE(deep.annotations, nullptr);
    EXPECT_NE(deep.annotations, node.annotations);
    std::int32_t symbols = 0;
    deep.GetSymbols(symbols);
    EXPECT_EQ(symbols, 1);
    MoveNode copy;
    copy.CopyAnnotations(node);
    ASSERT_NE(copy.annotations, nullptr);
    // The block of the original is freed while the copies are still alive, which works because
    // each node owns a block of its own.
    node.FreeAnnotations();
    EXPECT_EQ(node.annotations, nullptr);
}

TEST(MoveNode, AddCommentSeparatesByStyle) {
    MoveNode node = Node(33, 35);
    node.AddComment(SString("first"), false, true, 1);
    node.AddComment(SString("second"), false, true, 1);
    // Style 1 joins comments with a full stop and a space. The text lands under the all-languages
    // key 7.
    EXPECT_EQ(std::string(node.annotations->GetText(7).GetStr()), "first. second");
    // The first flag puts the comment in front of the existing text, and style 2 wraps it in
    // brackets.
    node.AddComment(SString("lead"), true, true, 2);
    EXPECT_EQ(std::string(node.annotations->GetText(7).GetStr()), "(lead) first. second");
    // With the second flag false the comment becomes a text before the move, so the text after the
    // move is left alone.
    node.AddComment(SString("before"), false, false, 0);
    EXPECT_EQ(std::string(node.annotations->GetPreText(7).GetStr()), "before");
}

TEST(MoveLine, EvaluationsAndAnnotationRemoval) {
    MoveLine line;
    line.Append(Node(33, 35));
    line.Append(Node(38, 36));
    line.Append(Node(48, 42));
    EXPECT_EQ(line.LastEvaluation().kind, -1);
    EvalScore score;
    score.kind = 0;
    score.value = 35;
    line.nodes[1].GetAnnotations()->SetEngineEval(score);
    // The last node has no evaluation, so the search goes back to the nearest node that has one.
    EXPECT_EQ(line.LastEvaluation().value, 35);
    line.nodes[2].GetAnnotations()->SetSymbols(2);
    line.nodes[2].AddVariation(LineOf({Node(25, 27)}));
    // The mask -1 covers every kind and the last argument takes the variations too. Blocks left
    // empty are freed, so the pointers are null afterwards.
    line.RemoveAnnotations(0, 3, -1, true);
    EXPECT_EQ(line.nodes[1].annotations, nullptr);
    EXPECT_EQ(line.nodes[2].annotations, nullptr);
    EXPECT_EQ(line.nodes[2].variations, nullptr);
}

} // namespace

namespace {

TEST(MoveLine, FillTextsAndLineText) {
    MoveLine line;
    line.Append(Node(33, 35, 6));                           // e2-e4
    line.Append(Node(38, 36, 14));                          // e7-e5
    line.Append(Node(48, 42, 3));                           // Ng1-f3
    // A variation replaces the node it hangs on, so c7-c5 is played from the position before e7-e5
    // with Black to move.
    line.nodes[1].AddVariation(LineOf({Node(22, 20, 14)})); // c7-c5 instead
    // The notation letters are one table for the whole program. They are saved and put back so
    // that the English ones do not leak into other tests.
    const LocalizedNotation savedLetters = GetNotationLetters();
    GetNotationLetters().SetEnglish();
    SetupPosition setup;
    line.FillTexts(setup);
    GetNotationLetters() = savedLetters;
    EXPECT_STREQ(line.nodes[0].text, "e4");
    EXPECT_STREQ(line.nodes[2].text, "Nf3");
    EXPECT_STREQ(line.nodes[1].variations->At(0).nodes[0].text, "c5");
    // The end of the range, 10, lies beyond the three moves, and the text simply stops with the
    // line.
    const std::string text = line.ToText(setup, 0, 10, false, true).GetStr();
    EXPECT_NE(text.find("e4"), std::string::npos);
    EXPECT_NE(text.find("Nf3"), std::string::npos);
    EXPECT_EQ(text[0], '1');
    MoveLine empty;
    EXPECT_STREQ(empty.ToText(setup, 0, 10, false, false).GetStr(), "--");
    // The checks above do not leave the test on failure, so the position is freed either way.
    setup.Free();
}

} // namespace

namespace {

// English letters in the interface table for the duration of a test.
class InterfaceLetters : public ::testing::Test {
protected:
    void SetUp() override { GetInterfaceLetters().SetEnglish(); }
    // This puts back a newly built table, not the one found before the test, so letters set
    // elsewhere beforehand are lost.
    void TearDown() override { GetInterfaceLetters() = LocalizedNotation(); }
};

TEST_F(InterfaceLetters, NodeTextCoordinatesCastlingAndPieces) {
    struct Case {
        int from;
        int to;
        int special;
        int piece;
        int captured;
        int promotion;
        const char* text;
    };
    // Special bits decide the form: 0x3F forces bare coordinates, 0x02 and 0x04 give castling. In
    // the capture, 38 is e7, 31 is d8 and promotion 2 adds the Q. A quiet move has a dash in place
    // of the x, and pawns get no letter.
    const Case cases[] = {
        {12, 28, 0x3F, 6, 0, 0, "b5d5"}, // coordinates only, even with castling bits
        {32, 48, 0x02, 1, 0, 0, "0-0"},   {39, 23, 0x04, 9, 0, 0, "0-0-0"},
        {48, 42, 0, 3, 0, 0, "Ng1-f3"},   {38, 31, 0x40 | 0x80, 14, 13, 2, "e7xd8Q"},
        {33, 35, 0x20, 6, 0, 0, "e2-e4"},
    };
    for (const Case& c : cases) {
        MoveNode node = Node(c.from, c.to, c.piece);
        node.special = static_cast<std::uint8_t>(c.special);
        node.captured = static_cast<std::uint8_t>(c.captured);
        node.promotion = static_cast<std::uint8_t>(c.promotion);
        EXPECT_STREQ(node.ToText().GetStr(), c.text);
    }
}

TEST(MoveNode, TransferFormCarriesAnnotationsAndVariations) {
    MoveNode node = Node(54, 55);
    node.special = 0x40;
    node.promotion = 3;
    node.GetAnnotations()->SetText(SString("only move"), 0, 7);
    node.AddVariation(LineOf({Node(54, 62), Node(39, 38, 9)}));
    DataBuffer buffer;
    node.Write(buffer);
    // A square needs six bits, so the upper two are free. The origin byte carries the promotion
    // bit, 0x36 | 0x40 = 0x76. The destination byte carries the piece, with 3 stored as 1, so 0x37
    // | 0x40 = 0x77.
    EXPECT_EQ(buffer.GetData()[0], 0x76); // 54 | 0x40
    EXPECT_EQ(buffer.GetData()[1], 0x77); // 55 | knight (1) << 6
    buffer.Rewind();
    MoveNode read;
    ASSERT_TRUE(read.Read(buffer));
    EXPECT_EQ(read.from, 54);
    EXPECT_EQ(read.to, 55);
    EXPECT_EQ(read.promotion, 3);
    // The moved piece is not part of the transfer form, so it reads as 0 and has to be filled in
    // from a position.
    EXPECT_EQ(read.piece, 0);
    EXPECT_STREQ(read.annotations->GetText(7).GetStr(), "only move");
    ASSERT_NE(read.variations, nullptr);
    ASSERT_EQ(read.variations->count, 1);
    EXPECT_EQ(read.variations->lines[0].count, 2);
    EXPECT_EQ(read.variations->lines[0].nodes[1].to, 38);
}

TEST(MoveLine, TransferFormCountsAndDamage) {
    DataBuffer empty;
    empty.WriteInt(0);
    empty.Rewind();
    MoveLine line;
    // The codes differ: 1 means that the line holds no moves and 13 that the data is damaged. A
    // count of 601 is refused at once and leaves the line empty.
    EXPECT_EQ(line.Read(empty), 1);

    DataBuffer tooLong;
    tooLong.WriteInt(601);
    tooLong.Rewind();
    EXPECT_EQ(line.Read(tooLong), 13);
    EXPECT_EQ(line.count, 0);

    // Two moves, the second with an origin off the board: the first move stays.
    DataBuffer damaged;
    damaged.WriteInt(2);
    // A stored move is a 16-bit code with the origin in its low byte and the destination in its
    // high byte, then the number of annotation entries and a byte for the variations.
    for (int code : {33 | (35 << 8), 0x3F | (70 << 8)}) {
        damaged.WriteShort(static_cast<std::int16_t>(code));
        damaged.WriteShort(0);
        damaged.WriteByte(0);
    }
    damaged.Rewind();
    EXPECT_EQ(line.Read(damaged), 13);
    // A failed read still leaves the moves read before the damage, so a caller must look at the
    // return code and not at the count.
    EXPECT_EQ(line.count, 1);
    EXPECT_EQ(line.nodes[0].to, 35);

    DataBuffer deep;
    deep.WriteInt(1);
    deep.Rewind();
    // The second argument is the nesting depth. A depth above the limit is answered with the same
    // code as damage.
    EXPECT_EQ(line.Read(deep, GameBody::kMaxReadDepth + 1), 13);
}

// An annotation object that counts its living copies, so that a node that forgets to free what
// it holds shows.
class CountedAnnoObject : public AnnoObject {
public:
    CountedAnnoObject() { ++living; }
    ~CountedAnnoObject() override { --living; }
    // The clone is built by the default constructor, so it counts itself. A copy made by the
    // implicit copy constructor would not be counted on the way in, yet would be on the way out.
    std::unique_ptr<AnnoObject> Clone() const override {
        return std::make_unique<CountedAnnoObject>();
    }
    std::vector<std::uint8_t> ToPayload() const override { return {}; }
    static inline int living = 0;
};

// A node frees what it holds when it goes: its annotations alone, its variations alone (with the
// annotations of their moves), and both.
TEST(MoveNode, ANodeFreesItsAnnotationsAndItsVariations) {
    const auto annotated = [](MoveNode& node) {
        node.GetAnnotations()->Append(AnnoTypeTraining, 0, std::nullopt,
                                      std::make_unique<CountedAnnoObject>());
    };
    struct Case {
        const char* name;
        bool annotations;
        bool variations;
    };
    const Case cases[] = {
        {"AnnotationsOnly", true, false}, {"VariationsOnly", false, true}, {"Both", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            MoveNode node;
            if (c.annotations)
                annotated(node);
            if (c.variations) {
                MoveLine line;
                MoveNode inner;
                annotated(inner);
                line.Append(inner);
                ASSERT_EQ(node.AddVariation(line), 0);
            }
            // Without this check the test would also pass if nothing had been stored. It does not
            // ask for an exact number, since the inner node, the line and the node can each hold
            // an object.
            ASSERT_GT(CountedAnnoObject::living, 0);
        }
        // The node, the line and the inner node have left their scope, so any object still counted
        // was forgotten by one of them.
        EXPECT_EQ(CountedAnnoObject::living, 0);
    }
}

// Setting an annotation replaces the node's entry of its kind: an entry of an object alone is
// kept; an entry without text, object or value clears the kind, keeping the node's other kinds,
// and a block it empties is freed.
TEST(MoveNode, SettingAnAnnotationReplacesOrClearsItsKind) {
    AnnoEntry object;
    object.type = AnnoTypeTraining;
    object.object = std::make_unique<CountedAnnoObject>();
    MoveNode fresh;
    ASSERT_EQ(fresh.SetAnnotation(object), 0);
    ASSERT_NE(fresh.annotations, nullptr);
    EXPECT_NE(fresh.annotations->FindType(AnnoTypeTraining), MoveAnnoBlock::kNone);

    // This entry has a type and no content, which turns SetAnnotation into a removal of the
    // symbols.
    AnnoEntry noSymbols;
    noSymbols.type = AnnoTypeSymbols;
    MoveNode annotated;
    annotated.GetAnnotations()->SetSymbols(5);
    annotated.GetAnnotations()->SetText("stays", 0, 7);
    ASSERT_EQ(annotated.SetAnnotation(noSymbols), 0);
    ASSERT_NE(annotated.annotations, nullptr);
    EXPECT_EQ(annotated.annotations->FindType(AnnoTypeSymbols), MoveAnnoBlock::kNone);
    EXPECT_STREQ(annotated.annotations->GetText(7).GetStr(), "stays");

    MoveNode symbolsOnly;
    symbolsOnly.GetAnnotations()->SetSymbols(5);
    ASSERT_EQ(symbolsOnly.SetAnnotation(noSymbols), 0);
    EXPECT_EQ(symbolsOnly.annotations, nullptr);

    MoveNode bare;
    ASSERT_EQ(bare.SetAnnotation(noSymbols), 0);
    // Clearing a kind on a node without annotations must not create an empty block along the way.
    EXPECT_EQ(bare.annotations, nullptr);
}

// Swapping the colours mirrors the squares rank-wise and turns the moved and the taken piece
// into the other colour's; a move that takes nothing still takes nothing.
TEST(MoveNode, SwappingColoursTurnsTheTakenPieceToo) {
    struct Case {
        const char* name;
        int from, to, piece, captured;
        int wantFrom, wantTo, wantPiece, wantCaptured;
    };
    // Mirroring the rank is 7 minus the rank, so 35 (e4) becomes 36 (e5) and 28 (d5) becomes 27
    // (d4). Colours differ by 8, so 14 becomes 6 and 2 becomes 10. A taken piece of 0 must stay 0,
    // or a quiet move would seem to take a piece numbered 8.
    const Case cases[] = {
        {"WhitePawnTakes", 35, 28, 6, 14, 36, 27, 14, 6},
        {"BlackKnightTakes", 45, 35, 11, 2, 42, 36, 3, 10},
        {"QuietMove", 33, 35, 6, 0, 38, 36, 14, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MoveNode node;
        node.from = static_cast<std::uint8_t>(c.from);
        node.to = static_cast<std::uint8_t>(c.to);
        node.piece = static_cast<std::uint8_t>(c.piece);
        node.captured = static_cast<std::uint8_t>(c.captured);
        node.Transform(1);
        EXPECT_EQ(node.from, c.wantFrom);
        EXPECT_EQ(node.to, c.wantTo);
        EXPECT_EQ(node.piece, c.wantPiece);
        EXPECT_EQ(node.captured, c.wantCaptured);
    }
}

// A stored node with at most 100 annotation entries reads; a count above that is refused even
// where the bytes after it would read as a node.
TEST(MoveNode, AStoredNodeWithMoreThanAHundredAnnotationsIsRefused) {
    MoveNode full;
    full.from = 33;
    full.to = 35;
    // Append adds an entry even if its type is already there, unlike the setters, so one type is
    // enough to reach the limit.
    for (int i = 0; i < GameBody::kMaxBufferEntries; ++i)
        full.GetAnnotations()->Append(AnnoTypeSymbols, i + 1);
    DataBuffer stored;
    full.Write(stored);
    stored.Rewind();
    MoveNode read;
    ASSERT_TRUE(read.Read(stored, 0));
    ASSERT_NE(read.annotations, nullptr);
    EXPECT_EQ(read.annotations->GetCount(), GameBody::kMaxBufferEntries);

    DataBuffer damaged;
    MoveNode move;
    move.from = 33;
    move.to = 35;
    move.Write(damaged);
    damaged.Rewind();
    // The code is taken from a move that was really written, so the entry count is the one thing
    // that differs from a readable node.
    const std::int16_t code = damaged.ReadShort();
    DataBuffer tooMany;
    tooMany.WriteShort(code);
    tooMany.WriteShort(static_cast<std::int16_t>(GameBody::kMaxBufferEntries + 1));
    tooMany.WriteByte(0); // no variations
    tooMany.Rewind();
    EXPECT_FALSE(read.Read(tooMany, 0));
}

} // namespace
