// The book-move weight and tree-weeding dialogs: what they open with, what OK and Cancel give
// back, and their pictures (screenshots/bookweight.png, weedtree.png).
#include "app/dialogs/entry/tests/entrytesthelpers.h"
#include "app/panes/bookdialogs/editweightdialog.h"
#include "app/panes/bookdialogs/weedtreedialog.h"

namespace {

using BookDialogs = EntryDialogTest;

// OK without a change still alters the byte: 0 is shown as 0 and stored as 0 + 1 = 1.
TEST_F(BookDialogs, FrequencyByteZeroOpensAsZeroAndIsStoredAsOne) {
    int weight = 40;
    std::uint8_t frequency = 0;
    // The handler runs inside EditBookMoveWeight, which returns only when the dialog is closed, so
    // it is armed before the call and has to end with a click.
    driver.Arm([&](plat::HWND window) {
        EXPECT_EQ(Text(window, CEditWeight::kWeight), "40");
        EXPECT_EQ(Text(window, CEditWeight::kFrequency), "0");
        // The label texts come from the message catalog when the dialog opens, so their width is
        // not settled by the template.
        for (int id : {CEditWeight::kWeightLabel, CEditWeight::kFrequencyLabel})
            EXPECT_TRUE(TextFits(window, id)) << id;
        Screenshot(window, "bookweight");
        ModalDialogDriver::Click(window, plat::IDOK);
    });
    ASSERT_TRUE(EditBookMoveWeight(nullptr, weight, frequency));
    EXPECT_EQ(weight, 40);
    EXPECT_EQ(frequency, 1);
}

// The upper end of the range: 7 - 1 = 6 just passes the limit of the dialog, and 6 + 1 brings 7
// back.
TEST_F(BookDialogs, FrequencyByteSevenOpensAsSixAndStaysSeven) {
    int weight = -3;
    std::uint8_t frequency = 7;
    driver.Arm([&](plat::HWND window) {
        EXPECT_EQ(Text(window, CEditWeight::kFrequency), "6");
        ModalDialogDriver::Click(window, plat::IDOK);
    });
    ASSERT_TRUE(EditBookMoveWeight(nullptr, weight, frequency));
    EXPECT_EQ(frequency, 7);
    EXPECT_EQ(weight, -3);
}

// Both entries lie within the limits, so it is Cancel that keeps the old values and not a refused
// entry.
TEST_F(BookDialogs, CancelAfterAChangeKeepsWeightAndFrequency) {
    int weight = 12;
    std::uint8_t frequency = 3;
    driver.Arm([&](plat::HWND window) {
        Type(window, CEditWeight::kWeight, "-90");
        Type(window, CEditWeight::kFrequency, "5");
        ModalDialogDriver::Click(window, plat::IDCANCEL);
    });
    EXPECT_FALSE(EditBookMoveWeight(nullptr, weight, frequency));
    EXPECT_EQ(weight, 12);
    EXPECT_EQ(frequency, 3);
}

// The same entries as in the Cancel test, now taken: the weight as typed, the frequency 5 as byte
// 6.
TEST_F(BookDialogs, EnteredWeightIsTakenOnOk) {
    int weight = 12;
    std::uint8_t frequency = 3;
    driver.Arm([&](plat::HWND window) {
        Type(window, CEditWeight::kWeight, "-90");
        Type(window, CEditWeight::kFrequency, "5");
        ModalDialogDriver::Click(window, plat::IDOK);
    });
    ASSERT_TRUE(EditBookMoveWeight(nullptr, weight, frequency));
    EXPECT_EQ(weight, -90);
    EXPECT_EQ(frequency, 6);
}

TEST_F(BookDialogs, WeedingAlwaysOpensWithTenTwentyFiveAndTwo) {
    // Chosen to differ from 10, 25 and 2, so the texts below show that the caller's values are not
    // what the dialog opens with.
    int depth = 3, games = 4, decrease = 5;
    driver.Arm([&](plat::HWND window) {
        EXPECT_EQ(Text(window, CWeedTreeDia::kDepth), "10");
        EXPECT_EQ(Text(window, CWeedTreeDia::kGames), "25");
        EXPECT_EQ(Text(window, CWeedTreeDia::kDecrease), "2");
        for (int id :
             {CWeedTreeDia::kDepthLabel, CWeedTreeDia::kGamesLabel, CWeedTreeDia::kDecreaseLabel})
            EXPECT_TRUE(TextFits(window, id)) << id;
        Screenshot(window, "weedtree");
        ModalDialogDriver::Click(window, plat::IDCANCEL);
    });
    EXPECT_FALSE(AskWeedParameters(nullptr, depth, games, decrease));
    EXPECT_EQ(depth, 3) << "Cancel writes nothing";
    // The second run needs a handler of its own, since this one ends with OK.
    driver.Arm([&](plat::HWND window) {
        EXPECT_EQ(Text(window, CWeedTreeDia::kDepth), "10");
        Type(window, CWeedTreeDia::kGames, "40");
        ModalDialogDriver::Click(window, plat::IDOK);
    });
    ASSERT_TRUE(AskWeedParameters(nullptr, depth, games, decrease));
    // Only the games were typed. Depth and decrease still change, from 3 and 5 to the 10 and 2 the
    // dialog opened with, because OK writes all three.
    EXPECT_EQ(depth, 10);
    EXPECT_EQ(games, 40);
    EXPECT_EQ(decrease, 2);
}

} // namespace
