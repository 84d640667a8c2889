// Engine match panes: in the play frame, whose layout shows no engine pane, a user starts a match
// of Fairy-Stockfish against Stockfish (Game › New › Engine Match..., both engines invited, a
// fixed depth, four games); while the games play, two engine panes stand in the frame, each named
// after one of the two engines and showing that engine's lines as they change; the result table
// follows, and once it is closed no pane names a match engine any more. End, the start button
// of a match engine's pane, stops the match after the games played.
#include "desktop/tests/desktoptest.h"
#include "desktop/tests/enginematchdialog.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace desktoptest {
// Named: the walks are built together, where another walk's names of the match dialog stand.
namespace match_panes {

// The match dialog's size and its controls' middles, in its description's units.
using matchdialog::kFixedDepth;
using matchdialog::kGamesField;
using matchdialog::kMatchHeight;
using matchdialog::kMatchWidth;
using matchdialog::kMovesField;
using matchdialog::kSelectBlack;
using matchdialog::kSelectWhite;
// Two engines loading and two games of shallow searches; a loaded machine takes longer.
constexpr auto kMatchWait = 12 * kWait;

class EngineMatchPanesPath : public DesktopTest {
protected:
    // The engines the program finds installed: Fairy-Stockfish and Stockfish.
    void InstallEngines() { matchdialog::InstallMatchEngines(program.Home()); }
    // Waits for a dialog over the known windows and answers it with the keys and text.
    bool AnswerDialog(const std::vector<WindowId>& known, const std::vector<std::string>& keys,
                      const std::string& typed = "") {
        const WindowId dialog = WaitForOtherWindow(known);
        if (dialog == 0)
            return false;
        WaitForSettledWindow(dialog);
        for (const std::string& key : keys)
            desk.Key(key);
        if (!typed.empty())
            desk.Type(typed);
        desk.Key("Return");
        return desk.WaitForWindowGone(dialog, kWait);
    }
    // Game › New › Engine Match... over the play frame: White the first installed engine
    // (Fairy-Stockfish), Black the second (Stockfish), a fixed depth of the plies for each, the
    // number of games and the moves of each; OK starts the match. Fails the path when a dialog
    // does not come or stays.
    void StartMatch(WindowId portal, WindowId frame, const std::string& plies,
                    const std::string& games, const std::string& moves) {
        ASSERT_TRUE(PressSubMenuItem(frame, "Game", "New", "Engine &Match..."))
            << desk.Shot("no-new-menu");
        const WindowId dialog = WaitForOtherWindow({portal, frame});
        ASSERT_NE(dialog, 0u) << desk.Shot("no-match-dialog");
        WaitForSettledWindow(dialog);
        ClickDialogPlace(dialog, kSelectWhite, kMatchWidth, kMatchHeight);
        ASSERT_TRUE(AnswerDialog({portal, frame, dialog}, {})) << desk.Shot("no-invitation");
        WaitForSettledWindow(dialog);
        ClickDialogPlace(dialog, kSelectBlack, kMatchWidth, kMatchHeight);
        ASSERT_TRUE(AnswerDialog({portal, frame, dialog}, {"Down"}))
            << desk.Shot("no-second-invitation");
        ClickDialogPlace(dialog, kFixedDepth, kMatchWidth, kMatchHeight);
        for (const char* side : {"depth-white", "depth-black"})
            ASSERT_TRUE(
                AnswerDialog({portal, frame, dialog}, {"End", "BackSpace", "BackSpace"}, plies))
                << desk.Shot(std::string("no-") + side);
        TypeIntoDialogField(dialog, kGamesField, kMatchWidth, kMatchHeight, games);
        TypeIntoDialogField(dialog, kMovesField, kMatchWidth, kMatchHeight, moves);
        desk.Key("Return");
        ASSERT_TRUE(desk.WaitForWindowGone(dialog, kWait)) << desk.Shot("match-dialog-stays");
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
    // The engine panes the tree shows now: the text objects named after an engine.
    std::vector<desktop::Accessible> EnginePanes() {
        return Tree().FindAll("text", ".*Stockfish.*");
    }
    // The pane of the engine (Fairy-Stockfish, or Stockfish without Fairy) among the panes.
    static const desktop::Accessible* PaneOf(const std::vector<desktop::Accessible>& panes,
                                             bool fairy) {
        for (const desktop::Accessible& pane : panes)
            if ((pane.name.find("Fairy-Stockfish") != std::string::npos) == fairy)
                return &pane;
        return nullptr;
    }
};

TEST_F(EngineMatchPanesPath, TheTwoEnginesShowTheirLinesInPanesNamedAfterThemWhileTheMatchPlays) {
    for (const char* engine : {"/usr/games/stockfish", "/usr/games/fairy-stockfish"})
        if (!std::filesystem::exists(engine))
            GTEST_SKIP() << engine << " is not installed";
    InstallEngines();
    const WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
    const WindowId frame = OpenPlayFrame(portal);
    ASSERT_NE(frame, 0u) << desk.Shot("no-play-frame");
    EXPECT_TRUE(EnginePanes().empty()) << "an engine pane before the match;\n" << Tree().Describe();
    // Fixed Depth: ten plies for each engine: each line holds several moves, and each search
    // takes long enough for the panes to be read.
    StartMatch(portal, frame, "10", "4", "40");
    if (HasFatalFailure())
        return;

    // While the games play, two panes stand, each named after its engine: its first line is
    // the engine's name, then its search, then its lines, which change as the engine searches
    // move after move. The look ends when both panes have shown two different lines (or the
    // result table came first).
    std::set<std::string> seen[2]; // the line rows of Fairy-Stockfish's pane, of Stockfish's
    std::string misnamed;
    std::size_t mostPanes = 0;
    bool resultFirst = false;
    WaitUntil(
        [&] {
            if (!desk.FindWindows("^Engine match result$").empty())
                return resultFirst = true;
            const std::vector<desktop::Accessible> panes = EnginePanes();
            mostPanes = std::max(mostPanes, panes.size());
            for (const bool fairy : {true, false}) {
                const desktop::Accessible* pane = PaneOf(panes, fairy);
                const desktop::AccessibleInfo info =
                    pane != nullptr ? Tree().Info(*pane) : desktop::AccessibleInfo{};
                if (!info.found)
                    continue;
                const std::size_t nameEnd = info.text.find('\n');
                if ((info.text.substr(0, nameEnd).find("Fairy-Stockfish") != std::string::npos) !=
                    fairy)
                    misnamed = pane->name + " shows " + info.text;
                const std::size_t linesStart =
                    nameEnd == std::string::npos ? nameEnd : info.text.find('\n', nameEnd + 1);
                if (linesStart != std::string::npos && linesStart + 1 < info.text.size())
                    seen[fairy ? 0 : 1].insert(info.text.substr(linesStart + 1));
            }
            if (seen[0].size() >= 2 && seen[1].size() >= 2) {
                desk.Shot("match-panes", desk.Screen());
                return true;
            }
            return false;
        },
        kMatchWait);
    EXPECT_FALSE(resultFirst) << "the match ended before both panes showed two lines";
    EXPECT_EQ(mostPanes, 2u) << "panes named after an engine";
    EXPECT_GE(seen[0].size(), 2u) << "Fairy-Stockfish's pane showed too few lines; "
                                  << Tree().Describe() << desk.Shot("fairy-pane-lines");
    EXPECT_GE(seen[1].size(), 2u) << "Stockfish's pane showed too few lines; " << Tree().Describe()
                                  << desk.Shot("stockfish-pane-lines");
    EXPECT_EQ(misnamed, "") << "a pane's first line names the other engine";

    // The result table follows; closed, it leaves no pane named after a match engine.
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
    ASSERT_TRUE(desk.WaitForActive(result, kWait)) << desk.Shot("result-inactive");
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(result, kWait)) << desk.Shot("result-table-stays");
    EXPECT_TRUE(WaitUntil([&] { return EnginePanes().empty(); }))
        << "a pane still names a match engine;\n"
        << Tree().Describe() << desk.Shot("panes-stay");
}

// A match of twelve games stands in the frame; while the second game plays (Stockfish has
// White), the user clicks End, the start button of Stockfish's pane: the match ends there. The
// result table follows, and the match database holds the games finished before the click, not
// all twelve; no pane names a match engine after it.
TEST_F(EngineMatchPanesPath, EndInAnEnginesPaneStopsTheMatchAfterTheGamesPlayed) {
    for (const char* engine : {"/usr/games/stockfish", "/usr/games/fairy-stockfish"})
        if (!std::filesystem::exists(engine))
            GTEST_SKIP() << engine << " is not installed";
    InstallEngines();
    const WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
    const WindowId frame = OpenPlayFrame(portal);
    ASSERT_NE(frame, 0u) << desk.Shot("no-play-frame");
    // Ten plies for each engine and twenty moves a game: the twelve games last far longer than
    // the user takes to click.
    StartMatch(portal, frame, "10", "12", "20");
    if (HasFatalFailure())
        return;
    // The title names the running game's engines, White first: Stockfish has White in the
    // second game.
    std::string title;
    ASSERT_TRUE(WaitUntil(
        [&] {
            title = desk.WindowTitle(frame);
            return title.find("Stockfish - Fairy-Stockfish") != std::string::npos;
        },
        kMatchWait))
        << "no second game: " << title << "; " << desk.Shot("no-second-game");
    // The pane's start button reads End while the match lends the pane.
    desktop::Accessible end;
    ASSERT_TRUE(WaitUntil([&] {
        const std::vector<desktop::Accessible> panes = EnginePanes();
        const desktop::Accessible* pane = PaneOf(panes, false);
        end = pane != nullptr ? Tree().Find("push button", "End", true, *pane)
                              : desktop::Accessible{};
        return static_cast<bool>(end);
    })) << "no End in Stockfish's pane;\n"
        << Tree().Describe() << desk.Shot("no-end-button");
    const Rect button = Tree().Info(end).extents;
    ASSERT_FALSE(button.Empty()) << desk.Shot("end-button-nowhere");
    desk.Shot("before-end", desk.Screen());
    desk.Click(button.x + button.width / 2, button.y + button.height / 2);

    ASSERT_TRUE(CloseResultTable("stopped-result")) << desk.Shot("no-result-table");
    // The stored games show in the database window: those finished before the click.
    const WindowId database = WaitForTitled("EngMatch");
    ASSERT_NE(database, 0u) << desk.Shot("no-match-database");
    const std::string listed = desk.WindowTitle(database);
    const std::size_t games = listed.find(" game");
    const std::size_t comma = listed.rfind(", ", games);
    ASSERT_TRUE(games != std::string::npos && comma != std::string::npos) << listed;
    const int stored = std::stoi(listed.substr(comma + 2, games - comma - 2));
    EXPECT_GE(stored, 1) << listed << "; the first game was finished before the click";
    EXPECT_LT(stored, 12) << listed << "; the match played on after the click";
    EXPECT_TRUE(WaitUntil([&] { return EnginePanes().empty(); }))
        << "a pane still names a match engine;\n"
        << Tree().Describe() << desk.Shot("panes-stay");
}

} // namespace match_panes
} // namespace desktoptest
