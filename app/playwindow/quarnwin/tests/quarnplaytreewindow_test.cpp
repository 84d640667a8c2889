// The play window's opening tree on a book of real games: the weight keys as a table, the keys
// consumed but inert while "Next" is on, a weight saved through the number prompt (learn value
// -30, only learn flag 0x04 cleared), the weight columns by the list's width, the book's weights
// in the probability column, the weed command after its dialog, and screenshots at a small and
// a large size.
#include "app/playwindow/quarnwin/quarnplaytreewindow.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/core/feedback/questions.h"
#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/tests/modaldialogdriver.h"
#include "app/game/tree/notastatistic.h"
#include "app/panes/tree/tests/treepanetesthelpers.h"
#include "app/playwindow/quarnwin/tests/panepicture.h"
#include "framework/window/inputevent.h"

#include <ostream>

namespace {

using treetest::RowOf;

// Checks the play tree pane from both ends: keys, commands and direct calls go in through the pane
// or its list, and results are read from the pane's shown moves or from the book itself.
// MakePlayPane builds the pane on the host, cursor, book and params of the base fixture, and has
// to run before SelectWithWeight and Press, which use playPane unchecked. Stored goes straight to
// the book's tree, so it shows what was really written rather than what the list displays. Prompts
// and dialogs are answered by callbacks that must be in place before the call that opens them.
class PlayTreeTest : public treetest::TreePaneTest {
protected:
    void TearDown() override {
        // The answerer is set through a free function and would otherwise outlive the test that
        // installed it.
        SetNumberAnswerer({});
        // The pane holds on to the host, cursor and book it was given, so it goes before the base
        // fixture is torn down.
        playPane.reset();
        treetest::TreePaneTest::TearDown();
    }
    QuarnPlayTreeWindow& MakePlayPane(Size size = Size(440, 400)) {
        playPane = std::make_unique<QuarnPlayTreeWindow>(host.get(), &cursor, book.get(), params,
                                                         Font("DejaVu Sans", 14));
        playPane->SetPosSizePixel(Point(0, 0), size);
        playPane->Show();
        playPane->Refresh();
        return *playPane;
    }
    // The row of the move, selected, with the weight set.
    int SelectWithWeight(const char* move, int weight) {
        QuarnPlayTreeListWindow& list = *playPane->GetPlayList();
        const int row = RowOf(playPane->GetTreeMoves(), move);
        list.Select(TreeNotaWindow::kSectionTree, row);
        // ChangeWeight is given no row, so the selection above decides which move gets the weight.
        list.ChangeWeight(weight, false);
        return row;
    }
    bool Press(std::uint16_t code, std::uint16_t modifier) {
        return playPane->KeyInput(KeyEvent(0, KeyCode(code, modifier), 0));
    }
    // Looks up the position reached after the move, since that is where a move's learn data is
    // kept.
    QuarnItem Stored(const char* move) {
        QuarnItem item;
        book->GetTree()->Lookup(*booktest::After({move}), nullptr, &item);
        return item;
    }

    std::unique_ptr<QuarnPlayTreeWindow> playPane;
};

struct KeyCase {
    const char* name;
    int start;
    std::uint16_t key;
    std::uint16_t modifier;
    int expected;
};

// GoogleTest prints a failing parameter with this operator, so the report names the case.
std::ostream& operator<<(std::ostream& out, const KeyCase& c) {
    return out << c.name;
}

class WeightKeys : public PlayTreeTest, public testing::WithParamInterface<KeyCase> {};

TEST_P(WeightKeys, ChangeTheSelectedWeight) {
    MakePlayPane();
    const int row = SelectWithWeight("d2d4", GetParam().start);
    ASSERT_GE(row, 0);
    EXPECT_TRUE(Press(GetParam().key, GetParam().modifier));
    EXPECT_EQ(playPane->GetPlayList()->GetEditWeight(row), GetParam().expected);
}

// Ctrl steps by 5 and Alt by 125, and the result stays within -125 to 125: 100 - 125 gives -25,
// while -123 - 5 would be -128 and stops at -125. Shift matters only downwards, where Ctrl+Shift
// sets 0 at once; upwards it is still a step of 5. With Ctrl and Alt together the small step wins.
INSTANTIATE_TEST_SUITE_P(
    Table, WeightKeys,
    testing::Values(KeyCase{"CtrlUp_120_To125", 120, KEY_UP, KeyMod1, 125},
                    KeyCase{"AltUp_Minus125_To0", -125, KEY_UP, KeyMod2, 0},
                    KeyCase{"AltDown_100_ToMinus25", 100, KEY_DOWN, KeyMod2, -25},
                    KeyCase{"CtrlShiftDown_To0", 60, KEY_DOWN, KeyMod1 | KeyShift, 0},
                    KeyCase{"CtrlShiftUp_AddsFive", 10, KEY_UP, KeyMod1 | KeyShift, 15},
                    KeyCase{"CtrlAltDown_SubtractsFive", 10, KEY_DOWN, KeyMod1 | KeyMod2, 5},
                    KeyCase{"CtrlDown_ClampedAtMinus125", -123, KEY_DOWN, KeyMod1, -125}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayTreeTest, WithNextOnTheWeightKeysAreConsumedButInert) {
    MakePlayPane();
    const int row = SelectWithWeight("d2d4", 40);
    // Switched on after the pane is built and the weight is set: the keys must heed the present
    // value of the setting, not the one at construction.
    params.Next = true;
    EXPECT_TRUE(Press(KEY_UP, KeyMod1));
    EXPECT_TRUE(Press(KEY_DOWN, KeyMod2));
    EXPECT_EQ(playPane->GetPlayList()->GetEditWeight(row), 40);
    // Without a modifier the arrow still moves the selection, so only the weight keys are inert.
    EXPECT_TRUE(Press(KEY_DOWN, 0));
    EXPECT_EQ(playPane->GetPlayList()->GetSelectedRow(), row + 1);
}

TEST_F(PlayTreeTest, ASavedWeightStoresItsNegativeAndClearsOnlyTheStar) {
    MakePlayPane();
    // The expected sign and flags below hold for a book without this flag.
    ASSERT_EQ(book->GetTree()->GetBookFlags() & QuarnPlayTreeListWindow::kFlagFrequencyClasses, 0u);
    const int row = RowOf(playPane->GetTreeMoves(), "g1f3");
    ASSERT_GE(row, 0);
    QuarnItem marked = playPane->GetTreeMoves().weights[row];
    // Two marks are set so that clearing the star alone can be told from clearing all flags.
    marked.userFlags = QuarnItem::kStar | QuarnItem::kGreenMark;
    ASSERT_TRUE(playPane->WriteWeightItem(playPane->GetTreeMoves().moves[row], marked));
    playPane->Refresh();
    SetNumberAnswerer([](const SString&, int& value, int minimum, int maximum) {
        EXPECT_EQ(minimum, -125);
        EXPECT_EQ(maximum, 125);
        value = 30;
        return true;
    });
    // The row is looked up again because the list was refreshed after the write.
    playPane->GetPlayList()->SetClickedRow(RowOf(playPane->GetTreeMoves(), "g1f3"));
    EXPECT_TRUE(
        playPane->GetPlayList()->ProcessCommand(QuarnPlayTreeListWindow::kEditWeightCommand));
    const QuarnItem stored = Stored("g1f3");
    // The sign turns on the way in and again on the way out: 30 typed is stored as -30 in the
    // position after the move, and the list shows 30.
    EXPECT_EQ(stored.weight, -30);
    EXPECT_EQ(stored.userFlags, QuarnItem::kGreenMark);
    EXPECT_EQ(playPane->GetPlayList()->GetEditWeight(RowOf(playPane->GetTreeMoves(), "g1f3")), 30);
}

TEST_F(PlayTreeTest, ACancelledPromptAndARowOutsideWriteNothing) {
    MakePlayPane();
    // Static, so the lambda can count without a capture; it is reset because a static keeps its
    // value when the test is repeated in one process.
    static int asked;
    asked = 0;
    SetNumberAnswerer([](const SString&, int&, int, int) {
        ++asked;
        return false;
    });
    const QuarnItem before = Stored("e2e4");
    EXPECT_FALSE(playPane->GetPlayList()->EditWeight(RowOf(playPane->GetTreeMoves(), "e2e4")));
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(playPane->GetPlayList()->EditWeight(-1));
    // Rows run from 0 to count - 1, so count is the first one past the end.
    EXPECT_FALSE(playPane->GetPlayList()->EditWeight(playPane->GetTreeMoves().count));
    EXPECT_EQ(asked, 1) << "a row outside the list asks nothing";
    EXPECT_EQ(Stored("e2e4").weight, before.weight);
    EXPECT_FALSE(playPane->GetPlayList()->ProcessCommand(999));
}

TEST_F(PlayTreeTest, TheWeightColumnsFollowTheListWidth) {
    MakePlayPane();
    QuarnPlayTreeListWindow& list = *playPane->GetPlayList();
    const int edge = playPane->GetColumns().fact;
    struct Case {
        int width;
        bool fact;
        bool prob;
    };
    // The widths sit in pairs on either side of each threshold. With an edge of 200, 198 shows
    // neither column, 199 adds the first, 250 still has only that one and 251 shows both.
    for (const Case c : {Case{edge - 2, false, false}, Case{edge - 1, true, false},
                         Case{edge + 50, true, false}, Case{edge + 51, true, true}}) {
        list.SetPosSizePixel(list.GetPosPixel(), Size(c.width, 200));
        list.UpdateColumns();
        EXPECT_EQ(list.ShowsFact(), c.fact) << c.width;
        EXPECT_EQ(list.ShowsProb(), c.prob) << c.width;
    }
}

TEST_F(PlayTreeTest, TheProbabilityColumnHoldsTheBookWeights) {
    MakePlayPane();
    const NotaStatisticEx& moves = playPane->GetTreeMoves();
    ASSERT_GT(moves.count, 1);
    int sum = 0;
    for (int i = 0; i < moves.count; ++i) {
        EXPECT_EQ(moves.probabilities[i], moves.bookWeights[i]);
        sum += moves.probabilities[i];
    }
    // The weights are shares of 1000. Rounding may leave the sum a little short, as three equal
    // shares of 333 make 999, but it must not go over.
    EXPECT_GT(sum, 900);
    EXPECT_LE(sum, 1000);
}

TEST_F(PlayTreeTest, ScreenshotsSmallAndLarge) {
    MakePlayPane(Size(220, 160));
    HostWindowTest::Pump();
    SaveScreenshot(*playPane, "playtree-small.png");
    // Measured now, because the same pane is resized for the second picture.
    const quarntest::DrawnBox small = quarntest::DrawnBoxOf(*playPane);
    playPane->SetPosSizePixel(Point(0, 0), Size(440, 400));
    playPane->Refresh();
    HostWindowTest::Pump();
    SaveScreenshot(*playPane, "playtree-large.png");
    quarntest::ExpectDrawingFollowsTheSize(small, Size(220, 160), quarntest::DrawnBoxOf(*playPane),
                                           true, true);
}

// The weed command asks its three values (10, 25 and 2 offered): Cancel keeps the tree; OK
// weeds it under a long operation that ends with it, and the list shows the moves left. The
// pane's commands answer that they were handled, also when the dialog was cancelled.
TEST_F(PlayTreeTest, TheWeedCommandWeedsTheTreeOnlyAfterOk) {
    setenv("ARDENIX_RESOURCES", ARDENIX_RESOURCE_FOLDER, 1);
    ProgramMessageManager messages(0);
    SetProgramMessageManager(&messages);
    FeedBackManager feedback;
    ModalDialogDriver driver;
    MakePlayPane();
    QuarnPlayTreeListWindow& list = *playPane->GetPlayList();
    const int before = playPane->GetTreeMoves().count;
    const auto cancel = [](plat::HWND dialog) { ModalDialogDriver::Click(dialog, plat::IDCANCEL); };
    // The dialog is modal and WeedTree returns only once it is closed, so the click has to be
    // armed beforehand, once for each dialog.
    driver.Arm(cancel);
    EXPECT_FALSE(list.WeedTree());
    EXPECT_EQ(playPane->GetTreeMoves().count, before) << "cancelled";
    driver.Arm(cancel);
    EXPECT_TRUE(list.ProcessCommand(QuarnPlayTreeListWindow::kWeedCommand)) << "handled";
    EXPECT_EQ(playPane->GetTreeMoves().count, before);
    driver.Arm([](plat::HWND dialog) { ModalDialogDriver::Click(dialog, plat::IDOK); });
    EXPECT_TRUE(list.WeedTree());
    EXPECT_FALSE(feedback.IsOperationRunning());
    EXPECT_LT(playPane->GetTreeMoves().count, before) << "the rare first moves are weeded";
    EXPECT_GT(playPane->GetTreeMoves().count, 0);
    EXPECT_TRUE(list.ProcessCommand(QuarnPlayTreeListWindow::kKeepGoodSymbolsCommand));
    // Nothing left pending means that each armed click met its dialog.
    EXPECT_EQ(driver.Pending(), 0u);
    // The manager is a local, so the global pointer is cleared before it goes out of scope. The
    // checks above are all EXPECT, which lets a failing run get here too; an ASSERT would return
    // early and skip this.
    SetProgramMessageManager(nullptr);
    unsetenv("ARDENIX_RESOURCES");
}

} // namespace
