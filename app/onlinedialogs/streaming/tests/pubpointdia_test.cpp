// The publishing point dialog: a point offering game events only is taken, one without any
// stream refused; language 14 shows the second language; the rank list holds 0 to 9 and "3"
// stores 3; the price takes 10000 and refuses 10001.
#include "app/dialogs/entry/tests/entrytesthelpers.h"
#include "app/onlinedialogs/streaming/pubpointdia.h"
#include "platform/controls/buttoncontrol.h"
#include "platform/controls/comboboxcontrol.h"

namespace {

// Runs the real dialog on a sample point and drives it from a script that reads and sets its
// controls. The script has to be armed before RunPubPointDialog, because that call is modal and
// returns only once the script has closed the window. Checks inside the script see the controls;
// checks after the call see what was written back into the caller's point.
class PubPointDialog : public EntryDialogTest {
protected:
    static RZPubPointData Offer() {
        RZPubPointData point;
        point.pointName = SString("CASTER0ABC");
        point.streamFlags = 0x8;
        point.selectionA = 14;
        point.valueA = 50;
        return point;
    }
    static int Selected(plat::HWND dialog, int id) {
        return static_cast<int>(
            plat::SendMessage(plat::GetDlgItem(dialog, id), plat::CB_GETCURSEL, 0, 0));
    }
};

TEST_F(PubPointDialog, TakesTheFieldsOfAPointWithGameEventsOnly) {
    RZPubPointData point = Offer();
    driver.Arm([&](plat::HWND dialog) {
        EXPECT_EQ(Text(dialog, PubPointDia::kPointName), "CASTER0ABC");
        // The stored 14 is reduced to 14 % 13 = 1, the index of the second entry, and OK writes
        // back that 1 rather than the 14.
        EXPECT_EQ(Selected(dialog, PubPointDia::kLanguage), 1) << "14 modulo 13";
        const plat::HWND ranks = plat::GetDlgItem(dialog, PubPointDia::kRank);
        EXPECT_EQ(plat::SendMessage(ranks, plat::CB_GETCOUNT, 0, 0), PubPointDia::kRanks);
        plat::SendMessage(ranks, plat::CB_SETCURSEL, 3, 0);
        Type(dialog, PubPointDia::kPrice, "10000");
        Type(dialog, PubPointDia::kAuthor, "4711");
        ModalDialogDriver::Click(dialog, plat::IDOK);
    });
    ASSERT_TRUE(RunPubPointDialog(point));
    // The mask 0xB covers bits 0, 1 and 3: bit 3 must still be set and bits 0 and 1 clear, while
    // other bits are not compared.
    EXPECT_EQ(point.streamFlags & 0xB, 0x8);
    EXPECT_EQ(point.selectionA, 1);
    EXPECT_EQ(point.selectionB, 3);
    EXPECT_EQ(point.valueA, 10000);
    EXPECT_STREQ(point.pointText.GetStr(), "4711");
    EXPECT_STREQ(point.pointName.GetStr(), "CASTER0ABC");
}

TEST_F(PubPointDialog, RefusesNoStreamAndAPriceOverTheRange) {
    RZPubPointData point = Offer();
    driver.Arm([&](plat::HWND dialog) {
        plat::SendMessage(plat::GetDlgItem(dialog, PubPointDia::kGameEvents), plat::BM_SETCHECK,
                          plat::BST_UNCHECKED, 0);
        ModalDialogDriver::Click(dialog, plat::IDOK);
        // A refused OK shows only in the window still being there afterwards.
        EXPECT_TRUE(plat::IsWindow(dialog)) << "no stream";
        plat::SendMessage(plat::GetDlgItem(dialog, PubPointDia::kAudio), plat::BM_SETCHECK,
                          plat::BST_CHECKED, 0);
        Type(dialog, PubPointDia::kPrice, "10001");
        ModalDialogDriver::Click(dialog, plat::IDOK);
        EXPECT_TRUE(plat::IsWindow(dialog)) << "price over the range";
        // Both OKs were refused, so the script must cancel or the modal call would not return.
        ModalDialogDriver::Click(dialog, plat::IDCANCEL);
    });
    EXPECT_FALSE(RunPubPointDialog(point));
    EXPECT_EQ(point.streamFlags, 0x8);
    EXPECT_EQ(point.valueA, 50);
}

} // namespace
