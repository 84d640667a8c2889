#pragma once
// PlayAnnotationMedia: what a move's media annotation brings when the game goes to the move.
// The files lie in the media folders beside the game's native database: a video opens in the
// video window (what sounds stops first), a sound plays, a picture shows beside the board.
class MoveAnnoBlock;

namespace GameDocument {
class MiniGameKernel;
}

// Plays the media of the annotations for the kernel's game; nothing when its database is not a
// native one or a file is missing.
void PlayAnnotationMedia(GameDocument::MiniGameKernel& kernel, const MoveAnnoBlock& annotations);
