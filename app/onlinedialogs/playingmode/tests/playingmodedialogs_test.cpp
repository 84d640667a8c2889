// The playing-mode dialogs driven as a user would: the modes the server grants and those it
// does not, no mode change while the own account plays, the challenge clock, the robot started
// and stopped, the per-opponent counters, the assisted mode and the robot's engine list; with
// their pictures (screenshots/online_playingmode.png, online_playingmode_advanced.png).
#include "app/onlinedialogs/playingmode/advancedrobotplayingmodedia.h"
#include "app/onlinedialogs/playingmode/serverplayingmodedia.h"

#include "app/dialogs/entry/tests/entrytesthelpers.h"
#include "platform/controls/listboxcontrol.h"

#include <string>
#include <vector>

using playingmode::CAdvancedRobotPlayingModeDia;
using playingmode::CServerPlayingModeDia;
using playingmode::RunServerPlayingModeDialog;

namespace {

// Replaces the host with callables that log their names in calls, so a test can compare which
// robot steps ran and in what order. Both modes are granted at the start; a test withdraws a grant
// or marks the robot as running before it calls Run.
class PlayingModeTest : public EntryDialogTest {
protected:
    PlayingModeTest() {
        host.computerAllowed = true;
        host.assistedAllowed = true;
        // Reads engineChosen when called, so a test can set it after construction. The call is
        // logged even when the answer is false.
        host.defineEngine = [this](plat::CWnd*) {
            calls.push_back("DefineEngine");
            return engineChosen;
        };
        // Logs the start without setting host.robotRunning; a test that needs a running robot
        // afterwards sets the flag itself.
        host.startEngineRobot = [this] { calls.push_back("StartEngineRobot"); };
        host.stopEngineRobot = [this] { calls.push_back("StopEngineRobot"); };
        // Neither the engine name nor the mode text leaves an entry in calls, so an empty log
        // means that no robot step happened.
        host.engineName = [] { return SString("Stockfish"); };
        host.setModeText = [this](const SString& text) { modeText = text.GetStr(); };
    }
    bool Enabled(plat::HWND dialog, int id) {
        return plat::IsWindowEnabled(plat::GetDlgItem(dialog, id)) != 0;
    }
    // Runs the dialog with the script and answers whether it ended with OK.
    bool Run(std::function<void(plat::HWND)> script) {
        // The script has to be armed first, because the modal dialog blocks until the script
        // closes it. Each script therefore ends with a click on OK or Cancel.
        driver.Arm(std::move(script));
        return RunServerPlayingModeDialog(mode, host);
    }

    // The settings last through the whole test, so a second Run opens with what the first one
    // stored.
    PlayingModeSettings mode;
    PlayingModeHost host;
    bool engineChosen = true;
    std::vector<std::string> calls;
    // Starts with a text the dialog does not send, so an empty mode text can be told from no call
    // at all.
    std::string modeText = "unset";
};

// Reads the list box from top to bottom, so comparisons check the order as well. An empty list, or
// an error count of -1, gives an empty vector.
std::vector<std::string> Lines(plat::HWND list) {
    std::vector<std::string> lines;
    const auto count = plat::SendMessage(list, plat::LB_GETCOUNT, 0, 0);
    for (plat::LRESULT line = 0; line < count; ++line) {
        // LB_GETTEXT takes no buffer length, so the listed names must fit in 63 characters and the
        // closing null.
        char text[64] = {};
        plat::SendMessage(list, plat::LB_GETTEXT, static_cast<plat::WPARAM>(line),
                          reinterpret_cast<plat::LPARAM>(text));
        lines.emplace_back(text);
    }
    return lines;
}

} // namespace

// The stored computer mode fails the grant check, so the dialog keeps its human starting state. OK
// reads the buttons, stores human, requests a robot stop and sends an empty mode text.
TEST_F(PlayingModeTest, AComputerModeNotGrantedOpensAsHumanAndOkStoresHuman) {
    mode.mode = PlayingModeSettings::kComputer;
    host.computerAllowed = false;
    host.robotRunning = true;
    EXPECT_TRUE(Run([&](plat::HWND dialog) {
        EXPECT_TRUE(Checked(dialog, CServerPlayingModeDia::kHuman));
        EXPECT_FALSE(Checked(dialog, CServerPlayingModeDia::kComputer));
        EXPECT_FALSE(Enabled(dialog, CServerPlayingModeDia::kComputer));
        EXPECT_FALSE(Enabled(dialog, CServerPlayingModeDia::kDefineEngine));
        // Still enabled, which shows that the two grants are applied separately.
        EXPECT_TRUE(Enabled(dialog, CServerPlayingModeDia::kAssisted));
        EXPECT_FALSE(Enabled(dialog, CServerPlayingModeDia::kAutoAccepts));
        ModalDialogDriver::Click(dialog, plat::IDOK);
    }));
    EXPECT_EQ(mode.mode, PlayingModeSettings::kHuman);
    EXPECT_EQ(calls, std::vector<std::string>{"StopEngineRobot"});
    EXPECT_EQ(modeText, "");
}

// One running game is enough to lock the four controls, although the fixture grants both modes.
TEST_F(PlayingModeTest, WhileTheAccountPlaysNoModeCanBeChosen) {
    host.runningGames = 1;
    EXPECT_FALSE(Run([&](plat::HWND dialog) {
        for (const int id :
             {CServerPlayingModeDia::kHuman, CServerPlayingModeDia::kComputer,
              CServerPlayingModeDia::kAssisted, CServerPlayingModeDia::kDefineEngine})
            EXPECT_FALSE(Enabled(dialog, id)) << id;
        // Ends with Cancel; the stored mode is not computer, so OnCancel requests the stop that
        // the log shows.
        ModalDialogDriver::Click(dialog, plat::IDCANCEL);
    }));
    EXPECT_EQ(calls, std::vector<std::string>{"StopEngineRobot"}) << "cancel outside computer mode";
}

// The old and the new mode are both computer and no engine was defined, so OnOK skips the start
// branch and the log stays empty. The clock 0+0 becomes one minute with no increment.
TEST_F(PlayingModeTest, NoTimeAtAllIsStoredAsOneMinuteAndTheRunningRobotStays) {
    mode.mode = PlayingModeSettings::kComputer;
    mode.autoAccept = true;
    host.robotRunning = true;
    EXPECT_TRUE(Run([&](plat::HWND dialog) {
        EXPECT_TRUE(Checked(dialog, CServerPlayingModeDia::kComputer));
        EXPECT_TRUE(Checked(dialog, CServerPlayingModeDia::kAutoAccepts));
        EXPECT_TRUE(Enabled(dialog, CServerPlayingModeDia::kStart));
        // Typing gets past the spin control, whose range begins at 1 for the start time.
        Type(dialog, CServerPlayingModeDia::kStart, "0");
        Type(dialog, CServerPlayingModeDia::kIncrement, "0");
        Screenshot(dialog, "online_playingmode");
        ModalDialogDriver::Click(dialog, plat::IDOK);
    }));
    EXPECT_EQ(mode.defaultClock, (ClockParams{1, 0, 0}));
    EXPECT_TRUE(mode.autoAccept);
    EXPECT_TRUE(calls.empty()) << "the robot runs already and no engine was defined";
    EXPECT_EQ(modeText, "Stockfish");
}

// Covers the four combinations of zero and nonzero. With 0+5 the start is zero but the increment
// is not, so the test for no time fails and {0, 5, 0} is stored as typed; only 0+0 changes.
TEST_F(PlayingModeTest, OnlyAClockWithNeitherTimeNorIncrementBecomesOneMinute) {
    struct Case {
        const char* start;
        const char* increment;
        ClockParams stored;
    };
    const Case cases[] = {
        {"0", "0", {1, 0, 0}}, {"0", "5", {0, 5, 0}}, {"3", "0", {3, 0, 0}}, {"3", "2", {3, 2, 0}}};
    for (const Case& c : cases) {
        mode.mode = PlayingModeSettings::kComputer;
        // A running robot and an unchanged computer mode keep the engine choice out of these
        // rounds.
        host.robotRunning = true;
        EXPECT_TRUE(Run([&](plat::HWND dialog) {
            Type(dialog, CServerPlayingModeDia::kStart, c.start);
            Type(dialog, CServerPlayingModeDia::kIncrement, c.increment);
            ModalDialogDriver::Click(dialog, plat::IDOK);
        }));
        EXPECT_EQ(mode.defaultClock, c.stored) << c.start << "+" << c.increment;
    }
}

// Counterpart of the cancel with a running game: with computer stored, OnCancel requests no stop.
TEST_F(PlayingModeTest, CancelInComputerModeLeavesTheRobotRunning) {
    mode.mode = PlayingModeSettings::kComputer;
    host.robotRunning = true;
    EXPECT_FALSE(Run([&](plat::HWND dialog) { ModalDialogDriver::Click(dialog, plat::IDCANCEL); }));
    EXPECT_TRUE(calls.empty());
}

// The first run goes from human to computer with no robot running, so an engine is asked for, the
// robot starts and the counters are emptied. The second run finds computer already stored and
// leaves both alone.
TEST_F(PlayingModeTest, SwitchingToComputerClearsTheCountersAndSavingAgainKeepsThem) {
    mode.playerFilter.gamesPlayed = {{SString("alpha"), 2, 1}};
    EXPECT_TRUE(Run([&](plat::HWND dialog) {
        ClickCheck(dialog, CServerPlayingModeDia::kComputer);
        EXPECT_TRUE(Enabled(dialog, CServerPlayingModeDia::kAutoAccepts));
        // The electronic board belongs to the human group, which a click on computer disables.
        EXPECT_FALSE(Enabled(dialog, CServerPlayingModeDia::kElectronicBoard));
        ModalDialogDriver::Click(dialog, plat::IDOK);
    }));
    EXPECT_EQ(mode.mode, PlayingModeSettings::kComputer);
    EXPECT_EQ(calls, (std::vector<std::string>{"DefineEngine", "StartEngineRobot"}));
    EXPECT_TRUE(mode.playerFilter.gamesPlayed.empty());

    // Filled again, since the first run emptied the list and a kept entry could not be seen
    // otherwise.
    mode.playerFilter.gamesPlayed = {{SString("alpha"), 2, 1}};
    host.robotRunning = true;
    calls.clear();
    EXPECT_TRUE(Run([&](plat::HWND dialog) { ModalDialogDriver::Click(dialog, plat::IDOK); }));
    EXPECT_EQ(mode.playerFilter.gamesPlayed.size(), 1u);
    EXPECT_TRUE(calls.empty());
}

// The engine choice answers false, so the log stops at DefineEngine. Run still returns true,
// because the dialog ends with OK before the engine is asked for and the mode is stored by then.
TEST_F(PlayingModeTest, ACancelledEngineChoiceLeavesComputerModeWithoutARobot) {
    engineChosen = false;
    EXPECT_TRUE(Run([&](plat::HWND dialog) {
        ClickCheck(dialog, CServerPlayingModeDia::kComputer);
        ModalDialogDriver::Click(dialog, plat::IDOK);
    }));
    EXPECT_EQ(mode.mode, PlayingModeSettings::kComputer);
    EXPECT_EQ(calls, std::vector<std::string>{"DefineEngine"});
}

// Checks two layers: the click on assisted unchecks and disables the box, and OnOK ignores the box
// outside the computer mode even if it is checked again.
TEST_F(PlayingModeTest, TheAssistedModeUnchecksAutomaticAcceptsWhateverTheBoxShows) {
    mode.mode = PlayingModeSettings::kComputer;
    mode.autoAccept = true;
    mode.autoChallenge = true;
    host.robotRunning = true;
    EXPECT_TRUE(Run([&](plat::HWND dialog) {
        ASSERT_TRUE(Checked(dialog, CServerPlayingModeDia::kAutoAccepts));
        ClickCheck(dialog, CServerPlayingModeDia::kAssisted);
        EXPECT_FALSE(Checked(dialog, CServerPlayingModeDia::kAutoAccepts));
        EXPECT_FALSE(Enabled(dialog, CServerPlayingModeDia::kAutoAccepts));
        EXPECT_FALSE(Enabled(dialog, CServerPlayingModeDia::kElectronicBoard));
        // Sets the check by message, which works on the disabled box and sends no click to the
        // dialog. OnOK now reads true here and must still store false.
        plat::SendMessage(plat::GetDlgItem(dialog, CServerPlayingModeDia::kAutoAccepts),
                          plat::BM_SETCHECK, plat::BST_CHECKED, 0);
        ModalDialogDriver::Click(dialog, plat::IDOK);
    }));
    EXPECT_EQ(mode.mode, PlayingModeSettings::kCentaur);
    EXPECT_FALSE(mode.autoAccept);
    EXPECT_TRUE(mode.autoChallenge) << "kept outside the computer mode";
    EXPECT_EQ(modeText, "Assisted mode");
    EXPECT_EQ(calls, std::vector<std::string>{"StopEngineRobot"});
}

// With autoAccept and paused both true the box opens unchecked, and OK in computer mode writes
// that state back. The dialog has no control for furtherFlag, so its value has to pass through
// untouched.
TEST_F(PlayingModeTest, AutomaticAcceptsShowOffWhilePausedAndTheFurtherFlagStays) {
    mode.mode = PlayingModeSettings::kComputer;
    mode.autoAccept = true;
    mode.paused = true;
    mode.furtherFlag = true;
    host.robotRunning = true;
    EXPECT_TRUE(Run([&](plat::HWND dialog) {
        EXPECT_TRUE(Checked(dialog, CServerPlayingModeDia::kNoGames));
        EXPECT_FALSE(Checked(dialog, CServerPlayingModeDia::kAutoAccepts));
        ModalDialogDriver::Click(dialog, plat::IDOK);
    }));
    EXPECT_FALSE(mode.autoAccept) << "the unchecked box is stored";
    EXPECT_TRUE(mode.furtherFlag);
}

// Removes one of two stored engines and follows the change through both dialogs: the inner OK
// passes the shortened list to the outer dialog, which puts it into the player filter.
TEST_F(PlayingModeTest, AChosenEngineLineCanBeRemoved) {
    mode.mode = PlayingModeSettings::kComputer;
    host.robotRunning = true;
    mode.playerFilter.excludedEngines = {SString("alpha"), SString("osprey")};
    EXPECT_TRUE(Run([&](plat::HWND dialog) {
        // Armed inside the outer script and before the click on Advanced, because that click does
        // not return until the inner dialog is closed.
        driver.Arm([&](plat::HWND advanced) {
            const plat::HWND list =
                plat::GetDlgItem(advanced, CAdvancedRobotPlayingModeDia::kEngines);
            ASSERT_FALSE(Enabled(advanced, CAdvancedRobotPlayingModeDia::kRemove));
            // A click on the first line: the list selects it and tells the dialog.
            plat::SendMessage(list, plat::LB_SETCURSEL, 0, 0);
            // LB_SETCURSEL sends no selection notice of its own, so the test sends the one that a
            // real click would cause; the Remove button depends on it.
            plat::SendMessage(
                advanced, plat::WM_COMMAND,
                plat::MAKEWPARAM(CAdvancedRobotPlayingModeDia::kEngines, plat::LBN_SELCHANGE),
                reinterpret_cast<plat::LPARAM>(list));
            EXPECT_TRUE(Enabled(advanced, CAdvancedRobotPlayingModeDia::kRemove));
            ModalDialogDriver::Click(advanced, CAdvancedRobotPlayingModeDia::kRemove);
            EXPECT_EQ(Lines(list), std::vector<std::string>{"osprey"});
            // The removal leaves no line selected, so Remove goes off again although "osprey" is
            // still listed.
            EXPECT_FALSE(Enabled(advanced, CAdvancedRobotPlayingModeDia::kRemove));
            ModalDialogDriver::Click(advanced, plat::IDOK);
        });
        ModalDialogDriver::Click(dialog, CServerPlayingModeDia::kAdvanced);
        ModalDialogDriver::Click(dialog, plat::IDOK);
    }));
    EXPECT_EQ(mode.playerFilter.excludedEngines, std::vector<SString>{SString("osprey")});
}

// A stored "Osprey" already opens as "osprey", so names are lowered on loading as well as on
// adding.
TEST_F(PlayingModeTest, TheRobotsEnginesAreKeptOnceInLowerCase) {
    mode.mode = PlayingModeSettings::kComputer;
    host.robotRunning = true;
    mode.playerFilter.excludedEngines = {SString("Osprey")};
    EXPECT_TRUE(Run([&](plat::HWND dialog) {
        driver.Arm([&](plat::HWND advanced) {
            const plat::HWND list =
                plat::GetDlgItem(advanced, CAdvancedRobotPlayingModeDia::kEngines);
            EXPECT_EQ(Lines(list), std::vector<std::string>{"osprey"});
            EXPECT_FALSE(Enabled(advanced, CAdvancedRobotPlayingModeDia::kRemove));
            // The second name differs only in case. Lowered, it equals the line added just before,
            // so the list gains one line from two clicks.
            for (const char* name : {"Alpha", "alpha"}) {
                Type(advanced, CAdvancedRobotPlayingModeDia::kEngine, name);
                ModalDialogDriver::Click(advanced, CAdvancedRobotPlayingModeDia::kAdd);
            }
            // The new name stands before the older one, so the list is in alphabetical order and
            // not in order of entry.
            EXPECT_EQ(Lines(list), (std::vector<std::string>{"alpha", "osprey"}));
            EXPECT_EQ(Text(advanced, CAdvancedRobotPlayingModeDia::kEngine), "");
            // Remove is enabled after adding, while it was off when the dialog opened with nothing
            // selected.
            EXPECT_TRUE(Enabled(advanced, CAdvancedRobotPlayingModeDia::kRemove));
            // Unlike the engine names, the user name keeps its capital, as the last checks show.
            Type(advanced, CAdvancedRobotPlayingModeDia::kPlayUser, "Bravo");
            Type(advanced, CAdvancedRobotPlayingModeDia::kMaxGames, "3");
            Screenshot(advanced, "online_playingmode_advanced");
            ModalDialogDriver::Click(advanced, plat::IDOK);
        });
        ModalDialogDriver::Click(dialog, CServerPlayingModeDia::kAdvanced);
        ModalDialogDriver::Click(dialog, plat::IDOK);
    }));
    EXPECT_EQ(mode.playerFilter.excludedEngines,
              (std::vector<SString>{SString("alpha"), SString("osprey")}));
    EXPECT_STREQ(mode.playerFilter.playUser.GetStr(), "Bravo");
    EXPECT_EQ(mode.playerFilter.maxGames, 3);
}
