#pragma once
// The product play kernel's settings values and the application's settings sets: the play
// window reads the sets into the kernel before a game and writes back what the kernel changed
// (the friend mode's count, the settings the strongest level switches, the paused settings).
#include "app/play/quarn/quarnplaysettings.h"

class AppParams;
class BoardParams;
class ChessParams;
class PlayingParams;
class QuarnLayoutParams;

// The sets the values come from (any may be missing: its values stay as they are).
struct QuarnSettingsSources {
    AppParams* app = nullptr;
    ChessParams* chess = nullptr;
    BoardParams* board = nullptr;
    PlayingParams* playing = nullptr;
    QuarnLayoutParams* layout = nullptr;
};

// The sets' values into the kernel's.
void ReadQuarnPlaySettings(const QuarnSettingsSources& sources, QuarnPlaySettings& values);
// The kernel's values into the sets.
void WriteQuarnPlaySettings(const QuarnPlaySettings& values, const QuarnSettingsSources& sources);
