/*
 * Tests the set of notation panes, the strip for material and tutor lines, and the link through
 * which a kernel refreshes its panes. The pane tests build a kernel, let CreatePanes make the
 * panes on the host window, and check that settings made on the set or the link arrive in the
 * panes. The strip tests draw into a real window and read pixels back, so they size, show, update,
 * pump and draw before they look. Pixel values hold red in the lowest byte, then green, then blue.
 */
#include "app/chess/setupposition.h"
#include "app/panes/notation/gamekernelgamewinlink.h"
#include "app/panes/notation/materialdisplay.h"
#include "app/panes/notation/notationpaneset.h"
#include "app/panes/notation/notationwindow.h"
#include "app/panes/notation/scoresheetnotationwindow.h"
#include "app/panes/notation/tests/panestesthelpers.h"

#include <gtest/gtest.h>

namespace {

class NotationPaneSetTest : public PaneTest {
protected:
    // The panes work on the kernel's cursor without owning it, so the set goes first, then the
    // kernel, and the base fixture's own cleanup comes last.
    void TearDown() override {
        set.reset();
        kernel.reset();
        PaneTest::TearDown();
    }
    std::unique_ptr<GameDocument::MiniGameKernel> kernel;
    // Each test starts with a fresh set that has no panes until CreatePanes is called.
    std::unique_ptr<NotationPaneSet> set = std::make_unique<NotationPaneSet>();
};

TEST_F(NotationPaneSetTest, MakesTheFullPaneAndTheScoreSheet) {
    kernel = KernelOf(*GameFromFile("fischer_annotated.pgn"));
    EXPECT_FALSE(set->GetTrainingMode()) << "no full pane yet";
    set->CreatePanes(host.get(), kernel.get());
    EXPECT_EQ(set->GetCount(), 2);
    // The full pane comes first and the score sheet second; the indices follow that order.
    EXPECT_EQ(set->GetFullPaneIndex(), 0);
    EXPECT_EQ(set->GetScoreSheetPaneIndex(), 1);
    ASSERT_NE(set->GetFullListWindow(), nullptr);
    ASSERT_NE(set->GetScoreSheetListWindow(), nullptr);
    EXPECT_TRUE(set->IsShown());

    set->SetTrainingMode(true);
    EXPECT_TRUE(set->GetTrainingMode());
    // Busy is the opposite of the panes' IsIdle, and it must reach both of them. It is taken back
    // before Refresh, since a busy score sheet does not lay itself out.
    set->SetBusy(true);
    EXPECT_FALSE(set->GetFullPane()->IsIdle());
    EXPECT_FALSE(set->GetScoreSheetPane()->IsIdle());
    set->SetBusy(false);
    set->SetDisplayFlags(BasicNotationWindow::kFlagChooseMoves);
    EXPECT_EQ(set->GetFullPane()->GetDisplayFlags(), BasicNotationWindow::kFlagChooseMoves);

    set->Refresh(true);
    EXPECT_GT(set->GetFullPane()->GetNotation().GetLineCount(), 0);
    set->DeleteAll();
    EXPECT_EQ(set->GetCount(), 0);
    // The window getter must answer null after DeleteAll, not keep a pointer to a deleted pane.
    EXPECT_EQ(set->GetFullListWindow(), nullptr);
}

TEST_F(NotationPaneSetTest, WithoutTheScoreSheetOnlyTheFullPane) {
    kernel = KernelOf(*GameFromFile("fischer_annotated.pgn"));
    // The switch is set before CreatePanes, which decides there which panes to make.
    set->SetScoreSheetOn(false);
    set->CreatePanes(host.get(), kernel.get());
    EXPECT_EQ(set->GetCount(), 1);
    EXPECT_EQ(set->GetScoreSheetListWindow(), nullptr);
}

class MaterialDisplayTest : public PaneTest {};

TEST_F(MaterialDisplayTest, HeightsAndTutorLines) {
    MaterialDisplay strip(host.get(), 2);
    strip.SetFont(::Font(SString("Liberation Sans"), 15));
    EXPECT_EQ(strip.GetHeight(), 0) << "both parts off";
    strip.SetShowMaterial(true);
    const int material = strip.GetHeight();
    EXPECT_GT(material, 2);
    strip.SetShowTutor(true);
    // Four tutor lines of more than 10 pixels each must come on top of the material part.
    EXPECT_GT(strip.GetHeight(), material + 4 * 10);

    strip.tutor = [](GameCursor&) {
        // Six lines are offered, two more than the strip may draw, so that the limit is really put
        // to the test.
        return std::vector<TutorLine>(6, TutorLine{SString("Tutor line"), 2});
    };
    // Tutor lines alone, on a strip twice as high as they need: only four are drawn.
    strip.SetShowMaterial(false);
    // With the material part off, the height belongs to the tutor lines alone, so dividing by
    // their greatest number gives the height of one.
    const int lineHeight = strip.GetHeight() / MaterialDisplay::kMaxTutorLines;
    ASSERT_GT(lineHeight, 0);
    RZGame game;
    GameCursor cursor(&game);
    // Twice the needed height leaves room for eight lines, so lines five and six would be visible
    // if they were drawn, not cut off by the window's edge.
    strip.SetPosSizePixel(Point(0, 0), Size(300, 2 * strip.GetHeight()));
    strip.Show();
    strip.Update(&cursor);
    // An update without a cursor must leave the lines shown before in place, as the ink check
    // below expects them.
    strip.Update(nullptr);
    Pump();
    strip.Draw();
    auto inkIn = [&](int top, int bottom) {
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < 120; ++x)
                if ((Pixel(strip, x, y) & 0xFF) < 100)
                    return true;
        return false;
    };
    for (int line = 0; line < MaterialDisplay::kMaxTutorLines; ++line)
        EXPECT_TRUE(inkIn(line * lineHeight, (line + 1) * lineHeight)) << "line " << line;
    // Starts one pixel below the fourth line's end, so that its lowest edge is not taken for a
    // fifth line.
    EXPECT_FALSE(inkIn(4 * lineHeight + 1, 8 * lineHeight)) << "lines five and six";
}

TEST_F(MaterialDisplayTest, ExtraPiecesStandOnTheirSidesHalf) {
    RZGame game;
    GameCursor cursor(&game);
    // White has a knight and one pawn, Black two pawns. One pawn on each side cancels out, which
    // leaves the knight extra for White and one pawn extra for Black.
    SetupPosition setup(SString("4k3/pp6/8/8/8/8/P7/1N2K3 w - - 0 1"), kFenPieceLetters);
    cursor.SetupFromPosition(setup);
    // The setup is released once the cursor has taken the position; the strip works from the
    // cursor alone.
    setup.Free();
    MaterialDisplay strip(host.get(), 2);
    strip.SetFont(::Font(SString("Liberation Sans"), 15));
    strip.SetShowMaterial(true);
    // At a width of 400 the halves meet at x = 200, and the ranges checked below are measured from
    // there.
    strip.SetPosSizePixel(Point(0, 0), Size(400, strip.GetHeight()));
    strip.Show();
    strip.Update(&cursor);
    Pump();
    strip.Draw();
    // Something dark on the left half (the knight) and on the right half (the pawn).
    auto darkIn = [&](int from, int to) {
        for (int x = from; x < to; ++x)
            for (int y = 0; y < strip.GetHeight(); ++y)
                if ((Pixel(strip, x, y) & 0xFF) < 60)
                    return true;
        return false;
    };
    EXPECT_TRUE(darkIn(10, 60));
    EXPECT_TRUE(darkIn(210, 260));
    // The rest of the left half must be blank: the kings and the matched pawns are not drawn.
    EXPECT_FALSE(darkIn(100, 200));
    SaveScreenshot(strip, "materialstrip.png");
}

// Each tutor line takes its side's colour (White dark green, Black red, neither black); with
// the sides swapped (the user plays Black) White's and Black's colours change places. The
// material part, switched off, draws no pieces, and a strip without a tutor shows no lines.
TEST_F(MaterialDisplayTest, TutorLinesTakeTheirSidesColourAndHiddenMaterialDrawsNoPieces) {
    RZGame game;
    GameCursor cursor(&game);
    SetupPosition setup(SString("4k3/pp6/8/8/8/8/P7/1N2K3 w - - 0 1"), kFenPieceLetters);
    cursor.SetupFromPosition(setup);
    setup.Free();
    MaterialDisplay strip(host.get(), 2);
    strip.SetFont(::Font(SString("Liberation Sans"), 15));
    strip.SetShowTutor(true);
    strip.Update(&cursor); // no tutor: no lines, and nothing to ask
    strip.tutor = [](GameCursor&) {
        return std::vector<TutorLine>{
            {SString("White line"), 0}, {SString("Black line"), 1}, {SString("Either line"), 2}};
    };
    const int lineHeight = strip.GetHeight() / MaterialDisplay::kMaxTutorLines;
    strip.SetPosSizePixel(Point(0, 0), Size(400, strip.GetHeight()));
    strip.Show();
    // The colour of a line's darkest pixel: 'g' green, 'r' red, 'k' grey or black, ' ' none.
    const auto colourOf = [&](int line) {
        // 765 is the sum for pure white, so the first pixel dark enough replaces it. The darkest
        // pixel is used because the soft edges of letters blend with the background and would blur
        // the colour.
        int darkest = 3 * 255;
        char kind = ' ';
        for (int y = line * lineHeight; y < (line + 1) * lineHeight; ++y)
            for (int x = 0; x < 200; ++x) {
                const plat::COLORREF pixel = Pixel(strip, x, y);
                const int r = pixel & 0xFF, g = (pixel >> 8) & 0xFF, b = (pixel >> 16) & 0xFF;
                // Sums above 600 count as background. A line without any darker pixel keeps the
                // blank kind.
                if (r + g + b >= darkest || r + g + b > 600)
                    continue;
                darkest = r + g + b;
                // One channel must lead the other by more than 60: red 0 and green 100 give 'g',
                // while equal channels give 'k'.
                kind = g > r + 60 ? 'g' : r > g + 60 ? 'r' : 'k';
            }
        return kind;
    };
    // The letters are the lines from top to bottom. Perspectives 2 and 0 give the same colours and
    // 1 swaps the first two; the last blank is the fourth line, for which the tutor has no text.
    for (const auto& [perspective, colours] :
         {std::pair{2, std::string("grk ")}, std::pair{0, std::string("grk ")},
          std::pair{1, std::string("rgk ")}}) {
        SCOPED_TRACE(perspective);
        strip.perspective = perspective;
        // The perspective is a plain field, so the strip is updated and drawn again after each
        // change.
        strip.Update(&cursor);
        Pump();
        strip.Draw();
        std::string shown;
        for (int line = 0; line < MaterialDisplay::kMaxTutorLines; ++line)
            shown += colourOf(line);
        EXPECT_EQ(shown, colours);
    }
    // No material part: the right half, where Black's extra pawn would stand, stays blank.
    EXPECT_EQ(colourOf(MaterialDisplay::kMaxTutorLines - 1), ' ');
    // The check starts at 210, where the pawn stands in the test above, and asks for pure white,
    // so even a faint trace of a piece fails it.
    for (int y = 0; y < strip.GetHeight(); ++y)
        for (int x = 210; x < 400; ++x)
            ASSERT_EQ(Pixel(strip, x, y), plat::COLORREF(0xFFFFFF)) << x << "," << y;
}

} // namespace

namespace {

TEST_F(NotationPaneSetTest, TheGameWindowsLinkRefreshesItsPanesWithTheKernel) {
    GameKernelGameWinLink windowLink;
    GameDocument::MiniGameKernel game(new RZGame, true, &windowLink);
    // The panes here belong to the link, not to the fixture, whose own set stays empty in this
    // test.
    NotationPaneSet& panes = *windowLink.GetNotationPanes();
    panes.CreatePanes(host.get(), &game);
    ASSERT_EQ(panes.GetCount(), 2);
    panes.GetFullPane()->SetPosSizePixel(Point(0, 0), Size(400, 300));
    panes.GetFullPane()->Show();
    Pump();
    // Flags given to the link must reach the score sheet too, although only the full pane is
    // shown.
    windowLink.SetDisplayFlags(BasicNotationWindow::kFlagChooseMoves);
    EXPECT_EQ(panes.GetScoreSheetPane()->GetDisplayFlags(), BasicNotationWindow::kFlagChooseMoves);

    // A square is file * 8 + rank, both from 0: 4 * 8 + 1 is e2 and 4 * 8 + 3 is e4, so the two
    // moves are e4 and e5. They fit on one notation line.
    game.PlayMove(Move(4 * 8 + 1, 4 * 8 + 3, 0), GameCursor::kModeAsk);
    game.PlayMove(Move(4 * 8 + 6, 4 * 8 + 4, 0), GameCursor::kModeAsk);
    EXPECT_EQ(panes.GetFullPane()->GetNotation().GetLineCount(), 1)
        << "the kernel's refresh laid the notation out with both moves";
    int line = -1;
    int x = -1;
    // No Refresh is called here: the current move can be found only if playing the moves has
    // already laid the notation out.
    EXPECT_TRUE(panes.GetFullPane()->GetNotation().FindCurrentMove(line, x));
    windowLink.SetNotationOption(true);
    EXPECT_TRUE(panes.GetTrainingMode());
}

// A link without a game window answers from its own panes (the full pane visible once it shows)
// and its window operations do nothing; a detached link keeps its panes out of training.
TEST_F(NotationPaneSetTest, WithoutAGameWindowTheLinkAnswersFromItsPanes) {
    GameKernelGameWinLink windowLink;
    GameDocument::MiniGameKernel game(new RZGame, true, &windowLink);
    NotationPaneSet& panes = *windowLink.GetNotationPanes();
    panes.CreatePanes(host.get(), &game);
    EXPECT_FALSE(windowLink.IsNotationPaneVisible());
    EXPECT_FALSE(windowLink.IsFullNotationShown());
    // Showing the full pane itself, without a call to the link, is enough to change both answers.
    panes.GetFullPane()->Show();
    EXPECT_TRUE(windowLink.IsNotationPaneVisible());
    EXPECT_TRUE(windowLink.IsFullNotationShown());
    EXPECT_FALSE(windowLink.IsBoardFlipped());
    EXPECT_EQ(windowLink.RestartFrameTimer(), 0);
    EXPECT_EQ(windowLink.GetDialogParent(), nullptr);
    EXPECT_EQ(windowLink.GetBoardRect(), (LinkRect{0, 0, 200, 200})) << "the link's default";
    windowLink.BringToTop();
    windowLink.SetBoardFlipped(true);
    // The call before had no window to turn, so the answer must still be false.
    EXPECT_FALSE(windowLink.IsBoardFlipped());

    // Training is switched off first, so that a true answer later can come only from the calls
    // that follow.
    windowLink.SetNotationOption(false);
    ASSERT_FALSE(panes.GetTrainingMode());
    windowLink.SetAttached(false);
    windowLink.SetNotationOption(true);
    EXPECT_FALSE(panes.GetTrainingMode()) << "detached";
    windowLink.SetAttached(true);
    // The option is given again after attaching; the test does not count on the one sent while
    // detached being caught up.
    windowLink.SetNotationOption(true);
    EXPECT_TRUE(panes.GetTrainingMode());
}

} // namespace
