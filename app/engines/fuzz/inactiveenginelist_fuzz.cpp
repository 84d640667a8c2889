// Fuzz target of the inactive engine list reader: the input is a whole list file, read and
// written back.
#include "app/engines/inactiveenginelist.h"
#include "common/fuzz/scratchfile.h"

#include <cstdint>
#include <fstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = fuzz::ScratchFolder() + "Inactive Engines.list";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const auto paths = InactiveEngineList::Read(SString(path.c_str()));
    InactiveEngineList::Write(SString(path.c_str()), paths);
    return 0;
}
