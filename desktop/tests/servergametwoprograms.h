#pragma once
// What the paths of a server game between two real programs share: the loopback server's
// played-games scene, and two runs of the program on the one display, each with a home of its
// own, logged on under its own name. Each program's played game's frame is laid beside the
// other's (White's on the left), so that both boards show at once; moves are dragged on the
// board of the side to move, White at the bottom of White's board and at the top of Black's.
#include "desktop/tests/lobbysession.h"
#include "desktop/tests/playwindowtest.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace desktoptest {
namespace servergame {

// One of the two programs: its run, its name on the server and its windows.
struct Player {
    DesktopProgram* program = nullptr;
    std::string name;
    bool white = true;
    WindowId portal = 0;
    WindowId lobby = 0;
    WindowId frame = 0;
    Rect window;
    Rect board;
    // How many times as fast the clock the program starts on runs (desktop/tests/fakeclock.h);
    // 0 for the real clock.
    int clockSpeed = 0;
};

class TwoProgramsTest : public lobbysession::LobbySessionTest {
protected:
    TwoProgramsTest();
    ~TwoProgramsTest() override;

    // Starts the server with its played-games scene: once both have logged on, a game of the
    // minutes and seconds of increment between the first (White) and the second (Black).
    void StartGameServer(int minutes, int increment, const std::vector<std::string>& more = {});
    // Starts both programs, logs White on, then Black, and waits for both games' frames laid
    // side by side with their boards.
    void StartBothToTheirGame();
    // Drags the piece of the player from one square to the other ("e2", "e4") until his board
    // shows it moved, then waits until the other board shows it too; a failed assertion when
    // either does not.
    void PlayMove(Player& mover, const std::string& from, const std::string& to);
    // The text the player's frame's Edit > Copy Game puts on the clipboard once it holds the
    // wanted text, its line breaks as blanks; the last copied text after the wait.
    std::string CopiedGameOf(Player& player, const std::string& wanted);
    // Makes the player's frame the active window (a click on its status bar), as the other
    // program's may be.
    void ActivateFrameOf(const Player& player);
    // The other of the two.
    Player& Other(const Player& player) { return &player == &white ? black : white; }
    // Waits for a window of the player's program other than the known ones; 0 after the wait.
    WindowId WaitForOtherWindowOf(const Player& player, const std::vector<WindowId>& known);
    // The titles and places of the player's program's windows, for a failure's message.
    std::string WindowsOf(const Player& player) const;
    // Waits until the notation of the program's game window, as a screen reader reads it, ends
    // with the words that say how the game ended (written after the last move), the program's
    // note of the connection's lag where it writes one, and the result; whether it did. The
    // text read last in `text`.
    bool NotationEndsWith(DesktopProgram& program, WindowId frame, const std::string& words,
                          const std::string& result, std::string& text);
    // The player's program's memory (resident set, in kilobytes); 0 when it cannot be read.
    long ResidentKilobytes(const Player& player) const;
    // Whether the player's board shows a piece on each of the occupied squares and none on
    // each of the empty ones (squares named from White's side, "e2").
    bool ShowsSquares(const ScreenImage& image, const Player& player,
                      const std::vector<std::string>& occupied,
                      const std::vector<std::string>& empty) const;
    // The games of the player's played server games' database ("MyInternetGames" in his
    // program's home); -1 while there is none.
    int StoredGamesOf(const Player& player) const;
    // The result code (0 Black won, 1 draw, 2 White won, 3 none) of the game of the number in
    // the player's played server games' database; -1 without that game.
    int StoredResultOf(const Player& player, int number) const;

    DesktopProgram secondProgram;
    Player white;
    Player black;

    // Writes the player's server and name into his program's settings, starts it and logs him
    // on from the portal until his lobby shows.
    void WriteSettingsOf(const Player& player) const;
    void LogOn(Player& player);

    // Waits for the player's game frame and puts it at the left given, half the screen wide.
    void LayOutGameFrame(Player& player, int left);
    // Waits until the player's board stands in the same place in two pictures in a row.
    void WaitForSettledWindowOf(Player& player);

private:
    // The player's played server games' database file; empty while there is none.
    std::filesystem::path PlayedGamesFileOf(const Player& player) const;
    // The square's centre on the player's board (his colour at the bottom).
    std::pair<int, int> CentreOn(const Player& player, const std::string& square) const;
    bool ShowsMoved(const ScreenImage& image, const Player& player, const std::string& from,
                    const std::string& to) const;
};

} // namespace servergame
} // namespace desktoptest
