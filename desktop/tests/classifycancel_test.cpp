// Classifying a large database cancelled half way: File > Open Database of a native database
// of 870,000 real games (the book fixture's 5,000 imported 174 times) with the program's
// supplied openings key beside it, the Openings tab, Tools > Classify Database..., Return to the
// first game it proposes. While the classification's progress display runs the program keeps
// painting: the display moved aside by the window manager leaves the key list drawn where it
// stood. The display's End button stops the classification: the display goes, the key list
// counts the games classified so far, the Games tab lists all 870,000 games, and once the window
// is closed the key records how far the classification came (fewer than all games) and each game
// loads as it did before. On the Games tab the same command classifies the key the database has.
// The database is large enough that its classification runs for many times as long as the path
// needs to see the display painted, move it and click End, also on a busy machine; the pictures
// of those steps are saved once End was clicked, so that writing them costs the classification
// none of its head start.
#include "desktop/tests/largedatabase.h"

#include "app/db/keys/ckoio.h"
#include "app/db/manager/keyfiles.h"

#include <filesystem>
#include <string>

namespace desktoptest {
namespace {

constexpr const char* kClassifiedName = "Classified collection";
constexpr int kClassifiedCopies = 174;
constexpr int kClassifiedGames = kClassifiedCopies * kLargeDatabaseFixtureGames;
// The caption of the classification's progress display, before the database's name.
constexpr const char* kClassifyingCaption = "Classifying games";
// The middle of the progress display's End button above the foot of its window.
constexpr int kClassifyEndButton = 19;
// The rows of the key list below the tab strip and the title row, from the window's top: the
// five keys below the root.
constexpr int kKeyRowsTop = 80;
constexpr int kKeyRowsHeight = 100;
// The main key's bits.
constexpr std::uint32_t kOpeningsKey = 4;

class ClassifyCancelPath : public DesktopTest {
protected:
    // The games the openings key of the database records as classified; -1 without a key.
    static int ClassifiedGames(const std::filesystem::path& database) {
        FileCko key(SString(database.string().c_str()), kOpeningsKey);
        std::int32_t count = -1;
        return key.GetClassifiedCount(&count) == 0 ? count : -1;
    }
};

TEST_F(ClassifyCancelPath, TheEndButtonStopsItHalfWayAndTheDatabaseStaysWhole) {
    const std::filesystem::path database =
        MakeLargeNativeDatabase(program.Home(), kClassifiedName, kClassifiedCopies);
    ASSERT_FALSE(database.empty()) << "the large database was not made";
    const std::filesystem::path suppliedKey = std::filesystem::path(ARDENIX_SOURCE_DIR) /
                                              "resources" / "Default.cko" / "English" / "Big.cko";
    ASSERT_TRUE(CopyKeyFiles(SString(database.string().c_str()),
                             SString(suppliedKey.string().c_str()), kOpeningsKey, 0))
        << "the supplied openings key was not copied";
    const StoredDatabase before = StoredDatabase::Read(database);
    ASSERT_EQ(before.games, kClassifiedGames);
    ASSERT_EQ(ClassifiedGames(database), 0);

    const WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
    const WindowId play = OpenPlayFrame(portal);
    ASSERT_NE(play, 0u) << desk.Shot("no-play-frame");
    ASSERT_TRUE(desk.ClickMenuPath(play, PlayMenus(), "File", "Open Database", kWait))
        << desk.Shot("no-file-menu");
    const WindowId chooser = WaitForOtherWindow({portal, play});
    ASSERT_NE(chooser, 0u) << desk.Shot("no-chooser");
    desk.Type(database.string());
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(chooser, kWait)) << desk.Shot("chooser-stays");
    const WindowId list = WaitForTitled(kClassifiedName);
    ASSERT_NE(list, 0u) << desk.Shot("no-database-window");
    ASSERT_TRUE(WaitUntil(
        [&] { return CountInTitle(desk.WindowTitle(list), kClassifiedName) == kClassifiedGames; },
        kStartWait))
        << desk.WindowTitle(list) << " " << desk.Shot("not-all-listed");
    WaitForSettledWindow(list);

    // The Openings tab lists the key: the window's title names the database alone.
    const Rect area = desk.WindowRect(list);
    desk.Click(area.x + kDatabaseOpeningsTab, area.y + kDatabaseTabRow);
    const std::string keyTitle = std::string(kClassifiedName) + ".rzh";
    ASSERT_TRUE(WaitUntil([&] { return desk.WindowTitle(list) == keyTitle; }))
        << desk.WindowTitle(list) << " " << desk.Shot("no-key-list");
    const ScreenImage keyList = desk.SettledScreen(kWait);
    desk.Shot("key-list", keyList);
    // The rows of the keys below the root, with their counts of games.
    const Rect keyRows{area.x, area.y + kKeyRowsTop, area.width, kKeyRowsHeight};

    ASSERT_TRUE(
        desk.ClickMenuPath(list, DatabaseWindowMenus(), "Tools", "Classify Database...", kWait))
        << desk.Shot("no-tools-menu");
    // The first game to classify: the one the key proposes, the first.
    const WindowId first = WaitForOtherWindow({portal, play, list});
    ASSERT_NE(first, 0u) << "no question for the first game; " << desk.Shot("no-first-game");
    ASSERT_TRUE(desk.WaitForActive(first, kWait)) << desk.Shot("first-game-inactive");
    WaitForSettledWindow(first);
    desk.Shot("first-game");
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(first, kWait)) << desk.Shot("first-game-stays");

    WindowId progress = 0;
    WaitUntil([&] {
        const std::vector<WindowId> found = desk.FindManagedWindows(kClassifyingCaption);
        progress = found.empty() ? 0 : found.front();
        return progress != 0;
    });
    ASSERT_NE(progress, 0u) << "no progress display; " << desk.Shot("no-progress");
    // Moved aside while the classification runs, the display paints itself where it goes, and
    // the key list beneath paints the place it left.
    const ProgressMovedAside aside = MoveProgressAside(desk, progress, keyList);
    ASSERT_FALSE(aside.endedEarly) << "the classification ended before it could be stopped; "
                                   << desk.Shot("ended-early", aside.moved);
    ASSERT_TRUE(aside.repainted) << "the windows were not painted while the classification ran; "
                                 << desk.Shot("progress", aside.shown) << "; "
                                 << desk.Shot("not-repainted", aside.moved);

    bool ended = false;
    RepeatUntilShown(
        [&] {
            const Rect display = desk.WindowRect(progress);
            desk.Click(display.x + display.width / 2,
                       display.y + display.height - kClassifyEndButton);
        },
        [&](const ScreenImage&) { return desk.FindManagedWindows(kClassifyingCaption).empty(); },
        std::chrono::seconds(5), ended);
    desk.Shot("progress", aside.shown);
    desk.Shot("moved-aside", aside.moved);
    ASSERT_TRUE(ended) << desk.Shot("progress-stays");

    // The key list counts the games of its keys as they are now.
    bool recounted = false;
    const ScreenImage counted = desk.WaitForScreen(
        [&](const ScreenImage& now) { return !now.DifferenceFrom(keyList, keyRows).Empty(); },
        kWait, &recounted);
    EXPECT_TRUE(recounted) << "the key list still counts the games it had before; "
                           << desk.Shot("not-recounted", counted);
    desk.Shot("recounted", counted);
    desk.Click(area.x + kDatabaseGamesTab, area.y + kDatabaseTabRow);
    EXPECT_TRUE(WaitUntil([&] {
        return CountInTitle(desk.WindowTitle(list), kClassifiedName) == kClassifiedGames;
    })) << desk.WindowTitle(list)
        << " " << desk.Shot("games-lost");
    desk.Shot("games-listed", desk.SettledScreen(kWait));

    // Closed, the database lets go of its key, which keeps the games classified so far, fewer
    // than all; and every game loads as it did.
    ASSERT_TRUE(desk.CloseByWindowManager(list, kWait)) << desk.Shot("list-stays");
    int classified = -1;
    EXPECT_TRUE(WaitUntil([&] {
        classified = ClassifiedGames(database);
        return classified > 0;
    })) << "the key records "
        << classified << " classified games";
    EXPECT_LT(classified, kClassifiedGames) << "the classification was not stopped half way";
    EXPECT_EQ(StoredDatabase::Read(database), before);
}

// Tools > Classify Database... on the Games tab, which shows no key: the database's openings
// key (the supplied one, beside it) classifies all its games from the first, which the key
// proposes and Return confirms; once the window is closed the key records all 34 games.
TEST_F(ClassifyCancelPath, OnTheGamesTabItClassifiesTheKeyTheDatabaseHas) {
    constexpr int kFischerGames = 34;
    CopyFischerGames(program.Home());
    const std::filesystem::path database = program.Home() / "Fischer games.rzh";
    const std::filesystem::path suppliedKey = std::filesystem::path(ARDENIX_SOURCE_DIR) /
                                              "resources" / "Default.cko" / "English" / "Big.cko";
    ASSERT_TRUE(CopyKeyFiles(SString(database.string().c_str()),
                             SString(suppliedKey.string().c_str()), kOpeningsKey, 0));
    ASSERT_EQ(ClassifiedGames(database), 0);

    const WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
    const WindowId play = OpenPlayFrame(portal);
    ASSERT_NE(play, 0u) << desk.Shot("no-play-frame");
    ASSERT_TRUE(desk.ClickMenuPath(play, PlayMenus(), "File", "Open Database", kWait))
        << desk.Shot("no-file-menu");
    const WindowId chooser = WaitForOtherWindow({portal, play});
    ASSERT_NE(chooser, 0u) << desk.Shot("no-chooser");
    desk.Type(database.string());
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(chooser, kWait)) << desk.Shot("chooser-stays");
    const WindowId list = WaitForTitled("Fischer games");
    ASSERT_NE(list, 0u) << desk.Shot("no-database-window");
    ASSERT_TRUE(WaitUntil([&] {
        return CountInTitle(desk.WindowTitle(list), "Fischer games") == kFischerGames;
    })) << desk.WindowTitle(list)
        << " " << desk.Shot("not-listed");
    WaitForSettledWindow(list);

    ASSERT_TRUE(
        desk.ClickMenuPath(list, DatabaseWindowMenus(), "Tools", "Classify Database...", kWait))
        << desk.Shot("no-tools-menu");
    const WindowId first = WaitForOtherWindow({portal, play, list});
    ASSERT_NE(first, 0u) << "no question for the first game: the command did nothing; "
                         << desk.Shot("no-first-game");
    ASSERT_TRUE(desk.WaitForActive(first, kWait)) << desk.Shot("first-game-inactive");
    WaitForSettledWindow(first);
    desk.Shot("first-game");
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(first, kWait)) << desk.Shot("first-game-stays");
    // The run ends by itself; the window then closes and its key keeps what was classified.
    EXPECT_TRUE(WaitUntil([&] { return desk.FindManagedWindows(kClassifyingCaption).empty(); }))
        << desk.Shot("classification-stays");
    desk.Shot("classified", desk.SettledScreen(kWait));
    ASSERT_TRUE(desk.CloseByWindowManager(list, kWait)) << desk.Shot("list-stays");
    int classified = -1;
    EXPECT_TRUE(WaitUntil([&] {
        classified = ClassifiedGames(database);
        return classified == kFischerGames;
    })) << "the key records "
        << classified << " classified games";
}

} // namespace
} // namespace desktoptest
