// The layout of the notation, checked on the laid-out items and lines rather than on pixels.
#include "app/chess/moveannoblock.h"
#include "app/chess/trainingitem.h"
#include "app/notation/model/tests/notationtesthelpers.h"
#include "platform/system/programtext.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using namespace notationtest;
using namespace NotationFlags;

// A model whose line-building steps the tests call directly.
class ExposedNotation : public FullNotation {
public:
    using FullNotation::AppendItem;
    using FullNotation::BreakLine;
    using FullNotation::FullNotation;
    using FullNotation::NewContext;
};

// A game with a variation of the first level holding a nested set of two labelled variations,
// the second of which holds ten variations with a further nested one.
const char* const kNestedGame =
    "[Event \"?\"]\n[Result \"1-0\"]\n\n"
    "1. e4 e5 2. Nf3 (2. Bc4 Nf6 (2... Bc5 3. c3 d6) (2... Nc6 3. Nf3 (3. a3 a6 (3... h6)) "
    "(3. b3) (3. c3) (3. d3) (3. g3) (3. h3) (3. Nc3) (3. Qe2) (3. Qf3) (3. a4) 3... Nf6) "
    "3. d3) 2... Nc6 3. Bb5 a6 4. O-O 1-0\n";

bool HasItem(const std::vector<NotationItem>& items,
             const std::function<bool(const NotationItem&)>& test) {
    // An empty list answers false, so the checks for absence also pass when nothing was laid out;
    // the cases pair them with a check for presence.
    return std::any_of(items.begin(), items.end(), test);
}

// A named check that builds its own games and models, so the cases share no state and can run in
// any order.
struct LayoutCase {
    const char* name;
    std::function<void()> check;
};

void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.name;
}

class LayoutCaseTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutCaseTest, Holds) {
    // A failed ASSERT returns from the check alone, which is enough because nothing follows it
    // here.
    GetParam().check();
}

const LayoutCase kLayoutCases[] = {
    {"PlainMainLineIsInSlotZeroAndTurnsBoldWithAText",
     [] {
         Notation plain("1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 *");
         plain.Layout();
         for (const auto& item : plain.AllItems())
             EXPECT_EQ(FontSlot(item.flags), 0) << item.ply;
         // One comment anywhere in the game moves every main line move from slot 0 to slot 1,
         // those before the comment included.
         Notation commented("1. e4 e5 2. Nf3 {a comment} Nc6 3. Bb5 a6 *");
         commented.Layout();
         int moves = 0;
         for (const auto& item : commented.AllItems()) {
             if (IsPlainMove(item.flags)) {
                 EXPECT_EQ(FontSlot(item.flags), 1) << item.ply;
                 ++moves;
             }
         }
         // Guards against a loop that met no moves and so checked nothing.
         EXPECT_EQ(moves, 6);
     }},
    {"ResultsInCommentsAreNeverSplit",
     [] {
         const std::string text = "after 1-0 and 0-1 or 1/2 and -+ and +- score 1-0 again 0-1 "
                                  "and \xBD-\xBD with 1-0 1-0 1-0 1-0 0-1 0-1 \xBD-\xBD -+ -+";
         auto inResult = [](char c) { return c == '0' || c == '1' || c == '\xBD'; };
         // Steps of 7 give 45 widths from 90 to 398, so that the cuts fall at many different
         // places of the text.
         for (int width = 90; width <= 400; width += 7) {
             Notation n("1. e4 {" + text + "} e5 *", width);
             n.Layout();
             int pieces = 0;
             for (const auto& item : n.AllItems()) {
                 if (item.piece == nullptr)
                     continue;
                 ++pieces;
                 // The index of the first character after the piece. At the end of the text there
                 // is no cut to judge, and reading text[end] would give no character of the
                 // comment.
                 const std::size_t end = item.piece->start + item.piece->length;
                 if (end >= text.size())
                     continue;
                 const char before = text[end - 1];
                 const char after = text[end];
                 // Two cuts are refused: behind a hyphen that a result character or plus follows
                 // ("1-" and "0", "-" and "+"), and between a result character and its hyphen ("1"
                 // and "-0").
                 EXPECT_FALSE(before == '-' && (inResult(after) || after == '+'))
                     << "width " << width << " cut after " << text.substr(0, end);
                 EXPECT_FALSE(inResult(before) && after == '-')
                     << "width " << width << " cut after " << text.substr(0, end);
             }
             // With a single piece there would have been no cut, and the checks above would have
             // passed without testing anything.
             EXPECT_GT(pieces, 1) << "width " << width;
         }
     }},
    {"OverLongWordIsCutAfterTheBlanksThatFitLessFive",
     [] {
         const std::string word(200, 'x');
         Notation n("1. e4 {" + word + "} e5 *", 300);
         n.Layout();
         const auto items = n.AllItems();
         // Starts at 1 because the room for the first comment piece is measured from the right
         // edge of the item before it.
         for (std::size_t i = 1; i < items.size(); ++i) {
             if (items[i].piece == nullptr)
                 continue;
             const int fit = (300 - items[i - 1].right) / FixedPainter::kCharWidth;
             // The word offers no place to break, so the cut falls five characters before the end
             // of the room, but not below eight: room for 20 gives 15, room for 12 gives 8 rather
             // than 7.
             EXPECT_EQ(items[i].piece->length, std::max(fit - 5, 8));
             // Just the first piece is checked; the later ones begin on new lines with a different
             // room.
             return;
         }
         ADD_FAILURE() << "no comment piece";
     }},
    {"ClosingBracketMovesWithTheVariationsLastMove",
     [] {
         // The 114 widths from 80 to 419 push the line ends across the closings of the nested
         // variations.
         for (int width = 80; width <= 420; width += 3) {
             Notation n(kNestedGame, width);
             n.Layout();
             for (int line = 0; line < n.model->GetLineCount(); ++line) {
                 const auto items = n.Items(line);
                 EXPECT_FALSE(!items.empty() && (items[0].flags & kCloseBracket) != 0)
                     << "a closing text begins line " << line << " at width " << width;
             }
         }
     }},
    {"OpeningBracketIsCarriedOverWhileALabelStays",
     [] {
         RZGame game;
         GameCursor cursor(&game);
         // The steps are driven by hand on an empty game, so the items depend on the calls below
         // and not on a layout.
         ExposedNotation model(std::make_unique<FixedPainter>(), cursor);
         model.SetWidth(100);
         LineContext* context = model.NewContext(LineContext{});
         model.AppendItem(0, context, 0);
         model.AppendItem(0, context, kOpenBracket);
         // The bracket is the last item when the line breaks, so it moves on to the next line,
         // where its variation's first move will stand.
         model.BreakLine(30, true);
         model.AppendItem(0, context, 0);
         model.AppendItem(0, context, kLabel | kStaysOnLine | kUnderline | kBold);
         model.BreakLine(30, true);
         ASSERT_EQ(model.GetLineCount(), 2);
         // Two items were appended and the bracket left, so the second one here is the end item
         // that BreakLine adds.
         EXPECT_EQ(model.GetLine(0)->size(), 2u) << "the bracket left the first line";
         // The carried bracket, the move, the label and the end item, in this order. kStaysOnLine
         // is what keeps the label from moving on as the bracket did.
         ASSERT_EQ(model.GetLine(1)->size(), 4u) << "and opened the second";
         EXPECT_EQ((*model.GetLine(1))[0].flags, kOpenBracket);
         // The end item stands for no move and has ply -1, so code that walks a line's items must
         // not use that ply as an index.
         EXPECT_EQ(model.GetLine(1)->back().ply, -1);
         // A further break must not pull the label off the finished line either.
         model.BreakLine(0, false);
         EXPECT_EQ((*model.GetLine(1))[2].flags & kLabel, kLabel) << "the label stayed";
     }},
    {"OnlyLinesBrokenByWidthAreJustified",
     [] {
         const std::string words = "one two three four five six seven eight nine ten eleven "
                                   "twelve thirteen fourteen fifteen sixteen";
         Notation n("1. e4 e5 2. Nf3 Nc6 *", 200);
         // Two equal paragraphs in one text: each has lines broken by the width, which stretch,
         // and a last line, which does not.
         n.game->body.mainLine.At(0).GetAnnotations()->SetText(
             SString((words + "\n" + words).c_str()), 0, 7);
         n.model->justifyLines = true;
         n.Layout();
         int justified = 0;
         int plain = 0;
         for (int line = 0; line < n.model->GetLineCount(); ++line) {
             const auto items = n.Items(line);
             if (items.empty())
                 continue;
             const int right = items.back().right;
             // A stretched line ends exactly one character beyond the width of 200, so any other
             // right edge counts as not justified.
             if (right == 200 + FixedPainter::kCharWidth)
                 ++justified;
             else
                 ++plain;
             EXPECT_LE(right, 200 + FixedPainter::kCharWidth);
         }
         EXPECT_GE(justified, 2);
         EXPECT_GE(plain, 2) << "the paragraph end and the last line keep their length";
         Notation unjustified("1. e4 {" + words + "} e5 *", 200);
         unjustified.Layout();
         for (int line = 0; line < unjustified.model->GetLineCount(); ++line) {
             const auto items = unjustified.Items(line);
             EXPECT_TRUE(items.empty() || items.back().right < 200)
                 << "without the option nothing stretches";
         }
     }},
    {"TrainingModeStopsBeforeTheFirstOpenQuestion",
     [] {
         Notation n("1. e4 e5 2. Nf3 {before the question} Nc6 3. Bb5 a6 *");
         // Index 3 is Nc6, the move asked for. Nf3 at ply 2 must still show, while Nc6 and
         // everything behind it would give the answer away.
         MoveAnnoBlock* block = n.game->body.mainLine.At(3).GetAnnotations();
         block->SetPreText(SString("Which move?"), 0, 7);
         block->SetTraining(
             std::make_unique<TrainingItemHolder>(std::make_unique<MoveInputItem>()));
         n.model->trainingMode = true;
         n.Layout();
         const auto items = n.AllItems();
         EXPECT_FALSE(HasItem(
             items, [](const NotationItem& i) { return IsPlainMove(i.flags) && i.ply >= 3; }));
         EXPECT_TRUE(HasItem(
             items, [](const NotationItem& i) { return IsPlainMove(i.flags) && i.ply == 2; }));
         // What belongs to the question itself stays visible: its mark and the text before the
         // move both carry the ply of the hidden move.
         EXPECT_TRUE(HasItem(items, [](const NotationItem& i) {
             return (i.flags & kTrainingMark) != 0 && i.ply == 3;
         }));
         EXPECT_TRUE(HasItem(items, [](const NotationItem& i) {
             return (i.flags & kTextBefore) != 0 && i.ply == 3;
         }));
         // The same model is laid out again, which shows that the mode is read by each Layout and
         // nothing of the shortened one remains: the last move, a6 at ply 5, is back.
         n.model->trainingMode = false;
         n.Layout();
         EXPECT_TRUE(HasItem(n.AllItems(), [](const NotationItem& i) {
             return IsPlainMove(i.flags) && i.ply == 5;
         }));
     }},
    {"AnUnknownResultAddsNoResultLine",
     [] {
         Notation open("[Event \"?\"]\n[Result \"*\"]\n\n1. e4 e5 *\n");
         open.Layout();
         EXPECT_FALSE(HasItem(open.AllItems(),
                              [](const NotationItem& i) { return (i.flags & kResult) != 0; }));
         // The counterpart for a decided game follows: "1-0" gets a second line with itself as the
         // single item.
         EXPECT_EQ(open.model->GetLineCount(), 1);
         Notation won("[Event \"?\"]\n[Result \"1-0\"]\n\n1. e4 e5 1-0\n");
         won.Layout();
         ASSERT_EQ(won.model->GetLineCount(), 2);
         const auto last = won.Items(1);
         ASSERT_EQ(last.size(), 1u);
         EXPECT_EQ(last[0].flags, kResult | kBold);
         EXPECT_EQ(won.LineText(1), "1-0");
     }},
    {"ColouredMoveColoursTheRestOfItsLine",
     [] {
         Notation n("1. e4 e5 2. Nf3 Nc6 (2... d6 3. d4) 3. Bb5 a6 (3... Nf6) 4. O-O *");
         // Index 2 is Nf3. Both variations branch off behind it, d6 at ply 3 and Nf6 at ply 5, so
         // they take the colour over, while e4 and e5 keep none.
         n.game->body.mainLine.At(2).GetAnnotations()->SetColor(0x0000FF);
         n.Layout();
         for (const auto& item : n.AllItems()) {
             if (!IsPlainMove(item.flags))
                 continue;
             // An empty path means the main line; each variation entered adds a level.
             const bool mainLine = item.context->path.GetCount() == 0;
             const bool coloured = item.context->colour > 0;
             if (mainLine)
                 EXPECT_EQ(coloured, item.ply >= 2) << "main line ply " << item.ply;
             else
                 EXPECT_TRUE(coloured) << "variations from coloured moves inherit";
         }
         n.painter->drawn.clear();
         n.model->DrawLine(0, 0, 0, 0);
         bool red = false;
         for (const auto& d : n.painter->drawn)
             red = red || (d.text.find("f3") != std::string::npos && d.rgb == 0x0000FF);
         EXPECT_TRUE(red);
     }},
    {"MoreThanNineLabelledVariationsCountWithLetters",
     [] {
         Notation n(kNestedGame);
         n.Layout();
         std::vector<std::string> labels;
         for (int line = 0; line < n.model->GetLineCount(); ++line) {
             for (const auto& item : n.Items(line)) {
                 if ((item.flags & kLabel) != 0)
                     labels.push_back(item.context->label.data());
             }
         }
         // Two variations at Black's second move give a) and b), and the ten inside the second
         // give bA) to bJ), the parent's letter first. Bc4 and 3... h6 stand alone at their moves
         // and get no label.
         const std::vector<std::string> expected = {"a)",  "b)",  "bA)", "bB)", "bC)", "bD)",
                                                    "bE)", "bF)", "bG)", "bH)", "bI)", "bJ)"};
         EXPECT_EQ(labels, expected);
     }},
};

INSTANTIATE_TEST_SUITE_P(Cases, LayoutCaseTest, ::testing::ValuesIn(kLayoutCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A text, the count n of characters that fit on the line, and the count expected to stay on it.
struct BreakCase {
    const char* name;
    const char* text;
    unsigned n;
    unsigned expected;
};

class FindBreakTest : public ::testing::TestWithParam<BreakCase> {};

TEST_P(FindBreakTest, KeepsTheBreakCharacterOnTheLine) {
    const BreakCase& c = GetParam();
    // The search begins at offset 0, so the result is both the length of the piece and the index
    // where the next line starts.
    EXPECT_EQ(FullNotation::FindBreak(SString(c.text), 0, c.n), c.expected);
}

// In "white wins here" 12 characters reach the h; the last blank is the 11th and stays on the
// line, so 11. In "white won 1-0 at once" the 12th is the hyphen of the result, which may not end
// a line, so the cut falls back behind the blank at 10. "well-known" may be cut behind its hyphen,
// at 5. The minimum of eight yields to n: six characters stay six.
INSTANTIATE_TEST_SUITE_P(
    Cases, FindBreakTest,
    ::testing::Values(BreakCase{"Blank", "white wins here", 12, 11},
                      BreakCase{"NotInsideOneNil", "white won 1-0 at once", 12, 10},
                      BreakCase{"NotInsideMinusPlus", "clearly -+ for black", 10, 8},
                      BreakCase{"NotInsideHalves", "drawn \xBD-\xBD today", 9, 6},
                      BreakCase{"HyphenBetweenWords", "well-known idea", 8, 5},
                      BreakCase{"NotBeforeSecondPoint", "so..yes", 7, 4},
                      BreakCase{"NoBreakCutsFiveBack", "abcdefghijklmnopqrst", 20, 15},
                      BreakCase{"NoBreakAtLeastEight", "abcdefghijkl", 12, 8},
                      BreakCase{"NeverMoreThanN", "abcdef", 6, 6},
                      // "abcdefghijklmnop" and a two-byte letter at 15: five back is inside it.
                      BreakCase{"NotInsideALetterFiveBack", "abcdefghijklmno\xC3\xA9xyz", 21, 15},
                      // Eight bytes reach into the third letter of two bytes each.
                      BreakCase{"NotInsideALetterAtEight", "a\xD0\x92\xD0\xBB\xD0\xB0\xD0\xB4", 9,
                                7}),
    [](const auto& info) { return std::string(info.param.name); });

// A comment shows the characters it was written in: a Latin-1 comment's letters that the
// figurine face holds as signs (× ÷ Þ þ ©) are measured and drawn as text, and only the moves
// use the figurines.
TEST(CommentCharacters, AreDrawnAndMeasuredWithoutFigurines) {
    // The same kind of comment once in single bytes and once in UTF-8, each paired with the text
    // expected on the painter. The literals are split before "and" because a hex escape takes in
    // every hex digit that follows, and the a would become part of it.
    for (const auto& [pgn, comment] : std::vector<std::pair<std::string, std::string>>{
             {"1. e4 e5 2. Nf3 {\xD7 \xF7 \xDE\xFE \xA9} Nc6", "\xD7 \xF7 \xDE\xFE \xA9"},
             {"1. e4 e5 2. Nf3 {\xC3\x91"
              "and\xC3\xBA \xC3\x97 \xC3\xB7} Nc6",
              "\xC3\x91"
              "and\xC3\xBA \xC3\x97 \xC3\xB7"}}) {
        Notation n(pgn);
        n.Layout();
        std::vector<std::string> comments;
        std::vector<std::string> movesWithoutFigurines;
        for (int line = 0; line < n.model->GetLineCount(); ++line) {
            // Emptied for each line, or the texts of earlier lines would be collected again.
            n.painter->drawn.clear();
            n.model->DrawLine(line, 0, 0, 0);
            for (const auto& d : n.painter->drawn) {
                // Comments are drawn in slot 2; whatever comes in another slot has to be drawn
                // with figurines.
                if (d.slot == 2) {
                    EXPECT_FALSE(d.figurines) << d.text;
                    comments.push_back(d.text);
                } else if (!d.figurines) {
                    movesWithoutFigurines.push_back(d.text);
                }
            }
        }
        // One entry equal to the whole comment: it was drawn in one piece, once, with its
        // characters unchanged.
        EXPECT_EQ(comments, std::vector<std::string>{comment});
        EXPECT_TRUE(movesWithoutFigurines.empty()) << "the moves keep their figurines";
        // Measuring counts as much as drawing, since a width taken with the figurine font would
        // put the following items in the wrong place.
        for (const std::string& measured : n.painter->measuredWithFigurines)
            EXPECT_EQ(measured.find(comment), std::string::npos)
                << "measured with figurines: " << measured;
        // The switch is state of the painter that lasts between calls, so a comment that left it
        // off would change the moves drawn after it.
        EXPECT_TRUE(n.painter->figurines) << "the switch is back on after the comments";
    }
}

// A long comment broken over narrow lines is cut between characters: every chunk is whole
// UTF-8 and the chunks give the comment back.
TEST(CommentCharacters, AreNeverCutInTwo) {
    // One byte first, so that chunks of even length would end inside a letter.
    std::string words = "x";
    // Eight letters of two bytes, twelve times, and the first byte make 193 bytes without a blank,
    // so each cut has to use the fallback that counts back from the end of the room.
    for (int i = 0; i < 12; ++i)
        words += "\xD0\x92\xD0\xBB\xD0\xB0\xD0\xB4\xD0\xB8\xD0\xBC\xD0\xB8\xD1\x80"; // Владимир
    Notation n("1. e4 {" + words + "} e5", 120);
    n.Layout();
    std::string joined;
    for (int line = 0; line < n.model->GetLineCount(); ++line) {
        n.painter->drawn.clear();
        n.model->DrawLine(line, 0, 0, 0);
        for (const auto& d : n.painter->drawn) {
            // Moves are drawn in other slots and would spoil the joined text.
            if (d.slot != 2)
                continue;
            EXPECT_TRUE(plat::IsWellFormedUtf8(d.text)) << "line " << line << ": " << d.text;
            joined += d.text;
        }
    }
    // Whole characters alone would not show a lost or repeated chunk; the joined text does.
    EXPECT_EQ(joined, words);
}

} // namespace
