// The lobby's tournament file on the real display: File › New › Tournament names the file
// "spring" in the chooser; the set-up wizard takes a Swiss system of 9 rounds, unrated, stored in
// "spring.online-tourn" (read back here); File › Open › Tournament offers the file again and
// opens its event's player collection, whose OK shows the Swiss settings page with the stored
// settings again. Rated is switched off in the wizard because the page's defaults are Swiss and
// 9 rounds already: only a page filled from the file shows it off, and OK stores what it shows.
#include "desktop/tests/lobbysession.h"

#include "app/online/events/servertournament.h"
#include "app/settings/rzconfig.h"

#include <filesystem>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

namespace desktoptest {
namespace lobbytournamentfile {
namespace {

using namespace lobbysession;

// New Tournament is the fourth item of File › New, which opens with its first item marked.
constexpr int kDownsToTournament = 3;
// The wizard's pages (settings, time, title) and its rounds field from the sheet's upper left
// corner.
constexpr int kWizardPages = 3;
constexpr std::pair<int, int> kRoundsField{255, 70};
// The settings page's Rated switch, on by default, from the wizard's upper left corner.
constexpr std::pair<int, int> kRatedSwitch{28, 180};
// The player collection's description: its size and its Cancel button's middle.
constexpr int kCollectWidth = 230;
constexpr int kCollectHeight = 190;
constexpr std::pair<int, int> kCancelButton{192, 176};
constexpr std::pair<int, int> kOkButton{130, 176};

class LobbyTournamentFilePath : public LobbySessionTest {
protected:
    // Cancels the player collection and confirms its question.
    void CancelCollection(WindowId collect, const std::string& shot) {
        const std::vector<WindowId> known = desk.FindWindowsOfProcess(program.Pid());
        ClickDialogPlace(collect, kCancelButton, kCollectWidth, kCollectHeight);
        const WindowId question = NextWindow(known, shot + "-question");
        ASSERT_NE(question, 0u) << desk.Shot(shot + "-no-question");
        desk.Key("Return");
        ASSERT_TRUE(desk.WaitForWindowGone(collect, kWait)) << desk.Shot(shot + "-stays");
    }
    WindowId NextWindow(const std::vector<WindowId>& known, const std::string& shot) {
        const WindowId window = WaitForOtherWindow(known);
        if (window == 0)
            return 0;
        WaitForSettledWindow(window);
        desk.Shot(shot, desk.SettledScreen(kWait, desk.WindowRect(window)));
        return window;
    }
};

TEST_F(LobbyTournamentFilePath, ASwissOfNineRoundsIsStoredAndOpenedAgain) {
    StartServer({"--user", "tester:", "--then", "room"});
    WriteOnlineSettings("tester",
                        [](RZConfig& config) { config.WriteBool(SString("HTML"), false); });
    ASSERT_NO_FATAL_FAILURE(OpenLobby());
    std::vector<WindowId> known = desk.FindWindowsOfProcess(program.Pid());
    ASSERT_TRUE(desk.ClickMenuPath(lobby, LobbyMenus(), "File", "New", kWait))
        << desk.Shot("tournamentfile-no-new-menu");
    WaitForSettledWindow(lobby);
    for (int i = 0; i < kDownsToTournament; ++i)
        desk.Key("Down");
    desk.Key("Return");
    const WindowId chooser = NextWindow(known, "tournamentfile-chooser");
    ASSERT_NE(chooser, 0u) << desk.Shot("tournamentfile-no-chooser");
    desk.Key("ctrl+a");
    desk.Type("spring");
    desk.Shot("tournamentfile-spring", desk.SettledScreen(kWait, desk.WindowRect(chooser)));
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(chooser, kWait)) << desk.Shot("tournamentfile-stays");
    const WindowId wizard = NextWindow(known, "tournamentfile-wizard");
    ASSERT_NE(wizard, 0u) << desk.Shot("tournamentfile-no-wizard");
    // Swiss is the kind the sheet starts with; the rounds are typed.
    const Rect sheet = desk.WindowRect(wizard);
    desk.Click(sheet.x + kRoundsField.first, sheet.y + kRoundsField.second);
    desk.Key("ctrl+a");
    desk.Type("9");
    desk.Click(sheet.x + kRatedSwitch.first, sheet.y + kRatedSwitch.second);
    desk.Shot("tournamentfile-nine-rounds", desk.SettledScreen(kWait, sheet));
    for (int page = 0; page < kWizardPages; ++page) {
        if (NextWizardPage(wizard))
            break;
    }
    ASSERT_TRUE(desk.WaitForWindowGone(wizard, kWait)) << desk.Shot("tournamentfile-wizard-stays");

    // The player collection follows; the file is stored already.
    const WindowId collect = NextWindow(known, "tournamentfile-collection");
    ASSERT_NE(collect, 0u) << desk.Shot("tournamentfile-no-collection");
    ASSERT_NO_FATAL_FAILURE(CancelCollection(collect, "tournamentfile-collect-cancel"));
    const std::filesystem::path stored = program.Home() / "Documents" / "Ardenix" / "NoGames" /
                                         "ServerTournament" / "spring.online-tourn";
    ASSERT_TRUE(std::filesystem::exists(stored)) << stored;
    ServerTournament read(SString("tester"), nullptr);
    read.SetFilePath(SString(stored.string().c_str()));
    ASSERT_TRUE(read.Load());
    EXPECT_EQ(read.kind, KindSwiss);
    EXPECT_EQ(read.roundCount, 9);
    EXPECT_EQ(read.rated, 0);

    // Open Tournament: the chooser offers the stored file, which opens the event again.
    known = desk.FindWindowsOfProcess(program.Pid());
    ASSERT_TRUE(desk.ClickMenuPath(lobby, LobbyMenus(), "File", "Open", kWait))
        << desk.Shot("tournamentfile-no-open-menu");
    WaitForSettledWindow(lobby);
    desk.Shot("tournamentfile-open-menu", desk.SettledScreen(kWait, desk.WindowRect(lobby)));
    // The popup opens without a marked item: Down marks Tournament, its first.
    known = desk.FindWindowsOfProcess(program.Pid());
    desk.Key("Down");
    desk.Key("Return");
    const WindowId opener = NextWindow(known, "tournamentfile-open-chooser");
    ASSERT_NE(opener, 0u) << desk.Shot("tournamentfile-no-open-chooser");
    desk.Key("ctrl+a");
    desk.Type("spring.online-tourn");
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(opener, kWait)) << desk.Shot("tournamentfile-open-stays");
    const WindowId again = NextWindow(known, "tournamentfile-opened");
    ASSERT_NE(again, 0u) << desk.Shot("tournamentfile-not-opened");
    EXPECT_EQ(desk.WindowTitle(again), "Players of the event");

    // OK and its question: the Swiss settings page shows the stored settings (Swiss, 9 rounds,
    // Rated off); its OK starts the tournament, which is stored with what the page showed.
    known = desk.FindWindowsOfProcess(program.Pid());
    ClickDialogPlace(again, kOkButton, kCollectWidth, kCollectHeight);
    const WindowId question = NextWindow(known, "tournamentfile-start-question");
    ASSERT_NE(question, 0u) << desk.Shot("tournamentfile-no-start-question");
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(question, kWait))
        << desk.Shot("tournamentfile-question-stays");
    const WindowId settings = NextWindow(known, "tournamentfile-stored-settings");
    ASSERT_NE(settings, 0u) << desk.Shot("tournamentfile-no-settings");
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(settings, kWait))
        << desk.Shot("tournamentfile-settings-stay");
    EXPECT_TRUE(desk.WaitForWindowGone(again, kWait))
        << desk.Shot("tournamentfile-collection-stays");
    WaitForSettledWindow(lobby);
    desk.Shot("tournamentfile-started", desk.SettledScreen(kWait, desk.WindowRect(lobby)));
    ServerTournament started(SString("tester"), nullptr);
    started.SetFilePath(SString(stored.string().c_str()));
    ASSERT_TRUE(started.Load());
    EXPECT_EQ(started.started, 1);
    EXPECT_EQ(started.kind, KindSwiss);
    EXPECT_EQ(started.roundCount, 9);
    EXPECT_EQ(started.rated, 0);
    EXPECT_TRUE(CloseLoggedOnLobby(lobby)) << desk.Shot("tournamentfile-lobby-stays");
}

} // namespace
} // namespace lobbytournamentfile
} // namespace desktoptest
