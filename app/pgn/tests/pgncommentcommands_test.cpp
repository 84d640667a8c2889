// PGN comment commands: "[%" commands and bare evaluations taken out of one comment, and the
// reader applying them to the moves of a game, with move times from clock commands.
#include "app/pgn/pgncommentcommands.h"

#include <gtest/gtest.h>

#include <string>

#include "app/chess/evalscore.h"
#include "app/chess/gamecursor.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/movenode.h"
#include "app/chess/rzgame.h"
#include "app/core/data/boardmarks.h"
#include "app/core/dates/packeddate.h"
#include "app/pgn/filepgn.h"

namespace {

// One comment and what must come out of it. A row where nothing is taken repeats the comment in
// text.
struct CommentCase {
    const char* name;
    const char* comment;
    const char* text; // the comment left
    // The rows use 0 for a score, 1 for a mate and 3 for a book move.
    int kind;         // evaluation kind, -1 none
    // A score is in hundredths, so 0.35 gives 35. A mate is a number of moves, negative when the
    // side is being mated.
    int value;
    // Stays 0 when the comment names no depth, as in "M5".
    int depth;
    int emtSeconds; // -1 none
};

// In an eval command, mates are written as very large scores: 32762 reads as 3 and -32761 as -3,
// so the two magnitudes differ by one for the same number of moves. Only the first eval is taken;
// a second one stays in the text. Many rows guard the opposite mistake, where a plain number, year
// or game number in prose is taken for a time or a score.
const CommentCase kCommentCases[] = {
    {"EvalBeforeText", "[%eval 35,12] Good move", "Good move", 0, 35, 12, -1},
    {"MateForTheSideToMove", "[%eval 32762,20]", "", 1, 3, 20, -1},
    {"MateAgainstIt", "[%eval -32761,20]", "", 1, -3, 20, -1},
    {"MoveTime", "[%emt 0:01:05]", "", -1, 0, 0, 65},
    {"SecondEvalStays", "[%eval 10,5] [%eval 20,6] x", "[%eval 20,6] x", 0, 10, 5, -1},
    {"UninterpretedCommandStays", "[%mct 1:00] x", "[%mct 1:00] x", -1, 0, 0, -1},
    {"BareScoreDepthKeepsTheNumberAsText", "0.35/12 5", "5", 0, 35, 12, -1},
    {"BareNegativeScore", "-1.20/15", "", 0, -120, 15, -1},
    {"BareMateWithDepth", "#5/20", "", 1, 5, 20, -1},
    {"BareMateLetter", "M5", "", 1, 5, 0, -1},
    {"BareMatedSide", "-#3", "", 1, -3, 0, -1},
    {"BookMove", "B", "", 3, 0, 0, -1},
    {"EvaluationAtTheEnd", "Strong move 0.35/12", "Strong move", 0, 35, 12, -1},
    {"NumberAtTheStartIsNoTime", "12", "12", -1, 0, 0, -1},
    {"YearAtTheEndIsNoTime", "Tkachiev-Moiseenko 2002", "Tkachiev-Moiseenko 2002", -1, 0, 0, -1},
    {"GameNumberAtTheEndIsNoTime", "see game 12", "see game 12", -1, 0, 0, -1},
    {"NumberBeforeTextIsNoTime", "5 moves later", "5 moves later", -1, 0, 0, -1},
    {"PlainTextWithNumbers", "12 years old", "12 years old", -1, 0, 0, -1},
    {"LongNumberIsNoTime", "12345", "12345", -1, 0, 0, -1},
    // A command without its "]" (a damaged or cut comment) is no command: the text stays as it
    // was, blanks and all.
    {"UnclosedCommandStaysText", "two  blanks [%emt 0:01:05", "two  blanks [%emt 0:01:05", -1, 0, 0,
     -1},
    // Only an evaluation token begins with "M" or "#": a word does not keep the evaluation at
    // the end from being taken.
    {"EvaluationAtTheEndAfterAWordWithM", "Mate threat 0.35/12", "Mate threat", 0, 35, 12, -1},
};

class PgnCommentCommandsCases : public testing::TestWithParam<CommentCase> {};

TEST_P(PgnCommentCommandsCases, TakesTheCommands) {
    const CommentCase& c = GetParam();
    const PgnCommentCommands commands(c.comment);
    EXPECT_EQ(commands.GetText(), c.text);
    EXPECT_EQ(commands.GetEvalKind(), c.kind);
    // Without an evaluation the value and depth in the row are fillers and are not compared.
    if (c.kind != -1) {
        EXPECT_EQ(commands.GetEvalValue(), c.value);
        EXPECT_EQ(commands.GetEvalDepth(), c.depth);
    }
    EXPECT_EQ(commands.HasEmt(), c.emtSeconds >= 0);
    if (c.emtSeconds >= 0) {
        EXPECT_EQ(commands.GetEmt().ToSeconds(), static_cast<unsigned>(c.emtSeconds));
    }
    // Commands count as found exactly when the text differs from the comment. An uninterpreted
    // command such as "[%mct 1:00]" is left in place and so does not count.
    EXPECT_EQ(commands.HasCommands(), std::string(c.comment) != c.text);
}

INSTANTIATE_TEST_SUITE_P(Cases, PgnCommentCommandsCases, testing::ValuesIn(kCommentCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PgnCommentCommandsMarks, SquaresArrowsAndColours) {
    // The blank before Gh8 is accepted. Xa1 has an unknown colour letter and Ri9 lies off the
    // board; both are dropped without losing their neighbours, which leaves two squares.
    const PgnCommentCommands commands("[%csl Ra1, Gh8,Xa1,Ri9] [%cal Ge2e4,LRa1a8] note");
    EXPECT_EQ(commands.GetText(), "note");
    const SquareList squares = commands.GetSquares();
    // ASSERT, because the GetAt calls below need both entries.
    ASSERT_EQ(squares.GetCount(), 2);
    EXPECT_EQ(squares.GetAt(0).color, 3);
    EXPECT_EQ(squares.GetAt(0).square, 0);
    EXPECT_EQ(squares.GetAt(1).color, 1);
    // File h and rank 8 are both 7 counted from 0, so h8 is 7 * 8 + 7 = 63.
    EXPECT_EQ(squares.GetAt(1).square, 63);
    const ArrowList arrows = commands.GetArrows();
    ASSERT_EQ(arrows.GetCount(), 2);
    EXPECT_EQ(arrows.GetAt(0).color, 1);
    // Counted from 0, e is file 4 and 2 is rank 1: 4 * 8 + 1 = 33, and e4 is 35.
    EXPECT_EQ(arrows.GetAt(0).from, 33); // squares are file * 8 + rank
    EXPECT_EQ(arrows.GetAt(0).to, 35);
    // The two letters of "LR" form one colour, so the squares of this arrow begin at its third
    // character.
    EXPECT_EQ(arrows.GetAt(1).color, 6);
    EXPECT_EQ(ColourToText(4), "LR");
    // A number without a colour gives an empty text, and an unknown letter gives 0 in the other
    // direction.
    EXPECT_EQ(ColourToText(9), "");
    EXPECT_EQ(ColourFromText("Y"), 2);
    EXPECT_EQ(ColourFromText("x"), 0);
}

TEST(PgnCommentCommandsMarks, ClocksAndCorrespondence) {
    const PgnCommentCommands commands("[%clk 1:02:03] [%egt 0:10:00] [%ccsnt 17.5.2024,12:30]");
    EXPECT_TRUE(commands.HasClk());
    // 1:02:03 is 3723 seconds, or 372300 hundredths.
    EXPECT_EQ(commands.GetClk().ToHundredths(), 372300u);
    EXPECT_TRUE(commands.HasEgt());
    EXPECT_EQ(commands.GetEgt().ToSeconds(), 600u);
    EXPECT_TRUE(commands.HasCorrespondence());
    EXPECT_EQ(commands.GetCorrespondenceDate().GetYear(), 2024u);
    // The time of a send command may leave out its seconds.
    EXPECT_EQ(commands.GetCorrespondenceTime().GetMinutes(), 30u);
    EXPECT_EQ(commands.GetText(), "");
}

// The first game of a PGN text.
struct CommandGame {
    // Wraps the moves in a minimal tag section. Extra tags must end with a newline, because the
    // "\n" added after them makes the blank line that separates tags from moves. The result of
    // ReadGame is not checked here; the tests see a failed read through the moves.
    explicit CommandGame(const std::string& moves, const std::string& tags = "") {
        file.OpenText("[Event \"E\"]\n[White \"W\"]\n[Black \"B\"]\n" + tags + "\n" + moves + "\n");
        file.ReadGame(1, game);
    }
    // Plies count from 0, so 0 is White's first move. Null means that the move has no annotations.
    // The cursor is a temporary, so callers rely on the block belonging to the game, and must not
    // use it after this object is gone.
    const MoveAnnoBlock* Block(int ply) { return GameCursor(&game).GetMove(ply).annotations; }
    // Gives 9999 for a move without a block or without a time, which lets a test compare in one
    // step without a null check.
    unsigned Seconds(int ply) {
        const MoveAnnoBlock* block = Block(ply);
        return block != nullptr && block->HasTime()
                   ? PackedTime(static_cast<std::uint32_t>(block->GetTime())).ToSeconds()
                   : 9999;
    }
    // Kept beside the game because tests also ask its reader for the clocks and write the game
    // back through it.
    FilePgn file;
    RZGame game;
};

TEST(PgnCommentCommandsGame, EvaluationAndTextOfAMove) {
    CommandGame read("1. e4 {[%eval 35,12] Good move} e5 {[%emt 0:01:05]} *");
    ASSERT_NE(read.Block(0), nullptr);
    EXPECT_STREQ(read.Block(0)->GetText(7).GetStr(), "Good move");
    const EvalScore eval = read.Block(0)->GetEngineEval();
    EXPECT_EQ(eval.kind, 0);
    EXPECT_EQ(eval.value, 35);
    EXPECT_EQ(eval.depth, 12);
    ASSERT_NE(read.Block(1), nullptr);
    // A comment made of a command alone leaves a block with a time but no text.
    EXPECT_FALSE(read.Block(1)->HasText());
    EXPECT_EQ(read.Seconds(1), 65u);
}

TEST(PgnCommentCommandsGame, ElapsedGameTimesGiveMoveTimes) {
    CommandGame read("1. e4 {[%egt 0:10:00]} e5 2. d4 {[%egt 0:12:30]} *");
    EXPECT_EQ(read.Seconds(0), 600u);
    // An elapsed game time is a running total, so the move time is the difference to the earlier
    // one: 12:30 less 10:00 is 150 seconds. The first total has nothing before it and counts in
    // full, 600 seconds.
    EXPECT_EQ(read.Seconds(2), 150u);
    // Black's move has no comment, and the reader must not create a block for it.
    EXPECT_EQ(read.Block(1), nullptr);
}

TEST(PgnCommentCommandsGame, ClocksAreClockReadingsNeverMoveTimes) {
    // The time control would make a move time computable: White goes from 298 to 280 seconds with
    // 5 added, which is 23 spent. The test demands that no such time is stored.
    CommandGame read("1. e4 {[%clk 0:04:58]} e5 {[%clk 0:04:50]} 2. d4 {[%clk 0:04:40]} *",
                     "[TimeControl \"300+5\"]\n");
    for (int ply = 0; ply < 3; ++ply)
        EXPECT_EQ(read.Seconds(ply), 9999u) << "ply " << ply;
    // Clocks are held in hundredths: 0:04:58 is 298 seconds, so 29800.
    EXPECT_EQ(read.Block(0)->GetWhiteClock(), 29800);
    EXPECT_EQ(read.Block(1)->GetBlackClock(), 29000);
    EXPECT_EQ(read.Block(2)->GetWhiteClock(), 28000);
    // The reader holds the latest reading of each side, so White's 28000 has replaced 29800.
    EXPECT_EQ(read.file.Reader().GetClock(PgnReader::kWhiteTime), 28000);
    EXPECT_EQ(read.file.Reader().GetClock(PgnReader::kBlackClock), 29000);
}

TEST(PgnCommentCommandsGame, VariationsKeepClockCommandsAsText) {
    CommandGame read("1. e4 (1. d4 {[%eval 20,5] [%clk 0:04:00] alt} d5 {[%emt 0:00:07]}) e5 *");
    GameCursor cursor(&read.game);
    ASSERT_EQ(cursor.GetVariationCount(0), 1);
    // Zero means that the variation was entered; from here the cursor's ply 0 is 1. d4 and ply 1
    // is d5.
    ASSERT_EQ(cursor.EnterVariation(0), 0);
    const MoveAnnoBlock* first = cursor.GetMove(0).annotations;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetEngineEval().value, 20);
    // The evaluation is taken out, while the clock command stays and moves behind the remaining
    // text.
    EXPECT_STREQ(first->GetText(7).GetStr(), "alt [%clk 0:04:00]");
    const MoveAnnoBlock* second = cursor.GetMove(1).annotations;
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(PackedTime(static_cast<std::uint32_t>(second->GetTime())).ToSeconds(), 7u);
}

TEST(PgnCommentCommandsGame, WrittenCommandsReadBackTheSame) {
    CommandGame read("1. e4 {[%eval -32761,20] [%emt 0:01:05] [%csl Ra1,Gh8] [%cal Ge2e4] Good "
                     "move} e5 {0.35/12} *");
    std::string text;
    read.file.WriteGameToText(read.game, text);
    // The commands come out in a fixed order ahead of the text. The search string ends at "Good"
    // because the writer breaks long lines at blanks, and a newline may follow.
    EXPECT_NE(text.find("{[%eval -32761,20] [%emt 0:01:05] [%csl Ra1,Gh8] [%cal Ge2e4] Good"),
              std::string::npos)
        << text;
    // A bare evaluation of a file is its comment's text, written back as it stands.
    EXPECT_NE(text.find("{0.35/12}"), std::string::npos) << text;
    // Cuts off the written tag section, since CommandGame puts its own in front of the moves.
    CommandGame again(text.substr(text.find("\n\n") + 2));
    std::string second;
    again.file.WriteGameToText(again.game, second);
    // Compared from the blank line on, so differences between the tag sections do not matter.
    EXPECT_EQ(second.substr(second.find("\n\n")), text.substr(text.find("\n\n")));
}

TEST(PgnCommentCommandsGame, ClocksAndSendTimesAreStoredAndWrittenBack) {
    CommandGame read("1. e4 {[%clk 1:30:00] [%ccsnt 17.05.2024,12:30:00] Sent} e5 {[%clk "
                     "1:29:10]} 2. d4 {[%ccsnt 2024]} *");
    ASSERT_NE(read.Block(0), nullptr);
    // 1:30:00 is 5400 seconds, or 540000 hundredths. A comment on White's move sets White's clock
    // only, and one on Black's move sets Black's only.
    EXPECT_EQ(read.Block(0)->GetWhiteClock(), 540000);
    EXPECT_FALSE(read.Block(0)->HasBlackClock());
    EXPECT_STREQ(read.Block(0)->GetText(7).GetStr(), "Sent");
    PackedDate date(0);
    PackedTime time;
    ASSERT_TRUE(read.Block(0)->GetCorrespondenceTime(date, time));
    // The date word holds the year from bit 9 up, the month from bit 5 and the day in the low five
    // bits: 1036288 + 160 + 17 = 1036465.
    EXPECT_EQ(date.GetWord(), 2024u << 9 | 5u << 5 | 17u);
    // 12:30:00 is 45000 seconds after midnight.
    EXPECT_EQ(time.ToHundredths(), 4500000u);
    ASSERT_NE(read.Block(1), nullptr);
    EXPECT_EQ(read.Block(1)->GetBlackClock(), 535000);
    EXPECT_FALSE(read.Block(1)->HasWhiteClock());
    ASSERT_NE(read.Block(2), nullptr);
    // A year without month, day or time is enough for a send time, and it is written back below as
    // the bare year.
    EXPECT_TRUE(read.Block(2)->HasCorrespondenceTime());

    std::string text;
    read.file.WriteGameToText(read.game, text);
    // The send time is written before the clock, although the input has them the other way round.
    // The newline after "2." is the writer's line break: that line is 79 characters long, and "
    // d4" would make it 82. A change to the moves or comments before it can shift the break.
    EXPECT_NE(text.find("1. e4 {[%ccsnt 17.05.2024,12:30:00] [%clk 1:30:00] Sent} e5 {[%clk "
                        "1:29:10]} 2.\nd4 {[%ccsnt 2024]} *"),
              std::string::npos)
        << text;
    CommandGame again(text.substr(text.find("\n\n") + 2));
    std::string second;
    again.file.WriteGameToText(again.game, second);
    EXPECT_EQ(second.substr(second.find("\n\n")), text.substr(text.find("\n\n")));
}

} // namespace
