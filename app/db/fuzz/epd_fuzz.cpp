// Fuzz target of the EPD reader: each input is an EPD file, imported into an older-format
// database, so that line reading, the position, the move texts and the operations all meet
// hostile text.
#include "app/db/epd/fileepd.h"
#include "app/db/legacy/rzfdatabase.h"
#include "common/fuzz/scratchfile.h"

#include <filesystem>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz::WriteScratch("input.epd", data, size);
    const std::string target = fuzz::ScratchFolder() + "epd_target.rzf";
    std::filesystem::remove(target);
    std::filesystem::remove(fuzz::ScratchFolder() + "epd_target.rzi");
    FileEpd file{SString(path.c_str())};
    RzfDatabase database(SString(target.c_str()), true, false);
    file.ImportInto(&database);
    char line[64];
    file.position = 0;
    while (file.ReadLine(line, sizeof line) > 0) {
    }
    return 0;
}
