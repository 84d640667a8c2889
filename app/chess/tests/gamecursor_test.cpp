// Walking and editing a game's move tree through its cursor.
#include "app/chess/tests/chesstesthelpers.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>

#include "app/chess/gamebody.h"
#include "app/chess/gamecursor.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/moveline.h"
#include "app/chess/movelist.h"
#include "app/chess/notationsymbols.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/chess/setupposition.h"

namespace gamecursortest {

using chesstest::Square;

// Adds "e2e4"-style moves at the cursor with the given mode.
void Add(GameCursor& cursor, std::initializer_list<const char*> moves,
         int mode = GameCursor::kModeOverwrite) {
    for (const char* move : moves)
        ASSERT_EQ(cursor.AddMove(Square(move), Square(move + 2), 0, mode), 0) << move;
}

std::string Text(GameCursor& cursor, int ply) {
    return cursor.GetMove(ply).text;
}

// Every node of the line is a legal move where it stands and carries the bytes a fresh
// completion gives it; the same for every variation from its branch position.
bool LineIsValid(MoveLine& line, Position& position) {
    for (int i = 0; i < line.count; ++i) {
        const MoveNode& node = line.nodes[i];
        MoveNode fresh;
        fresh.from = node.from;
        fresh.to = node.to;
        fresh.promotion = node.promotion;
        Position::CompleteMove(position, fresh);
        std::unique_ptr<MoveList> list(position.NewMoveList(true, true));
        if (node.text[0] == 0 || !list->Contains(fresh) || fresh.special != node.special ||
            fresh.piece != node.piece || fresh.captured != node.captured)
            return false;
        for (int v = 0; node.variations != nullptr && v < node.variations->count; ++v) {
            std::unique_ptr<Position> branch(position.Clone());
            if (!LineIsValid(node.variations->lines[v], *branch))
                return false;
        }
        position.DoMove(node);
    }
    return true;
}

bool TreeIsValid(RZGame& game) {
    std::unique_ptr<Position> start(game.body.setup.position->Clone());
    return LineIsValid(game.body.mainLine, *start);
}

class GameCursorTest : public ::testing::Test {
protected:
    void SetUp() override { GetNotationLetters().SetEnglish(); }
    void TearDown() override { GetNotationLetters() = LocalizedNotation(); }
    RZGame game;
    GameCursor cursor{&game};
};

TEST_F(GameCursorTest, AddsMovesWithTextsAndWalksBackAndForth) {
    Add(cursor, {"e2e4", "e7e5", "g1f3"});
    EXPECT_EQ(cursor.GetPly(), 3);
    EXPECT_EQ(cursor.GetLineLength(), 3);
    EXPECT_EQ(Text(cursor, 2), "Nf3");
    EXPECT_STREQ(cursor.GetMoveText(1).GetStr(), "1...e5");
    cursor.GotoStart();
    cursor.Forward();
    EXPECT_EQ(cursor.GetPly(), 1);
    cursor.GotoEnd();
    EXPECT_EQ(cursor.GetPly(), 3);
    cursor.Back(true);
    EXPECT_EQ(cursor.GetPly(), 2);
    EXPECT_EQ(cursor.GetLastMove().to, Square("e5"));
    EXPECT_EQ(game.body.GetMoveCount(), 2);
}

TEST_F(GameCursorTest, EntersAndLeavesVariations) {
    Add(cursor, {"e2e4", "e7e5", "g1f3", "b8c6"});
    cursor.GotoPly(2);
    ASSERT_EQ(cursor.AddMove(Square("b1"), Square("c3"), 0, 0),
              0); // a bare index opens a variation
    EXPECT_EQ(cursor.GetDepth(), 1);
    EXPECT_EQ(cursor.GetVariationCount(2), 1);
    EXPECT_TRUE(cursor.IsAtVariationStart());
    EXPECT_EQ(cursor.GetVariationCount(5), -1);

    cursor.Back(false); // stays in the variation at its start ply
    EXPECT_EQ(cursor.GetDepth(), 1);
    EXPECT_EQ(cursor.GetPly(), 2);
    cursor.Back(false); // from the branch position the step goes back in the main line
    EXPECT_EQ(cursor.GetDepth(), 0);
    EXPECT_EQ(cursor.GetPly(), 1);
    cursor.GotoPly(2);
    ASSERT_EQ(cursor.EnterVariation(0), 0);
    cursor.Forward();
    cursor.Back(true); // leaves the variation
    EXPECT_EQ(cursor.GetDepth(), 0);
    EXPECT_EQ(cursor.GetPly(), 2);

    std::unique_ptr<Position> before(cursor.position->Clone());
    ASSERT_EQ(cursor.EnterVariation(0), 0);
    EXPECT_TRUE(cursor.position->IsEqual(*before));
    cursor.Forward();
    EXPECT_EQ(cursor.GetLastMove().to, Square("c3"));
    EXPECT_EQ(cursor.EnterVariation(3), 2);
    cursor.GotoPly(1); // before the variation's start: the variation is left
    EXPECT_EQ(cursor.GetDepth(), 0);
    EXPECT_EQ(cursor.LeaveVariation(), 2);
}

// A walk that visits the variations inside a variation comes back to its own line: the count
// is the line's own alternatives, and the way back leaves the variations below the walk's depth
// and no more, also at the ply where a visited variation starts (where going to the ply first
// leaves that variation, and leaving then one more).
TEST_F(GameCursorTest, AWalkInsideAVariationComesBackToItsOwnLine) {
    Add(cursor, {"e2e4", "e7e5", "g1f3", "b8c6"});
    // The main line's variation 2.Nc3 Nf6 3.f4 at ply 2, with its own alternative 3.Bc4 at ply 4.
    cursor.GotoPly(2);
    Add(cursor, {"b1c3"}, 0);
    Add(cursor, {"g8f6", "f2f4"});
    cursor.GotoPly(4);
    Add(cursor, {"f1c4"}, 0);
    cursor.GotoStart();
    EXPECT_EQ(cursor.VariationsAt(2), 1);
    EXPECT_EQ(cursor.VariationsAt(4), 0) << "the main line's 3.Nc3 has no alternative";
    EXPECT_EQ(cursor.VariationsAt(-1), 0);
    EXPECT_EQ(cursor.VariationsAt(cursor.GetLineLength()), 0) << "past the line's end";

    cursor.GotoPly(2);
    ASSERT_EQ(cursor.EnterVariation(0), 0);
    EXPECT_EQ(cursor.VariationsAt(4), 1) << "inside the variation: its own 3.Bc4";
    EXPECT_EQ(cursor.VariationsAt(2), 0) << "its first move has no alternative of its own";
    // Into 3.Bc4 and back, at the ply where it starts.
    cursor.GotoPly(4);
    ASSERT_EQ(cursor.EnterVariation(0), 0);
    cursor.Forward();
    EXPECT_EQ(cursor.GetDepth(), 2);
    cursor.ReturnToLine(1, 4);
    EXPECT_EQ(cursor.GetDepth(), 1) << "still in 2.Nc3";
    EXPECT_EQ(cursor.GetPly(), 4);
    EXPECT_EQ(cursor.GetMove(4).to, Square("f4"));
    // Back to the main line from a variation's end, and a return at the depth it stands at.
    cursor.GotoEnd();
    cursor.ReturnToLine(0, 2);
    EXPECT_EQ(cursor.GetDepth(), 0);
    EXPECT_EQ(cursor.GetPly(), 2);
    EXPECT_EQ(cursor.GetMove(2).to, Square("f3"));
    cursor.ReturnToLine(0, 3);
    EXPECT_EQ(cursor.GetDepth(), 0);
    EXPECT_EQ(cursor.GetPly(), 3);
}

// Opens a variation at the first move of the current line (the cursor stands after it) and
// plays in it d2-d4 or e2-e4, whichever the line's move is not: every level branches from the
// start position.
int OpenNestedVariation(GameCursor& cursor) {
    const bool kingsPawn = cursor.GetMove(0).from == Square("e2");
    cursor.Back(false);
    const int started = cursor.StartNewVariation();
    if (started == 0)
        Add(cursor, {kingsPawn ? "d2d4" : "e2e4"});
    return started;
}

// Variations nest as deep as the stored forms read back, and no deeper: the cursor refuses
// the next level and leaves the tree as it was, so that no reader, engine line or edit
// builds a game that could not be stored and read again.
TEST_F(GameCursorTest, VariationsNestNoDeeperThanStoredGamesAreRead) {
    Add(cursor, {"e2e4"});
    for (int depth = 1; depth <= GameBody::kMaxReadDepth; ++depth)
        ASSERT_EQ(OpenNestedVariation(cursor), 0) << depth;
    EXPECT_EQ(cursor.GetDepth(), GameBody::kMaxReadDepth);
    EXPECT_EQ(OpenNestedVariation(cursor), GameCursor::kVariationTooDeep);
    EXPECT_EQ(cursor.GetDepth(), GameBody::kMaxReadDepth);
    EXPECT_EQ(cursor.GetPly(), 0);
    EXPECT_EQ(cursor.GetCurrentLine().nodes[0].variations, nullptr);
    EXPECT_EQ(cursor.GetLineLength(), 1);
    EXPECT_TRUE(TreeIsValid(game));
}

TEST_F(GameCursorTest, TreeIndexBringsTheCursorBack) {
    Add(cursor, {"e2e4", "e7e5", "g1f3", "b8c6"});
    cursor.GotoPly(1);
    Add(cursor, {"c7c5", "g1f3"}, 0);
    cursor.GotoPly(2);
    Add(cursor, {"d2d4"}, 0);
    for (int steps = 0; steps < 12; ++steps) {
        const int index = cursor.GetTreeIndex();
        PathStack path;
        path.Assign(cursor.path);
        std::unique_ptr<Position> here(cursor.position->Clone());
        cursor.GotoTreeIndex(index, true);
        EXPECT_TRUE(cursor.position->IsEqual(*here)) << steps;
        EXPECT_TRUE(cursor.path.Equals(path)) << steps;
        cursor.GotoTreeIndex(steps, false);
    }
    cursor.GotoTreeIndex(0, false);
    EXPECT_EQ(cursor.GetPly(), 0);
}

TEST_F(GameCursorTest, FindsPositionsInVariationsAfterTheMainLine) {
    Add(cursor, {"e2e4", "e7e5", "g1f3"});
    cursor.GotoPly(1);
    Add(cursor, {"d7d5", "e4d5"}, 0);
    std::unique_ptr<Position> wanted(cursor.position->Clone());
    cursor.GotoStart();
    ASSERT_TRUE(cursor.FindPosition(*wanted));
    EXPECT_EQ(cursor.GetDepth(), 1);
    EXPECT_EQ(cursor.GetPly(), 3);

    // After 1.e4 the en-passant file is set; a position without it still matches.
    cursor.GotoPly(1);
    auto* chess = dynamic_cast<ChessPosition*>(cursor.position);
    std::unique_ptr<ChessPosition> afterE4(chess->CloneChess());
    afterE4->enPassantFile = 0;
    cursor.GotoStart();
    ASSERT_TRUE(cursor.FindPosition(*afterE4));
    EXPECT_EQ(cursor.GetPly(), 1);
    cursor.GotoStart();
    std::unique_ptr<Position> start(CreatePosition(Variant::kClassical));
    start->SetBlackToMove(true);
    EXPECT_FALSE(cursor.FindPosition(*start));
}

class Asker : public MoveModeListener {
public:
    int OnNewMoveQuestion(GameCursor&) override {
        ++asked;
        return answer;
    }
    int answer = GameCursor::kModeOverwrite;
    int asked = 0;
};

TEST_F(GameCursorTest, AddMoveModes) {
    Asker asker;
    cursor.askMode = &asker;
    Add(cursor, {"e2e4", "e7e5", "g1f3", "b8c6"}, GameCursor::kModeAsk);
    EXPECT_EQ(asker.asked, 0); // appending never asks

    cursor.GotoPly(2);
    asker.answer = GameCursor::kModeCancel;
    EXPECT_EQ(cursor.AddMove(Square("f1"), Square("c4"), 0, GameCursor::kModeAsk), 1);
    EXPECT_EQ(asker.asked, 1);
    EXPECT_EQ(cursor.GetPly(), 2);
    EXPECT_EQ(game.body.mainLine.count, 4);

    // Replace the next move and keep the continuation where it stays legal.
    EXPECT_EQ(cursor.AddMove(Square("f1"), Square("c4"), 0, GameCursor::kModeReplaceFirstMove | 3),
              0);
    EXPECT_EQ(game.body.mainLine.count, 4);
    EXPECT_EQ(Text(cursor, 2), "Bc4");
    EXPECT_EQ(Text(cursor, 3), "Nc6");

    // A bare index opens a variation even when the same move exists.
    cursor.GotoPly(2);
    EXPECT_EQ(cursor.AddMove(Square("f1"), Square("c4"), 0, 0), 0);
    EXPECT_EQ(cursor.GetDepth(), 1);
    cursor.GotoStart();

    // Overwrite cuts the rest of the line.
    cursor.GotoPly(1);
    Add(cursor, {"c7c5"});
    EXPECT_EQ(game.body.mainLine.count, 2);
    EXPECT_TRUE(TreeIsValid(game));
}

TEST_F(GameCursorTest, PromotionWithoutPieceIsAQueenAndPlyLimitRefuses) {
    SetupPosition setup(SString("4k3/P7/8/8/8/8/8/4K3 w - - 0 1"), kFenPieceLetters);
    cursor.SetupFromPosition(setup);
    setup.Free();
    ASSERT_EQ(cursor.AddMove(Square("a7"), Square("a8"), 0, 0), 0);
    EXPECT_EQ(game.body.mainLine.nodes[0].promotion, 2);
    EXPECT_EQ(Text(cursor, 0), "a8Q+");

    cursor.position->plyCount = 600;
    EXPECT_EQ(cursor.AddMove(Square("e8"), Square("d7"), 0, 0), 1);
}

// Appending builds the main line and a variation move by move as AddMove would; before the end
// of a line it refuses and leaves line and cursor as they were.
TEST_F(GameCursorTest, AppendMoveAddsOnlyAtTheEndOfTheLine) {
    ASSERT_NE(cursor.AppendMove(Square("e2"), Square("e4"), 0), nullptr);
    ASSERT_NE(cursor.AppendMove(Square("e7"), Square("e5"), 0), nullptr);
    cursor.Back(false);
    ASSERT_EQ(cursor.StartNewVariation(), 0);
    ASSERT_NE(cursor.AppendMove(Square("c7"), Square("c5"), 0), nullptr);
    ASSERT_NE(cursor.AppendMove(Square("g1"), Square("f3"), 0), nullptr);
    EXPECT_EQ(cursor.GetDepth(), 1);
    EXPECT_EQ(cursor.GetPly(), 3);
    EXPECT_EQ(Text(cursor, 1), "c5");
    EXPECT_EQ(Text(cursor, 2), "Nf3");
    cursor.GotoStart();
    EXPECT_EQ(cursor.AppendMove(Square("d2"), Square("d4"), 0), nullptr);
    EXPECT_EQ(cursor.GetPly(), 0);
    EXPECT_EQ(game.body.mainLine.count, 2);
    EXPECT_EQ(Text(cursor, 0), "e4");
    EXPECT_TRUE(TreeIsValid(game));
}

TEST_F(GameCursorTest, AppendedPromotionWithoutPieceIsAQueenAndPlyLimitRefuses) {
    SetupPosition setup(SString("4k3/P7/8/8/8/8/8/4K3 w - - 0 1"), kFenPieceLetters);
    cursor.SetupFromPosition(setup);
    setup.Free();
    ASSERT_EQ(cursor.AppendMove(Square("a7"), Square("a8"), 0), &game.body.mainLine.nodes[0]);
    EXPECT_EQ(game.body.mainLine.nodes[0].promotion, 2);
    EXPECT_EQ(Text(cursor, 0), "a8Q+");
    cursor.position->plyCount = 600;
    EXPECT_EQ(cursor.AppendMove(Square("e8"), Square("d7"), 0), nullptr);
}

// Along random games (captures, double steps, king and rook moves that end castling rights,
// moves after an en passant chance), a plain move appended with its pieces gives the node and
// the position that completing it against the position gives.
TEST(GameCursorPlainMoves, AppendedWithTheirPiecesAsCompleted) {
    std::mt19937 random(52);
    int plain = 0;
    for (int game = 0; game < 40; ++game) {
        RZGame completed;
        RZGame given;
        GameCursor byPosition(&completed);
        GameCursor byPieces(&given);
        for (int ply = 0; ply < 120; ++ply) {
            const std::unique_ptr<MoveList> legal(byPosition.position->NewMoveList(true, true));
            if (legal->GetCount() == 0)
                break;
            const CompactMove move =
                legal->At(static_cast<int>(random() % static_cast<unsigned>(legal->GetCount())));
            const Board& board = byPieces.position->GetBoard();
            const int piece = board[move.from];
            const int captured = board[move.to];
            ASSERT_NE(byPosition.AppendMove(move.from, move.to, move.promotion), nullptr);
            if (move.special &
                (MoveFlag::kCastlingMask | MoveFlag::kEnPassant | MoveFlag::kPromotion)) {
                ASSERT_NE(byPieces.AppendMove(move.from, move.to, move.promotion), nullptr);
                continue;
            }
            const MoveNode* node = byPieces.AppendPlainMove(move.from, move.to, piece, captured);
            ASSERT_NE(node, nullptr);
            ++plain;
            const MoveNode& expected = completed.body.mainLine.nodes[ply];
            EXPECT_EQ(node->from, expected.from) << "game " << game << " ply " << ply;
            EXPECT_EQ(node->to, expected.to);
            EXPECT_EQ(node->special, expected.special) << "game " << game << " ply " << ply;
            EXPECT_EQ(node->promotion, expected.promotion);
            EXPECT_EQ(node->captured, expected.captured);
            EXPECT_EQ(node->piece, expected.piece);
            EXPECT_EQ(node->oldEnPassant, expected.oldEnPassant);
            EXPECT_EQ(node->oldCastling, expected.oldCastling);
            EXPECT_EQ(node->GetCheckState(), expected.GetCheckState());
            ASSERT_TRUE(byPieces.position->GetBoard().Equals(byPosition.position->GetBoard()))
                << "game " << game << " ply " << ply;
        }
    }
    EXPECT_GT(plain, 3000);
}

TEST_F(GameCursorTest, PromoteTwiceRestoresTheTree) {
    Add(cursor, {"e2e4", "e7e5", "g1f3", "b8c6"});
    cursor.GotoPly(2);
    Add(cursor, {"b1c3", "g8f6"}, 0);
    cursor.GotoPly(2);
    ASSERT_EQ(cursor.EnterVariation(0), 0);
    cursor.Forward();
    ASSERT_EQ(cursor.PromoteVariation(), 0);
    EXPECT_EQ(cursor.GetDepth(), 0);
    EXPECT_EQ(Text(cursor, 2), "Nc3");
    EXPECT_EQ(Text(cursor, 3), "Nf6");
    EXPECT_EQ(cursor.GetPly(), 3);
    EXPECT_TRUE(TreeIsValid(game));

    cursor.GotoPly(2);
    ASSERT_EQ(cursor.EnterVariation(0), 0);
    ASSERT_EQ(cursor.PromoteVariation(), 0);
    EXPECT_EQ(Text(cursor, 2), "Nf3");
    EXPECT_EQ(Text(cursor, 3), "Nc6");
    ASSERT_EQ(cursor.GetVariationCount(2), 1);
    EXPECT_EQ(game.body.mainLine.nodes[2].variations->lines[0].count, 2);
}

TEST_F(GameCursorTest, DeleteVariationFreesTheEmptyList) {
    Add(cursor, {"e2e4", "e7e5"});
    cursor.GotoPly(1);
    Add(cursor, {"c7c5"}, 0);
    ASSERT_EQ(cursor.DeleteVariation(), 0);
    EXPECT_EQ(cursor.GetDepth(), 0);
    EXPECT_EQ(cursor.GetPly(), 1);
    EXPECT_EQ(game.body.mainLine.nodes[1].variations, nullptr);
    EXPECT_EQ(cursor.DeleteVariation(), 0);
}

TEST_F(GameCursorTest, DeleteRemainingMovesCarriesOnlyLongSourceComments) {
    Add(cursor, {"e2e4", "e7e5", "g1f3", "b8c6"});
    MoveNode& last = game.body.mainLine.nodes[3];
    last.annotations = new MoveAnnoBlock;
    last.annotations->SetText("short/comment", 0, 7);
    cursor.GotoPly(2);
    cursor.DeleteRemainingMoves();
    EXPECT_EQ(game.body.mainLine.count, 2);
    EXPECT_EQ(game.body.mainLine.nodes[1].annotations, nullptr);

    Add(cursor, {"g1f3", "b8c6"});
    MoveNode& source = game.body.mainLine.nodes[3];
    source.annotations = new MoveAnnoBlock;
    source.annotations->SetText("Kasparov/Karpov World Ch", 0, 7);
    cursor.GotoPly(2);
    cursor.DeleteRemainingMoves();
    ASSERT_NE(game.body.mainLine.nodes[1].annotations, nullptr);
    EXPECT_STREQ(game.body.mainLine.nodes[1].annotations->GetText(7).GetStr(),
                 "Kasparov/Karpov World Ch (2)");
}

TEST_F(GameCursorTest, InsertVariationOfOddLengthIsRefused) {
    Add(cursor, {"e2e4", "e7e5", "g1f3"});
    cursor.GotoPly(0);
    Add(cursor, {"d2d4"}, 0);
    EXPECT_EQ(cursor.InsertVariationIntoGame(), 1);
    EXPECT_EQ(game.body.mainLine.count, 3);
}

TEST_F(GameCursorTest, InsertVariationOfEvenLengthInFrontOfTheBranch) {
    Add(cursor, {"e2e4", "e7e5", "g1f3"});
    cursor.GotoPly(0);
    Add(cursor, {"d2d3", "d7d6"}, 0);
    cursor.GotoPly(1);
    ASSERT_TRUE(cursor.IsAtVariationStart());
    ASSERT_EQ(cursor.InsertVariationIntoGame(), 0);
    EXPECT_EQ(cursor.GetDepth(), 0);
    EXPECT_EQ(cursor.GetPly(), 1);
    ASSERT_EQ(game.body.mainLine.count, 5);
    EXPECT_EQ(Text(cursor, 0), "d3");
    EXPECT_EQ(Text(cursor, 2), "e4");
    EXPECT_EQ(Text(cursor, 4), "Nf3");
    EXPECT_TRUE(TreeIsValid(game));
}

TEST_F(GameCursorTest, ExchangeMovesPromotesATransposition) {
    Add(cursor, {"d2d4", "g8f6", "c2c4"});
    cursor.GotoPly(0);
    Add(cursor, {"c2c4", "g8f6", "d2d4"}, 0);
    cursor.GotoPly(1);
    ASSERT_EQ(cursor.ExchangeMoves(), 0);
    EXPECT_EQ(cursor.GetDepth(), 0);
    EXPECT_EQ(Text(cursor, 0), "c4");
    EXPECT_EQ(Text(cursor, 2), "d4");
    ASSERT_EQ(cursor.GetVariationCount(0), 1);
    EXPECT_TRUE(TreeIsValid(game));
    EXPECT_EQ(cursor.ExchangeMoves(), 1); // not in a variation
}

TEST_F(GameCursorTest, MakeCurrentPositionStartInsideAVariation) {
    Add(cursor, {"e2e4", "e7e5", "g1f3", "b8c6"});
    cursor.GotoPly(2);
    Add(cursor, {"b1c3", "g8f6", "f1c4"}, 0);
    cursor.GotoPly(4);
    ASSERT_EQ(cursor.MakeCurrentPositionStart(), 0);
    EXPECT_EQ(cursor.GetPly(), 0);
    EXPECT_EQ(game.body.mainLine.count, 1);
    EXPECT_EQ(Text(cursor, 0), "Bc4");
    EXPECT_EQ(game.body.setup.startMoveNumber, 3);
    EXPECT_FALSE(cursor.StartsFromInitialPosition());
    EXPECT_STREQ(cursor.GetMoveText(0).GetStr(), "3.Bc4");
    EXPECT_TRUE(TreeIsValid(game));
}

TEST_F(GameCursorTest, HistoryAndSavedPosition) {
    Add(cursor, {"e2e4", "e7e5"});
    cursor.PushHistory();
    cursor.GotoStart();
    cursor.SavePosition();
    cursor.GotoEnd();
    cursor.RestorePosition();
    EXPECT_EQ(cursor.GetPly(), 0);
    EXPECT_EQ(cursor.PopHistory(), 1);
    EXPECT_EQ(cursor.GetPly(), 2);
    EXPECT_EQ(cursor.PopHistory(), 0);
}

TEST_F(GameCursorTest, PiecePathArrowsTraceBackwards) {
    Add(cursor, {"g1f3", "e7e5", "f3g5", "d7d6", "g5e4"});
    SquareList squares;
    squares.Add({1, static_cast<std::uint8_t>(Square("e4"))});
    ArrowList arrows = cursor.PiecePathArrows(squares);
    ASSERT_EQ(arrows.GetCount(), 3);
    EXPECT_EQ(arrows.GetAt(0).from, Square("g5"));
    EXPECT_EQ(arrows.GetAt(0).color, 1);
    EXPECT_EQ(arrows.GetAt(1).color, 2);
    EXPECT_EQ(arrows.GetAt(2).from, Square("g1"));
}

TEST_F(GameCursorTest, ConvertsARuleLessGameToClassical) {
    cursor.SetVariant(Variant::kIllegal);
    cursor.SetVariant(Variant::kClassical);
    EXPECT_EQ(game.body.flags & GameBody::kKindMask, 0);
    cursor.SetVariant(Variant::kIllegal);
    EXPECT_EQ(game.body.flags & GameBody::kKindMask, 63);
    SetupPosition setup(SString("4k3/8/8/8/8/8/4P3/4K3 w - - 0 1"), kFenPieceLetters);
    std::unique_ptr<Position> free(CreatePosition(Variant::kIllegal));
    free->GetBoard() = setup.position->GetBoard();
    setup.Free();
    cursor.SetStartPosition(*free);
    Add(cursor, {"e2e4", "e8e7", "e4e6"}); // the last is no classical move
    cursor.ConvertToClassical();
    EXPECT_EQ(cursor.position->GetVariant(), Variant::kClassical);
    EXPECT_EQ(game.body.setup.position->GetVariant(), Variant::kClassical);
    EXPECT_EQ(game.body.mainLine.count, 2);
    EXPECT_EQ(Text(cursor, 0), "e4");
}

// Random edits on trees with many nested variations; after each edit every move of the tree
// is legal where it stands and the cursor can be placed again by its tree index.
TEST(GameCursorRandom, EditsKeepTheTreeValid) {
    std::mt19937 random(20261213);
    GetNotationLetters().SetEnglish();
    RZGame game;
    GameCursor cursor(&game);
    int deepest = 0;
    int variationLists = 0;
    for (int step = 0; step < 1600; ++step) {
        const int op = static_cast<int>(random() % 100);
        if (op < 45) {
            // A step back first makes the move branch off: new variations nest deeper.
            if (op < 15 && cursor.GetPly() > 0)
                cursor.Back(false);
            std::unique_ptr<MoveList> list(cursor.position->NewMoveList(true, true));
            if (list->GetCount() == 0 || cursor.GetPly() > 40) {
                cursor.GotoPly(static_cast<int>(random() % (cursor.GetPly() + 1)));
                continue;
            }
            const CompactMove& entry = list->At(static_cast<int>(random() % list->GetCount()));
            static const int modes[] = {0,
                                        0,
                                        0,
                                        1,
                                        2,
                                        GameCursor::kModeOverwrite,
                                        GameCursor::kModeReplaceVariation,
                                        GameCursor::kModeReplaceFirstMove,
                                        GameCursor::kModeReplaceFirstMove | 1};
            const int mode = op < 15 ? 0 : modes[random() % 9];
            ASSERT_NE(cursor.AddMove(entry.from, entry.to, entry.promotion, mode), 19);
        } else if (op < 55) {
            cursor.GotoPly(static_cast<int>(random() % (cursor.GetLineLength() + 1)));
        } else if (op < 63) {
            const int count = cursor.GetVariationCount(cursor.GetPly());
            if (count > 0) {
                cursor.EnterVariation(static_cast<int>(random() % count));
                cursor.Forward();
            }
        } else if (op < 67) {
            cursor.Back(true);
        } else if (op < 72) {
            cursor.PromoteVariation();
        } else if (op < 74) {
            cursor.DeleteVariation();
        } else if (op < 76) {
            cursor.DeleteVariationOrTail();
        } else if (op < 78) {
            cursor.DeleteRemainingMoves();
        } else if (op < 81) {
            cursor.ExchangeMoves();
        } else if (op < 83) {
            cursor.InsertVariationIntoGame();
        } else if (op < 86) {
            const int count = cursor.GetVariationCount(cursor.GetPly());
            if (count > 1)
                cursor.SwapVariations(0, count - 1);
        } else if (op < 88) {
            if (step % 1000 == 999)
                cursor.MakeCurrentPositionStart();
            cursor.LeaveVariation();
        } else {
            const int index = cursor.GetTreeIndex();
            std::unique_ptr<Position> here(cursor.position->Clone());
            cursor.GotoTreeIndex(index, true);
            ASSERT_TRUE(cursor.position->IsEqual(*here)) << "step " << step;
        }
        deepest = std::max(deepest, cursor.GetDepth());
        variationLists += cursor.GetVariationCount(cursor.GetPly()) > 0;
        ASSERT_TRUE(TreeIsValid(game)) << "step " << step << " op " << op;
        GameCursor check(&game);
        check.GotoPath(cursor.path, cursor.GetPly());
        ASSERT_TRUE(check.position->IsEqual(*cursor.position)) << "step " << step << " op " << op;
    }
    EXPECT_GE(variationLists, 200);
    EXPECT_GE(deepest, 4);
}

// A move's text is there for the plies of the line only: not before its first ply, not at its end.
TEST_F(GameCursorTest, MoveTextsAreThereForThePliesOfTheLineOnly) {
    Add(cursor, {"e2e4", "e7e5", "g1f3"});
    struct Case {
        int ply;
        const char* text;
    };
    const Case cases[] = {{-1, ""}, {0, "1.e4"}, {2, "2.Nf3"}, {3, ""}};
    for (const Case& c : cases)
        EXPECT_STREQ(cursor.GetMoveText(c.ply).GetStr(), c.text) << c.ply;
    EXPECT_STREQ(GameCursor(nullptr).GetMoveText(0).GetStr(), "");
}

// A set-up of the current position numbers its move from the game's start number: Black's move
// begins the next move number when Black started; each ply from 0 to 3 for either side starting.
TEST_F(GameCursorTest, ASetupOfTheCurrentPositionKeepsTheMoveNumber) {
    struct Case {
        const char* name;
        const char* fen;
        std::vector<const char*> moves;
        int numbers[4];
    };
    const Case cases[] = {
        {"WhiteStarts",
         "4k3/8/8/8/8/8/8/4K3 w - - 0 10",
         {"e1e2", "e8e7", "e2e3"},
         {10, 10, 11, 11}},
        {"BlackStarts",
         "4k3/8/8/8/8/8/8/4K3 b - - 0 10",
         {"e8e7", "e1e2", "e7e6"},
         {10, 11, 11, 12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RZGame setupGame;
        GameCursor walker(&setupGame);
        SetupPosition setup(SString(c.fen), kFenPieceLetters);
        walker.SetupFromPosition(setup);
        setup.Free();
        ASSERT_EQ(setupGame.body.setup.startMoveNumber, 10);
        for (int ply = 0; ply < 4; ++ply) {
            SetupPosition current;
            walker.MakeSetupFromCurrent(current);
            EXPECT_EQ(current.startMoveNumber, c.numbers[ply]) << ply;
            current.Free();
            if (ply < 3)
                Add(walker, {c.moves[static_cast<std::size_t>(ply)]});
        }
    }
}

// The move after the next one is there while the cursor stands at least two plies before the
// line's end: at the first ply, at the one before the last, at the last and at the end.
TEST_F(GameCursorTest, TheMoveAfterTheNextIsThereUpToTwoPliesBeforeTheEnd) {
    Add(cursor, {"e2e4", "e7e5", "g1f3"});
    struct Case {
        int ply;
        bool there;
        const char* to;
    };
    const Case cases[] = {
        {0, true, "e5"}, {1, true, "f3"}, {2, false, nullptr}, {3, false, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ply);
        cursor.GotoPly(c.ply);
        EXPECT_EQ(cursor.HasMoveAfterNext(), c.there);
        const MoveNode& after = cursor.GetMoveAfterNext();
        if (c.there)
            EXPECT_EQ(after.to, Square(c.to));
        else
            EXPECT_TRUE(after.from == 0 && after.to == 0);
    }
}

} // namespace gamecursortest
