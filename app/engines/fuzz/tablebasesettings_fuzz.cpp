// Fuzz target of the tablebase settings reader: the input is a whole "Tarvesk.ini", read for
// both targets and written back.
#include "app/engines/tablebasesettings.h"
#include "common/fuzz/scratchfile.h"

#include <cstdint>
#include <fstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = fuzz::ScratchFolder() + "Tarvesk.ini";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    TablebaseSettings settings;
    settings.Read(SString(path.c_str()), TablebaseSettings::kProgram);
    settings.Read(SString(path.c_str()), TablebaseSettings::kEngines);
    settings.Write(SString(path.c_str()), TablebaseSettings::kEngines);
    return 0;
}
