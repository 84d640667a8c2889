#pragma once
// What the paths through a play window share: the board as the screen shows it (the colours of
// its squares and pieces, where a square lies, what stands on it, White at the bottom), the
// user's stockfish, and the pane menu of a pane's gripper.
#include "desktop/tests/desktoptest.h"

#include <string>
#include <utility>

namespace desktoptest {

constexpr const char* kStockfish = "/usr/games/stockfish";
// The play board's square colours and the ink of the black pieces.
constexpr Rgb kPlayDarkSquare{205, 91, 78};
constexpr Rgb kPlayLightSquare{238, 238, 238};
constexpr int kSquareTolerance = 6;
constexpr Rgb kBlackPieceInk{25, 25, 25};
constexpr int kBlackPieceTolerance = 40;
// The engine's first answer includes the engine's start and a search at the level's seconds
// per move; on a busy machine the start's four minutes may give it half a minute and more.
constexpr auto kEngineAnswerWait = 6 * kWait;
// The entries of the pane menu, in slot order: notation (0), clock (2), evaluation profile (3),
// stake display (4), engine text (5), chat (13), ...
constexpr int kEngineTextEntry = 4;
constexpr int kChatEntry = 5;

// The rectangle of the board's squares: the dark squares reach every edge of the board.
Rect BoardRect(const ScreenImage& image, const Rect& frame);
// The centre of a square ("e2").
std::pair<int, int> SquareCentre(const Rect& board, const std::string& square);
// The inner part of a square, clear of its edges.
Rect SquareArea(const Rect& board, const std::string& square);
// Whether the square shows only its own colour (no piece on it).
bool IsEmptySquare(const ScreenImage& image, const Rect& board, const std::string& square);
// Whether the square shows a black piece: its dark body and outline, which an empty square,
// marked or not, never has.
bool HoldsBlackPiece(const ScreenImage& image, const Rect& board, const std::string& square);
// Whether one of Black's sixteen start squares no longer shows a black piece.
bool ABlackPieceLeftItsStart(const ScreenImage& image, const Rect& board);
// The squares that show a black piece's dark body (a white piece shows only its outline), as a
// 64-character map, 'b' for a black piece, a1, a2, ... h8.
std::string BlackSquares(const ScreenImage& image, const Rect& board);

class PlayWindowTest : public DesktopTest {
protected:
    // Installs stockfish as the user's UCI engine in a club player's profile (the user type of
    // the general settings); false when it is not installed.
    bool InstallStockfish();
    static constexpr int kClubPlayer = 2;
    // Opens the pane menu of the top right pane's gripper and clicks its entry; false when the
    // gripper or the menu was not found.
    bool ClickPaneMenuEntry(WindowId frame, int entry);
    // Drags the piece from one square to the other until the board shows the square it left
    // empty and the other taken, within kWait; moved tells whether it did. A drag the busy
    // program let pass (while it drew the engine's answer or a pasted position) is made again
    // after kDragAgain; made twice, the second drag finds its square empty and moves nothing.
    // The screen it answered on.
    ScreenImage DragUntilMoved(const Rect& board, const std::string& from, const std::string& to,
                               bool& moved);
    // How long a drag is given to show its move before it is made again.
    static constexpr auto kDragAgain = std::chrono::seconds(5);
};

// A path through one play window opened from the portal: the portal, the play frame, the
// frame's rectangle and its board's, which the fixture's steps fill in.
class PlayWindowGameTest : public PlayWindowTest {
protected:
    // Opens the play frame from the portal and waits for its board; false when a step failed.
    bool OpenPlayWindow();
    // Game › Level › Blitz with one minute, so that the engine answers within seconds (at the
    // start's four minutes it may think for half a minute); false when a step found nothing.
    bool ChooseOneMinuteLevel();
    // Game › Level › Blitz with the minutes typed into its dialog; false when a step found
    // nothing.
    bool ChooseBlitzLevel(const std::string& minutes);

    WindowId portal = 0;
    WindowId frame = 0;
    Rect window;
    Rect board;
};

} // namespace desktoptest
