/*
 * Runs a full notation pane against an annotated game from a file and compares what the list shows
 * with the kernel's cursor and the pane's model. The fixture makes a kernel and a visible pane on
 * it for each test. The tests move the kernel's cursor or set the pane's flags directly, call the
 * pane, then read back its lines, rectangles, title rows or the cursor's ply. Pump follows a
 * change of size or of the marked move before the result is read.
 */
#include "app/notation/panes/materialdisplay.h"
#include "app/notation/panes/notationwindow.h"
#include "app/notation/panes/tests/panestesthelpers.h"
#include "app/toolkit/lists/linewindow.h"

#include <gtest/gtest.h>

namespace {

using namespace NotationFlags;

class NotationWindowTest : public PaneTest {
protected:
    void SetUp() override {
        PaneTest::SetUp();
        kernel = KernelOf(*GameFromFile("fischer_annotated.pgn"));
        pane = std::make_unique<FullNotationWindow>(host.get(), kernel.get(), false,
                                                    ::Font(SString("Liberation Sans"), 15));
        pane->SetPosSizePixel(Point(0, 0), Size(560, 420));
        pane->Show();
        Pump();
        // Tests start with a filled model; BusyPanesDoNotLayOut depends on it to see the lines
        // disappear.
        pane->Relayout(true);
    }
    void TearDown() override {
        // The pane points at the kernel without owning it, so the pane has to go first.
        pane.reset();
        kernel.reset();
        PaneTest::TearDown();
    }

    std::unique_ptr<GameDocument::MiniGameKernel> kernel;
    std::unique_ptr<FullNotationWindow> pane;
};

TEST_F(NotationWindowTest, ShowsTheGameWithTheCurrentMoveMarked) {
    GameCursor& cursor = kernel->GetCursor();
    cursor.GotoPly(5);
    ASSERT_EQ(cursor.EnterVariation(0), 0);
    cursor.Forward();
    cursor.Forward();
    cursor.Forward();
    pane->ShowCurrentMove();
    Pump();
    pane->GetBody()->Update();

    int line = -1;
    int x = -1;
    ASSERT_TRUE(pane->GetNotation().FindCurrentMove(line, x));
    EXPECT_EQ(pane->GetCursorLine(), line);
    EXPECT_GT(pane->GetNotation().GetLine(line)->front().context->indent, 0)
        << "the current move stands in the variation";
    const CRectangle marked = pane->GetItemRect(pane->GetCursorLine(), x);
    const NotationRect hit = pane->GetNotation().GetItemRect(line, x);
    // The list's rectangle includes its right edge while the notation's ends one past it: an item
    // from 10 to 50 is marked from 10 to 49.
    EXPECT_EQ(marked.Left(), hit.left);
    EXPECT_EQ(marked.Right(), hit.right - 1);

    // Variation lines start further right than main-line lines.
    int mainIndent = -1;
    int variationIndent = -1;
    for (int l = 0; l < pane->GetNotation().GetLineCount(); ++l) {
        const NotationLine& items = *pane->GetNotation().GetLine(l);
        if (items.empty() || items[0].ply == -1 || items[0].context == nullptr)
            continue;
        // An empty path is the main line. The first line found of either sort supplies the indent
        // to compare.
        const int depth = items[0].context->path.GetCount();
        if (depth == 0 && mainIndent < 0)
            mainIndent = items[0].context->indent;
        if (depth > 0 && variationIndent < 0)
            variationIndent = items[0].context->indent;
    }
    EXPECT_GE(mainIndent, 0);
    EXPECT_GT(variationIndent, mainIndent);
    EXPECT_EQ(pane->GetTitleWindow()->GetLineCount(), 2);
    SaveScreenshot(*pane, "notationpane.png");
}

TEST_F(NotationWindowTest, LowPanesShowOneTitleRow) {
    // The limit is kTwoTitleRowsHeight, 120: a height of 100 falls below it and 130 does not.
    pane->SetPosSizePixel(Point(0, 0), Size(560, 100));
    Pump();
    EXPECT_EQ(pane->GetTitleWindow()->GetLineCount(), 1);
    pane->SetPosSizePixel(Point(0, 0), Size(560, 130));
    Pump();
    EXPECT_EQ(pane->GetTitleWindow()->GetLineCount(), 2);
}

TEST_F(NotationWindowTest, ClicksChooseMovesOnlyWithTheFlagAndOnce) {
    struct Counter : LinkHdl {
        long OnCall(void*) {
            ++calls;
            return 0;
        }
        int calls = 0;
    } counter;
    pane->SetSelectLink(Link(&counter, static_cast<Link::Function>(&Counter::OnCall)));
    const NotationLine& first = *pane->GetNotation().GetLine(1);
    const int x = first[0].right + 2;
    GameCursor& cursor = kernel->GetCursor();
    cursor.GotoStart();

    pane->SetDisplayFlags(0);
    pane->SelectAt(1, x, true);
    EXPECT_EQ(cursor.GetPly(), 0) << "without the flag only the list's place moves";
    EXPECT_EQ(counter.calls, 0);

    pane->SetDisplayFlags(BasicNotationWindow::kFlagChooseMoves);
    // The click without the flag was at this same place. It must not count as the first of two, or
    // this one would choose nothing.
    pane->SelectAt(1, x, true);
    const int chosen = cursor.GetPly();
    EXPECT_GT(chosen, 0);
    EXPECT_EQ(counter.calls, 1);
    cursor.GotoStart();
    // Moving the cursor back to the start does not make the pane forget the place it last chose.
    pane->SelectAt(1, x, true);
    EXPECT_EQ(cursor.GetPly(), 0) << "a second click at the same place chooses once";
    EXPECT_EQ(counter.calls, 1);
}

TEST_F(NotationWindowTest, BusyPanesDoNotLayOut) {
    pane->SetBusy1(true);
    EXPECT_FALSE(pane->IsIdle());
    pane->Relayout(true);
    // SetUp had laid the game out, so no lines here means that a busy pane drops its old layout
    // too.
    EXPECT_EQ(pane->GetNotation().GetLineCount(), 0);
    pane->SetBusy1(false);
    pane->SetBusy2(true);
    // The first bit is clear again by now, so the second alone must hold the layout back.
    pane->Relayout(true);
    EXPECT_EQ(pane->GetNotation().GetLineCount(), 0);
    pane->SetBusy2(false);
    pane->Relayout(true);
    EXPECT_GT(pane->GetNotation().GetLineCount(), 5);
}

} // namespace
