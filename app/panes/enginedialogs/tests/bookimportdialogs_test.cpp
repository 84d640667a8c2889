// The questions of the game window's book commands: the import range shown from the caller's
// range within the database's games, taken on OK only, refused outside the games; the
// line-to-book confirmation; with their pictures (screenshots/book_importrange.png,
// book_linetobook.png).
#include "app/panes/enginedialogs/bookimportdialogs.h"

#include "app/dialogs/entry/tests/entrytesthelpers.h"
#include "app/dialogs/items/simplevariables.h"

#include <gtest/gtest.h>

namespace {

class BookImportDialogsTest : public EntryDialogTest {
protected:
    // Runs the range dialog over 250 games; the steps see the window and the model, then the
    // button is clicked when the dialog is still open.
    bool RunRange(const std::function<void(plat::HWND, VariableHierarchy&)>& steps,
                  int button = plat::IDOK) {
        BookImportRangeDialog dialog(250, first, last);
        driver.Arm([&](plat::HWND window) {
            steps(window, *dialog.GetModel());
            if (plat::IsWindow(window))
                ModalDialogDriver::Click(window, button);
        });
        return dialog.Run();
    }
    static Range Shown(VariableHierarchy& model) {
        return model.GetRange(SString(BookImportRangeDialog::kGamesName));
    }
    static void Enter(VariableHierarchy& model, int from, int to) {
        model.SetRange(SString(BookImportRangeDialog::kGamesName), Range(from, to));
        model.LoadDialogValues();
    }

    int first = 1;
    int last = 250;
};

TEST_F(BookImportDialogsTest, TheRangeStartsAtTheCallersAndOkTakesTheEnteredOne) {
    first = 20;
    last = 40;
    ASSERT_TRUE(RunRange([&](plat::HWND window, VariableHierarchy& model) {
        EXPECT_EQ(Shown(model).Min(), 20);
        EXPECT_EQ(Shown(model).Max(), 40);
        auto* games = dynamic_cast<RangeVariable*>(
            model.FindVariable(SString(BookImportRangeDialog::kGamesName)));
        ASSERT_NE(games, nullptr);
        EXPECT_EQ(games->min, 1);
        EXPECT_EQ(games->max, 250);
        Enter(model, 5, 250);
        Screenshot(window, "book_importrange");
    }));
    EXPECT_EQ(first, 5);
    EXPECT_EQ(last, 250);
}

TEST_F(BookImportDialogsTest, CancelKeepsTheCallersRange) {
    EXPECT_FALSE(RunRange([&](plat::HWND, VariableHierarchy& model) { Enter(model, 3, 4); },
                          plat::IDCANCEL));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 250);
}

TEST_F(BookImportDialogsTest, AnEndOutsideTheGamesKeepsTheDialogOpen) {
    bool stayed = false;
    ASSERT_TRUE(RunRange([&](plat::HWND window, VariableHierarchy& model) {
        Enter(model, 1, 251);
        ModalDialogDriver::Click(window, plat::IDOK);
        stayed = plat::IsWindow(window) && plat::IsWindowVisible(window);
        Enter(model, 1, 249);
    }));
    EXPECT_TRUE(stayed);
    EXPECT_EQ(last, 249);
}

TEST_F(BookImportDialogsTest, ADatabaseWithoutGamesAsksNothing) {
    BookImportRangeDialog dialog(0, first, last);
    EXPECT_FALSE(dialog.Run());
    EXPECT_EQ(dialog.GetModel(), nullptr);
}

TEST_F(BookImportDialogsTest, TheLineToBookQuestionAnswersOkAndCancel) {
    for (const int button : {plat::IDOK, plat::IDCANCEL}) {
        LineToBookDialog dialog;
        driver.Arm([&](plat::HWND window) {
            if (button == plat::IDOK)
                Screenshot(window, "book_linetobook");
            ModalDialogDriver::Click(window, button);
        });
        EXPECT_EQ(dialog.Run(), button == plat::IDOK) << button;
    }
}

} // namespace
