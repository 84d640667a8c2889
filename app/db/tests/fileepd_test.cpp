// EPD files: reading lines, parsing move texts in English and German letters, and importing
// every line as a game into a database.
#include "app/db/epd/fileepd.h"

#include "app/chess/gamecursor.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/chess/setupposition.h"
#include "app/db/legacy/rzfdatabase.h"
#include "app/db/tests/testfiles.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Squares count up the files: e4 is 4 * 8 + 3 = 35, and 35 / 8 = 4 gives 'e' while 35 % 8 = 3
// gives '4'.
std::string EpdSquare(int square) {
    return {char('a' + square / 8), char('1' + square % 8)};
}

// Puts a blank after every move, the last one too, so expected texts end in a blank. Castling
// appears as the king's step, and a promotion piece is not shown.
std::string EpdLine(const MoveLine& line) {
    std::string text;
    for (int i = 0; i < line.count; ++i)
        text += EpdSquare(line.nodes[i].from) + EpdSquare(line.nodes[i].to) + " ";
    return text;
}

// The cursor is built on the address of the game beside it. Declaring the game first makes it
// outlive the cursor, since members are destroyed in reverse order.
class EpdCursor {
public:
    explicit EpdCursor(const char* fen) {
        SetupPosition setup(SString(fen), kFenPieceLetters);
        cursor.SetupFromPosition(setup);
        // Freed only once the cursor has been set up from it; the tests then work with the
        // cursor's own position.
        setup.Free();
    }
    RZGame game;
    GameCursor cursor{&game};
};

struct MoveCase {
    // Becomes part of the test's name, so it must be unique and hold only characters that
    // GoogleTest allows there.
    const char* name;
    const char* fen;
    const char* token;
    const char* move; // empty: no move entered
};

class EpdMoveText : public ::testing::TestWithParam<MoveCase> {};

TEST_P(EpdMoveText, EntersTheMove) {
    const MoveCase& c = GetParam();
    EpdCursor work(c.fen);
    // A refused text must answer -1 and also leave the main line empty, which the second check
    // covers.
    const int result = FileEpd::PlayMoveText(work.cursor, c.token);
    EXPECT_EQ(result, *c.move != '\0' ? 0 : -1);
    EXPECT_EQ(EpdLine(work.game.body.mainLine), *c.move ? std::string(c.move) + " " : "");
}

constexpr const char* kEpdStart = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
// The pawn on e7 can promote on e8 to any of four pieces, so the destination square alone does not
// settle the move.
constexpr const char* kEpdPromotion = "8/4P2k/8/8/8/8/8/K7 w - - 0 1";
// Knights on b1 and f1 both reach d2: "Nd2" is refused rather than resolved by picking one, and
// the file letter decides.
constexpr const char* kEpdTwoKnights = "4k3/8/8/8/8/8/8/1N2KN2 w - - 0 1";

// The two long castling cases share one board and differ only in the right, "q" against "-", so
// the refusal comes from the missing right and not from a blocked path.
INSTANTIATE_TEST_SUITE_P(
    Cases, EpdMoveText,
    ::testing::Values(
        MoveCase{"Pawn", kEpdStart, "e4", "e2e4"},
        MoveCase{"NumberInFront", kEpdStart, "1.e4", "e2e4"},
        MoveCase{"EnglishKnight", kEpdStart, "Nf3", "g1f3"},
        MoveCase{"GermanKnight", kEpdStart, "Sf3", "g1f3"},
        MoveCase{"LongForm", kEpdStart, "Ng1-f3", "g1f3"},
        MoveCase{"NotAMove", kEpdStart, "Nf4", ""}, MoveCase{"OnlyANumber", kEpdStart, "12.", ""},
        MoveCase{"OtherLetter", kEpdStart, "Xe4", ""},
        MoveCase{"PromotionWithEquals", kEpdPromotion, "e8=Q", "e7e8"},
        MoveCase{"PromotionToKnight", kEpdPromotion, "e8N", "e7e8"},
        MoveCase{"AmbiguousKnights", kEpdTwoKnights, "Nd2", ""},
        MoveCase{"KnightByFile", kEpdTwoKnights, "Nbd2", "b1d2"},
        MoveCase{"OtherKnightByFile", kEpdTwoKnights, "Nfd2", "f1d2"},
        MoveCase{"ShortCastlingZeros", "4k3/8/8/8/8/8/8/4K2R w K - 0 1", "0-0", "e1g1"},
        MoveCase{"LongCastlingBlack", "r3k3/8/8/8/8/8/8/4K3 b q - 0 1", "O-O-O", "e8c8"},
        MoveCase{"CastlingNotAllowed", "r3k3/8/8/8/8/8/8/4K3 b - - 0 1", "O-O-O", ""}),
    [](const ::testing::TestParamInfo<MoveCase>& info) { return info.param.name; });

// Checks the piece that the table above cannot show, since "e7e8" reads the same for a queen and a
// knight. The repeated calls on one position also show that ParseMove does not play the move: the
// pawn is still on e7 for the next call.
TEST(EpdParseMove, PromotionPieceIsCopiedOut) {
    EpdCursor work(kEpdPromotion);
    Move move;
    ASSERT_GE(FileEpd::ParseMove(*work.cursor.position, "e8N", move), 0);
    EXPECT_EQ(move.promotion, 3);
    ASSERT_GE(FileEpd::ParseMove(*work.cursor.position, "e8=Q", move), 0);
    EXPECT_EQ(move.promotion, 2);
    EXPECT_EQ(FileEpd::ParseMove(*work.cursor.position, "e8", move), -1); // four promotions
}

// Only the first two signs after the move count: "e4!!?" gives 3 like "!!", and "e4?!!" gives 6
// like "?!".
TEST(EpdEvaluation, Codes) {
    const std::pair<const char*, int> cases[] = {{"e4!", 1},  {"e4?", 2},   {"e4!!", 3},
                                                 {"e4??", 4}, {"e4!?", 5},  {"e4?!", 6},
                                                 {"e4", 0},   {"e4!!?", 3}, {"e4?!!", 6}};
    for (const auto& [token, code] : cases) {
        EpdCursor work(kEpdStart);
        // The move must be played first, because the evaluation is attached to the move just
        // entered.
        ASSERT_EQ(FileEpd::PlayMoveText(work.cursor, token), 0) << token;
        EXPECT_EQ(FileEpd::ApplyEvaluation(work.cursor, token), 0);
        const MoveAnnoBlock* block = work.game.body.mainLine.nodes[0].annotations;
        // A move without an annotation block counts as code 0; otherwise only the low byte of the
        // symbols is compared.
        EXPECT_EQ(block != nullptr ? block->GetSymbols() & 0xFF : 0, code) << token;
    }
}

class FileEpdTest : public ::testing::Test {
protected:
    ScratchDir dir;

    // Uses one fixed name, so a second call in the same test replaces the first file. The import
    // test also relies on this name, which turns up as the tournament title.
    SString Write(const std::string& text) {
        WriteAll(dir.Path("positions.epd"), std::vector<std::uint8_t>(text.begin(), text.end()));
        return dir.SPath("positions.epd");
    }
};

// What one ReadLine call answers, and the text it leaves in the buffer.
using LinePart = std::pair<int, std::string>;

// The parts of the file that ReadLine gives with a buffer of the capacity, one call each, up to
// the call that answers 0 (not listed). A reader that never answers 0 stops after a few more
// parts than any test expects.
std::vector<LinePart> ReadParts(FileEpd& file, int capacity) {
    constexpr std::size_t kMostParts = 16;
    // The capacity includes the closing zero, so a buffer of 16 gives at most 15 characters of
    // text.
    std::vector<char> buffer(static_cast<std::size_t>(capacity));
    std::vector<LinePart> parts;
    while (parts.size() < kMostParts) {
        const int answer = file.ReadLine(buffer.data(), capacity);
        if (answer == 0)
            break;
        // Copies the text at once, because the next call writes into the same buffer.
        parts.emplace_back(answer, buffer.data());
    }
    return parts;
}

TEST_F(FileEpdTest, LinesAreReadWholeAndLongOnesCutAfterABlank) {
    // The mixed line ends are deliberate: neither "\r\n" nor "\n" may remain in a part. The empty
    // line must be passed over, since an answer of 0 means the end of the file.
    FileEpd file(Write("first line\r\n\r\nsecond one\nthe third line is long\n"));
    ASSERT_EQ(file.GetStatus(), 0);
    // 15 bytes fit: the line is cut after its last blank and goes on with the next call.
    EXPECT_EQ(
        ReadParts(file, 16),
        (std::vector<LinePart>{
            {10, "first line"}, {10, "second one"}, {15, "the third line "}, {7, "is long"}}));
    // The last line end must be consumed too, not just the text before it.
    EXPECT_EQ(file.position, file.size);
}

// A long line is cut after the last blank that fits, not at the buffer's end, however many
// parts it takes.
TEST_F(FileEpdTest, ALongLineIsCutAfterItsLastBlankEachTime) {
    FileEpd file(Write("the third line is long\n"));
    ASSERT_EQ(file.GetStatus(), 0);
    // Twelve characters fit. "the third li" goes back to the blank after ten; the rest, "line is
    // long", is itself twelve long and is still cut after "line is ".
    EXPECT_EQ(ReadParts(file, 13),
              (std::vector<LinePart>{{10, "the third "}, {8, "line is "}, {4, "long"}}));
}

TEST_F(FileEpdTest, LastLineWithoutLineEndIsWhole) {
    FileEpd file(Write("a b c"));
    char buffer[64];
    // The end of the file closes the line just as a line end would, and the fifth character is not
    // lost.
    EXPECT_EQ(file.ReadLine(buffer, sizeof buffer), 5);
    EXPECT_STREQ(buffer, "a b c");
}

TEST_F(FileEpdTest, MissingFileIsNotCreated) {
    FileEpd file(dir.SPath("none.epd"));
    EXPECT_EQ(file.GetStatus(), 10);
    EXPECT_EQ(file.size, 0);
    EXPECT_FALSE(std::filesystem::exists(dir.Path("none.epd")));
}

TEST_F(FileEpdTest, ImportTurnsEveryLineIntoAGame) {
    // Holds the four position fields without move counters, so the operations or moves follow
    // directly behind it.
    const std::string start = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -";
    const std::string lines = start + " bm Nf3 Nc3; id \"Kasparov, Garry\";\n" + start +
                              " pv 1. e4 e5 Nf3!; c0 \"first\"; c3 \"third\";\n" + start +
                              " am e4; bm d4;\n" + start + " d4 d5\n";
    FileEpd file(Write(lines));
    RzfDatabase database(dir.SPath("target.rzf"), true, false);
    ASSERT_EQ(file.ImportInto(&database), 1);
    // The counters tell how many games arrived; the answer 1 above does not.
    EXPECT_EQ(file.appendedGames, 4);
    EXPECT_EQ(file.failedAppends, 0);
    ASSERT_EQ(database.GetGameCount(), 4);

    RZGame bm;
    ASSERT_EQ(database.LoadGame(1, &bm, 0), 0);
    // The first "bm" move becomes the main line and the second a variation to it.
    EXPECT_EQ(EpdLine(bm.body.mainLine), "g1f3 ");
    ASSERT_NE(bm.body.mainLine.nodes[0].variations, nullptr);
    EXPECT_EQ(EpdLine(bm.body.mainLine.nodes[0].variations->lines[0]), "b1c3 ");
    EXPECT_EQ(std::string(bm.header.whitePlayer.GetLastName().GetStr()), "Kasparov");
    // The title is the name of the EPD file without its ending.
    EXPECT_EQ(std::string(bm.header.tournament.GetTitle().GetStr()), "positions");

    RZGame pv;
    ASSERT_EQ(database.LoadGame(2, &pv, 0), 0);
    // The separate "1." is skipped, and the "!" goes to the third move as symbol 1.
    EXPECT_EQ(EpdLine(pv.body.mainLine), "e2e4 e7e5 g1f3 ");
    EXPECT_EQ(pv.body.mainLine.nodes[2].annotations->GetSymbols() & 0xFF, 1);
    ASSERT_NE(pv.body.gameAnnotations, nullptr);
    // Game comments are added as GameBody::AddGameComment adds them: each behind a blank.
    EXPECT_EQ(std::string(pv.body.gameAnnotations->GetText(7).GetStr()), " first third");

    RZGame am;
    ASSERT_EQ(database.LoadGame(3, &am, 0), 0);
    // The "bm" move takes the main line although "am" stands first in the text. The move to avoid
    // becomes its variation, marked with 2, the code of "?".
    EXPECT_EQ(EpdLine(am.body.mainLine), "d2d4 ");
    ASSERT_NE(am.body.mainLine.nodes[0].variations, nullptr);
    const MoveLine& bad = am.body.mainLine.nodes[0].variations->lines[0];
    EXPECT_EQ(EpdLine(bad), "e2e4 ");
    EXPECT_EQ(bad.nodes[0].annotations->GetSymbols() & 0xFF, 2);

    RZGame plain;
    ASSERT_EQ(database.LoadGame(4, &plain, 0), 0);
    // Moves without any operation name in front are played as the main line.
    EXPECT_EQ(EpdLine(plain.body.mainLine), "d2d4 d7d5 ");
}

TEST_F(FileEpdTest, SetUpPositionBecomesTheStart) {
    FileEpd file(Write("r3k3/8/8/8/8/8/8/4K3 b q - bm O-O-O;\n"));
    RzfDatabase database(dir.SPath("target.rzf"), true, false);
    ASSERT_EQ(file.ImportInto(&database), 1);
    RZGame game;
    ASSERT_EQ(database.LoadGame(1, &game, 0), 0);
    EXPECT_EQ(EpdLine(game.body.mainLine), "e8c8 ");
    // The start differs from the standard one, so the game must carry the setup flag along with
    // its moves.
    EXPECT_NE(game.body.flags & GameBody::kSetupFlag, 0);
}

TEST_F(FileEpdTest, DatabaseThatCannotBeWrittenReceivesNothing) {
    FileEpd file(Write(std::string(kEpdStart) + "\n"));
    // With false as the second argument the database is not created, so there is nothing to append
    // to.
    RzfDatabase missing(dir.SPath("missing.rzf"), false, false);
    EXPECT_EQ(file.ImportInto(&missing), 1);
    EXPECT_EQ(file.appendedGames, 0);
    // A null database is accepted and answers 1 as well.
    EXPECT_EQ(file.ImportInto(nullptr), 1);
}

} // namespace
