#pragma once
// Shapes of the pieces on the perspective board. Every piece is a lathe of a side profile,
// coarser or finer by the detail setting; the king adds a small cross, the rook (except at the
// coarsest level) a rim, and the knight two polyhedra for its head. A flatter profile per piece
// gives the silhouette its shadow is drawn from.
#include "app/game/board3d/d3solid.h"

#include <memory>

class D3SceneReader;

// The six shapes, numbered as the board builds its prototypes.
enum class PieceModel { King, Queen, Knight, Bishop, Rook, Pawn };

// One piece as a white solid centred on the origin, with its shadow silhouette set. meridians
// is the number of lathe steps; detail is clamped to 0..2.
std::unique_ptr<D3Solid> BuildPieceModel(D3SceneReader& reader, PieceModel kind, int meridians,
                                         int detail);
