// The play window's autoplay command up to the series: Cancel in the autoplayer's dialog
// answers no, tells nothing and keeps the stored settings; OK without an outside computer's device
// (none given, or a device manager without devices) keeps the settings in "AutoPlay.rzauto" in the
// "CompBase" folder, tells the user to load the device, and answers yes. Without chess settings the
// command answers no and opens nothing.
#include "app/playwindow/autoplayerdialogs/autoplaycommand.h"

#include "app/autoplayer/autoplayer.h"
#include "app/chess/rzgame.h"
#include "app/db/tests/testfiles.h"
#include "app/dialogs/entry/tests/entrytesthelpers.h"
#include "app/dialogs/messageboxdialog.h"
#include "app/engines/devicemanager.h"
#include "app/game/clock/clockticksource.h"
#include "app/game/kernel/nowindowgamekernelwinlink.h"
#include "app/play/quarn/playquarngamekernel.h"
#include "app/playwindow/autoplayerdialogs/cauto232dia.h"
#include "app/settings/chessparams.h"
#include "app/settings/settingssets.h"
// A command that runs the series where it should tell the user there is no device never
// returns: the program-wide watch ends such a test at its ceiling in place of ctest's.
#include "common/testing/hangwatch.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

class AutoplayCommandTest : public EntryDialogTest {
protected:
    void SetUp() override {
        EntryDialogTest::SetUp();
        chess.GameRoot = DirEntry(dir.SPath("Games"));
        BindChessSettings(&chess);
    }
    void TearDown() override {
        BindChessSettings(nullptr);
        EntryDialogTest::TearDown();
    }
    // The settings file the command keeps.
    std::filesystem::path SettingsFile() const {
        return std::filesystem::path(dir.Path("Games")) / "CompBase" /
               Autoplayer::kSettingsFileName;
    }
    // The series title the settings file holds ("Blitz", the default, when it holds none).
    std::string StoredTitle() const {
        const Autoplayer stored(DirEntry(SString(SettingsFile().c_str())), SString("Blitz"), true);
        return stored.Title.GetStr();
    }
    // Types the title into the autoplayer's dialog and ends it with the button, then notes the
    // text of the message box that follows OK.
    void EndDialogWith(int button, const std::string& title = "Series A") {
        driver.Arm([button, title](plat::HWND window) {
            Type(window, CAuto232Dia::kTitle, title);
            ModalDialogDriver::Click(window, button);
        });
        if (button == plat::IDOK)
            driver.Arm([this](plat::HWND box) {
                told.push_back(Text(box, MessageBoxDialog::TextId));
                ModalDialogDriver::Click(box, plat::IDOK);
            });
    }

    ScratchDir dir;
    ChessParams chess;
    NoWindowGameKernelWinLink link;
    ManualClockTickSource ticks;
    std::vector<std::string> told;
};

TEST_F(AutoplayCommandTest, CancelAnswersNoTellsNothingAndKeepsTheSettings) {
    EndDialogWith(plat::IDCANCEL);
    EXPECT_FALSE(RunAutoplayCommand(nullptr, nullptr, nullptr, SString("Blitz")));
    EXPECT_EQ(driver.Pending(), 0u);
    EXPECT_TRUE(told.empty());
    EXPECT_EQ(StoredTitle(), "Blitz");
}

// The product kernel of the play window is given, as the play frame gives it: only the
// device is missing.
TEST_F(AutoplayCommandTest, OkWithoutADeviceKeepsTheSettingsAndTellsToLoadOne) {
    PlayQuarnGameKernel kernel(new RZGame, true, &link, ticks);
    ChessEngine64::DeviceManager none{SString(dir.Path("Drivers").c_str())};
    ASSERT_EQ(none.GetDeviceCount(), 0);
    for (ChessEngine64::DeviceManager* devices :
         {static_cast<ChessEngine64::DeviceManager*>(nullptr), &none}) {
        SCOPED_TRACE(devices == nullptr ? "NoManager" : "NoDevice");
        told.clear();
        std::filesystem::remove(SettingsFile());
        EndDialogWith(plat::IDOK);
        EXPECT_TRUE(RunAutoplayCommand(nullptr, &kernel, devices, SString("Blitz")));
        EXPECT_EQ(driver.Pending(), 0u);
        EXPECT_EQ(told, (std::vector<std::string>{
                            "The autoplayer's settings are saved. Load the outside computer's "
                            "device (Auto232) first to play a series."}));
        EXPECT_EQ(StoredTitle(), "Series A");
    }
}

TEST_F(AutoplayCommandTest, WithoutChessSettingsItAnswersNoAndOpensNothing) {
    BindChessSettings(nullptr);
    EXPECT_FALSE(RunAutoplayCommand(nullptr, nullptr, nullptr, SString("Blitz")));
    EXPECT_EQ(driver.Pending(), 0u);
    EXPECT_FALSE(std::filesystem::exists(SettingsFile()));
}

} // namespace
