// Feeds arbitrary text to the reader of the engine's reported lines and to the merge of a
// line into the results (the best-move list with its cut and insertion).
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/tactics/tacticsengine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static TacticsEngineResults results;
    if (size < 2)
        return 0;
    results.lines = data[0];
    const int score = static_cast<std::int8_t>(data[1]) * 300;
    const std::string text(reinterpret_cast<const char*>(data + 2), size - 2);
    TacticsEngineOnLine(results, text.c_str(), score);
    if (results.bestCount > TacticsEngineResults::kListCapacity)
        __builtin_trap();
    return 0;
}
