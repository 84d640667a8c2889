// The note Append Games leaves in the database window's footer tells what reading the file found:
// File > Append Games of a PGN file in which two games hold text that is no move (kept as
// comments) says how many games were repaired and which; of a file in which four games end with a
// result other than their Result tag, how many such games and which.
#include "desktop/tests/desktoptest.h"

#include <filesystem>
#include <string>

namespace desktoptest {
namespace {

constexpr const char* kDatabase = "Fischer games";
constexpr int kFischerGames = 34;
// The fixtures appended, with their games and the note the footer shows between the count and
// the cursor game's moves.
struct AppendedFile {
    const char* name;
    int games;
    const char* noted;
};
constexpr AppendedFile kRepaired{"unreadable-tokens.pgn", 4,
                                 "2 games were repaired as they were read (text that is no move "
                                 "kept as comment, variations too deep left out), in games 2, 3"};
constexpr AppendedFile kResults{"results-after-moves.pgn", 7,
                                "4 games end with a result other than their Result tag, whose "
                                "result they keep, in games 2, 3, 4, 5"};

class ImportNotePath : public DesktopTest {
protected:
    void SetUp() override {
        DesktopTest::SetUp();
        CopyFischerGames(program.Home());
        const std::filesystem::path hostile =
            std::filesystem::path(ARDENIX_SOURCE_DIR) / "testdata" / "pgn" / "hostile";
        for (const AppendedFile& file : {kRepaired, kResults})
            std::filesystem::copy_file(hostile / file.name, program.Home() / file.name);
    }

    // Types the text into the file chooser that opens next and confirms it; whether it closed.
    bool Choose(const std::vector<WindowId>& known, const std::string& text) {
        const WindowId chooser = WaitForOtherWindow(known);
        if (chooser == 0)
            return false;
        desk.WaitForScreen(
            [&](const ScreenImage& now) {
                return Desktop::IsPainted(now, desk.WindowRect(chooser));
            },
            kWait);
        desk.Type(text);
        desk.Key("Return");
        return desk.WaitForWindowGone(chooser, kWait);
    }

    // The play frame's File > Open Database of the Fischer games, until its window shows its
    // menu bar; the window, 0 when a step failed.
    WindowId OpenDatabase() {
        if (!desk.ClickMenuPath(play, PlayMenus(), "File", "Open Database", kWait) ||
            !Choose({portal, play}, kDatabase))
            return 0;
        const WindowId window = WaitForTitled(kDatabase);
        if (window != 0)
            desk.WaitForScreen(
                [&](const ScreenImage& now) {
                    return desk.MenuBarTitles(window, now).size() ==
                           DatabaseWindowMenus().Titles().size();
                },
                kWait);
        return window;
    }

    // File > Append Games of the file, until the title counts its games; whether it did.
    bool Append(const AppendedFile& file, int gamesAfter) {
        return desk.ClickMenuPath(list, DatabaseWindowMenus(), "File", "Append Games", kWait) &&
               Choose({portal, play, list}, (program.Home() / file.name).string()) &&
               WaitUntil(
                   [&] { return CountInTitle(desk.WindowTitle(list), kDatabase) == gamesAfter; });
    }

    // The start of the footer's text after an append: the count, a gap, the note and a gap.
    static std::string NotedStart(int games, const std::string& note) {
        return "n=" + std::to_string(games) + "    " + note + "    ";
    }
    // The footer's text, as a screen reader reads it, once it begins with the start; what it
    // read last after the wait.
    std::string FooterStarting(const std::string& start) {
        return WaitForFooter(list,
                             [&](const std::string& text) { return text.rfind(start, 0) == 0; });
    }

    WindowId portal = 0;
    WindowId play = 0;
    WindowId list = 0;
};

TEST_F(ImportNotePath, AppendGamesSaysWhichGamesWereRepairedAndWhichResultsDiffer) {
    portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
    play = OpenPlayFrame(portal);
    ASSERT_NE(play, 0u) << desk.Shot("no-play-frame");
    list = OpenDatabase();
    ASSERT_NE(list, 0u) << desk.Shot("no-database-window");
    ASSERT_EQ(CountInTitle(desk.WindowTitle(list), kDatabase), kFischerGames)
        << desk.WindowTitle(list);

    int games = kFischerGames;
    for (const AppendedFile& file : {kRepaired, kResults}) {
        games += file.games;
        ASSERT_TRUE(Append(file, games))
            << file.name << ": " << desk.WindowTitle(list) << " " << desk.Shot("not-appended");
        const std::string start = NotedStart(games, file.noted);
        const std::string footer = FooterStarting(start);
        EXPECT_EQ(footer.rfind(start, 0), 0u)
            << "the footer: " << footer << "; " << desk.Shot("no-note");
        desk.Shot(std::string("note-of-") + file.name);
    }
}

} // namespace
} // namespace desktoptest
