// Fetch PGN on the real display: on a fresh home the play window's Fetch PGN stands on no menu
// and no tool bar (the first Game menu drops it), so the user gives it a key in the shortcut
// editor (View › Customize...) and presses that key. He chooses a PGN file on a web server and
// types its address, which a local HTTP server serves: a round of three live games. The
// game-selection dialog lists the three games by their players, then the entry for no game; the
// second chosen, the board and the notation show its moves. Once the served file gains a move
// in that game, the board and the notation follow it.
#include "common/testing/loopbackhttpserver.h"
#include "desktop/tests/fenboard.h"
#include "desktop/tests/playwindowtest.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace desktoptest {
// A namespace of its own: the desktop tests build as one unit with the other paths' helpers.
namespace fetchpgn {
namespace {

// The shortcut editor's page: its capture edit, in dialog units from the page's corner (the
// page lies in its sheet as the options' pages do), and the size of a dialog unit on the test
// display.
constexpr int kPageLeft = 12;
constexpr int kPageTop = 39;
constexpr double kPixelsPerUnit = 1.5;
constexpr std::pair<int, int> kCaptureEdit{234, 52};
// The key the user gives Fetch PGN: one no command has.
constexpr const char* kFetchKey = "ctrl+shift+F12";
constexpr const char* kFetchKeyShown = "Shift+Ctrl+F12";
// The round the server serves, as the fixture holds it, and the name it is served under.
constexpr const char* kRoundFixture = "three live games.pgn";
constexpr const char* kServedName = "round3.pgn";
// The game-selection dialog's rows: each game by its players (last name, first name), then
// the entry for no game.
const std::vector<std::string> kGameRows = {"Aldous,Mira-Brenner,Tobias",
                                            "Castell,Ines-Dorn,Viktor", "Ekholm,Sara-Falk,Jonas",
                                            "(no game)"};
// The second game as the fixture holds it (the play frame's title for it, its moves and its
// position), and once it gained Black's third move.
constexpr const char* kSecondGameTitle = "Castell - Dorn, Harbour Open 2024";
constexpr const char* kSecondGameMoves = "1. d4 d5 2. c4 e6 3. Nc3";
constexpr const char* kSecondGameFen =
    "rnbqkbnr/ppp2ppp/4p3/3p4/2PP4/2N5/PP2PPPP/R1BQKBNR b KQkq - 1 3";
constexpr const char* kGainedMoves = "1. d4 d5 2. c4 e6 3. Nc3 Nf6";
constexpr const char* kGainedFen =
    "rnbqkb1r/ppp2ppp/4pn2/3p4/2PP4/2N5/PP2PPPP/R1BQKBNR w KQkq - 2 4";

// Which squares of the FEN's board hold a piece, a1, a2, ... h8: 'x' for a piece, '.' for none.
// The screen tells a piece from an empty square; which piece stands there the position the
// program copies tells.
std::string SquaresOfFen(const std::string& fen) {
    std::string map = FenBoard(fen);
    for (char& square : map)
        if (square != '.')
            square = 'x';
    return map;
}

// The same as the screen shows the board.
std::string SquaresShown(const ScreenImage& image, const Rect& board) {
    std::string map;
    for (int square = 0; square < 64; ++square)
        map += IsEmptySquare(
                   image, board,
                   {static_cast<char>('a' + square / 8), static_cast<char>('1' + square % 8)})
                   ? '.'
                   : 'x';
    return map;
}

// The FEN's first four fields (board, side to move, castling, en passant): the position, its
// move counters left out.
std::string PositionOf(const std::string& fen) {
    std::size_t end = 0;
    for (int field = 0; field < 4 && end != std::string::npos; ++field)
        end = fen.find(' ', end + 1);
    return fen.substr(0, end);
}

class FetchPgnPath : public PlayWindowGameTest {
protected:
    // Serves the round from a folder of the home; false when the server did not start.
    bool ServeRound() {
        std::filesystem::create_directories(site);
        std::filesystem::copy_file(std::filesystem::path(ARDENIX_TEST_DATA) / kRoundFixture,
                                   Served(), std::filesystem::copy_options::overwrite_existing);
        server = std::make_unique<ardenix_testing::LoopbackHttpServer>(site);
        return server->Port() != 0;
    }
    std::filesystem::path Served() const { return site / kServedName; }
    // Writes the moves into the served file after the second game's last move, and dates the
    // file a few seconds later: the program asks the server for the file only when it is newer
    // than the one it has, and the server dates it to the second.
    void AddToSecondGame(const std::string& moves) {
        std::string text = FileBytes(Served());
        const std::string last = std::string(kSecondGameMoves) + " *";
        const std::size_t at = text.find(last);
        ASSERT_NE(at, std::string::npos) << text;
        text.replace(at, last.size(), std::string(kSecondGameMoves) + " " + moves + " *");
        const auto before = std::filesystem::last_write_time(Served());
        std::ofstream(Served(), std::ios::binary | std::ios::trunc) << text;
        std::filesystem::last_write_time(Served(), before + std::chrono::seconds(5));
    }

    // View › Customize..., the list's row of Fetch PGN chosen with the arrow keys from the first
    // row, the key typed into the capture edit, Assign and OK.
    void GiveFetchPgnTheKey() {
        ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "View", "Customize...", kWait))
            << desk.Shot("no-view-menu");
        const WindowId editor = WaitForOtherWindow({portal, frame});
        ASSERT_NE(editor, 0u) << "View > Customize showed nothing; " << desk.Shot("no-editor");
        const Accessible sheet = TreeWindow(Tree(), editor);
        ASSERT_TRUE(sheet) << Tree().Describe();
        const Accessible list = Tree().WaitFor("list", ".*", kWait, true, sheet);
        ASSERT_TRUE(list) << Tree().Describe(sheet);
        std::vector<Accessible> rows;
        WaitUntil([&] {
            rows = Tree().Children(list);
            return !rows.empty();
        });
        const auto fetch = std::find_if(rows.begin(), rows.end(), [](const Accessible& row) {
            return row.name.starts_with("Fetch PGN - ");
        });
        ASSERT_NE(fetch, rows.end())
            << "the editor lists no Fetch PGN; " << Tree().Describe(list, 1);
        const AccessibleInfo first = Tree().Info(rows.front());
        ASSERT_FALSE(first.extents.Empty()) << Tree().Describe(list, 1);
        desk.Click(first.extents.x + first.extents.width / 2,
                   first.extents.y + first.extents.height / 2);
        ASSERT_TRUE(WaitForSelected(Tree(), rows.front())) << desk.Shot("first-row-not-chosen");
        std::string downs;
        for (auto row = rows.begin(); row != fetch; ++row)
            downs += "Down ";
        if (!downs.empty())
            desk.Key(downs);
        ASSERT_TRUE(WaitForSelected(Tree(), *fetch))
            << "the arrow keys did not reach Fetch PGN; " << desk.Shot("fetch-not-chosen");
        const Rect area = desk.WindowRect(editor);
        desk.Click(area.x + kPageLeft + int(kCaptureEdit.first * kPixelsPerUnit),
                   area.y + kPageTop + int(kCaptureEdit.second * kPixelsPerUnit));
        desk.Key(kFetchKey);
        const Accessible capture = Tree().WaitFor("text", "Press the new key", kWait, true, sheet);
        ASSERT_TRUE(capture) << Tree().Describe(sheet);
        ASSERT_TRUE(Tree().WaitUntil(
            capture, [](const AccessibleInfo& now) { return now.text == kFetchKeyShown; }, kWait))
            << "the capture edit did not take the key; " << Tree().Info(capture).text
            << desk.Shot("key-not-captured");
        ASSERT_TRUE(PressButton(editor, "&?Assign")) << desk.Shot("no-assign");
        desk.Shot("fetch-pgn-key-assigned", desk.SettledScreen(kWait));
        ASSERT_TRUE(PressButton(editor, "OK")) << desk.Shot("no-ok");
        ASSERT_TRUE(desk.WaitForWindowGone(editor, kWait)) << desk.Shot("editor-stays");
    }

    // The key in the play window, then in the source question a PGN file on a web server, then
    // the address typed into the address dialog and OK.
    void FetchFrom(const std::string& address) {
        ASSERT_TRUE(desk.WaitForActive(frame, kWait)) << desk.Shot("frame-not-active");
        desk.Key(kFetchKey);
        const WindowId question = WaitForOtherTitled({portal, frame}, "Fetch PGN");
        ASSERT_NE(question, 0u) << "the key asked for no source; " << desk.Shot("no-question");
        const Accessible web =
            Tree().WaitFor("radio button", "A PGN file on a web or FTP server", kWait);
        ASSERT_TRUE(web) << Tree().Describe(TreeWindow(Tree(), question));
        ASSERT_TRUE(Tree().Do(web, "press") || Tree().Do(web, "click"));
        ASSERT_TRUE(Tree().WaitUntil(
            web, [](const AccessibleInfo& now) { return now.Has("checked"); }, kWait))
            << desk.Shot("web-not-chosen");
        desk.Shot("source-question", desk.SettledScreen(kWait));
        ASSERT_TRUE(PressButton(question, "OK")) << desk.Shot("no-question-ok");
        ASSERT_TRUE(desk.WaitForWindowGone(question, kWait)) << desk.Shot("question-stays");

        const WindowId dialog = WaitForOtherTitled({portal, frame}, "Internet address");
        ASSERT_NE(dialog, 0u) << "no address dialog; " << desk.Shot("no-address-dialog");
        const Accessible within = TreeWindow(Tree(), dialog);
        ASSERT_TRUE(within) << Tree().Describe();
        // The address field is the dialog's first field.
        const Accessible field = Tree().WaitFor("text", ".*", kWait, true, within);
        ASSERT_TRUE(field) << Tree().Describe(within);
        ASSERT_TRUE(Tree().Focus(field));
        desk.Key("ctrl+a");
        desk.Key("BackSpace");
        desk.Type(address);
        ASSERT_TRUE(WaitUntil([&] { return Tree().Info(field).text == address; }))
            << Tree().Info(field).text;
        desk.Shot("address-typed", desk.SettledScreen(kWait, desk.WindowRect(dialog)));
        ASSERT_TRUE(PressButton(dialog, "OK")) << desk.Shot("no-address-ok");
        ASSERT_TRUE(desk.WaitForWindowGone(dialog, kWait)) << desk.Shot("address-dialog-stays");
    }

    // Whether within the wait the board shows the FEN's position; the last picture in shown.
    bool BoardShows(const std::string& fen, ScreenImage& shown) {
        bool met = false;
        const std::string wanted = SquaresOfFen(fen);
        shown = desk.WaitForScreen(
            [&](const ScreenImage& now) { return SquaresShown(now, board) == wanted; }, wait, &met);
        return met;
    }

    const std::filesystem::path site = program.Home() / "site";
    std::unique_ptr<ardenix_testing::LoopbackHttpServer> server;
    // The program asks a web source again ten seconds after its last answer.
    static constexpr auto wait = 2 * kWait;
};

TEST_F(FetchPgnPath, TheChosenGameOfAServedRoundIsShownAndFollowed) {
    ASSERT_TRUE(ServeRound()) << "the HTTP server did not start";
    ASSERT_TRUE(OpenPlayWindow()) << desk.Shot("no-play-window");
    ASSERT_NO_FATAL_FAILURE(GiveFetchPgnTheKey());
    ASSERT_NO_FATAL_FAILURE(FetchFrom(server->Address(kServedName)));

    // The fetched round holds three games: the user picks one from their list.
    const WindowId selection = WaitForOtherTitled({portal, frame}, "Games");
    ASSERT_NE(selection, 0u) << "no game-selection dialog; " << desk.Shot("no-game-selection");
    ExpectDialogInTheMiddleOfTheScreen(selection);
    const Accessible dialog = TreeWindow(Tree(), selection);
    ASSERT_TRUE(dialog) << Tree().Describe();
    const std::vector<Accessible> rows = ShowingRows(Tree(), kGameRows.size());
    std::vector<std::string> names;
    std::transform(rows.begin(), rows.end(), std::back_inserter(names),
                   [](const Accessible& row) { return row.name; });
    ASSERT_EQ(names, kGameRows) << Tree().Describe(dialog) << desk.Shot("game-rows");
    const AccessibleInfo second = Tree().Info(rows[1]);
    ASSERT_FALSE(second.extents.Empty()) << Tree().Describe(dialog);
    desk.Click(second.extents.x + second.extents.width / 2,
               second.extents.y + second.extents.height / 2);
    ASSERT_TRUE(WaitForSelected(Tree(), rows[1])) << desk.Shot("second-game-not-chosen");
    desk.Shot("game-selection", desk.SettledScreen(kWait, desk.WindowRect(selection)));
    ASSERT_TRUE(PressButton(selection, "OK")) << desk.Shot("no-selection-ok");
    ASSERT_TRUE(desk.WaitForWindowGone(selection, kWait)) << desk.Shot("selection-stays");

    // The frame's title names the second game, and the board and the notation show it.
    EXPECT_TRUE(WaitUntil([&] { return desk.WindowTitle(frame) == kSecondGameTitle; }))
        << desk.WindowTitle(frame);
    ScreenImage shown;
    EXPECT_TRUE(BoardShows(kSecondGameFen, shown))
        << "shown " << SquaresShown(shown, board) << "; " << desk.Shot("board-not-second", shown);
    desk.Shot("second-game-shown", shown);
    const std::string fen = CopiedPlayPosition(
        frame, [](const std::string& copied) { return copied.find('/') != std::string::npos; },
        kWait);
    EXPECT_EQ(PositionOf(fen), PositionOf(kSecondGameFen));
    const std::string game = CopiedPlayGame(
        frame,
        [](const std::string& copied) {
            return copied.find(kSecondGameMoves) != std::string::npos;
        },
        kWait);
    EXPECT_NE(game.find("[White \"Castell, Ines\"]"), std::string::npos) << game;
    EXPECT_NE(game.find("[Black \"Dorn, Viktor\"]"), std::string::npos) << game;
    EXPECT_NE(game.find(kSecondGameMoves), std::string::npos) << game;
    EXPECT_EQ(game.find("Nf6"), std::string::npos) << game;

    // The served game gains Black's third move: the board and the notation follow it.
    ASSERT_NO_FATAL_FAILURE(AddToSecondGame("Nf6"));
    EXPECT_TRUE(BoardShows(kGainedFen, shown))
        << "shown " << SquaresShown(shown, board) << "; " << desk.Shot("board-not-gained", shown);
    desk.Shot("gained-move-shown", shown);
    const std::string gained = CopiedPlayGame(
        frame,
        [](const std::string& copied) { return copied.find(kGainedMoves) != std::string::npos; },
        wait);
    EXPECT_NE(gained.find(kGainedMoves), std::string::npos) << gained;
    EXPECT_EQ(
        PositionOf(CopiedPlayPosition(
            frame,
            [](const std::string& copied) { return PositionOf(copied) == PositionOf(kGainedFen); },
            kWait)),
        PositionOf(kGainedFen));
}

} // namespace
} // namespace fetchpgn
} // namespace desktoptest
