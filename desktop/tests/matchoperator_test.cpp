// The match operator's tool bar: Game › New › Engine Match... with Stockfish against
// Fairy-Stockfish in two games at the match dialog's blitz level shows, while the games play,
// the engine-match layout with the operator's bar (stop, adjudicate, cross table) beside the
// stop button. Adjudicate on it opens the adjudication dialog over the running game, and its
// choice (1-0) ends the game, whose button is off until the next game runs; Cross Table then
// shows the match database in the database window with the first game stored; the second game
// adjudicated a draw, the result table comes, the database shows both games, and the
// operator's bar goes with the match: the tool bar row is as it was before. The stored games
// carry the results chosen.
#include "app/chess/rzgame.h"
#include "app/db/database/rzgdatabase.h"
#include "desktop/harness/commandrun.h"
#include "desktop/tests/desktoptest.h"
#include "desktop/tests/enginematchdialog.h"
#include "desktop/tests/operatorbar.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace desktoptest {
// A namespace of its own: the desktop tests build as one unit with the other paths' helpers.
namespace matchoperator {

using operatorbar::Buttons;
using operatorbar::FindOperatorBar;
using operatorbar::OperatorBar;

// The match dialog's size and its controls' middles, in its description's units.
using matchdialog::kGamesField;
using matchdialog::kMatchHeight;
using matchdialog::kMatchWidth;
using matchdialog::kMovesField;
using matchdialog::kSelectBlack;
using matchdialog::kSelectWhite;
// The adjudication dialog's title, its size and its "1-0" and "1/2-1/2" choices, in its
// description's units.
constexpr const char* kAdjudicationTitle = "^Adjudicate game$";
constexpr int kAdjudicationWidth = 170;
constexpr int kAdjudicationHeight = 120;
constexpr std::pair<int, int> kWhiteWins{25, 23};
constexpr std::pair<int, int> kDraw{25, 37};
// The digits of a running clock, and how many of their pixels show a clock running.
constexpr Rgb kRunningClock{255, 255, 0};
constexpr int kLeastClockInk = 200;
// Engines loading and the games' first moves on a loaded machine.
constexpr auto kOperatorWait = 6 * kWait;

class MatchOperatorPath : public DesktopTest {
protected:
    void InstallEngines() { matchdialog::InstallMatchEngines(program.Home()); }
    // The match dialog set up for two games of at most 100 moves, Stockfish against
    // Fairy-Stockfish, and confirmed.
    void StartMatch(WindowId portal, WindowId frame) {
        ASSERT_TRUE(PressSubMenuItem(frame, "Game", "New", "Engine &Match..."))
            << desk.Shot("no-new-menu");
        const WindowId dialog = WaitForOtherWindow({portal, frame});
        ASSERT_NE(dialog, 0u) << desk.Shot("no-match-dialog");
        WaitForSettledWindow(dialog);
        for (const auto& [place, keys] :
             {std::pair{kSelectWhite, std::vector<std::string>{}},
              std::pair{kSelectBlack, std::vector<std::string>{"Down"}}}) {
            ClickDialogPlace(dialog, place, kMatchWidth, kMatchHeight);
            const WindowId invite = WaitForOtherWindow({portal, frame, dialog});
            ASSERT_NE(invite, 0u) << desk.Shot("no-invitation");
            WaitForSettledWindow(invite);
            for (const std::string& key : keys)
                desk.Key(key);
            desk.Key("Return");
            ASSERT_TRUE(desk.WaitForWindowGone(invite, kWait)) << desk.Shot("invitation-stays");
            WaitForSettledWindow(dialog);
        }
        TypeIntoDialogField(dialog, kGamesField, kMatchWidth, kMatchHeight, "2");
        TypeIntoDialogField(dialog, kMovesField, kMatchWidth, kMatchHeight, "100");
        desk.Shot("match-set-up", desk.SettledScreen(kWait));
        desk.Key("Return");
        ASSERT_TRUE(desk.WaitForWindowGone(dialog, kWait)) << desk.Shot("match-dialog-stays");
    }
    // Clicks the button and answers the adjudication dialog that opens with the choice.
    void Adjudicate(const Rect& button, std::pair<int, int> choice, const std::string& name) {
        desk.Click(button.x + button.width / 2, button.y + button.height / 2);
        WindowId dialog = 0;
        WaitUntil(
            [&] {
                const std::vector<WindowId> found = desk.FindWindows(kAdjudicationTitle);
                dialog = found.empty() ? 0 : found.front();
                return dialog != 0;
            },
            kOperatorWait);
        ASSERT_NE(dialog, 0u) << "Adjudicate opened nothing; " << desk.Shot("no-adjudication");
        WaitForSettledWindow(dialog);
        ClickDialogPlace(dialog, choice, kAdjudicationWidth, kAdjudicationHeight);
        desk.Shot(name, desk.SettledScreen(kWait));
        desk.Key("Return");
        ASSERT_TRUE(desk.WaitForWindowGone(dialog, kWait)) << desk.Shot("adjudication-stays");
    }
    // Waits until a game runs: the clock of the side to move runs (its digits turn from red to
    // yellow) and no engine's loading page stands.
    void WaitForGame(WindowId frame) {
        const Rect area = desk.WindowRect(frame);
        bool running = false;
        desk.WaitForScreen(
            [&](const ScreenImage& now) {
                return now.CountColour(area, kRunningClock, 40) > kLeastClockInk &&
                       desk.FindWindows("^Loading engine$").empty();
            },
            kOperatorWait, &running);
        ASSERT_TRUE(running) << "no game runs; " << desk.Shot("no-game-runs");
    }
    // Waits until the running game's board shows a move played: the board's part of the frame
    // (its left third, below the bars) changes from what it shows now.
    void WaitForAMove(WindowId frame) {
        const Rect window = desk.WindowRect(frame);
        const Rect board{window.x, window.y + window.height / 10, window.width / 3,
                         window.height / 2};
        const ScreenImage now = desk.Screen();
        bool moved = false;
        desk.WaitForScreen(
            [&](const ScreenImage& later) { return !later.DifferenceFrom(now, board).Empty(); },
            kOperatorWait, &moved);
        ASSERT_TRUE(moved) << "no move is played; " << desk.Shot("no-move");
    }
    // Turns to the window as a user does from the task list.
    bool TurnTo(WindowId window) {
        desktop::RunTool({"xdotool", "windowactivate", "--sync", std::to_string(window)});
        return desk.WaitForActive(window, kWait);
    }
    // The match database the program wrote below its home; empty when there is none.
    std::filesystem::path MatchDatabase() const {
        for (const auto& entry :
             std::filesystem::recursive_directory_iterator(program.Home().parent_path()))
            if (entry.path().filename() == "EngMatch.rzh")
                return entry.path();
        return {};
    }
};

TEST_F(MatchOperatorPath, AdjudicateEndsTheRunningGameAndCrossTableShowsTheGamesPlayed) {
    for (const char* engine : {"/usr/games/stockfish", "/usr/games/fairy-stockfish"})
        if (!std::filesystem::exists(engine))
            GTEST_SKIP() << engine << " is not installed";
    InstallEngines();
    const WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
    const WindowId frame = OpenPlayFrame(portal);
    ASSERT_NE(frame, 0u) << desk.Shot("no-play-frame");
    const ScreenImage before = desk.SettledScreen(kWait);
    const Rect row = operatorbar::ToolBarRow(desk, frame, before);
    ASSERT_FALSE(row.Empty()) << desk.Shot("no-menu-bar", before);
    const std::vector<Rect> normal = Buttons(row, before);

    ASSERT_NO_FATAL_FAILURE(StartMatch(portal, frame));
    // The games play in the match layout: the row holds the stop button and, beside it, the
    // operator's bar of three buttons (stop, adjudicate, cross table) only.
    OperatorBar bar;
    bool shown = false;
    desk.WaitForScreen(
        [&](const ScreenImage& now) {
            bar = FindOperatorBar(Buttons(row, now));
            return bar.found;
        },
        kOperatorWait, &shown);
    ASSERT_TRUE(shown) << "the operator's bar did not come; " << desk.Shot("no-operator-bar");
    ASSERT_NO_FATAL_FAILURE(WaitForGame(frame));
    ASSERT_NO_FATAL_FAILURE(WaitForAMove(frame));
    desk.Shot("match-layout", desk.Screen());

    // The first game: White is judged the winner. The button is off between the games (a game
    // ended is not judged again) and on again once the second game runs.
    const ScreenImage judgeable = desk.Screen();
    ASSERT_NO_FATAL_FAILURE(Adjudicate(bar.adjudicate, kWhiteWins, "adjudicate-first"));
    bool off = false;
    desk.WaitForScreen(
        [&](const ScreenImage& now) {
            return !now.DifferenceFrom(judgeable, bar.adjudicate).Empty();
        },
        kWait, &off);
    EXPECT_TRUE(off) << "the judged game's button stays on; " << desk.Shot("button-stays-on");
    // The table shows the first game stored in the match database.
    desk.Click(bar.crossTable.x + bar.crossTable.width / 2,
               bar.crossTable.y + bar.crossTable.height / 2);
    const WindowId table = WaitForTitled("EngMatch");
    ASSERT_NE(table, 0u) << "Cross Table showed nothing; " << desk.Shot("no-cross-table");
    EXPECT_NE(desk.WindowTitle(table).find("1 game"), std::string::npos) << desk.WindowTitle(table);
    WaitForSettledWindow(table);
    desk.Shot("cross-table");

    // The second game judged a draw; the match ends with both games in its table.
    ASSERT_TRUE(TurnTo(frame)) << desk.Shot("frame-not-back");
    bool on = false;
    desk.WaitForScreen(
        [&](const ScreenImage& now) {
            return now.DifferenceFrom(judgeable, bar.adjudicate).Empty();
        },
        kOperatorWait, &on);
    ASSERT_TRUE(on) << "the second game cannot be judged; " << desk.Shot("button-off");
    ASSERT_NO_FATAL_FAILURE(WaitForAMove(frame));
    ASSERT_NO_FATAL_FAILURE(Adjudicate(bar.adjudicate, kDraw, "adjudicate-second"));
    WindowId result = 0;
    desk.WaitForScreen(
        [&](const ScreenImage&) {
            const std::vector<WindowId> found = desk.FindWindows("^Engine match result$");
            result = found.empty() ? 0 : found.front();
            return result != 0;
        },
        kOperatorWait);
    ASSERT_NE(result, 0u) << desk.Shot("no-result-table");
    WaitForSettledWindow(result);
    desk.Shot("match-result");
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(result, kWait)) << desk.Shot("result-table-stays");

    // The match shows its database with both games; back in the play frame, the operator's
    // bar went with the match: the row has its buttons of before.
    EXPECT_TRUE(WaitUntil([&] {
        return desk.WindowTitle(table).find("2 games") != std::string::npos;
    })) << desk.WindowTitle(table)
        << "; " << desk.Shot("second-game-missing");
    ASSERT_TRUE(TurnTo(frame)) << desk.Shot("frame-not-back-after-match");
    bool back = false;
    desk.WaitForScreen(
        [&](const ScreenImage& now) {
            const std::vector<Rect> buttons = Buttons(row, now);
            return buttons.size() > 2 && buttons.back().Right() == normal.back().Right();
        },
        kWait, &back);
    EXPECT_TRUE(back) << "the tool bars did not come back; " << desk.Shot("bars-not-back");

    // Both games stored with the adjudicated results: 1-0, then the draw, each with
    // "adjud." on its last move.
    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "File", "Quit", kWait))
        << desk.Shot("no-file-menu");
    ASSERT_EQ(WaitForEnd(), 0);
    ASSERT_FALSE(MatchDatabase().empty()) << "no match database";
    RzgDatabase database(SString(MatchDatabase().c_str()), false, false);
    ASSERT_EQ(database.GetGameCount(), 2);
    for (const auto& [number, expected] : {std::pair{1, 2}, std::pair{2, 1}}) {
        RZGame game;
        ASSERT_EQ(database.LoadGame(number, &game, 0), 0);
        EXPECT_EQ(game.header.GetResult(), expected) << "game " << number;
        EXPECT_GT(game.body.mainLine.GetCount(), 0) << "game " << number;
    }
}

} // namespace matchoperator
} // namespace desktoptest
