#pragma once
// The board and piece design chooser: the user picks one of the board designs the program
// brings (the edition's own, elegant, wood, marble, metal), which sets the colours, textures
// and pieces of the boards of a board settings set.
#include <cstdint>

class BoardParams;

// Shows the chooser modally over the active frame with the design kind preselected; true and
// kind set to the chosen design (a BoardParams design kind) when the user confirmed.
bool RunBoardDesignChooser(std::int32_t& kind);
// Gives the board settings the design kind and its background, and announces the design change
// (event 17 with the board-design bit, the settings as its target) so that every board of those
// settings is rebuilt.
void ApplyBoardDesign(BoardParams& board, std::int32_t kind);
