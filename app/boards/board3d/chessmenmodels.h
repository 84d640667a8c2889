#pragma once
// Solid models of the six chessmen for the 3D board. Each body is an outline turned around
// the upright axis, with more outline points as the detail level rises. On top of that the
// king wears a small cross, the rook a ring (at the two finer levels) and the knight a head
// built from two many-sided blocks. A second, lower outline per man is the flat shape its
// shadow is cast from.
#include "app/boards/board3d/d3solid.h"

#include <memory>

class D3SceneReader;

// Index of each model; the board creates its prototype solids in this order.
enum class PieceModel { King, Queen, Knight, Bishop, Rook, Pawn };

// Builds one model as a white solid around the origin, its shadow outline attached.
// `meridians` is how many slices the outline is turned into; a detail level outside 0..2 is
// pulled into that range.
std::unique_ptr<D3Solid> BuildPieceModel(D3SceneReader& reader, PieceModel kind, int meridians,
                                         int detail);
