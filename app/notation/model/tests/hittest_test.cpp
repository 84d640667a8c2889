// Mapping points of the laid-out notation back to moves.
#include "app/chess/moveannoblock.h"
#include "app/chess/trainingitem.h"
#include "app/notation/model/tests/notationtesthelpers.h"

#include <gtest/gtest.h>

namespace {

using namespace notationtest;
using namespace NotationFlags;

// The text of the move that led to the cursor's position ("" at the start).
std::string LastMove(GameCursor& cursor) {
    // At ply 0 there is no last move to ask for, hence the test before the call.
    return cursor.GetPly() == 0 ? std::string() : std::string(cursor.GetLastMove().text);
}

// The main line is e4, e5, Nf3, Nc6, Bb5, and the variation Bc4 Nf6 replaces Nf3. Cursor plies
// count moves played, so Nc6 and the variation's Nf6 both stand at ply 4 and differ in depth
// alone.
class HitTest : public ::testing::Test {
protected:
    Notation n{"[Event \"?\"]\n[Result \"1-0\"]\n\n{Game comment} 1. e4 {after e4} e5 2. Nf3 "
               "(2. Bc4 Nf6) 2... Nc6 3. Bb5 1-0\n"};

    void SetUp() override {
        // Index 3 counts from zero and is Nc6. The text has to be there before Layout, which turns
        // it into items.
        n.game->body.mainLine.At(3).GetAnnotations()->SetPreText(SString("before Nc6"), 0, 7);
        n.Layout();
    }
    // Clicks the middle of the first drawn text holding the text.
    void ClickOn(const std::string& text) {
        int line = 0;
        int x = 0;
        ASSERT_TRUE(FindText(n, text, line, x)) << text;
        // ClickAt answers true when it toggled a collapse icon and a new layout is due; a click on
        // a text or move answers false.
        EXPECT_FALSE(n.model->ClickAt(line, x, true));
    }
};

TEST_F(HitTest, ClicksChooseTheMoveOfTheTextUnderThePoint) {
    ClickOn("f3");
    EXPECT_EQ(n.cursor.GetPly(), 3);
    EXPECT_EQ(n.cursor.GetDepth(), 0);

    ClickOn("after e4");
    EXPECT_EQ(n.cursor.GetPly(), 1) << "a text after a move chooses that move";

    ClickOn("before Nc6");
    EXPECT_EQ(n.cursor.GetPly(), 4) << "a text before a move chooses the move behind it";

    // Ply 4 would also fit Nc6 in the main line, so the depth is what proves that the variation
    // was entered.
    ClickOn("f6");
    EXPECT_EQ(n.cursor.GetDepth(), 1);
    EXPECT_EQ(n.cursor.GetPly(), 4);

    ClickOn("Game comment");
    EXPECT_EQ(n.cursor.GetPly(), 0) << "the game's own text goes to the start";
    EXPECT_EQ(n.cursor.GetDepth(), 0);
}

TEST_F(HitTest, RightOfTheLastItemChoosesTheLinesLastMove) {
    for (int line = 0; line < n.model->GetLineCount(); ++line) {
        const auto items = n.Items(line);
        int last = -1;
        for (std::size_t i = 0; i < items.size(); ++i) {
            // Results are excluded explicitly, so that the expected move is one the cursor can
            // stand behind.
            if (IsPlainMove(items[i].flags) && (items[i].flags & kResult) == 0)
                last = static_cast<int>(i);
        }
        // A line without a move, such as the result's, gives nothing to compare with.
        if (last < 0)
            continue;
        n.model->ClickAt(line, 5000, false);
        // Item plies are indices from zero while the cursor counts moves played: Nf3 has item ply
        // 2 and leaves the cursor at 3.
        EXPECT_EQ(n.cursor.GetPly(), items[static_cast<std::size_t>(last)].ply + 1)
            << "line " << line;
    }
}

TEST_F(HitTest, CurrentMoveRectangleAndStepping) {
    int line = -7;
    int x = -7;
    n.cursor.GotoStart();
    EXPECT_FALSE(n.model->FindCurrentMove(line, x));
    EXPECT_EQ(line, -7) << "nothing found leaves the outputs alone";
    EXPECT_EQ(x, -7);

    ClickOn("f6");
    ASSERT_TRUE(n.model->FindCurrentMove(line, x));
    const NotationRect rect = n.model->GetItemRect(line, x);
    EXPECT_LE(rect.left, x);
    EXPECT_GT(rect.right, x);
    EXPECT_EQ(rect.top, line * FixedPainter::kLineHeight);
    // A copy, because the click moves n.cursor itself and the two are compared afterwards.
    GameCursor before(n.cursor);
    n.model->ClickAt(line, x, true);
    EXPECT_EQ(LastMove(n.cursor), LastMove(before)) << "the current move maps back to itself";
    EXPECT_EQ(n.cursor.GetDepth(), 1);

    // The steps change line and x in place; the cursor is checked after a click on the point they
    // reach. From Nf6 one step back is Bc4, and two forward are Nf6 again and then Nc6 in the main
    // line.
    int stepLine = line;
    int stepX = x;
    ASSERT_TRUE(n.model->StepToPreviousMove(stepLine, stepX));
    n.model->ClickAt(stepLine, stepX, false);
    EXPECT_EQ(n.cursor.GetPly(), 3);
    EXPECT_EQ(n.cursor.GetDepth(), 1);
    ASSERT_TRUE(n.model->StepToNextMove(stepLine, stepX));
    ASSERT_TRUE(n.model->StepToNextMove(stepLine, stepX));
    n.model->ClickAt(stepLine, stepX, false);
    EXPECT_EQ(n.cursor.GetDepth(), 0);
    EXPECT_EQ(n.cursor.GetPly(), 4) << "after the variation comes Nc6";

    EXPECT_TRUE(n.model->GetItemRect(99, 0).IsEmpty());
}

TEST_F(HitTest, ItemAtMovesBothCursorsAndAnswersTheFlags) {
    int line = 0;
    int x = 0;
    ASSERT_TRUE(FindText(n, "before Nc6", line, x));
    const std::uint32_t flags = n.model->ItemAt(line, x);
    EXPECT_NE(flags & kTextBefore, 0u);
    EXPECT_EQ(n.cursor.GetPly(), 4);
    // Unlike ClickAt, which takes the line's last move for a point right of everything, ItemAt
    // reports that nothing is there.
    EXPECT_EQ(n.model->ItemAt(line, 5000), FullNotation::kNoItem);
    EXPECT_EQ(n.model->ItemAt(99, 0), FullNotation::kNoItem);
}

TEST(HitTestModes, TrainingMarkLeavesTheCursorBeforeTheQuestion) {
    Notation n("1. e4 e5 2. Nf3 Nc6 *");
    // Index 2 is Nf3, so a click on its mark must stop at ply 2, where a click on the move itself
    // would give 3.
    n.game->body.mainLine.At(2).GetAnnotations()->SetTraining(
        std::make_unique<TrainingItemHolder>(std::make_unique<MoveInputItem>()));
    n.model->trainingMode = true;
    n.Layout();
    int line = 0;
    int x = 0;
    ASSERT_TRUE(FindText(n, "***", line, x));
    n.model->ClickAt(line, x, true);
    EXPECT_EQ(n.cursor.GetPly(), 2);
}

TEST(HitTestModes, CollapseIconTogglesAndASecondClickTogglesBack) {
    Notation n("1. e4 e5 2. Nf3 (2. Bc4 Nf6) 2... Nc6 *");
    n.model->collapsibleVariations = true;
    n.Layout();
    const auto items = n.Items(0);
    auto icon = std::find_if(items.begin(), items.end(), [](const NotationItem& i) {
        return IconOf(i.flags) == kIconCollapse;
    });
    ASSERT_NE(icon, items.end());
    // One pixel inside the icon, whose left edge is the right edge of the item before it.
    const int x = (icon == items.begin() ? 0 : (icon - 1)->right) + 1;
    // Variations hang on the main line move they replace, here Nf3 at index 2, and the pointer is
    // null for a move that has none.
    LineList* variations = n.game->body.mainLine.At(2).variations;
    ASSERT_NE(variations, nullptr);

    EXPECT_TRUE(n.model->ClickAt(0, x, true));
    EXPECT_EQ(variations->flags & 1u, 1u);
    EXPECT_EQ(n.cursor.GetPly(), 2) << "the cursor stands before the move";
    // The click just flips bit 0 of the list's flags; the items change with the next layout.
    n.Layout();
    const auto collapsed = n.AllItems();
    EXPECT_FALSE(std::any_of(collapsed.begin(), collapsed.end(), [](const NotationItem& i) {
        return i.context->path.GetCount() > 0;
    })) << "collapsed variations are left out";
    // The icon stands before its move, so hiding the variation behind it does not shift it and the
    // same x still hits.
    EXPECT_TRUE(n.model->ClickAt(0, x, true));
    EXPECT_EQ(variations->flags & 1u, 0u);
    EXPECT_FALSE(n.model->ClickAt(0, x, false)) << "without toggling the icon chooses the move";
    EXPECT_EQ(n.cursor.GetPly(), 3);
}

TEST(HitTestModes, AnEmptyGameHasNoLinesAndClicksChangeNothing) {
    Notation n(std::make_unique<RZGame>());
    n.Layout();
    EXPECT_EQ(n.model->GetLineCount(), 0);
    n.painter->drawn.clear();
    n.model->DrawLine(0, 0, 0, 0);
    EXPECT_TRUE(n.painter->drawn.empty());
    EXPECT_FALSE(n.model->ClickAt(0, 10, true));
    EXPECT_EQ(n.cursor.GetPly(), 0);
    EXPECT_TRUE(n.model->GetToolTip(0, 10).Len() == 0);
}

TEST(HitTestModes, ToolTipsOnlyOverIcons) {
    Notation n("1. e4 e5 2. Nf3 Nc6 *");
    n.game->body.mainLine.At(1).GetAnnotations()->SetArrows(SString("Ge2e4"));
    n.Layout();
    bool found = false;
    for (const auto& item : n.Items(0)) {
        if (IconOf(item.flags) == kIconArrows) {
            // The right edge lies outside the item, so the last pixel of the icon is one to the
            // left.
            EXPECT_GT(n.model->GetToolTip(0, item.right - 1).Len(), 0u);
            found = true;
        }
    }
    EXPECT_TRUE(found);
    int line = 0;
    int x = 0;
    ASSERT_TRUE(FindText(n, "f3", line, x));
    EXPECT_EQ(n.model->GetToolTip(line, x).Len(), 0u) << "a move without icons has no tip";
    // The arrows stay in the game; the new layout alone has to leave their icon out.
    n.model->plainText = true;
    n.Layout();
    for (const auto& item : n.Items(0))
        EXPECT_EQ(IconOf(item.flags), 0u) << "plain text has no icons";
}

} // namespace
