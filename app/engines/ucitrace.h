#pragma once
// A record of what passes between the program and its UCI engines, one line per line written
// to an engine or read from it: "<time> <process> > <line>" for a line written and
// "<time> <process> < <line>" for one read, the time of day in milliseconds. It is written only
// when the environment variable ARDENIX_ENGINE_TRACE names a file, so that a search that never
// ends can be read back from both sides of the pipe.
#include <string_view>

namespace ChessEngineUCI {

// Appends the line (its line feed left out) with its direction when tracing; does nothing
// otherwise. Safe from any thread.
void TraceEngineLine(int processId, char direction, std::string_view line);

} // namespace ChessEngineUCI
