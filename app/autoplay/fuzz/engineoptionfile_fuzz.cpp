// Fuzz target of the engine option files the pool copies: the input is a whole option file,
// copied with the program, the thread option and the tablebase switch rewritten.
#include "app/autoplay/enginepool.h"
#include "common/fuzz/scratchfile.h"

#include <cstdint>
#include <fstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string source = fuzz::ScratchFolder() + "Engine.uci";
    static const std::string copy = fuzz::ScratchFolder() + "EngineCopy.uci";
    {
        std::ofstream out(source, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    EnginePool::WriteOptionCopy(source, copy, SString("/usr/games/engine"), SString("Threads"));
    std::ifstream in(copy, std::ios::binary);
    for (char c; in.get(c);)
        if (c == '\r')
            __builtin_trap();
    return 0;
}
