// Game frame: a PGN file given on the command line opens in a game frame; View > Flip Board
// turns the board (its top-left square shows the other side's rook), the navigation bar's
// take-back button takes the last move back, Game > New Game empties the board and the title,
// and File > Save Game... saves the game into a new native database the user names. Edit > Game
// Data opens the game's header sheet, and Window > Panes > Control Board shows or hides the
// control board beside the board. View > Symbol Palette opens the palette whose "!" marks the
// move just played (Edit > Copy Game then carries the sign), and the board design chooser
// (Shift+Ctrl+Alt+O) gives the board the colours of the design chosen; a right click beside the
// board shows the window's menu. Insert > Text After Move takes a comment for the move just
// played, and Insert > Delete all commentary removes it again. Game > DGT Board without a board
// says why nothing happens; Edit > Book > Copy To Disk saves a copy of the book shown.
#include "desktop/tests/desktoptest.h"

#include "desktop/harness/commandrun.h"

#include <functional>
#include <string>
#include <vector>

namespace desktoptest {
namespace {

class GameFramePath : public DesktopTest {
protected:
    // Opens the PGN fixture given on the command line; the settled frame, or 0.
    WindowId OpenFischerGames() {
        const std::filesystem::path file = program.Home() / "fischer games.pgn";
        std::filesystem::copy_file(std::filesystem::path(ARDENIX_TEST_DATA) / "fischer games.pgn",
                                   file);
        EXPECT_TRUE(program.Start({file.string()}));
        const WindowId frame = desk.WaitForWindow("^Fischer - Kampars", kStartWait);
        EXPECT_NE(frame, 0u) << desk.Shot("no-game-frame");
        if (frame != 0)
            WaitForSettledWindow(frame);
        return frame;
    }
};

// The take-back button of the navigation bar: the third of its five buttons, which start a
// little after the menu bar's last title.
struct ScreenPoint {
    int x;
    int y;
};
ScreenPoint TakeBackButton(const Rect& lastTitle) {
    return ScreenPoint{lastTitle.Right() + 78, lastTitle.y + lastTitle.height / 2};
}

TEST_F(GameFramePath, FlipTakeBackNewGameAndSave) {
    const std::filesystem::path file = program.Home() / "fischer games.pgn";
    std::filesystem::copy_file(std::filesystem::path(ARDENIX_TEST_DATA) / "fischer games.pgn",
                               file);
    ASSERT_TRUE(program.Start({file.string()}));
    const WindowId frame = desk.WaitForWindow("^Fischer - Kampars", kWait);
    ASSERT_NE(frame, 0u) << desk.Shot("no-game-frame");
    WaitForSettledWindow(frame);
    const Rect window = desk.WindowRect(frame);
    // The board's top-left square: a black rook, a white one once the board is turned.
    const Rect corner{window.x + window.width / 32, window.y + window.height / 9, window.width / 20,
                      window.height / 20};
    const ScreenImage start = desk.Screen();
    desk.Shot("game", start);

    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "View", "Flip Board", kWait))
        << desk.Shot("no-flip-item");
    bool flipped = false;
    const ScreenImage turned = desk.WaitForScreen(
        [&](const ScreenImage& now) { return !now.DifferenceFrom(start, corner).Empty(); }, kWait,
        &flipped);
    EXPECT_TRUE(flipped) << "the corner square did not change; "
                         << desk.Shot("not-flipped", turned);
    desk.Shot("flipped", turned);

    // Two moves forward, then the navigation bar takes the second back.
    desk.Key("Right");
    desk.Key("Right");
    bool moved = false;
    const ScreenImage forward = desk.WaitForScreen(
        [&](const ScreenImage& now) { return !now.DifferenceFrom(turned, window).Empty(); }, kWait,
        &moved);
    ASSERT_TRUE(moved) << desk.Shot("not-moved", forward);
    WaitForSettledWindow(frame);
    const ScreenImage beforeTakeBack = desk.Screen();
    const std::vector<Rect> titles = desk.MenuBarTitles(frame, beforeTakeBack);
    ASSERT_EQ(titles.size(), PlayMenus().Titles().size()) << desk.Shot("no-menu-bar");
    const ScreenPoint button = TakeBackButton(titles.back());
    desk.Click(button.x, button.y);
    bool tookBack = false;
    const ScreenImage back = desk.WaitForScreen(
        [&](const ScreenImage& now) { return !now.DifferenceFrom(beforeTakeBack, window).Empty(); },
        kWait, &tookBack);
    EXPECT_TRUE(tookBack) << "the take-back button changed nothing; " << desk.Shot("no-take-back");
    desk.Shot("taken-back", back);

    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "Game", "New Game", kWait))
        << desk.Shot("no-new-game-item");
    bool renamed = false;
    desk.WaitForScreen(
        [&](const ScreenImage&) {
            return desk.WindowTitle(frame).find("Fischer") == std::string::npos;
        },
        kWait, &renamed);
    EXPECT_TRUE(renamed) << desk.WindowTitle(frame) << "; " << desk.Shot("not-new");
    desk.Shot("new-game");

    // File > Save Game... asks for the database and appends the game to it.
    const std::filesystem::path saved = program.Home() / "saved games.rzh";
    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "File", "Save Game...", kWait))
        << desk.Shot("no-save-item");
    const WindowId dialog = WaitForOtherWindow({frame});
    ASSERT_NE(dialog, 0u) << "File > Save Game... showed no dialog; " << desk.Shot("no-dialog");
    desk.Shot("save-dialog");
    desk.Type(saved.string());
    desk.Key("Return");
    EXPECT_TRUE(WaitUntil([&] { return std::filesystem::exists(saved); }))
        << "no database " << saved << "; " << desk.Shot("not-saved");
    desk.Shot("saved");
}

TEST_F(GameFramePath, GameDataOpensTheHeaderSheetAndTheControlBoardToggles) {
    const WindowId frame = OpenFischerGames();
    ASSERT_NE(frame, 0u);
    const Rect window = desk.WindowRect(frame);

    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "Edit", "Game Data", kWait))
        << desk.Shot("no-game-data-item");
    const WindowId sheet = desk.WaitForWindow("^Game data$", kWait);
    ASSERT_NE(sheet, 0u) << "Edit > Game Data showed no sheet; " << desk.Shot("no-sheet");
    WaitForSettledWindow(sheet);
    desk.Shot("header-sheet");
    desk.Key("Escape");
    ASSERT_TRUE(desk.WaitForWindowGone(sheet, kWait)) << desk.Shot("sheet-stays");
    WaitForSettledWindow(frame);

    // Window > Panes opens its popup; the third item is Control Board. The panes stand right
    // of the board.
    const ScreenImage before = desk.Screen();
    const Rect panes{window.x + window.width * 5 / 8, window.y + window.height / 8,
                     window.width * 3 / 8, window.height * 3 / 4};
    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "Window", "Panes", kWait))
        << desk.Shot("no-panes-item");
    desk.Key("Down");
    desk.Key("Down");
    desk.Key("Down");
    desk.Key("Return");
    bool toggled = false;
    const ScreenImage after = desk.WaitForScreen(
        [&](const ScreenImage& now) { return !now.DifferenceFrom(before, panes).Empty(); }, kWait,
        &toggled);
    EXPECT_TRUE(toggled) << "the control board did not change; "
                         << desk.Shot("no-control-board", after);
    WaitForSettledWindow(frame);
    desk.Shot("control-board");
}

// The dark squares of the program's first board design, and of the design the chooser
// preselects (the edition's own).
constexpr Rgb kElegantDark{205, 91, 78};

TEST_F(GameFramePath, TheSymbolPaletteMarksTheMoveAndTheDesignChooserRecoloursTheBoard) {
    const WindowId frame = OpenFischerGames();
    ASSERT_NE(frame, 0u);
    const Rect window = desk.WindowRect(frame);
    desk.Key("Right"); // 1.e4 played: the palette marks it

    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "View", "Symbol Palette", kWait))
        << desk.Shot("no-palette-item");
    const WindowId palette = desk.WaitForWindow("^Symbols$", kWait);
    ASSERT_NE(palette, 0u) << "View > Symbol Palette showed no palette; "
                           << desk.Shot("no-palette");
    WaitForSettledWindow(palette);
    desk.Shot("palette");
    // The "!" button: the first of the top row, at 16 x 21 of the palette's 200 x 150 units.
    const Rect buttons = desk.WindowRect(palette);
    desk.Click(buttons.x + buttons.width * 16 / 200, buttons.y + buttons.height * 21 / 150);
    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "Edit", "Copy Game", kWait))
        << desk.Shot("no-copy-game-item");
    std::string pgn;
    bool marked = false;
    desk.WaitForScreen(
        [&](const ScreenImage&) {
            pgn = desk.Clipboard();
            const std::size_t move = pgn.find("e4");
            const std::size_t sign = pgn.find("$1", move == std::string::npos ? 0 : move);
            return move != std::string::npos && sign != std::string::npos &&
                   sign < pgn.find("c6", move);
        },
        kWait, &marked);
    EXPECT_TRUE(marked) << "the copied game: " << pgn << "; " << desk.Shot("not-marked");
    EXPECT_TRUE(desk.CloseByWindowManager(palette, kWait)) << desk.Shot("palette-stays");

    WaitForSettledWindow(frame);
    // A right click on the board area's margin, left of the board, shows the window's menu.
    desktop::RunTool({"xdotool", "mousemove", std::to_string(window.x + 12),
                      std::to_string(window.y + window.height / 2), "click", "3"});
    const WindowId windowMenu = WaitForOtherWindow({frame});
    ASSERT_NE(windowMenu, 0u) << "no window menu beside the board; " << desk.Shot("no-menu");
    desk.Shot("window-menu");
    // Its last item, Board Design..., opens the design chooser; cancelled, nothing changes.
    const Rect items = desk.WindowRect(windowMenu);
    desk.Click(items.x + items.width / 3, items.y + items.height - 8);
    const WindowId cancelled = desk.WaitForWindow("^Board Design$", kWait);
    ASSERT_NE(cancelled, 0u) << "the window menu's Board Design... showed no chooser; "
                             << desk.Shot("no-chooser-from-menu");
    WaitForSettledWindow(cancelled);
    desk.Key("Escape");
    ASSERT_TRUE(desk.WaitForWindowGone(cancelled, kWait)) << desk.Shot("chooser-stays");

    const Rect board{window.x, window.y + window.height / 10, window.width * 5 / 8,
                     window.height * 4 / 5};
    const ScreenImage before = desk.Screen();
    ASSERT_GT(before.CountColour(board, kElegantDark, 8), 1000)
        << desk.Shot("other-design", before);
    desk.Key("shift+ctrl+alt+o");
    const WindowId chooser = desk.WaitForWindow("^Board Design$", kWait);
    ASSERT_NE(chooser, 0u) << "no design chooser; " << desk.Shot("no-chooser");
    WaitForSettledWindow(chooser);
    desk.Shot("design-chooser");
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(chooser, kWait)) << desk.Shot("chooser-stays");
    bool recoloured = false;
    const ScreenImage after = desk.WaitForScreen(
        [&](const ScreenImage& now) { return now.CountColour(board, kElegantDark, 8) < 100; },
        kWait, &recoloured);
    EXPECT_TRUE(recoloured) << "the board kept its colours; " << desk.Shot("not-recoloured", after);
    desk.Shot("recoloured", after);
}

// The text typed into Insert > Text After Move follows the move in the copied game; Insert >
// Delete all commentary takes it out again.
TEST_F(GameFramePath, ACommentAfterTheMoveIsWrittenAndDeletedAgain) {
    const WindowId frame = OpenFischerGames();
    ASSERT_NE(frame, 0u);
    desk.Key("Right"); // 1.e4 played: the comment follows it
    const auto copiedGame = [&](const std::function<bool(const std::string&)>& wanted,
                                std::string& pgn) {
        bool met = false;
        EXPECT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "Edit", "Copy Game", kWait))
            << desk.Shot("no-copy-game-item");
        desk.WaitForScreen(
            [&](const ScreenImage&) {
                pgn = desk.Clipboard();
                return wanted(pgn);
            },
            kWait, &met);
        return met;
    };
    const std::string note = "Ardenix note";

    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "Insert", "Text After Move", kWait))
        << desk.Shot("no-text-after-item");
    const WindowId dialog = desk.WaitForWindow("^Text after the move$", kWait);
    ASSERT_NE(dialog, 0u) << "Insert > Text After Move showed no dialog; "
                          << desk.Shot("no-dialog");
    ASSERT_TRUE(desk.WaitForActive(dialog, kWait)) << desk.Shot("dialog-not-active");
    WaitForSettledWindow(dialog);
    // The page's text field has the keys as soon as the dialog shows; Alt+O is the field's OK.
    desk.Type(note);
    desk.Shot("typed");
    desk.Key("alt+o");
    ASSERT_TRUE(desk.WaitForWindowGone(dialog, kWait)) << desk.Shot("dialog-stays");
    WaitForSettledWindow(frame);
    std::string pgn;
    EXPECT_TRUE(copiedGame(
        [&](const std::string& text) {
            const std::size_t move = text.find("e4");
            const std::size_t comment = text.find("{" + note + "}");
            return move != std::string::npos && comment != std::string::npos && move < comment &&
                   comment < text.find("c6", move);
        },
        pgn))
        << "the copied game: " << pgn << "; " << desk.Shot("no-comment");

    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "Insert", "Delete all commentary", kWait))
        << desk.Shot("no-delete-item");
    EXPECT_TRUE(copiedGame(
        [&](const std::string& text) {
            return text.find("e4") != std::string::npos && text.find(note) == std::string::npos;
        },
        pgn))
        << "the copied game: " << pgn << "; " << desk.Shot("comment-stays");
    desk.Shot("deleted");
}

// File > New > Position... shows the position dialog under its own title (no mnemonic sign);
// the position confirmed as it stands becomes a new game, captioned as a game without players
// (not by the placeholder name of White).
TEST_F(GameFramePath, ANewPositionIsCaptionedAsAGameWithoutPlayers) {
    const WindowId frame = OpenFischerGames();
    ASSERT_NE(frame, 0u);
    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "File", "New", kWait))
        << desk.Shot("no-new-popup");
    // The "New" popup is open; its first item is Position....
    desk.Key("Down");
    desk.Key("Return");
    const WindowId dialog = desk.WaitForWindow("^Position", kWait);
    ASSERT_NE(dialog, 0u) << "File > New > Position... showed no dialog; "
                          << desk.Shot("no-dialog");
    WaitForSettledWindow(dialog);
    desk.Shot("position-dialog");
    EXPECT_EQ(desk.WindowTitle(dialog).find('~'), std::string::npos) << desk.WindowTitle(dialog);
    // OK, the dialog's first button of its bottom row.
    const Rect shown = desk.WindowRect(dialog);
    desk.Click(shown.x + shown.width * 56 / 1000, shown.y + shown.height - 20);
    ASSERT_TRUE(desk.WaitForWindowGone(dialog, kWait)) << desk.Shot("dialog-stays");
    bool captioned = false;
    desk.WaitForScreen(
        [&](const ScreenImage&) {
            const std::string title = desk.WindowTitle(frame);
            return title.find("Kampars") == std::string::npos && title.rfind("White", 0) != 0;
        },
        kWait, &captioned);
    EXPECT_TRUE(captioned) << desk.WindowTitle(frame) << "; " << desk.Shot("set-up-caption");
    desk.Shot("set-up");
}

// Game > DGT Board with no board attached: a message says that no board answers, and the item
// stays unticked.
TEST_F(GameFramePath, DgtBoardWithoutABoardSaysWhy) {
    const WindowId frame = OpenFischerGames();
    ASSERT_NE(frame, 0u);
    const std::vector<WindowId> known = desk.FindWindowsOfProcess(program.Pid());
    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "Game", "DGT Board", kWait))
        << "the item is not there or greyed; " << desk.Shot("no-dgt-item");
    const WindowId message = WaitForOtherWindow(known);
    ASSERT_NE(message, 0u) << "nothing says why; " << desk.Shot("no-message");
    // The message as a screen reader reads it.
    const Accessible window = TreeWindow(Tree(), message);
    ASSERT_TRUE(window) << "the message is not in the tree;\n" << Tree().Describe();
    EXPECT_TRUE(WaitForLabel(Tree(), window, "No DGT board answers"))
        << Tree().Describe(window) << desk.Shot("message");
    desk.Shot("no-board-message");
    desk.Key("Return");
    EXPECT_TRUE(desk.WaitForWindowGone(message, kWait)) << desk.Shot("message-stays");
}

// Edit > Book > Copy To Disk: after its question the book shown (the program's own) is saved
// into the file the user names, all three of its files.
TEST_F(GameFramePath, CopyToDiskSavesACopyOfTheBook) {
    const WindowId frame = OpenFischerGames();
    ASSERT_NE(frame, 0u);
    std::vector<WindowId> known = desk.FindWindowsOfProcess(program.Pid());
    // The game window leaves Extract Tournament out of the Book submenu: the item is the row
    // that reads "Copy To Disk".
    const int title = PlayMenus().TitleIndex("Edit");
    const Rect menu = desk.OpenMenu(frame, title, kWait);
    ASSERT_FALSE(menu.Empty()) << desk.Shot("no-edit-menu");
    const ScreenImage open = desk.Screen();
    const std::vector<Rect> rows = desk.MenuItems(menu, open);
    const int book = PlayMenus().ItemIndex(title, "Book");
    ASSERT_TRUE(book >= 0 && book < static_cast<int>(rows.size())) << desk.Shot("no-book-row");
    ScreenImage shown;
    const Rect submenu = OpenSubMenu(menu, open, rows[std::size_t(book)], shown);
    ASSERT_FALSE(submenu.Empty()) << desk.Shot("no-book-submenu");
    // The submenu's item as a screen reader reads it, chosen through the tree.
    const Accessible copyItem = Tree().WaitFor("menu item", Literally("Copy To Disk..."), kWait);
    ASSERT_TRUE(copyItem) << "no item reads Copy To Disk;\n"
                          << Tree().Describe() << desk.Shot("no-copy-item", shown);
    ASSERT_TRUE(Tree().Do(copyItem, "press"));
    const WindowId question = WaitForOtherWindow(known);
    ASSERT_NE(question, 0u) << desk.Shot("no-question");
    ASSERT_TRUE(desk.WaitForActive(question, kWait)) << desk.Shot("question-inactive");
    WaitForSettledWindow(question);
    // The question speaks of a copy, not of a CD.
    const Accessible window = TreeWindow(Tree(), question);
    ASSERT_TRUE(window) << "the question is not in the tree;\n" << Tree().Describe();
    EXPECT_TRUE(WaitForLabel(Tree(), window, "copy of the book"))
        << Tree().Describe(window) << desk.Shot("question");
    desk.Shot("question");
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(question, kWait)) << desk.Shot("question-stays");
    const WindowId chooser = WaitForOtherWindow(known);
    ASSERT_NE(chooser, 0u) << desk.Shot("no-chooser");
    desk.WaitForScreen(
        [&](const ScreenImage& now) { return Desktop::IsPainted(now, desk.WindowRect(chooser)); },
        kWait);
    const std::filesystem::path copy = program.Home() / "My book.rtg";
    desk.Type(copy.string());
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(chooser, kWait)) << desk.Shot("chooser-stays");
    for (const char* extension : {".rtg", ".rtb", ".rto"})
        EXPECT_TRUE(WaitUntil([&] {
            return std::filesystem::exists(
                std::filesystem::path(copy).replace_extension(extension));
        })) << "no copy's "
            << extension << "; " << desk.Shot("no-copy");
}

} // namespace
} // namespace desktoptest
