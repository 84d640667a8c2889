// Fuzz target of the configuration store's reader: the input is a whole settings file.
#include "app/settings/rzconfig.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string folder = [] {
        const auto path = std::filesystem::temp_directory_path() /
                          ("ardenix-rzconfig-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        return path.string();
    }();
    {
        std::ofstream out(folder + "/Fuzz.rzini", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    RZConfig config(DirEntry(SString((folder + "/Fuzz.ini").c_str())));
    for (const auto& [name, group] : config.GetGroups()) {
        config.OpenGroup(name);
        for (int i = 0; i < config.GetKeyCount(); ++i) {
            SString text;
            config.ReadString(config.GetKeyName(i), text);
        }
    }
    return 0;
}
