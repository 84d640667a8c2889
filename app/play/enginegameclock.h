#pragma once
// The clock an engine sizes its searches on in a game of the play kernel: the periods of the
// kernel's level with the time recorded for every ply played so far. The engine that answers
// the user and the engines of a match read the game's clock through it.
#include <memory>

class PlyTimeClock;
namespace GameDocument {
class PlayGameKernel;
}

// A new clock over the kernel's level periods and its clock's move times up to the current ply.
std::unique_ptr<PlyTimeClock> MakeEngineGameClock(GameDocument::PlayGameKernel& kernel);
