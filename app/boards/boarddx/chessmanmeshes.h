#pragma once
// The chessmen's meshes of the accelerated board: the perspective board's six piece models
// (outlines turned about the upright axis, the king's cross, the knight's head) made into
// ".x" meshes in board units, white and black, which the build writes into the program's 3-D
// data folder and the board loads from there.
#include "app/boards/board3d/chessmenmodels.h"
#include "app/game/d3scene/xfilewriter.h"

#include <filesystem>
#include <string>

namespace chessmanmeshes {

// The folder of the meshes in the 3-D data folder.
inline constexpr const char* kFolder = "Pieces";
// Board units per unit of the piece models: the king stands about one square high.
inline constexpr float kScale = 0.13f;
// Slices of the turned outlines.
inline constexpr int kMeridians = 18;

// The file name of a piece's mesh, such as "white-king.x".
std::string FileName(PieceModel kind, bool black);
// The mesh of the piece: y upwards, standing on y = 0 around the upright axis, each triangle
// turning counter-clockwise about its outward normal.
XFileMesh MakeMesh(PieceModel kind, bool black);
// Writes the twelve meshes and their caches into the folder (made when missing); false when
// one could not be written.
bool WriteAll(const std::filesystem::path& folder);

} // namespace chessmanmeshes
