// Engine match: in the play frame, Game › New › Engine Match... opens the match dialog; Select
// for White and for Black invites Fairy-Stockfish and Stockfish from the installed engines,
// Fixed Depth asks one ply for each, two games of at most 40 moves are typed, and OK plays
// them on the board, one after the other; the result table lists both games under the score,
// the match database then shows in the database window with both games, and the match file
// keeps both engines for the next match.
#include "app/settings/rzconfig.h"
#include "desktop/tests/desktoptest.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>

namespace desktoptest {
namespace {

// The match dialog's size and its controls' middles, in its description's units.
constexpr int kMatchWidth = 300;
constexpr int kMatchHeight = 234;
constexpr std::pair<int, int> kSelectWhite{39, 67};
constexpr std::pair<int, int> kSelectBlack{185, 67};
constexpr std::pair<int, int> kFixedDepth{160, 111};
constexpr std::pair<int, int> kGamesField{90, 141};
constexpr std::pair<int, int> kMovesField{236, 141};
// Two engines loading and two games of one-ply searches; a loaded machine takes longer.
constexpr auto kMatchWait = 12 * kWait;

class EngineMatchPath : public DesktopTest {
protected:
    // The engines the program finds installed: Fairy-Stockfish and Stockfish.
    void InstallEngines() {
        const std::filesystem::path uci =
            program.Home().parent_path() / "data" / "Ardenix" / "Engines.UCI";
        std::filesystem::create_directories(uci);
        std::ofstream(uci / "Stockfish.uci")
            << "[ENGINE]\nName=Stockfish\nAuthor=The Stockfish developers\n"
            << "Filename=/usr/games/stockfish\n";
        std::ofstream(uci / "Fairy-Stockfish.uci")
            << "[ENGINE]\nName=Fairy-Stockfish\nAuthor=The Fairy-Stockfish developers\n"
            << "Filename=/usr/games/fairy-stockfish\n";
    }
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
    // The place of the item in the submenu of Game › New, counted from its end (separators
    // left out); 0 when the menu resource has no such item.
    static int PlaceFromEnd(const std::string& label) {
        const MenuLayout& menus = PlayMenus();
        const int title = menus.TitleIndex("Game");
        if (title < 0)
            return 0;
        for (const desktop::MenuEntry& entry : menus.Titles()[std::size_t(title)].items) {
            if (entry.label != "New")
                continue;
            int shown = 0;
            for (auto item = entry.items.rbegin(); item != entry.items.rend(); ++item) {
                if (item->separator)
                    continue;
                ++shown;
                if (item->label == label)
                    return shown;
            }
        }
        return 0;
    }
    // Game › New › the item: opens Game, points at New and clicks the item.
    bool ClickNewItem(WindowId frame, const std::string& label) {
        const MenuLayout& menus = PlayMenus();
        const int title = menus.TitleIndex("Game");
        const int sub = menus.ItemIndex(title, "New");
        const int fromEnd = PlaceFromEnd(label);
        if (title < 0 || sub < 0 || fromEnd == 0)
            return false;
        const Rect menu = desk.OpenMenu(frame, title, kWait);
        if (menu.Empty())
            return false;
        const ScreenImage open = desk.Screen();
        const std::vector<Rect> rows = desk.MenuItems(menu, open);
        if (sub >= static_cast<int>(rows.size()))
            return false;
        const Rect& row = rows[std::size_t(sub)];
        desk.Click(row.x + row.width / 3, row.y + row.height / 2);
        const Rect beside{menu.Right() - 4, 0, open.Bounds().width - menu.Right() + 4,
                          open.Bounds().height};
        Rect submenu;
        desk.WaitForScreen(
            [&](const ScreenImage& now) {
                submenu = now.DifferenceFrom(open, beside);
                return Desktop::IsPainted(now, submenu) &&
                       static_cast<int>(desk.MenuItems(submenu, now).size()) >= fromEnd;
            },
            kWait);
        const std::vector<Rect> items = desk.MenuItems(submenu, desk.Screen());
        if (static_cast<int>(items.size()) < fromEnd)
            return false;
        const Rect& target = items[items.size() - std::size_t(fromEnd)];
        desk.Click(target.x + target.width / 3, target.y + target.height / 2);
        return true;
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

    ASSERT_TRUE(ClickNewItem(frame, "Engine &Match...")) << desk.Shot("no-new-menu");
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
}

} // namespace
} // namespace desktoptest
