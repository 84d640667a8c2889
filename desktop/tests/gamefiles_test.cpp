// Game files from the play frame: File › Open… takes what the user types as the file's name,
// wherever the dialog's focus was: after a click on a file of the list, the typed name opens
// its own file, not the clicked one; after a click into the folder tree, a typed full path
// opens that file, and a path typed relative to the folder shown opens the file there. A file
// that does not open is told in one message box; File › Open Database of a file of one game
// titles its window "1 game", and the database window's File › New Database opens the new
// database in a window of its own beside it. File › Open and File › Open Database start where
// the user last opened a file with either.
#include "desktop/tests/desktoptest.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace desktoptest {
namespace {

namespace fs = std::filesystem;

// The file dialog's description: its size and where its tree and its list's first two rows
// lie, in its units.
constexpr int kDialogWidth = 330;
constexpr int kDialogHeight = 214;
constexpr std::pair<int, int> kFirstListRow{200, 23};
constexpr std::pair<int, int> kTreeRow{60, 40};
// The games folder the user keeps, with a folder of older games inside it.
constexpr const char* kGames = "my games";
constexpr const char* kOlder = "older";
// The first games of the copies, as the game window's title names them.
constexpr const char* kFischerTitle = "Fischer - Kampars";
constexpr const char* kPetrosianTitle = "Petrosian - Hort";

class GameFilesPath : public DesktopTest {
protected:
    // The games folder in the home: fischer.pgn and petrosian.pgn (listed in this order), and
    // a copy of the Fischer games in its folder of older games.
    void SetUp() override {
        DesktopTest::SetUp();
        const fs::path source = fs::path(ARDENIX_SOURCE_DIR) / "testdata" / "pgn";
        fs::create_directories(Games() / kOlder);
        fs::copy_file(source / "pgn-extract_test_fischer.pgn", Games() / "fischer.pgn");
        fs::copy_file(source / "pgn-extract_test_petrosian.pgn", Games() / "petrosian.pgn");
        fs::copy_file(source / "pgn-extract_test_fischer.pgn", Games() / kOlder / "1957.pgn");
        std::ofstream(Games() / "notes.pgn") << "Ideas for the club evening\n";
        fs::copy_file(fs::path(ARDENIX_TEST_DATA) / "fools mate.pgn", Games() / "fools mate.pgn");
    }
    fs::path Games() const { return program.Home() / kGames; }

    // File › Open… in the play frame: the dialog, painted, or 0.
    WindowId OpenFileDialog(WindowId portal, WindowId frame) {
        if (!desk.ClickMenuPath(frame, PlayMenus(), "File", "Open", kWait))
            return 0;
        const WindowId dialog = WaitForOtherWindow({portal, frame});
        if (dialog == 0 || !desk.WaitForActive(dialog, kWait))
            return 0;
        WaitForSettledWindow(dialog);
        return dialog;
    }
    // Types the path into the dialog's name field and confirms it; whether the dialog closed.
    bool TypeAndConfirm(WindowId dialog, const std::string& path) {
        desk.Type(path);
        desk.Shot("typed");
        desk.Key("Return");
        return desk.WaitForWindowGone(dialog, kWait);
    }
    // Waits until the frame's title names the game; whether it did.
    bool WaitForGameTitle(WindowId frame, const std::string& game) {
        return WaitUntil([&] { return desk.WindowTitle(frame).find(game) != std::string::npos; });
    }
};

TEST_F(GameFilesPath, ANameTypedAfterAClickInTheListOpensItsOwnFile) {
    const WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
    const WindowId frame = OpenPlayFrame(portal);
    ASSERT_NE(frame, 0u) << desk.Shot("no-play-frame");

    WindowId dialog = OpenFileDialog(portal, frame);
    ASSERT_NE(dialog, 0u) << desk.Shot("no-open-dialog");
    ASSERT_TRUE(TypeAndConfirm(dialog, (Games() / "fischer.pgn").string()))
        << desk.Shot("dialog-stays");
    ASSERT_TRUE(WaitForGameTitle(frame, kFischerTitle))
        << desk.WindowTitle(frame) << "; " << desk.Shot("no-fischer-game");

    // The dialog shows the folder of the last file; a click on its first file puts that name
    // into the field and the focus into the list, and the name typed then is the one opened.
    dialog = OpenFileDialog(portal, frame);
    ASSERT_NE(dialog, 0u) << desk.Shot("no-second-dialog");
    ClickDialogPlace(dialog, kFirstListRow, kDialogWidth, kDialogHeight);
    desk.Shot("first-file-clicked");
    ASSERT_TRUE(TypeAndConfirm(dialog, "petrosian.pgn")) << desk.Shot("second-dialog-stays");
    ASSERT_TRUE(WaitForGameTitle(frame, kPetrosianTitle))
        << "the typed name must open its own file, not the clicked one: " << desk.WindowTitle(frame)
        << "; " << desk.Shot("clicked-file-opened");
}

TEST_F(GameFilesPath, FullAndRelativePathsTypedAfterAClickInTheTreeOpenTheirFiles) {
    const WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
    const WindowId frame = OpenPlayFrame(portal);
    ASSERT_NE(frame, 0u) << desk.Shot("no-play-frame");

    // A click into the folder tree, then the whole path typed.
    WindowId dialog = OpenFileDialog(portal, frame);
    ASSERT_NE(dialog, 0u) << desk.Shot("no-open-dialog");
    ClickDialogPlace(dialog, kTreeRow, kDialogWidth, kDialogHeight);
    WaitForSettledWindow(dialog);
    ASSERT_TRUE(TypeAndConfirm(dialog, (Games() / "petrosian.pgn").string()))
        << desk.Shot("dialog-stays");
    ASSERT_TRUE(WaitForGameTitle(frame, kPetrosianTitle))
        << "the typed path must open whole: " << desk.WindowTitle(frame) << "; "
        << desk.Shot("no-petrosian-game");

    // The dialog now shows the games folder: a path typed relative to it opens the file of
    // its subfolder.
    dialog = OpenFileDialog(portal, frame);
    ASSERT_NE(dialog, 0u) << desk.Shot("no-second-dialog");
    ASSERT_TRUE(TypeAndConfirm(dialog, std::string(kOlder) + "/1957.pgn"))
        << desk.Shot("second-dialog-stays");
    ASSERT_TRUE(WaitForGameTitle(frame, kFischerTitle))
        << desk.WindowTitle(frame) << "; " << desk.Shot("no-older-game");
}

// Each failed open shows one box; once it is closed the frame takes the user's input again,
// which it would not while a second box stood over it.
// A bare name typed into each dialog opens the file of the folder the other dialog opened from
// last.
TEST_F(GameFilesPath, BothOpenDialogsStartWhereAFileWasLastOpened) {
    const WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
    const WindowId frame = OpenPlayFrame(portal);
    ASSERT_NE(frame, 0u) << desk.Shot("no-play-frame");
    WindowId dialog = OpenFileDialog(portal, frame);
    ASSERT_NE(dialog, 0u) << desk.Shot("no-open-dialog");
    ASSERT_TRUE(TypeAndConfirm(dialog, (Games() / kOlder / "1957.pgn").string()))
        << desk.Shot("dialog-stays");
    ASSERT_TRUE(WaitForGameTitle(frame, kFischerTitle)) << desk.Shot("no-older-game");

    // Open Database starts in the folder of older games.
    for (const char* name : {"1957.pgn", "../petrosian.pgn"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "File", "Open Database", kWait))
            << desk.Shot("no-file-menu");
        const WindowId chooser = WaitForOtherWindow({portal, frame});
        ASSERT_NE(chooser, 0u) << desk.Shot("no-chooser");
        ASSERT_TRUE(desk.WaitForActive(chooser, kWait)) << desk.Shot("chooser-not-active");
        WaitForSettledWindow(chooser);
        ASSERT_TRUE(TypeAndConfirm(chooser, name)) << desk.Shot("chooser-stays");
        const std::string file = fs::path(name).filename().string();
        const WindowId list = WaitForTitled(file + ",");
        ASSERT_NE(list, 0u) << "the chooser did not start where the last file was; "
                            << desk.Shot("no-database-window");
        WaitForSettledWindow(list);
        ASSERT_TRUE(desk.CloseByWindowManager(list, kWait)) << desk.Shot("list-stays");
        ASSERT_TRUE(desk.WaitForActive(frame, kWait)) << desk.Shot("frame-not-active");
    }
    // File › Open starts in the games folder, where the last database was opened.
    dialog = OpenFileDialog(portal, frame);
    ASSERT_NE(dialog, 0u) << desk.Shot("no-second-dialog");
    ASSERT_TRUE(TypeAndConfirm(dialog, "petrosian.pgn")) << desk.Shot("second-dialog-stays");
    ASSERT_TRUE(WaitForGameTitle(frame, kPetrosianTitle))
        << "File › Open did not start where the last database was; " << desk.WindowTitle(frame)
        << "; " << desk.Shot("not-where-last");
}

TEST_F(GameFilesPath, AFileThatDoesNotOpenIsToldInOneBox) {
    const WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
    const WindowId frame = OpenPlayFrame(portal);
    ASSERT_NE(frame, 0u) << desk.Shot("no-play-frame");

    for (const char* name : {"missing.pgn", "notes.pgn"}) {
        SCOPED_TRACE(name);
        const WindowId dialog = OpenFileDialog(portal, frame);
        ASSERT_NE(dialog, 0u) << desk.Shot("no-open-dialog");
        ASSERT_TRUE(TypeAndConfirm(dialog, (Games() / name).string())) << desk.Shot("dialog-stays");
        const WindowId box = WaitForOtherWindow({portal, frame});
        ASSERT_NE(box, 0u) << "nothing says the file did not open; " << desk.Shot("no-box");
        EXPECT_EQ(desk.WindowTitle(box), "Error") << desk.Shot("not-an-error");
        WaitForSettledWindow(box);
        desk.Shot("error-box");
        ASSERT_TRUE(desk.WaitForActive(box, kWait)) << desk.Shot("box-not-active");
        desk.Key("Return");
        ASSERT_TRUE(desk.WaitForWindowGone(box, kWait)) << desk.Shot("box-stays");
        // The frame's menu opens: no second box holds it.
        ASSERT_TRUE(desk.WaitForActive(frame, kWait))
            << "a second box: " << desk.WindowTitle(WaitForOtherWindow({portal, frame})) << "; "
            << desk.Shot("second-box");
        const Rect menu = desk.OpenMenu(frame, 0, kWait);
        EXPECT_FALSE(menu.Empty()) << desk.Shot("frame-held");
        desk.Key("Escape");
        for (const WindowId window : desk.FindWindowsOfProcess(program.Pid()))
            EXPECT_NE(desk.WindowTitle(window), "Error") << desk.Shot("second-box-stands");
    }
}

TEST_F(GameFilesPath, ADatabaseOfOneGameIsTitledInTheSingularAndANewOneOpensBesideIt) {
    const WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
    const WindowId frame = OpenPlayFrame(portal);
    ASSERT_NE(frame, 0u) << desk.Shot("no-play-frame");
    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "File", "Open Database", kWait))
        << desk.Shot("no-file-menu");
    const WindowId chooser = WaitForOtherWindow({portal, frame});
    ASSERT_NE(chooser, 0u) << desk.Shot("no-chooser");
    ASSERT_TRUE(desk.WaitForActive(chooser, kWait)) << desk.Shot("chooser-not-active");
    WaitForSettledWindow(chooser);
    ASSERT_TRUE(TypeAndConfirm(chooser, (Games() / "fools mate.pgn").string()))
        << desk.Shot("chooser-stays");
    const WindowId list = WaitForTitled("fools mate");
    ASSERT_NE(list, 0u) << desk.Shot("no-database-window");
    EXPECT_EQ(desk.WindowTitle(list), "fools mate.pgn, 1 game") << desk.Shot("title");

    // File › New Database in the database window.
    WaitForSettledWindow(list);
    ASSERT_TRUE(desk.ClickMenuPath(list, DatabaseWindowMenus(), "File", "New Database", kWait))
        << desk.Shot("no-database-file-menu");
    const WindowId naming = WaitForOtherWindow({portal, frame, list});
    ASSERT_NE(naming, 0u) << desk.Shot("no-new-database-chooser");
    ASSERT_TRUE(desk.WaitForActive(naming, kWait)) << desk.Shot("naming-not-active");
    WaitForSettledWindow(naming);
    ASSERT_TRUE(TypeAndConfirm(naming, (Games() / "Fresh games").string()))
        << desk.Shot("naming-stays");
    const WindowId fresh = WaitForTitled("Fresh games");
    ASSERT_NE(fresh, 0u) << desk.Shot("no-new-database-window");
    EXPECT_NE(fresh, list) << "the new database took the window of the one shown; "
                           << desk.Shot("replaced");
    EXPECT_EQ(desk.WindowTitle(list), "fools mate.pgn, 1 game")
        << "the database shown stays in its window; " << desk.Shot("first-window");
    desk.Shot("both-windows");
}

} // namespace
} // namespace desktoptest
