// The director's game start: the defaults without a settings file, the order that swaps the
// names without being remembered, the kept choice in "TournamentDirector.ini", the time fields
// greyed without the clock yet still checked, a start time of 0 keeping the dialog, and a
// damaged settings file read as the defaults.
#include "app/dialogs/entry/tests/entrytesthelpers.h"
#include "app/online/lobby/lobbydialogs.h"
#include "app/online/lobby/playerdialogs.h"
#include "app/online/lobby/quarnlobbymanager.h"
#include "app/online/lobby/tests/lobbytestbed.h"
#include "app/onlinedialogs/admin/admininstall.h"
#include "app/onlinedialogs/admin/cstartonlinegamedia.h"

#include <fstream>

namespace startonlinegametest {

class StartOnlineGameTest : public EntryDialogTest {
protected:
    void SetUp() override {
        EntryDialogTest::SetUp();
        CStartOnlineGameDia::SetSettingsFolder(bed.folder / "Maker");
    }
    void TearDown() override {
        CStartOnlineGameDia::SetSettingsFolder({});
        EntryDialogTest::TearDown();
    }
    bool Run(const std::function<void(plat::HWND)>& script) {
        driver.Arm(script);
        return RunStartOnlineGameDialog(first, second, minutes, seconds, withClock, rated);
    }
    static void SetEdit(plat::HWND dialog, int id, const char* text) {
        plat::SendMessage(plat::GetDlgItem(dialog, id), plat::WM_SETTEXT, 0,
                          reinterpret_cast<plat::LPARAM>(text));
    }

    LobbyTestBed bed;
    ModalDialogDriver driver;
    SString first{"Anna"};
    SString second{"Bert"};
    std::int32_t minutes = 0;
    std::int32_t seconds = 0;
    bool withClock = false;
    bool rated = false;
};

TEST_F(StartOnlineGameTest, DefaultsOrderAndTheKeptChoice) {
    ASSERT_TRUE(Run([](plat::HWND dialog) {
        EXPECT_TRUE(Checked(dialog, CStartOnlineGameDia::kRated));
        EXPECT_TRUE(Checked(dialog, CStartOnlineGameDia::kWithClock));
        EXPECT_EQ(Text(dialog, CStartOnlineGameDia::kMinutes), "3");
        EXPECT_EQ(Text(dialog, CStartOnlineGameDia::kSeconds), "2");
        EXPECT_EQ(Text(dialog, CStartOnlineGameDia::kSecondOrder), "Bert - Anna");
        ClickCheck(dialog, CStartOnlineGameDia::kSecondOrder);
        ClickCheck(dialog, CStartOnlineGameDia::kRated);
        SetEdit(dialog, CStartOnlineGameDia::kMinutes, "0");
        ModalDialogDriver::Click(dialog, plat::IDOK);
        EXPECT_TRUE(plat::IsWindowVisible(dialog)) << "a start time of 0 is refused";
        SetEdit(dialog, CStartOnlineGameDia::kMinutes, "5");
        ClickCheck(dialog, CStartOnlineGameDia::kWithClock);
        EXPECT_FALSE(
            plat::IsWindowEnabled(plat::GetDlgItem(dialog, CStartOnlineGameDia::kMinutes)));
        ModalDialogDriver::Click(dialog, plat::IDOK);
    }));
    EXPECT_EQ(first, SString("Bert"));
    EXPECT_EQ(second, SString("Anna"));
    EXPECT_EQ(minutes, 5);
    EXPECT_EQ(seconds, 2);
    EXPECT_FALSE(withClock);
    EXPECT_FALSE(rated);
    // The settings store keeps its binary form beside the name.
    EXPECT_TRUE(std::filesystem::exists(bed.folder / "Maker" / "TournamentDirector.rzini"));
    // The next run starts from the kept choice, the order again the first.
    ASSERT_TRUE(Run([](plat::HWND dialog) {
                    EXPECT_FALSE(Checked(dialog, CStartOnlineGameDia::kRated));
                    EXPECT_EQ(Text(dialog, CStartOnlineGameDia::kMinutes), "5");
                    EXPECT_TRUE(Checked(dialog, CStartOnlineGameDia::kFirstOrder));
                    ModalDialogDriver::Click(dialog, plat::IDCANCEL);
                }) == false);
    EXPECT_EQ(first, SString("Bert")) << "Cancel changes nothing";
}

TEST_F(StartOnlineGameTest, ADamagedSettingsFileGivesTheDefaults) {
    std::filesystem::create_directories(bed.folder / "Maker");
    std::ofstream(bed.folder / "Maker" / "TournamentDirector.rzini", std::ios::binary)
        << std::string("\x07\xff\xff\xff garbage", 12);
    ASSERT_TRUE(Run([](plat::HWND dialog) {
        EXPECT_EQ(Text(dialog, CStartOnlineGameDia::kMinutes), "3");
        ModalDialogDriver::Click(dialog, plat::IDOK);
    }));
    EXPECT_EQ(minutes, 3);
    EXPECT_TRUE(rated);
}

// After an upgrade only the older text file may hold the kept choice: its section is read;
// with neither file, or a text file without the section, the dialog starts from the defaults.
TEST_F(StartOnlineGameTest, TheOlderTextFileAnswersWhileTheBinaryFileHasNoGroup) {
    const struct {
        const char* name;
        const char* text; // the older text file, or null for none
        const char* minutes;
        bool rated;
    } cases[] = {
        {"Section", "[StartGame]\nRated=0\nStartTime=7\n", "7", false},
        {"OtherSection", "[Other]\nRated=0\nStartTime=7\n", "3", true},
        {"NoFile", nullptr, "3", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::create_directories(bed.folder / "Maker");
        std::filesystem::remove(bed.folder / "Maker" / "TournamentDirector.ini");
        if (c.text)
            std::ofstream(bed.folder / "Maker" / "TournamentDirector.ini") << c.text;
        std::string shown;
        bool checked = false;
        ASSERT_FALSE(Run([&](plat::HWND dialog) {
            shown = Text(dialog, CStartOnlineGameDia::kMinutes);
            checked = Checked(dialog, CStartOnlineGameDia::kRated);
            ModalDialogDriver::Click(dialog, plat::IDCANCEL);
        }));
        EXPECT_EQ(shown, c.minutes);
        EXPECT_EQ(checked, c.rated);
    }
}

// The kept clock choice comes back as it was kept, with the clock and without.
TEST_F(StartOnlineGameTest, TheKeptClockChoiceComesBackAsKept) {
    for (const bool kept : {false, true}) {
        SCOPED_TRACE(kept ? "with the clock" : "without the clock");
        std::filesystem::create_directories(bed.folder / "Maker");
        std::ofstream(bed.folder / "Maker" / "TournamentDirector.ini")
            << "[StartGame]\nWithClock=" << (kept ? 1 : 0) << "\n";
        bool checked = !kept;
        ASSERT_FALSE(Run([&](plat::HWND dialog) {
            checked = Checked(dialog, CStartOnlineGameDia::kWithClock);
            ModalDialogDriver::Click(dialog, plat::IDCANCEL);
        }));
        EXPECT_EQ(checked, kept);
    }
}

TEST_F(StartOnlineGameTest, ThePlayerListsPairingRunsTheDialog) {
    InstallAdminDialogs();
    PlayerPairingDia pairing(SString("Anna"), SString("Bert"));
    driver.Arm([](plat::HWND dialog) {
        ClickCheck(dialog, CStartOnlineGameDia::kSecondOrder);
        SetEdit(dialog, CStartOnlineGameDia::kSeconds, "5");
        ModalDialogDriver::Click(dialog, plat::IDOK);
    });
    ASSERT_TRUE(pairing.DoModal());
    EXPECT_EQ(pairing.first, SString("Bert"));
    EXPECT_EQ(pairing.seconds, 5);
    EXPECT_TRUE(pairing.firstOption);
    EXPECT_TRUE(pairing.secondOption);
    PlayerPairingDia::SetRunner(nullptr);
    QuarnLobbyManager::StaffDialogs::Get() = {};
    LobbyDialogs::Get() = {};
}

} // namespace startonlinegametest
