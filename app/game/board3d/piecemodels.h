#pragma once
// The recipes of the perspective board's pieces: body profiles turned about the vertical axis
// at three levels of detail, the king's cross, the rook's ring, the knight's head and neck,
// and the low outline profile each piece's shadow is cast from.
#include "app/game/board3d/d3solid.h"

#include <memory>

class D3SceneReader;

// Piece kinds of the recipes, in the order the prototypes are built.
enum class PieceModel { King, Queen, Knight, Bishop, Rook, Pawn };

// Builds the piece of the kind with the given meridians and detail level (0, 1 or 2) from
// its model texts, white, with its shadow outline; the piece stands on the origin.
std::unique_ptr<D3Solid> BuildPieceModel(D3SceneReader& reader, PieceModel kind, int meridians,
                                         int detail);
