// Engine tournament: the last tournament file, with stockfish and fairy-stockfish invited and a
// blitz of three seconds, is opened by Game › New › Tournament...; its dialog shows
// both participants, Start/Continue plays their game on the board, the program reports the
// tournament complete, the game is stored over its scheduled place in the tournament database,
// and that database then shows in the database window with the game's result.
#include "app/engines/configuredengine.h"
#include "app/settings/rzconfig.h"
#include "app/settings/rzengineconfigstore.h"
#include "desktop/tests/desktoptest.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace desktoptest {
namespace {

// The tournament dialog's size and its Start/Continue button's middle, in its description's
// units.
constexpr int kDialogWidth = 330;
constexpr int kDialogHeight = 236;
constexpr std::pair<int, int> kStartButton{43, 195};
// Two engines loading and one game of three seconds a side; a loaded machine takes longer.
constexpr auto kTournamentWait = 6 * kWait;

// The database window's menus.
const MenuLayout& TournamentDatabaseMenus() {
    static const MenuLayout layout = MenuLayout::Read(
        (std::filesystem::path(ARDENIX_SOURCE_DIR) / "resources" / "menus" / "276.menu").string());
    return layout;
}

class EngineTournamentPath : public DesktopTest {
protected:
    // The folder of the program's engine games: "CompBase" in its documents folder.
    std::filesystem::path CompBase() const {
        return program.Home() / "Documents" / "Ardenix" / "CompBase";
    }
    // The tournament file the program opens first: both engines, a blitz of three seconds, at
    // most ten moves.
    void WriteTournament() {
        const std::filesystem::path uci =
            program.Home().parent_path() / "data" / "Ardenix" / "Engines.UCI";
        std::filesystem::create_directories(uci);
        std::filesystem::create_directories(CompBase());
        RZConfig config(DirEntry(SString((CompBase() / "Default.rztourn").c_str())));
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
            const std::filesystem::path descriptor = uci / (std::string(names[i]) + ".uci");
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
};

TEST_F(EngineTournamentPath, TheLastTournamentOpensAndPlaysItsGameOnTheBoard) {
    for (const char* engine : {"/usr/games/stockfish", "/usr/games/fairy-stockfish"})
        if (!std::filesystem::exists(engine))
            GTEST_SKIP() << engine << " is not installed";
    WriteTournament();
    const WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
    const WindowId frame = OpenPlayFrame(portal);
    ASSERT_NE(frame, 0u) << desk.Shot("no-play-frame");

    // Game › New › Tournament..., which opens a tournament's file.
    ASSERT_TRUE(PressSubMenuItem(frame, "Game", "New", "Tournament..."))
        << desk.Shot("no-new-menu");
    const WindowId chooser = WaitForOtherWindow({portal, frame});
    ASSERT_NE(chooser, 0u) << desk.Shot("no-file-dialog");
    desk.Shot("tournament-file", desk.SettledScreen(kWait));
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(chooser, kWait)) << desk.Shot("file-dialog-stays");

    const WindowId dialog = WaitForOtherWindow({portal, frame});
    ASSERT_NE(dialog, 0u) << desk.Shot("no-tournament-dialog");
    EXPECT_EQ(desk.WindowTitle(dialog), "Engine Tournament") << desk.Shot("not-tournament");
    const Rect area = desk.WindowRect(dialog);
    desk.Shot("tournament-dialog",
              desk.WaitForScreen(
                  [&](const ScreenImage& now) { return Desktop::IsPainted(now, area); }, kWait));
    desk.Click(area.x + area.width * kStartButton.first / kDialogWidth,
               area.y + area.height * kStartButton.second / kDialogHeight);
    ASSERT_TRUE(desk.WaitForWindowGone(dialog, kWait)) << desk.Shot("tournament-dialog-stays");

    // The game runs on the board until the program reports the tournament complete.
    // The report is the information box (the engines' loading pages come
    // and go before it).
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
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(report, kWait)) << desk.Shot("report-stays");

    // The finished tournament's database shows in the database window: its one game.
    const WindowId database = WaitForTitled("EngTourn");
    ASSERT_NE(database, 0u) << desk.Shot("no-tournament-database");
    EXPECT_NE(desk.WindowTitle(database).find("1 "), std::string::npos)
        << desk.WindowTitle(database);
    WaitForSettledWindow(database);
    desk.Shot("tournament-database", desk.SettledScreen(kWait));

    ASSERT_TRUE(desk.ClickMenuPath(database, TournamentDatabaseMenus(), "File", "Quit", kWait))
        << desk.Shot("no-database-file-menu");
    ASSERT_EQ(WaitForEnd(), 0);
    EXPECT_TRUE(std::filesystem::exists(CompBase() / "EngTourn.rzh"));
    RZConfig config(DirEntry(SString((CompBase() / "Default.rztourn").c_str())));
    config.OpenGroup(SString("Tournament"));
    bool created = false;
    EXPECT_TRUE(config.ReadBool(SString("Created"), created));
    EXPECT_TRUE(created);
}

} // namespace
} // namespace desktoptest
