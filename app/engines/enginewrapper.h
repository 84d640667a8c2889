#pragma once
// EngineWrapper: the rest of the program's handle of one running engine. So far it holds what
// a search request reads from it: the engine, the game's clock, the search settings and the
// number of lines to search. None of them is owned.
#include <array>
#include <cstdint>

class ChessClock;
class Engine;

namespace ChessEngine64 {

class SearchSettings;

class EngineWrapper {
public:
    // The current engine, or null.
    Engine* engine = nullptr;
    // The game's clock, or null when the game has none.
    const ChessClock* clock = nullptr;
    // The play level, or null.
    SearchSettings* searchSettings = nullptr;
    // Number of lines to search (multi-line analysis).
    std::int32_t lineCount = 1;
    // The window of scores below the best line that further lines may lie in, and whether
    // it is in force.
    std::int32_t lineWindow = 0;
    bool lineWindowOn = false;
    // The engine may ponder on the opponent's time.
    bool permanentBrain = true;
    // Three engine switches that requests of engine libraries and UCI engines carry as
    // option flags 0x10, 0x200 and 0x400.
    std::array<bool, 3> engineSwitches{};
};

} // namespace ChessEngine64
