// Fuzz target of the configuration store's reader: the input is a whole settings file.
#include "app/settings/rzconfig.h"
#include "common/fuzz/scratchfile.h"

#include <cstdint>
#include <fstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Every run reuses this folder and truncates the same file, so nothing of the last input
    // remains.
    const std::string& folder = fuzz::ScratchFolder();
    {
        // The block closes the stream, and so flushes its buffer, before the store opens the file.
        std::ofstream out(folder + "Fuzz.rzini", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    // The store gets the text name, while the input lies under the binary one, "Fuzz.rzini".
    RZConfig config(DirEntry(SString((folder + "Fuzz.ini").c_str())));
    for (const auto& [name, group] : config.GetGroups()) {
        config.OpenGroup(name);
        for (int i = 0; i < config.GetKeyCount(); ++i) {
            SString text;
            config.ReadString(config.GetKeyName(i), text);
        }
    }
    return 0;
}
