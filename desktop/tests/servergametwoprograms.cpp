/*
 * Drives two real programs through one server game by way of the desktop: windows, mouse,
 * keyboard, screen images, the accessibility tree and the stored databases. A test first starts
 * the server, then calls StartBothToTheirGame, which logs both players on, places their frames
 * side by side and records each board's rectangle in its Player. PlayMove and the readings of the
 * screen rest on those recorded window ids and rectangles, so they work only after that start. The
 * waiting methods either assert, which ends the step early, or hand back a value the test checks,
 * such as 0, -1 or the text read last.
 */
#include "desktop/tests/servergametwoprograms.h"

#include "app/chess/gameheader.h"
#include "app/db/database/database.h"
#include "app/db/manager/dbmanager.h"
#include "app/settings/rzconfig.h"
#include "desktop/tests/fakeclock.h"
#include "desktop/tests/memorycurve.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <regex>

namespace desktoptest {
namespace servergame {
namespace {

// Each game's frame takes half the screen's width, White's on the left.
constexpr int kFrameWidth = 800;
// The reconnection test's chat area is worked out as fractions of the window's height: at 960 the
// strip begins 576 pixels below the window's top and is 96 high. A change here moves such areas.
constexpr int kFrameHeight = 960;

} // namespace

// Each player's name serves as the server's user, the stored login name and the word looked for in
// the server's ACCEPTED line, so it must be the same in all three. The players point at programs
// that belong to the fixture and are valid only as long as it lives.
TwoProgramsTest::TwoProgramsTest() : secondProgram(ARDENIX_PROGRAM) {
    white.program = &program;
    white.name = "white";
    white.white = true;
    black.program = &secondProgram;
    black.name = "black";
    black.white = false;
}

// Runs also when a failed assertion has ended the test early, so the second program does not
// outlive its test.
TwoProgramsTest::~TwoProgramsTest() {
    secondProgram.Stop();
}

// StartGameServer(5, 0) asks for "servergame:5:0".
void TwoProgramsTest::StartGameServer(int minutes, int increment,
                                      const std::vector<std::string>& more) {
    std::vector<std::string> arguments = {"--rooms",
                                          "--user",
                                          white.name + ":",
                                          "--user",
                                          black.name + ":",
                                          "--then",
                                          "servergame:" + std::to_string(minutes) + ":" +
                                              std::to_string(increment)};
    // The extra arguments go last, so a further "--then", such as the reconnection test's
    // "down:29:2", stands after the game's own.
    arguments.insert(arguments.end(), more.begin(), more.end());
    StartServer(arguments);
}

// Called before the program starts, so that it finds the server's address and its login name at
// its first reading. The port and the certificate must be known by then, so the server has to be
// started first.
void TwoProgramsTest::WriteSettingsOf(const Player& player) const {
    const std::filesystem::path settings = player.program->MainSettings();
    std::filesystem::create_directories(settings.parent_path());
    RZConfig config(DirEntry(SString(settings.c_str())));
    config.ResetGroup(SString("GameServer"));
    config.WriteInt(SString("ServerCount"), 1);
    config.WriteString(SString("ServerHost1"), SString("localhost"));
    config.WriteInt(SString("ServerPort1"), port);
    config.WriteInt(SString("ServerTimeout1"), 20);
    config.WriteString(SString("ServerTrustFile"), SString(certificate.c_str()));
    config.ResetGroup(SString("General"));
    config.WriteCrypted(SString("LoginName"), SString(player.name.c_str()));
    config.Save();
}

// Gives 0 when no such window came within the wait. Windows without a title or without an area are
// passed over; if several new ones are open at once, the last one listed is taken.
WindowId TwoProgramsTest::WaitForOtherWindowOf(const Player& player,
                                               const std::vector<WindowId>& known) {
    WindowId found = 0;
    desk.WaitForScreen(
        [&](const ScreenImage&) {
            for (const WindowId window : desk.FindWindowsOfProcess(player.program->Pid()))
                if (std::find(known.begin(), known.end(), window) == known.end() &&
                    !desk.WindowTitle(window).empty() && !desk.WindowRect(window).Empty())
                    found = window;
            return found != 0;
        },
        kWait);
    return found;
}

// Takes one player from settings to an open lobby and leaves the portal's and the lobby's ids in
// the Player. Later searches for a new window exclude these ids, so a missing one would make the
// lobby pass for a game frame.
void TwoProgramsTest::LogOn(Player& player) {
    WriteSettingsOf(player);
    // The fast clock is held only around Start and given up before the assertion, so that programs
    // started later do not get it. A speed of 0 leaves the program on the ordinary clock.
    std::optional<FastClock> clock;
    if (player.clockSpeed != 0) {
        ASSERT_TRUE(FastClock::Installed()) << "install the package faketime";
        clock.emplace(player.clockSpeed);
    }
    const bool started = player.program->Start();
    clock.reset();
    ASSERT_TRUE(started) << player.name;
    bool shown = false;
    // The title alone is not enough: the window must also have drawn the portal, because the next
    // step clicks at a fixed place in it.
    desk.WaitForScreen(
        [&](const ScreenImage& image) {
            for (const WindowId window : desk.FindWindowsOfProcess(player.program->Pid()))
                if (desk.WindowTitle(window) == "Ardenix" &&
                    ShowsPortal(image, desk.WindowRect(window)))
                    player.portal = window;
            return player.portal != 0;
        },
        kStartWait, &shown);
    ASSERT_TRUE(shown) << desk.Shot(player.name + "-no-portal");
    const Rect at = desk.WindowRect(player.portal);
    desk.Click(at.x + lobbysession::kOnlineItemX, at.y + lobbysession::kOnlineItemY);
    const WindowId logon = WaitForOtherWindowOf(player, {player.portal});
    ASSERT_NE(logon, 0u) << desk.Shot(player.name + "-no-logon-dialog");
    // Return is sent only once the dialog has stopped changing.
    desk.SettledScreen(kWait, desk.WindowRect(logon));
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(logon, kWait)) << desk.Shot(player.name + "-logon-stays");
    ASSERT_TRUE(ServerSaid("ACCEPTED " + player.name)) << desk.Shot(player.name + "-not-accepted");
    desk.WaitForScreen(
        [&](const ScreenImage&) {
            for (const WindowId window : desk.FindWindowsOfProcess(player.program->Pid()))
                if (desk.WindowTitle(window).find("Lobby") != std::string::npos)
                    player.lobby = window;
            return player.lobby != 0;
        },
        kWait);
    ASSERT_NE(player.lobby, 0u) << desk.Shot(player.name + "-no-lobby");
}

// The position may fall up to 10 pixels short of the one asked for: for Black's frame at 800, an x
// of 790 still counts. The height is not checked.
void TwoProgramsTest::LayOutGameFrame(Player& player, int left) {
    player.frame = WaitForOtherWindowOf(player, {player.portal, player.lobby});
    ASSERT_NE(player.frame, 0u) << desk.Shot(player.name + "-no-game-frame");
    desk.MoveWindow(player.frame, left, 0);
    desk.ResizeWindow(player.frame, kFrameWidth, kFrameHeight);
    ASSERT_TRUE(desk.WaitForRect(
        player.frame,
        [&](const Rect& rect) { return rect.width <= kFrameWidth && rect.x >= left - 10; }, kWait))
        << desk.Shot(player.name + "-frame-not-laid-out");
}

// Records the window and the board that all later clicks and square readings use. If the frame is
// moved or resized afterwards, this must run again.
void TwoProgramsTest::WaitForSettledWindowOf(Player& player) {
    bool found = false;
    const ScreenImage image = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            player.window = desk.WindowRect(player.frame);
            const Rect board = BoardRect(now, player.window);
            // The frame lays its panes out anew for its new size after the window has it: the
            // board then leaves the window's right part to the clock, notation and chat.
            const bool inside = board.x >= player.window.x &&
                                board.Right() <= player.window.x + player.window.width * 3 / 4;
            // player.board still holds the previous reading here, so the board counts as settled
            // only when two readings in a row agree. For a window 800 wide at x 800, the board's
            // right edge must also be at 1400 or less.
            const bool same = board == player.board && board.width > 150 && inside;
            player.board = board;
            return same;
        },
        kWait, &found);
    ASSERT_TRUE(found) << desk.Shot(player.name + "-no-board", image);
}

void TwoProgramsTest::StartBothToTheirGame() {
    ASSERT_NO_FATAL_FAILURE(LogOn(white));
    ASSERT_NO_FATAL_FAILURE(LogOn(black));
    ASSERT_TRUE(ServerSaid("START GAME")) << desk.Shot("no-game-start");
    // Both frames are laid out before either board is looked for: the second frame may open
    // over the first.
    ASSERT_NO_FATAL_FAILURE(LayOutGameFrame(white, 0));
    ASSERT_NO_FATAL_FAILURE(LayOutGameFrame(black, kFrameWidth));
    ASSERT_NO_FATAL_FAILURE(WaitForSettledWindowOf(white));
    ASSERT_NO_FATAL_FAILURE(WaitForSettledWindowOf(black));
    // Both boards report ready: the server relays the handshake.
    ASSERT_TRUE(ServerSaid("REQUEST code=401")) << desk.Shot("no-handshake");
}

// Black's board is seen from his side, so file and rank are both mirrored before the centre is
// looked up: e2 becomes d7, as 'a' + 'h' - 'e' is 'd' and '1' + '8' - '2' is '7'.
std::pair<int, int> TwoProgramsTest::CentreOn(const Player& player,
                                              const std::string& square) const {
    if (player.white)
        return SquareCentre(player.board, square);
    const std::string turned{static_cast<char>('a' + 'h' - square[0]),
                             static_cast<char>('1' + '8' - square[1])};
    return SquareCentre(player.board, turned);
}

// Looks only at whether the two squares are empty or not, not at which piece stands there. In a
// capture the target was occupied before, so the emptied start square is what shows the move.
bool TwoProgramsTest::ShowsMoved(const ScreenImage& image, const Player& player,
                                 const std::string& from, const std::string& to) const {
    return ShowsSquares(image, player, {to}, {from});
}

// Squares are named as in the notation, whichever way the player's board is turned. An empty list
// demands nothing.
bool TwoProgramsTest::ShowsSquares(const ScreenImage& image, const Player& player,
                                   const std::vector<std::string>& occupied,
                                   const std::vector<std::string>& empty) const {
    const auto turned = [&](const std::string& square) {
        return player.white ? square
                            : std::string{static_cast<char>('a' + 'h' - square[0]),
                                          static_cast<char>('1' + '8' - square[1])};
    };
    return std::all_of(occupied.begin(), occupied.end(),
                       [&](const std::string& square) {
                           return !IsEmptySquare(image, player.board, turned(square));
                       }) &&
           std::all_of(empty.begin(), empty.end(), [&](const std::string& square) {
               return IsEmptySquare(image, player.board, turned(square));
           });
}

// The search starts one level above the program's home and goes through all folders below. The
// path is empty when there is no such file; if there are several, the last one met is given.
std::filesystem::path TwoProgramsTest::PlayedGamesFileOf(const Player& player) const {
    std::filesystem::path stored;
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(
             player.program->Home().parent_path(),
             std::filesystem::directory_options::skip_permission_denied, error))
        if (entry.path().filename() == "MyInternetGames.rzh")
            stored = entry.path();
    return stored;
}

// -1 means that there is no file or that it did not open, which differs from 0, a database without
// games. The test that aborts before the first move relies on -1. The database is opened afresh on
// each call, so a test can call this repeatedly until a game appears.
int TwoProgramsTest::StoredGamesOf(const Player& player) const {
    const std::filesystem::path stored = PlayedGamesFileOf(player);
    if (stored.empty())
        return -1;
    DBManager manager;
    Database* database = manager.OpenDatabase(SString(stored.c_str()), 0, 1);
    if (database == nullptr)
        return -1;
    const int count = database->GetGameCount();
    manager.CloseDatabase(database);
    return count;
}

// Games are numbered from 1. A missing file, a number out of range and a header that does not load
// all give -1; the tests expect 2 for a game White won.
int TwoProgramsTest::StoredResultOf(const Player& player, int number) const {
    const std::filesystem::path stored = PlayedGamesFileOf(player);
    if (stored.empty())
        return -1;
    DBManager manager;
    Database* database = manager.OpenDatabase(SString(stored.c_str()), 0, 1);
    if (database == nullptr)
        return -1;
    GameHeader header;
    // The range is checked first, so LoadHeader is never asked for a game the database does not
    // hold.
    const bool loaded = number >= 1 && number <= database->GetGameCount() &&
                        database->LoadHeader(number, &header) == 0;
    manager.CloseDatabase(database);
    return loaded ? header.GetResult() : -1;
}

// Returns without a failure only when both boards show the move, so the next call can start at
// once from the other side. Castling and the like are not checked beyond the two squares named.
void TwoProgramsTest::PlayMove(Player& mover, const std::string& from, const std::string& to) {
    const auto start = CentreOn(mover, from);
    const auto target = CentreOn(mover, to);
    bool moved = false;
    const ScreenImage image = RepeatUntilShown(
        [&] { desk.Drag(start.first, start.second, target.first, target.second); },
        [&](const ScreenImage& now) { return ShowsMoved(now, mover, from, to); }, 5s, moved);
    ASSERT_TRUE(moved) << mover.name << " " << from << "-" << to << " " << WindowsOf(mover)
                       << desk.Shot(mover.name + "-move-not-made", image);
    // The same square names serve for both boards, since ShowsSquares turns them for the player it
    // is given.
    const Player& other = Other(mover);
    bool arrived = false;
    const ScreenImage there = desk.WaitForScreen(
        [&](const ScreenImage& now) { return ShowsMoved(now, other, from, to); }, kWait, &arrived);
    ASSERT_TRUE(arrived) << from << "-" << to << " not on " << other.name << "'s board "
                         << desk.Shot(other.name + "-move-not-arrived", there);
}

bool TwoProgramsTest::NotationEndsWith(DesktopProgram& program, WindowId frame,
                                       const std::string& words, const std::string& result,
                                       std::string& text) {
    // The whole text must match, so nothing may follow the result. Both "... white wins. 1-0" and
    // "... white wins.  (Lag: Av=0.1s, max=0.3s) 1-0" end rightly for the result 1-0.
    const std::regex ending(".* " + Literally(words) +
                            "(  \\(Lag: Av=[0-9.]+s, max=[0-9.]+s\\))? " + Literally(result));
    AccessibilityDriver& tree = Tree(program);
    // Window and notation are looked up again at each try; while either is missing the text is
    // empty and the wait goes on. The caller gets the last reading for its failure message.
    return WaitUntil([&] {
        const Accessible window = TreeWindow(tree, frame);
        const Accessible notation =
            window ? tree.Find("text", "Notation", true, window) : Accessible{};
        text = notation ? tree.Info(notation).text : std::string();
        return std::regex_match(text, ending);
    });
}

// Returns the clipboard's text as soon as it holds the wanted words, otherwise the last text read,
// so the caller must check it. The wanted words should be ones the clipboard did not hold before
// the call.
std::string TwoProgramsTest::CopiedGameOf(Player& player, const std::string& wanted) {
    // The frame's Edit menu is opened from the keyboard (Alt+E): once the game has ended, the
    // tool bar beside the menu bar draws into the band where the menu titles are looked for in
    // the frame on the right. Copy Game is the menu's first enabled item (the game is over, so
    // nothing can be undone) and so the highlighted one, which Return chooses.
    const auto end = std::chrono::steady_clock::now() + kWait;
    std::string text;
    while (std::chrono::steady_clock::now() < end) {
        ActivateFrameOf(player);
        desk.Key("alt+e");
        const WindowId menu =
            WaitForOtherWindowOf(player, {player.portal, player.lobby, player.frame});
        if (menu != 0) {
            desk.SettledScreen(kWait, desk.WindowRect(menu));
            desk.Key("Return");
            bool copied = false;
            desk.WaitForScreen(
                [&](const ScreenImage&) {
                    text = OneLine(desk.Clipboard());
                    return text.find(wanted) != std::string::npos;
                },
                5s, &copied);
            if (copied)
                return text;
        }
        // Closes a menu that may still be open, so that the next Alt+E starts from the frame.
        desk.Key("Escape");
    }
    return text;
}

// Clicks in the middle of the window's bottom edge, 6 pixels up, away from the board. The wait's
// outcome is not passed on; CopiedGameOf simply tries again.
void TwoProgramsTest::ActivateFrameOf(const Player& player) {
    const Rect& w = player.window;
    desk.Click(w.x + w.width / 2, w.Bottom() - 6);
    desk.WaitForActive(player.frame, kWait);
}

// For failure messages: lists windows without a title or an area too, which WaitForOtherWindowOf
// passes over.
std::string TwoProgramsTest::WindowsOf(const Player& player) const {
    std::string list = "windows:";
    for (const WindowId window : desk.FindWindowsOfProcess(player.program->Pid())) {
        const Rect area = desk.WindowRect(window);
        list += " '" + desk.WindowTitle(window) + "' " + std::to_string(area.x) + "," +
                std::to_string(area.y) + " " + std::to_string(area.width) + "x" +
                std::to_string(area.height) + ";";
    }
    return list + " ";
}

// Reads the running process by its id, so it has to be called before Stop, as the series test
// does.
long TwoProgramsTest::ResidentKilobytes(const Player& player) const {
    return MemoryCurve::ResidentKilobytes(player.program->Pid());
}

} // namespace servergame
} // namespace desktoptest
