// Engine management: in the play frame, Analysis > Engine Management... opens the dialog with
// its two engine lists, painted; Escape closes it and the frame stays. Stockfish, installed by
// a description in the user's UCI folder, is switched off from the keyboard and OK moves its
// description aside. Analysis > Create UCI Engine... adds Stockfish by its path, typed into
// the program chooser: the setup shows the name Stockfish reports, and OK writes its
// description into the user's UCI folder. With an option changed in its option editor (and a
// name of its own), the new engine is chosen in Analysis > Add Kibitzer... and analyses in an
// engine pane of the game window.
#include "desktop/tests/desktoptest.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace desktoptest {
namespace {

using EngineManagementPath = DesktopTest;

// The text of the engine description in the UCI folder that lists options; empty while there
// is none (the setup writes it as its dialog goes).
std::string Description(const std::filesystem::path& uci) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(uci, error)) {
        if (entry.path().extension() != ".uci")
            continue;
        const std::string text = FileBytes(entry.path());
        if (text.find("[OPTIONS]") != std::string::npos)
            return text;
    }
    return {};
}

TEST_F(EngineManagementPath, AnalysisEngineManagementOpensTheDialogAndEscapeClosesIt) {
    const WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
    const WindowId frame = OpenPlayFrame(portal);
    ASSERT_NE(frame, 0u) << desk.Shot("no-play-frame");
    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "Analysis", "Engine Management...", kWait))
        << desk.Shot("no-engine-management-item");
    const WindowId dialog = WaitForOtherWindow({portal, frame});
    ASSERT_NE(dialog, 0u) << "Analysis > Engine Management showed nothing; "
                          << desk.Shot("no-dialog");
    EXPECT_NE(desk.WindowTitle(dialog).find("Engine Management"), std::string::npos)
        << desk.WindowTitle(dialog) << "; " << desk.Shot("other-window");
    bool painted = false;
    const ScreenImage shown = desk.WaitForScreen(
        [&](const ScreenImage& now) { return Desktop::IsPainted(now, desk.WindowRect(dialog)); },
        kWait, &painted);
    EXPECT_TRUE(painted) << "the dialog is blank; " << desk.Shot("dialog-blank", shown);
    desk.Shot("engine-management", shown);
    desk.Key("Escape");
    EXPECT_TRUE(desk.WaitForWindowGone(dialog, kWait)) << desk.Shot("dialog-stays");
    EXPECT_NE(desk.WindowRect(frame).width, 0) << desk.Shot("frame-gone");
}

TEST_F(EngineManagementPath, StockfishIsSwitchedOffAndOkMovesItsDescription) {
    if (!std::filesystem::exists("/usr/games/stockfish"))
        GTEST_SKIP() << "stockfish is not installed";
    const std::filesystem::path uci =
        program.Home().parent_path() / "data" / "Ardenix" / "Engines.UCI";
    std::filesystem::create_directories(uci);
    std::ofstream(uci / "Stockfish.uci")
        << "[ENGINE]\nName=Stockfish\nAuthor=The Stockfish developers\n"
        << "Filename=/usr/games/stockfish\n";
    const WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
    const WindowId frame = OpenPlayFrame(portal);
    ASSERT_NE(frame, 0u) << desk.Shot("no-play-frame");
    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "Analysis", "Engine Management...", kWait))
        << desk.Shot("no-engine-management-item");
    const WindowId dialog = WaitForOtherWindow({portal, frame});
    ASSERT_NE(dialog, 0u) << desk.Shot("no-dialog");
    const Rect area = desk.WindowRect(dialog);
    // Stockfish, the second line of the active list (after the mate plug-in), then ">>", by
    // their places in the dialog's description.
    desk.Click(area.x + area.width * 30 / 300, area.y + area.height * 18 / 170 + 20);
    desk.Click(area.x + area.width * 150 / 300, area.y + area.height * 57 / 170);
    const Rect inactive{area.x + area.width * 168 / 300, area.y + area.height * 18 / 170,
                        area.width * 125 / 300, area.height * 20 / 170};
    bool moved = false;
    const ScreenImage shown = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            return now.CountColour(inactive, Rgb{0, 0, 0}, 60) > 20;
        },
        kWait, &moved);
    EXPECT_TRUE(moved) << "no line in the inactive list; " << desk.Shot("not-moved", shown);
    desk.Shot("stockfish-inactive", shown);
    // OK, by its place in the dialog's description.
    desk.Click(area.x + area.width * 213 / 300, area.y + area.height * 157 / 170);
    EXPECT_TRUE(desk.WaitForWindowGone(dialog, kWait)) << desk.Shot("dialog-stays");
    EXPECT_TRUE(WaitUntil([&] {
        return std::filesystem::exists(uci / "Inactive Engines" / "Stockfish.uci");
    })) << desk.Shot("description-not-moved");
    EXPECT_FALSE(std::filesystem::exists(uci / "Stockfish.uci"));
}

TEST_F(EngineManagementPath, CreateUciEngineAddsStockfishByItsPath) {
    if (!std::filesystem::exists("/usr/games/stockfish"))
        GTEST_SKIP() << "stockfish is not installed";
    const WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
    const WindowId frame = OpenPlayFrame(portal);
    ASSERT_NE(frame, 0u) << desk.Shot("no-play-frame");
    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "Analysis", "Create UCI Engine...", kWait))
        << desk.Shot("no-create-uci-item");
    const WindowId dialog = WaitForOtherWindow({portal, frame});
    ASSERT_NE(dialog, 0u) << "Analysis > Create UCI Engine showed nothing; "
                          << desk.Shot("no-setup");
    bool painted = false;
    const ScreenImage shown = desk.WaitForScreen(
        [&](const ScreenImage& now) { return Desktop::IsPainted(now, desk.WindowRect(dialog)); },
        kWait, &painted);
    EXPECT_TRUE(painted) << "the setup is blank; " << desk.Shot("setup-blank", shown);
    desk.Shot("create-uci-engine", shown);
    // "..." at the right of the program row opens the chooser.
    const Rect area = desk.WindowRect(dialog);
    desk.Click(area.x + area.width - 45, area.y + 37);
    const WindowId chooser = WaitForOtherWindow({portal, frame, dialog});
    ASSERT_NE(chooser, 0u) << desk.Shot("no-chooser");
    desk.Shot("chooser");
    desk.Type("/usr/games/stockfish");
    desk.Key("Return");
    EXPECT_TRUE(desk.WaitForWindowGone(chooser, kWait)) << desk.Shot("chooser-stays");
    // Stockfish is started and reports its name into the name field, once the setup shows
    // again where the chooser's white file list was.
    const Rect name{area.x + area.width * 42 / 100, area.y + 84, area.width * 50 / 100, 20};
    const Rect list{area.x + area.width * 42 / 100, area.y + 110, area.width * 50 / 100, 100};
    bool named = false;
    const ScreenImage reported = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            return now.CountColour(list, Rgb{255, 255, 255}, 8) < list.width * list.height / 2 &&
                   now.CountColour(name, Rgb{0, 0, 0}, 80) > 30;
        },
        kWait, &named);
    EXPECT_TRUE(named) << "no name reported; " << desk.Shot("no-name", reported);
    desk.Shot("stockfish-reported", reported);
    // OK writes the description into the user's UCI folder (Return would press "..." again,
    // which has the keyboard since its click).
    ASSERT_TRUE(PressButton(dialog, "OK"));
    EXPECT_TRUE(desk.WaitForWindowGone(dialog, kWait)) << desk.Shot("setup-stays");
    const std::filesystem::path uci =
        program.Home().parent_path() / "data" / "Ardenix" / "Engines.UCI";
    EXPECT_TRUE(WaitUntil([&] { return !Description(uci).empty(); }))
        << desk.Shot("no-description");
}

TEST_F(EngineManagementPath, StockfishWithAnEditedOptionAnalysesInTheGameWindow) {
    if (!std::filesystem::exists("/usr/games/stockfish"))
        GTEST_SKIP() << "stockfish is not installed";
    const WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
    const WindowId frame = OpenPlayFrame(portal);
    ASSERT_NE(frame, 0u) << desk.Shot("no-play-frame");
    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "Analysis", "Create UCI Engine...", kWait))
        << desk.Shot("no-create-uci-item");
    const WindowId setup = WaitForOtherWindow({portal, frame});
    ASSERT_NE(setup, 0u) << desk.Shot("no-setup");
    WaitForSettledWindow(setup);
    const Rect area = desk.WindowRect(setup);
    desk.Click(area.x + area.width - 45, area.y + 37);
    const WindowId chooser = WaitForOtherWindow({portal, frame, setup});
    ASSERT_NE(chooser, 0u) << desk.Shot("no-chooser");
    desk.Type("/usr/games/stockfish");
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(chooser, kWait)) << desk.Shot("chooser-stays");
    WaitForSettledWindow(setup);
    desk.Shot("stockfish-reported");
    // Parameters... opens the option editor over Stockfish's options.
    desk.Click(area.x + 159, area.y + 158);
    const WindowId options = WaitForOtherWindow({portal, frame, setup});
    ASSERT_NE(options, 0u) << desk.Shot("no-option-editor");
    WaitForSettledWindow(options);
    desk.Shot("option-editor");
    // Skill Level, the third row of Stockfish's options, takes 10; Return is the editor's OK.
    const Rect editor = desk.WindowRect(options);
    desk.Click(editor.x + editor.width - 60, editor.y + 85);
    desk.Key("ctrl+a");
    desk.Type("10");
    desk.Shot("skill-level-typed");
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(options, kWait)) << desk.Shot("option-editor-stays");
    // Changed settings need a name of their own, behind the one the engine reports; OK of the
    // setup then writes the description with the changed option.
    desk.Click(area.x + area.width * 70 / 100, area.y + 94);
    desk.Key("End");
    desk.Type(" Skill 10");
    desk.Shot("named");
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(setup, kWait)) << desk.Shot("setup-stays");
    const std::filesystem::path uci =
        program.Home().parent_path() / "data" / "Ardenix" / "Engines.UCI";
    std::string described;
    WaitUntil([&] {
        described = Description(uci);
        return described.find("Skill Level=10") != std::string::npos;
    });
    EXPECT_NE(described.find("Skill Level=10"), std::string::npos)
        << described << desk.Shot("option-not-written");

    // Analysis > Add Kibitzer... offers the installed engines.
    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "Analysis", "Add Kibitzer...", kWait))
        << desk.Shot("no-add-kibitzer-item");
    const WindowId chooserDialog = WaitForOtherWindow({portal, frame});
    ASSERT_NE(chooserDialog, 0u) << desk.Shot("no-engine-dialog");
    WaitForSettledWindow(chooserDialog);
    desk.Shot("engine-dialog");
    // The list starts on the configured engine, Stockfish; the new engine is the line below.
    desk.Key("Down");
    desk.Shot("new-engine-chosen");
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(chooserDialog, kWait)) << desk.Shot("engine-dialog-stays");
    // The engine runs, and its pane shows its lines, which change while it thinks.
    bool started = false;
    desk.WaitForScreen(
        [&](const ScreenImage&) { return !RunningChildren(program.Pid(), "stockfish").empty(); },
        3 * kWait, &started);
    ASSERT_TRUE(started) << "stockfish was not started; " << desk.Shot("no-engine");
    // The pane opens in the frame's side column (right of the board); once it stands, its
    // score, depth and lines keep changing while the engine thinks.
    const Rect window = desk.WindowRect(frame);
    const Rect column{window.x + window.width * 63 / 100, window.y + window.height / 8,
                      window.width * 36 / 100, window.height * 7 / 8 - 30};
    PassLayout(desk, column);
    const Rect band = ThinkingBand(desk, column, 3 * kWait);
    const ScreenImage later = desk.Screen();
    EXPECT_GE(later.DarkSpans(Rect{column.x, band.y, column.width, band.height}, false, 2).size(),
              3u)
        << "no engine pane that thinks; " << desk.Shot("no-pane", later);
    desk.Shot("analysing", later);
}

} // namespace
} // namespace desktoptest
