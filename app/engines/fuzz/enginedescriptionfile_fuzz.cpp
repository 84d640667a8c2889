// Fuzz target of the engine description file reader: the input is a whole description file.
#include "app/engines/enginedescriptionfile.h"
#include "common/fuzz/scratchfile.h"

#include <cstdint>
#include <fstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = fuzz::ScratchFolder() + "Engine.ini";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    SString name, author, file;
    ReadEngineDescriptionFile(SString(path.c_str()), name, author, file);
    ReadChess960Switch(SString(path.c_str()));
    ParseEngineVersion(name);
    return 0;
}
