// Engine match: in the play frame, Game › New › Engine Match... opens the match dialog; Select
// for White and for Black invites Fairy-Stockfish and Stockfish from the installed engines,
// Fixed Depth asks one ply for each, two games of at most 40 moves are typed, and OK plays
// them on the board, one after the other, the title naming the running game's two engines;
// the result table lists both games under the score, the match database then shows in the
// database window with both games, dated today, and the match file keeps both engines for the
// next match. A second match in the same session, started while the
// database window shows the first one's games, is offered the first one's number of games and
// move limit, stores its games beside them and shows its own table; File › Open then opens
// its dialog at once, without a question about the match's last game.
#include "app/chess/rzgame.h"
#include "app/db/database/rzgdatabase.h"
#include "app/pgn/pgnwriter.h"
#include "app/settings/rzconfig.h"
#include "desktop/harness/commandrun.h"
#include "desktop/tests/desktoptest.h"
#include "desktop/tests/enginematchdialog.h"

#include <cctype>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

namespace desktoptest {
namespace {

// The match dialog's size and its controls' middles, in its description's units.
using matchdialog::kFixedDepth;
using matchdialog::kGamesField;
using matchdialog::kMatchHeight;
using matchdialog::kMatchWidth;
using matchdialog::kMovesField;
using matchdialog::kSelectBlack;
using matchdialog::kSelectWhite;
// Two engines loading and two games of one-ply searches; a loaded machine takes longer.
constexpr auto kMatchWait = 12 * kWait;

class EngineMatchPath : public DesktopTest {
protected:
    // The engines the program finds installed: Fairy-Stockfish and Stockfish.
    void InstallEngines() { matchdialog::InstallMatchEngines(program.Home()); }
    // Waits for a dialog over the known windows, shoots it and answers it with the keys.
    bool AnswerDialog(const std::vector<WindowId>& known, const std::string& name,
                      const std::vector<std::string>& keys, const std::string& typed = "") {
        const WindowId dialog = WaitForOtherWindow(known);
        if (dialog == 0)
            return false;
        const Rect area = desk.WindowRect(dialog);
        desk.Shot(name, desk.WaitForScreen(
                            [&](const ScreenImage& now) { return Desktop::IsPainted(now, area); },
                            kWait));
        for (const std::string& key : keys)
            desk.Key(key);
        if (!typed.empty())
            desk.Type(typed);
        desk.Key("Return");
        return desk.WaitForWindowGone(dialog, kWait);
    }
    // Waits for the match's result table, shoots it painted and closes it with Return; false
    // when it did not come or stayed.
    bool CloseResultTable(const std::string& shot) {
        WindowId result = 0;
        desk.WaitForScreen(
            [&](const ScreenImage&) {
                const std::vector<WindowId> found = desk.FindWindows("^Engine match result$");
                result = found.empty() ? 0 : found.front();
                return result != 0;
            },
            kMatchWait);
        if (result == 0)
            return false;
        const Rect area = desk.WindowRect(result);
        desk.Shot(shot, desk.WaitForScreen(
                            [&](const ScreenImage& now) { return Desktop::IsPainted(now, area); },
                            kWait));
        if (!desk.WaitForActive(result, kWait))
            return false;
        desk.Key("Return");
        return desk.WaitForWindowGone(result, kWait);
    }
    // Turns to the window as a user does from the task list: the window manager activates it.
    bool TurnTo(WindowId window) {
        desktop::RunTool({"xdotool", "windowactivate", "--sync", std::to_string(window)});
        return desk.WaitForActive(window, kWait);
    }
    // The file of the name the program wrote below its home; empty when there is none.
    std::filesystem::path StoredFile(const std::string& name) const {
        for (const auto& entry :
             std::filesystem::recursive_directory_iterator(program.Home().parent_path()))
            if (entry.path().filename() == name)
                return entry.path();
        return {};
    }
    // Today as a PGN date tag writes it: "2027.01.02".
    static std::string Today() {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        char text[16];
        std::strftime(text, sizeof text, "%Y.%m.%d", &local);
        return text;
    }
    // The value of the key in the group "Engines" of the match file; empty when missing.
    std::string StoredEngineName(const char* key) const {
        for (const auto& entry :
             std::filesystem::recursive_directory_iterator(program.Home().parent_path()))
            if (entry.path().filename() == "CompComp.rzmatch") {
                RZConfig config(DirEntry(SString(entry.path().c_str())));
                config.OpenGroup(SString("Engines"));
                SString value;
                return config.ReadString(SString(key), value) ? value.GetStr() : "";
            }
        return "";
    }
};

TEST_F(EngineMatchPath, TwoEnginesPlayAMatchOnTheBoardAndTheResultTableShowsIt) {
    for (const char* engine : {"/usr/games/stockfish", "/usr/games/fairy-stockfish"})
        if (!std::filesystem::exists(engine))
            GTEST_SKIP() << engine << " is not installed";
    InstallEngines();
    const WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
    const WindowId frame = OpenPlayFrame(portal);
    ASSERT_NE(frame, 0u) << desk.Shot("no-play-frame");

    ASSERT_TRUE(PressSubMenuItem(frame, "Game", "New", "Engine &Match..."))
        << desk.Shot("no-new-menu");
    const WindowId dialog = WaitForOtherWindow({portal, frame});
    ASSERT_NE(dialog, 0u) << "Engine Match showed nothing; " << desk.Shot("no-match-dialog");
    EXPECT_EQ(desk.WindowTitle(dialog), "Engine vs. Engine") << desk.Shot("not-match-dialog");
    const Rect area = desk.WindowRect(dialog);
    desk.Shot("match-dialog",
              desk.WaitForScreen(
                  [&](const ScreenImage& now) { return Desktop::IsPainted(now, area); }, kWait));

    // White: the first installed engine; Black: the second.
    ClickDialogPlace(dialog, kSelectWhite, kMatchWidth, kMatchHeight);
    ASSERT_TRUE(AnswerDialog({portal, frame, dialog}, "invite-white", {}))
        << desk.Shot("no-invitation");
    // The match dialog takes clicks again once it has shown White's engine.
    WaitForSettledWindow(dialog);
    ClickDialogPlace(dialog, kSelectBlack, kMatchWidth, kMatchHeight);
    ASSERT_TRUE(AnswerDialog({portal, frame, dialog}, "invite-black", {"Down"}))
        << desk.Shot("no-second-invitation");
    // Fixed Depth: one ply for each engine.
    ClickDialogPlace(dialog, kFixedDepth, kMatchWidth, kMatchHeight);
    for (const char* side : {"depth-white", "depth-black"})
        ASSERT_TRUE(
            AnswerDialog({portal, frame, dialog}, side, {"End", "BackSpace", "BackSpace"}, "1"))
            << desk.Shot(std::string("no-") + side);
    TypeIntoDialogField(dialog, kGamesField, kMatchWidth, kMatchHeight, "2");
    TypeIntoDialogField(dialog, kMovesField, kMatchWidth, kMatchHeight, "40");
    const ScreenImage before = desk.SettledScreen(kWait);
    desk.Shot("match-set-up", before);
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(dialog, kWait)) << desk.Shot("match-dialog-stays");

    // While the games play, the title names the running game's two engines, White first.
    std::string title;
    EXPECT_TRUE(WaitUntil(
        [&] {
            title = desk.WindowTitle(frame);
            return title.find("Fairy-Stockfish - Stockfish") != std::string::npos ||
                   title.find("Stockfish - Fairy-Stockfish") != std::string::npos;
        },
        kMatchWait))
        << "the title during the match: " << title << "; " << desk.Shot("title-without-engines");
    // The running game: its clocks count the engines' used time up (the match searches to a
    // fixed depth, without a time limit).
    desk.Shot("match-titled", desk.Screen());
    // The games run on the board until the result table comes.
    desk.Shot("match-playing", desk.SettledScreen(kWait));
    WindowId result = 0;
    desk.WaitForScreen(
        [&](const ScreenImage&) {
            const std::vector<WindowId> found = desk.FindWindows("^Engine match result$");
            result = found.empty() ? 0 : found.front();
            return result != 0;
        },
        kMatchWait);
    ASSERT_NE(result, 0u) << desk.Shot("no-result-table");
    const Rect resultArea = desk.WindowRect(result);
    desk.Shot(
        "match-result",
        desk.WaitForScreen(
            [&](const ScreenImage& now) { return Desktop::IsPainted(now, resultArea); }, kWait));
    // The games were played on the board: its left part, beside the dialogs, changed.
    const Rect frameArea = desk.WindowRect(frame);
    const Rect boardPart{frameArea.x, frameArea.y + frameArea.height / 4, frameArea.width / 4,
                         frameArea.height / 2};
    EXPECT_FALSE(desk.Screen().DifferenceFrom(before, boardPart).Empty())
        << desk.Shot("board-unchanged");
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(result, kWait)) << desk.Shot("result-table-stays");

    // The match database opens in the database window with the two games.
    const WindowId database = WaitForTitled("EngMatch");
    ASSERT_NE(database, 0u) << desk.Shot("no-match-database");
    EXPECT_NE(desk.WindowTitle(database).find("2 "), std::string::npos)
        << desk.WindowTitle(database);
    WaitForSettledWindow(database);
    desk.Shot("match-database", desk.SettledScreen(kWait));

    ASSERT_TRUE(desk.ClickMenuPath(database, DatabaseWindowMenus(), "File", "Quit", kWait))
        << desk.Shot("no-database-file-menu");
    ASSERT_EQ(WaitForEnd(), 0);
    EXPECT_EQ(StoredEngineName("Name0"), "Fairy-Stockfish");
    EXPECT_EQ(StoredEngineName("Name1"), "Stockfish");
    // Both games are stored dated today, as every game the program plays.
    const std::filesystem::path stored = StoredFile("EngMatch.rzh");
    ASSERT_FALSE(stored.empty()) << "no match database";
    RzgDatabase games(SString(stored.c_str()), false, false);
    ASSERT_EQ(games.GetGameCount(), 2);
    for (int n = 1; n <= 2; ++n) {
        RZGame game;
        ASSERT_EQ(games.LoadGame(n, &game, 0), 0);
        PgnWriter writer;
        const std::string pgn = writer.WriteGame(game);
        EXPECT_NE(pgn.find("[Date \"" + Today() + "\"]"), std::string::npos) << pgn;
    }
}

TEST_F(EngineMatchPath, ASecondMatchStoresItsGamesBesideTheFirstAndShowsItsTable) {
    for (const char* engine : {"/usr/games/stockfish", "/usr/games/fairy-stockfish"})
        if (!std::filesystem::exists(engine))
            GTEST_SKIP() << engine << " is not installed";
    InstallEngines();
    const WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
    const WindowId frame = OpenPlayFrame(portal);
    ASSERT_NE(frame, 0u) << desk.Shot("no-play-frame");

    // The first match: two games of at most three moves, one ply deep.
    ASSERT_TRUE(PressSubMenuItem(frame, "Game", "New", "Engine &Match..."))
        << desk.Shot("no-new-menu");
    WindowId dialog = WaitForOtherWindow({portal, frame});
    ASSERT_NE(dialog, 0u) << desk.Shot("no-match-dialog");
    WaitForSettledWindow(dialog);
    ClickDialogPlace(dialog, kSelectWhite, kMatchWidth, kMatchHeight);
    ASSERT_TRUE(AnswerDialog({portal, frame, dialog}, "invite-white", {}))
        << desk.Shot("no-invitation");
    WaitForSettledWindow(dialog);
    ClickDialogPlace(dialog, kSelectBlack, kMatchWidth, kMatchHeight);
    ASSERT_TRUE(AnswerDialog({portal, frame, dialog}, "invite-black", {"Down"}))
        << desk.Shot("no-second-invitation");
    ClickDialogPlace(dialog, kFixedDepth, kMatchWidth, kMatchHeight);
    for (const char* side : {"depth-white", "depth-black"})
        ASSERT_TRUE(
            AnswerDialog({portal, frame, dialog}, side, {"End", "BackSpace", "BackSpace"}, "1"))
            << desk.Shot(std::string("no-") + side);
    TypeIntoDialogField(dialog, kGamesField, kMatchWidth, kMatchHeight, "2");
    TypeIntoDialogField(dialog, kMovesField, kMatchWidth, kMatchHeight, "3");
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(dialog, kWait)) << desk.Shot("match-dialog-stays");
    ASSERT_TRUE(CloseResultTable("first-result")) << desk.Shot("no-first-result-table");
    const WindowId database = WaitForTitled("EngMatch");
    ASSERT_NE(database, 0u) << desk.Shot("no-match-database");
    EXPECT_NE(desk.WindowTitle(database).find(", 2 games"), std::string::npos)
        << desk.WindowTitle(database);

    // The second match, with the database window still showing the first one's games: the
    // dialog offers the same settings, which OK takes as they are.
    ASSERT_TRUE(TurnTo(frame)) << desk.Shot("frame-not-back");
    ASSERT_TRUE(PressSubMenuItem(frame, "Game", "New", "Engine &Match..."))
        << desk.Shot("no-new-menu-again");
    dialog = WaitForOtherWindow({portal, frame, database});
    ASSERT_NE(dialog, 0u) << desk.Shot("no-second-match-dialog");
    EXPECT_EQ(desk.WindowTitle(dialog), "Engine vs. Engine") << desk.Shot("not-match-dialog");
    WaitForSettledWindow(dialog);
    desk.Shot("second-match-dialog");
    ASSERT_TRUE(desk.WaitForActive(dialog, kWait)) << desk.Shot("dialog-not-active");
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(dialog, kWait)) << desk.Shot("second-dialog-stays");
    ASSERT_TRUE(CloseResultTable("second-result"))
        << "the second match showed no table; " << desk.Shot("no-second-result-table");
    EXPECT_TRUE(WaitUntil([&] {
        return desk.WindowTitle(database).find(", 4 games") != std::string::npos;
    })) << "the second match's games were not stored beside the first's: "
        << desk.WindowTitle(database) << "; " << desk.Shot("second-games-missing");

    // File › Open in the play frame opens its dialog at once.
    ASSERT_TRUE(TurnTo(frame)) << desk.Shot("frame-not-back-after-match");
    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "File", "Open", kWait))
        << desk.Shot("no-file-menu");
    const WindowId opened = WaitForOtherWindow({portal, frame, database});
    ASSERT_NE(opened, 0u) << desk.Shot("nothing-opened");
    EXPECT_EQ(desk.WindowTitle(opened), "Open")
        << "a question before the open dialog; " << desk.Shot("question-first");
    desk.Key("Escape");
}

} // namespace
} // namespace desktoptest
