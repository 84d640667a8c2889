// Fuzz target of the stored settings of automatic play and the engine-assistance analysis: the
// input is a whole settings file, from which the shoot-out and the analysis read their groups.
#include "app/analysis/cheating/cheatinganalysissettings.h"
#include "app/autoplay/shootout.h"
#include "app/settings/rzconfig.h"
#include "common/fuzz/scratchfile.h"

#include <cstdint>
#include <fstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = fuzz::ScratchFolder() + "Settings.rzini";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    RZConfig config{DirEntry(SString(path.c_str()))};
    ShootOutSettings shootOut;
    shootOut.Load(config);
    CheatingAnalysisSettings cheating;
    cheating.Load(config);
    return 0;
}
