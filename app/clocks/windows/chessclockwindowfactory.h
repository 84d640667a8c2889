#pragma once
// The clock window of a clock type setting ("ClockType"): 1 the analogue clock, any other
// value the digital one (type 2 with the move-time row; type 4 asks for the 3D clock first and
// shows the digital one when that cannot be made).
#include <memory>

class ChessClockWindow;
class Texture;
class Window;

std::unique_ptr<ChessClockWindow> CreateChessClockWindow(Window* parent, int clockType,
                                                         const Texture& background);
