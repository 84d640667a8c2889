// The simul's invitation wizard on the screen: the fields each kind of simul opens, the clock a
// walking simul stores, the boards field of the waiting-list simul, a rating range stored as
// entered, the default title, and both pages photographed.
#include "app/dialogs/entry/tests/entrytesthelpers.h"
#include "app/online/events/simul.h"
#include "app/onlinedialogs/events/simulinvitationsheet.h"
#include "framework/window/zwinit.h"
#include "platform/dialogs/propertysheet.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using SimulSettings = CPPageSimulSettings;
using SimulTitle = CPPageSimulTitle;

// Builds the string from pointer and length, so a stored text is compared whole with the expected
// literal.
std::string SheetText(const SString& text) {
    return std::string(text.GetStr(), text.Len());
}

// The visible page of the sheet that holds the control; null when none does.
plat::HWND VisibleSimulPage(plat::HWND sheet, int id) {
    // Walks the sheet's direct children in sibling order. A hidden child is passed over even when
    // it holds the control, so a lookup after Next also proves that the wizard has turned to that
    // page.
    for (plat::HWND child = plat::GetWindow(sheet, plat::GW_CHILD); child;
         child = plat::GetWindow(child, plat::GW_HWNDNEXT))
        if (plat::IsWindowVisible(child) && plat::GetDlgItem(child, id))
            return child;
    return nullptr;
}

bool SimulFieldEnabled(plat::HWND page, int id) {
    return plat::IsWindowEnabled(plat::GetDlgItem(page, id)) != 0;
}

// PeekMessage returns zero on an empty queue instead of waiting, which ends the loop. What a
// handler posts while it is being run is taken out by the same loop.
void PumpSimulPosted() {
    plat::MSG msg;
    while (plat::PeekMessage(&msg, nullptr, 0, 0, plat::PM_REMOVE))
        plat::DispatchMessage(&msg);
}

class SimulInvitationSheet : public EntryDialogTest {
protected:
    // ZWInit comes after the base set-up and ZWExit before the base tear-down, so the two layers
    // are undone in reverse order.
    void SetUp() override {
        EntryDialogTest::SetUp();
        ZWInit();
    }
    void TearDown() override {
        ZWExit();
        EntryDialogTest::TearDown();
    }
};

TEST_F(SimulInvitationSheet, EachKindOpensItsFields) {
    struct Case {
        const char* name;
        int radio;
        bool clock;
        bool boards;
    };
    // The radio column is an index into kModes, not a control id. The order matters: the first
    // kind opens the clock fields, so the second shows that leaving it closes them again, and the
    // third opens the boards field that was closed until then.
    const Case cases[] = {{"clocks", 0, true, false},
                          {"classical walking", 1, false, false},
                          {"waiting list", 2, false, true}};
    Simul simul(nullptr, SString("Anna"));
    // Armed before the sheet is run, because the run call returns only once the sheet has closed.
    // The checks happen while it is open, so the lambda has to end with a click that closes it.
    driver.Arm([&](plat::HWND sheet) {
        const plat::HWND page = VisibleSimulPage(sheet, SimulSettings::kModes[0]);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(plat::GetWindowText(sheet).find("Invitation to Simul"), 0u);
        EXPECT_TRUE(Checked(page, SimulSettings::kModes[0])); // the simul's own kind
        for (const Case& c : cases) {
            ClickCheck(page, SimulSettings::kModes[c.radio]);
            EXPECT_TRUE(Checked(page, SimulSettings::kModes[c.radio])) << c.name;
            EXPECT_EQ(SimulFieldEnabled(page, SimulSettings::kMinutes), c.clock) << c.name;
            EXPECT_EQ(SimulFieldEnabled(page, SimulSettings::kIncrement), c.clock) << c.name;
            EXPECT_EQ(SimulFieldEnabled(page, SimulSettings::kBoards), c.boards) << c.name;
        }
        ModalDialogDriver::Click(sheet, plat::IDCANCEL);
    });
    EXPECT_FALSE(RunSimulInvitationSheet(&simul));
}

TEST_F(SimulInvitationSheet, TheWizardStoresAWalkingSimulAndItsTitle) {
    Simul simul(nullptr, SString("Anna"));
    // 10 and 5 differ from the 1 and 0 a walking simul ends with, so the last checks show that
    // storing replaced the clock.
    simul.clock = ClockParams(10, 5, 0);
    driver.Arm([&](plat::HWND sheet) {
        plat::HWND page = VisibleSimulPage(sheet, SimulSettings::kModes[0]);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(Text(page, SimulSettings::kMinutes), "10");
        EXPECT_EQ(Text(page, SimulSettings::kBoards), "6");
        // The waiting list is picked before the boards are typed, since that field is open for
        // this kind alone.
        ClickCheck(page, SimulSettings::kModes[2]);
        Type(page, SimulSettings::kBoards, "8");
        // A minimum above the maximum is kept as entered.
        Type(page, SimulSettings::kRatingMinimum, "2500");
        Type(page, SimulSettings::kRatingMaximum, "1500");
        ClickCheck(page, SimulSettings::kMasterHasWhite);
        PumpSimulPosted();
        Screenshot(sheet, "simul-sheet-settings");
        ModalDialogDriver::Click(sheet, plat::ID_WIZNEXT);
        page = VisibleSimulPage(sheet, SimulTitle::kTitle);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(Text(page, SimulTitle::kTitle), "Anna's Simul");
        Type(page, SimulTitle::kInvitation, "Six boards tonight.");
        PumpSimulPosted();
        EXPECT_TRUE(plat::IsWindowVisible(plat::GetDlgItem(sheet, plat::ID_WIZFINISH)));
        Screenshot(sheet, "simul-sheet-title");
        ModalDialogDriver::Click(sheet, plat::ID_WIZFINISH);
    });
    EXPECT_TRUE(RunSimulInvitationSheet(&simul));
    EXPECT_EQ(simul.mode, Simul::ModeWaitingList);
    EXPECT_EQ(simul.boards, 8);
    EXPECT_EQ(simul.ratingMinimum, 2500);
    EXPECT_EQ(simul.ratingMaximum, 1500);
    EXPECT_EQ(simul.masterHasWhite, 1);
    // A walking simul has no clock: it is kept as 1 minute without increment.
    EXPECT_EQ(simul.clock.minutes, ClockParams(0, 0, 0).minutes);
    EXPECT_EQ(simul.clock.incrementSeconds, 0);
    EXPECT_EQ(SheetText(simul.title), "Anna's Simul");
    EXPECT_EQ(SheetText(simul.invitation), "Six boards tonight.");
}

TEST(SimulSheetRules, TheTitleAndTheStoredClock) {
    Simul simul(nullptr, SString("Anna"));
    EXPECT_EQ(SheetText(simulsheet::LoadTitle(simul)), "Anna's Simul");
    simul.title = "Evening";
    EXPECT_EQ(SheetText(simulsheet::LoadTitle(simul)), "Evening");
    // Starts from the loaded values, so the fields not set below go back as they were read.
    simulsheet::SettingsValues values = simulsheet::LoadSettings(simul);
    values.mode = Simul::ModeClock;
    values.minutes = 20;
    values.increment = 15;
    simulsheet::StoreSettings(values, simul);
    EXPECT_EQ(simul.clock.minutes, 20);
    EXPECT_EQ(simul.clock.incrementSeconds, 15);
    // Only the kind changes: values still holds 20 and 15, yet the simul gets 1 and 0, so the kind
    // decides whether the entered clock counts.
    values.mode = Simul::ModeWalking;
    simulsheet::StoreSettings(values, simul);
    EXPECT_EQ(simul.clock.minutes, 1);
    EXPECT_EQ(simul.clock.incrementSeconds, 0);
}

TEST(SimulSheetRules, TheStoredFlagsLoadAsTheyWereStored) {
    Simul simul(nullptr, SString("Anna"));
    // Both settings are tried, so a loader that gave a fixed answer would fail in one of the two
    // passes.
    for (const bool set : {false, true}) {
        simul.masterHasWhite = set ? 1 : 0;
        simul.privateEvent = set ? 1 : 0;
        const simulsheet::SettingsValues values = simulsheet::LoadSettings(simul);
        EXPECT_EQ(values.masterHasWhite, set);
        EXPECT_EQ(values.privateSimul, set);
    }
}

} // namespace
