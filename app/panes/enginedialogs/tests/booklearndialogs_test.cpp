// The learn-from-database and import-analysis dialogs: the range shown and taken, the learn
// boxes (Player excludes the four others, none ticked forces Wins), the repertoire colour and
// only-move switch kept for the next run; with their pictures (screenshots/engine_learn.png,
// engine_import.png).
#include "app/panes/enginedialogs/booklearndialogs.h"

#include "app/dialogs/entry/tests/entrytesthelpers.h"
#include "app/settings/treeparams.h"

#include <string>

namespace booklearntest {
namespace {

// Runs either dialog over 250 games on the range and choices held by the fixture. Since these
// members outlive a run, a second run in the same test opens with what the first one wrote.
class BookLearnTest : public EntryDialogTest {
protected:
    bool RunLearn(const std::function<void(plat::HWND)>& steps, int button = plat::IDOK) {
        CBookLearnGamesDia dialog(nullptr, 250, from, to, learn);
        return Run(dialog, steps, button);
    }
    bool RunImport(const std::function<void(plat::HWND)>& steps, int button = plat::IDOK) {
        CBookSetTournLinesDia dialog(nullptr, 250, from, to, import);
        return Run(dialog, steps, button);
    }
    // The steps are armed before DoModal because that call returns only when the dialog has ended;
    // the driver runs them against the open window. The result is true for OK only.
    bool Run(RZDialog& dialog, const std::function<void(plat::HWND)>& steps, int button) {
        driver.Arm([&](plat::HWND window) {
            steps(window);
            // The steps may have closed the dialog themselves, and then there is no button left to
            // press.
            if (plat::IsWindow(window))
                ModalDialogDriver::Click(window, button);
        });
        return dialog.DoModal() == plat::IDOK;
    }

    int from = 1;
    int to = 250;
    BookLearnChoice learn;
    BookImportChoice import;
};

// The OK clicked within the steps is refused and ticks Wins. RunLearn then clicks OK a second
// time, which is accepted because a box is ticked now, so the run still ends true.
TEST_F(BookLearnTest, NoBoxTickedForcesWinsAndKeepsTheDialogOpen) {
    learn = {false, false, false, false, false, SString()};
    bool stayed = false;
    ASSERT_TRUE(RunLearn([&](plat::HWND window) {
        EXPECT_EQ(Text(window, CBookRangeDialog::kFrom), "1");
        EXPECT_EQ(Text(window, CBookRangeDialog::kTo), "250");
        ModalDialogDriver::Click(window, plat::IDOK);
        stayed = plat::IsWindow(window) && plat::IsWindowVisible(window);
        EXPECT_TRUE(Checked(window, CBookLearnGamesDia::kWins));
        ScreenshotInside(window, CBookLearnGamesDia::kName, "engine_learn");
    }));
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(learn.wins);
}

// Starts with two boxes ticked. Ticking Player clears Wins and White, ticking Black clears Player
// again, and Losses joins Black. The cleared boxes do not come back when Player goes, so only
// Losses and Black are left at the end.
TEST_F(BookLearnTest, PlayerExcludesTheOthersAndTheOthersExcludePlayer) {
    learn = {true, false, true, false, false, SString()};
    ASSERT_TRUE(RunLearn([&](plat::HWND window) {
        ClickCheck(window, CBookLearnGamesDia::kPlayer);
        EXPECT_FALSE(Checked(window, CBookLearnGamesDia::kWins));
        EXPECT_FALSE(Checked(window, CBookLearnGamesDia::kWhite));
        ClickCheck(window, CBookLearnGamesDia::kBlack);
        EXPECT_FALSE(Checked(window, CBookLearnGamesDia::kPlayer));
        ClickCheck(window, CBookLearnGamesDia::kLosses);
        Type(window, CBookLearnGamesDia::kName, "Carlsen");
    }));
    EXPECT_FALSE(learn.wins);
    EXPECT_TRUE(learn.losses);
    EXPECT_FALSE(learn.white);
    EXPECT_TRUE(learn.black);
    EXPECT_FALSE(learn.player);
    EXPECT_EQ(std::string(learn.name.GetStr()), "Carlsen");
}

// Two runs on the same members. The cancelled one must leave the range at 1 and Wins set although
// both were changed in the window. The confirmed one turns the empty start into 0 and passes 300
// on, above the 250 games, so the caller has to deal with a range outside the database.
TEST_F(BookLearnTest, AnEmptyFromIsZeroAndCancelWritesNothing) {
    EXPECT_FALSE(RunLearn(
        [&](plat::HWND window) {
            Type(window, CBookRangeDialog::kFrom, "");
            ClickCheck(window, CBookLearnGamesDia::kPlayer);
        },
        plat::IDCANCEL));
    EXPECT_EQ(from, 1);
    EXPECT_TRUE(learn.wins);
    ASSERT_TRUE(RunLearn([&](plat::HWND window) {
        Type(window, CBookRangeDialog::kFrom, "");
        Type(window, CBookRangeDialog::kTo, "300");
    }));
    EXPECT_EQ(from, 0);
    EXPECT_EQ(to, 300) << "the range is passed on as typed";
}

// The learn boxes and the name are the tree settings': shown from them, written back on OK
// only.
TEST_F(BookLearnTest, TheLearnChoiceIsKeptInTheTreeSettings) {
    TreeParams tree;
    tree.Name = SString("Kasparov");
    // Lends the local settings to AskLearnGames, which makes its own dialog; that is why the
    // driver is armed directly here and the steps press the closing button themselves.
    BindTreeSettings(&tree);
    driver.Arm([&](plat::HWND window) {
        EXPECT_TRUE(Checked(window, CBookLearnGamesDia::kPlayer));
        EXPECT_EQ(Text(window, CBookLearnGamesDia::kName), "Kasparov");
        ClickCheck(window, CBookLearnGamesDia::kWhite);
        ModalDialogDriver::Click(window, plat::IDCANCEL);
    });
    EXPECT_FALSE(AskLearnGames(250, from, to));
    EXPECT_TRUE(tree.Player) << "Cancel keeps the settings";
    EXPECT_FALSE(tree.White);
    // The cancelled run changed nothing, so this one opens with Player ticked again. White clears
    // Player, Losses is added and Wins stays off, which is what the settings must hold after OK.
    driver.Arm([&](plat::HWND window) {
        ClickCheck(window, CBookLearnGamesDia::kWhite);
        ClickCheck(window, CBookLearnGamesDia::kLosses);
        ModalDialogDriver::Click(window, plat::IDOK);
    });
    EXPECT_TRUE(AskLearnGames(250, from, to));
    // Unbinds before the local settings go out of scope. The checks since the binding are EXPECT
    // ones, which do not leave the test, so this line is reached even when one fails.
    BindTreeSettings(nullptr);
    EXPECT_FALSE(tree.Player);
    EXPECT_TRUE(tree.White);
    EXPECT_TRUE(tree.Losses);
    EXPECT_FALSE(tree.Wins);
    EXPECT_EQ(std::string(tree.Name.GetStr()), "Kasparov");
}

// Black is stored as colour 1. The second run touches nothing: it must open on Black with the
// only-move box ticked, and its OK must write the same colour back.
TEST_F(BookLearnTest, TheImportColourAndOnlyMoveLastForTheNextRun) {
    ASSERT_TRUE(RunImport([&](plat::HWND window) {
        EXPECT_TRUE(Checked(window, CBookSetTournLinesDia::kWhite));
        ClickCheck(window, CBookSetTournLinesDia::kBlack);
        ClickCheck(window, CBookSetTournLinesDia::kOnlyMove);
        Type(window, CBookRangeDialog::kFrom, "12");
        ScreenshotInside(window, CBookSetTournLinesDia::kOnlyMove, "engine_import");
    }));
    EXPECT_EQ(import.colour, 1);
    EXPECT_TRUE(import.onlyMove);
    EXPECT_EQ(from, 12);
    ASSERT_TRUE(RunImport([&](plat::HWND window) {
        EXPECT_TRUE(Checked(window, CBookSetTournLinesDia::kBlack));
        EXPECT_FALSE(Checked(window, CBookSetTournLinesDia::kWhite));
        EXPECT_TRUE(Checked(window, CBookSetTournLinesDia::kOnlyMove));
    }));
    EXPECT_EQ(import.colour, 1);
}

} // namespace
} // namespace booklearntest
