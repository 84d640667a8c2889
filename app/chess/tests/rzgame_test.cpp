// The game object: item types, its data-buffer form and game-number remapping.
#include "app/chess/tests/chesstesthelpers.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/chess/gamecursor.h"
#include "app/chess/headerrecord.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/notationsymbols.h"
#include "app/chess/rzgame.h"
#include "app/core/data/databuffer.h"

namespace {

using chesstest::Square;

TEST(RZGame, FreshGameAndItemTypes) {
    RZGame game;
    EXPECT_EQ(game.GetItemType(), 1);
    EXPECT_EQ(game.header.GetResult(), 3);
    EXPECT_EQ(game.body.mainLine.count, 0);
    game.body.flags |= GameBody::kSetupFlag;
    EXPECT_EQ(game.GetItemType(), 2);
    game.header.Clear();
    // The setup flag in the body is still set, yet the type is 0: a cleared header counts before
    // the flag.
    EXPECT_EQ(game.GetItemType(), 0);
    game.header.record.kindWord = HeaderRecord::KindText;
    EXPECT_EQ(game.GetItemType(), 18);
}

TEST(RZGame, BufferFormRoundTripEndsBehindTheExtensionBlock) {
    // The letters are shared by the whole program, and the move text checked below, "Nf3", depends
    // on them. They are put back at the end for other tests.
    GetNotationLetters().SetEnglish();
    RZGame game;
    game.header.whitePlayer = RZPlayer("Tal", "Mikhail");
    game.header.SetWhiteElo(2700);
    GameCursor cursor(&game);
    for (const char* move : {"e2e4", "c7c5", "g1f3"})
        ASSERT_EQ(cursor.AddMove(Square(move), Square(move + 2), 0, 0), 0);
    // Goes back to the position after e4. As c5 already follows there, e5 becomes a variation,
    // kept on node 1, the move it replaces, and the main line keeps its three moves.
    cursor.GotoPly(1);
    ASSERT_EQ(cursor.AddMove(Square("e7"), Square("e5"), 0, 0), 0);
    game.body.mainLine.nodes[2].annotations = new MoveAnnoBlock;
    game.body.mainLine.nodes[2].annotations->SetText("fine", 0, 7);

    DataBuffer buffer;
    game.Write(buffer);
    // Read must stop exactly at the end of the game. One byte too many or too few and the 77 would
    // not come back.
    buffer.WriteInt(77); // whatever follows the game
    buffer.Rewind();
    RZGame read;
    ASSERT_TRUE(read.Read(buffer));
    EXPECT_EQ(buffer.ReadInt(), 77);
    EXPECT_STREQ(read.header.whitePlayer.GetLastName().GetStr(), "Tal");
    EXPECT_EQ(read.header.GetWhiteElo(), 2700);
    ASSERT_EQ(read.body.mainLine.count, 3);
    EXPECT_STREQ(read.body.mainLine.nodes[2].text, "Nf3");
    EXPECT_STREQ(read.body.mainLine.nodes[2].annotations->GetText(7).GetStr(), "fine");
    EXPECT_EQ(read.body.mainLine.nodes[1].variations->count, 1);
    GetNotationLetters() = LocalizedNotation();
}

TEST(RZGame, AGameWithoutMovesRoundTripsInBufferForm) {
    RZGame game;
    game.header.whitePlayer = RZPlayer("Nobody", "");
    DataBuffer buffer;
    game.Write(buffer);
    buffer.WriteInt(77);
    buffer.Rewind();
    RZGame read;
    ASSERT_TRUE(read.Read(buffer)) << "a game before its first move is a game";
    EXPECT_EQ(buffer.ReadInt(), 77);
    EXPECT_EQ(read.body.mainLine.count, 0);
    EXPECT_STREQ(read.header.whitePlayer.GetLastName().GetStr(), "Nobody");
}

TEST(RZGame, ExtensionBlockOfALaterVersionIsSkipped) {
    RZGame game;
    GameCursor cursor(&game);
    ASSERT_EQ(cursor.AddMove(Square("d2"), Square("d4"), 0, 0), 0);
    DataBuffer buffer;
    // Builds the buffer by hand in the order Read expects: a leading 0, header, body, extension
    // block. The block holds a number that Write does not put there; Read has to go to the end of
    // the block to find the 9.
    buffer.WriteInt(0);
    game.header.Write(buffer);
    game.body.Write(buffer);
    buffer.BeginBlock();
    buffer.WriteInt(12345);
    buffer.EndBlock();
    buffer.WriteByte(9);
    buffer.Rewind();
    RZGame read;
    ASSERT_TRUE(read.Read(buffer));
    EXPECT_EQ(buffer.ReadByte(), 9);
}

TEST(RZGame, CopyIsDeep) {
    RZGame game;
    GameCursor cursor(&game);
    ASSERT_EQ(cursor.AddMove(Square("d2"), Square("d4"), 0, 0), 0);
    RZGame copy(game);
    // Clearing the original shows whether the copy has moves of its own; shared nodes would vanish
    // from both.
    cursor.ClearGame();
    EXPECT_EQ(copy.body.mainLine.count, 1);
    EXPECT_EQ(game.body.mainLine.count, 0);
}

TEST(RZGame, RemapGameNumber) {
    // The table gives for each new index the old one, both from 0, while game numbers count from
    // 1. Game 8 has old index 7, found at new index 2, so it becomes 3. Game 2 has old index 1,
    // which is not in the table, and gets -1; 0 stays 0.
    const std::int32_t table[] = {4, 0, 7};
    const std::pair<int, int> cases[] = {{1, 2}, {8, 3}, {2, -1}, {0, 0}};
    for (const auto& [before, after] : cases) {
        RZGame game;
        game.header.gameNumber = before;
        game.RemapGameNumber(table, 3);
        EXPECT_EQ(game.header.gameNumber, after) << before;
    }
    RZGame game;
    game.header.gameNumber = 5;
    // An empty table leaves the number alone instead of marking the game as gone.
    game.RemapGameNumber(nullptr, 0);
    EXPECT_EQ(game.header.gameNumber, 5);
}

} // namespace
