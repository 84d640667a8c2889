// Publishing a running engine tournament: the last tournament file (stockfish and
// fairy-stockfish, a blitz of three seconds) opens with Game › New › Tournament...;
// the dialog's Publish... button opens the publishing settings, where the user switches them on
// for after each game and names a test FTP server (pyftpdlib) with its folder and account;
// Start/Continue plays the game, and once the tournament is complete its main page (the head,
// the link to the participants, the game, the cross table) and its participants' page
// "engines.htm" are on the server.
#include "app/engines/configuredengine.h"
#include "app/settings/rzconfig.h"
#include "app/settings/rzengineconfigstore.h"
#include "desktop/tests/desktoptest.h"
#include "platform/internet/tests/internetpeer.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace desktoptest {
namespace tournamentpublishing {
namespace {

namespace fs = std::filesystem;

// The tournament dialog (330 by 236 units): its Publish... and Start/Continue buttons.
constexpr int kDialogWidth = 330;
constexpr int kDialogHeight = 236;
constexpr std::pair<int, int> kPublishButton{99, 222};
constexpr std::pair<int, int> kStartButton{43, 195};
// The publishing dialog (262 by 196 units): Active, After each game and the account's fields.
constexpr int kSettingsWidth = 262;
constexpr int kSettingsHeight = 196;
constexpr std::pair<int, int> kActive{12, 11};
constexpr std::pair<int, int> kAfterEachGame{19, 37};
constexpr std::pair<int, int> kServerField{168, 89};
constexpr std::pair<int, int> kFolderField{168, 105};
constexpr std::pair<int, int> kUserField{168, 121};
constexpr std::pair<int, int> kPasswordField{168, 137};
constexpr const char* kFtpUser = "web";
constexpr const char* kFtpPassword = "Cup-pw-2027";
// Two engines loading and one game of three seconds a side; a loaded machine takes longer.
constexpr auto kTournamentWait = 6 * kWait;

std::string FileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class TournamentPublishingPath : public DesktopTest {
protected:
    // The tournament file the program opens first: both engines, a blitz of three seconds, at
    // most ten moves.
    void WriteTournament() {
        const fs::path uci = program.Home().parent_path() / "data" / "Ardenix" / "Engines.UCI";
        const fs::path compBase = program.Home() / "Documents" / "Ardenix" / "CompBase";
        fs::create_directories(uci);
        fs::create_directories(compBase);
        RZConfig config(DirEntry(SString((compBase / "Default.rztourn").c_str())));
        config.ResetGroup(SString("TimeControl"));
        config.WriteInt(SString("TCType"), 3);
        config.WriteLong(SString("BlitzTime"), 300);
        config.WriteLong(SString("BlitzMoveTime"), 0);
        config.ResetGroup(SString("Tournament"));
        config.WriteInt(SString("Moves"), 10);
        config.ResetGroup(SString("Engines"));
        config.WriteInt(SString("NEngines"), 2);
        RZEngineConfigStore store(config);
        const char* names[2] = {"Stockfish", "Fairy-Stockfish"};
        const char* programs[2] = {"/usr/games/stockfish", "/usr/games/fairy-stockfish"};
        for (int i = 0; i < 2; ++i) {
            const fs::path descriptor = uci / (std::string(names[i]) + ".uci");
            std::ofstream(descriptor)
                << "[ENGINE]\nName=" << names[i]
                << "\nAuthor=The developers\nFilename=" << programs[i] << "\n";
            ChessEngine64::EngineSpec engine(SString(programs[i]), SString(descriptor.c_str()),
                                             16 * 1024);
            engine.Name = engine.Title = SString(names[i]);
            engine.Elo = static_cast<std::uint32_t>(2900 - 100 * i);
            engine.WithBook = false;
            engine.WriteToConfig(store, i);
        }
        ASSERT_TRUE(config.Save());
    }
    // Waits for the dialog of the program titled so, painted and settled; 0 when none shows.
    WindowId WaitForDialog(const std::vector<WindowId>& known, const std::string& title) {
        const WindowId dialog = WaitForOtherWindow(known);
        if (dialog == 0 || desk.WindowTitle(dialog) != title)
            return 0;
        const Rect area = desk.WindowRect(dialog);
        desk.WaitForScreen([&](const ScreenImage& now) { return Desktop::IsPainted(now, area); },
                           kWait);
        WaitForSettledWindow(dialog);
        return dialog;
    }
};

TEST_F(TournamentPublishingPath, TheTournamentsPagesAreOnTheServerOnceItsGameIsPlayed) {
    for (const char* engine : {"/usr/games/stockfish", "/usr/games/fairy-stockfish"})
        ASSERT_TRUE(fs::exists(engine)) << "install the package of " << engine;
    internettest::InternetPeer server("ftp", {kFtpUser, kFtpPassword});
    ASSERT_GT(server.Port(), 0);
    const fs::path site = server.Served() / "cup";
    fs::create_directories(site);
    WriteTournament();
    const WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
    const WindowId frame = OpenPlayFrame(portal);
    ASSERT_NE(frame, 0u) << desk.Shot("no-play-frame");

    // Game › New › Tournament...; its file chooser offers the last tournament.
    ASSERT_TRUE(PressSubMenuItem(frame, "Game", "New", "Tournament..."))
        << desk.Shot("no-new-menu");
    const WindowId chooser = WaitForOtherWindow({portal, frame});
    ASSERT_NE(chooser, 0u) << desk.Shot("no-file-dialog");
    WaitForSettledWindow(chooser);
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(chooser, kWait)) << desk.Shot("file-dialog-stays");
    const WindowId dialog = WaitForDialog({portal, frame}, "Engine Tournament");
    ASSERT_NE(dialog, 0u) << desk.Shot("no-tournament-dialog");
    desk.Shot("tournament-dialog");

    // Publish... : on, after each game, to the server's folder with the account.
    ClickDialogPlace(dialog, kPublishButton, kDialogWidth, kDialogHeight);
    const WindowId settings = WaitForDialog({portal, frame, dialog}, "Publishing");
    ASSERT_NE(settings, 0u) << desk.Shot("no-publishing-settings");
    ClickDialogPlace(settings, kActive, kSettingsWidth, kSettingsHeight);
    ClickDialogPlace(settings, kAfterEachGame, kSettingsWidth, kSettingsHeight);
    TypeIntoDialogField(settings, kServerField, kSettingsWidth, kSettingsHeight,
                        server.HostAndPort());
    TypeIntoDialogField(settings, kFolderField, kSettingsWidth, kSettingsHeight, "cup");
    TypeIntoDialogField(settings, kUserField, kSettingsWidth, kSettingsHeight, kFtpUser);
    TypeIntoDialogField(settings, kPasswordField, kSettingsWidth, kSettingsHeight, kFtpPassword);
    desk.Shot("publishing-settings", desk.SettledScreen(kWait));
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(settings, kWait)) << desk.Shot("settings-stay");

    // Start/Continue plays the game; the program reports the tournament complete.
    WaitForSettledWindow(dialog);
    ClickDialogPlace(dialog, kStartButton, kDialogWidth, kDialogHeight);
    ASSERT_TRUE(desk.WaitForWindowGone(dialog, kWait)) << desk.Shot("tournament-dialog-stays");
    WindowId report = 0;
    desk.WaitForScreen(
        [&](const ScreenImage&) {
            for (WindowId window : desk.FindWindows("^Info$"))
                if (window != portal && window != frame)
                    report = window;
            return report != 0;
        },
        kTournamentWait);
    ASSERT_NE(report, 0u) << desk.Shot("no-report");
    desk.Shot("tournament-complete", desk.SettledScreen(kWait));

    // The pages on the server: the main page with its game, and the participants' page.
    ASSERT_TRUE(WaitUntil([&] {
        return FileText(site / "index.htm").find("Fairy-Stockfish") != std::string::npos &&
               FileText(site / "engines.htm").find("2) Fairy-Stockfish") != std::string::npos;
    })) << "the pages on the server: "
        << FileText(site / "index.htm").substr(0, 400);
    const std::string main = FileText(site / "index.htm");
    EXPECT_NE(main.find("<A HREF=engines.htm>"), std::string::npos);
    EXPECT_NE(main.find("Letzte gespielte Partie / Last played game"), std::string::npos);
    EXPECT_NE(FileText(site / "engines.htm").find("1) Stockfish"), std::string::npos);
    EXPECT_NE(FileText(site / "games.pgn").find("Fairy-Stockfish"), std::string::npos);
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(report, kWait)) << desk.Shot("report-stays");
}

} // namespace
} // namespace tournamentpublishing
} // namespace desktoptest
