// Games of extreme content lay out, draw and answer clicks without harm; variations nested
// deeper than a line context can describe are written out flat at the last level.
#include "app/chess/moveannoblock.h"
#include "app/game/tree/tests/gamebuilders.h"
#include "app/notation/model/tests/notationtesthelpers.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace notationtest;
using namespace NotationFlags;

// Lays the game out at two widths, draws every line and clicks into each.
void Exercise(Notation& n) {
    // The narrow second pass breaks lines the wide one may leave whole, and it runs on the same
    // model, so a second Layout has to replace the first one's lines.
    for (int width : {600, 150}) {
        n.model->SetWidth(width);
        n.Layout();
        ASSERT_GT(n.model->GetLineCount(), 0);
        for (int line = 0; line < n.model->GetLineCount(); ++line) {
            n.model->DrawLine(line, 0, 0, 0);
            // The click moves the cursor, so the search for the current move below starts from a
            // new position on each line. Its answer is ignored, because a click can leave the
            // cursor at the start, where no move is found.
            n.model->ClickAt(line, width / 2, true);
            int l = 0;
            int x = 0;
            n.model->FindCurrentMove(l, x);
        }
    }
}

// A named builder that fills an empty game. It gets the game beside the cursor, since annotations
// are set on the moves of the main line and not through the cursor.
struct ExtremeCase {
    const char* name;
    std::function<void(GameCursor&, RZGame&)> build;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the name in place of the
// raw bytes of the struct.
void PrintTo(const ExtremeCase& c, std::ostream* os) {
    *os << c.name;
}

class ExtremeContentTest : public ::testing::TestWithParam<ExtremeCase> {};

TEST_P(ExtremeContentTest, LaysOutDrawsAndAnswersClicks) {
    auto game = std::make_unique<RZGame>();
    {
        // The cursor holds a plain pointer to the game, so its scope ends before the game is moved
        // into the Notation.
        GameCursor cursor(game.get());
        GetParam().build(cursor, *game);
    }
    Notation n(std::move(game));
    Exercise(n);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExtremeContentTest,
    ::testing::Values(
        ExtremeCase{"LineOfSixHundredPlies",
                    [](GameCursor& cursor, RZGame&) {
                        // The knights go out and back, so every four plies restore the start
                        // position and the same moves stay legal: 150 rounds of 4 give 600 plies.
                        for (int i = 0; i < 150; ++i)
                            gamebuilders::Add(cursor, {"g1f3", "g8f6", "f3g1", "f6g8"});
                        ASSERT_EQ(cursor.GetPly(), 600);
                    }},
        ExtremeCase{"CommentOfSixtyThousandCharacters",
                    [](GameCursor& cursor, RZGame& game) {
                        gamebuilders::Add(cursor, {"e2e4", "e7e5"});
                        std::string text;
                        // Each round adds 9 + 37 + 1 = 47 characters, so the loop stops after 1277
                        // rounds with 60019. Every round holds a result, a long word and a line
                        // break.
                        while (text.size() < 60000)
                            text += "word 1-0 " + std::string(37, 'x') + "\n";
                        game.body.mainLine.At(0).GetAnnotations()->SetText(SString(text.c_str()), 0,
                                                                           7);
                    }},
        ExtremeCase{
            "VariationsAHundredLevelsDeep",
            [](GameCursor& cursor, RZGame&) { gamebuilders::AddNestedVariations(cursor, 100); }},
        ExtremeCase{"AThousandVariationsAtOneMove",
                    [](GameCursor& cursor, RZGame&) {
                        gamebuilders::Add(cursor, {"e2e4", "e7e5"});
                        for (int i = 0; i < 1000; ++i) {
                            // Without going back, the next move would be added behind the last
                            // one. The start position has 20 legal moves, so i % 20 is a valid
                            // index and each comes up 50 times.
                            cursor.GotoStart();
                            gamebuilders::AddLegal(cursor, i % 20);
                        }
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

class DeepVariationTest : public ::testing::TestWithParam<bool> {};

TEST_P(DeepVariationTest, SixtyLevelsStopAtTheLastLevelAndLieFlat) {
    auto game = std::make_unique<RZGame>();
    {
        GameCursor cursor(game.get());
        gamebuilders::AddNestedVariations(cursor, 60, 2);
        // Checked before the layout, since the test means nothing unless the game is nested deeper
        // than kMaxLevels.
        ASSERT_EQ(cursor.GetDepth(), 60);
    }
    Notation n(std::move(game), 2000);
    n.model->labelledVariations = GetParam();
    n.Layout();

    int flatPieces = 0;
    int deepest = 0;
    for (const LineContext& context : n.model->GetContexts()) {
        deepest = std::max(deepest, context.path.GetCount());
        EXPECT_LT(context.LabelLength(), LineContext::kLabelRoom);
    }
    // Equality checks both sides: no path goes beyond the limit, and the levels up to it still get
    // contexts of their own.
    EXPECT_EQ(deepest, CursorPath::kMaxLevels);
    for (const auto& item : n.AllItems())
        flatPieces += item.piece != nullptr && item.piece->textIndex < 0 ? 1 : 0;
    EXPECT_GT(flatPieces, 0) << "the levels below the last are written out";

    // Every move laid out as a move maps back to itself.
    for (int line = 0; line < n.model->GetLineCount(); ++line) {
        const auto items = n.Items(line);
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (!IsPlainMove(items[i].flags))
                continue;
            // An item stores just its right edge. Its left edge is the right edge of the item
            // before it, or the context's indent at the start of a line.
            const int left = i == 0 ? items[i].context->indent : items[i - 1].right;
            const int x = (left + items[i].right) / 2;
            n.model->ClickAt(line, x, false);
            // FindCurrentMove leaves its outputs alone when it finds nothing, so they are reset
            // for each move to keep an old answer from passing.
            int foundLine = -1;
            int foundX = -1;
            ASSERT_TRUE(n.model->FindCurrentMove(foundLine, foundX)) << line;
            EXPECT_EQ(foundLine, line);
            // The x must match exactly, which holds because FindCurrentMove answers the middle of
            // the item, rounded as above.
            EXPECT_EQ(foundX, x);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, DeepVariationTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Labelled" : "Older"; });

} // namespace
