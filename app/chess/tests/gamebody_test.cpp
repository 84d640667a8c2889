// The game body: kinds, move counts, comments, copies, its buffer form and damaged input.
#include "app/chess/tests/chesstesthelpers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/chess/gamebody.h"
#include "app/chess/gamecursor.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/notationsymbols.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/core/data/databuffer.h"

namespace gamebodytest {

using chesstest::Square;

// A move is four characters: Square(move) takes the origin from the first two and Square(move + 2)
// the target from the rest. The ASSERT returns from this helper only, so after a refused move the
// calling test goes on with the shorter line.
void Add(GameCursor& cursor, std::initializer_list<const char*> moves,
         int mode = GameCursor::kModeOverwrite) {
    for (const char* move : moves)
        ASSERT_EQ(cursor.AddMove(Square(move), Square(move + 2), 0, mode), 0) << move;
}

// The notation letters are one shared object, so they are set to English before each test and put
// back to a default LocalizedNotation after it. Expected texts such as "Nf3" and "g8N" depend on
// this.
class GameBodyTest : public ::testing::Test {
protected:
    void SetUp() override { GetNotationLetters().SetEnglish(); }
    void TearDown() override { GetNotationLetters() = LocalizedNotation(); }
};

// kindBefore goes into the flag word together with unrelated bits; kindAfter is what the masked
// kind must be once the variant has been applied.
struct KindCase {
    int variant;
    int kindBefore;
    int kindAfter;
};

TEST_F(GameBodyTest, SetVariantKindKeepsAKindOfTheVariantsRange) {
    // A kind that suits the variant stays (variant 1 keeps 9), while a foreign one becomes the
    // variant's first kind: for variant 1, 3 turns into 8. Variant 5 gets 63.
    const KindCase cases[] = {{0, 5, 5},  {0, 9, 0},  {1, 9, 9},   {1, 3, 8}, {2, 11, 11},
                              {2, 0, 10}, {3, 1, 12}, {4, 15, 15}, {5, 0, 63}};
    for (const KindCase& c : cases) {
        GameBody body;
        // 0x140 sets bits 6 and 8, above the largest kind used here (63, bits 0 to 5), so the last
        // check shows that changing the kind leaves the other flags alone.
        body.flags = static_cast<std::uint16_t>(0x140 | c.kindBefore);
        std::unique_ptr<Position> position(CreatePosition(c.variant));
        body.SetVariantKind(*position);
        EXPECT_EQ(body.flags & GameBody::kKindMask, c.kindAfter)
            << c.variant << " " << c.kindBefore;
        EXPECT_EQ(body.flags & 0x140, 0x140);
    }
}

// The count is in full moves, not plies: 1 ply gives 1, 3 plies give 2, and Black's reply as the
// 4th ply still gives 2.
TEST_F(GameBodyTest, MoveCount) {
    RZGame game;
    GameCursor cursor(&game);
    EXPECT_EQ(game.body.GetMoveCount(), 0);
    Add(cursor, {"e2e4"});
    EXPECT_EQ(game.body.GetMoveCount(), 1);
    Add(cursor, {"e7e5", "g1f3"});
    EXPECT_EQ(game.body.GetMoveCount(), 2);
    Add(cursor, {"b8c6"});
    EXPECT_EQ(game.body.GetMoveCount(), 2);

    // Ply 1 is the position after e2e4. Making it the start drops that move, and the remaining
    // 1...e5 2.Nf3 Nc6 touches two move numbers.
    cursor.GotoPly(1);
    ASSERT_EQ(cursor.MakeCurrentPositionStart(), 0); // black to move at the set-up, 3 plies
    EXPECT_EQ(game.body.mainLine.count, 3);
    EXPECT_EQ(game.body.GetMoveCount(), 2);
}

TEST_F(GameBodyTest, GameCommentsAndFlagWord) {
    GameBody body;
    body.AddGameComment("new", false);
    // A comment that is appended brings a leading space even when there was no text. Putting
    // "first" in front adds a space of its own, hence the two spaces in "first  new".
    EXPECT_STREQ(body.GetGameAnnotations().GetText(7).GetStr(), " new");
    body.AddGameComment("first", true);
    EXPECT_STREQ(body.GetGameAnnotations().GetText(7).GetStr(), "first  new");
    // The call returns the word after the change: setting 6 gives 6, then clearing 2 leaves 4.
    EXPECT_EQ(body.SetGameFlagBits(6, true), 6);
    EXPECT_EQ(body.SetGameFlagBits(2, false), 4);
    EXPECT_TRUE(body.withAnnotations);
    body.RemoveAnnotations(-1, true);
    // The field is read directly because GetGameAnnotations() returns a reference and so could not
    // show that the block is gone.
    EXPECT_EQ(body.gameAnnotations, nullptr);
    body.UpdateAnnotationFlag();
    EXPECT_FALSE(body.withAnnotations);
}

TEST_F(GameBodyTest, AssignmentCopiesDeeply) {
    RZGame game;
    GameCursor cursor(&game);
    Add(cursor, {"e2e4", "e7e5"});
    // From the position after e2e4, mode 0 keeps e7e5 and stores c7c5 as a variation on the node
    // it is an alternative to, nodes[1]. The default overwrite mode is not used here for that
    // reason.
    cursor.GotoPly(1);
    Add(cursor, {"c7c5"}, 0);
    GameBody copy(game.body);
    EXPECT_EQ(copy.mainLine.count, 2);
    ASSERT_NE(copy.mainLine.nodes[1].variations, nullptr);
    // The variation lists must be separate objects; a shared pointer would let one body change or
    // free the other's tree.
    EXPECT_NE(copy.mainLine.nodes[1].variations, game.body.mainLine.nodes[1].variations);
    const GameBody& alias = copy;
    // Self-assignment has to keep the tree: an operator that freed its own nodes before copying
    // would be reading what it had just freed.
    copy = alias;
    EXPECT_EQ(copy.mainLine.count, 2);
    copy = GameBody();
    EXPECT_EQ(copy.mainLine.count, 0);
}

TEST_F(GameBodyTest, NotationTextWithVariationsAndComments) {
    RZGame game;
    GameCursor cursor(&game);
    Add(cursor, {"e2e4", "e7e5", "g1f3"});
    cursor.GotoPly(1);
    // The first move opens the variation and the cursor follows it, so the second one extends the
    // variation instead of the main line.
    Add(cursor, {"c7c5", "g1f3"}, 0);
    game.body.mainLine.nodes[2].annotations = new MoveAnnoBlock;
    game.body.mainLine.nodes[2].annotations->SetText("good", 0, 7);
    // A variation is printed right after the move it replaces, and starts with "1..." because
    // Black moves first in it. The last argument decides only whether the comment in braces
    // appears.
    EXPECT_STREQ(game.body.ToNotationText(0, 600, true).GetStr(),
                 "1.e4 e5 (1...c5 2.Nf3) 2.Nf3 {good}");
    EXPECT_STREQ(game.body.ToNotationText(0, 600, false).GetStr(), "1.e4 e5 (1...c5 2.Nf3) 2.Nf3");
}

TEST_F(GameBodyTest, BodyWithEngineLine) {
    std::unique_ptr<Position> start(CreatePosition(Variant::kClassical));
    const Move moves[] = {Move(Square("e2"), Square("e4"), 0), Move(Square("c7"), Square("c5"), 0)};
    GameBody body(*start, moves);
    // The set-up flag is expected even though the position given is the normal classical start.
    EXPECT_EQ(body.flags & GameBody::kSetupFlag, GameBody::kSetupFlag);
    ASSERT_EQ(body.mainLine.count, 2);
    // The moves passed in carry squares and no text, so the constructor must have worked out the
    // notation itself.
    EXPECT_STREQ(body.mainLine.nodes[1].text, "c5");
}

// A game with a promotion, a variation inside a variation and annotations on both levels.
void BuildRichGame(RZGame& game) {
    GameCursor cursor(&game);
    SetupPosition setup(SString("4k3/6P1/8/8/8/8/8/4K3 w - - 0 1"), kFenPieceLetters);
    cursor.SetupFromPosition(setup);
    setup.Free();
    // Promotion value 3 is the knight, which the round-trip test reads back as "g8N".
    ASSERT_EQ(cursor.AddMove(Square("g7"), Square("g8"), 3, 0), 0);
    Add(cursor, {"e8d7", "e1e2"});
    cursor.GotoPly(1);
    Add(cursor, {"e8d8", "g8h6"}, 0);
    cursor.GotoPly(2);
    Add(cursor, {"e1d2"}, 0);
    game.body.mainLine.nodes[0].annotations = new MoveAnnoBlock;
    game.body.mainLine.nodes[0].annotations->SetText("promotes", 0, 7);
    game.body.AddGameComment("game", false);
}

TEST_F(GameBodyTest, BufferFormRoundTripsAndWritesPromotionCodes) {
    RZGame game;
    BuildRichGame(game);
    DataBuffer buffer;
    game.body.Write(buffer);
    // The bytes are copied before the buffer is rewound and read, to be compared with what the
    // restored body writes. That comparison also catches a lost field which none of the single
    // checks names.
    const std::vector<std::uint8_t> bytes(buffer.GetData(),
                                          buffer.GetData() + buffer.GetDataLength());

    buffer.Rewind();
    GameBody read;
    ASSERT_TRUE(read.Read(buffer, Variant::kClassical));
    EXPECT_EQ(read.flags & GameBody::kSetupFlag, GameBody::kSetupFlag);
    ASSERT_EQ(read.mainLine.count, 3);
    EXPECT_EQ(read.mainLine.nodes[0].promotion, 3);
    EXPECT_STREQ(read.mainLine.nodes[0].text, "g8N");
    EXPECT_STREQ(read.mainLine.nodes[0].annotations->GetText(7).GetStr(), "promotes");
    ASSERT_NE(read.mainLine.nodes[1].variations, nullptr);
    EXPECT_STREQ(read.mainLine.nodes[1].variations->lines[0].nodes[1].text, "Nh6");
    EXPECT_STREQ(read.gameAnnotations->GetText(7).GetStr(), " game");

    DataBuffer again;
    read.Write(again);
    EXPECT_EQ(std::vector<std::uint8_t>(again.GetData(), again.GetData() + again.GetDataLength()),
              bytes);

    // The move code of g7-g8=N: low byte 54 | 0x40, high byte 55 | 0x40 (knight = 1 << 6).
    DataBuffer plain;
    GameBody promotion;
    promotion.mainLine.Append(game.body.mainLine.nodes[0]);
    promotion.mainLine.nodes[0].FreeContents();
    promotion.Write(plain);
    // The move code follows one byte, a two-byte word and the four-byte move count, so it starts
    // at offset 7 with its low byte, and the high byte is at 8.
    EXPECT_EQ(plain.GetData()[1 + 2 + 4], 0x76);
    EXPECT_EQ(plain.GetData()[1 + 2 + 5], 0x77);
}

TEST_F(GameBodyTest, EveryTruncationOfTheBufferIsRefused) {
    RZGame game;
    BuildRichGame(game);
    DataBuffer buffer;
    game.body.Write(buffer);
    const int length = buffer.GetDataLength();
    // Every proper prefix is tried, from no bytes to all but the last. A form with an optional
    // tail would fail here, since the body would already be complete without it.
    for (int n = 0; n < length; ++n) {
        DataBuffer cut(buffer.GetData(), n);
        cut.Rewind();
        GameBody read;
        EXPECT_FALSE(read.Read(cut, Variant::kClassical)) << n;
    }
}

// Writes a body of the standard start whose main line is given as raw move codes.
DataBuffer RawBody(const std::vector<std::uint16_t>& codes) {
    // The head takes 7 bytes and each move 5: its code, a zero word and a zero byte for no
    // variations. The codes are not checked, so impossible moves can be written.
    DataBuffer buffer;
    buffer.WriteByte(1);
    buffer.WriteShort(0);
    buffer.WriteInt(static_cast<std::int32_t>(codes.size()));
    for (std::uint16_t code : codes) {
        buffer.WriteShort(static_cast<std::int16_t>(code));
        buffer.WriteShort(0);
        buffer.WriteByte(0);
    }
    // Writing leaves the position at the end; without the rewind the caller's Read would start
    // there.
    buffer.Rewind();
    return buffer;
}

// The origin is the low byte and the target the high byte, with squares numbered file * 8 + rank:
// "e2e4" is 33 | (35 << 8), or 0x2321.
std::uint16_t Code(const char* move) {
    return static_cast<std::uint16_t>(Square(move) | (Square(move + 2) << 8));
}

TEST_F(GameBodyTest, DamagedLinesAreRefused) {
    GameBody body;
    DataBuffer empty = RawBody({});
    EXPECT_TRUE(body.Read(empty, Variant::kClassical)) << "a game before its first move";
    EXPECT_EQ(body.mainLine.count, 0);

    // The knight moves are legal only once each, as g1 is empty by the third ply. A count of 0
    // afterwards therefore shows that the length is refused before any move is taken.
    std::vector<std::uint16_t> longLine;
    for (int i = 0; i < 601; ++i)
        longLine.push_back(Code(i % 2 ? "g8f6" : "g1f3"));
    DataBuffer tooLong = RawBody(longLine);
    EXPECT_FALSE(body.Read(tooLong, Variant::kClassical));
    EXPECT_EQ(body.mainLine.count, 0);

    DataBuffer illegal = RawBody({Code("e2e4"), Code("e7e4")});
    EXPECT_FALSE(body.Read(illegal, Variant::kClassical));
    // A refused read does not empty the body: the legal e2e4 before the bad move stays. Callers
    // have to go by the return value, not by the move count.
    EXPECT_EQ(body.mainLine.count, 1);

    DataBuffer offBoard = RawBody({0x5020});
    EXPECT_FALSE(body.Read(offBoard, Variant::kClassical));
}

TEST_F(GameBodyTest, NestingBeyondTheCapIsDamagedData) {
    // Each level: a line of one move whose node holds one variation, down to the cap + 1.
    const auto nested = [](int depth) {
        DataBuffer buffer;
        buffer.WriteByte(1);
        buffer.WriteShort(0);
        // The loop writes depth + 1 lines. Since each line has a single move, nothing follows the
        // innermost one, and no recursion is needed. e2e4 is legal on every level because a
        // variation starts from the position before the move it replaces.
        for (int level = 0; level <= depth; ++level) {
            buffer.WriteInt(1);
            buffer.WriteShort(static_cast<std::int16_t>(Code("e2e4")));
            buffer.WriteShort(0);
            // The count of variations is 1 on all levels but the last, which ends the nesting.
            buffer.WriteByte(level < depth ? 1 : 0);
        }
        buffer.Rewind();
        return buffer;
    };
    GameBody body;
    DataBuffer allowed = nested(GameBody::kMaxReadDepth);
    EXPECT_TRUE(body.Read(allowed, Variant::kClassical));
    DataBuffer tooDeep = nested(GameBody::kMaxReadDepth + 1);
    EXPECT_FALSE(body.Read(tooDeep, Variant::kClassical));
}

// 1.e4 e5 (1...c5) with a comment and a clip on 1.e4, a clip on 1...c5 and a picture and a clip
// on the game.
class AnnotatedBodyTest : public GameBodyTest {
protected:
    // The base SetUp has to run first, as it sets the letters. GetAnnotations() can be used on the
    // new nodes at once, though no block was assigned to them.
    void SetUp() override {
        GameBodyTest::SetUp();
        Add(cursor, {"e2e4", "e7e5"});
        cursor.GotoPly(1);
        Add(cursor, {"c7c5"}, 0);
        MoveAnnoBlock* first = game.body.mainLine.nodes[0].GetAnnotations();
        first->SetText("stays", 0, 7);
        first->SetVideo("first.avi");
        Variation().GetAnnotations()->SetVideo("deep.avi");
        game.body.GetGameAnnotations().SetPicture("game.jpg");
        game.body.GetGameAnnotations().SetVideo("game.avi");
    }
    // Leads to 1...c5, the only node inside a variation; it relies on SetUp having built that
    // variation.
    MoveNode& Variation() { return game.body.mainLine.nodes[1].variations->lines[0].nodes[0]; }
    RZGame game;
    // Declared after game, whose address it takes, so it is built after the game and destroyed
    // before it.
    GameCursor cursor{&game};
};

// A mask removes its kinds from the game's block and the main line, and with inVariations from
// the variations too, freeing a block it empties; -1 removes everything.
TEST_F(AnnotatedBodyTest, RemovingAnnotationsByKindKeepsTheOtherKinds) {
    constexpr std::int32_t kVideo = 1 << 18;
    game.body.RemoveAnnotations(kVideo, false);
    const MoveAnnoBlock* first = game.body.mainLine.nodes[0].annotations;
    // The first block survives the loss of its clip because it still has text. The clip in the
    // variation is untouched, as inVariations was false.
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->HasVideo());
    EXPECT_STREQ(first->GetText(7).GetStr(), "stays");
    EXPECT_FALSE(game.body.GetGameAnnotations().HasVideo());
    EXPECT_TRUE(game.body.GetGameAnnotations().HasPicture());
    ASSERT_NE(Variation().annotations, nullptr);
    EXPECT_TRUE(Variation().annotations->HasVideo());

    game.body.RemoveAnnotations(kVideo, true);
    // This block held nothing but the clip, so it is freed with it and the pointer becomes null.
    EXPECT_EQ(Variation().annotations, nullptr);
    EXPECT_NE(game.body.mainLine.nodes[0].annotations, nullptr);

    game.body.RemoveAnnotations(-1, true);
    EXPECT_EQ(game.body.mainLine.nodes[0].annotations, nullptr);
    EXPECT_EQ(game.body.gameAnnotations, nullptr);
}

// The media files of every kind, audio to video, in the order of the tree: the game's first when
// asked for the top level, then the main line's nodes with their variations.
TEST_F(AnnotatedBodyTest, LinkedFilesOfEveryMediaKindInTreeOrder) {
    // The clip was set in SetUp, before these two, yet it is expected last: within a block the
    // files are ordered by kind, not by when they were added.
    MoveAnnoBlock* first = game.body.mainLine.nodes[0].GetAnnotations();
    first->SetAudio("first.wav");
    first->SetPicture("first.jpg");
    const auto paths = [this](bool topLevel) {
        std::vector<LinkedFile> list;
        game.body.CollectLinkedFiles(list, topLevel);
        std::vector<std::pair<std::string, int>> out;
        for (const LinkedFile& file : list)
            out.emplace_back(file.path.GetStr(), file.kind);
        return out;
    };
    const std::vector<std::pair<std::string, int>> moves = {{"first.wav", AnnoTypeAudio},
                                                            {"first.jpg", AnnoTypePicture},
                                                            {"first.avi", AnnoTypeVideo},
                                                            {"deep.avi", AnnoTypeVideo}};
    EXPECT_EQ(paths(false), moves);
    std::vector<std::pair<std::string, int>> all = {{"game.jpg", AnnoTypePicture},
                                                    {"game.avi", AnnoTypeVideo}};
    // Asking for the top level only puts the game's own files in front; the rest of the list stays
    // the same.
    all.insert(all.end(), moves.begin(), moves.end());
    EXPECT_EQ(paths(true), all);
}

// Whether a body holds more than its moves: nothing, the game's block alone, one move's block
// alone, a variation alone.
TEST_F(GameBodyTest, AnnotationsOrVariationsAreFoundWhereverTheyAre) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas cannot capture anything and get the game and
        // cursor as arguments.
        void (*add)(RZGame& game, GameCursor& cursor);
        bool found;
    };
    const Case cases[] = {
        {"MovesOnly", [](RZGame&, GameCursor&) {}, false},
        {"GameBlock",
         [](RZGame& game, GameCursor&) { game.body.GetGameAnnotations().SetText("g", 0, 7); },
         true},
        {"MoveBlock",
         [](RZGame& game, GameCursor&) {
             game.body.mainLine.nodes[1].GetAnnotations()->SetSymbols(1);
         },
         true},
        {"Variation",
         [](RZGame&, GameCursor& cursor) {
             cursor.GotoPly(1);
             Add(cursor, {"c7c5"}, 0);
         },
         true},
    };
    for (const Case& c : cases) {
        // Each case starts from a new game of two moves, so nothing added by an earlier case can
        // make a later one succeed.
        RZGame game;
        GameCursor cursor(&game);
        Add(cursor, {"e2e4", "e7e5"});
        c.add(game, cursor);
        EXPECT_EQ(game.body.HasAnnotationsOrVariations(), c.found) << c.name;
    }
}

} // namespace gamebodytest
