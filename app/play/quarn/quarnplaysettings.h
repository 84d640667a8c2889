#pragma once
// QuarnPlaySettings: the settings the product play kernel follows, as plain values. The play
// window copies them in from the application's settings sets ("Talk", "Chatter", "Garrulous",
// "Music" of the application; "MoveSound", "ReadNotation", "PosTutorNota", "ClockDiff",
// "MarkMoveArrow", "AnnoTime" of the chess settings; "ReplayCtrl" of the board; "Tutor",
// "BlunderThresh", "TurnBoard", "HandicapUseClock", "SparringSignal", "Resign", "Draw", "Doubling",
// "FriendGames", "FriendScore" of the playing settings; "RecordEvals", "RecordExpected" of the
// layout) and writes back what the kernel changed, so the kernel itself needs no settings store.
#include <cstdint>

struct QuarnPlaySettings {
    // Application.
    bool talk = false;      // "Talk": the opponent speaks
    bool chatter = true;    // "Chatter": the talking opponent
    bool garrulous = false; // "Garrulous"
    int music = 0;          // "Music": values above 1 choose a style of background music
    // Chess settings.
    bool moveSound = false;     // "MoveSound"
    bool readNotation = false;  // "ReadNotation"
    bool posTutorNota = false;  // "PosTutorNota"
    bool clockDiff = false;     // "ClockDiff"
    bool markMoveArrow = false; // "MarkMoveArrow": the engine's last move as an arrow
    bool annoTime = true;       // "AnnoTime": move times go into the game
    // Board.
    bool replayCtrl = true; // "ReplayCtrl"
    // Playing.
    bool tutor = true;               // "Tutor": the coach watches the user's moves
    std::int32_t blunderThresh = 80; // "BlunderThresh": the coach's threshold in centipawns
    bool turnBoard = true;           // "TurnBoard": the user's colour at the bottom
    bool handicapUseClock = false;   // "HandicapUseClock"
    bool sparringSignal = true;      // "SparringSignal": the lamp of the sparring level
    std::int32_t resign = 1;         // "Resign": the engine resigns (1, 2 its strengths; 0 never)
    std::int32_t draw = 1;           // "Draw": the engine offers and takes draws (1, 2; 0 never)
    bool doubling = true;            // "Doubling": doublings in rated games
    std::int32_t friendGames = 0;    // "FriendGames": friend-mode games counted
    std::int32_t friendScore = 0;    // "FriendScore": their score in half points
    // Layout of the play window.
    bool recordEvals = true;    // "RecordEvals": engine evaluations into the game
    bool recordExpected = true; // "RecordExpected": the expected move into the game
};

// The friend mode's record of games, in the playing settings' arithmetic.
namespace friend_record {
// The lowest strength of the first four games.
constexpr int kLowestEarlyStrength = -300;
// The strength the friend level proposes: 0 without games; from the user's percentage p,
// trunc((p x 0.128 - 7) x 100), damped for the first four games (divided by 6 - games, not
// below -300).
int Strength(std::int32_t games, std::int32_t score);
// Counts a finished game: the user's colour (1 White, 0 Black) and the game's result (2 White
// won, 1 draw, 0 Black won); the score gains the user's half points.
void Count(QuarnPlaySettings& settings, int userColour, int result);
} // namespace friend_record
