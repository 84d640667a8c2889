// The broadcast start dialog: it shows the record and takes the edited fields; ratings outside
// 0 to 4000 keep it open; a round typed above the spin's 99 is stored as typed; the option is
// greyed unless enabled and sets bit 0x400; the lobby's broadcast command runs it. Each row's
// label says what the row holds, each rating with its side.
#include "app/dialogs/entry/tests/entrytesthelpers.h"
#include "app/online/models/startgamedata.h"
#include "app/onlinedialogs/admin/cbroadcastdia.h"
#include "app/shell/frames/lobbyframes.h"
#include "platform/controls/buttoncontrol.h"

#include <set>
#include <string>

namespace {

class BroadcastDialog : public EntryDialogTest {
protected:
    static RZStartBroadcastData Start() {
        RZStartBroadcastData start;
        start.firstPlayerName = SString("From Caster");
        start.broadcastValueA = 2100;
        return start;
    }
};

TEST_F(BroadcastDialog, TakesTheFieldsAndTheOption) {
    RZStartBroadcastData start = Start();
    driver.Arm([&](plat::HWND dialog) {
        EXPECT_EQ(Text(dialog, CBroadcastDia::kFirstName), "From Caster");
        EXPECT_EQ(Text(dialog, CBroadcastDia::kFirstRating), "2100");
        EXPECT_TRUE(plat::IsWindowEnabled(plat::GetDlgItem(dialog, CBroadcastDia::kOption)));
        Type(dialog, CBroadcastDia::kSecondName, "Guest");
        Type(dialog, CBroadcastDia::kTournament, "Club Open");
        Type(dialog, CBroadcastDia::kSecondRating, "4000");
        Type(dialog, CBroadcastDia::kRound, "120");
        plat::SendMessage(plat::GetDlgItem(dialog, CBroadcastDia::kOption), plat::BM_SETCHECK,
                          plat::BST_CHECKED, 0);
        ModalDialogDriver::Click(dialog, plat::IDOK);
    });
    ASSERT_TRUE(RunBroadcastDialog(start, true));
    EXPECT_STREQ(start.secondPlayerName.GetStr(), "Guest");
    EXPECT_STREQ(start.broadcastText.GetStr(), "Club Open");
    EXPECT_EQ(start.broadcastValueB, 4000);
    EXPECT_EQ(start.broadcastValueC, 120);
    EXPECT_EQ(start.flags & CBroadcastDia::kOptionFlag, CBroadcastDia::kOptionFlag);
}

// The record's option shows checked when it is set and unchecked when not; OK keeps it so.
TEST_F(BroadcastDialog, TheOptionShowsAsTheRecordHoldsIt) {
    for (const bool set : {false, true}) {
        RZStartBroadcastData start = Start();
        start.flags = set ? CBroadcastDia::kOptionFlag : 0;
        bool checked = !set;
        driver.Arm([&](plat::HWND dialog) {
            checked = plat::SendMessage(plat::GetDlgItem(dialog, CBroadcastDia::kOption),
                                        plat::BM_GETCHECK, 0, 0) == plat::BST_CHECKED;
            ModalDialogDriver::Click(dialog, plat::IDOK);
        });
        ASSERT_TRUE(RunBroadcastDialog(start, true));
        EXPECT_EQ(checked, set);
        EXPECT_EQ((start.flags & CBroadcastDia::kOptionFlag) != 0, set);
    }
}

TEST_F(BroadcastDialog, EachRowsLabelSaysWhatItHoldsAndEachRatingNamesItsSide) {
    RZStartBroadcastData start = Start();
    driver.Arm([&](plat::HWND dialog) {
        EXPECT_EQ(Text(dialog, CBroadcastDia::kFirstNameLabel), "White");
        EXPECT_EQ(Text(dialog, CBroadcastDia::kSecondNameLabel), "Black");
        EXPECT_EQ(Text(dialog, CBroadcastDia::kFirstRatingLabel), "Elo white");
        EXPECT_EQ(Text(dialog, CBroadcastDia::kSecondRatingLabel), "Elo black");
        std::set<std::string> labels;
        for (const int label : {CBroadcastDia::kFirstNameLabel, CBroadcastDia::kSecondNameLabel,
                                CBroadcastDia::kTournamentLabel, CBroadcastDia::kFirstRatingLabel,
                                CBroadcastDia::kSecondRatingLabel, CBroadcastDia::kRoundLabel})
            labels.insert(Text(dialog, label));
        EXPECT_EQ(labels.size(), 6u) << "two rows share a label";
        ModalDialogDriver::Click(dialog, plat::IDCANCEL);
    });
    EXPECT_FALSE(RunBroadcastDialog(start, true));
}

TEST_F(BroadcastDialog, ARatingOutOfRangeKeepsItOpenAndTheOptionMayBeGreyed) {
    RZStartBroadcastData start = Start();
    start.flags = CBroadcastDia::kOptionFlag;
    driver.Arm([&](plat::HWND dialog) {
        EXPECT_FALSE(plat::IsWindowEnabled(plat::GetDlgItem(dialog, CBroadcastDia::kOption)));
        Type(dialog, CBroadcastDia::kFirstRating, "4001");
        ModalDialogDriver::Click(dialog, plat::IDOK);
        EXPECT_TRUE(plat::IsWindow(dialog)) << "the range check keeps the dialog";
        plat::SendMessage(plat::GetDlgItem(dialog, CBroadcastDia::kOption), plat::BM_SETCHECK,
                          plat::BST_UNCHECKED, 0);
        Type(dialog, CBroadcastDia::kFirstRating, "0");
        ModalDialogDriver::Click(dialog, plat::IDOK);
    });
    ASSERT_TRUE(RunBroadcastDialog(start, false));
    EXPECT_EQ(start.broadcastValueA, 0);
    EXPECT_EQ(start.flags & CBroadcastDia::kOptionFlag, 0u);

    driver.Arm([&](plat::HWND dialog) {
        Type(dialog, CBroadcastDia::kTournament, "ignored");
        ModalDialogDriver::Click(dialog, plat::IDCANCEL);
    });
    EXPECT_FALSE(RunBroadcastDialog(start, false));
    EXPECT_STREQ(start.broadcastText.GetStr(), "");
}

} // namespace
